#include "calendar/ical/ical_transfer.h"

#include <utility>

CIcalTransfer::CIcalTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                             std::function<void()> scanReminders)
    : set_(set), settings_(settings), progress_(progress), scanReminders_(std::move(scanReminders)) {}

bool CIcalTransfer::ExportCalendar(const std::string&) { return false; }

std::optional<CIcalReport> CIcalTransfer::ImportCalendar(const std::string&) { return std::nullopt; }
