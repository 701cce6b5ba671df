#include "calendar/subscriptions/tests/ics_server.h"

#include <fstream>

#include "platform/text/text.h"

namespace {

// Ten times what the server needs to start on a busy machine.
constexpr int kStartMs = 30000;

}  // namespace

IcsServer::IcsServer(std::filesystem::path folder) : folder_(std::move(folder)) {
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  // Port 0: the server takes a free one and names it in its first line.
  process_->start("python3", {"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                              QString::fromStdString(folder_.string()), "0"});
  if (!process_->waitForStarted(kStartMs)) return;
  QByteArray said;
  while (!said.contains('\n') && process_->waitForReadyRead(kStartMs)) said += process_->readAll();
  const int at = said.indexOf(" port ");
  if (at >= 0) port_ = said.mid(at + 6).split(' ').front().toInt();
}

IcsServer::~IcsServer() { Stop(); }

void IcsServer::Stop() {
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(kStartMs);
  }
}

std::string IcsServer::Url(const std::string& name) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

void IcsServer::Put(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = folder_ / name;
  const std::filesystem::path partial = folder_ / (name + ".part");
  {
    std::ofstream out(partial, std::ios::binary);
    out << bytes;
  }
  // Writing a .part file and renaming it means the server never serves a half-written calendar.
  std::filesystem::rename(partial, path);
}

std::string CalendarText(const std::string& components) {
  // The lines end in CRLF, as iCalendar requires.
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//Subscriptions//EN\r\n" + components + "END:VCALENDAR\r\n";
}

std::string TimedEvent(const std::string& uid, const std::string& summary, int month, int day) {
  // DTSTART has no zone, so month 3 and day 2 give a floating 2026-03-02 at 09:00.
  return platform::text::Format(
      "BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:2026%.2d%.2dT090000\r\nSUMMARY:%s\r\n"
      "END:VEVENT\r\n",
      uid.c_str(), month, day, summary.c_str());
}
