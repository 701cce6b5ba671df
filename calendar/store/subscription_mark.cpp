/*
 * Prepends the prefix to a subscription's name, and strips it off again only from a value that
 * starts with the prefix and holds at least one character more, so the mark of an empty name reads
 * back as no subscription.
 */
#include "calendar/store/subscription_mark.h"

#include <string_view>

namespace {

constexpr std::string_view kPrefix = "subscription:";

}  // namespace

std::string SubscriptionMark(const std::string& name) { return std::string(kPrefix) + name; }

std::optional<std::string> SubscriptionOfMark(const std::string& holidaysFile) {
  if (holidaysFile.size() <= kPrefix.size() || holidaysFile.compare(0, kPrefix.size(), kPrefix) != 0) {
    return std::nullopt;
  }
  return holidaysFile.substr(kPrefix.size());
}
