// [Password] of the settings row on a private calendar, through the real
// ODBC drivers of both engines.
#include "calendar/password/settings_password.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "calendar/password/password_rules.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engine_sql.h"
#include "calendar/store/tests/engines.h"
#include "platform/odbc/record_set.h"
#include "platform/ui/message_box.h"

namespace {

class SettingsPasswordTest : public ::testing::TestWithParam<Engine> {
 protected:
  // An early return leaves set_ null. gtest runs no test body after a skip or a fatal failure in
  // SetUp.
  void SetUp() override {
    OpenPrivateCalendar(GetParam(), calendar_);
    if (IsSkipped() || HasFatalFailure()) return;
    set_ = std::make_unique<CLogonSet>();
    set_->Open();
  }

  // The SQL runs on another set's connection, so set_ sees the change only after its own Requery.
  static void Execute(const std::string& sql, const std::vector<platform::odbc::Parameter>& parameters = {}) {
    CLogonSet other;
    other.GetConnection().Execute(sql, parameters);
  }
  // A freshly opened set reads what the table holds, which the tests compare with what set_ keeps
  // in memory.
  static std::string Stored() {
    CLogonSet fresh;
    fresh.Open();
    return fresh.m_Password;
  }
  void StoreDirectly(const std::string& value) {
    // There is no WHERE clause, so every row of Format takes the value.
    Execute("UPDATE Format SET Password = ?", {value});
    set_->Requery();
  }

  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CLogonSet> set_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes useBoxes_{boxes_};
};

TEST_P(SettingsPasswordTest, StartupAsksOnlyForAStoredPassword) {
  const std::string verifier = password::MakeVerifier("Tulip7");
  const struct {
    const char* what;
    std::string stored;
    std::optional<std::string> asked;
  } cases[] = {
      {"supplied database", "", std::nullopt},
      {"single blank", " ", std::nullopt},
      {"earlier version's clear text", "Tulip7", "Tulip7"},
      {"verifier", verifier, verifier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDirectly(c.stored);
    // Moving to the last row makes PasswordToAskFor move to the first row itself. The IsEOF check
    // below shows it leaves the set on a row.
    set_->MoveLast();
    EXPECT_EQ(password::PasswordToAskFor(*set_), c.asked);
    EXPECT_FALSE(set_->IsEOF());
  }
}

TEST_P(SettingsPasswordTest, StartupAsksNothingOfASetWithoutARow) {
  // With no rows, GetRecordCount is 0 after Requery, so the function returns before MoveFirst.
  Execute("DELETE FROM Format");
  set_->Requery();
  EXPECT_EQ(password::PasswordToAskFor(*set_), std::nullopt);
}

// Created, changed and removed: the row holds a verifier of the newest
// password and never the password itself.
TEST_P(SettingsPasswordTest, CreateChangeAndRemoveWriteTheRow) {
  ASSERT_TRUE(password::StoreNewPassword(*set_, "Tulip7"));
  const std::string first = Stored();
  // After a successful store, set_'s field already equals what the table holds, with no Requery.
  EXPECT_EQ(set_->m_Password, first);
  EXPECT_TRUE(password::IsVerifier(first));
  EXPECT_TRUE(password::MatchesStored(*set_, "Tulip7"));

  ASSERT_TRUE(password::StoreNewPassword(*set_, "Rose9"));
  EXPECT_TRUE(password::MatchesStored(*set_, "Rose9"));
  EXPECT_FALSE(password::MatchesStored(*set_, "Tulip7"));
  // The stored value never contains the newest password's own text.
  EXPECT_EQ(Stored().find("Rose9"), std::string::npos);

  ASSERT_TRUE(password::RemovePassword(*set_));
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(set_->m_Password, "");
  // The successful create, change and remove show no message box at all.
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A row that cannot be written is reported and keeps its password, in the
// record set as in the table.
TEST_P(SettingsPasswordTest, ARowThatCannotBeWrittenKeepsItsPassword) {
  StoreDirectly("Tulip7");
  // From here on, both writes below are expected to fail, each with exactly one message box.
  RefuseChanges(GetParam(), "Locked", "BEFORE UPDATE", "Format");

  EXPECT_FALSE(password::StoreNewPassword(*set_, "Rose9"));
  EXPECT_FALSE(password::RemovePassword(*set_));

  // The CancelUpdate in WriteValue is what restores "Tulip7" to the in-memory field after a failed
  // Update.
  EXPECT_EQ(set_->m_Password, "Tulip7");
  EXPECT_EQ(Stored(), "Tulip7");
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& call : boxes_.Calls()) {
    EXPECT_EQ(call.text.rfind("SQL error: ", 0), 0u) << call.text;
    EXPECT_NE(call.text.find(kRefusedText), std::string::npos) << call.text;
    EXPECT_EQ(call.icon, platform::ui::Icon::Error);
  }
}

// Each test runs once for every engine in Engines(), named by EngineTestName.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsPasswordTest, Engines(), EngineTestName);

}  // namespace
