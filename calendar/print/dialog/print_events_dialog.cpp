// The print dialog's controls, starting dates, layout and OK.
#include "calendar/print/dialog/print_events_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <tuple>

#include "calendar/app/help_command.h"
#include "calendar/controls/feldora.h"
#include "calendar/print/dialog/print_icon.h"
#include "calendar/resources/resource.h"
#include "calendar/store/calendar_set.h"
#include "common/resize_standards.h"
#include "platform/clock/clock.h"
#include "platform/com/com.h"
#include "platform/odbc/database_error.h"
#include "platform/text/text.h"
#include "platform/ui/dialog_control.h"
#include "platform/ui/message_box.h"

namespace {

using platform::ui::MakeControl;

constexpr char kCaption[] = "Print events";
constexpr char kMessageCaption[] = "TavloCalendar";
// Used as the upper end of the "to" picker's range, in the month-day-year text form that DateText
// produces.
constexpr char kLatestDateText[] = "12319999";
constexpr char kNothingFound[] = "No events found within specified range.\nWould you like to change your selection ?";
constexpr int kWidth = 364;
constexpr int kHeight = 120;
// Added after scaling, so these 50 pixels stay the same at any scale: the height is S(120) + 50.
constexpr int kUnscaledExtraHeight = 50;

// Month, day, then year, each zero-padded. DateText(year_, 12, 31) gives "1231" followed by the
// year padded to four digits.
std::string DateText(int year, int month, int day) { return platform::text::Format("%.2d%.2d%.4d", month, day, year); }

// Takes the picker's year, month and day and turns them into the set's stored form through
// CCalendarSet::StoredDate.
std::string StoredDate(const CFeldora& picker) {
  return CCalendarSet::StoredDate(picker.GetYear(), picker.GetMonth(), picker.GetDay());
}

}  // namespace

// The standards are made here because CreateControls and LayOut both read them.
CPrintEventsDialog::CPrintEventsDialog(CCalendarSet& set, QWidget* parent)
    : QDialog(parent), set_(set), standards_(std::make_unique<CResizeStandards>()) {
  setObjectName(QString::number(IDD_PRINT_EVENTS));
  setWindowTitle(kCaption);
  setWindowIcon(PrintIcon());
  AttachHelpPage(*this, help_page::kPrinting);
}

CPrintEventsDialog::~CPrintEventsDialog() = default;

// The order matters. SetStartingDates and LayOut use the pickers that CreateControls makes, and
// the commands are connected last, so the starting dates are set before any handler is registered.
int CPrintEventsDialog::DoModal() {
  // When a picker cannot be made, the dialog is never shown and the caller gets kNotOpened.
  if (!CreateControls()) return kNotOpened;
  SetStartingDates();
  LayOut();
  ConnectCommands();
  return exec();
}

bool CPrintEventsDialog::CreateControls() {
  const QFont& font = standards_->StandardFont().Qt();
  oneDay_ = MakeControl<QRadioButton>(this, kOneDayId, "  Print one day ");
  range_ = MakeControl<QRadioButton>(this, kRangeId, "  Print events from ");
  toLabel_ = MakeControl<QLabel>(this, kToLabelId, "to ");
  ok_ = MakeControl<QPushButton>(this, platform::ui::IDOK, "OK");
  cancel_ = MakeControl<QPushButton>(this, platform::ui::IDCANCEL, "Cancel");
  for (QWidget* widget : std::initializer_list<QWidget*>{oneDay_, range_, toLabel_, ok_, cancel_}) {
    widget->setFont(font);
  }
  // OK is the default button, so Enter in the dialog presses it.
  ok_->setDefault(true);
  try {
    // The radio buttons and "to" beside the pickers say what they are on the screen only.
    for (auto [picker, id, name] : {std::tuple{&day_, kDayId, "Day to print"},
                                    std::tuple{&from_, kFromId, "Print events from"},
                                    std::tuple{&to_, kToId, "Print events to"}}) {
      *picker = std::make_unique<CFeldora>(platform::com::ControlSite{this, id, {}, {}, &events_});
      (*picker)->SetFontHeight(standards_->StandardFontHeight());
      (*picker)->Widget()->setAccessibleName(QString::fromUtf8(name));
    }
  } catch (const platform::com::ComError&) {
    // A ComError from any of the three pickers ends creation. Pickers made before it stay owned by
    // their unique_ptrs.
    return false;
  }
  return true;
}

void CPrintEventsDialog::SetStartingDates() {
  const platform::DateTime today = platform::CurrentClock().LocalNow();
  // When the dialog's year is the current year, the day picker starts at today. Otherwise it
  // starts at January 1 of that year, while the range starts as the whole year.
  day_->SetDateText(year_ == today.year ? DateText(today.year, today.month, today.day) : DateText(year_, 1, 1));
  from_->SetDateText(DateText(year_, 1, 1));
  to_->SetDateText(DateText(year_, 12, 31));
  // The "to" picker may not go below the starting "from" date. OnFromDateChanged keeps this bound
  // current later.
  to_->SetRange(from_->GetDateText(), kLatestDateText);
  oneDay_->setChecked(true);
  // With "one day" checked, ApplyChoice enables only the day picker.
  ApplyChoice();
}

// Placed from the standard measures; a control whose text needs more than
// its standard width gets it, and what follows moves along.
void CPrintEventsDialog::LayOut() {
  const CResizeStandards& s = *standards_;
  const int m = s.m();
  const int L = s.L();
  // A control gets the larger of its scaled standard width and its size hint: with S(108) = 108
  // and a hint of 130, the width is 130.
  const auto fitted = [&s](QWidget* widget, int standard) {
    return std::max(s.S(standard), widget->sizeHint().width());
  };
  // Both radio buttons take the wider of the two, so the pickers beside them start at one left
  // edge.
  const int radioWidth = std::max(fitted(oneDay_, 108), fitted(range_, 108));
  const int pickerLeft = m + radioWidth + m;
  oneDay_->setGeometry(m, L, radioWidth, L);
  day_->Widget()->setGeometry(pickerLeft, L, s.S(95), L);
  range_->setGeometry(m, 3 * L, radioWidth, L);
  from_->Widget()->setGeometry(pickerLeft, 3 * L, s.S(95), L);
  const int labelLeft = pickerLeft + s.S(95) + m;
  const int labelWidth = fitted(toLabel_, 10);
  toLabel_->setGeometry(labelLeft, 3 * L, labelWidth, L);
  const int toLeft = labelLeft + labelWidth + m;
  to_->Widget()->setGeometry(toLeft, 3 * L, s.S(95), L);

  // The width exceeds the scaled kWidth only when the "to" picker's right edge plus a margin needs
  // more room.
  resize(std::max(s.S(kWidth), toLeft + s.S(95) + m), s.S(kHeight) + kUnscaledExtraHeight);
  // The rectangle is taken after resize, so the buttons are placed in the final client area.
  const platform::ui::Rect client{0, 0, width(), height()};
  // The values 1 and 2 choose the first and second place of ButtonOfPair's pair for OK and Cancel.
  for (auto [button, which] : {std::pair{ok_, 1}, std::pair{cancel_, 2}}) {
    const platform::ui::Rect r = s.ButtonOfPair(client, which);
    button->setGeometry(r.left, r.top, r.Width(), r.Height());
  }
  // primaryScreen can be null. The dialog is then left where it is instead of being centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void CPrintEventsDialog::ConnectCommands() {
  connect(oneDay_, &QRadioButton::clicked, this, &CPrintEventsDialog::ApplyChoice);
  connect(range_, &QRadioButton::clicked, this, &CPrintEventsDialog::ApplyChoice);
  connect(ok_, &QPushButton::clicked, this, &CPrintEventsDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &CPrintEventsDialog::reject);
  events_.On(kFromId, CFeldora::kDateChanged, [this] { OnFromDateChanged(); });
}

// QDialog's own reject would end with Rejected, which is 0. Calling done with IDCANCEL makes exec,
// and so DoModal, return IDCANCEL.
void CPrintEventsDialog::reject() { done(platform::ui::IDCANCEL); }

void CPrintEventsDialog::ApplyChoice() {
  const bool range = range_->isChecked();
  day_->Widget()->setEnabled(!range);
  from_->Widget()->setEnabled(range);
  to_->Widget()->setEnabled(range);
}

// Raises or lowers the "to" picker's lower bound to follow each new "from" date.
void CPrintEventsDialog::OnFromDateChanged() { to_->SetRange(from_->GetDateText(), kLatestDateText); }

void CPrintEventsDialog::OnOk() {
  const bool range = range_->isChecked();
  // In one-day mode both ends come from the day picker, so the range covers that single day.
  const std::string from = StoredDate(range ? *from_ : *day_);
  const std::string to = StoredDate(range ? *to_ : *day_);
  try {
    // When DateRange throws, the error is shown and the dialog stays open for another try.
    set_.DateRange(from, to);
  } catch (const platform::odbc::DatabaseError& error) {
    platform::ui::ShowMessageBox("SQL error: " + error.Message(), kMessageCaption, platform::ui::Icon::Error);
    return;
  }
  // The set holds at least one event, so the dialog closes with IDOK.
  if (!set_.IsEOF()) {
    done(platform::ui::IDOK);
    return;
  }
  // Nothing was found. Yes keeps the dialog open to change the selection, while No, the default,
  // or any other answer cancels.
  if (platform::ui::ShowMessageBox(kNothingFound, kMessageCaption, platform::ui::Icon::Question,
                                   platform::ui::Buttons::YesNoDefaultNo) != platform::ui::IDYES) {
    reject();
  }
}
