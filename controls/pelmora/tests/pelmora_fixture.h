// A Pelmora control made for real: registered from the medium into the test
// prefix, created by class id in a shown dialog, its events recorded.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <utility>
#include <vector>

#include "controls/pelmora/tests/list_probe.h"
#include "platform/com/com.h"
#include "platform/ui/colors.h"
#include "platform/ui/geometry.h"

namespace pelmora::testing {

// Registers the library once per process; fails the test when it cannot.
void EnsureRegistered();

class RecordingSink final : public platform::com::EventSink {
 public:
  void OnControlEvent(int controlId, platform::com::DispId event) override;
  std::vector<std::pair<int, platform::com::DispId>> events;
};

inline constexpr int kControlId = 1031;
inline constexpr int kWidth = 24;
inline constexpr int kHeight = 22;

class HostedPelmora final {
 public:
  // The dialog's top-left on the screen; the control sits at (10, 10) in it.
  explicit HostedPelmora(QPoint at = {100, 100}, platform::com::PropertyBag stored = {});
  ~HostedPelmora();
  HostedPelmora(const HostedPelmora&) = delete;
  HostedPelmora& operator=(const HostedPelmora&) = delete;

  platform::com::Control& Control() { return *control_; }
  QWidget& Widget() { return *control_->Widget(); }
  std::vector<platform::com::DispId> Events() const;
  std::string ReminderTime();
  bool Highlite();

  void ClickControl();
  // The open drop-down list, or null.
  QWidget* DropList();
  // Opens the list and clicks the given rows (window coordinates computed
  // from the list's own layout).
  void Tick(std::initializer_list<int> rows);
  void PressKey(int key);

  QImage RenderControl();
  QImage RenderList();

 private:
  QDialog dialog_;
  RecordingSink sink_;
  std::unique_ptr<platform::com::Control> control_;
};

}  // namespace pelmora::testing
