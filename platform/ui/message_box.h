// Message boxes for the whole program, behind one replaceable interface so
// that tests can answer them without a person at the screen.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform::ui {

enum class Icon { None, Error, Warning, Question, Information };
// The first button is the default one, except where the name says otherwise.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };

// The answers keep the numbers callers have always compared against.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Text and caption are UTF-8. Returns one of the IDs above.
  virtual int Show(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) = 0;
};

// The message boxes in force: real ones unless a test installed others.
MessageBoxes& CurrentMessageBoxes();

// Shorthand for CurrentMessageBoxes().Show(...).
int ShowMessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons = Buttons::Ok);

// Installs message boxes for its own lifetime and restores the previous ones.
class ScopedMessageBoxes final {
 public:
  explicit ScopedMessageBoxes(MessageBoxes& boxes);
  ~ScopedMessageBoxes();
  ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
  ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;

 private:
  MessageBoxes* previous_;
};

// Records every box and answers from a queue. With the queue empty it gives
// the default button, as a user pressing Enter would.
class ScriptedMessageBoxes final : public MessageBoxes {
 public:
  struct Call {
    std::string text;
    std::string caption;
    Icon icon;
    Buttons buttons;
  };

  void QueueAnswer(int answer);
  int Show(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;

  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::deque<int> answers_;
  std::vector<Call> calls_;
};

}  // namespace platform::ui
