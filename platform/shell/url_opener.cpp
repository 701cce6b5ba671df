// The desktop's URL opener over QDesktopServices, and the scripted one that
// takes over schemes through Qt's process-wide handler table.
#include "platform/shell/url_opener.h"

#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>

namespace platform::shell {
namespace {

constexpr const char* kSchemes[] = {"http", "https", "mailto", "file"};

class DesktopOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
  }
};

}  // namespace

// Qt calls handlers by slot name, so the receiver needs a meta-object.
class ScriptedUrlOpener::Receiver final : public QObject {
  Q_OBJECT

 public:
  std::vector<std::string> opened;

 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

UrlOpener& DesktopUrlOpener() {
  static DesktopOpener opener;
  return opener;
}

bool OpenUrl(const std::string& url) { return DesktopUrlOpener().Open(url); }

ScriptedUrlOpener::ScriptedUrlOpener() : receiver_(std::make_unique<Receiver>()) {
  for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, receiver_.get(), "open");
}

ScriptedUrlOpener::~ScriptedUrlOpener() {
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

bool ScriptedUrlOpener::Open(const std::string& url) {
  receiver_->opened.push_back(url);
  return true;
}

const std::vector<std::string>& ScriptedUrlOpener::Opened() const { return receiver_->opened; }

}  // namespace platform::shell

#include "url_opener.moc"
