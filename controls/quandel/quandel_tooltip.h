// The control's tooltip: one tool over the whole control, switched on and
// off as a whole.
#pragma once

#include <string>

class QHelpEvent;
class QWidget;

namespace quandel {

class CQuandelToolTip final {
 public:
  CQuandelToolTip(QWidget& owner, std::string text, bool active);
  CQuandelToolTip(const CQuandelToolTip&) = delete;
  CQuandelToolTip& operator=(const CQuandelToolTip&) = delete;

  void SetText(std::string text);
  void Activate(bool active);
  // Answers the owner's tooltip request; true when a tip is shown.
  bool Show(const QHelpEvent& request);

 private:
  QWidget& owner_;
  std::string text_;
  bool active_;
};

}  // namespace quandel
