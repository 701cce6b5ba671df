#include "calendar/store/tests/engine_sql.h"

#include "calendar/store/calendar_set.h"

namespace {

void Execute(const std::string& sql) { CCalendarSet().GetConnection().Execute(sql); }

// A row trigger of `table` that runs `sqliteBody` (statements ending in
// ";") on SQLite, or the PL/pgSQL `pgBody` on PostgreSQL.
void CreateTrigger(Engine engine, const std::string& name, const std::string& timing, const std::string& table,
                   const std::string& condition, const std::string& sqliteBody, const std::string& pgBody) {
  if (engine == Engine::SQLite) {
    Execute("CREATE TRIGGER " + name + " " + timing + " ON " + table +
            (condition.empty() ? "" : " WHEN " + condition) + " BEGIN " + sqliteBody + " END");
    return;
  }
  Execute("CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " + pgBody + " END $$");
  Execute("CREATE TRIGGER " + name + " " + timing + " ON " + table + " FOR EACH ROW" +
          (condition.empty() ? "" : " WHEN (" + condition + ")") + " EXECUTE FUNCTION " + name + "()");
}

}  // namespace

void RefuseChanges(Engine engine, const std::string& name, const std::string& timing, const std::string& table,
                   const std::string& condition) {
  // SQLite's RAISE would be a constraint violation, which callers take for
  // a duplicate; an arithmetic error is not.
  CreateTrigger(engine, name, timing, table, condition, "SELECT abs(-9223372036854775807 - 1);",
                std::string("RAISE EXCEPTION '") + kRefusedText + "';");
}

void CountRowUpdates(Engine engine) {
  Execute("CREATE TABLE RowWrites (Subject VARCHAR(255))");
  CreateTrigger(engine, "CountRowWrites", "AFTER UPDATE", "Appointment", "",
                "INSERT INTO RowWrites (Subject) VALUES (NEW.Subject);",
                "INSERT INTO RowWrites (Subject) VALUES (NEW.Subject); RETURN NEW;");
}
