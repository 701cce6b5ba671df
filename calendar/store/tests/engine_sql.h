// Statements tests run to make a store misbehave on purpose, written in each
// engine's own dialect: SQLite's triggers hold their statements, PostgreSQL's
// call a function.
#pragma once

#include <string>

#include "calendar/store/tests/private_calendar.h"

// The text that the error of RefuseChanges holds on either engine.
inline constexpr const char* kRefusedText = "integer overflow";

// Makes the store refuse a change of `table` with an error that is neither
// a duplicate nor a rejected query: a trigger `name` at `timing` ("BEFORE
// INSERT", "BEFORE UPDATE" or "BEFORE DELETE") when `condition` holds (on
// NEW or OLD; empty: always). Runs on a connection of its own.
void RefuseChanges(Engine engine, const std::string& name, const std::string& timing, const std::string& table,
                   const std::string& condition = {});

// Records every update of an Appointment row as a row of RowWrites holding
// its subject.
void CountRowUpdates(Engine engine);
