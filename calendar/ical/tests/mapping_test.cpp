// Small files, one behaviour each: the rows an import stores and the report
// lines it gives, with the machine in Europe/Berlin. The dates of every
// recurring fixture are checked against libical's own expansion.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <algorithm>
#include <set>

#include "calendar/ical/tests/ical_fixture.h"
#include "calendar/store/qm_date.h"
#include "platform/text/text.h"

namespace {

using platform::text::Format;

// One import fixture: the components are written as a calendar file and imported, and the stored
// rows and report lines are then compared with the expectations below.
struct MappingCase {
  // Used as the file name (name + ".ics") and as the gtest test name, so it may hold only letters,
  // digits and underscores; the case named NoStart is also exempt from the summary check in the
  // test.
  std::string name;
  // Calendar body text without the surrounding VCALENDAR; it goes both to WriteCalendar for the
  // import and to CalendarText for the libical date check.
  std::string components;
  // "Date|USA Time|Occurrence|ReminderString" in stamp and date order.
  std::vector<std::string> rows;
  // A part of the reason of each report line, in file order.
  std::vector<std::string> reasons;
  // Every report line of the case must carry this outcome, so a case cannot mix changed and
  // left-out lines; LeftOut makes the test expect report->leftOut to equal the number of reasons
  // and report->changed to be zero.
  IcalReportLine::Outcome outcome = IcalReportLine::Outcome::Changed;
};

// Events that share a uid form one series with their RECURRENCE-ID overrides, so the fixtures pass
// the same uid to the series and to its changed or cancelled occurrences; DTSTAMP is fixed so that
// every file is the same from run to run.
std::string Vevent(const std::string& lines, const std::string& uid = "fixture") {
  // The caller's lines must end in a newline, because END:VEVENT is appended directly; fixture
  // lines use bare "\n" while the wrapper uses "\r\n", so the import has to accept both line
  // endings in one file.
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// The file's own definition of America/New_York, with daylight time from the second Sunday of
// March to the first Sunday of November; a 2026-01-15 09:00 start at -0500 is 14:00 UTC, which is
// 3:00 pm on the Berlin machine.
const std::string kNewYork =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19700308T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:19701101T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

using Outcome = IcalReportLine::Outcome;

// RDATE of days-1 further consecutive days from 2026-03-01, and the rows
// of the daily rule that holds them.
std::string ConsecutiveRdates(int days) {
  // The day numbers are zero-padded to two digits and the month and year are fixed, so only values
  // of days up to 31 give real March dates.
  std::string lines = "DTSTART;VALUE=DATE:20260301\nRDATE;VALUE=DATE:";
  for (int d = 2; d <= days; ++d) {
    // A comma goes before every date except the first: d = 2 adds "20260302", and d = 12 adds
    // ",20260312".
    lines += (d > 2 ? "," : "") + std::string("202603") + (d < 10 ? "0" : "") + std::to_string(d);
  }
  // The caller passes the result to Vevent, which supplies BEGIN, UID and END around these lines.
  return lines + "\nSUMMARY:Festival\n";
}

// The expected rows when an RDATE list is too long and is stored as the daily rule that covers the
// same days: one all-day row per day, each carrying the same rule.
std::vector<std::string> ConsecutiveRows(int days) {
  std::vector<std::string> rows;
  // The end date is built as "03" + days + "2026", which forms a valid MMDDYYYY only for days from
  // 10 to 31; with 21 it is "03212026".
  const std::string rule = "001,D,###,03012026,03" + std::to_string(days) + "2026";
  for (int d = 1; d <= days; ++d) {
    // "----" in the time column marks an all-day row, and the trailing "|" leaves the reminder
    // string empty.
    rows.push_back("2026-03-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "|----|" + rule + "|");
  }
  return rows;
}

// One all-day row a year on the month and day, under the yearly rule the
// calendar writes for them.
std::vector<std::string> YearlyRows(int from, int to, const std::string& month, const std::string& day) {
  // YearlyRows(2026, 2582, "05", "12") gives 557 rows, 2026 through 2582 inclusive, and each row
  // carries "001,Y,###,05,12,2026,2582".
  const std::string rule = "001,Y,###," + month + "," + day + "," + std::to_string(from) + "," + std::to_string(to);
  std::vector<std::string> rows;
  for (int year = from; year <= to; ++year) {
    rows.push_back(std::to_string(year) + "-" + month + "-" + day + "|----|" + rule + "|");
  }
  return rows;
}

// Rows of a weekly rule over weeks Mondays from the first date, at 9:00.
std::vector<std::string> MondayRows(CQmDate first, int weeks) {
  // The last Monday is weeks - 1 weeks after the first: CQmDate(2026, 3, 16) with 28 weeks moves
  // on 189 days to 2026-09-21, so the rule reads "001,W,#1#####,03162026,09212026".
  CQmDate last = first;
  last.AddDays(7 * (weeks - 1));
  // Rule dates are MMDDYYYY with zero padding, the same layout the fixture strings use.
  const auto ruleDate = [](const CQmDate& d) { return Format("%.2d%.2d%.4d", d.GetMonth(), d.GetDay(), d.GetYear()); };
  // In the fixtures a weekday mask puts the weekday's digit at its own position, with Sunday first
  // ("#1##4##" for Monday and Thursday, "##2####" for Tuesday), so "#1#####" means Mondays only.
  const std::string rule = "001,W,#1#####," + ruleDate(first) + "," + ruleDate(last);
  std::vector<std::string> rows;
  // first is a by-value copy, so advancing it here does not affect the caller; every row is timed
  // at 9:00 am.
  for (int week = 0; week < weeks; ++week, first.AddDays(7)) {
    rows.push_back(Format("%.4d-%.2d-%.2d|9:00 am|", first.GetYear(), first.GetMonth(), first.GetDay()) + rule + "|");
  }
  return rows;
}

// a is taken by value and b is appended after it; the order matters because the test compares rows
// as an ordered list.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The machine is in Europe/Berlin, so times are expected in Berlin local time: UtcTime's 08:00Z is
// 9:00 am at +0100, and NewYorkBuiltInZone's June 09:00 EDT is 13:00 UTC, which is 3:00 pm at
// +0200. In the occurrence strings the first field matches INTERVAL for rules and the number of
// listed dates for R lists, such as "003,R" with three MMDDYYYY dates.
const MappingCase kCases[] = {
    // Times and days.
    {"FloatingTime", Vevent("DTSTART:20260310T143000\nSUMMARY:Meeting\n"), {"2026-03-10|2:30 pm|none|"}, {}},
    {"AllDay", Vevent("DTSTART;VALUE=DATE:20260310\nDTEND;VALUE=DATE:20260311\nSUMMARY:Holiday\n"),
     {"2026-03-10|----|none|"}, {}},
    {"UtcTime", Vevent("DTSTART:20260115T080000Z\nSUMMARY:Call\n"), {"2026-01-15|9:00 am|none|"}, {}},
    {"NewYorkBuiltInZone", Vevent("DTSTART;TZID=America/New_York:20260601T090000\nSUMMARY:Standup\n"),
     {"2026-06-01|3:00 pm|none|"}, {}},
    {"NewYorkZoneOfTheFile",
     kNewYork + Vevent("DTSTART;TZID=America/New_York:20260115T090000\nSUMMARY:Standup\n"),
     {"2026-01-15|3:00 pm|none|"}, {}},
    {"UnknownZone", Vevent("DTSTART;TZID=Mars/Olympus:20260310T090000\nSUMMARY:Rover\n"),
     {"2026-03-10|9:00 am|none|"}, {"time zone Mars/Olympus unknown, its times taken as local"}},
    {"MidnightAndNoon",
     Vevent("DTSTART:20260310T000000\nSUMMARY:Midnight\n", "a") +
         Vevent("DTSTART:20260310T120500\nSUMMARY:Noon\n", "b"),
     {"2026-03-10|12:00 am|none|", "2026-03-10|12:05 pm|none|"}, {}},
    // Rules that map.
    {"DailyInterval", Vevent("DTSTART:20260310T080000\nRRULE:FREQ=DAILY;INTERVAL=3;COUNT=4\nSUMMARY:Pills\n"),
     {"2026-03-10|8:00 am|003,D,###,03102026,03192026|", "2026-03-13|8:00 am|003,D,###,03102026,03192026|",
      "2026-03-16|8:00 am|003,D,###,03102026,03192026|", "2026-03-19|8:00 am|003,D,###,03102026,03192026|"},
     {}},
    {"WeeklyDaysEveryOtherWeek",
     Vevent("DTSTART:20260302T180000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;WKST=SU;UNTIL=20260330T235959\n"
            "SUMMARY:Course\n"),
     {"2026-03-02|6:00 pm|002,W,#1##4##,03022026,03302026|", "2026-03-05|6:00 pm|002,W,#1##4##,03022026,03302026|",
      "2026-03-16|6:00 pm|002,W,#1##4##,03022026,03302026|", "2026-03-19|6:00 pm|002,W,#1##4##,03022026,03302026|",
      "2026-03-30|6:00 pm|002,W,#1##4##,03022026,03302026|"},
     {}},
    {"MonthlyFixedDay",
     Vevent("DTSTART;VALUE=DATE:20260115\nRRULE:FREQ=MONTHLY;BYMONTHDAY=15;COUNT=3\nSUMMARY:Rent\n"),
     {"2026-01-15|----|001,M,###,15,01152026,03152026|", "2026-02-15|----|001,M,###,15,01152026,03152026|",
      "2026-03-15|----|001,M,###,15,01152026,03152026|"},
     {}},
    {"MonthlyLastFridayEveryOtherMonth",
     Vevent("DTSTART:20260130T160000\nRRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR;COUNT=3\nSUMMARY:Review\n"),
     {"2026-01-30|4:00 pm|002,M,D,5,05,01302026,05292026|", "2026-03-27|4:00 pm|002,M,D,5,05,01302026,05292026|",
      "2026-05-29|4:00 pm|002,M,D,5,05,01302026,05292026|"},
     {}},
    {"MonthlySecondWeekday",
     Vevent("DTSTART:20260102T100000\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2;COUNT=3\nSUMMARY:Pay\n"),
     {"2026-01-02|10:00 am|001,M,D,2,09,01022026,03032026|", "2026-02-03|10:00 am|001,M,D,2,09,01022026,03032026|",
      "2026-03-03|10:00 am|001,M,D,2,09,01022026,03032026|"},
     {}},
    {"YearlyFixedDayUntil",
     Vevent("DTSTART;VALUE=DATE:20260704\nRRULE:FREQ=YEARLY;UNTIL=20290704\nSUMMARY:Fourth\n"),
     {"2026-07-04|----|001,Y,###,07,04,2026,2029|", "2027-07-04|----|001,Y,###,07,04,2026,2029|",
      "2028-07-04|----|001,Y,###,07,04,2026,2029|", "2029-07-04|----|001,Y,###,07,04,2026,2029|"},
     {}},
    {"YearlyFourthThursday",
     Vevent("DTSTART;VALUE=DATE:20261126\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;COUNT=3\nSUMMARY:Thanksgiving\n"),
     {"2026-11-26|----|001,Y,D,4,04,11,2026,2028|", "2027-11-25|----|001,Y,D,4,04,11,2026,2028|",
      "2028-11-23|----|001,Y,D,4,04,11,2026,2028|"},
     {}},
    {"MonthlyLastDay", Vevent("DTSTART:20260131T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=3\nSUMMARY:Books\n"),
     {"2026-01-31|9:00 am|001,M,D,5,08,01312026,03312026|", "2026-02-28|9:00 am|001,M,D,5,08,01312026,03312026|",
      "2026-03-31|9:00 am|001,M,D,5,08,01312026,03312026|"},
     {}},
    {"WeeklyOnTheStartsWeekday", Vevent("DTSTART:20260303T070000\nRRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Swim\n"),
     {"2026-03-03|7:00 am|001,W,##2####,03032026,03172026|", "2026-03-10|7:00 am|001,W,##2####,03032026,03172026|",
      "2026-03-17|7:00 am|001,W,##2####,03032026,03172026|"},
     {}},
    {"YearlyFirstWeekendDayEveryOtherYear",
     Vevent("DTSTART;VALUE=DATE:20260606\nRRULE:FREQ=YEARLY;INTERVAL=2;BYMONTH=6;BYDAY=SA,SU;BYSETPOS=1;COUNT=2\n"
            "SUMMARY:Fete\n"),
     {"2026-06-06|----|002,Y,D,1,10,06,2026,2028|", "2028-06-03|----|002,Y,D,1,10,06,2026,2028|"}, {}},
    {"DailyOnWeekdays",
     Vevent("DTSTART:20260302T070000\nRRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=5\nSUMMARY:Run\n"),
     {"2026-03-02|7:00 am|001,W,#12345#,03022026,03062026|", "2026-03-03|7:00 am|001,W,#12345#,03022026,03062026|",
      "2026-03-04|7:00 am|001,W,#12345#,03022026,03062026|", "2026-03-05|7:00 am|001,W,#12345#,03022026,03062026|",
      "2026-03-06|7:00 am|001,W,#12345#,03022026,03062026|"},
     {}},
    {"RdateList",
     Vevent("DTSTART;VALUE=DATE:20260401\nRDATE;VALUE=DATE:20260617,20270105\nSUMMARY:Visits\n"),
     {"2026-04-01|----|003,R,040120260617202601052027|", "2026-06-17|----|003,R,040120260617202601052027|",
      "2027-01-05|----|003,R,040120260617202601052027|"},
     {}},
    {"RdateOfTwentyOneDays", Vevent(ConsecutiveRdates(21)), ConsecutiveRows(21),
     {"more than 20 dates, the most a date list holds, stored as a daily rule"}},
    // Rules that do not map.
    {"ExdateKeepsTheOtherDates",
     Vevent("DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=4\nEXDATE:20260309T090000\nSUMMARY:Gym\n"),
     {"2026-03-02|9:00 am|003,R,030220260316202603232026|", "2026-03-16|9:00 am|003,R,030220260316202603232026|",
      "2026-03-23|9:00 am|003,R,030220260316202603232026|"},
     {"EXDATE"}},
    {"BySetPosCombination",
     Vevent("DTSTART:20260105T090000\nRRULE:FREQ=MONTHLY;BYDAY=MO,WE;BYSETPOS=1,-1;COUNT=4\nSUMMARY:Ends\n"),
     {"2026-01-05|9:00 am|004,R,01052026012820260202202602252026|",
      "2026-01-28|9:00 am|004,R,01052026012820260202202602252026|",
      "2026-02-02|9:00 am|004,R,01052026012820260202202602252026|",
      "2026-02-25|9:00 am|004,R,01052026012820260202202602252026|"},
     {"no counterpart"}},
    {"WeeksStartingOnMonday",
     Vevent("DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO;WKST=MO;COUNT=4\nSUMMARY:Plan\n"),
     {"2026-03-02|9:00 am|004,R,03022026030820260316202603222026|",
      "2026-03-08|9:00 am|004,R,03022026030820260316202603222026|",
      "2026-03-16|9:00 am|004,R,03022026030820260316202603222026|",
      "2026-03-22|9:00 am|004,R,03022026030820260316202603222026|"},
     {"no counterpart"}},
    {"LeapDay", Vevent("DTSTART;VALUE=DATE:20280229\nRRULE:FREQ=YEARLY;COUNT=2\nSUMMARY:Leap\n"),
     {"2028-02-29|----|002,R,0229202802292032|", "2032-02-29|----|002,R,0229202802292032|"},
     {"stored as a list of its 2 dates"}},
    {"Hourly", Vevent("DTSTART:20260310T090000\nRRULE:FREQ=HOURLY;COUNT=3\nSUMMARY:Dose\n"),
     {"2026-03-10|9:00 am|none|", "2026-03-10|10:00 am|none|", "2026-03-10|11:00 am|none|"},
     {"the local start time differs between occurrences; stored as 3 one-time events"}},
    {"MonthDay31", Vevent("DTSTART:20260131T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31;COUNT=3\nSUMMARY:Close\n"),
     {"2026-01-31|9:00 am|003,R,013120260331202605312026|", "2026-03-31|9:00 am|003,R,013120260331202605312026|",
      "2026-05-31|9:00 am|003,R,013120260331202605312026|"},
     {"stored as a list of its 3 dates"}},
    {"NewYorkWeeklyAcrossDaylightSaving",
     kNewYork + Vevent("DTSTART;TZID=America/New_York:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=4\nSUMMARY:Sync\n"),
     {"2026-03-02|3:00 pm|none|", "2026-03-09|2:00 pm|none|", "2026-03-16|2:00 pm|none|",
      "2026-03-23|2:00 pm|none|"},
     {"local start time differs between occurrences; stored as 4 one-time events"}},
    {"ChangedOccurrence",
     Vevent("DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Walk\n", "walk") +
         Vevent("RECURRENCE-ID:20260309T090000\nDTSTART:20260310T110000\nSUMMARY:Walk\n", "walk"),
     {"2026-03-02|9:00 am|002,R,0302202603162026|", "2026-03-16|9:00 am|002,R,0302202603162026|",
      "2026-03-10|11:00 am|none|"},
     {"1 changed occurrence(s) stored as events of their own", "a changed occurrence of a series"}},
    // A weekly meeting one of whose dates is moved: the series goes on
    // around it rather than falling apart into one-time events.
    {"MovedOccurrenceSplitsTheSeries",
     Vevent("DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=30\nSUMMARY:Plan\n", "plan") +
         Vevent("RECURRENCE-ID:20260309T090000\nDTSTART:20260310T110000\nSUMMARY:Plan\n", "plan"),
     Joined({"2026-03-02|9:00 am|none|"},
            Joined(MondayRows(CQmDate(2026, 3, 16), 28), {"2026-03-10|11:00 am|none|"})),
     {"1 changed occurrence(s) stored as events of their own; changed or cancelled occurrences have no place in the "
      "calendar's rules, stored as 2 events around them",
      "a changed occurrence of a series"}},
    {"ExdateOnARuleWithoutCounterpart",
     Vevent("DTSTART;VALUE=DATE:20280229\nRRULE:FREQ=YEARLY;COUNT=3\nEXDATE;VALUE=DATE:20320229\nSUMMARY:Leap\n"),
     {"2028-02-29|----|002,R,0229202802292036|", "2036-02-29|----|002,R,0229202802292036|"},
     {"the recurrence has no counterpart among the calendar's rules, stored as a list of its 2 dates"}},
    {"CancelledEvent", Vevent("DTSTART:20260310T090000\nSTATUS:CANCELLED\nSUMMARY:Off\n"), {},
     {"cancelled (STATUS:CANCELLED)"}, Outcome::LeftOut},
    {"YearlyWithoutEnd", Vevent("DTSTART;VALUE=DATE:20260512\nRRULE:FREQ=YEARLY\nSUMMARY:Birthday\n"),
     YearlyRows(2026, 2582, "05", "12"), {"no end: stored until 2582-05-12"}},
    {"NoStart", Vevent("SUMMARY:Nowhen\n"), {}, {"no start date"}, Outcome::LeftOut},
    // Empty values, and what libical cannot read.
    {"EmptyValues", Vevent("DTSTART:20260310T090000\nSUMMARY:\nLOCATION:\nDESCRIPTION:\n"),
     {"2026-03-10|9:00 am|none|"}, {}},
    {"ErrorLinesAWriterLeft",
     "X-LIC-ERROR;X-LIC-ERRORTYPE=VALUE-PARSE-ERROR:No value for LOCATION\n property. Removing entire property:\n" +
         Vevent("x-lic-error:Can't parse as DATE-TIME value in DTSTART property.\nDTSTART:20260310T090000\n"
                "SUMMARY:Kept\n"),
     {"2026-03-10|9:00 am|none|"}, {}},
    {"UnreadableStart", Vevent("DTSTART:2026XX10\nSUMMARY:Broken\n"), {},
     {"not read: Can't parse as DATE-TIME value in DTSTART property. (2026XX10)"}, Outcome::LeftOut},
    // Spans.
    {"AllDayOverThreeDays",
     Vevent("DTSTART;VALUE=DATE:20260310\nDTEND;VALUE=DATE:20260313\nSUMMARY:Fair\n"),
     {"2026-03-10|----|001,D,###,03102026,03122026|", "2026-03-11|----|001,D,###,03102026,03122026|",
      "2026-03-12|----|001,D,###,03102026,03122026|"},
     {"lasts 3 days, stored on each of them"}},
    {"AllDayOverThousandsOfDays",
     Vevent("DTSTART;VALUE=DATE:20260310\nDTEND;VALUE=DATE:90000101\nRRULE:FREQ=DAILY;COUNT=1000\nSUMMARY:Era\n"), {},
     {"more than 1000 days in all"}, Outcome::LeftOut},
    {"TimedOverMidnight", Vevent("DTSTART:20260310T220000\nDTEND:20260311T020000\nSUMMARY:Party\n"),
     {"2026-03-10|10:00 pm|none|"}, {"ends on a later day"}},
    {"TimedUntilMidnight", Vevent("DTSTART:20260310T220000\nDTEND:20260311T000000\nSUMMARY:Late\n"),
     {"2026-03-10|10:00 pm|none|"}, {}},
    // Alarms.
    {"AlarmsExactAndNearestEarlier",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Exam\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-P1D\nEND:VALARM\n"
            "BEGIN:VALARM\nACTION:AUDIO\nTRIGGER:-PT20M\nEND:VALARM\n"),
     {"2026-03-10|9:00 am|none|01d30m"}, {"an alarm 20 minutes before the start moved to 30 minutes before"}},
    {"AlarmsAtTheStartAndTwoJoined",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Exam\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:PT0S\nEND:VALARM\n"
            "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT12M\nEND:VALARM\nBEGIN:VALARM\nACTION:DISPLAY\n"
            "TRIGGER:-PT15M\nEND:VALARM\n"),
     {"2026-03-10|9:00 am|none|15m05m"},
     {"an alarm at the start moved to 5 minutes before; an alarm 12 minutes before the start moved to 15 minutes "
      "before; two alarms at 15 minutes before joined"}},
    {"AlarmRelatedToTheEnd",
     Vevent("DTSTART:20260310T090000\nDTEND:20260310T100000\nSUMMARY:Exam\n"
            "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;RELATED=END:-PT2H\nEND:VALARM\n"),
     {"2026-03-10|9:00 am|none|01h"}, {}},
    {"AlarmAtAFixedTime",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Exam\nBEGIN:VALARM\nACTION:DISPLAY\n"
            "TRIGGER;VALUE=DATE-TIME:20260310T070000Z\nEND:VALARM\n"),
     {"2026-03-10|9:00 am|none|01h"}, {}},
    {"AlarmAfterTheStart",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Exam\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:PT5M\nEND:VALARM\n"),
     {"2026-03-10|9:00 am|none|"}, {"an alarm 5 minutes after the start left out"}},
    {"AlarmBeyondNinetyDays",
     Vevent("DTSTART:20260610T090000\nSUMMARY:Exam\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-P100D\nEND:VALARM\n"),
     {"2026-06-10|9:00 am|none|"}, {"reminders reach 90 days at most"}},
    // Other content.
    {"ToDoAndJournal",
     "BEGIN:VTODO\nUID:t\nDTSTAMP:20260101T000000Z\nDUE;VALUE=DATE:20260312\nSUMMARY:Buy milk\nEND:VTODO\n"
     "BEGIN:VJOURNAL\nUID:j\nDTSTAMP:20260101T000000Z\nSUMMARY:Diary\nEND:VJOURNAL\n" +
         Vevent("DTSTART:20260310T090000\nSUMMARY:Event\n"),
     {"2026-03-10|9:00 am|none|"}, {"a to-do, not an event", "a journal entry, not an event"}, Outcome::LeftOut},
    {"Attendees",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Board\nATTENDEE:mailto:a@example.com\nLOCATION:Room 1\n"),
     {"2026-03-10|9:00 am|none|"}, {"attendees not kept; location \"Room 1\" not kept"}},
    {"LocationOfSeveralLines",
     Vevent("DTSTART:20260310T090000\nSUMMARY:Dentist\nLOCATION:Dr. Brandt\\nHauptstr. 5\\n\\n10827 Berlin\n"),
     {"2026-03-10|9:00 am|none|"}, {"location \"Dr. Brandt, Hauptstr. 5, 10827 Berlin\" not kept"}},
};

// gtest calls this to print a parameter in failure messages, so only the case name is printed, not
// the whole calendar text.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

// The mapping is the same on every engine; the round trip stores every
// kind of row on each.
class MappingTest : public SqliteIcalTest, public ::testing::WithParamInterface<MappingCase> {};

// The stored columns are joined with "|" into the same layout as MappingCase::rows, keeping the
// order Rows() returns, so the comparison also checks row order.
std::vector<std::string> RowTexts(const std::vector<BackupRow>& rows) {
  std::vector<std::string> texts;
  for (const BackupRow& row : rows) {
    texts.push_back(row.date + "|" + row.usaTime + "|" + row.occurrence + "|" + row.reminderString);
  }
  return texts;
}

// Only the year, month and day fields are used, with no zone conversion, so the libical check
// compares dates and ignores times; 16 bytes hold "YYYY-MM-DD" and its terminator for four-digit
// years.
std::string DateOf(const icaltimetype& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
  return text;
}

// The dates of the file's first VEVENT by libical's RRULE iterator, less
// EXDATE and the occurrences other VEVENTs replace; the DTSTART of those
// VEVENTs in replaced.
// None when that VEVENT has no RRULE.
std::optional<std::set<std::string>> ExpandedByLibical(const std::string& file, std::set<std::string>& replaced) {
  std::set<std::string> dates;
  // The parsed tree is freed on both return paths; the fixtures put the series first because only
  // the first VEVENT is expanded.
  icalcomponent* calendar = icalparser_parse_string(file.c_str());
  icalcomponent* first = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  // Single events and RDATE-only events return nullopt here, so the test skips the date check for
  // them.
  if (icalcomponent_get_first_property(first, ICAL_RRULE_PROPERTY) == nullptr) {
    icalcomponent_free(calendar);
    return std::nullopt;
  }
  const icaltimetype start = icalcomponent_get_dtstart(first);
  icalrecur_iterator* walk =
      icalrecur_iterator_new(icalproperty_get_rrule(icalcomponent_get_first_property(first, ICAL_RRULE_PROPERTY)),
                             start);
  // The walk stops when libical returns a null time or once 2000 dates are collected, which bounds
  // rules without an end such as YearlyWithoutEnd; the set also merges occurrences that fall on
  // the same day, such as the three of Hourly.
  for (icaltimetype t = icalrecur_iterator_next(walk); !icaltime_is_null_time(t) && dates.size() < 2000;
       t = icalrecur_iterator_next(walk)) {
    dates.insert(DateOf(t));
  }
  icalrecur_iterator_free(walk);
  // Each EXDATE property removes the date of the one time it yields; a property listing several
  // times has only its first time removed here.
  for (icalproperty* p = icalcomponent_get_first_property(first, ICAL_EXDATE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(first, ICAL_EXDATE_PROPERTY)) {
    dates.erase(DateOf(icalproperty_get_exdate(p)));
  }
  // Every later VEVENT is treated as an override: the date its RECURRENCE-ID names leaves the
  // series, and the date of its own DTSTART is reported in replaced so the test can ignore that
  // stored row.
  for (icalcomponent* other = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT); other != nullptr;
       other = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    dates.erase(DateOf(icalcomponent_get_recurrenceid(other)));
    replaced.insert(DateOf(icalcomponent_get_dtstart(other)));
  }
  icalcomponent_free(calendar);
  return dates;
}

TEST_P(MappingTest, StoresTheRowsAndReportsEveryChange) {
  const MappingCase& c = GetParam();
  // The file is named after the case, so each parameter writes its own file.
  const std::string path = WriteCalendar(c.name + ".ics", c.components);
  // nullopt means the import failed as a whole, and the remaining checks would be meaningless,
  // hence ASSERT.
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  // The import is expected to record no calls on boxes_ for any fixture, so each change has to
  // appear in the report.
  EXPECT_TRUE(boxes_.Calls().empty());

  const std::vector<BackupRow> rows = Rows();
  // Compared as ordered lists, so both the column texts and the stored order must match.
  EXPECT_EQ(RowTexts(rows), c.rows);
  EXPECT_EQ(StoredCount(), static_cast<int>(c.rows.size()));
  // The counts must match before the loop indexes report->lines with the positions of c.reasons;
  // the report text is printed on failure.
  ASSERT_EQ(report->lines.size(), c.reasons.size()) << report->Text();
  for (std::size_t i = 0; i < c.reasons.size(); ++i) {
    EXPECT_EQ(report->lines[i].outcome, c.outcome);
    // Each expected reason only has to occur somewhere within its line, so a fixture can pin the
    // part it is about.
    EXPECT_NE(report->lines[i].reason.find(c.reasons[i]), std::string::npos) << report->lines[i].reason;
    // Every report line must name its event by a summary, except in the NoStart case, where any
    // summary passes.
    EXPECT_FALSE(report->lines[i].summary.empty() && c.name != "NoStart");
  }
  const int leftOut = c.outcome == Outcome::LeftOut ? static_cast<int>(c.reasons.size()) : 0;
  EXPECT_EQ(report->leftOut, leftOut);
  EXPECT_EQ(report->changed, static_cast<int>(c.reasons.size()) - leftOut);

  std::set<std::string> replaced;
  // The same components are expanded independently by libical to check the stored dates.
  const std::optional<std::set<std::string>> expected = ExpandedByLibical(CalendarText(c.components), replaced);
  // The check is skipped when nothing is stored or when the first VEVENT has no RRULE.
  if (!rows.empty() && expected) {
    std::set<std::string> stored;
    for (const BackupRow& row : rows) {
      // For ChangedOccurrence libical gives {03-02, 03-09, 03-16}, the RECURRENCE-ID removes 03-09
      // and replaced holds 03-10, so the stored dates {03-02, 03-16, 03-10} less 03-10 match
      // exactly.
      if (replaced.count(row.date) == 0) stored.insert(row.date);
    }
    EXPECT_EQ(stored, *expected);
  }
}

// The test names come from MappingCase::name, which is why names must be valid identifiers and
// unique.
INSTANTIATE_TEST_SUITE_P(Fixtures, MappingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MappingCase>& param) { return param.param.name; });

// Subject and text keep commas, semicolons, backslashes, line breaks and
// letters of any script; only the first row of a series carries the text.
TEST_P(IcalTest, TextKeepsEveryCharacter) {
  const std::string path = WriteCalendar(
      "text.ics", Vevent("DTSTART;VALUE=DATE:20260310\nRRULE:FREQ=DAILY;COUNT=2\n"
                         "SUMMARY:Tea\\, cakes\\; more \\\\ Ωμέγα\n"
                         "DESCRIPTION:Line one\\nLine two\\, 日本語\\; done\n"));
  ASSERT_TRUE(transfer_->ImportCalendar(path));
  const std::vector<BackupRow> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].subject, "Tea, cakes; more \\ Ωμέγα");
  EXPECT_EQ(rows[0].text, "Line one\nLine two, 日本語; done");
  // find is 1 only on the first row of the series and 0 on the second, the row that also has an
  // empty text.
  EXPECT_EQ(rows[0].find, 1);
  EXPECT_EQ(rows[1].subject, rows[0].subject);
  EXPECT_EQ(rows[1].text, "");
  EXPECT_EQ(rows[1].find, 0);
}

// Subject and text longer than their columns are cut to the characters the
// columns hold, not to as many bytes.
TEST_P(IcalTest, LongTextsAreCutToTheCharactersTheColumnsHold) {
  std::string subject;
  std::string text;
  // Both letters take two bytes in UTF-8, so the subject is 256 characters in 512 bytes and the
  // text 65501 characters in 131002 bytes, each one character over its limit.
  for (int i = 0; i < 256; ++i) subject += "\u00E9";
  for (int i = 0; i < 65501; ++i) text += "\u00FC";
  const std::string path =
      WriteCalendar("long.ics", Vevent("DTSTART:20260310T090000\nSUMMARY:" + subject + "\nDESCRIPTION:" + text + "\n"));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  const std::vector<BackupRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // substr counts bytes, hence the factor 2: the first 255 characters are the first 510 bytes, and
  // the first 65500 characters of the text are 131000 bytes.
  EXPECT_EQ(rows[0].subject, subject.substr(0, 255 * 2));
  EXPECT_EQ(rows[0].text, text.substr(0, 65500 * 2));
  ASSERT_EQ(report->lines.size(), 1u);
  EXPECT_EQ(report->lines[0].reason,
            "subject shortened to 255 characters; description shortened to 65500 characters");
}

// A cancelled occurrence takes its date out of the series and is named;
// the series says how many of its dates went.
TEST_P(IcalTest, CancelledOccurrenceLeavesTheSeries) {
  // A weekly series on 03-02, 03-09 and 03-16 whose 03-09 occurrence is cancelled by a second
  // event with the same uid.
  const std::string path = WriteCalendar(
      "cancelled.ics", Vevent("DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Walk\n", "walk") +
                           Vevent("RECURRENCE-ID:20260309T090000\nDTSTART:20260309T090000\nSTATUS:CANCELLED\n"
                                  "SUMMARY:Walk\n",
                                  "walk"));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  std::vector<std::string> dates;
  for (const BackupRow& row : Rows()) dates.push_back(row.date);
  EXPECT_EQ(dates, (std::vector<std::string>{"2026-03-02", "2026-03-16"}));
  ASSERT_EQ(report->lines.size(), 2u) << report->Text();
  EXPECT_EQ(report->lines[0].outcome, IcalReportLine::Outcome::Changed);
  EXPECT_NE(report->lines[0].reason.find("1 cancelled occurrence(s) left out"), std::string::npos);
  EXPECT_EQ(report->lines[0].reason.find("changed occurrence"), std::string::npos);
  EXPECT_EQ(report->lines[1].outcome, IcalReportLine::Outcome::LeftOut);
  EXPECT_EQ(report->lines[1].reason, "a cancelled occurrence of a series");
  // The series counts as one imported event although it stores two rows, and the cancelled
  // occurrence is the one left out.
  EXPECT_EQ(report->imported, 1);
  EXPECT_EQ(report->leftOut, 1);
}

// COUNT=1000 from 2026-01-01 ends on day 270 of the leap year 2028, which is 2028-09-26; at
// exactly this limit no report line is written and all 1000 rows share one rule.
TEST_P(IcalTest, ExactlyAThousandDatesStayOneSeries) {
  const std::string path =
      WriteCalendar("thousand.ics", Vevent("DTSTART;VALUE=DATE:20260101\nRRULE:FREQ=DAILY;COUNT=1000\nSUMMARY:Run\n"));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->lines.empty());
  const std::vector<BackupRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front().occurrence, "001,D,###,01012026,09262028");
  EXPECT_EQ(rows.back().date, "2028-09-26");
}

// A series without an end, with more dates than the calendar keeps, or
// with dates past what libical reads, keeps its first ones under its own
// rule and says until when.
TEST_P(IcalTest, LongSeriesKeepTheirFirstThousandDates) {
  // rows defaults to 1000, the number kept when a series is cut at the calendar's limit; the two
  // far-future cases have fewer because libical stops in 2582: yearly from 2100 gives 483 dates,
  // and monthly from 2500-03 gives 82 × 12 + 10 = 994.
  const struct {
    std::string lines, lastDate, reason;
    std::size_t rows = 1000;
  } cases[] = {
      {"DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY\nSUMMARY:Standup\n", "2045-04-24",
       "no end: stored until 2045-04-24"},
      {"DTSTART;VALUE=DATE:20260101\nRRULE:FREQ=DAILY;COUNT=1001\nSUMMARY:Run\n", "2028-09-26",
       "more than 1000 dates: stored until 2028-09-26"},
      // libical walks no rule past 2582.
      {"DTSTART;VALUE=DATE:21000310\nRRULE:FREQ=YEARLY;COUNT=600\nSUMMARY:Far\n", "2582-03-10",
       "dates after the year 2582 not read: stored until 2582-03-10", 483},
      {"DTSTART;VALUE=DATE:25000310\nRRULE:FREQ=MONTHLY;UNTIL=26000310\nSUMMARY:Far\n", "2582-12-10",
       "dates after the year 2582 not read: stored until 2582-12-10", 994},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The store is emptied before each case, so Rows() sees only the rows of that import although
    // every case reuses the file name long.ics.
    Clear();
    const std::optional<CIcalReport> report = transfer_->ImportCalendar(WriteCalendar("long.ics", Vevent(c.lines)));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->lines.size(), 1u) << report->Text();
    EXPECT_EQ(report->lines[0].outcome, Outcome::Changed);
    EXPECT_EQ(report->lines[0].reason, c.reason);
    const std::vector<BackupRow> rows = Rows();
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.back().date, c.lastDate);
    // After cutting, every kept row still carries one and the same recurrence rule rather than
    // being split into one-time events.
    EXPECT_EQ(rows.front().occurrence, rows.back().occurrence);
    EXPECT_NE(rows.front().occurrence, "none");
  }
}

// The report counts only the changed occurrences that name a date of their
// series, and a series whose every date was changed says so.
TEST_F(SqliteIcalTest, ChangedOccurrencesAreCountedWhenTheyNameADateOfTheSeries) {
  // A weekly series with only two dates, 03-02 and 03-09; moved names 03-02 and last names 03-09,
  // both dates of the series, while strayed names 03-04, which is not.
  const std::string series = "DTSTART:20260302T090000\nRRULE:FREQ=WEEKLY;COUNT=2\nSUMMARY:Class\n";
  const std::string moved = "RECURRENCE-ID:20260302T090000\nDTSTART:20260303T100000\nSUMMARY:Class\n";
  const std::string strayed = "RECURRENCE-ID:20260304T090000\nDTSTART:20260305T100000\nSUMMARY:Class\n";
  const std::string last = "RECURRENCE-ID:20260309T090000\nDTSTART:20260310T100000\nSUMMARY:Class\n";
  const struct {
    std::string components, seriesReason;
  } cases[] = {
      {Vevent(series, "s") + Vevent(moved, "s") + Vevent(strayed, "s"),
       "1 changed occurrence(s) stored as events of their own"},
      {Vevent(series, "s") + Vevent(moved, "s") + Vevent(last, "s"),
       "every occurrence is changed or cancelled by other events of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seriesReason);
    // Emptied for each case; only the first report line, the series line, is checked.
    Clear();
    const std::optional<CIcalReport> report = transfer_->ImportCalendar(WriteCalendar("changed.ics", c.components));
    ASSERT_TRUE(report);
    ASSERT_FALSE(report->lines.empty());
    EXPECT_NE(report->lines[0].reason.find(c.seriesReason), std::string::npos) << report->Text();
  }
}

// Times in a third zone, read on machines in two others: every time with a
// TZID, in whatever property, names the same instant.
struct ZoneCase {
  // Used as the file name and the test name, as in MappingCase.
  std::string name;
  std::string components;
  // The same import is expected to give berlinRows on a Berlin machine and newYorkRows on a New
  // York one, since times are stored in the machine's local time.
  std::vector<std::string> berlinRows, newYorkRows;  // as in MappingCase
  // Substrings of the report lines in order, expected to be the same on both machines.
  std::vector<std::string> reasons;
};

// Prints only the case name in gtest failure messages.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// America/Chicago as a file may define it: only from 2018 on.
std::string ChicagoFrom2018(const std::string& tzid) {
  // The tzid parameter puts the same rules under a known and an unknown name; both observances
  // start in 2018, so a 2016 time lies before any of them. Under the unknown name the expected
  // 5:00 pm Berlin is 15:00 UTC, which is 09:00 at -0600, while the known name gives 4:00 pm, the
  // 14:00 UTC of the comment below.
  return "BEGIN:VTIMEZONE\nTZID:" + tzid +
         "\nBEGIN:DAYLIGHT\nTZOFFSETFROM:-0600\nTZOFFSETTO:-0500\nDTSTART:20180311T020000\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\nEND:DAYLIGHT\n"
         "BEGIN:STANDARD\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0600\nDTSTART:20181104T020000\n"
         "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\nEND:STANDARD\nEND:VTIMEZONE\n";
}

// Tokyo's 18:00 is 10:00 in Berlin's winter and 4:00 in New York's.
const std::string kTokyoSeries =
    "DTSTART;TZID=Asia/Tokyo:20260105T180000\nRRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Call\n";
// The series' dates 2026-01-05 and 2026-01-19, left after its 01-12 occurrence is moved or
// cancelled.
const std::string kTokyoList = "002,R,0105202601192026|";

// For the all-day case, a weekly series on 01-05, 01-12, 01-19 and 01-26 loses 01-12 to the
// RECURRENCE-ID and 01-26 to the EXDATE, both Tokyo midnights, leaving the dates of kTokyoList;
// its rows are the same on both machines because dates are not shifted into the machine's zone.
const ZoneCase kZoneCases[] = {
    {"MovedOccurrence",
     Vevent(kTokyoSeries, "call") + Vevent("RECURRENCE-ID;TZID=Asia/Tokyo:20260112T180000\n"
                                           "DTSTART;TZID=Asia/Tokyo:20260113T200000\nSUMMARY:Call\n",
                                           "call"),
     {"2026-01-05|10:00 am|" + kTokyoList, "2026-01-19|10:00 am|" + kTokyoList, "2026-01-13|12:00 pm|none|"},
     {"2026-01-05|4:00 am|" + kTokyoList, "2026-01-19|4:00 am|" + kTokyoList, "2026-01-13|6:00 am|none|"},
     {"1 changed occurrence(s) stored as events of their own", "a changed occurrence of a series"}},
    {"CancelledOccurrence",
     Vevent(kTokyoSeries, "call") + Vevent("RECURRENCE-ID;TZID=Asia/Tokyo:20260112T180000\n"
                                           "DTSTART;TZID=Asia/Tokyo:20260112T180000\nSTATUS:CANCELLED\n"
                                           "SUMMARY:Call\n",
                                           "call"),
     {"2026-01-05|10:00 am|" + kTokyoList, "2026-01-19|10:00 am|" + kTokyoList},
     {"2026-01-05|4:00 am|" + kTokyoList, "2026-01-19|4:00 am|" + kTokyoList},
     {"1 cancelled occurrence(s) left out", "a cancelled occurrence of a series"}},
    {"Rdates",
     Vevent("DTSTART;TZID=Asia/Tokyo:20260105T180000\nRDATE;TZID=Asia/Tokyo:20260107T180000,20260109T180000\n"
            "SUMMARY:Call\n"),
     {"2026-01-05|10:00 am|003,R,010520260107202601092026|", "2026-01-07|10:00 am|003,R,010520260107202601092026|",
      "2026-01-09|10:00 am|003,R,010520260107202601092026|"},
     {"2026-01-05|4:00 am|003,R,010520260107202601092026|", "2026-01-07|4:00 am|003,R,010520260107202601092026|",
      "2026-01-09|4:00 am|003,R,010520260107202601092026|"},
     {}},
    // As a groupware server writes an all-day series: its RECURRENCE-ID
    // and EXDATE are midnight in the server's zone.
    {"AllDaySeriesNamedByDateTimes",
     Vevent("DTSTART;VALUE=DATE:20260105\nRRULE:FREQ=WEEKLY;COUNT=4\nEXDATE;TZID=Asia/Tokyo:20260126T000000\n"
            "SUMMARY:Duty\n",
            "duty") +
         Vevent("RECURRENCE-ID;TZID=Asia/Tokyo:20260112T000000\nDTSTART;VALUE=DATE:20260113\nSUMMARY:Duty\n",
                "duty"),
     {"2026-01-05|----|" + kTokyoList, "2026-01-19|----|" + kTokyoList, "2026-01-13|----|none|"},
     {"2026-01-05|----|" + kTokyoList, "2026-01-19|----|" + kTokyoList, "2026-01-13|----|none|"},
     {"1 changed occurrence(s) stored as events of their own", "a changed occurrence of a series"}},
    // 9:00 in Chicago's summer of 2016 is 14:00 UTC.
    {"KnownZoneDefinedFromALaterYear",
     ChicagoFrom2018("America/Chicago") + Vevent("DTSTART;TZID=America/Chicago:20160710T090000\nSUMMARY:Fair\n"),
     {"2016-07-10|4:00 pm|none|"}, {"2016-07-10|10:00 am|none|"}, {}},
    {"UnknownZoneDefinedFromALaterYear",
     ChicagoFrom2018("Central Standard Time") +
         Vevent("DTSTART;TZID=Central Standard Time:20160710T090000\nSUMMARY:Fair\n"),
     {"2016-07-10|5:00 pm|none|"}, {"2016-07-10|11:00 am|none|"},
     {"time zone Central Standard Time of the file begins on 2018-03-11: times before may be at the wrong hour"}},
};

class ZoneTest : public SqliteIcalTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, EveryTimeNamesTheSameInstantOnEitherMachine) {
  const ZoneCase& c = GetParam();
  // Each case is imported twice, once per machine zone, and compared with that zone's expected
  // rows.
  for (const auto& [zone, rows] : {std::pair{"Europe/Berlin", c.berlinRows}, {"America/New_York", c.newYorkRows}}) {
    SCOPED_TRACE(zone);
    zone_.Set(zone);
    // After zone_.Set, tzset() makes the C library reread its time zone setting, so local-time
    // conversions during the import use the zone just set.
    tzset();
    // Emptied so the second import is not compared together with the rows of the first.
    Clear();
    const std::optional<CIcalReport> report = transfer_->ImportCalendar(WriteCalendar(c.name + ".ics", c.components));
    ASSERT_TRUE(report);
    EXPECT_EQ(RowTexts(Rows()), rows);
    ASSERT_EQ(report->lines.size(), c.reasons.size()) << report->Text();
    for (std::size_t i = 0; i < c.reasons.size(); ++i) {
      // Reasons are matched as substrings, as in the mapping test.
      EXPECT_NE(report->lines[i].reason.find(c.reasons[i]), std::string::npos) << report->lines[i].reason;
    }
  }
}

// Test names come from ZoneCase::name.
INSTANTIATE_TEST_SUITE_P(ThirdZone, ZoneTest, ::testing::ValuesIn(kZoneCases),
                         [](const ::testing::TestParamInfo<ZoneCase>& param) { return param.param.name; });

// Runs every IcalTest test once per value of Engines(), each named by EngineTestName.
INSTANTIATE_TEST_SUITE_P(Engines, IcalTest, Engines(), EngineTestName);

}  // namespace
