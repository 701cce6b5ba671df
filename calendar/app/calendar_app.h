// The application object: decides whether this process may run at all,
// opens the calendar store and owns it for the life of the program.
#pragma once

#include <memory>
#include <string>

class CCalendarSet;
class CLogonSet;
class OsVersionProvider;
namespace platform::shell {
class SingleInstanceLock;
}

class CCalendarApp final {
 public:
  // How start-up ended.
  enum class StartupEnd {
    GaveWayToRunningInstance,  // another calendar of this user answered
    StoreUnavailable,          // the user was told; nothing else ran
    LogonCancelled,            // the user gave up at the password
    MainWindowUnavailable,     // a control of the main window could not be made
    Completed,                 // the main window ran and was closed
  };

  explicit CCalendarApp(const OsVersionProvider& osVersion);
  ~CCalendarApp();
  CCalendarApp(const CCalendarApp&) = delete;
  CCalendarApp& operator=(const CCalendarApp&) = delete;

  // The whole run of the program; the store is freed again when it returns.
  StartupEnd InitInstance();

  std::string OperatingSystemName() const;
  // Creates both record sets, opens the settings set and checks that the
  // appointment table has every column; false, with neither set kept, when
  // that fails.
  bool OpenStore();
  // After a failed OpenStore: what the user is told about it.
  const std::string& StoreFailure() const { return storeFailure_; }

 private:
  // False when a running calendar has this desktop; it was brought forward.
  bool TakeInstance(platform::shell::SingleInstanceLock& instance, const std::string& title);

  const OsVersionProvider& osVersion_;
  std::string storeFailure_;
  std::unique_ptr<CCalendarSet> m_pSet;
  std::unique_ptr<CLogonSet> m_pLogonSet;
};
