// Opening and driving the real find dialog in tests.
#include "calendar/find/dialog/tests/find_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "platform/com/host.h"
#include "platform/text/text.h"

namespace find_testing {

// A local time at 12:00 on the given day.
platform::DateTime Noon(int year, int month, int day) {
  platform::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = 12;
  return t;
}

void FindDialogTest::SetUp() {
  // Reports a calendar that cannot be built as a failure; gtest then skips the test body.
  try {
    calendar_ = std::make_unique<PrivateCalendar>();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  // Registers each control library from the medium through its DllRegisterServer export. Each must
  // answer S_OK.
  for (const char* library : {"/Feldora.ocx", "/Brovik.ocx", "/Pelmora.ocx"}) {
    ASSERT_EQ(platform::com::CallRegistrationExport(std::string(TAVLO_MEDIUM_DIR) + library, "DllRegisterServer"),
              std::optional<platform::com::HRESULT>(platform::com::S_OK));
  }
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  // The event count reads the settings' first record, so the set is opened and positioned before
  // the count borrows it.
  settings_->Open();
  settings_->MoveFirst();
  count_ = std::make_unique<CSettingsEventCount>(*settings_);
}

void FindDialogTest::TearDown() {
  // Tears down in reverse order. The dialog holds references to the set and the count, so it goes
  // first.
  dialog_.reset();
  count_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

// Every event is saved in 2003 and must save. The seed name goes into the failure message.
void FindDialogTest::Seed(const std::string& subject, int month, int day, const std::string& time,
                          const std::string& rule, const std::string& text) {
  CEventWriter writer(*set_, *count_);
  EventFields event;
  event.year = 2003;
  event.month = month;
  event.day = day;
  event.subject = subject;
  event.time = time;
  event.rule = rule;
  event.text = text;
  EXPECT_TRUE(writer.SaveEvent(event)) << subject;
  // Every save takes its stamp from the clock; the next one needs a later one.
  clock_.AdvanceMilliseconds(1000);
}

void FindDialogTest::SeedMany(int n) {
  // Uses the day number as the February date, so n may be at most 28.
  for (int day = 1; day <= n; ++day) Seed(platform::text::Format("Piano %d", day), 2, day, "9:00 am");
}

int FindDialogTest::Run(const std::function<void()>& steps) {
  // The main window's marks read the year on the shared set's connection.
  FindOwner owner{[this] {
                    ++marksRefreshed_;
                    set_->DaysOfYear(2003);
                  },
                  [this] { ++scans_; }};
  dialog_ = std::make_unique<CFindDialog>(*set_, *count_, std::move(owner));
  // A zero timer on the dialog fires once DoModal's loop runs. Capturing steps by reference holds
  // because DoModal does not return before the dialog closes.
  QTimer::singleShot(0, dialog_.get(), [this, &steps] {
    dialog_->activateWindow();
    steps();
    // Closes only a dialog the steps left open, so that DoModal returns.
    if (dialog_->isVisible()) Key(Qt::Key_Escape);
  });
  // The dialog's result, such as IDOK or IDCANCEL.
  return dialog_->DoModal();
}

QWidget* FindDialogTest::Control(int id) {
  // A missing control records a failure but still returns null.
  QWidget* widget = dialog_->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

void FindDialogTest::Search(const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(Control(CFindDialog::kEditId));
  edit->setFocus();
  // Selecting all and pressing Delete clears the last search before the new text is typed.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

void FindDialogTest::Key(int key) {
  // Keys go where a real key press would: to the focused control, or to the dialog when nothing
  // has focus.
  QWidget* target = dialog_->focusWidget() != nullptr ? dialog_->focusWidget() : dialog_.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key));
}

QPoint FindDialogTest::RowPoint(int row) {
  const platform::ui::Rect& list = dialog_->List().ListRect();
  // The list's height is split into six equal bands. With a height of 300, each band is 50, and
  // row 3's point lies 125 pixels below the list's top and 20 pixels in from its left.
  const int band = list.Height() / kFoundRowsPerPage;
  return QPoint(list.left + 20, list.top + (row - 1) * band + band / 2);
}

void FindDialogTest::Hover(int row) { QTest::mouseMove(dialog_.get(), RowPoint(row)); }

void FindDialogTest::ClickRow(int row, Qt::MouseButton button) {
  // Moves the pointer there first, as a real mouse would, before pressing.
  Hover(row);
  QTest::mouseClick(dialog_.get(), button, {}, RowPoint(row));
}

std::vector<std::string> FindDialogTest::Shown() {
  std::vector<std::string> details;
  for (int row = 1; row <= kFoundRowsPerPage; ++row) {
    // Empty rows are skipped, so the page at 19 of 20 gives two lines.
    if (!dialog_->List().Row(row).IsEmpty()) details.push_back(dialog_->List().Row(row).detail);
  }
  return details;
}

QImage FindDialogTest::Picture() { return dialog_->grab().toImage(); }

bool FindDialogTest::Lit(int row) {
  const QImage picture = Picture();
  const platform::ui::Rect& list = dialog_->List().ListRect();
  const int band = list.Height() / kFoundRowsPerPage;
  // The grab is in device pixels while the list's rectangle is logical, so coordinates are scaled
  // by the whole-number ratio.
  const int ratio = static_cast<int>(picture.devicePixelRatio());
  for (int y = list.top + (row - 1) * band; y < list.top + row * band; ++y) {
    for (int x = list.left; x < list.right; ++x) {
      const QColor c = picture.pixelColor(x * ratio, y * ratio);
      // Text in the hover colour, or its smoothed edge: far more blue than red.
      if (c.blue() - c.red() > 100) return true;
    }
  }
  return false;
}

// Tests the explicit hidden flag, which holds even while the dialog itself is not yet shown.
bool FindDialogTest::ScrollBarShown() { return !Control(CFindDialog::kScrollBarId)->isHidden(); }

void FindDialogTest::SaveShot(const char* name) {
  // Creates the screenshot folder if needed, then saves a PNG named after the shot.
  QDir().mkpath(SCREENSHOT_DIR);
  Picture().save(QString(SCREENSHOT_DIR) + "/" + name + ".png");
}

}  // namespace find_testing
