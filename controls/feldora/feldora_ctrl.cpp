// The date picker window over QDateEdit. The month calendar is QDateEdit's
// own pop-up: it already disables the days outside the range, and typing
// or stepping never leaves the range either.
#include "controls/feldora/feldora_ctrl.h"

#include <QCalendarWidget>
#include <QEvent>

#include "controls/feldora/date_text.h"
#include "controls/feldora/feldora_ids.h"
#include "platform/clock/clock.h"
#include "platform/com/dispatch.h"

namespace feldora {

using platform::com::StoredValue;

namespace {

QDate Today() {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  return QDate(now.year, now.month, now.day);
}

}  // namespace

CFeldoraCtrl::CFeldoraCtrl(const platform::com::ControlSite& site)
    : QDateEdit(site.parent), events_(site.events), controlId_(site.controlId) {
  setObjectName(QString::number(site.controlId));
  setDisplayFormat("MM/dd/yyyy");
  setCalendarPopup(true);
  setDateRange(EarliestDate(), LatestDate());
  if (const auto range = ParseRangeText(StoredValue<std::string>(site.stored, kStoredRange, ""))) {
    setDateRange(range->first, range->second);
  }
  const auto stored = ParseDateText(StoredValue<std::string>(site.stored, kStoredDateText, ""));
  setDate(stored.value_or(Today()));
  ApplyFont(StoredValue<std::string>(site.stored, kStoredFontName, "Tahoma"),
            StoredValue<std::int32_t>(site.stored, kStoredFontHeight, 13));

  // The pop-up is made once, here, so its showing and hiding can be watched.
  if (QCalendarWidget* calendar = calendarWidget()) {
    calendar->setFirstDayOfWeek(Qt::Sunday);  // as the calendar's own month blocks
    calendar->window()->installEventFilter(this);
  }
  connect(this, &QDateEdit::dateChanged, this, [this] {
    if (!quiet_) Fire(EVENTID_DateChanged);
  });

  const auto& r = site.rect;
  setGeometry(r.left, r.top, r.Width(), r.Height());
  show();
}

CFeldoraCtrl::~CFeldoraCtrl() {
  // The pop-up is a child and goes later; its last hiding tells nobody.
  if (QCalendarWidget* calendar = calendarWidget()) calendar->window()->removeEventFilter(this);
}

void CFeldoraCtrl::ApplyFont(const std::string& face, int height) {
  font_ = platform::ui::Font(
      platform::ui::FontSpec{face, height, platform::ui::kWeightNormal, platform::ui::FontQuality::ClearType});
  setFont(font_.Qt());
}

void CFeldoraCtrl::SetFontHeight(int height) {
  if (height < 1 || height == font_.Height()) return;
  ApplyFont(font_.Spec().face, height);
}

std::string CFeldoraCtrl::DateText() const { return ToDateText(date()); }

void CFeldoraCtrl::SetDateText(const std::string& text) {
  if (const auto parsed = ParseDateText(text)) Quietly([&] { setDate(*parsed); });
}

std::string CFeldoraCtrl::RangeText() const { return ToDateText(minimumDate()) + ToDateText(maximumDate()); }

void CFeldoraCtrl::SetRangeText(const std::string& text) {
  if (const auto range = ParseRangeText(text)) Quietly([&] { setDateRange(range->first, range->second); });
}

template <class Change>
void CFeldoraCtrl::Quietly(Change change) {
  const bool wasQuiet = quiet_;
  quiet_ = true;
  change();
  quiet_ = wasQuiet;
}

bool CFeldoraCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    calendarOpen_ = true;
  } else if (event->type() == QEvent::Hide && calendarOpen_) {
    calendarOpen_ = false;
    Fire(EVENTID_CloseUp);
  }
  return QDateEdit::eventFilter(watched, event);
}

void CFeldoraCtrl::Fire(platform::com::DispId event) {
  if (events_) events_->OnControlEvent(controlId_, event);
}

}  // namespace feldora
