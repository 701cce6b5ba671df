// A local web server of the tests' own, Python's http.server over a
// temporary folder on a loopback port, so that a refresh runs the real
// network path. Files put into the folder are served at once.
#pragma once

#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>

class IcsServer final {
 public:
  // Serves folder; a failure to start leaves Url() empty.
  explicit IcsServer(std::filesystem::path folder);
  ~IcsServer();
  IcsServer(const IcsServer&) = delete;
  IcsServer& operator=(const IcsServer&) = delete;

  // http://127.0.0.1:port/name
  std::string Url(const std::string& name) const;
  bool Running() const { return port_ != 0; }
  void Put(const std::string& name, const std::string& bytes) const;
  void Stop();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};

// A VCALENDAR around the components.
std::string CalendarText(const std::string& components);
// A one-time event at 09:00 local time on a day of 2026.
std::string TimedEvent(const std::string& uid, const std::string& summary, int month, int day);
