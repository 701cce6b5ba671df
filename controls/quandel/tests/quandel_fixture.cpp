// Hosting a registered Quandel control in a dialog for tests.
#include "controls/quandel/tests/quandel_fixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "controls/quandel/quandel_ids.h"
#include "platform/com/host.h"

namespace quandel::testing {

// The static result registers the library once per process. Each later call only rechecks the
// stored result, and the assertion fails every test that needs registration.
void EnsureRegistered() {
  static const std::optional<platform::com::HRESULT> result =
      platform::com::CallRegistrationExport(QUANDEL_OCX, "DllRegisterServer");
  ASSERT_EQ(result, std::optional<platform::com::HRESULT>(platform::com::S_OK));
}

// Records each fired event with the id of the control that fired it.
void RecordingSink::OnControlEvent(int controlId, platform::com::DispId event) { events.emplace_back(controlId, event); }

HostedQuandel::HostedQuandel(int width, int height, platform::com::PropertyBag stored) {
  EnsureRegistered();
  // The dialog extends past the control by the offsets plus a margin, so points outside the
  // control, such as x 50 on a 40-wide control, are still in the window.
  dialog_.resize(kLeft + width + 60, kTop + height + 40);
  const platform::com::ControlSite site{&dialog_, kControlId, {kLeft, kTop, kLeft + width, kTop + height},
                                        std::move(stored), &sink_};
  // Builds the control through its registered class id, as a host would.
  control_ = platform::com::CreateControl(CLSID_Quandel, site);
  dialog_.show();
  // Waits until the dialog is exposed so that mouse input and grabs reach a shown window.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
}

QWindow* HostedQuandel::Window() { return dialog_.windowHandle(); }

void HostedQuandel::Hover(QPoint inControl) {
  // Starts from a point outside the control, so the next move is a fresh entry into it.
  QTest::mouseMove(Window(), InWindow(-5, -5));
  QTest::mouseMove(Window(), InWindow(inControl.x(), inControl.y()));
}

// Grabs the widget's own rendering and converts it to RGB32, so At compares plain colour channels.
QImage HostedQuandel::Render() { return Widget().grab().toImage().convertToFormat(QImage::Format_RGB32); }

platform::ui::Rgb At(const QImage& image, int x, int y) {
  const QRgb v = image.pixel(x, y);
  return {static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)), static_cast<std::uint8_t>(qBlue(v))};
}

platform::ui::Rgb Face() { return platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace); }

// Repeats the control's darkening: the face colour less 0x282828, subtracted as one number.
platform::ui::Rgb PressedFace() { return platform::ui::FromColorRef(platform::ui::ToColorRef(Face()) - 0x282828); }

}  // namespace quandel::testing
