// The single-instance handshake between real processes: this test binary
// started again in its "--serve" or "--ask" role plays the other program.
#include "platform/shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>

namespace platform::shell {
namespace {

constexpr int kGenerousMs = 15000;

class Other final {
 public:
  explicit Other(const QStringList& arguments) {
    process_.start(QCoreApplication::applicationFilePath(), arguments);
  }
  ~Other() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGenerousMs)) {
      process_.kill();
      process_.waitForFinished(kGenerousMs);
    }
  }
  Other(const Other&) = delete;
  Other& operator=(const Other&) = delete;

  // The first line the other program prints.
  QString Line() {
    while (!process_.canReadLine() && process_.waitForReadyRead(kGenerousMs)) {
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
  }
  // Waits for the end while this process keeps serving its own events.
  QString LineServingEvents() {
    if (!QTest::qWaitFor([this] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; },
                         kGenerousMs)) {
      return "(no answer)";
    }
    return Line();
  }
  void Kill() {
    process_.kill();
    process_.waitForFinished(kGenerousMs);
  }

 private:
  QProcess process_;
};

std::unique_ptr<Other> Serving(const char* title, std::uint32_t value) {
  auto other = std::make_unique<Other>(QStringList{"--serve", title, QString::number(value)});
  EXPECT_EQ(other->Line(), "ready");
  return other;
}

TEST(SingleInstance, TheRunningProgramAnswersForItsTitleOnly) {
  EXPECT_EQ(AskRunningInstance(" Calendar A", 2000), std::nullopt);
  auto running = Serving(" Calendar A", 0x9E3779B9u);
  EXPECT_EQ(AskRunningInstance(" Calendar A", kGenerousMs), 0x9E3779B9u);
  EXPECT_EQ(AskRunningInstance(" Calendar A", kGenerousMs), 0x9E3779B9u);
  EXPECT_EQ(AskRunningInstance(" Calendar B", 2000), std::nullopt);
}

// Where the socket lies: in the runtime directory when there is one and the
// path fits a socket address, else under the name alone in the temporary
// directory. Either way only the user may use it.
TEST(SingleInstance, SocketBelongsToTheUserAlone) {
  const std::string home = std::getenv("HOME");
  const std::string tooLong = home + "/" + std::string(100, 'r');
  struct Place {
    const char* runtimeDirectory;
    std::string expectedDirectory;
  };
  const Place places[] = {{home.c_str(), home}, {nullptr, home + "/tmp"}, {tooLong.c_str(), home + "/tmp"}};
  std::filesystem::create_directory(home + "/tmp");
  setenv("TMPDIR", (home + "/tmp").c_str(), 1);
  for (const Place& place : places) {
    SCOPED_TRACE(place.runtimeDirectory ? place.runtimeDirectory : "(none)");
    if (place.runtimeDirectory) {
      setenv("XDG_RUNTIME_DIR", place.runtimeDirectory, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    SingleInstanceServer server(" Calendar C", [] { return 1u; });
    ASSERT_TRUE(server.IsListening());
    const std::filesystem::path name = SingleInstanceSocketName(" Calendar C");
    const std::filesystem::path path = place.expectedDirectory / name.filename();
    if (place.expectedDirectory == home) {
      EXPECT_EQ(name, path);
    } else {
      EXPECT_FALSE(name.has_parent_path());
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u);
  }
  setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  unsetenv("TMPDIR");
}

TEST(SingleInstance, SocketOfAKilledProgramDoesNotBlockTheNextOne) {
  auto crashed = Serving(" Calendar D", 1);
  crashed->Kill();
  ASSERT_TRUE(std::filesystem::exists(SingleInstanceSocketName(" Calendar D")));
  EXPECT_EQ(AskRunningInstance(" Calendar D", 2000), std::nullopt);

  auto next = Serving(" Calendar D", 2);
  EXPECT_EQ(AskRunningInstance(" Calendar D", kGenerousMs), 2u);
}

TEST(SingleInstance, ALiveProgramKeepsItsSocket) {
  auto running = Serving(" Calendar E", 5);
  {
    SingleInstanceServer late(" Calendar E", [] { return 6u; });
    EXPECT_FALSE(late.IsListening());
  }
  EXPECT_EQ(AskRunningInstance(" Calendar E", kGenerousMs), 5u);
}

// What a peer sends, in pieces; each piece is written once the server had a
// chance to read the one before.
struct Peer {
  const char* what;
  std::vector<QByteArray> pieces;
  bool answered;
};

QByteArray Words(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  QByteArray bytes;
  for (const std::uint32_t word : {a, b, c}) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.append(static_cast<char>((word >> shift) & 0xFF));
    }
  }
  return bytes;
}

TEST(SingleInstance, ServerAnswersOnlyAWholeRequestAndDropsEveryOtherPeer) {
  int asked = 0;
  SingleInstanceServer server(" Calendar F", [&asked] {
    ++asked;
    return 77u;
  });
  ASSERT_TRUE(server.IsListening());
  const QByteArray request = Words(0x0400, 0, 0);
  const Peer peers[] = {
      {"silent", {}, false},
      {"short", {request.left(5)}, false},
      {"in pieces", {request.left(5), request.mid(5)}, true},
      {"other message", {Words(0x0401, 0, 0)}, false},
      {"non-zero parameter", {Words(0x0400, 0, 1)}, false},
      {"too long", {request + QByteArray(20, 'x')}, false},
  };
  for (const Peer& peer : peers) {
    SCOPED_TRACE(peer.what);
    const int askedBefore = asked;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(SingleInstanceSocketName(" Calendar F")));
    ASSERT_TRUE(socket.waitForConnected(kGenerousMs));
    for (const QByteArray& piece : peer.pieces) {
      socket.write(piece);
      socket.flush();
      QTest::qWait(50);
    }
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          received += socket.readAll();
          return socket.state() == QLocalSocket::UnconnectedState;
        },
        kGenerousMs));
    received += socket.readAll();
    EXPECT_EQ(received, peer.answered ? QByteArray::fromHex("4d000000") : QByteArray());
    EXPECT_EQ(asked - askedBefore, peer.answered ? 1 : 0);
  }
  // Still serving another program after all that.
  Other asking(QStringList{"--ask", " Calendar F"});
  EXPECT_EQ(asking.LineServingEvents(), "77");
}

// Of two holders of the same title's lock only one takes it, until it lets
// go; another title has a lock of its own.
TEST(SingleInstanceLock, IsTakenOnceUntilReleased) {
  using State = SingleInstanceLock::State;
  auto first = std::make_unique<SingleInstanceLock>(" Calendar L");
  SingleInstanceLock second(" Calendar L");
  SingleInstanceLock other(" Calendar M");
  EXPECT_EQ(first->TryLock(), State::Taken);
  EXPECT_EQ(first->TryLock(), State::Taken);
  EXPECT_EQ(second.TryLock(), State::HeldByAnother);
  EXPECT_EQ(other.TryLock(), State::Taken);
  first.reset();
  EXPECT_EQ(second.TryLock(), State::Taken);
}

// A lock path that is no file of ours (here a link planted in its place)
// leaves the decision to the handshake.
TEST(SingleInstanceLock, UnusableLockFileIsUnavailable) {
  std::string path = SingleInstanceSocketName(" Calendar N") + ".lock";
  if (path.front() != '/') path = QDir::tempPath().toStdString() + "/" + path;
  ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
  SingleInstanceLock lock(" Calendar N");
  EXPECT_EQ(lock.TryLock(), SingleInstanceLock::State::Unavailable);
  unlink(path.c_str());
}

}  // namespace
}  // namespace platform::shell
