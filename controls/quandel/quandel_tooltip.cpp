// Tooltip of the toolbar button.
#include "controls/quandel/quandel_tooltip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace quandel {

CQuandelToolTip::CQuandelToolTip(QWidget& owner, std::string text, bool active)
    : owner_(owner), text_(std::move(text)), active_(active) {}

void CQuandelToolTip::SetText(std::string text) { text_ = std::move(text); }

// Switching off also hides a tip that is showing now, not only later ones.
void CQuandelToolTip::Activate(bool active) {
  active_ = active;
  if (!active_ && QToolTip::isVisible()) QToolTip::hideText();
}

bool CQuandelToolTip::Show(const QHelpEvent& request) {
  // With the tip off or the text empty, any visible tip is hidden and false tells the caller no
  // tip was shown.
  if (!active_ || text_.empty()) {
    QToolTip::hideText();
    return false;
  }
  // Passing the owner's whole rectangle keeps the tip up while the cursor stays anywhere over the
  // control.
  QToolTip::showText(request.globalPos(), QString::fromStdString(text_), &owner_, owner_.rect());
  return true;
}

}  // namespace quandel
