#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include "platform/testing/scoped_env.h"

using platform::sound::PlaySystemSound;
using platform::sound::ScopedSound;
using platform::sound::ScriptedSound;

TEST(Sound, ASoundThatPlaysIsNotFollowedByTheBeep) {
  ScriptedSound sound;
  ScopedSound scope(sound);
  PlaySystemSound("ding");
  EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"play ding"}));
}

TEST(Sound, ASoundThatCannotBePlayedGivesTheBeep) {
  ScriptedSound sound;
  sound.SetPlayable(false);
  ScopedSound scope(sound);
  PlaySystemSound("ding");
  EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"play ding", "beep"}));
}

// A sound driver that does not exist can play nothing; the theme sound
// says so instead of failing otherwise, and stays silent.
TEST(Sound, TheThemeSoundReportsWhenNoDriverCanPlay) {
  platform_testing::ScopedEnv driver("CANBERRA_DRIVER", "tavlo-no-such-driver");
  platform::sound::ThemeSound sound;
  EXPECT_FALSE(sound.PlayNamed("ding"));
}
