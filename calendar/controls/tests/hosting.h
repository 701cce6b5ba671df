// A host for the outside controls' tests: a dialog whose controls are made
// by class id after the three libraries registered themselves into a
// private prefix, an event map that records what reaches it, and renderings.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "calendar/controls/control_event_map.h"
#include "platform/com/com.h"
#include "platform/com/tests/com_testing.h"
#include "platform/ui/colors.h"

class HostedControlTest : public ::testing::Test {
 protected:
  void SetUp() override;

  platform::com::ControlSite Site(int controlId, platform::ui::Rect rect, platform::com::PropertyBag stored = {});
  // Records every event of the control in `events` from now on.
  void Record(int controlId, platform::com::DispId event);

  com_testing::TempPrefix prefix_;
  QDialog dialog_;
  CControlEventMap eventMap_;
  std::vector<std::pair<int, platform::com::DispId>> events_;
};

// The widget as it paints itself, in a fixed format.
QImage Render(QWidget& widget);
// Writes the image as <name>.png into $TAVLO_RENDER_DIR when that is set.
void SaveRendering(const QImage& image, const std::string& name);
platform::ui::Rgb PixelAt(const QImage& image, int x, int y);
