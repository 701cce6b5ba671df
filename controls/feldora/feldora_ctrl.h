// The Feldora date picker's window: a date field with a drop-down month
// calendar, limited to its range, that tells its host of every change the
// user makes and of the calendar closing.
#pragma once

#include <QDateEdit>
#include <string>

#include "platform/com/com.h"
#include "platform/ui/font.h"

namespace feldora {

class CFeldoraCtrl final : public QDateEdit {
 public:
  explicit CFeldoraCtrl(const platform::com::ControlSite& site);
  ~CFeldoraCtrl() override;
  CFeldoraCtrl(const CFeldoraCtrl&) = delete;
  CFeldoraCtrl& operator=(const CFeldoraCtrl&) = delete;

  int FontHeight() const { return font_.Height(); }
  // Heights below 1 are ignored.
  void SetFontHeight(int height);

  std::string DateText() const;
  // A text that is no date is ignored; a date outside the range shows the
  // nearest date inside it. Neither tells the host: only the user's
  // changes do.
  void SetDateText(const std::string& text);

  std::string RangeText() const;
  // A text that is no range is ignored; the shown date moves into the new
  // range when it lies outside.
  void SetRangeText(const std::string& text);

  bool IsCalendarOpen() const { return calendarOpen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fire(platform::com::DispId event);
  void ApplyFont(const std::string& face, int height);
  // Runs a change the host asked for without reporting it as the user's.
  template <class Change>
  void Quietly(Change change);

  platform::com::EventSink* events_;
  int controlId_;
  platform::ui::Font font_;
  bool calendarOpen_ = false;
  bool quiet_ = false;
};

}  // namespace feldora
