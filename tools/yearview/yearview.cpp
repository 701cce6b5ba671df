// Renders the year view of one year to a PNG file, to look at the month
// blocks, the strip and the date heading without starting the calendar.
//
//   tavlo-yearview YEAR WIDTH HEIGHT OUT.png [--active] [--no-marks] [--today Y-M-D]
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "calendar/views/year.h"
#include "calendar/views/year_edit.h"
#include "platform/clock/clock.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

struct Options {
  int year = 0;
  int width = 0;
  int height = 0;
  std::string out;
  bool active = false;
  bool marks = true;
  std::optional<platform::DateTime> today;
};

std::optional<Options> Parse(int argc, char** argv) {
  if (argc < 5) {
    return std::nullopt;
  }
  Options options;
  options.year = std::atoi(argv[1]);
  options.width = std::atoi(argv[2]);
  options.height = std::atoi(argv[3]);
  options.out = argv[4];
  for (int i = 5; i < argc; ++i) {
    if (std::strcmp(argv[i], "--active") == 0) {
      options.active = true;
    } else if (std::strcmp(argv[i], "--no-marks") == 0) {
      options.marks = false;
    } else if (std::strcmp(argv[i], "--today") == 0 && i + 1 < argc) {
      platform::DateTime today{};
      if (std::sscanf(argv[++i], "%d-%d-%d", &today.year, &today.month, &today.day) != 3) {
        return std::nullopt;
      }
      today.hour = 12;
      options.today = today;
    } else {
      return std::nullopt;
    }
  }
  if (options.width <= 0 || options.height <= 0) {
    return std::nullopt;
  }
  return options;
}

// A few days with events in every month, some on the selected date's row.
void MarkSomeDays(CYear& view) {
  for (int month = 1; month <= 12; ++month) {
    for (const int day : {1, 3 + month % 5, 14, 15, 22 + month % 4, 28}) {
      view.MarkDay(month, day);
    }
  }
}

bool Render(const Options& options) {
  QImage image(options.width, options.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::ui::DeviceContext dc(image);
    CYearEdit entry;
    CYear view;
    view.Connect(nullptr, nullptr, nullptr, nullptr, &entry);
    view.SetYear(options.year, nullptr);
    if (options.marks) {
      MarkSomeDays(view);
    }
    const platform::ui::Rect client{0, 0, options.width, options.height};
    view.Paint(dc, client);
    if (options.active) {
      // The entry needs the strip's layout before it can take the caret.
      entry.Activate(dc);
      view.Paint(dc, client);
    }
  }
  return image.save(QString::fromStdString(options.out), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: tavlo-yearview YEAR WIDTH HEIGHT OUT.png [--active] [--no-marks] "
                 "[--today Y-M-D]\n");
    return 2;
  }
  platform::ui::LoadStandardFonts();
  std::optional<platform::FixedClock> clock;
  std::optional<platform::ScopedClock> scope;
  if (options->today) {
    clock.emplace(*options->today);
    scope.emplace(*clock);
  }
  if (!Render(*options)) {
    std::fprintf(stderr, "tavlo-yearview: cannot write %s\n", options->out.c_str());
    return 1;
  }
  return 0;
}
