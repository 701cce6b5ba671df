// What the four password dialogs share: caption, icon 154 and the standard
// font, rows of a label and a hidden-text edit, the OK and Cancel pair at
// the bottom, the size and the centring, and the plain messages after which
// edits are emptied for the user to reenter.
#pragma once

#include <initializer_list>
#include <vector>

#include "common/resize_standards.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class CPasswordForm final {
 public:
  // Control ids of the pair.
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;

  // Cancel and the Escape key reject the dialog; OK calls nothing until
  // the dialog connects it.
  CPasswordForm(QDialog& dialog, const char* caption);
  CPasswordForm(const CPasswordForm&) = delete;
  CPasswordForm& operator=(const CPasswordForm&) = delete;

  const CResizeStandards& Standards() const { return standards_; }
  QPushButton* Ok() const { return ok_; }

  // A hidden-text edit with no label.
  QLineEdit* AddEdit(int id);
  // A label and its edit in the next row.
  QLineEdit* AddRow(int labelId, const char* label, int editId);

  // Sizes the dialog S(width) by S(height) + extraHeight pixels (wider when
  // a label's text needs more than its S(110)), centres it
  // over its owner (the screen without one), places the rows and the pair,
  // and puts the focus into the first edit.
  void Open(int width, int height, int extraHeight);
  // Rows at client top + L, + 3L, + 5L, each L high.
  int RowTop(int row) const;

  // A plain message, then the edits emptied and the focus in one of them.
  void Reenter(const char* message, std::initializer_list<QLineEdit*> emptied, QLineEdit* focus);

 private:
  void PlaceRows();
  void PlaceButtons();

  QDialog& dialog_;
  CResizeStandards standards_;
  struct Row {
    QLabel* label;
    QLineEdit* edit;
  };
  std::vector<Row> rows_;
  QLineEdit* firstEdit_ = nullptr;
  int labelWidth_ = 0;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The result of a password dialog's modal run: IDOK or IDCANCEL.
int RunPasswordDialog(QDialog& dialog);
