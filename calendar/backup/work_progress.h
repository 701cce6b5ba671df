// What a long job shows while it runs and how it learns that the user
// cancelled: the progress dialog in the program, a script in tests.
#pragma once

class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  // Shows the progress at 0 of 0..maximum; the job may go on.
  virtual void Open(int maximum) = 0;
  virtual void SetRange(int maximum) = 0;
  virtual void SetPos(int position) = 0;
  // Lets the user act: repaint, Cancel.
  virtual void Pump() = 0;
  // False once the user cancelled.
  virtual bool Continue() const = 0;
  // Takes the progress down; nothing when it is not shown.
  virtual void Close() = 0;
};

// Closes the progress when the job leaves, however it leaves.
class ProgressShown final {
 public:
  ProgressShown(WorkProgress& progress, int maximum) : progress_(progress) { progress_.Open(maximum); }
  ~ProgressShown() { progress_.Close(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  WorkProgress& progress_;
};
