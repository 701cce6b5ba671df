-- TavloCalendarDB: the calendar's database, built into TavloCalendarDB.mdb
-- (an SQLite 3 file) by the sqlite3 shell at build time.
--
-- Appointment holds every event occurrence, one row per date; Format holds
-- the one row of settings. The record sets bind the columns in the order
-- written here and name rows by the primary key, which comes last so that
-- the exchanged columns keep their positions.

-- Journal: the rollback journal (the default, DELETE), never WAL, so that
-- the database is one file at rest that Setup can copy and remove. WAL
-- would be recorded in the file header; nothing here sets it. Durability
-- (synchronous=FULL) is a connection setting and comes with the program's
-- connect string (SyncPragma=2).
PRAGMA page_size = 4096;

CREATE TABLE Appointment (
  Year                 INTEGER        NOT NULL DEFAULT 0,
  Month                INTEGER        NOT NULL DEFAULT 0,
  Day                  INTEGER        NOT NULL DEFAULT 0,
  Subject              VARCHAR(255)   NOT NULL DEFAULT '',
  "USA Time"           VARCHAR(255)   NOT NULL DEFAULT '',
  Categories           VARCHAR(255)   NOT NULL DEFAULT '',
  Occurrence           VARCHAR(255)   NOT NULL DEFAULT '',
  "Creation Timestamp" VARCHAR(255)   NOT NULL DEFAULT '',
  Text                 VARCHAR(65500) NOT NULL DEFAULT '',
  "Euro Time"          VARCHAR(255)   NOT NULL DEFAULT '',
  Reminder             INTEGER        NOT NULL DEFAULT 0,
  Date                 VARCHAR(255)   NOT NULL DEFAULT '',
  Find                 INTEGER        NOT NULL DEFAULT 0,
  ReminderString       VARCHAR(255)   NOT NULL DEFAULT '',
  HolidaysFile         VARCHAR(255)   NOT NULL DEFAULT '',
  Column3              VARCHAR(255)   NOT NULL DEFAULT '',
  Column4              VARCHAR(255)   NOT NULL DEFAULT '',
  Column5              INTEGER        NOT NULL DEFAULT 0,
  Column6              INTEGER        NOT NULL DEFAULT 0,
  Column7              INTEGER        NOT NULL DEFAULT 0,
  Column8              INTEGER        NOT NULL DEFAULT 0,
  AppointmentID        INTEGER PRIMARY KEY
);

-- One event per date, start time and subject. "USA Time" rather than
-- "Euro Time": an all-day event ("----") and one at "12:00 am" both have
-- Euro Time 0000 and may share a subject.
CREATE UNIQUE INDEX AppointmentDateTimeSubject ON Appointment (Date, "USA Time", Subject);

-- Indexes for the queries that run often. Query plans were checked with
-- EXPLAIN QUERY PLAN on 100,000 generated rows (36 years, a sixth of them
-- in series, 3% with reminders), without ANALYZE statistics, which the
-- program never gathers:
--
-- * No index may start with Year. The text search and the import sort by
--   "Year ASC, Month ASC, Day ASC, ..." and have no condition an index can
--   serve; with a Year-first index the planner walks that whole index to
--   save the sort, looking every row up in index order: the text search
--   took 90-150 ms that way against 16 ms for a plain scan of the table and
--   a sort of the few matches. So the day index
--   runs Day, Month, Year: the day's events and one occurrence are exact
--   searches on it, and the year view ("Year = y") scans it (16 ms at
--   100,000 rows) instead of the table.
-- * The date range searches the unique index on Date and sorts its rows.
-- * Due reminders use the partial index below: it holds only the rows with
--   Reminder > 0, which the query's own condition names, already in the
--   query's order (Date, "Euro Time"), so no sort and no other row is read.
-- * A series ("Creation Timestamp" = ...) and a holiday set (HolidaysFile
--   = ?) are exact searches on their own indexes.
CREATE INDEX AppointmentDay ON Appointment (Day, Month, Year, "Creation Timestamp");
CREATE INDEX AppointmentStamp ON Appointment ("Creation Timestamp");
CREATE INDEX AppointmentDue ON Appointment (Date, "Euro Time") WHERE Reminder > 0;
CREATE INDEX AppointmentHolidays ON Appointment (HolidaysFile);

CREATE TABLE Format (
  Password                VARCHAR(255) NOT NULL DEFAULT '',
  "Appointments FileName" VARCHAR(255) NOT NULL DEFAULT '',
  "Export Data Flags"     VARCHAR(255) NOT NULL DEFAULT '',
  EventCount              INTEGER      NOT NULL DEFAULT 0,
  FormatID                INTEGER PRIMARY KEY
);

INSERT INTO Format (Password, "Appointments FileName", "Export Data Flags", EventCount) VALUES ('', '', '', 0);

PRAGMA user_version = 1;
