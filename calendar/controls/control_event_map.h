// A dialog's event map: the handlers of its controls' parameterless events,
// keyed by (control id, event dispatch id). Given to each control's site as
// its event sink; events nobody handles are dropped.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/com/com.h"

class CControlEventMap final : public platform::com::EventSink {
 public:
  using Handler = std::function<void()>;

  // Sets, or replaces, the handler of one event of one control.
  void On(int controlId, platform::com::DispId event, Handler handler);
  bool Handles(int controlId, platform::com::DispId event) const;

  void OnControlEvent(int controlId, platform::com::DispId event) override;

 private:
  std::map<std::pair<int, platform::com::DispId>, Handler> handlers_;
};
