// A white image with a device context over it, a fixed clock, and readable
// colours, for tests that draw views and probe pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>

#include "platform/clock/clock.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
void PrintTo(const Rgb& c, std::ostream* os);
}  // namespace platform::ui

namespace views::testing {

class Canvas final {
 public:
  // A logical size; at a scale above 1 the image has that many pixels per
  // logical one, as a scaled screen has.
  Canvas(int width, int height, double scale = 1.0);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  platform::ui::DeviceContext& Dc() { return dc_; }
  platform::ui::Rect Client() const;
  platform::ui::Rgb At(int x, int y) const;
  // Whether any pixel of the rectangle has exactly that colour.
  bool Holds(const platform::ui::Rect& rect, platform::ui::Rgb color) const;
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  platform::ui::DeviceContext dc_;
};

// Names a parameterised case after its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Local time in force for one test: noon of that day.
class TodayIs final {
 public:
  TodayIs(int year, int month, int day);

 private:
  platform::FixedClock clock_;
  platform::ScopedClock scope_;
};

}  // namespace views::testing
