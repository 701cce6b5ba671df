// Start-up of the calendar program.
#include "calendar/app/calendar_app.h"

#include <exception>
#include <memory>

#include "calendar/app/identification.h"
#include "calendar/app/main_dlg.h"
#include "calendar/app/os_version.h"
#include "calendar/password/dialogs/password_commands.h"
#include "calendar/password/private_store.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/shell/single_instance.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

namespace {

// A running calendar answers from its event loop, even inside a dialog, so
// silence this long means it is not a calendar or it hangs.
constexpr int kAskTimeoutMs = 5000;

}  // namespace

CCalendarApp::CCalendarApp(const OsVersionProvider& osVersion) : osVersion_(osVersion) {}

CCalendarApp::~CCalendarApp() = default;

std::string CCalendarApp::OperatingSystemName() const { return ::OperatingSystemName(osVersion_); }

CCalendarApp::StartupEnd CCalendarApp::InitInstance() {
  const std::string title = WindowTitle(OperatingSystemName());

  // The running calendar comes to the front as it answers.
  if (platform::shell::AskRunningInstance(title, kAskTimeoutMs) == kIdentificationValue) {
    return StartupEnd::GaveWayToRunningInstance;
  }

  // Private before anything is written to it, whoever made it.
  password::MakeDatabaseFilePrivate();
  if (!OpenStore()) {
    platform::ui::ShowMessageBox("TavloCalendar database is corrupted or missing.\nSolution: reinstall application.",
                                 title, platform::ui::Icon::Error);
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

bool CCalendarApp::OpenStore() {
  platform::ui::WaitCursor wait;
  try {
    m_pSet = std::make_unique<CCalendarSet>();
    m_pLogonSet = std::make_unique<CLogonSet>();
    m_pLogonSet->m_strFilter.clear();
    m_pLogonSet->m_strSort.clear();
    m_pLogonSet->Open();
    return true;
  } catch (const std::exception&) {
    m_pLogonSet.reset();
    m_pSet.reset();
    return false;
  }
}
