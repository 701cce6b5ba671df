#include "calendar/controls/control_event_map.h"

void CControlEventMap::On(int controlId, platform::com::DispId event, Handler handler) {
  handlers_[{controlId, event}] = std::move(handler);
}

bool CControlEventMap::Handles(int controlId, platform::com::DispId event) const {
  return handlers_.contains({controlId, event});
}

void CControlEventMap::OnControlEvent(int controlId, platform::com::DispId event) {
  const auto it = handlers_.find({controlId, event});
  if (it == handlers_.end() || !it->second) return;
  // A copy: the handler may replace itself or others while it runs.
  const Handler handler = it->second;
  handler();
}
