// The control inside a dialog that runs modally, as every host runs it: the
// list takes the user's clicks and hover through the window system.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <memory>

#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/tests/pelmora_fixture.h"
#include "platform/com/host.h"
#include "platform/ui/tests/user_input.h"

namespace {

using namespace pelmora;
using pelmora::testing::OpenDropList;
using pelmora::testing::RecordingSink;
using pelmora::testing::RowCentre;
namespace input = platform::ui::testing;

// Drives the list only through synthetic input while dialog.exec() runs, then checks the grabbed
// pictures, the stored property and the events after the modal loop has returned.
TEST(PelmoraInAModalDialog, TheListTakesClicksAndHover) {
  pelmora::testing::EnsureRegistered();
  QDialog dialog;
  dialog.setGeometry(100, 100, 200, 80);
  RecordingSink sink;
  platform::com::ControlSite site;
  site.parent = &dialog;
  site.controlId = pelmora::testing::kControlId;
  // The control occupies 24 × 22 at (10, 10) of the dialog.
  site.rect = {10, 10, 34, 32};
  site.events = &sink;
  const std::unique_ptr<platform::com::Control> control = platform::com::CreateControl(CLSID_Pelmora, site);

  QImage overRowThree;
  QImage ticked;
  QImage leftAgain;
  // The first function runs the modal loop; the second performs the input from inside it, and the
  // Escape at its end lets exec return.
  input::WhileModal([&dialog] { return dialog.exec(); },
                    [&](QWidget&) {
                      input::MouseClick(control->Widget());
                      QWidget* list = OpenDropList();
                      ASSERT_NE(list, nullptr);
                      // The row centre is computed from the list's own height, not from the
                      // control's properties.
                      input::MouseMove(list, RowCentre(*list, 3));
                      overRowThree = list->grab().toImage();
                      // Ticking row 10 before row 5 still yields the row-ordered text 01d15m
                      // checked below.
                      input::MouseClick(list, RowCentre(*list, 10));
                      input::MouseClick(list, RowCentre(*list, 5));
                      ticked = list->grab().toImage();
                      // A point on the dialog away from the list, so no row should stay hot.
                      input::MouseMove(&dialog, QPoint(190, 70));
                      leftAgain = list->grab().toImage();
                      // Return closes the list; the final Escape then goes to the dialog.
                      input::KeyClick(Qt::Key_Return);
                      EXPECT_EQ(OpenDropList(), nullptr);
                      input::KeyClick(Qt::Key_Escape);
                    });

  // Font size 13 with the themed look must match what the list drew, or the probes read the wrong
  // pixels.
  EXPECT_TRUE(pelmora::testing::ShowsHot(overRowThree, 3, 13, true));
  EXPECT_FALSE(pelmora::testing::ShowsHot(overRowThree, 4, 13, true));
  EXPECT_TRUE(pelmora::testing::ShowsTick(ticked, 5, 13, true));
  EXPECT_TRUE(pelmora::testing::ShowsTick(ticked, 10, 13, true));
  EXPECT_FALSE(pelmora::testing::ShowsTick(ticked, 3, 13, true));
  // Row 5 is still hot because the pointer stayed over it after its click.
  EXPECT_TRUE(pelmora::testing::ShowsHot(ticked, 5, 13, true));
  for (int row = 0; row < 12; ++row) EXPECT_FALSE(pelmora::testing::ShowsHot(leftAgain, row, 13, true)) << row;
  EXPECT_EQ(control->GetProperty(DISPID_ReminderTime), platform::com::Variant(std::string("01d15m")));
  // Two toggles produce a single ReminderChanged, and it comes before CloseUp.
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0].second, EVENTID_ReminderChanged);
  EXPECT_EQ(sink.events[1].second, EVENTID_CloseUp);
}

// A click on the dialog beside the list closes it, as any click outside does.
TEST(PelmoraInAModalDialog, AClickBesideTheListClosesIt) {
  pelmora::testing::EnsureRegistered();
  QDialog dialog;
  // Large enough that (250, 20) lies on the dialog but clear of both the control and the list.
  dialog.setGeometry(100, 100, 300, 300);
  RecordingSink sink;
  platform::com::ControlSite site;
  site.parent = &dialog;
  site.controlId = pelmora::testing::kControlId;
  site.rect = {10, 10, 34, 32};
  site.events = &sink;
  const std::unique_ptr<platform::com::Control> control = platform::com::CreateControl(CLSID_Pelmora, site);
  input::WhileModal([&dialog] { return dialog.exec(); },
                    [&](QWidget&) {
                      input::MouseClick(control->Widget());
                      ASSERT_NE(OpenDropList(), nullptr);
                      input::MouseClick(&dialog, QPoint(250, 20));
                      EXPECT_EQ(OpenDropList(), nullptr);
                      input::KeyClick(Qt::Key_Escape);
                    });
  // Closing without ticking anything sends only CloseUp.
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].second, EVENTID_CloseUp);
}

}  // namespace
