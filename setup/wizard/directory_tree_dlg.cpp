// The folder chooser.
#include "setup/wizard/directory_tree_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixed dialog size in pixels; the geometry of every control below is derived from it.
constexpr int kWidth = 434;
constexpr int kHeight = 309;

// Folders below `path`, in name order; hidden ones only when they lie on
// the way to `keep`. Nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> Subfolders(const std::string& path, const std::string& keep) {
  std::error_code error;
  fs::directory_iterator entry(path, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  // An iteration error ends the listing but keeps the names found so far; only a folder that
  // cannot be opened yields nullopt.
  for (fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
    std::error_code typeError;
    // Links to folders are left out, and an entry whose type cannot be read counts as no folder.
    if (!entry->is_directory(typeError) || entry->is_symlink(typeError)) continue;
    const std::string name = entry->path().filename().string();
    if (name.empty() || name == "." || name == "..") continue;
    if (name[0] == '.') {
      const std::string full = (fs::path(path) / name).string();
      // A hidden folder stays only when its full path ends at a separator within keep, or equals
      // it. With keep /home/u/.config/app, /home/u/.config stays, but /home/u/.conf is dropped
      // because the next character of keep is 'i', not '/'.
      if (keep.compare(0, full.size(), full) != 0 || (keep.size() > full.size() && keep[full.size()] != '/')) continue;
    }
    names.push_back(name);
  }
  // Byte order, so capitalised names come before lowercase ones.
  std::sort(names.begin(), names.end());
  return names;
}

// True only when the folder can be listed and shows at least one subfolder; this decides whether
// an item gets an expand arrow.
bool HasSubfolder(const std::string& path, const std::string& keep) {
  const auto names = Subfolders(path, keep);
  return names && !names->empty();
}

// The empty child only makes the tree draw an expand arrow; FillChildren replaces it with the real
// subfolders.
void AddPlaceholder(QTreeWidgetItem* item) { item->addChild(new QTreeWidgetItem()); }

}  // namespace

CDirectoryTreeDlg::CDirectoryTreeDlg(std::string startFolder, QWidget* parent)
    : QDialog(parent), startFolder_(std::move(startFolder)) {
  // Controls carry their resource ids as object names, with OK and Cancel as 1 and 2.
  setObjectName(QString::number(IDD_DIRECTORY_TREE));
  setWindowTitle("Select Directory");
  setFixedSize(kWidth, kHeight);
  // The controls must exist before roots are added, and the roots before the start folder can be
  // looked up among them.
  CreateControls();
  AddRoots();
  SelectStartFolder();
}

void CDirectoryTreeDlg::CreateControls() {
  selected_ = new QLabel(this);
  selected_->setObjectName(QString::number(IDC_SELECTED_PATH));
  selected_->setGeometry(10, 8, kWidth - 20, 20);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QString::number(IDC_FOLDER_TREE));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setIconSize(QSize(16, 15));
  // The tree is 309 − 32 − 45 = 232 pixels high, leaving the bottom 45 for the buttons at y 274.
  tree_->setGeometry(10, 32, kWidth - 20, kHeight - 32 - 45);
  connect(tree_, &QTreeWidget::itemExpanded, this, &CDirectoryTreeDlg::OnExpanded);
  connect(tree_, &QTreeWidget::itemCollapsed, this, &CDirectoryTreeDlg::OnCollapsed);
  // The label always shows the current item's path and is empty when nothing is current;
  // SelectedPath reads it back.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    selected_->setText(item ? QString::fromStdString(ItemPath(item)) : QString());
  });

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setDefault(true);
  ok->setGeometry(kWidth - 170, kHeight - 35, 75, 23);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  cancel->setGeometry(kWidth - 85, kHeight - 35, 75, 23);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDirectoryTreeDlg::AddRoots() {
  // The file system's root stands for the drives of other systems; the home
  // folder is where a user may write.
  std::vector<std::pair<std::string, QStyle::StandardPixmap>> roots = {{"/", QStyle::SP_DriveHDIcon}};
  const char* home = std::getenv("HOME");
  // Home is added only when absolute and not "/" itself, which would repeat the first root.
  if (home && fs::path(home).is_absolute() && std::string(home) != "/") roots.emplace_back(home, QStyle::SP_DirHomeIcon);
  for (const auto& [path, icon] : roots) {
    std::error_code error;
    if (!fs::is_directory(path, error)) continue;
    auto* root = new QTreeWidgetItem(tree_, {QString::fromStdString(path)});
    root->setIcon(0, style()->standardIcon(icon));
    if (HasSubfolder(path, startFolder_)) AddPlaceholder(root);
  }
}

// Joins the texts from the root down, adding '/' only where the previous part does not already end
// in one: "/", "home", "u" gives /home/u rather than //home/u.
std::string CDirectoryTreeDlg::ItemPath(const QTreeWidgetItem* item) {
  std::vector<std::string> parts;
  for (; item; item = item->parent()) parts.insert(parts.begin(), item->text(0).toStdString());
  std::string path;
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return path;
}

bool CDirectoryTreeDlg::FillChildren(QTreeWidgetItem* item) {
  // Old children, the placeholder included, are deleted first, so every expansion reads the folder
  // anew.
  qDeleteAll(item->takeChildren());
  const std::string path = ItemPath(item);
  const auto names = Subfolders(path, startFolder_);
  if (!names) {
    // A root that cannot be listed gets its placeholder back so it can be tried again; a lower
    // folder is left without children.
    if (!item->parent()) AddPlaceholder(item);
    return false;
  }
  for (const std::string& name : *names) {
    auto* child = new QTreeWidgetItem(item, {QString::fromStdString(name)});
    child->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    if (HasSubfolder((fs::path(path) / name).string(), startFolder_)) AddPlaceholder(child);
  }
  // False for an unlistable or empty folder, which makes OnExpanded close the item again.
  return !names->empty();
}

void CDirectoryTreeDlg::OnExpanded(QTreeWidgetItem* item) {
  if (!FillChildren(item)) {
    // Blocking signals keeps this programmatic collapse from running OnCollapsed inside the
    // expansion handler.
    const QSignalBlocker blocker(tree_);
    item->setExpanded(false);
    return;
  }
  // Roots keep their drive or home icon; only folders switch to the open icon.
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void CDirectoryTreeDlg::OnCollapsed(QTreeWidgetItem* item) {
  qDeleteAll(item->takeChildren());
  // A root always gets its placeholder back; a folder gets one only if it still has subfolders.
  if (!item->parent() || HasSubfolder(ItemPath(item), startFolder_)) AddPlaceholder(item);
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
}

void CDirectoryTreeDlg::SelectStartFolder() {
  // The root that holds the start folder most closely, then down its path
  // as far as the folders exist.
  QTreeWidgetItem* best = nullptr;
  std::size_t bestLength = 0;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = tree_->topLevelItem(i);
    const std::string text = root->text(0).toStdString();
    // A root holds the start folder when its text ends at a path separator: "/" holds everything,
    // and /home/u holds /home/u/x but not /home/uv. Among several, the longest wins, and on a tie
    // the later one.
    const bool holds = startFolder_.compare(0, text.size(), text) == 0 &&
                       (text.back() == '/' || startFolder_.size() == text.size() || startFolder_[text.size()] == '/');
    if (holds && text.size() >= bestLength) {
      best = root;
      bestLength = text.size();
    }
  }
  // When no root matches, the search starts from the first root.
  if (!best && tree_->topLevelItemCount() > 0) best = tree_->topLevelItem(0);
  if (!best) return;
  QTreeWidgetItem* item = best;
  // Walks the rest of the path below the root; expanding each item fills its children through
  // OnExpanded, so the next part can be looked up. For /home/u/Docs under root /home/u, the rest
  // "/Docs" yields "/" (skipped) and then "Docs".
  for (const auto& part : fs::path(startFolder_.substr(std::min(bestLength, startFolder_.size())))) {
    const QString name = QString::fromStdString(part.string());
    if (name.isEmpty() || name == "/") continue;
    item->setExpanded(true);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount(); ++i) {
      if (item->child(i)->text(0) == name) next = item->child(i);
    }
    // The walk stops at the first part that is not found, leaving the deepest existing folder
    // selected.
    if (!next) break;
    item = next;
  }
  // When not a single part matched, the root is still opened to show its folders.
  if (item == best) item->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

std::string CDirectoryTreeDlg::SelectedPath() const { return selected_->text().toStdString(); }
