// The toolbar button control: a flat button showing a chevron or "Today",
// with hover and pressed faces, firing Click and DblClick to its host.
#pragma once

#include <QWidget>
#include <string>

#include "controls/quandel/quandel_face.h"
#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/quandel_tooltip.h"
#include "platform/com/com.h"
#include "platform/ui/font.h"

namespace quandel {

// The stored properties a control starts with.
struct StoredProperties {
  bool showToolTip = false;
  std::string toolTipText;
  std::string graphicImage = kImageNone;

  // Defaults for what the bag lacks; ComError for a value of the wrong type.
  static StoredProperties FromBag(const platform::com::PropertyBag& bag);
};

class CQuandelCtrl final : public QWidget {
 public:
  CQuandelCtrl(const platform::com::ControlSite& site, const StoredProperties& stored);
  ~CQuandelCtrl() override;

  const std::string& GraphicImage() const { return graphicImage_; }
  bool ShowToolTip() const { return showToolTip_; }
  const std::string& ToolTipText() const { return toolTipText_; }
  int FontSize() const { return font_.Height(); }
  FaceState State() const { return state_; }

  void SetGraphicImage(std::string image);
  void SetShowToolTip(bool show);
  void SetToolTipText(std::string text);
  void SetFontSize(int height);
  // A click that came from no mouse: the keyboard or an assistive tool.
  void Press();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void SetState(FaceState state);
  void Fire(platform::com::DispId event);

  int controlId_;
  platform::com::EventSink* events_;
  std::string graphicImage_;
  bool showToolTip_;
  std::string toolTipText_;
  platform::ui::Font font_;
  FaceState state_ = FaceState::Normal;
  // Buttons pressed over the control whose release is still to click.
  Qt::MouseButtons armed_;
  CQuandelToolTip toolTip_;
};

}  // namespace quandel
