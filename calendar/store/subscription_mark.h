// How a subscription's events carry its name: in [HolidaysFile], as a
// holiday set's events carry the set's name, behind a prefix that no set's
// name has (a set is named after its file, and file names on the system the
// sets come from cannot hold ':'). Backup files keep the column as it is, and
// a program that knows only holiday sets never removes these events.
#pragma once

#include <optional>
#include <string>

// The [HolidaysFile] value of the subscription's events.
std::string SubscriptionMark(const std::string& name);
// The subscription's name in a [HolidaysFile] value; none for other events.
std::optional<std::string> SubscriptionOfMark(const std::string& holidaysFile);
