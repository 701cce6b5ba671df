// A Quandel control created for real: registered from the medium into the
// test prefix, made by class id in a shown dialog, its events recorded.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <utility>
#include <vector>

#include "platform/com/com.h"
#include "platform/ui/colors.h"

namespace quandel::testing {

// Registers the library once per process; fails the test when it cannot.
void EnsureRegistered();

class RecordingSink final : public platform::com::EventSink {
 public:
  void OnControlEvent(int controlId, platform::com::DispId event) override;
  std::vector<std::pair<int, platform::com::DispId>> events;
};

inline constexpr int kControlId = 1124;
// Where the control sits in its dialog.
inline constexpr int kLeft = 20;
inline constexpr int kTop = 10;

class HostedQuandel final {
 public:
  HostedQuandel(int width, int height, platform::com::PropertyBag stored = {});
  HostedQuandel(const HostedQuandel&) = delete;
  HostedQuandel& operator=(const HostedQuandel&) = delete;

  platform::com::Control& Control() { return *control_; }
  QWidget& Widget() { return *control_->Widget(); }
  QWindow* Window();
  std::vector<std::pair<int, platform::com::DispId>>& Events() { return sink_.events; }
  // A point of the control in the dialog window's coordinates.
  QPoint InWindow(int x, int y) const { return {kLeft + x, kTop + y}; }
  // Moves the pointer onto the control from a point of the dialog beside
  // it, so that the move is never to where the pointer already was.
  void Hover(QPoint inControl);
  // The control as it paints now, one pixel per control pixel.
  QImage Render();

 private:
  QDialog dialog_;
  RecordingSink sink_;
  std::unique_ptr<platform::com::Control> control_;
};

platform::ui::Rgb At(const QImage& image, int x, int y);
platform::ui::Rgb Face();
// The face colour less 0x282828 taken as a number.
platform::ui::Rgb PressedFace();

}  // namespace quandel::testing
