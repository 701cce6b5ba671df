// The settings row and its running event count.
#include <gtest/gtest.h>

#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/store_fixture.h"

namespace {

using LogonSetTest = EngineStoreFixture;

int StoredCount() {
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

TEST_P(LogonSetTest, SuppliedDatabaseHasOneEmptySettingsRow) {
  CLogonSet set;
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Password, "");
  EXPECT_EQ(set.m_Appointments_FileName, "");
  EXPECT_EQ(set.m_EventCount, 0);
}

// The count travels with the transaction of the appointment set that
// writes it: a rollback takes it back, a commit keeps it.
TEST_P(LogonSetTest, CountChangeBelongsToTheAppointmentSetsTransaction) {
  CLogonSet settings;
  settings.Open();
  CCalendarSet set;

  set.BeginTrans();
  set.AddToEventCount(12);
  set.Rollback();
  EXPECT_EQ(StoredCount(), 0);

  set.BeginTrans();
  set.AddToEventCount(12);
  set.AddToEventCount(-11);
  set.AddToEventCount(0);
  set.CommitTrans();
  settings.FollowEventCount(1);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(settings.m_EventCount, 1);

  // A later write of the row by the settings set keeps the followed count.
  settings.Edit();
  settings.m_Export_Data_Flags = "0";
  settings.Update();
  EXPECT_EQ(StoredCount(), 1);
}

TEST_P(LogonSetTest, CountWithoutASettingsRowIsSkipped) {
  CCalendarSet set;
  set.GetConnection().Execute("DELETE FROM Format");
  CLogonSet settings;
  settings.Open();
  ASSERT_TRUE(settings.IsEOF());

  EXPECT_NO_THROW(set.AddToEventCount(5));
  EXPECT_NO_THROW(settings.FollowEventCount(5));
  EXPECT_EQ(settings.m_EventCount, 0);
}

TEST_P(LogonSetTest, FileNameAndFlagsArePersisted) {
  {
    CLogonSet set;
    set.Open();
    set.Edit();
    set.m_Appointments_FileName = "/home/user/My Calendar.bak";
    set.m_Export_Data_Flags = "0";
    set.Update();
  }
  CLogonSet set;
  set.Open();
  EXPECT_EQ(set.m_Appointments_FileName, "/home/user/My Calendar.bak");
  EXPECT_EQ(set.m_Export_Data_Flags, "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, LogonSetTest, Engines(), EngineTestName);

}  // namespace
