// The modal find dialog: a search text, the "Find" button and the results
// list six rows at a time, from which an event is opened or its date shown
// in the year view.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calendar/find/find_scroll.h"
#include "calendar/store/qm_date.h"
#include "platform/ui/geometry.h"

class CCalendarSet;
class CFindList;
class CResizeStandards;
class EventCountKeeper;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollBar;

// What the dialog asks of the main window.
struct FindOwner {
  // The year view's event marks, redrawn.
  std::function<void()> refreshMarks;
  std::function<void()> scanReminders;
};

class CFindDialog final : public QDialog {
 public:
  // Control ids of the template.
  static constexpr int kGroupId = 1023;
  static constexpr int kEditId = 1024;
  static constexpr int kFindId = 1025;
  static constexpr int kScrollBarId = 1028;
  // The context menu of a row.
  static constexpr int kOpenEvent = 36810;
  static constexpr int kGoToEvent = 36811;

  // The set and the event count keeper are lent for the dialog's lifetime.
  CFindDialog(CCalendarSet& set, EventCountKeeper& eventCount, FindOwner owner, QWidget* parent = nullptr);
  ~CFindDialog() override;
  CFindDialog(const CFindDialog&) = delete;
  CFindDialog& operator=(const CFindDialog&) = delete;

  // Creates and places the controls; DoModal calls it.
  void Initialise();
  // Initialises and runs modally: OK after "Go To Event", else Cancel.
  int DoModal();

  // The date "Go To Event" chose, for the main window to show once the
  // dialog has closed.
  std::optional<CQmDate> GoToDate() const { return goTo_; }

  const CFindList& List() const { return *list_; }
  const CFindScroll& Scroll() const { return scroll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void CreateControls();
  void LayOut();

  void OnFind();
  long RunSearch(const std::string& pattern);
  void OpenFoundEvent(const std::string& rowFilter);
  void OnRowMenu(int row, QPoint globalPoint);

  void OnScrollAction(int action);
  bool ScrollKey(const QKeyEvent& key);
  void ScrollTo(FindScrollRequest request, int thumb = 0);
  // The scroll bar shows what the scroll state holds.
  void ShowScroll();

  void TrackMouse(platform::ui::Point point);
  void ClearHover();

  CCalendarSet& set_;
  EventCountKeeper& eventCount_;
  FindOwner owner_;
  std::unique_ptr<CResizeStandards> standards_;
  std::unique_ptr<CFindList> list_;
  CFindScroll scroll_;

  std::string pattern_;
  std::optional<CQmDate> goTo_;
  bool menuOpen_ = false;

  QGroupBox* group_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* find_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
};
