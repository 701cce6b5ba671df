// The hourglass for the length of a scope.
#pragma once

namespace platform::ui {

// Shows the wait cursor over every window of the application while it lives;
// nests, as the override cursor stack does.
class WaitCursor final {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace platform::ui
