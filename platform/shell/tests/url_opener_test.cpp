/*
 * Checks that a ScriptedUrlOpener records addresses whether they arrive through OpenUrl or through
 * its own Open, and that a new one starts with an empty record.
 */
#include <gtest/gtest.h>

#include "platform/shell/url_opener.h"

namespace {

using platform::shell::OpenUrl;
using platform::shell::ScriptedUrlOpener;

TEST(UrlOpener, AScriptedOpenerTakesWhatTheDesktopOpenerIsGiven) {
  ScriptedUrlOpener scripted;
  EXPECT_TRUE(OpenUrl("https://www.example.org/calendar"));
  EXPECT_TRUE(OpenUrl("mailto:someone@example.org"));
  EXPECT_EQ(scripted.Opened(),
            (std::vector<std::string>{"https://www.example.org/calendar", "mailto:someone@example.org"}));
}

TEST(UrlOpener, AScriptedOpenerRecordsWhatItOpensItself) {
  ScriptedUrlOpener scripted;
  EXPECT_TRUE(scripted.Open("http://www.example.org/"));
  EXPECT_EQ(scripted.Opened(), std::vector<std::string>{"http://www.example.org/"});
}

// The first opener unsets the scheme handlers when its block ends, so the second records only its
// own address.
TEST(UrlOpener, TheNextScriptedOpenerStartsEmpty) {
  { ScriptedUrlOpener first; OpenUrl("https://one.example.org/"); }
  ScriptedUrlOpener second;
  OpenUrl("https://two.example.org/");
  EXPECT_EQ(second.Opened(), std::vector<std::string>{"https://two.example.org/"});
}

}  // namespace
