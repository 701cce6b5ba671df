/*
 * Builds a real Pelmora control for tests: the library is registered once per process, then each
 * HostedPelmora creates the control by class id in its own shown dialog with a RecordingSink
 * receiving its events. Helpers read properties through dispatch ids and drive the control with
 * QTest input, computing click points from the same row layout the list draws with. The destructor
 * drops the control before flushing deferred deletions, so no list window outlives the test.
 */
#include "controls/pelmora/tests/pelmora_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <algorithm>

#include "controls/pelmora/pelmora_ids.h"
#include "platform/com/host.h"

namespace pelmora::testing {

void EnsureRegistered() {
  // The static is initialised on the first call only; later calls just re-check the cached result,
  // so a failed registration fails every test that needs it.
  static const std::optional<platform::com::HRESULT> result =
      platform::com::CallRegistrationExport(PELMORA_OCX, "DllRegisterServer");
  ASSERT_EQ(result, std::optional<platform::com::HRESULT>(platform::com::S_OK));
}

void RecordingSink::OnControlEvent(int controlId, platform::com::DispId event) { events.emplace_back(controlId, event); }

HostedPelmora::HostedPelmora(QPoint at, platform::com::PropertyBag stored) {
  EnsureRegistered();
  // 60 × 50 holds the 24 × 22 control at (10, 10), which ends at (34, 32).
  dialog_.setGeometry(at.x(), at.y(), 60, 50);
  platform::com::ControlSite site;
  site.parent = &dialog_;
  site.controlId = kControlId;
  site.rect = {10, 10, 10 + kWidth, 10 + kHeight};
  site.stored = std::move(stored);
  site.events = &sink_;
  control_ = platform::com::CreateControl(CLSID_Pelmora, site);
  dialog_.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
}

HostedPelmora::~HostedPelmora() {
  control_.reset();
  // The list deletes itself later; let that happen before the next test.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<platform::com::DispId> HostedPelmora::Events() const {
  std::vector<platform::com::DispId> ids;
  for (const auto& [controlId, event] : sink_.events) {
    EXPECT_EQ(controlId, kControlId);
    ids.push_back(event);
  }
  return ids;
}

// std::get throws std::bad_variant_access if the property comes back as another type.
std::string HostedPelmora::ReminderTime() { return std::get<std::string>(control_->GetProperty(DISPID_ReminderTime)); }

bool HostedPelmora::Highlite() { return std::get<bool>(control_->GetProperty(DISPID_Highlite)); }

void HostedPelmora::ClickControl() { QTest::mouseClick(&Widget(), Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2)); }

QWidget* HostedPelmora::DropList() { return OpenDropList(); }

void HostedPelmora::Tick(std::initializer_list<int> rows) {
  // Opens the list only when none is open, so several Tick calls can follow one another.
  if (!DropList()) ClickControl();
  QWidget* list = DropList();
  ASSERT_NE(list, nullptr);
  // Row positions depend on the control's current font size and look, so both are read from it
  // rather than assumed.
  const int fontSize = std::get<std::int32_t>(control_->GetProperty(DISPID_FontSize));
  const bool themed = std::get<bool>(control_->GetProperty(DISPID_XPTheme));
  for (int row : rows) {
    const platform::ui::Rect r = ListRow(*list, row, fontSize, themed);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(r.left + r.Width() / 2, r.top + r.Height() / 2));
  }
}

void HostedPelmora::PressKey(int key) { QTest::keyClick(&Widget(), static_cast<Qt::Key>(key)); }

QImage HostedPelmora::RenderControl() { return Widget().grab().toImage(); }

QImage HostedPelmora::RenderList() {
  QWidget* list = DropList();
  return list ? list->grab().toImage() : QImage();
}

}  // namespace pelmora::testing
