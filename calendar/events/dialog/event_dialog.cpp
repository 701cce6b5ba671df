// The event dialog's controls, initialisation, layout, keyboard and closing.
// Validation and the writing itself belong to the event writer.
#include "calendar/events/dialog/event_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <initializer_list>
#include <optional>
#include <vector>

#include "calendar/app/help_command.h"
#include "calendar/controls/brovik.h"
#include "calendar/controls/feldora.h"
#include "calendar/controls/pelmora.h"
#include "calendar/events/dialog/recurrence_tip.h"
#include "calendar/events/dialog/time_list.h"
#include "calendar/events/event_rows.h"
#include "calendar/events/event_writer.h"
#include "calendar/events/typed_time.h"
#include "calendar/print/dialog/print_job.h"
#include "calendar/recurrence/dialog/recurrence_dialog.h"
#include "calendar/recurrence/rule_forms.h"
#include "calendar/resources/dialog_icons.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/subscription_mark.h"
#include "calendar/subscriptions/subscription_list.h"
#include "calendar/views/date_header.h"
#include "common/resize_standards.h"
#include "common/window_placement.h"
#include "platform/clock/clock.h"
#include "platform/odbc/database_error.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/ui/dialog_control.h"
#include "platform/ui/font.h"
#include "platform/ui/message_box.h"

namespace {

using platform::ui::MakeControl;

// The boxes have no labels on the dialog: a screen reader learns what they
// are from their names, a mouse user from their tooltips.
void Describe(QWidget* box, const char* name, const char* toolTip) {
  // Both the accessible name and the tooltip are taken as UTF-8.
  box->setAccessibleName(QString::fromUtf8(name));
  box->setToolTip(QString::fromUtf8(toolTip));
}

constexpr char kCaption[] = " Event";
constexpr char kNoRule[] = "none";
// The longest time the box accepts; "12:30 pm" is exactly 8 characters.
constexpr int kTimeLength = 8;
constexpr int kSubjectLength = 200;
// The most characters the note keeps; the textChanged handler cuts off anything beyond.
constexpr int kTextLength = 65499;
// The size the dialog is centred at when no stored placement exists.
constexpr int kPlacementWidth = 620;
constexpr int kPlacementHeight = 450;
// The part of the bottom-right corner that sizes the window.
constexpr int kSizingStrip = 12;

// One button of the top row: control id, caption whose & marks the Alt letter, tooltip and
// picture, all handed to the control as stored properties.
struct ButtonData {
  int id;
  const char* caption;
  const char* toolTip;
  const char* picture;
};

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Sets only window-wide state; the controls are made in Initialise, so the field and control
// members are not usable until DoModal runs.
CEventDialog::CEventDialog(CCalendarSet& set, EventCountKeeper& owner, QWidget* parent)
    : QDialog(parent),
      set_(set),
      writer_(std::make_unique<CEventWriter>(set, owner)),
      standards_(std::make_unique<CResizeStandards>()) {
  setWindowTitle(kCaption);
  setFont(standards_->StandardFont().Qt());
  // The built-in grip stays off because the dialog sizes itself from its bottom-right corner in
  // mousePressEvent and mouseMoveEvent.
  setSizeGripEnabled(false);
  // Mouse moves arrive without a pressed button, so the cursor can change over the sizing corner.
  setMouseTracking(true);
  AttachHelpPage(*this, help_page::kEvents);
}

// The application-wide filter goes first so no later event reaches a dialog being destroyed.
CEventDialog::~CEventDialog() {
  qApp->removeEventFilter(this);
  // The fields outlive this object inside ~QDialog, and the time box still
  // signals while its list is torn down.
  for (QObject* field : std::initializer_list<QObject*>{time_, time_ ? time_->lineEdit() : nullptr, text_}) {
    if (field != nullptr) field->disconnect(this);
  }
}

// Only stores the date; for a new event it is what Initialise shows, and LoadEvent overwrites it
// from the stored row.
void CEventDialog::SetDate(int year, int month, int day) {
  year_ = year;
  month_ = month;
  day_ = day;
}

// Returns the exec result, or kNotOpened when Initialise failed and the dialog never showed.
int CEventDialog::DoModal() { return Initialise() ? exec() : kNotOpened; }

// Order matters: controls, then handlers, then fonts, then the event's data, then display and
// layout; layoutReady_ is set before RestorePlacement so the size it applies is laid out, and the
// filter is installed last.
bool CEventDialog::Initialise() {
  try {
    CreateButtons();
    CreateDateControls();
    CreateTimeControls();
    CreateTextControls();
  } catch (const platform::com::ComError&) {
    return false;
  }
  ConnectEvents();
  setWindowIcon(EventIcon());
  ApplyFonts();
  try {
    // request_ is either kNewEvent or the row filter LoadEvent hands to ByRowFilter.
    if (request_ == kNewEvent) {
      StartNewEvent();
    } else if (!LoadEvent()) {
      return false;
    }
  } catch (const platform::odbc::DatabaseError& error) {
    ShowSqlError(error);
    return false;
  }
  // Comes after the rule is known, since a rule disables the date picker.
  ShowDate();
  SetRecurrenceToolTip();
  LayOut();
  SetHeaderText();
  // After the first layout, because read-only mode hides buttons and lays out again.
  if (!subscription_.empty()) ShowReadOnly();
  // resizeEvent ignores all sizes until this point.
  layoutReady_ = true;
  RestorePlacement();
  subject_->setFocus();
  // Application-wide, so key presses and focus changes inside child widgets and control windows
  // reach eventFilter.
  qApp->installEventFilter(this);
  return true;
}

// ------------------------------------------------------------- controls

void CEventDialog::CreateButtons() {
  // Every button gets caption, tooltip, picture and the standard font height as stored properties
  // and reports its clicks through events_ under its own id.
  const auto make = [this](const ButtonData& button) {
    platform::com::PropertyBag stored{{brovik::kStoredCaption, std::string(button.caption)},
                                      {brovik::kStoredToolTipText, std::string(button.toolTip)},
                                      {brovik::kStoredPicture, std::string(button.picture)},
                                      {brovik::kStoredFontHeight, standards_->StandardFontHeight()}};
    return std::make_unique<CBrovik>(platform::com::ControlSite{this, button.id, {}, std::move(stored), &events_});
  };
  // Each & letter here is also bound to an Alt key in PreTranslateKey.
  save_ = make({kSaveId, "&Save and Close ", "Save and Close (Ctrl + S)", brovik::kPictureDiskette});
  cancel_ = make({kCancelId, "&Cancel ", "Cancel Changes", brovik::kPictureCube});
  print_ = make({kPrintId, "&Print ", "Print Event", brovik::kPicturePrint});
  delete_ = make({kDeleteId, "&Delete ", "Delete Event", brovik::kPictureX});
  recurrence_ = make({kRecurrenceId, "&Recurrence ", "Repeat Event", brovik::kPictureOccurrence});
}

void CEventDialog::CreateDateControls() {
  header_ = MakeControl<QLabel>(this, kHeaderId);
  header_->setAlignment(Qt::AlignCenter);
  // The picker reports date changes and its close-up through events_ under kDateId.
  date_ = std::make_unique<CFeldora>(platform::com::ControlSite{this, kDateId, {}, {}, &events_});
  Describe(date_->Widget(), "Date", "The day of the event");
}

void CEventDialog::CreateTimeControls() {
  // Editable: the list offers free half hours, the edit field takes a typed time.
  time_ = MakeControl<QComboBox>(this, kTimeId);
  time_->setEditable(true);
  // Typed text is never added to the list as a new entry.
  time_->setInsertPolicy(QComboBox::NoInsert);
  time_->setMaxVisibleItems(12);
  // Typed text stays as typed until the typed-time rules read it: completing
  // "7" to "7:00 am" from the list would store the wrong half of the day.
  time_->setCompleter(nullptr);
  time_->lineEdit()->setMaxLength(kTimeLength);
  Describe(time_, "Time", "The start time, or ---- for all day");
  // Holds a typed time that could not be read; hidden until ShowUnreadTime gets non-empty text.
  unreadLabel_ = new QLabel(this);
  unreadLabel_->setObjectName("UnreadTime");
  unreadLabel_->hide();
  // Shares the unread label's place (LayOut copies its geometry) and shows only in read-only mode.
  subscribedLabel_ = new QLabel(this);
  subscribedLabel_->setObjectName(kSubscribedName);
  subscribedLabel_->hide();
  reminder_ = std::make_unique<CPelmora>(platform::com::ControlSite{this, kReminderId, {}, {}, &events_});
  reminder_->Widget()->setAccessibleName(QStringLiteral("Reminders"));
}

void CEventDialog::CreateTextControls() {
  subject_ = MakeControl<QLineEdit>(this, kSubjectId);
  subject_->setMaxLength(kSubjectLength);
  Describe(subject_, "Subject", "What the event is");
  text_ = MakeControl<QPlainTextEdit>(this, kTextId);
  Describe(text_, "Note", "Anything more about the event");
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab order: time, reminders, subject, note.
  setTabOrder(time_, reminder_->Widget());
  setTabOrder(reminder_->Widget(), subject_);
  setTabOrder(subject_, text_);
}

// Control notifications arrive through events_ keyed by control id and event id; both close-ups
// send the focus back to the subject.
void CEventDialog::ConnectEvents() {
  events_.On(kSaveId, CBrovik::kClick, [this] { OnSaveAndClose(); });
  events_.On(kCancelId, CBrovik::kClick, [this] { OnCancel(); });
  events_.On(kPrintId, CBrovik::kClick, [this] { OnPrint(); });
  events_.On(kDeleteId, CBrovik::kClick, [this] { OnDelete(); });
  events_.On(kRecurrenceId, CBrovik::kClick, [this] { OnRecurrence(); });
  events_.On(kDateId, CFeldora::kDateChanged, [this] { OnDateChanged(); });
  events_.On(kDateId, CFeldora::kCloseUp, [this] { subject_->setFocus(); });
  events_.On(kReminderId, CPelmora::kReminderChanged, [this] { OnReminderChanged(); });
  events_.On(kReminderId, CPelmora::kCloseUp, [this] { subject_->setFocus(); });
  // Picking from the list makes the time Picked and drops any unread warning.
  connect(time_, &QComboBox::activated, this, [this] {
    changes_.time = TimeState::Picked;
    ShowUnreadTime({});
  });
  // textEdited fires only for the user's typing, not for setEditText, so refilling the box never
  // marks the time as typed.
  connect(time_->lineEdit(), &QLineEdit::textEdited, this, [this] {
    changes_.time = TimeState::Typed;
    ShowUnreadTime({});
  });
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    // characterCount includes the closing paragraph separator, hence the -1; with 65,500
    // characters the cursor selects from 65,499 to the end and removes the last one, and the
    // textChanged this causes then finds the length within bounds.
    if (text_->document()->characterCount() - 1 > kTextLength) {
      QTextCursor cursor(text_->document());
      cursor.setPosition(kTextLength);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    // Runs after every change, so the scroll bar appears exactly when the lines outgrow the field.
    UpdateTextScrollBar();
  });
}

void CEventDialog::ApplyFonts() {
  const int light = platform::ui::kWeightLight;
  const auto quality = platform::ui::FontQuality::ClearType;
  // Sizes pass through standards_->S; the header font is kept as a member because LayOut measures
  // the header with it.
  headerFont_ = std::make_unique<platform::ui::Font>(
      platform::ui::FontSpec{"Tahoma", standards_->S(22), light, quality});
  fieldFont_ = std::make_unique<platform::ui::Font>(
      platform::ui::FontSpec{"Tahoma", standards_->S(16), light, quality});
  header_->setFont(headerFont_->Qt());
  // The date control takes only a height and the reminder control only a size, not a font object.
  date_->SetFontHeight(standards_->S(16));
  for (QWidget* field : {static_cast<QWidget*>(time_), static_cast<QWidget*>(subject_),
                         static_cast<QWidget*>(text_)}) {
    field->setFont(fieldFont_->Qt());
  }
  reminder_->SetFontSize(standards_->StandardFontHeight());
}

// ------------------------------------------------------------- the event

void CEventDialog::StartNewEvent() {
  // A new event has no identity, so OnDelete on an unchanged new event just closes.
  identity_.clear();
  stamp_.clear();
  rule_ = kNoRule;
  reminderList_.clear();
  holidaysFile_.clear();
  // "----" is the all-day text in the box.
  FillTimeList("----");
}

bool CEventDialog::LoadEvent() {
  set_.ByRowFilter(request_);
  // An empty result means the row no longer exists, and the dialog does not open.
  if (set_.IsEOF()) return false;
  SetDate(set_.m_Year, set_.m_Month, set_.m_Day);
  stamp_ = set_.m_Creation_Timestamp;
  rule_ = UpgradeOlderRule(set_.m_Occurrence);
  reminderList_ = set_.m_ReminderString;
  holidaysFile_ = set_.m_HolidaysFile;
  // Once its subscription is gone, an event is the user's like any other.
  subscription_.clear();
  // A subscription mark in the holidays file makes the event read-only only while that
  // subscription is still listed; if the list cannot be read, it stays read-only.
  if (const std::optional<std::string> subscription = SubscriptionOfMark(holidaysFile_)) {
    try {
      if (FindSubscription(*subscription)) subscription_ = *subscription;
    } catch (const platform::registry::RegistryError&) {
      subscription_ = *subscription;  // unknown: the safe side
    }
  }
  // identity_ names this one occurrence by its date and creation stamp and is what Delete and
  // Fields pass on.
  identity_ = CCalendarSet::OneOccurrenceFilter(year_, month_, day_, stamp_);
  const std::string usaTime = set_.m_USA_Time;
  const std::string subject = set_.m_Subject;
  // A recurring event's note comes from its series, not from this row.
  const std::string text = rule_ == kNoRule ? set_.m_Text : set_.SeriesText(stamp_);

  recurrence_->SetOn(rule_ != kNoRule);
  subject_->setText(Qs(subject));
  // Clearing the flags after filling keeps the loaded text from counting as an edit.
  subject_->setModified(false);
  text_->setPlainText(Qs(text));
  text_->document()->setModified(false);
  reminder_->SetReminderTime(reminderList_);
  // Comes last because FillTimeList moves set_ to the day's events; every column of the loaded row
  // is copied before this.
  FillTimeList(usaTime);
  return true;
}

// Offers every half hour no other event of the day takes; the edit field
// shows the given time whatever the list holds.
void CEventDialog::FillTimeList(const std::string& time) {
  const std::string own = TimeBoxText(time);
  std::vector<std::string> dayTimes;
  try {
    set_.EventsOfDay(year_, month_, day_, CCalendarSet::kSortTimeList);
    // Collects the times of the day's events; on a database error the list is still filled from
    // whatever was read.
    for (; !set_.IsEOF(); set_.MoveNext()) dayTimes.push_back(set_.m_USA_Time);
  } catch (const platform::odbc::DatabaseError& error) {
    ShowSqlError(error);
  }
  time_->clear();
  for (const std::string& entry : FreeTimeList(own, dayTimes)) time_->addItem(Qs(entry));
  // Set after filling, because clearing and adding items change the edit text.
  time_->setEditText(Qs(own));
}

// The dates of a recurring event come from its rule, not from the picker.
void CEventDialog::ShowDate() {
  // Month, day and year as digits: September 4, 2003 becomes "09042003".
  date_->SetDateText(platform::text::Format("%.2d%.2d%.4d", month_, day_, year_));
  date_->Widget()->setEnabled(rule_ == kNoRule);
}

void CEventDialog::SetHeaderText() { header_->setText(Qs(CDateHeader().ShortHeading(month_, day_, year_))); }

void CEventDialog::SetRecurrenceToolTip() { recurrence_->SetToolTip(RecurrenceToolTip(rule_)); }

// A subscription's event is its copy of the published calendar: the next
// refresh would undo a change, and nothing carries one back to its source.
void CEventDialog::ShowReadOnly() {
  // Hidden buttons are skipped by LayOut's place, so the remaining ones move left.
  save_->Widget()->hide();
  delete_->Widget()->hide();
  recurrence_->Widget()->setEnabled(false);
  date_->Widget()->setEnabled(false);
  time_->setEnabled(false);
  reminder_->Widget()->setEnabled(false);
  subject_->setReadOnly(true);
  text_->setReadOnly(true);
  subscribedLabel_->setText(Qs("From the subscription \"" + subscription_ + "\"; it cannot be changed here."));
  subscribedLabel_->show();
  // Lays out again so the hidden buttons leave no gap.
  LayOut();
}

bool CEventDialog::IsModified() const {
  // The subject and note flags are passed as fieldsEdited; every other change is tracked in
  // changes_.
  return changes_.IsModified(subject_->isModified() || text_->document()->isModified());
}

// Called after a save, so closing afterwards asks nothing.
void CEventDialog::ClearModified() {
  changes_ = EventChanges{};
  subject_->setModified(false);
  text_->document()->setModified(false);
}

std::string CEventDialog::TimeText() const { return time_->currentText().toStdString(); }

// The snapshot the writer both validates and saves.
EventFields CEventDialog::Fields() const {
  EventFields event;
  event.year = year_;
  event.month = month_;
  event.day = day_;
  event.identity = identity_;
  event.subject = subject_->text().toStdString();
  event.time = TimeText();
  event.text = text_->toPlainText().toStdString();
  event.rule = rule_;
  event.reminderList = reminderList_;
  event.holidaysFile = holidaysFile_;
  return event;
}

// ------------------------------------------------------------- layout

void CEventDialog::LayOut() {
  // Rows are measured in h, the time box's height: buttons at the top margin, header and date at
  // 2h, time and reminder at 4h, then subject and note across the full width, the note filling the
  // remaining height.
  const CResizeStandards& s = *standards_;
  margin_ = s.S(3);
  rowHeight_ = time_->sizeHint().height();
  const int m = margin_;
  const int h = rowHeight_;
  const int width = this->width();

  int x = m;
  // A button is never narrower than its caption and picture need.
  const auto place = [&x, m, h, &s](QWidget* widget, int gap, int w) {
    if (widget->isHidden()) return;
    x += s.S(gap);
    const int needed = std::max(s.S(w), widget->sizeHint().width());
    widget->setGeometry(x, m, needed, h);
    x += needed;
  };
  place(save_->Widget(), 0, 110);
  place(cancel_->Widget(), 10, 70);
  place(delete_->Widget(), 10, 70);
  place(print_->Widget(), 40, 70);
  place(recurrence_->Widget(), 10, 95);
  const int buttonsRight = x;

  // Measured once from the heading of one fixed date plus S(10), so the header keeps one width
  // whatever date it shows.
  if (headerWidth_ == 0) {
    headerWidth_ = QFontMetrics(headerFont_->Qt()).horizontalAdvance(Qs(CDateHeader().ShortHeading(9, 24, 2003))) +
                   s.S(10);
  }
  // Centres the header with S(115) kept to its right for the date picker; with S(115) taken as
  // 115, a 620-wide dialog and a 200-wide header put it at (620 - 200 - 115) / 2 = 152.
  const int headerLeft = (width - headerWidth_ - s.S(115)) / 2;
  header_->setGeometry(headerLeft, m + 2 * h, headerWidth_, h);
  date_->Widget()->setGeometry(headerLeft + headerWidth_ + s.S(10), m + 2 * h,
                               std::max(s.S(104), date_->Widget()->sizeHint().width()), h);

  const int timeTop = m + 4 * h;
  // At least S(90) wide, wider when the longest possible entry needs it.
  const int timeWidth = std::max(s.S(90), TimeBoxWidth());
  time_->setGeometry(m, timeTop, timeWidth, h);
  reminder_->Widget()->setGeometry(m + timeWidth + s.S(30), timeTop, s.S(50), h);
  // right() is the last pixel inside, hence the +1.
  const int unreadLeft = reminder_->Widget()->geometry().right() + 1 + s.S(10);
  // Clamped to 0 when the dialog is narrower than the label's left edge.
  unreadLabel_->setGeometry(unreadLeft, timeTop, std::max(0, width - m - unreadLeft), h);
  subscribedLabel_->setGeometry(unreadLabel_->geometry());

  // A width of 0 when the margins alone exceed the dialog's width.
  const int fieldWidth = width > 2 * m ? width - 2 * m : 0;
  const int subjectTop = timeTop + h + s.S(10);
  subject_->setGeometry(m, subjectTop, fieldWidth, h);
  const int textTop = subjectTop + h + s.S(10);
  text_->setGeometry(m, textTop, fieldWidth, std::max(0, height() - m - textTop));
  UpdateTextScrollBar();
  // Never so small that a button of the first row or the text field goes.
  setMinimumSize(buttonsRight + m, textTop + text_->minimumSizeHint().height() + m);
}

// The widest entry the time box can show, with the style's margins and the
// arrow beside it.
int CEventDialog::TimeBoxWidth() const {
  // Measures the all-day text and every entry of a list with no other event's time taken, the
  // fullest list the box can hold.
  const QFontMetrics metrics(time_->font());
  int widest = metrics.horizontalAdvance(Qs(kAllDayTime));
  for (const std::string& entry : FreeTimeList(kAllDayTime, {})) {
    widest = std::max(widest, metrics.horizontalAdvance(Qs(entry)));
  }
  QStyleOptionComboBox option;
  option.initFrom(time_);
  // Marked editable so the style adds room for an edit field.
  option.editable = true;
  // The edit field keeps a small margin on either side of its text.
  constexpr int kEditMargins = 2 * 2;
  const QSize contents(widest + kEditMargins + metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
  // The style turns the text size into the whole box's width, frame and arrow included.
  return time_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, time_).width();
}

void CEventDialog::UpdateTextScrollBar() {
  int lines = 0;
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    // Counts laid-out lines; a block without a layout counts as one.
    lines += std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
  }
  // The viewport follows a new size only later; the frame's inside is exact.
  const int inside = text_->contentsRect().height() - 2 * static_cast<int>(text_->document()->documentMargin());
  // The max guards against a zero line spacing; an inside of 100 with a spacing of 16 fits 6
  // lines, so a 7th turns the bar on.
  const int fit = inside / std::max(1, QFontMetrics(text_->font()).lineSpacing());
  // Either always on or always off, so Qt never shows the bar by itself.
  text_->setVerticalScrollBarPolicy(lines > fit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CEventDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Sizes applied while the controls are still being made are ignored.
  if (layoutReady_) LayOut();
}

bool CEventDialog::InSizingCorner(QPoint point) const {
  const int fromRight = width() - point.x();
  const int fromBottom = height() - point.y();
  // An L-shaped corner: a strip 12 high and margin_ wide up the right edge, or margin_ high and 12
  // wide along the bottom; with a margin of 3, a point 2 from the right and 10 from the bottom is
  // inside, one 10 from both is not.
  return (fromBottom <= kSizingStrip && fromRight <= margin_) || (fromBottom <= margin_ && fromRight <= kSizingStrip);
}

void CEventDialog::mousePressEvent(QMouseEvent* event) {
  // Without a native window handle the press goes to QDialog as usual.
  if (event->button() == Qt::LeftButton && InSizingCorner(event->position().toPoint()) && windowHandle() != nullptr) {
    windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    return;
  }
  QDialog::mousePressEvent(event);
}

void CEventDialog::mouseMoveEvent(QMouseEvent* event) {
  setCursor(InSizingCorner(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
  QDialog::mouseMoveEvent(event);
}

// ------------------------------------------------------------- placement

void CEventDialog::StorePlacement() { WritePlacement(kPlacementSection, GetWindowPlacement(*this)); }

// With nothing stored, the dialog is centred at 620 by 450.
void CEventDialog::RestorePlacement() {
  const std::optional<WindowPlacement> placement = ReadPlacement(kPlacementSection);
  if (!placement) {
    CentreOnScreen(*this, {kPlacementWidth, kPlacementHeight});
    return;
  }
  SetWindowPlacement(*this, *placement);
}

// ------------------------------------------------------------- keyboard and focus

bool CEventDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees the whole application, so it drops anything that is not this dialog or one of
  // its widgets.
  if (widget == nullptr || (widget != this && !isAncestorOf(widget))) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      // A true result swallows the key.
      return PreTranslateKey(static_cast<const QKeyEvent&>(*event));
    case QEvent::FocusIn:
      if (widget == subject_) {
        // Deferred so it runs after the widget's own focus handling; the context object drops the
        // call if the widget is gone first.
        QTimer::singleShot(0, subject_, [this] { subject_->end(false); });
      } else if (widget == text_) {
        QTimer::singleShot(0, text_, [this] {
          text_->moveCursor(QTextCursor::End);
          text_->ensureCursorVisible();
        });
      }
      return false;
    case QEvent::FocusOut:
      // Focus-out may come from the box or from its edit field; either finishes a typed time.
      if (widget == time_->lineEdit() || widget == time_) FinishTypedTime();
      return false;
    default:
      return false;
  }
}

bool CEventDialog::PreTranslateKey(const QKeyEvent& key) {
  // While the picker's calendar or the reminder list is open, keys belong to them.
  if (date_->IsCalendarOpen() || reminder_->GetDropedDown()) return false;
  // Only Alt and Ctrl count, so Alt+Shift+S acts as Alt+S, while Alt+Ctrl together matches neither
  // branch.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier);
  const auto run = [](auto&& command) {
    command();
    return true;
  };
  if (modifiers == Qt::AltModifier) {
    switch (key.key()) {
      case Qt::Key_S: return run([this] { OnSaveAndClose(); });
      case Qt::Key_C: return run([this] { OnCancel(); });
      case Qt::Key_D: return run([this] { OnDelete(); });
      case Qt::Key_P: return run([this] { OnPrint(); });
      case Qt::Key_R: return run([this] { OnRecurrence(); });
      default: return false;
    }
  }
  if (modifiers == Qt::ControlModifier) {
    switch (key.key()) {
      case Qt::Key_S: return run([this] { OnSaveAndClose(); });
      default: return false;
    }
  }
  switch (key.key()) {
    // Escape goes through OnWindowClose, which asks about unsaved changes.
    case Qt::Key_Escape: return run([this] { OnWindowClose(); });
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter never closes the dialog; in the text field it starts a line.
      FinishTypedTime();
      // Swallowed everywhere except in the note, where Enter reaches the widget.
      return QApplication::focusWidget() != text_;
    default: return false;
  }
}

// A text that is not a time leaves the all-day entry in the box, but stays
// in sight until the user changes the time or agrees to an all-day event.
void CEventDialog::FinishTypedTime() {
  // Only typed text is read; a picked or untouched time is left alone.
  if (changes_.time != TimeState::Typed) return;
  const std::string typed = TimeText();
  // ReadTypedTime gets the current local hour along with the text.
  const std::optional<std::string> time = ReadTypedTime(typed, platform::CurrentClock().LocalNow().hour);
  if (!time) ShowUnreadTime(typed);
  // A readable time is shown as ReadTypedTime returns it; an unreadable one leaves the all-day
  // text in the box.
  time_->setEditText(Qs(time.value_or(kAllDayTime)));
}

void CEventDialog::ShowUnreadTime(const std::string& typed) {
  unreadTime_ = typed;
  unreadLabel_->setText(Qs("Not read as a time: \"" + typed + "\""));
  // Empty text hides the label.
  unreadLabel_->setVisible(!typed.empty());
}

// With nothing unread the save may go on; otherwise Yes keeps the all-day time, and No puts the
// typed text back selected in the box and stops the save.
bool CEventDialog::AcceptUnreadTime() {
  if (unreadTime_.empty()) return true;
  const std::string typed = unreadTime_;
  if (platform::ui::ShowMessageBox("The time \"" + typed + "\" could not be read.\n"
                                   "Do you want to save the event as an all-day event?",
                                   kEventMessageCaption, platform::ui::Icon::Question,
                                   platform::ui::Buttons::YesNo) == platform::ui::IDYES) {
    ShowUnreadTime({});
    return true;
  }
  time_->setEditText(Qs(typed));
  time_->setFocus();
  time_->lineEdit()->selectAll();
  return false;
}

// ------------------------------------------------------------- commands

void CEventDialog::OnDateChanged() {
  const int year = date_->GetYear();
  const int month = date_->GetMonth();
  const int day = date_->GetDay();
  // Choosing the same day again is not a change.
  if (year == year_ && month == month_ && day == day_) return;
  changes_.date = true;
  SetDate(year, month, day);
  SetHeaderText();
  // Refills the free times for the new day while keeping the box's text.
  FillTimeList(TimeText());
}

void CEventDialog::OnReminderChanged() {
  changes_.reminder = true;
  reminderList_ = reminder_->GetReminderTime();
  subject_->setFocus();
}

void CEventDialog::OnRecurrence() {
  // Also guarded here because Alt+R reaches this even while the button is disabled.
  if (!subscription_.empty()) return;
  CRecurrenceDialog dialog(rule_, CQmDate(year_, month_, day_), this);
  // The rule changes only on OK; a cancelled recurrence dialog leaves rule_ and changes_
  // untouched.
  if (dialog.DoModal() == platform::ui::IDOK) {
    changes_.rule = true;
    rule_ = dialog.Rule();
    ShowDate();
    recurrence_->SetOn(rule_ != kNoRule);
    SetRecurrenceToolTip();
  }
  subject_->setFocus();
}

// Prints what the dialog shows, saved or not.
void CEventDialog::OnPrint() {
  // The all-day text prints as "all day".
  const std::string time = TimeText() == kAllDayTime ? "all day" : TimeText();
  CPrint1(this).PrintEvent(date_->GetYear(), date_->GetMonth(), date_->GetDay(), time,
                           subject_->text().toStdString(), text_->toPlainText().toStdString());
  setFocus();
}

void CEventDialog::OnSaveAndClose() {
  if (!subscription_.empty()) return;
  // Validation comes first, so an unread time is asked about even when nothing else changed; an
  // unchanged event then just closes.
  if (!Validate()) return;
  if (!IsModified()) {
    EndDialog(platform::ui::IDCANCEL);
    return;
  }
  // A failed save keeps the dialog open.
  if (Save()) EndDialog(platform::ui::IDOK);
}

void CEventDialog::OnCancel() { EndDialog(platform::ui::IDCANCEL); }

void CEventDialog::OnDelete() {
  if (!subscription_.empty()) return;
  // A new event with nothing edited just closes without asking.
  if (identity_.empty() && !IsModified()) {
    EndDialog(platform::ui::IDCANCEL);
    return;
  }
  if (platform::ui::ShowMessageBox("Event is about to be deleted.", kEventMessageCaption,
                                   platform::ui::Icon::Information,
                                   platform::ui::Buttons::OkCancel) != platform::ui::IDOK) {
    return;
  }
  // When the delete fails and the writer reports the event changed elsewhere, the dialog ends with
  // IDOK; otherwise it stays open.
  if (writer_->DeleteEvent(identity_)) {
    EndDialog(platform::ui::IDOK);
  } else if (!EndIfChangedElsewhere()) {
    subject_->setFocus();
  }
}

// Unchanged closes at once; Yes closes only if validation and save both succeed; Cancel keeps the
// dialog open.
void CEventDialog::OnWindowClose() {
  if (!IsModified()) {
    EndDialog(platform::ui::IDCANCEL);
    return;
  }
  switch (platform::ui::ShowMessageBox("Do you want to save changes ?", kEventMessageCaption,
                                       platform::ui::Icon::Question, platform::ui::Buttons::YesNoCancel)) {
    case platform::ui::IDYES:
      if (Validate() && Save()) EndDialog(platform::ui::IDOK);
      return;
    case platform::ui::IDNO:
      EndDialog(platform::ui::IDCANCEL);
      return;
    default:
      return;
  }
}

bool CEventDialog::Validate() {
  // A time still being typed is read first: Ctrl+S leaves the focus where it is.
  FinishTypedTime();
  if (!AcceptUnreadTime()) return false;
  // A refused time sends the focus to the time box; a missing subject or a failed store sends it
  // to the subject.
  switch (writer_->ValidateEvent(Fields())) {
    case EventCheck::Accepted:
      return true;
    case EventCheck::TimeRefused:
      time_->setFocus();
      return false;
    case EventCheck::SubjectMissing:
    case EventCheck::StoreFailed:
      break;
  }
  subject_->setFocus();
  return false;
}

bool CEventDialog::Save() {
  if (!writer_->SaveEvent(Fields())) {
    if (!EndIfChangedElsewhere()) subject_->setFocus();
    return false;
  }
  ClearModified();
  return true;
}

// Ends the dialog with IDOK only when the writer reports the event was changed elsewhere.
bool CEventDialog::EndIfChangedElsewhere() {
  if (!writer_->ChangedElsewhere()) return false;
  EndDialog(platform::ui::IDOK);
  return true;
}

void CEventDialog::EndDialog(int result) {
  // Stored first, while the window still has its final place.
  StorePlacement();
  // Set before done so the closeEvent it causes is accepted without asking.
  closing_ = true;
  qApp->removeEventFilter(this);
  done(result);
}

void CEventDialog::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // A close from the title bar is refused here and goes through OnWindowClose, which calls
  // EndDialog once it decides to close.
  event->ignore();
  OnWindowClose();
}
