// Start-up of the calendar program.
#include "calendar/app/calendar_app.h"

#include <QDeadlineTimer>
#include <QThread>
#include <exception>
#include <memory>

#include "calendar/app/identification.h"
#include "calendar/app/main_dlg.h"
#include "calendar/app/os_version.h"
#include "calendar/password/dialogs/password_commands.h"
#include "calendar/password/private_store.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/store_messages.h"
#include "platform/shell/single_instance.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

namespace {

// A running calendar answers from its event loop, even inside a dialog, so
// silence this long means it is not a calendar or it hangs.
constexpr int kAskTimeoutMs = 5000;
// How long a calendar that holds the instance lock may take to answer: it
// opens the store (which waits up to a few seconds on a locked database,
// and on a server that does not answer) before its window listens.
constexpr int kStartingInstanceMs = 15000;
constexpr int kPollMs = 100;

}  // namespace

CCalendarApp::CCalendarApp(const OsVersionProvider& osVersion) : osVersion_(osVersion) {}

CCalendarApp::~CCalendarApp() = default;

std::string CCalendarApp::OperatingSystemName() const { return ::OperatingSystemName(osVersion_); }

CCalendarApp::StartupEnd CCalendarApp::InitInstance() {
  const std::string title = WindowTitle(OperatingSystemName());

  // Held until the main window has closed.
  platform::shell::SingleInstanceLock instance(title);
  if (!TakeInstance(instance, title)) return StartupEnd::GaveWayToRunningInstance;

  // Private before anything is written to it, whoever made it.
  password::MakeDatabaseFilePrivate();
  if (!OpenStore()) {
    platform::ui::ShowMessageBox(StoreFailure(), title, platform::ui::Icon::Error);
    return StartupEnd::StoreUnavailable;
  }

  if (!CheckLogon(*m_pLogonSet)) {
    m_pLogonSet.reset();
    m_pSet.reset();
    return StartupEnd::LogonCancelled;
  }

  auto dlg = std::make_unique<CMainDlg>();
  dlg->SetTitle(title);
  dlg->SetOperatingSystemName(OperatingSystemName());
  dlg->SetRecordSets(m_pLogonSet.get(), m_pSet.get());
  const bool opened = dlg->DoModal() != -1;

  m_pLogonSet.reset();
  m_pSet.reset();
  dlg.reset();
  return opened ? StartupEnd::Completed : StartupEnd::MainWindowUnavailable;
}

// The lock decides between programs started together; the handshake then
// brings the running calendar to the front. A calendar that holds the lock
// but does not answer yet is still starting: it is waited for, and after
// the wait it is still the calendar that runs. The running calendar comes
// to the front as it answers.
bool CCalendarApp::TakeInstance(platform::shell::SingleInstanceLock& instance, const std::string& title) {
  const QDeadlineTimer patience(kStartingInstanceMs);
  for (;;) {
    const auto state = instance.TryLock();
    const bool held = state == platform::shell::SingleInstanceLock::State::HeldByAnother;
    if (platform::shell::AskRunningInstance(title, held ? kPollMs : kAskTimeoutMs) == kIdentificationValue) {
      return false;
    }
    if (!held) return true;
    if (patience.hasExpired()) return false;
    QThread::msleep(kPollMs);
  }
}

bool CCalendarApp::OpenStore() {
  platform::ui::WaitCursor wait;
  storeFailure_.clear();
  try {
    m_pSet = std::make_unique<CCalendarSet>();
    m_pLogonSet = std::make_unique<CLogonSet>();
    m_pLogonSet->m_strFilter.clear();
    m_pLogonSet->m_strSort.clear();
    m_pLogonSet->Open();
    m_pSet->CheckShape();
    return true;
  } catch (const std::exception& error) {
    storeFailure_ = StoreOpenFailureMessage(error);
    m_pLogonSet.reset();
    m_pSet.reset();
    return false;
  }
}
