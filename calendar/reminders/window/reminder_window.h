// The reminder pop-up: a small top-most window without a caption, rounded,
// with a bell, that rings and flashes when a message arrives and keeps the
// last 60 messages behind its scroll bar.
#pragma once

#include <QBasicTimer>
#include <QMetaObject>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "calendar/controls/control_event_map.h"
#include "calendar/reminders/reminder_messages.h"
#include "platform/ui/colors.h"
#include "platform/ui/geometry.h"

class CBrovik;
class QScrollBar;

namespace platform::ui {
class DeviceContext;
class Font;
}  // namespace platform::ui

class CReminderWindow final : public QWidget {
 public:
  static constexpr int kResourceId = 178;
  static constexpr int kIconId = 176;
  static constexpr int kScrollBarId = 1028;
  static constexpr int kCloseButtonId = 1132;
  static constexpr int kWidth = 382;
  static constexpr int kHeight = 217;
  static constexpr int kCorner = 40;
  static constexpr int kLeft = 10;
  static constexpr int kTop = 10;
  static constexpr int kRingMs = 500;

  struct Colours {
    platform::ui::Rgb background;
    platform::ui::Rgb innerFrame;
    platform::ui::Rgb outerFrame;
  };
  static constexpr Colours kNormal{{251, 216, 111}, {209, 158, 5}, {254, 247, 224}};
  static constexpr Colours kHighlighted{{250, 139, 111}, {224, 51, 7}, {254, 232, 226}};
  static constexpr platform::ui::Rgb kTextColour{108, 54, 7};

  // `closed` runs while the window is being destroyed, once.
  CReminderWindow(QWidget* owner, std::function<void()> closed);
  ~CReminderWindow() override;
  CReminderWindow(const CReminderWindow&) = delete;
  CReminderWindow& operator=(const CReminderWindow&) = delete;

  // Makes the controls and places the window; false when the close button
  // cannot be made, and the window must not be shown.
  bool Create();
  void AddMessage(int day, int month, int year, const std::string& time, const std::string& subject);
  // Destroys the window: the close button and Escape.
  void Close();

  const CReminderMessages& Messages() const { return messages_; }
  // Which message of how many is shown ("1 of 2"); empty while one is held.
  std::string Position() const;
  // The message shown; empty before the first.
  std::string ShownText() const;
  bool Highlighted() const { return highlighted_; }
  QScrollBar* ScrollBar() const { return scrollBar_; }
  CBrovik* CloseButton() const { return closeButton_.get(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateScrollBar();
  void CreateCloseButton();
  void AnswerUnderModal();
  void RingStep();
  void Paint(platform::ui::DeviceContext& dc);
  void DrawBell(platform::ui::DeviceContext& dc);
  void DrawMessage(platform::ui::DeviceContext& dc, int entry);
  void DrawPosition(platform::ui::DeviceContext& dc);
  platform::ui::Rect MessageBox() const;
  platform::ui::Rect PositionBox() const;
  const Colours& Current() const { return highlighted_ ? kHighlighted : kNormal; }

  std::function<void()> closed_;
  CReminderMessages messages_;
  int blinkCount_ = 0;
  bool highlighted_ = false;
  QBasicTimer ringTimer_;   // window timer 1
  QBasicTimer flashTimer_;  // window timer 2
  QScrollBar* scrollBar_ = nullptr;
  CControlEventMap events_;
  std::unique_ptr<CBrovik> closeButton_;
  std::unique_ptr<platform::ui::Font> font_;
  std::unique_ptr<platform::ui::Font> positionFont_;
  // Watches the end of the modal window this window answers under.
  QMetaObject::Connection modalEnds_;
  // Dragging by hand where the window system cannot move the window.
  bool dragging_ = false;
  QPoint dragFrom_;
};
