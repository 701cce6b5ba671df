// Random and mutated rule texts walked under the address and undefined
// behaviour sanitizers: every walk must yield valid ascending dates and end
// or reach the step bound, whatever the text.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "calendar/recurrence/recurrence_module.h"

namespace {

// The loop stops at whichever limit comes first, so the test's run time stays bounded. Each walk
// also stops after 400 dates, so long ranges cannot use up the time.
constexpr int kMaxCases = 200000;
constexpr auto kMaxDuration = std::chrono::seconds(3);
constexpr int kMaxSteps = 400;

// These seeds for mutation include the older form without a kind letter, and rules that end at or
// near 31 December 9999.
constexpr std::array<std::string_view, 12> kValidRules = {
    "001,Y,###,02,28,2003,2005",       "001,Y,D,5,09,05,2003,2004",
    "1,###,02,28,2003,2005",           "001,M,D,1,01,01152003,04302003",
    "001,M,###,10,01152003,12312003",  "002,W,#1###5#,01012003,01312003",
    "009,W,0######,12129999,12319999", "003,D,###,01302003,02102003",
    "001,D,###,12309999,12319999",     "005,R,0301200301012003050120030501200306012003",
    "012,M,###,15,01019998,12319999",  "999,Y,D,5,10,12,0100,9999",
};

// Characters that rule texts hold, plus a few they never do.
constexpr std::string_view kAlphabet = "0123456789,#YMWDRyX 9-+\xff";

// The fixed seed makes every run produce the same texts, so a failing rule can be reproduced.
class RuleSource {
 public:
  std::string Next() {
    // Half of the texts are mutated seeds, a quarter are random text and a quarter are well
    // formed.
    switch (Pick(4)) {
      case 0:
        return RandomText();
      case 1:
        return RandomWellFormed();
      default:
        return Mutated(std::string(kValidRules[Pick(kValidRules.size())]));
    }
  }

 private:
  // count must be at least 1. Mutated only calls Pick(rule.size()) when the text is not empty.
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // One character in eight is any byte value; the rest come from the alphabet.
  char AnyChar() {
    return Pick(8) == 0 ? static_cast<char>(Between(0, 255)) : kAlphabet[Pick(kAlphabet.size())];
  }

  std::string RandomText() {
    std::string text(Pick(48), ' ');
    for (char& c : text) {
      c = AnyChar();
    }
    return text;
  }

  // Months 0-13 and days 0-32 include dates that do not exist. Half of the years fall in 9990-9999
  // so that walks meet the last date.
  std::string DateText() {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d%.2d%.4d", Between(0, 13), Between(0, 32),
                  Pick(2) == 0 ? Between(0, 9999) : Between(9990, 9999));
    return text;
  }

  // Fields of the right widths with values over and beyond their ranges,
  // so that long walks and walks into 9999 are common.
  std::string RandomWellFormed() {
    char head[16];
    // Intervals of 0 are included, and the reader refuses them.
    std::snprintf(head, sizeof head, "%.3d,", Between(0, 999));
    std::string rule = head;
    char body[48];
    switch (Pick(5)) {
      case 0:
        std::snprintf(body, sizeof body, "Y,%s,%.2d,%.2d,%.4d,%.4d", Pick(2) == 0 ? "###" : "D,5",
                      Between(0, 13), Between(0, 32), Between(0, 9999), Between(9990, 9999));
        return rule + body;
      case 1:
        std::snprintf(body, sizeof body, "M,D,%d,%.2d,", Between(0, 9), Between(0, 12));
        return rule + body + DateText() + "," + DateText();
      case 2:
        // The mask always chooses Sunday, Tuesday, Thursday and Saturday.
        return rule + "W,0#2#4#6," + DateText() + "," + DateText();
      case 3:
        return rule + "D,###," + DateText() + "," + DateText();
      default: {
        // The count agrees with the dates held, mostly.
        const int count = Between(0, 6);
        // In one text of four, the count is random, so it usually promises more dates than the
        // text holds.
        std::snprintf(head, sizeof head, "%.3d,R,", Pick(4) == 0 ? Between(0, 999) : count);
        rule = head;
        for (int k = 0; k < count; ++k) {
          rule += DateText();
        }
        return rule;
      }
    }
  }

  // Makes one to three edits, each a replace, insert, erase or truncate at a random place. On an
  // empty text, only an insert or a truncate at 0 has any effect.
  std::string Mutated(std::string rule) {
    for (int k = Between(1, 3); k > 0; --k) {
      const std::size_t at = rule.empty() ? 0 : Pick(rule.size());
      switch (Pick(4)) {
        case 0:
          if (!rule.empty()) {
            rule[at] = AnyChar();
          }
          break;
        case 1:
          rule.insert(at, 1, AnyChar());
          break;
        case 2:
          if (!rule.empty()) {
            rule.erase(at, 1);
          }
          break;
        default:
          rule.resize(at);
          break;
      }
    }
    return rule;
  }

  std::mt19937 random_{20030101};
};

bool IsValid(const CQmDate& date) {
  CQmDate probe;
  return probe.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

// Compares year, then month, then day, without relying on CQmDate's own operators.
bool Before(const CQmDate& a, const CQmDate& b) {
  return std::array{a.GetYear(), a.GetMonth(), a.GetDay()} < std::array{b.GetYear(), b.GetMonth(), b.GetDay()};
}

// Once the walk ends, it must give no date and stay ended on a further call. Until then, every
// date must exist and be strictly later than the one before.
void WalkChecked(const std::string& rule) {
  CRecurrenceModule module;
  module.SetRule(rule);
  std::optional<CQmDate> previous;
  for (int step = 0; step < kMaxSteps && !module.IsEnd(); ++step) {
    const std::optional<CQmDate> date = module.NextDate();
    if (module.IsEnd()) {
      ASSERT_FALSE(date.has_value()) << rule;
      ASSERT_FALSE(module.NextDate().has_value()) << rule;
      ASSERT_TRUE(module.IsEnd()) << rule;
      return;
    }
    ASSERT_TRUE(date.has_value()) << rule;
    ASSERT_TRUE(IsValid(*date)) << rule;
    if (previous) {
      ASSERT_TRUE(Before(*previous, *date)) << rule;
    }
    previous = date;
  }
}

TEST(RecurrenceFuzzTest, EveryTextWalksSafely) {
  RuleSource source;
  const auto deadline = std::chrono::steady_clock::now() + kMaxDuration;
  int cases = 0;
  for (; cases < kMaxCases && std::chrono::steady_clock::now() < deadline; ++cases) {
    WalkChecked(source.Next());
    // An ASSERT inside WalkChecked only returns from that helper, so the loop checks for a fatal
    // failure itself and stops at the first one.
    if (HasFatalFailure()) {
      return;
    }
  }
  RecordProperty("cases", cases);
}

}  // namespace
