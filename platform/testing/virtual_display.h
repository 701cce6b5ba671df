// An X display of its own (Xvfb) with xdotool to find a program's windows
// and type into them as a user would, for tests that start a program as a
// child process.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform_testing {

class VirtualDisplay final {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False without Xvfb or xdotool, or when the server did not come up.
  bool Ready() const { return !name_.isEmpty(); }

  // Starts the program on this display through the xcb platform.
  void Start(QProcess& process, const QString& program, const QStringList& arguments = {}) const;

  // The first visible window whose name matches, waiting for it; empty when
  // none came.
  std::string WaitForWindow(const char* pattern) const;
  std::vector<std::string> Windows(const char* pattern) const;
  void Input(std::initializer_list<const char*> arguments) const;

 private:
  QString Xdotool(const QStringList& arguments) const;

  QString xdotool_;
  QString name_;
  QProcess server_;
};

}  // namespace platform_testing
