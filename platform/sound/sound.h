// Named system sounds for the whole program, behind one replaceable
// interface so that tests hear nothing and see what would have played.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::sound {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the named sound without waiting for it to end; false when it
  // cannot be played.
  virtual bool PlayNamed(const std::string& name) = 0;
  // The information beep.
  virtual void Beep() = 0;
};

// The sound in force: the desktop's sound theme unless a test installed
// another.
Sound& CurrentSound();

// Plays the named sound, or gives the information beep when it cannot be
// played.
void PlaySystemSound(const std::string& name);

// Installs a sound for its own lifetime and restores the previous one.
class ScopedSound final {
 public:
  explicit ScopedSound(Sound& sound);
  ~ScopedSound();
  ScopedSound(const ScopedSound&) = delete;
  ScopedSound& operator=(const ScopedSound&) = delete;

 private:
  Sound* previous_;
};

// Records "play NAME" and "beep" in order; plays whatever it is asked
// unless told that it cannot.
class ScriptedSound final : public Sound {
 public:
  void SetPlayable(bool playable) { playable_ = playable; }
  bool PlayNamed(const std::string& name) override;
  void Beep() override;

  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  bool playable_ = true;
  std::vector<std::string> calls_;
};

// The desktop's sound theme through libcanberra: "ding" is the theme's
// "dialog-information", any other name is looked up as it stands.
class ThemeSound final : public Sound {
 public:
  ThemeSound();
  ~ThemeSound() override;
  ThemeSound(const ThemeSound&) = delete;
  ThemeSound& operator=(const ThemeSound&) = delete;

  bool PlayNamed(const std::string& name) override;
  void Beep() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sound
