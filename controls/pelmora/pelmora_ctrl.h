// The reminder picker: a flat bell button whose drop-down list chooses the
// lead times of an event's reminders.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "controls/pelmora/reminder_drop_list.h"
#include "platform/com/com.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class DeviceContext;
}

class CPelmoraCtrl final : public QWidget, public pelmora::DropListOwner {
 public:
  enum State { Normal = 0, Hover = 1, Pressed = 2 };

  CPelmoraCtrl(QWidget* parent, int controlId, platform::com::EventSink* events);
  ~CPelmoraCtrl() override;
  CPelmoraCtrl(const CPelmoraCtrl&) = delete;
  CPelmoraCtrl& operator=(const CPelmoraCtrl&) = delete;

  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(const std::string& text);
  bool ShowToolTip() const { return showToolTip_; }
  void SetShowToolTip(bool show);
  bool Highlite() const { return highlite_; }
  void SetHighlite(bool highlite);
  bool XPTheme() const { return xpTheme_; }
  void SetXPTheme(bool xpTheme) { xpTheme_ = xpTheme; }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int fontSize);
  const std::string& ReminderTime() const { return reminderTime_; }
  void SetReminderTime(const std::string& reminderTime);
  bool DropedDown() const { return dropedDown_; }
  void SetDropedDown(bool dropedDown) { dropedDown_ = dropedDown; }

  // The open list, or null while closed.
  CReminderDropList* DropList() const { return list_; }
  // Opens the list as a click does (the keyboard, an assistive tool).
  void DropDown();
  // Draws the face as the screen would show it (also used for pictures of
  // the control).
  void Draw(platform::ui::DeviceContext& dc, const platform::ui::Rect& bounds);

  void OnDropListMessage(unsigned message, bool wParam) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const platform::ui::Font& TextFont();
  void ApplyToolTip();
  void OpenList();
  void Fire(platform::com::DispId event);

  int controlId_;
  platform::com::EventSink* events_;

  std::string toolTipText_;
  bool showToolTip_ = false;
  bool highlite_ = false;
  bool xpTheme_ = true;
  int fontSize_ = 13;
  std::string reminderTime_;
  bool dropedDown_ = false;

  State state_ = Normal;
  bool pressed_ = false;
  bool dropped_ = false;
  QPointer<CReminderDropList> list_;
  bool fontPending_ = true;
  platform::ui::Font font_;
};
