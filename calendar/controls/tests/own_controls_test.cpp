// CPelmora and CQuandel drive the system's own control libraries by
// dispatch id, created by class id in a dialog after registration.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "calendar/controls/control_event_map.h"
#include "calendar/controls/pelmora.h"
#include "calendar/controls/quandel.h"
#include "platform/com/host.h"
#include "platform/com/tests/com_testing.h"

namespace {

// Like HostedControlTest, but registers the Pelmora and Quandel libraries instead, and keeps its
// event map in events_.
class OwnControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here stops the test before any library is registered.
    if (!prefix_.Ok()) FAIL() << "no temporary prefix";
    for (const char* library : {PELMORA_OCX, QUANDEL_OCX}) {
      ASSERT_EQ(platform::com::CallRegistrationExport(library, "DllRegisterServer"), platform::com::S_OK) << library;
    }
    dialog_.setGeometry(0, 0, 300, 200);
    dialog_.show();
  }
  platform::com::ControlSite Site(int id, platform::ui::Rect rect, platform::com::PropertyBag stored = {}) {
    // Controls made on this site fire their events into events_.
    return {&dialog_, id, rect, std::move(stored), &events_};
  }
  com_testing::TempPrefix prefix_;
  QDialog dialog_;
  CControlEventMap events_;
};

TEST_F(OwnControlsTest, PelmoraPropertiesReadBackThroughTheWrapper) {
  // The rect is left, top, right, bottom, giving a 24 x 24 picker.
  CPelmora picker(Site(1148, {10, 10, 34, 34}));
  picker.SetFontSize(16);
  picker.SetReminderTime("01d15m");
  picker.SetToolTipText("Reminder");
  EXPECT_EQ(picker.GetFontSize(), 16);
  EXPECT_EQ(picker.GetReminderTime(), "01d15m");
  EXPECT_EQ(picker.GetToolTipText(), "Reminder");
  // Highlite is read back as true once a reminder time has been set, and the dropdown starts
  // closed.
  EXPECT_TRUE(picker.GetHighlite());  // a reminder list that is not empty
  EXPECT_FALSE(picker.GetDropedDown());
}

TEST_F(OwnControlsTest, QuandelPropertiesAndClickThroughTheWrapperAndEventMap) {
  // The image is given as a stored value under its property name, and read back through the
  // wrapper.
  CQuandel next(Site(1001, {50, 10, 70, 30}, {{"GraphicImage", std::string("Right arrow")}}));
  EXPECT_EQ(next.GetGraphicImage(), "Right arrow");
  next.SetToolTipText("Next year");
  next.SetFontSize(16);
  EXPECT_EQ(next.GetToolTipText(), "Next year");
  EXPECT_EQ(next.GetFontSize(), 16);
  int clicks = 0;
  // The handler is keyed by the button's id and the wrapper's click id, so a left click should run
  // it exactly once.
  events_.On(1001, CQuandel::kClick, [&] { ++clicks; });
  QTest::mouseClick(next.Widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
