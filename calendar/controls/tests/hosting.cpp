/*
 * Builds the fixture the control tests share. SetUp registers the Feldora, Brovik and Lintaro
 * libraries through their DllRegisterServer exports, and gives the dialog a fixed size. Site wraps
 * the dialog, a control id, a rect, stored values and the event map into the site a control is
 * created on. The other helpers grab widgets as RGB32 images, optionally save them, and read one
 * pixel as Rgb.
 */
#include "calendar/controls/tests/hosting.h"

#include <QWidget>
#include <cstdlib>

#include "platform/com/host.h"

void HostedControlTest::SetUp() {
  // A fatal failure in SetUp means gtest does not run the test body, so nothing is registered
  // outside the temporary prefix.
  if (!prefix_.Ok()) FAIL() << "no temporary prefix";
  for (const char* library : {FELDORA_OCX, BROVIK_OCX, LINTARO_OCX}) {
    ASSERT_EQ(platform::com::CallRegistrationExport(library, "DllRegisterServer"), platform::com::S_OK) << library;
  }
  dialog_.setGeometry(0, 0, 420, 300);
}

platform::com::ControlSite HostedControlTest::Site(int controlId, platform::ui::Rect rect,
                                                   platform::com::PropertyBag stored) {
  // Every control made through this site posts its events into eventMap_, which Record and the
  // tests fill with handlers.
  return {&dialog_, controlId, rect, std::move(stored), &eventMap_};
}

void HostedControlTest::Record(int controlId, platform::com::DispId event) {
  // Captures the ids by value, so each pair recorded is exactly the pair this handler was
  // registered for.
  eventMap_.On(controlId, event, [this, controlId, event] { events_.emplace_back(controlId, event); });
}

// Converting to RGB32 gives every grab the same pixel format, so pixel() values can be compared
// directly.
QImage Render(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void SaveRendering(const QImage& image, const std::string& name) {
  if (const char* dir = std::getenv("TAVLO_RENDER_DIR")) image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

platform::ui::Rgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  // Alpha is dropped; only the red, green and blue channels are compared.
  return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)), static_cast<std::uint8_t>(qBlue(p))};
}
