// The event dialog's icon (resource 162) and the recurrence dialog's icon
// (resource 175), drawn in code as the program icon is.
#pragma once

class QIcon;
class QImage;

// A calendar page with a clock on it: one event at its time.
QImage DrawEventIcon(int size);
const QIcon& EventIcon();

// Two arrows chasing each other round a circle: an event that comes again.
QImage DrawRecurrenceIcon(int size);
const QIcon& RecurrenceIcon();
