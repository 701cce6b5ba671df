// The Recurrence button's tool tip: how many dates the rule yields.
#pragma once

#include <string>

std::string RecurrenceToolTip(const std::string& rule);
