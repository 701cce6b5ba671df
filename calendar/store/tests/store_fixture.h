// Store tests run each on a private calendar, with a helper that adds rows
// the way the event writer does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  struct Row {
    int year, month, day;
    std::string subject;
    std::string usaTime;
    std::string stamp;
    std::string occurrence = "none";
    int find = 1;
    std::string text{};
    std::string reminderString{};
    std::string holidaysFile{};
  };
  // Throws DatabaseError.
  static void AddRow(CCalendarSet& set, const Row& row);

  std::unique_ptr<PrivateCalendar> calendar_;
};
