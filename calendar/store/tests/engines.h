// The engines as GoogleTest parameters, so that one suite runs on SQLite
// and on the PostgreSQL test server:
//
//   INSTANTIATE_TEST_SUITE_P(Engines, MyTest, Engines(), EngineTestName);
//
// and in the fixture's SetUp:
//
//   OpenPrivateCalendar(GetParam(), calendar_);
//   if (IsSkipped() || HasFatalFailure()) return;
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calendar/store/tests/private_calendar.h"

inline auto Engines() { return ::testing::Values(Engine::SQLite, Engine::PostgreSQL); }

// "SQLite" or "PostgreSQL" as the case's name.
std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info);

void PrintTo(Engine engine, std::ostream* out);

// Makes the engine's private calendar into `calendar`. Without a test
// server the running test is skipped, saying how to start one; a calendar
// that cannot be made fails it.
void OpenPrivateCalendar(Engine engine, std::unique_ptr<PrivateCalendar>& calendar);
