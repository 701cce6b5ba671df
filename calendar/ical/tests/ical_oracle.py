#!/usr/bin/python3
"""Every occurrence of every event of an iCalendar file from 1990 to 2040,
expanded by icalendar and recurring_ical_events: an expansion independent of
libical for the import tests to compare against.

Usage: ical_oracle.py FILE

One line per occurrence, tab-separated: UID, summary, local date
(YYYY-MM-DD), local time (HH:MM) or "all day". Times with a zone are shown in
the machine's zone (the TZ variable); floating times as written. Cancelled
occurrences and events are left out.

icalendar takes a TZID that pytz knows, or a Windows zone name it maps to
one, with pytz's rules and ignores the file's VTIMEZONE; any other TZID
with the file's VTIMEZONE of that name; a TZID it finds in neither as
floating. pytz and the zones made from a VTIMEZONE know no change after
2037: a time in a zone the system knows by that name is taken again with
the system's rules, the ones the machine's own zone follows.
"""

import datetime
import sys
import time
import zoneinfo

import icalendar
import recurring_ical_events

FIRST = datetime.date(1990, 1, 1)
LAST = datetime.date(2040, 12, 31)


def one_line(text):
    return " ".join(str(text).replace("\t", " ").splitlines()) if text is not None else ""


def local_start(start):
    """The local (date, time text) of an occurrence's start."""
    if not isinstance(start, datetime.datetime):
        return start, "all day"
    if start.tzinfo is not None:
        try:
            start = start.replace(tzinfo=zoneinfo.ZoneInfo(start.tzinfo.zone))
        except (AttributeError, ValueError, zoneinfo.ZoneInfoNotFoundError):
            pass
        local = time.localtime(start.timestamp())
        start = datetime.datetime(*local[:6])
    return start.date(), start.strftime("%H:%M")


def main():
    time.tzset()
    with open(sys.argv[1], "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    # A day of margin each side: the span is taken in each event's zone.
    events = recurring_ical_events.of(calendar).between(
        FIRST - datetime.timedelta(days=2), LAST + datetime.timedelta(days=2))
    lines = []
    for event in events:
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        date, clock = local_start(event["DTSTART"].dt)
        if FIRST <= date <= LAST:
            lines.append((one_line(event.get("UID")), one_line(event.get("SUMMARY")), date.isoformat(), clock))
    for line in sorted(lines):
        print("\t".join(line))


if __name__ == "__main__":
    main()
