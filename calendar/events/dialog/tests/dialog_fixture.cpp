// Opening and driving the real event dialog in tests.
#include "calendar/events/dialog/tests/dialog_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "platform/com/host.h"
#include "platform/ui/tests/user_input.h"

// Fields not set here keep DateTime's defaults. The fixture clock starts at At(10), the day before
// the dialog's default date of 9 January.
platform::DateTime EventDialogTest::At(int hour) {
  platform::DateTime local;
  local.year = 2003;
  local.month = 1;
  local.day = 8;
  local.hour = hour;
  return local;
}

// A throwing calendar constructor becomes a test failure. The three control libraries are then
// registered through their DllRegisterServer export; any result other than S_OK stops SetUp. The
// event-count keeper wraps the settings row that MoveFirst selected.
void EventDialogTest::SetUp() {
  try {
    calendar_ = std::make_unique<PrivateCalendar>();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  // The private calendar makes its own home; the controls are registered there.
  for (const char* library : {"/Feldora.ocx", "/Brovik.ocx", "/Pelmora.ocx"}) {
    ASSERT_EQ(platform::com::CallRegistrationExport(std::string(TAVLO_MEDIUM_DIR) + library, "DllRegisterServer"),
              std::optional<platform::com::HRESULT>(platform::com::S_OK));
  }
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  settings_->MoveFirst();
  count_ = std::make_unique<CSettingsEventCount>(*settings_);
}

// Releases in the reverse order of creation. The dialog goes first because it holds references to
// set_ and count_, and count_ goes before the settings it wraps.
void EventDialogTest::TearDown() {
  dialog_.reset();
  count_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

// Showing, activating and processing pending events lets the focus and later key clicks reach the
// dialog's controls.
CEventDialog& EventDialogTest::Open(const std::string& request, int year, int month, int day) {
  dialog_ = std::make_unique<CEventDialog>(*set_, *count_);
  dialog_->SetDate(year, month, day);
  dialog_->SetRequest(request);
  EXPECT_TRUE(dialog_->Initialise());
  dialog_->show();
  dialog_->activateWindow();
  QApplication::processEvents();
  return *dialog_;
}

// WhileModal runs DoModal and calls the script from inside its modal loop. The script must end the
// dialog, or DoModal does not return.
int EventDialogTest::Run(const std::string& request, const std::function<void(CEventDialog&)>& script, int year,
                         int month, int day) {
  dialog_ = std::make_unique<CEventDialog>(*set_, *count_);
  dialog_->SetDate(year, month, day);
  dialog_->SetRequest(request);
  return platform::ui::testing::WhileModal([this] { return dialog_->DoModal(); },
                                           [this, &script](QWidget&) { script(*dialog_); });
}

// Writes with the fixture's own set and count, so StoredCount sees the new rows.
std::string EventDialogTest::Seed(const std::string& subject, const std::string& time, int day,
                                  const std::string& rule, const std::string& text) {
  CEventWriter writer(*set_, *count_);
  EventFields event;
  event.year = 2003;
  event.month = 1;
  event.day = day;
  event.subject = subject;
  event.time = time;
  event.rule = rule;
  event.text = text;
  EXPECT_TRUE(writer.SaveEvent(event));
  // Every save takes its stamp from the clock; the next one needs a later one.
  clock_.AdvanceMilliseconds(1000);
  // A fresh set reads the day's events, and the first row with the subject gives the identity. Two
  // seeds with one subject on one day both give the first. With no match the test fails and an
  // empty string is returned.
  CCalendarSet reader;
  reader.EventsOfDay(2003, 1, day, "");
  for (; !reader.IsEOF(); reader.MoveNext()) {
    if (reader.m_Subject == subject) return CCalendarSet::OneOccurrenceFilter(2003, 1, day, reader.m_Creation_Timestamp);
  }
  ADD_FAILURE() << "not stored: " << subject;
  return {};
}

// Controls are looked up as direct children named by their decimal id, e.g. "1039" for the
// subject.
QWidget* EventDialogTest::Control(int id) {
  QWidget* widget = dialog_->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

// Clicks at (5,5) inside the control, which lands on the widget itself.
void EventDialogTest::Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton, {}, QPoint(5, 5)); }

// When nothing in the dialog has the focus, the key goes to the dialog itself.
void EventDialogTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = dialog_->focusWidget() != nullptr ? dialog_->focusWidget() : dialog_.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void EventDialogTest::TypeSubject(const QString& text) {
  auto* subject = ControlAs<QLineEdit>(event_ids::kSubject);
  subject->setFocus();
  QTest::keyClicks(subject, text);
}

// Select-all followed by Delete empties the box, so the typed characters replace the old time
// instead of joining it.
void EventDialogTest::TypeTime(const QString& text) {
  QLineEdit* edit = ControlAs<QComboBox>(event_ids::kTime)->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices. Emitting it
// makes the dialog react as to a pick.
void EventDialogTest::PickTime(const QString& entry) {
  auto* list = ControlAs<QComboBox>(event_ids::kTime);
  const int index = list->findText(entry);
  ASSERT_GE(index, 0) << entry.toStdString();
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void EventDialogTest::PickDate(int year, int month, int day) {
  ControlAs<QDateEdit>(event_ids::kDate)->setDate(QDate(year, month, day));
}

QString EventDialogTest::TimeText() { return ControlAs<QComboBox>(event_ids::kTime)->currentText(); }

std::vector<std::string> EventDialogTest::TimeList() {
  auto* list = ControlAs<QComboBox>(event_ids::kTime);
  std::vector<std::string> entries;
  for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
  return entries;
}

bool EventDialogTest::Closed() { return !dialog_->isVisible(); }

// A closed dialog reports its result; an open one reports 0, which matches none of the IDs tested.
int EventDialogTest::Result() { return Closed() ? dialog_->result() : 0; }

// Reads every stored event through a new set, so the rows reflect the database after the dialog
// wrote.
std::vector<StoredEvent> EventDialogTest::Rows() {
  CCalendarSet reader;
  reader.ExportAll();
  std::vector<StoredEvent> rows;
  for (; !reader.IsEOF(); reader.MoveNext()) {
    rows.push_back({reader.m_Date, reader.m_Subject, reader.m_USA_Time, reader.m_Euro_Time, reader.m_Occurrence,
                    reader.m_Text, reader.m_Find, reader.m_Creation_Timestamp, reader.m_ReminderString});
  }
  return rows;
}

// Opens its own settings set and reads the count stored there.
int EventDialogTest::StoredCount() {
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

// The text of each message box shown so far, in the order shown.
std::vector<std::string> EventDialogTest::Messages() const {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}
