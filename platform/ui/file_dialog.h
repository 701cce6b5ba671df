// The open and save file dialogs behind one replaceable interface, so that
// tests answer them as a user would.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::ui {

struct FileDialogRequest {
  enum class Mode {
    Open,  // only an existing file
    Save,  // asks before replacing an existing file
  };
  Mode mode = Mode::Open;
  std::string filter;            // "Backup files (*.bak)"
  std::string defaultExtension;  // added to a name typed without one, "bak"
  std::string initialPath;       // proposed, may be empty
  friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path (UTF-8), or nothing when the user cancelled.
  virtual std::optional<std::string> Choose(const FileDialogRequest& request, QWidget* parent) = 0;
};

// The file dialogs in force: the real ones unless a test installed others.
FileDialogs& CurrentFileDialogs();

class ScopedFileDialogs final {
 public:
  explicit ScopedFileDialogs(FileDialogs& dialogs);
  ~ScopedFileDialogs();
  ScopedFileDialogs(const ScopedFileDialogs&) = delete;
  ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

 private:
  FileDialogs* previous_;
};

// Records every request and answers from a queue; with the queue empty the
// user cancels.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  void QueueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
  std::optional<std::string> Choose(const FileDialogRequest& request, QWidget* parent) override;
  const std::vector<FileDialogRequest>& Requests() const { return requests_; }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::vector<FileDialogRequest> requests_;
};

}  // namespace platform::ui
