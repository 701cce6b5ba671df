/*
 * Names engine test cases and opens a fixture's private calendar. GTEST_SKIP and FAIL only return
 * from OpenPrivateCalendar, so the caller must check IsSkipped and HasFatalFailure. A failed
 * construction leaves `calendar` unchanged.
 */
#include "calendar/store/tests/engines.h"

#include <ostream>

std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info) { return EngineName(info.param); }

void PrintTo(Engine engine, std::ostream* out) { *out << EngineName(engine); }

void OpenPrivateCalendar(Engine engine, std::unique_ptr<PrivateCalendar>& calendar) {
  if (!EngineAvailable(engine)) {
    GTEST_SKIP() << "no PostgreSQL test server: run the tests with scripts/test, or start one with "
                    "eval \"$(scripts/pg-test-server start)\"";
  }
  try {
    calendar = std::make_unique<PrivateCalendar>(engine);
  } catch (const std::exception& error) {
    FAIL() << "cannot make a private calendar on " << EngineName(engine) << ": " << error.what();
  }
}
