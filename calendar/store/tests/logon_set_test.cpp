// The settings row and its running event count.
#include <gtest/gtest.h>

#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/store_fixture.h"

namespace {

using LogonSetTest = StoreFixture;

int StoredCount() {
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

TEST_F(LogonSetTest, SuppliedDatabaseHasOneEmptySettingsRow) {
  CLogonSet set;
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Password, "");
  EXPECT_EQ(set.m_Appointments_FileName, "");
  EXPECT_EQ(set.m_EventCount, 0);
}

TEST_F(LogonSetTest, RaiseAndLowerAdjustTheStoredCount) {
  CLogonSet set;
  set.Open();
  set.RaiseEventCount(12);
  set.RaiseEventCount(1);
  set.LowerEventCount(12);
  set.RaiseEventCount(0);
  set.LowerEventCount(-5);
  EXPECT_EQ(set.m_EventCount, 1);
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(LogonSetTest, CountWrittenInTheWritersTransactionFollowsItsCommitOrRollback) {
  CLogonSet settings;
  settings.Open();
  CCalendarSet set;
  set.BeginTrans();
  set.AddToEventCount(7);
  set.Rollback();
  EXPECT_EQ(StoredCount(), 0);

  set.BeginTrans();
  set.AddToEventCount(7);
  set.AddToEventCount(0);
  set.AddToEventCount(-2);
  set.CommitTrans();
  settings.FollowEventCount(5);
  EXPECT_EQ(StoredCount(), 5);
  EXPECT_EQ(settings.m_EventCount, 5);

  // A later update of the row keeps the followed count.
  settings.Edit();
  settings.m_Export_Data_Flags = "0";
  settings.Update();
  EXPECT_EQ(StoredCount(), 5);
}

TEST_F(LogonSetTest, FileNameAndFlagsArePersisted) {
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

}  // namespace
