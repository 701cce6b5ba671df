// The sound seam and its scripted stand-in.
#include "platform/sound/sound.h"

namespace platform::sound {
namespace {

// The installed sound, or null for the theme default; ScopedSound sets it and restores it.
Sound* gCurrent = nullptr;

Sound& DefaultSound() {
  static ThemeSound sound;
  return sound;
}

}  // namespace

Sound& CurrentSound() { return gCurrent != nullptr ? *gCurrent : DefaultSound(); }

void PlaySystemSound(const std::string& name) {
  Sound& sound = CurrentSound();
  // The beep goes through the same sound, so a ScriptedSound records the play and then the beep.
  if (!sound.PlayNamed(name)) sound.Beep();
}

// Saving the previous pointer lets nested scopes unwind in reverse order.
ScopedSound::ScopedSound(Sound& sound) : previous_(gCurrent) { gCurrent = &sound; }
ScopedSound::~ScopedSound() { gCurrent = previous_; }

bool ScriptedSound::PlayNamed(const std::string& name) {
  calls_.push_back("play " + name);
  return playable_;
}

void ScriptedSound::Beep() { calls_.push_back("beep"); }

}  // namespace platform::sound
