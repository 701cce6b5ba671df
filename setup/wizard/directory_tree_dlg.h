// The folder chooser (dialog 131): a tree of folders below the file
// system's root and the home folder, opened lazily, with the chosen path
// shown above it.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int IDD_DIRECTORY_TREE = 131;
inline constexpr int IDC_SELECTED_PATH = 1031;
inline constexpr int IDC_FOLDER_TREE = 1032;

class CDirectoryTreeDlg final : public QDialog {
 public:
  CDirectoryTreeDlg(std::string startFolder, QWidget* parent);

  // The chosen folder after OK.
  std::string SelectedPath() const;
  // The path an item stands for: its ancestors' texts and its own.
  static std::string ItemPath(const QTreeWidgetItem* item);

 private:
  void CreateControls();
  void AddRoots();
  void OnExpanded(QTreeWidgetItem* item);
  void OnCollapsed(QTreeWidgetItem* item);
  bool FillChildren(QTreeWidgetItem* item);
  void SelectStartFolder();

  std::string startFolder_;
  QLabel* selected_ = nullptr;
  QTreeWidget* tree_ = nullptr;
};
