/*
 * Starts a private Xvfb server, runs programs under test on it, and drives xdotool against the
 * same display to find windows and send input. Every xdotool call and each started program gets
 * DISPLAY set to the server's name; an empty name means the server never came up, so Ready is
 * false.
 */
#include "platform/testing/virtual_display.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform_testing {

namespace {

// Each wait on Xvfb, a started program or xdotool gives up after 20 seconds.
constexpr int kGenerousMs = 20000;

}  // namespace

VirtualDisplay::VirtualDisplay() {
  xdotool_ = QStandardPaths::findExecutable("xdotool");
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  if (xdotool_.isEmpty() || xvfb.isEmpty()) return;
  // Xvfb picks a free display and says which on its standard output.
  server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  if (!server_.waitForReadyRead(kGenerousMs)) return;
  const QByteArray number = server_.readLine().trimmed();
  // A server that started but wrote only blank output leaves name_ empty.
  if (!number.isEmpty()) name_ = ":" + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay() {
  server_.terminate();
  server_.waitForFinished(kGenerousMs);
}

void VirtualDisplay::Start(QProcess& process, const QString& program, const QStringList& arguments) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name_);
  // The xcb platform makes the child open the X display named by DISPLAY, whatever the test
  // process itself uses.
  environment.insert("QT_QPA_PLATFORM", "xcb");
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForStarted(kGenerousMs);
}

std::string VirtualDisplay::WaitForWindow(const char* pattern) const {
  // --sync makes xdotool wait for a match; if none comes within 20 seconds Xdotool kills it and
  // returns empty, and with several matches only the first id is kept.
  const QString found = Xdotool({"search", "--sync", "--onlyvisible", "--name", pattern}).section('\n', 0, 0);
  return found.toStdString();
}

std::vector<std::string> VirtualDisplay::Windows(const char* pattern) const {
  std::vector<std::string> ids;
  // Unlike WaitForWindow this does not wait: it lists the windows visible right now, possibly
  // none.
  for (const QString& id : Xdotool({"search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts)) {
    ids.push_back(id.toStdString());
  }
  return ids;
}

void VirtualDisplay::Input(std::initializer_list<const char*> arguments) const {
  QStringList list;
  for (const char* argument : arguments) list << argument;
  // The arguments go to xdotool as they stand; its output is dropped.
  Xdotool(list);
}

QString VirtualDisplay::Xdotool(const QStringList& arguments) const {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name_);
  tool.setProcessEnvironment(environment);
  tool.start(xdotool_, arguments);
  // A tool that hangs is killed and reaped so that no process outlives the call, and its partial
  // output is discarded.
  if (!tool.waitForFinished(kGenerousMs)) {
    tool.kill();
    tool.waitForFinished(kGenerousMs);
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace platform_testing
