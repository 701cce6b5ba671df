// Store tests run each on a private calendar, with a helper that adds rows
// the way the event writer does. StoreFixture is on SQLite (TEST_F);
// EngineStoreFixture runs the same bodies on each engine (TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, X, Engines(), EngineTestName)).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/engines.h"

class StoreFixture : public ::testing::Test {
 protected:
  explicit StoreFixture(Engine engine = Engine::SQLite) : engine_(engine) {}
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

  const Engine engine_;
  std::unique_ptr<PrivateCalendar> calendar_;
};

class EngineStoreFixture : public StoreFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  EngineStoreFixture() : StoreFixture(GetParam()) {}
};
