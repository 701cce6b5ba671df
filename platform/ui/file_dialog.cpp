// The platform's file dialogs through Qt.
#include "platform/ui/file_dialog.h"

#include <QFileDialog>

namespace platform::ui {
namespace {

class QtFileDialogs final : public FileDialogs {
 public:
  // Save allows any name and Open only an existing file. Cancelling or selecting nothing gives no
  // value; otherwise the first selected file is returned as UTF-8.
  std::optional<std::string> Choose(const FileDialogRequest& request, QWidget* parent) override {
    QFileDialog dialog(parent);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromStdString(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialPath.empty()) dialog.selectFile(QString::fromStdString(request.initialPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
  }
};

// A reference to a function-local pointer lets ScopedFileDialogs swap it. It starts at the real
// dialogs, which are made on first use.
FileDialogs*& Current() {
  static QtFileDialogs real;
  static FileDialogs* current = &real;
  return current;
}

}  // namespace

FileDialogs& CurrentFileDialogs() { return *Current(); }

// The previous dialogs come back on destruction, so scopes must end in reverse order. The
// installed dialogs are not owned.
ScopedFileDialogs::ScopedFileDialogs(FileDialogs& dialogs) : previous_(Current()) { Current() = &dialogs; }

ScopedFileDialogs::~ScopedFileDialogs() { Current() = previous_; }

std::optional<std::string> ScriptedFileDialogs::Choose(const FileDialogRequest& request, QWidget*) {
  // The request is recorded even when the answer is a cancel.
  requests_.push_back(request);
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace platform::ui
