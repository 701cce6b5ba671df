// The drop-down list of lead times: a top-most caption-less window that
// holds the mouse while open, edits a private copy of the reminder list and
// reports to its owner control.
#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "controls/pelmora/reminder_list.h"
#include "controls/pelmora/time_cell.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Font;
}

namespace pelmora {

// What the list tells its owner, with the numbers the messages have always had.
inline constexpr unsigned WM_DROPLISTCLOSED = 0x0500;     // its reminder list is still readable
inline constexpr unsigned WM_DROPLISTBUTTONUP = 0x0600;   // left button released while it holds the mouse
inline constexpr unsigned WM_DROPLISTSELECTION = 0x0700;  // wParam: the list went from empty to non-empty

class DropListOwner {
 public:
  virtual ~DropListOwner() = default;
  virtual void OnDropListMessage(unsigned message, bool wParam) = 0;
};

}  // namespace pelmora

class CReminderDropList final : public QWidget {
 public:
  // Opens at the point (screen coordinates) and places itself against the
  // work area of the owner window's screen. The font is borrowed from the
  // owner and must outlive the list.
  CReminderDropList(platform::ui::Point at, const QWidget& ownerWindow, pelmora::DropListOwner& owner, bool xpTheme,
                    const platform::ui::Font& font, int fontSize, const std::string& reminderTime);
  ~CReminderDropList() override;
  CReminderDropList(const CReminderDropList&) = delete;
  CReminderDropList& operator=(const CReminderDropList&) = delete;

  // Releases the mouse, hides, tells the owner and deletes itself later.
  void Close();
  // The owner is going away: close without telling it.
  void Abandon();

  const std::string& ReminderTime() const { return list_.Text(); }
  // Ticks or unticks a row, as a click on it does.
  void ToggleRow(int row);
  // Moves the hot row by the keyboard: from none to the first or last.
  void MoveHot(int step);
  bool IsTicked(int row) const { return list_.IsTicked(row); }
  int HotRow() const { return hot_; }
  bool ThemedLook() const { return themedLook_; }
  const platform::ui::Rect& ScreenRect() const { return screenRect_; }
  // Row k's rectangle in window coordinates.
  const platform::ui::Rect& RowRect(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::ui::Rect Client() const;
  int RowAt(platform::ui::Point client) const;
  void SetHot(int row);
  void Place(platform::ui::Point at, const QWidget& ownerWindow);

  pelmora::DropListOwner* owner_;
  const platform::ui::Font& font_;
  int fontSize_;
  bool xpTheme_;
  CReminderList list_;
  std::array<CTimeCell, CReminderList::kRowCount> cells_;
  int hot_ = -1;
  int rowHeight_;
  platform::ui::Rect screenRect_;
  bool themedLook_;
  bool closing_ = false;
};
