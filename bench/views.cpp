// How long the year view takes to paint: a full off-screen paint with event
// marks at the main window's first size and at full HD, and one move of the
// selection, which redraws only two cells and the date heading.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "calendar/views/year.h"
#include "calendar/views/year_edit.h"
#include "platform/clock/clock.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

// A window's picture, the year view in it and a year with many marks.
class Scene final {
 public:
  Scene(int width, int height)
      : clock_({2003, 6, 15, 12, 0, 0, 0, 0}),
        scope_(clock_),
        image_(width, height, QImage::Format_RGB32),
        dc_(image_) {
    view_.Connect(nullptr, nullptr, nullptr, nullptr, &entry_);
    view_.SetYear(2003, nullptr);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 28; day += 3) {
        view_.MarkDay(month, day);
      }
    }
  }

  void Paint() { view_.Paint(dc_, {0, 0, image_.width(), image_.height()}); }
  CYear& View() { return view_; }
  platform::ui::DeviceContext& Dc() { return dc_; }

 private:
  platform::FixedClock clock_;
  platform::ScopedClock scope_;
  QImage image_;
  platform::ui::DeviceContext dc_;
  CYearEdit entry_;
  CYear view_;
};

void BM_FullPaint(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.Paint();
  }
}

// Alternates between the 15th and the 16th of June so the year never changes.
void BM_SelectionMove(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.Paint();
  bool forward = true;
  for (auto _ : state) {
    if (forward) {
      scene.View().NextDay(scene.Dc());
    } else {
      scene.View().PreviousDay(scene.Dc());
    }
    forward = !forward;
  }
}

BENCHMARK(BM_FullPaint)->Args({930, 610})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionMove)->Args({930, 610})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
