// The Lintaro hyperlink label's window: a line of underlined link text that
// opens its address with the desktop's browser when clicked (or, with the
// focus on it, on Enter or Space).
#pragma once

#include <QWidget>
#include <string>

#include "platform/com/com.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace lintaro {

enum class Alignment { Left, Center, Right };

class CLintaroCtrl final : public QWidget {
 public:
  explicit CLintaroCtrl(const platform::com::ControlSite& site);
  ~CLintaroCtrl() override;
  CLintaroCtrl(const CLintaroCtrl&) = delete;
  CLintaroCtrl& operator=(const CLintaroCtrl&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Address() const { return address_; }
  void SetAddress(const std::string& address);
  int FontHeight() const { return font_.Height(); }
  // Heights below 1 are ignored.
  void SetFontHeight(int height);

  // Where the text lies: the part of the label that is the link.
  platform::ui::Rect TextRect() const;
  bool IsHot() const { return hot_; }

  // Hands the address to the desktop and tells the host.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetHot(bool hot);
  void ApplyFont(const std::string& face, int height);

  platform::com::EventSink* events_;
  int controlId_;
  std::string caption_;
  std::string address_;
  Alignment alignment_;
  platform::ui::Font font_;
  bool hot_ = false;
  bool pressed_ = false;
};

}  // namespace lintaro
