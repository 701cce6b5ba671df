#include "calendar/account/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// The name the entries carry in the user's keyring.
constexpr const char* kService = "TavloCalendar CalDAV";

CSecretStore::Answer Run(QKeychain::Job& job) {
  job.setAutoDelete(false);
  // Never the plain-text settings file QtKeychain can fall back on.
  job.setInsecureFallback(false);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  job.start();
  if (!finished) loop.exec();
  switch (job.error()) {
    case QKeychain::NoError:
      return CSecretStore::Answer::Done;
    case QKeychain::EntryNotFound:
      return CSecretStore::Answer::NotFound;
    default:
      return CSecretStore::Answer::NoStore;
  }
}

}  // namespace

CSecretStore::Answer CSecretStore::Read(const std::string& key, std::string& password) {
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  const Answer answer = Run(job);
  if (answer == Answer::Done) password = job.textData().toStdString();
  return answer;
}

CSecretStore::Answer CSecretStore::Write(const std::string& key, const std::string& password) {
  QKeychain::WritePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(password));
  return Run(job);
}

CSecretStore::Answer CSecretStore::Forget(const std::string& key) {
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  const Answer answer = Run(job);
  return answer == Answer::NotFound ? Answer::Done : answer;
}
