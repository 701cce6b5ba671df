// The least a Qt Widgets program does to show a window: the yardstick the
// start-up benchmark measures the calendar against. Like the calendar's main
// window it answers the single-instance handshake from its first paint on,
// so that both are timed the same way.
//
//   bench_minimal_window TITLE ANSWER
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/shell/single_instance.h"

namespace {

class MinimalWindow final : public QWidget {
 public:
  MinimalWindow(std::string title, std::uint32_t answer) : title_(std::move(title)), answer_(answer) {
    setWindowTitle(QString::fromStdString(title_));
    resize(930, 610);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), palette().window());
    if (!server_) {
      server_ = std::make_unique<platform::shell::SingleInstanceServer>(title_, [this] { return answer_; });
    }
  }

 private:
  std::string title_;
  std::uint32_t answer_;
  std::unique_ptr<platform::shell::SingleInstanceServer> server_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QApplication app(argc, argv);
  MinimalWindow window(argv[1], static_cast<std::uint32_t>(std::stoul(argv[2])));
  window.show();
  return QApplication::exec();
}
