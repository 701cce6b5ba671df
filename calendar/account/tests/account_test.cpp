// The account and its password, without windows: the registry keeps where
// the account lives and never the password; the password lives in the
// desktop's secret store, or in memory for one run where none answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "calendar/account/account_password.h"
#include "calendar/account/secret_store.h"
#include "calendar/account/sync_account.h"
#include "platform/registry/registry.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"
#include "platform/testing/scoped_env.h"

namespace {

const std::string kPassword = "Vx7-secret-pass-4Qz";

SyncAccount Sample() { return {"https://cal.example.org/dav/", "anna", "/dav/anna/work/", "Work", false}; }

class AccountTest : public ::testing::Test {
 protected:
  platform_testing::PrivateEnvironment environment_{"account-test-"};
};

TEST_F(AccountTest, TheAccountIsSavedInTheRegistryWithoutItsPasswordAndForgotten) {
  EXPECT_EQ(LoadSyncAccount(), std::nullopt);
  SyncAccount account = Sample();
  account.plainHttpConfirmed = true;
  account.syncCollection = true;
  SaveSyncAccount(account);
  EXPECT_EQ(LoadSyncAccount(), account);
  // A second account replaces the first whole.
  SaveSyncAccount(Sample());
  EXPECT_EQ(LoadSyncAccount(), Sample());
  EXPECT_EQ(ClientAccount(Sample(), kPassword).password, kPassword);
  ForgetSyncAccount();
  EXPECT_EQ(LoadSyncAccount(), std::nullopt);
}

TEST(AccountAddress, IsHttpsByDefaultAndNeverKeepsUserInformation) {
  const struct {
    const char* typed;
    const char* address;
  } cases[] = {
      {"cal.example.org", "https://cal.example.org"},
      {"  cal.example.org/dav/  ", "https://cal.example.org/dav/"},
      {"http://192.168.1.5:5232/", "http://192.168.1.5:5232/"},
      {"HTTPS://cal.example.org/", "https://cal.example.org/"},
      {"https://anna:Vx7-secret-pass-4Qz@cal.example.org/dav/", "https://cal.example.org/dav/"},
      {"", ""},
      {"   ", ""},
      {"https://", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountAddress(c.typed), c.address) << c.typed;
}

// No session bus: no secret store answers, as in a session without a keyring.
TEST_F(AccountTest, WithoutASecretStoreThePasswordIsAskedOncePerStartAndKeptInMemoryOnly) {
  platform_testing::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  SaveSyncAccount(Sample());
  int asked = 0;
  const CAccountPassword::Ask ask = [&] {
    ++asked;
    return std::optional<std::string>(kPassword);
  };
  {
    CAccountPassword password;
    EXPECT_EQ(password.Known(Sample()), std::nullopt);
    EXPECT_EQ(password.Get(Sample(), ask), kPassword);
    EXPECT_EQ(password.Get(Sample(), ask), kPassword);
    EXPECT_EQ(password.Known(Sample()), kPassword);
    EXPECT_EQ(asked, 1);
    // Another user on the same server has a password of their own.
    SyncAccount other = Sample();
    other.user = "ben";
    EXPECT_EQ(password.Known(other), std::nullopt);
  }
  // The next start asks again: nothing outlived the run.
  {
    CAccountPassword password;
    EXPECT_EQ(password.Known(Sample()), std::nullopt);
    EXPECT_EQ(password.Get(Sample(), ask), kPassword);
    EXPECT_EQ(asked, 2);
    password.Forget(Sample());
    EXPECT_EQ(password.Get(Sample(), [] { return std::optional<std::string>(); }), std::nullopt);
  }
  EXPECT_TRUE(platform_testing::FilesHolding(environment_.Folder(), kPassword).empty());
}

// Runs where a Secret Service answers on the session bus (the ctest entry
// starts a private one, and then insists on it); skips elsewhere.
TEST_F(AccountTest, SecretServiceKeepsThePasswordAcrossStartsAndForgetsIt) {
  CSecretStore store;
  if (store.Write("probe", "probe") != CSecretStore::Answer::Done) {
    if (std::getenv("TAVLO_TEST_SECRET_SERVICE") != nullptr) FAIL() << "the private Secret Service does not answer";
    GTEST_SKIP() << "no Secret Service answers";
  }
  store.Forget("probe");
  {
    CAccountPassword password;
    password.Keep(Sample(), kPassword);
  }
  std::string stored;
  EXPECT_EQ(store.Read("anna on https://cal.example.org/dav/", stored), CSecretStore::Answer::Done);
  EXPECT_EQ(stored, kPassword);
  {
    CAccountPassword password;
    EXPECT_EQ(password.Get(Sample(),
                           [] {
                             ADD_FAILURE() << "asked although the secret store holds the password";
                             return std::optional<std::string>();
                           }),
              kPassword);
    password.Forget(Sample());
  }
  EXPECT_EQ(store.Read("anna on https://cal.example.org/dav/", stored), CSecretStore::Answer::NotFound);
  EXPECT_EQ(CAccountPassword().Known(Sample()), std::nullopt);
  EXPECT_TRUE(platform_testing::FilesHolding(environment_.Folder(), kPassword).empty());
}

}  // namespace
