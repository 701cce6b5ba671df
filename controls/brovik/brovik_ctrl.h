// The Brovik push button's window: a flat button with a picture and a
// caption whose mnemonic is underlined, a tool tip, an "on" marker and a
// back colour. A click goes to the host as the standard Click event; the
// mnemonic key itself is the host's to handle.
#pragma once

#include <QWidget>
#include <string>

#include "platform/com/com.h"
#include "platform/ui/colors.h"
#include "platform/ui/font.h"

namespace brovik {

// The face's look: 0 normal, 1 under the pointer, 2 pressed.
enum class Face { Normal = 0, Hover = 1, Pressed = 2 };

class CBrovikCtrl final : public QWidget {
 public:
  explicit CBrovikCtrl(const platform::com::ControlSite& site);
  ~CBrovikCtrl() override;
  CBrovikCtrl(const CBrovikCtrl&) = delete;
  CBrovikCtrl& operator=(const CBrovikCtrl&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Picture() const { return picture_; }
  void SetPicture(const std::string& picture);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);
  bool On() const { return on_; }
  void SetOn(bool on);
  platform::com::Color BackColor() const { return backColor_; }
  void SetBackColor(platform::com::Color color);

  Face CurrentFace() const;
  // A click that came from no mouse: an assistive tool.
  void Press();

  // The size that shows the whole caption and picture with their margins.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  platform::com::EventSink* events_;
  int controlId_;
  std::string caption_;
  std::string picture_;
  std::string toolTip_;
  bool on_ = false;
  platform::com::Color backColor_;
  platform::ui::Font font_;
  bool hover_ = false;
  bool pressed_ = false;     // the left button went down on the button
  bool pressInside_ = false;  // and the pointer is still over it
};

// An OLE colour as RGB: a system colour (high bit set, the index in the low
// byte) is read from the desktop, anything else is 0x00BBGGRR.
platform::ui::Rgb ToRgb(platform::com::Color color);

}  // namespace brovik
