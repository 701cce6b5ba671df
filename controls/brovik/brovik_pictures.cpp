// Each picture is a few shapes in a 16 x 16 cell, in the colours of the
// classic toolbar pictures: a blue diskette, an amber cube, a grey printer,
// a red cross and two green arrows chasing each other round a circle.
#include "controls/brovik/brovik_pictures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "controls/brovik/brovik_ids.h"

namespace brovik {
namespace {

using platform::ui::Brush;
using platform::ui::DeviceContext;
using platform::ui::Pen;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Rgb;

// Restores pen and brush when a picture is done.
class Tools final {
 public:
  explicit Tools(DeviceContext& dc) : dc_(dc), pen_(dc.CurrentPen()), brush_(dc.CurrentBrush()) {}
  ~Tools() {
    dc_.Select(pen_);
    dc_.Select(brush_);
  }
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;
  void Use(const Pen& pen, const Brush& brush) {
    dc_.Select(pen);
    dc_.Select(brush);
  }

 private:
  DeviceContext& dc_;
  Pen pen_;
  Brush brush_;
};

Rect At(Point o, int left, int top, int right, int bottom) { return {o.x + left, o.y + top, o.x + right, o.y + bottom}; }

void DrawDiskette(DeviceContext& dc, Point o) {
  Tools tools(dc);
  const Rgb navy{0, 0, 128};
  tools.Use(Pen::Solid(navy), Brush::Solid({40, 70, 170}));
  dc.Rectangle(At(o, 1, 1, 15, 15));
  dc.FillSolidRect(At(o, 4, 1, 12, 6), {205, 205, 205});   // shutter
  dc.FillSolidRect(At(o, 9, 2, 11, 5), navy);              // its window
  dc.FillSolidRect(At(o, 3, 8, 13, 14), {255, 255, 255});  // label
  dc.FillSolidRect(At(o, 4, 10, 12, 11), {160, 160, 160});
  dc.FillSolidRect(At(o, 4, 12, 12, 13), {160, 160, 160});
}

void DrawCube(DeviceContext& dc, Point o) {
  Tools tools(dc);
  const Pen edge = Pen::Solid({110, 60, 0});
  const auto face = [&](std::array<Point, 4> corners, Rgb fill) {
    for (Point& p : corners) p = {o.x + p.x, o.y + p.y};
    tools.Use(edge, Brush::Solid(fill));
    dc.Polygon(corners);
  };
  face({Point{8, 1}, {15, 4}, {8, 7}, {1, 4}}, {255, 222, 130});    // top
  face({Point{1, 4}, {8, 7}, {8, 15}, {1, 12}}, {232, 160, 40});    // left
  face({Point{8, 7}, {15, 4}, {15, 12}, {8, 15}}, {176, 106, 18});  // right
}

void DrawPrint(DeviceContext& dc, Point o) {
  Tools tools(dc);
  const Pen dark = Pen::Solid({64, 64, 64});
  tools.Use(dark, Brush::Solid({255, 255, 255}));
  dc.Rectangle(At(o, 4, 1, 12, 7));  // paper going in
  tools.Use(dark, Brush::Solid({175, 175, 175}));
  dc.Rectangle(At(o, 1, 6, 15, 12));  // body
  dc.FillSolidRect(At(o, 11, 8, 13, 9), {0, 170, 0});  // light
  tools.Use(dark, Brush::Solid({255, 255, 255}));
  dc.Rectangle(At(o, 4, 10, 12, 15));  // printed sheet
  dc.FillSolidRect(At(o, 5, 12, 11, 13), {120, 120, 120});
}

void DrawX(DeviceContext& dc, Point o) {
  Tools tools(dc);
  tools.Use(Pen::Solid({200, 0, 0}, 2), Brush::Null());
  dc.MoveTo(o.x + 3, o.y + 3);
  dc.LineTo(o.x + 13, o.y + 13);
  dc.MoveTo(o.x + 12, o.y + 3);
  dc.LineTo(o.x + 2, o.y + 13);
}

// Two arrows chasing each other round a ring: the upper half runs to the
// left side and points down there, the lower half runs to the right side
// and points up.
void DrawOccurrence(DeviceContext& dc, Point o) {
  Tools tools(dc);
  constexpr double cx = 7.5, cy = 7.5;
  const auto on = [&](double degrees, double r) {
    const double a = degrees * std::numbers::pi / 180.0;
    return Point{o.x + static_cast<int>(std::lround(cx + r * std::cos(a))),
                 o.y + static_cast<int>(std::lround(cy - r * std::sin(a)))};
  };
  const Rgb green{0, 140, 0};
  tools.Use(Pen::Solid(green), Brush::Null());
  for (const double from : {30.0, 210.0}) {
    for (const double r : {4.5, 5.5}) {
      std::vector<Point> arc;
      for (double d = from; d <= from + 150.0; d += 5.0) arc.push_back(on(d, r));
      dc.Polyline(arc);
    }
  }
  tools.Use(Pen::Solid(green), Brush::Solid(green));
  const std::array<Point, 3> down{Point{o.x + 0, o.y + 8}, Point{o.x + 6, o.y + 8}, Point{o.x + 3, o.y + 11}};
  const std::array<Point, 3> up{Point{o.x + 15, o.y + 7}, Point{o.x + 9, o.y + 7}, Point{o.x + 12, o.y + 4}};
  dc.Polygon(down);
  dc.Polygon(up);
}

}  // namespace

bool IsPicture(std::string_view name) {
  return name == kPictureDiskette || name == kPictureCube || name == kPicturePrint || name == kPictureX ||
         name == kPictureOccurrence;
}

void DrawPicture(DeviceContext& dc, std::string_view name, Point at) {
  if (name == kPictureDiskette) {
    DrawDiskette(dc, at);
  } else if (name == kPictureCube) {
    DrawCube(dc, at);
  } else if (name == kPicturePrint) {
    DrawPrint(dc, at);
  } else if (name == kPictureX) {
    DrawX(dc, at);
  } else if (name == kPictureOccurrence) {
    DrawOccurrence(dc, at);
  }
}

}  // namespace brovik
