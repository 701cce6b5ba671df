// Creation timestamps: UTC to the second, then the millisecond, or a
// counter when one generator is asked twice within the same second.
#include "calendar/store/timestamp.h"

#include <string>

#include "platform/clock/clock.h"
#include "platform/text/text.h"

namespace {

constexpr std::size_t kSecondLength = 19;    // "YYYY-MM-DD-hh-mm-ss"
constexpr std::size_t kSequenceStart = 20;  // after the separator that follows

}  // namespace

std::string CTimestamp::NewStamp() {
  const platform::DateTime now = platform::CurrentClock().UtcNow();
  const char* sep = "-";
  std::string stamp = platform::text::Format("%.4d%s%.2d%s%.2d%s%.2d%s%.2d%s%.2d%s%.6d", now.year, sep,
                                             now.month, sep, now.day, sep, now.hour, sep, now.minute, sep,
                                             now.second, sep, now.millisecond);
  // Within one second the millisecond alone might repeat or run backwards;
  // counting on from the last stamp keeps this generator's stamps unique
  // and in text order.
  if (!last_.empty() && last_.compare(0, kSecondLength, stamp, 0, kSecondLength) == 0) {
    const int sequence = std::stoi(last_.substr(kSequenceStart));
    stamp = platform::text::Format("%s%.6d", last_.substr(0, kSequenceStart).c_str(), sequence + 1);
  }
  last_ = stamp;
  return stamp;
}
