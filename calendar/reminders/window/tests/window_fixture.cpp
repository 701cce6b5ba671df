/*
 * Helpers for the reminder window tests: the Brovik control is registered once per suite,
 * OpenWindow makes a top-level window whose closed callback counts into closedCalls_, and Add
 * posts a March 2025 message then drains events. Grabs, pixel reads and ring counts let tests
 * check painting and sound.
 */
#include "calendar/reminders/window/tests/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <optional>
#include <string>

#include "platform/com/host.h"

void WindowFixture::SetUpTestSuite() {
  ASSERT_EQ(platform::com::CallRegistrationExport(std::string(TAVLO_MEDIUM_DIR) + "/Brovik.ocx", "DllRegisterServer"),
            std::optional<platform::com::HRESULT>(platform::com::S_OK));
}

void WindowFixture::TearDown() {
  // window_ is a QPointer, so this deletes nothing once the window is gone; pending events then
  // run before the next test.
  delete window_.data();
  QApplication::processEvents();
}

CReminderWindow& WindowFixture::OpenWindow() {
  window_ = new CReminderWindow(nullptr, [this] { ++closedCalls_; });
  EXPECT_TRUE(window_->Create());
  window_->show();
  window_->activateWindow();
  window_->setFocus();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
  return *window_;
}

void WindowFixture::Add(int day, const std::string& subject, const std::string& time) {
  window_->AddMessage(day, 3, 2025, time, subject);
  QApplication::processEvents();
}

QImage WindowFixture::Grab() { return window_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

platform::ui::Rgb WindowFixture::Pixel(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)), static_cast<std::uint8_t>(qBlue(p))};
}

int WindowFixture::Rings() const {
  int rings = 0;
  for (const std::string& call : sound_.Calls()) rings += call == "play ding" ? 1 : 0;
  return rings;
}

void WindowFixture::WaitForQuiet() {
  // Beeps are not counted, so this waits up to 5 s for three played rings, then for the flash to
  // end.
  QTRY_COMPARE_WITH_TIMEOUT(Rings(), 3, 5000);
  QTRY_VERIFY_WITH_TIMEOUT(!window_->Highlighted(), 2000);
}
