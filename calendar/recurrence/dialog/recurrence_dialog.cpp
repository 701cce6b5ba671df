// The recurrence dialog's controls, panels and commands. The rule texts
// themselves are written and checked by the rule builder.
#include "calendar/recurrence/dialog/recurrence_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "calendar/app/help_command.h"
#include "calendar/controls/feldora.h"
#include "calendar/recurrence/recurrence_module.h"
#include "calendar/resources/dialog_icons.h"
#include "calendar/recurrence/starting_values.h"
#include "common/resize_standards.h"
#include "platform/com/com.h"
#include "platform/ui/dialog_control.h"
#include "platform/ui/message_box.h"

namespace {

using platform::ui::MakeControl;

constexpr char kCaption[] = " Event recurrence";
constexpr char kMessageCaption[] = "TavloCalendar";
// The upper end of the to-date picker's range, in the picker's date text form; the lower end
// follows the from date.
constexpr char kLatestDateText[] = "12319999";
// The rule text of an event that does not recur: the check box starts unchecked for it, and an
// unchecked box builds it.
constexpr char kNoRule[] = "none";

// Dialog size in standard units, scaled by S; the extra height is added after scaling and does not
// grow with it.
constexpr int kWidth = 381;
constexpr int kHeight = 172;
constexpr int kUnscaledExtraHeight = 82;
constexpr int kGap = 10;
// The number of dates a new list rule starts with.
constexpr int kStartingCount = 7;
// A new monthly rule starts on the event's day, capped at 28, so an event on the 31st starts as
// day 28.
constexpr int kMonthlyDayLimit = 28;

// Control ids of the date slots in slot order; FillList also loads at most this many dates from a
// list rule.
constexpr std::array<int, 20> kSlotIds = {1038, 1039, 1040, 1041, 1042, 1043, 1045, 1046, 1047, 1064,
                                          1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
// The order of Panel: ShowPanel and OnKindChosen convert between the list index and the panel by
// casting.
constexpr std::array<const char*, 5> kKinds = {"Year", "Month", "Week", "Day", "Randomly"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
// Sunday first; the index is the weekday number used for the check boxes, for the event's day of
// week and as the day-kind data for single weekdays.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 5> kOrdinals = {"first", "second", "third", "fourth", "last"};
// Day-kind data for the three broader kinds, kept clear of the weekday numbers 0 to 6 that share
// the same list.
constexpr int kAnyDay = 8;
constexpr int kWeekday = 9;
constexpr int kWeekendDay = 10;

// Only digits can be typed; empty text is still accepted, and toInt reads it as 0.
QLineEdit* MakeDigitsEdit(QWidget* parent, int id, int maxLength) {
  auto* edit = MakeControl<QLineEdit>(parent, id);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  edit->setMaxLength(maxLength);
  return edit;
}

CQmDate DateOf(const CFeldora& picker) { return CQmDate(picker.GetYear(), picker.GetMonth(), picker.GetDay()); }

// findData gives -1 when no item carries the value; the first item is chosen then.
void SelectByData(QComboBox* list, int data) { list->setCurrentIndex(std::max(0, list->findData(data))); }

// The width a control needs to show its whole text in this style and font.
// Edit fields hold a few digits and keep their standard width.
int TextWidth(QWidget* widget) { return qobject_cast<QLineEdit*>(widget) ? 0 : widget->sizeHint().width(); }

// One width for controls that stand in a column, so that the column stays
// straight when one of them needs more than the standard width.
int ColumnWidth(const CResizeStandards& standards, std::initializer_list<QWidget*> column, int width) {
  int widest = standards.S(width);
  for (QWidget* widget : column) {
    widest = std::max(widest, TextWidth(widget));
  }
  return widest;
}

}  // namespace

// Places the controls of one row from left to right with the standard gap
// between neighbours. A control is given its standard width, or more when
// its text would not fit: the standard widths were made for a slimmer look.
class CRecurrenceDialog::RowCursor {
 public:
  // x_ is where the next control's left edge goes; it starts at the scaled left.
  RowCursor(const CResizeStandards& standards, int top, int left)
      : standards_(standards), top_(top), x_(standards.S(left)) {}

  RowCursor& Place(QWidget* widget, int width) {
    return PlaceExactly(widget, std::max(standards_.S(width), TextWidth(widget)));
  }
  RowCursor& PlaceExactly(QWidget* widget, int pixels) {
    // Every control in a row gets the standard line height L.
    widget->setGeometry(x_, top_, pixels, standards_.L());
    right_ = x_ + pixels;
    // The gap is added here, after each control, so the next Place starts one standard gap to the
    // right.
    x_ = right_ + standards_.S(kGap);
    return *this;
  }
  // A wider gap than the standard one before the next control.
  RowCursor& Gap(int gap) {
    // Place has already added the standard gap, so only the difference is added: Gap(15) leaves a
    // scaled 15 between the two controls, not 25.
    x_ += standards_.S(gap) - standards_.S(kGap);
    return *this;
  }
  int Right() const { return right_; }

 private:
  const CResizeStandards& standards_;
  int top_;
  int x_;
  int right_ = 0;
};

// The rule is upgraded before it is parsed; givenForm_ is left empty when the rule cannot be read,
// and every panel then starts from the event date. Lists are filled before sizing so the combo
// boxes' size hints cover their longest items, and buttons come after sizing because they are
// placed from the client size.
CRecurrenceDialog::CRecurrenceDialog(std::string rule, const CQmDate& eventDate, QWidget* parent)
    : QDialog(parent),
      rule_(UpgradeOlderRule(std::move(rule))),
      givenForm_(ReadRule(rule_)),
      event_(eventDate),
      standards_(std::make_unique<CResizeStandards>()) {
  setWindowTitle(kCaption);
  setWindowIcon(RecurrenceIcon());
  setFont(standards_->StandardFont().Qt());
  AttachHelpPage(*this, help_page::kRecurrence);
  // A control that cannot be created throws ComError; construction stops before opened_ is set, so
  // DoModal returns kNotOpened without showing anything.
  try {
    CreateRecurrenceControls();
    CreateYearControls();
    CreateRangeControls();
    CreateWeekControls();
    CreateListControls();
  } catch (const platform::com::ComError&) {
    return;  // DoModal reports that the dialog did not open
  }
  FillLists();
  SizeWindow();
  CreateButtons();
  ConnectCommands();
  opened_ = true;
  // setChecked does not emit clicked, so ApplyRecurs is called directly to show the panel that
  // matches the rule.
  recurs_->setChecked(rule_ != kNoRule);
  ApplyRecurs();
}

CRecurrenceDialog::~CRecurrenceDialog() = default;

int CRecurrenceDialog::DoModal() { return opened_ ? exec() : kNotOpened; }

// As wide as the widest panel needs, and never narrower than the standard.
void CRecurrenceDialog::SizeWindow() {
  // Each panel is laid out once only to measure its right edge; the panel that is shown is laid
  // out again by ShowPanel.
  int right = 0;
  for (Panel panel : {Panel::Year, Panel::Month, Panel::Week, Panel::Day, Panel::Randomly}) {
    right = std::max(right, LayOut(panel));
  }
  resize(std::max(standards_->S(kWidth), right + standards_->m()), standards_->S(kHeight) + kUnscaledExtraHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred on the primary screen's free area; without a screen the position is left as it is.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void CRecurrenceDialog::CreateRecurrenceControls() {
  recurs_ = MakeControl<QCheckBox>(this, 1044);
  every_ = MakeControl<QLabel>(this, 1026, "every");
  interval_ = MakeDigitsEdit(this, 1060, 3);
  kind_ = MakeControl<QComboBox>(this, 1061);
  hint_ = MakeControl<QLabel>(this, 1108, "<  check to set recurrence");
  hint_->hide();
}

void CRecurrenceDialog::CreateYearControls() {
  on_ = MakeControl<QRadioButton>(this, 1048, "on");
  onMonth_ = MakeControl<QComboBox>(this, 1049);
  day_ = MakeDigitsEdit(this, 1050, 2);
  dayLabel_ = MakeControl<QLabel>(this, 1027, "day");
  onThe_ = MakeControl<QRadioButton>(this, 1051, "on the");
  ordinal_ = MakeControl<QComboBox>(this, 1052);
  dayKind_ = MakeControl<QComboBox>(this, 1053);
  of_ = MakeControl<QLabel>(this, 1055, "of");
  ofMonth_ = MakeControl<QComboBox>(this, 1054);
  fromYearLabel_ = MakeControl<QLabel>(this, 1056, "from year");
  fromYear_ = MakeDigitsEdit(this, 1057, 4);
  toYearLabel_ = MakeControl<QLabel>(this, 1058, "to year");
  toYear_ = MakeDigitsEdit(this, 1059, 4);
}

void CRecurrenceDialog::CreateRangeControls() {
  const auto makePicker = [this](int id) {
    // Each picker is a COM control whose events go to events_; its font height is set to match the
    // dialog's font.
    auto picker = std::make_unique<CFeldora>(platform::com::ControlSite{this, id, {}, {}, &events_});
    picker->SetFontHeight(standards_->StandardFontHeight());
    return picker;
  };
  fromDateLabel_ = MakeControl<QLabel>(this, 1062, "from date");
  fromDate_ = makePicker(1036);
  toDateLabel_ = MakeControl<QLabel>(this, 1063, "to date");
  toDate_ = makePicker(1037);
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    slots_[k] = makePicker(kSlotIds[k]);
  }
}

void CRecurrenceDialog::CreateWeekControls() {
  for (std::size_t k = 0; k < weekdays_.size(); ++k) {
    // Ids 1099 to 1105, Sunday first.
    weekdays_[k] = MakeControl<QCheckBox>(this, 1099 + static_cast<int>(k), kWeekdays[k]);
  }
}

void CRecurrenceDialog::CreateListControls() {
  listOn_ = MakeControl<QLabel>(this, 1107, "on");
  count_ = MakeControl<QComboBox>(this, 1083);
}

void CRecurrenceDialog::CreateButtons() {
  ok_ = MakeControl<QPushButton>(this, platform::ui::IDOK, "OK");
  cancel_ = MakeControl<QPushButton>(this, platform::ui::IDCANCEL, "Cancel");
  ok_->setDefault(true);
  const platform::ui::Rect client{0, 0, width(), height()};
  // 1 and 2 ask for the first and second place of a button pair within the client area.
  for (auto [button, which] : {std::pair{ok_, 1}, std::pair{cancel_, 2}}) {
    const platform::ui::Rect r = standards_->ButtonOfPair(client, which);
    button->setGeometry(r.left, r.top, r.Width(), r.Height());
  }
}

void CRecurrenceDialog::FillLists() {
  for (const char* kind : kKinds) {
    kind_->addItem(kind);
  }
  for (QComboBox* months : {onMonth_, ofMonth_}) {
    for (std::size_t k = 0; k < kMonths.size(); ++k) {
      // Month data is 1 to 12, so values are selected and read by month number, not by list index.
      months->addItem(kMonths[k], static_cast<int>(k) + 1);
    }
  }
  for (std::size_t k = 0; k < kOrdinals.size(); ++k) {
    // Ordinal data is 1 to 5, 5 being "last".
    ordinal_->addItem(kOrdinals[k], static_cast<int>(k) + 1);
  }
  dayKind_->addItem("day", kAnyDay);
  dayKind_->addItem("weekday", kWeekday);
  dayKind_->addItem("weekend day", kWeekendDay);
  for (std::size_t k = 0; k < kWeekdays.size(); ++k) {
    dayKind_->addItem(kWeekdays[k], static_cast<int>(k));
  }
  // The list offers 2 up to kDateSlotCount dates, each item's data being its number, which
  // DateCount reads back.
  for (int n = 2; n <= kDateSlotCount; ++n) {
    count_->addItem(QString("%1 times").arg(n), n);
  }
}

void CRecurrenceDialog::ConnectCommands() {
  connect(recurs_, &QCheckBox::clicked, this, &CRecurrenceDialog::ApplyRecurs);
  connect(kind_, &QComboBox::activated, this, &CRecurrenceDialog::OnKindChosen);
  connect(count_, &QComboBox::activated, this, &CRecurrenceDialog::OnCountChosen);
  connect(on_, &QRadioButton::clicked, this, [this] { ApplyOnChoice(true); });
  connect(onThe_, &QRadioButton::clicked, this, [this] { ApplyOnChoice(false); });
  connect(ok_, &QPushButton::clicked, this, &CRecurrenceDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &CRecurrenceDialog::reject);
  // Only the from-date picker is watched: changing it moves the lower end of the to-date picker's
  // range.
  events_.On(1036, CFeldora::kDateChanged, [this] { OnFromDateChanged(); });
}

void CRecurrenceDialog::ApplyRecurs() {
  const bool recurs = recurs_->isChecked();
  recurs_->setText(recurs ? "Event recurs" : "Set recurrence");
  kind_->setVisible(recurs);
  if (!recurs) {
    HidePanels();
    // With recurrence off only the check box row remains, laid out as for the yearly panel, with
    // the kind list hidden too.
    LayOutFirstRow(Panel::Year);
    return;
  }
  // The fifth character of the rule picks the panel. A shorter rule, such as the four characters
  // of "none", or an unknown letter opens the yearly panel.
  switch (rule_.size() > 4 ? rule_[4] : 'Y') {
    case 'M':
      ShowPanel(Panel::Month);
      break;
    case 'W':
      ShowPanel(Panel::Week);
      break;
    case 'D':
      ShowPanel(Panel::Day);
      break;
    case 'R':
      ShowPanel(Panel::Randomly);
      break;
    default:
      ShowPanel(Panel::Year);
      break;
  }
}

// Hide everything, show this panel's controls, lay them out, then fill their values.
void CRecurrenceDialog::ShowPanel(Panel panel) {
  HidePanels();
  ShowPanelControls(panel);
  LayOut(panel);
  switch (panel) {
    case Panel::Year:
      FillYear();
      break;
    case Panel::Month:
      FillMonth();
      break;
    case Panel::Week:
      FillWeek();
      break;
    case Panel::Day:
      FillDay();
      break;
    case Panel::Randomly:
      FillList();
      break;
  }
  // setCurrentIndex does not emit activated, so this does not lead back into OnKindChosen.
  kind_->setCurrentIndex(static_cast<int>(panel));
}

void CRecurrenceDialog::HidePanels() {
  // Every control some panel shows; the check box, the kind list and the buttons stay up.
  for (QWidget* widget : std::initializer_list<QWidget*>{
           every_, interval_, on_, onMonth_, day_, dayLabel_, onThe_, ordinal_, dayKind_, of_, ofMonth_,
           fromYearLabel_, fromYear_, toYearLabel_, toYear_, fromDateLabel_, fromDate_->Widget(), toDateLabel_,
           toDate_->Widget(), listOn_, count_}) {
    widget->hide();
  }
  for (QCheckBox* box : weekdays_) {
    box->hide();
  }
  for (const auto& slot : slots_) {
    slot->Widget()->hide();
  }
}

void CRecurrenceDialog::ShowPanelControls(Panel panel) {
  std::vector<QWidget*> shown;
  const std::initializer_list<QWidget*> range = {fromDateLabel_, fromDate_->Widget(), toDateLabel_,
                                                 toDate_->Widget()};
  switch (panel) {
    case Panel::Year:
      // The yearly panel has year fields instead of dates.
      shown = {every_,       interval_, on_,  onMonth_,       day_,      onThe_,       ordinal_,
               dayKind_,     of_,       ofMonth_, fromYearLabel_, fromYear_, toYearLabel_, toYear_};
      break;
    case Panel::Month:
      shown = {every_, interval_, on_, day_, dayLabel_, onThe_, ordinal_, dayKind_};
      shown.insert(shown.end(), range);
      break;
    case Panel::Week:
      shown = {every_, interval_, listOn_};
      shown.insert(shown.end(), weekdays_.begin(), weekdays_.end());
      shown.insert(shown.end(), range);
      break;
    case Panel::Day:
      shown = {every_, interval_};
      shown.insert(shown.end(), range);
      break;
    case Panel::Randomly:
      shown = {listOn_, count_};  // the slots follow the number of dates
      break;
  }
  for (QWidget* widget : shown) {
    widget->show();
  }
}

CRecurrenceDialog::RowCursor CRecurrenceDialog::Row(int k, int left) const {
  return RowCursor(*standards_, standards_->RowPosition({0, 0, width(), height()}, k, "Dialog"), left);
}

int CRecurrenceDialog::LayOutFirstRow(Panel panel) {
  RowCursor first = Row(1);
  // The check box always comes first. The kind list and listOn_ are placed for every panel, and
  // the returned right edge includes listOn_ even when it is hidden.
  first.Place(recurs_, 95);
  // The number of dates takes the place of "every" and the interval.
  if (panel == Panel::Randomly) {
    first.Gap(7).Place(count_, 80);
  } else {
    first.Place(every_, 35).Place(interval_, 35);
  }
  return first.Place(kind_, 80).Gap(15).Place(listOn_, 35).Right();
}

int CRecurrenceDialog::LayOut(Panel panel) {
  int right = LayOutFirstRow(panel);
  const auto widest = [&right](const RowCursor& row) { right = std::max(right, row.Right()); };
  switch (panel) {
    case Panel::Year: {
      // One label width and one list width for all three rows, so their second and third controls
      // line up in columns.
      const int label = ColumnWidth(*standards_, {on_, onThe_, fromYearLabel_}, 50);
      const int list = ColumnWidth(*standards_, {onMonth_, ordinal_}, 80);
      widest(Row(2).PlaceExactly(on_, label).PlaceExactly(onMonth_, list).Place(day_, 35));
      widest(Row(3).PlaceExactly(onThe_, label).PlaceExactly(ordinal_, list).Place(dayKind_, 90).Place(of_, 10).Place(
          ofMonth_, 80));
      widest(Row(4).PlaceExactly(fromYearLabel_, label).Place(fromYear_, 45).Gap(42).Place(toYearLabel_, 38).Place(
          toYear_, 45));
      return right;
    }
    case Panel::Month: {
      const int label = ColumnWidth(*standards_, {on_, onThe_, fromDateLabel_}, 50);
      widest(Row(2).PlaceExactly(on_, label).Place(day_, 30).Place(dayLabel_, 20));
      widest(Row(3).PlaceExactly(onThe_, label).Place(ordinal_, 80).Place(dayKind_, 90));
      // The dates go on row 4, below the two rows of day choices.
      return std::max(right, LayOutDates(label));
    }
    case Panel::Week: {
      const int box = ColumnWidth(*standards_,
                                  {weekdays_[0], weekdays_[1], weekdays_[2], weekdays_[3], weekdays_[4],
                                   weekdays_[5], weekdays_[6]},
                                  75);
      RowCursor second = Row(2);
      RowCursor third = Row(3);
      // Sunday to Wednesday on row 2, Thursday to Saturday on row 3; only row 2 is measured, as it
      // holds more boxes of the same width.
      for (std::size_t k = 0; k < weekdays_.size(); ++k) {
        (k < 4 ? second : third).PlaceExactly(weekdays_[k], box);
      }
      widest(second);
      return std::max(right, LayOutDates(ColumnWidth(*standards_, {fromDateLabel_}, 50)));
    }
    case Panel::Day:
      return std::max(right, LayOutDates(ColumnWidth(*standards_, {fromDateLabel_}, 50)));
    case Panel::Randomly:
      return std::max(right, LayOutDateSlots());
  }
  return right;
}

int CRecurrenceDialog::LayOutDates(int labelWidth) {
  return Row(4)
      .PlaceExactly(fromDateLabel_, labelWidth)
      .Place(fromDate_->Widget(), 90)
      .Gap(40)
      .Place(toDateLabel_, 39)
      .Place(toDate_->Widget(), 90)
      .Right();
}

// Four slots to a row, the rows directly below each other from row 2 on.
int CRecurrenceDialog::LayOutDateSlots() {
  constexpr int kSlotWidth = 85;
  constexpr int kSlotGap = 5;
  constexpr std::size_t kPerRow = 4;
  // All slots share one width, taken from the first slot's text.
  const int slotWidth = std::max(standards_->S(kSlotWidth), TextWidth(slots_[0]->Widget()));
  const int top = standards_->RowPosition({0, 0, width(), height()}, 2, "Dialog");
  int right = 0;
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    // Slot k goes to column k % 4 and to slot row k / 4 below row 2; slot 5 is in column 1, one L
    // below the first slot row, so twenty slots take five rows.
    const int x = standards_->m() + static_cast<int>(k % kPerRow) * (slotWidth + standards_->S(kSlotGap));
    slots_[k]->Widget()->setGeometry(x, top + static_cast<int>(k / kPerRow) * standards_->L(), slotWidth,
                                     standards_->L());
    right = std::max(right, x + slotWidth);
  }
  return right;
}

void CRecurrenceDialog::FillYear() {
  // Starting values from the event: every year, the event's month and day, then first, any day and
  // the event's year to StartingToYear.
  YearPanelValues values{1, event_.GetMonth(), {true, event_.GetDay(), 1, kAnyDay}, event_.GetYear(),
                         StartingToYear(event_.GetYear())};
  if (const auto* given = givenForm_ ? std::get_if<YearlyRule>(&*givenForm_) : nullptr) {
    // A fixed day of 0 means the rule names an ordinal and a day kind; the day box then shows the
    // event's day, and a fixed-day rule leaves the ordinal lists on first and any day.
    const bool fixed = given->day.fixedDay != 0;
    values = {given->interval,
              given->month,
              {fixed, fixed ? given->day.fixedDay : event_.GetDay(), fixed ? 1 : given->day.ordinal,
               fixed ? kAnyDay : given->day.dayKind},
              given->firstYear,
              given->lastYear};
  }
  interval_->setText(QString::number(values.interval));
  // Both month lists get the same month; BuildFromPanel reads the one beside the chosen radio
  // button.
  SelectByData(onMonth_, values.month);
  SelectByData(ofMonth_, values.month);
  day_->setText(QString::number(values.day.day));
  SelectByData(ordinal_, values.day.ordinal);
  SelectByData(dayKind_, values.day.dayKind);
  ApplyOnChoice(values.day.fixed);
  fromYear_->setText(QString::number(values.fromYear));
  toYear_->setText(QString::number(values.toYear));
}

void CRecurrenceDialog::FillMonth() {
  const DateRange start = MonthStartingRange(event_);
  MonthPanelValues values{1, {true, std::min(event_.GetDay(), kMonthlyDayLimit), 1, kAnyDay}, start.from, start.to};
  if (const auto* given = givenForm_ ? std::get_if<MonthlyRule>(&*givenForm_) : nullptr) {
    const bool fixed = given->day.fixedDay != 0;
    values = {given->interval,
              {fixed, fixed ? given->day.fixedDay : event_.GetDay(), fixed ? 1 : given->day.ordinal,
               fixed ? kAnyDay : given->day.dayKind},
              given->from,
              given->to};
  }
  interval_->setText(QString::number(values.interval));
  day_->setText(QString::number(values.day.day));
  SelectByData(ordinal_, values.day.ordinal);
  SelectByData(dayKind_, values.day.dayKind);
  ApplyOnChoice(values.day.fixed);
  SetDates(values.from, values.to);
}

void CRecurrenceDialog::FillWeek() {
  const DateRange start = WeekStartingRange(event_);
  WeekPanelValues values{1, {}, start.from, start.to};
  // A new weekly rule starts with only the event's weekday checked.
  values.weekdays[static_cast<std::size_t>(event_.DayOfWeek())] = true;
  if (const auto* given = givenForm_ ? std::get_if<WeeklyRule>(&*givenForm_) : nullptr) {
    values = {given->interval, given->weekdays, given->from, given->to};
  }
  interval_->setText(QString::number(values.interval));
  for (std::size_t k = 0; k < weekdays_.size(); ++k) {
    weekdays_[k]->setChecked(values.weekdays[k]);
  }
  SetDates(values.from, values.to);
}

void CRecurrenceDialog::FillDay() {
  const DateRange start = DayStartingRange(event_);
  DayPanelValues values{1, start.from, start.to};
  if (const auto* given = givenForm_ ? std::get_if<DailyRule>(&*givenForm_) : nullptr) {
    values = {given->interval, given->from, given->to};
  }
  interval_->setText(QString::number(values.interval));
  SetDates(values.from, values.to);
}

void CRecurrenceDialog::FillList() {
  std::vector<CQmDate> loaded;
  if (givenForm_ && std::holds_alternative<ListRule>(*givenForm_)) {
    // The list rule's dates come from walking it, at most one per slot; the call that reaches the
    // end adds no date.
    CRecurrenceModule walk;
    walk.SetRule(rule_);
    while (!walk.IsEnd() && loaded.size() < kSlotIds.size()) {
      const std::optional<CQmDate> date = walk.NextDate();
      if (walk.IsEnd()) {
        break;
      }
      loaded.push_back(*date);
    }
  }
  // A damaged list of one date still shows two slots, the fewest the list allows.
  const int count = loaded.empty() ? kStartingCount : std::max(2, static_cast<int>(loaded.size()));
  // Every slot gets a date from this vector, the hidden ones too, indexed by slot number.
  const std::vector<CQmDate> dates = loaded.empty() ? ListStartingDates(event_) : ListDatesFilledUp(loaded);
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    slots_[k]->SetDateText(DateText(dates[k]));
  }
  SelectByData(count_, count);
  ShowDateSlots(count);
}

void CRecurrenceDialog::ShowDateSlots(int count) {
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    // Slots from count on are hidden: a count of 7 shows slots 0 to 6.
    slots_[k]->Widget()->setVisible(static_cast<int>(k) < count);
  }
}

void CRecurrenceDialog::ApplyOnChoice(bool fixed) {
  // A fixed day enables the month list and the day box; otherwise the ordinal, the day kind and
  // the of-month list are enabled.
  on_->setChecked(fixed);
  onThe_->setChecked(!fixed);
  onMonth_->setEnabled(fixed);
  day_->setEnabled(fixed);
  ordinal_->setEnabled(!fixed);
  dayKind_->setEnabled(!fixed);
  ofMonth_->setEnabled(!fixed);
}

void CRecurrenceDialog::SetDates(const CQmDate& from, const CQmDate& to) {
  fromDate_->SetDateText(DateText(from));
  // The to date cannot be set earlier than the from date; the range is set before the date text.
  toDate_->SetRange(DateText(from), kLatestDateText);
  toDate_->SetDateText(DateText(to));
}

void CRecurrenceDialog::OnKindChosen() {
  ShowPanel(static_cast<Panel>(kind_->currentIndex()));
  recurs_->setFocus();
}

void CRecurrenceDialog::OnCountChosen() {
  ShowDateSlots(DateCount());
  recurs_->setFocus();
}

void CRecurrenceDialog::OnFromDateChanged() { toDate_->SetRange(fromDate_->GetDateText(), kLatestDateText); }

// false means the rule was refused and the dialog stays open. An unchanged rule ends the dialog
// with kUnchanged, which differs from IDOK.
bool CRecurrenceDialog::OnOk() {
  const std::optional<std::string> newRule = BuildNewRule();
  if (!newRule) {
    return false;
  }
  if (*newRule == rule_) {
    done(kUnchanged);
    return true;
  }
  rule_ = *newRule;
  done(platform::ui::IDOK);
  return true;
}

// Escape also calls reject, so every way of cancelling ends with IDCANCEL.
void CRecurrenceDialog::reject() { done(platform::ui::IDCANCEL); }

// The close box confirms, as OK does; a refused rule keeps the dialog open.
void CRecurrenceDialog::closeEvent(QCloseEvent* event) {
  // A dialog that is no longer visible closes without building a rule.
  if (!isVisible() || OnOk()) {
    event->accept();
  } else {
    event->ignore();
  }
}

std::optional<std::string> CRecurrenceDialog::BuildNewRule() {
  // With recurrence off the rule is "none", without any checks of the fields.
  if (!recurs_->isChecked()) {
    return kNoRule;
  }
  RuleBuild build = BuildFromPanel();
  if (const RuleRefusal* refusal = std::get_if<RuleRefusal>(&build)) {
    ShowRefusal(*refusal);
    return std::nullopt;
  }
  return std::get<std::string>(std::move(build));
}

RuleBuild CRecurrenceDialog::BuildFromPanel() {
  switch (static_cast<Panel>(kind_->currentIndex())) {
    case Panel::Year: {
      // The month is read from the list beside the chosen radio button.
      const QComboBox* month = on_->isChecked() ? onMonth_ : ofMonth_;
      return BuildYearlyRule(
          {Interval(), month->currentData().toInt(), ChosenMonthDay(), fromYear_->text().toInt(), toYear_->text().toInt()});
    }
    case Panel::Month:
      return BuildMonthlyRule({Interval(), ChosenMonthDay(), DateOf(*fromDate_), DateOf(*toDate_)});
    case Panel::Week: {
      WeekPanelValues values{Interval(), {}, DateOf(*fromDate_), DateOf(*toDate_)};
      for (std::size_t k = 0; k < weekdays_.size(); ++k) {
        values.weekdays[k] = weekdays_[k]->isChecked();
      }
      return BuildWeeklyRule(values);
    }
    case Panel::Day:
      return BuildDailyRule({Interval(), DateOf(*fromDate_), DateOf(*toDate_)});
    case Panel::Randomly:
      // The list of dates is built after the switch.
      break;
  }
  ListPanelValues values;
  // Only the first DateCount slots count; the hidden slots' dates are left out.
  for (int k = 0; k < DateCount(); ++k) {
    values.dates.push_back(DateOf(*slots_[static_cast<std::size_t>(k)]));
  }
  return BuildListRule(values);
}

void CRecurrenceDialog::ShowRefusal(const RuleRefusal& refusal) {
  // After the warning, focus goes to the field the refusal names: an edit field also has its text
  // selected, a date picker only gets focus.
  platform::ui::ShowMessageBox(refusal.message, kMessageCaption, platform::ui::Icon::Warning);
  QLineEdit* edit = nullptr;
  switch (refusal.field) {
    case RuleField::Interval:
      edit = interval_;
      break;
    case RuleField::Day:
      edit = day_;
      break;
    case RuleField::FromYear:
      edit = fromYear_;
      break;
    case RuleField::ToYear:
      edit = toYear_;
      break;
    case RuleField::ToDate:
      toDate_->Widget()->setFocus();
      return;
    case RuleField::DateSlot:
      // The refusal counts slots from 1.
      slots_[static_cast<std::size_t>(refusal.slot - 1)]->Widget()->setFocus();
      return;
  }
  edit->setFocus();
  edit->selectAll();
}

PanelMonthDay CRecurrenceDialog::ChosenMonthDay() const {
  // The ordinal and day kind are read even for a fixed day; which of them count is left to the
  // rule builder.
  return {on_->isChecked(), day_->text().toInt(), ordinal_->currentData().toInt(), dayKind_->currentData().toInt()};
}

// Empty text reads as 0.
int CRecurrenceDialog::Interval() const { return interval_->text().toInt(); }

int CRecurrenceDialog::DateCount() const { return count_->currentData().toInt(); }

