/*
 * Reads the registry's numbered values that name holiday-set files, turns each file name into a
 * set name by removing ".bak", and builds the path where a set's file is expected. A registry
 * error keeps the names read so far.
 */
#include "calendar/backup/holiday_sets.h"

#include "platform/registry/registry.h"

namespace reg = platform::registry;

HolidaySetList ReadHolidaySetList(int limit) {
  HolidaySetList list;
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kHolidaysKey)) return list;
    for (int k = 1;; ++k) {
      const auto value = reg::GetString(reg::Root::LocalMachine, kHolidaysKey, std::to_string(k));
      if (!value) break;
      // A value past the limit is only noted: with limit 499, a value "500" sets truncated and
      // ends the list.
      if (k > limit) {
        list.truncated = true;
        break;
      }
      list.names.push_back(HolidaySetName(*value));
    }
  } catch (const reg::RegistryError&) {
    // A store that cannot be read lists what was read before it failed.
  }
  return list;
}

std::string HolidaySetName(std::string fileName) {
  static constexpr std::string_view kExtension = ".bak";
  // The search resumes where it erased, so "x.bak.bak" becomes "x.bak" and then "x".
  for (auto at = fileName.find(kExtension); at != std::string::npos; at = fileName.find(kExtension, at)) {
    fileName.erase(at, kExtension.size());
  }
  return fileName;
}

std::string HolidaySetFile(const std::string& installDirectory, const std::string& name) {
  return installDirectory + "/Holidays/" + name + ".bak";
}
