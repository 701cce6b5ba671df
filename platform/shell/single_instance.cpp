// The single-instance channel over QLocalSocket and QLocalServer.
#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform::shell {
namespace {

constexpr int kRequestSize = 12;  // message, wParam, lParam
constexpr int kAnswerSize = 4;
// A peer that has not sent a whole request by then is dropped, so that a
// stuck or hostile client never holds on to the calendar.
constexpr int kRequestTimeoutMs = 2000;
constexpr int kLivenessTimeoutMs = 1000;

std::uint32_t Fnv1a(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : text) {
    hash = (hash ^ c) * 16777619u;
  }
  return hash;
}

QString ToQt(const std::string& name) { return QString::fromStdString(name); }

// Anyone can create a socket in /tmp; only an answer from our own user counts.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
    return false;
  }
  return credentials.uid == getuid();
}

void Drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

bool SomeoneListens(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name);
  return probe.waitForConnected(kLivenessTimeoutMs);
}

}  // namespace

std::string SingleInstanceSocketName(const std::string& title) {
  std::array<char, 64> name{};
  std::snprintf(name.data(), name.size(), "TavloCalendar-%u-%08x", static_cast<unsigned>(getuid()), Fnv1a(title));
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    std::string path = std::string(runtime) + "/" + name.data();
    if (path.size() < sizeof(sockaddr_un::sun_path)) {
      return path;
    }
  }
  return name.data();
}

SingleInstanceLock::SingleInstanceLock(const std::string& title) {
  path_ = SingleInstanceSocketName(title) + ".lock";
  // A bare socket name is one Qt puts in the temporary folder.
  if (path_.front() != '/') path_ = QDir::tempPath().toStdString() + "/" + path_;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) close(fd_);
}

SingleInstanceLock::State SingleInstanceLock::TryLock() {
  if (taken_) return State::Taken;
  if (fd_ < 0) {
    // In a shared folder the name may have been taken by someone else: never
    // follow a link, and use only a file of our own.
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd_ >= 0 && (fstat(fd_, &status) != 0 || status.st_uid != getuid() || !S_ISREG(status.st_mode))) {
      close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) return State::Unavailable;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    taken_ = true;
    return State::Taken;
  }
  return errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
}

std::optional<std::uint32_t> AskRunningInstance(const std::string& title, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  socket.connectToServer(ToQt(SingleInstanceSocketName(title)));
  if (!socket.waitForConnected(timeoutMs) || !PeerIsThisUser(socket)) {
    return std::nullopt;
  }
  std::array<std::uint32_t, 3> request{qToLittleEndian(kWmUser), 0, 0};
  socket.write(reinterpret_cast<const char*>(request.data()), kRequestSize);
  while (socket.bytesAvailable() < kAnswerSize) {
    if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(deadline.remainingTime())) {
      return std::nullopt;
    }
  }
  std::uint32_t answer = 0;
  socket.read(reinterpret_cast<char*>(&answer), kAnswerSize);
  return qFromLittleEndian(answer);
}

struct SingleInstanceServer::Impl {
  Answer answer;
  QLocalServer server;  // after answer: its sockets go first

  void Serve(QLocalSocket* socket) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { Drop(socket); });
  }

  void Read(QLocalSocket* socket) {
    if (socket->state() != QLocalSocket::ConnectedState || socket->bytesAvailable() < kRequestSize) {
      return;
    }
    std::array<std::uint32_t, 3> request{};
    if (socket->bytesAvailable() != kRequestSize ||
        socket->read(reinterpret_cast<char*>(request.data()), kRequestSize) != kRequestSize ||
        qFromLittleEndian(request[0]) != kWmUser || request[1] != 0 || request[2] != 0) {
      Drop(socket);
      return;
    }
    const std::uint32_t value = qToLittleEndian(answer());
    socket->write(reinterpret_cast<const char*>(&value), kAnswerSize);
    socket->disconnectFromServer();
  }
};

SingleInstanceServer::SingleInstanceServer(const std::string& title, Answer answer)
    : impl_(std::make_unique<Impl>()) {
  impl_->answer = std::move(answer);
  impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
  const QString name = ToQt(SingleInstanceSocketName(title));
  // Asked first because listening with access options replaces whatever
  // file is there, a live program's socket included. A socket file nobody
  // answers on was left by a program that crashed.
  if (!SomeoneListens(name)) {
    QLocalServer::removeServer(name);
    impl_->server.listen(name);
  }
  QObject::connect(&impl_->server, &QLocalServer::newConnection, &impl_->server, [impl = impl_.get()] {
    while (QLocalSocket* socket = impl->server.nextPendingConnection()) {
      impl->Serve(socket);
    }
  });
}

SingleInstanceServer::~SingleInstanceServer() = default;

bool SingleInstanceServer::IsListening() const { return impl_->server.isListening(); }

}  // namespace platform::shell
