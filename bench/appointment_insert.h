// The yardstick of the store and event benchmarks: rows of [Appointment]
// written through one INSERT prepared and bound once, with no layer between
// the benchmark and ODBC.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::odbc {
class Connection;
}

// The 21 columns, reserved ones left empty.
struct AppointmentRow {
  int year = 0;
  int month = 0;
  int day = 0;
  std::string subject;
  std::string usaTime;
  std::string categories = "other";
  std::string occurrence = "none";
  std::string stamp;
  std::string text;
  std::string euroTime;
  int reminder = 0;
  std::string date;
  int find = 1;
  std::string reminderString;
  std::string holidaysFile;
};

class AppointmentInsert final {
 public:
  // Prepares and binds on the connection; throws std::runtime_error.
  explicit AppointmentInsert(platform::odbc::Connection& connection);
  ~AppointmentInsert();
  AppointmentInsert(const AppointmentInsert&) = delete;
  AppointmentInsert& operator=(const AppointmentInsert&) = delete;

  // Copies the row into the bound buffers and executes.
  void Add(const AppointmentRow& row);

 private:
  struct Statement;
  std::unique_ptr<Statement> statement_;
};

// The yardstick of bulk writes: rows written many to one INSERT statement,
// the statement of a full batch prepared once, values bound straight from
// the rows.
class AppointmentBatchInsert final {
 public:
  // rowsPerStatement: the rows of one INSERT.
  AppointmentBatchInsert(platform::odbc::Connection& connection, std::size_t rowsPerStatement);
  ~AppointmentBatchInsert();
  AppointmentBatchInsert(const AppointmentBatchInsert&) = delete;
  AppointmentBatchInsert& operator=(const AppointmentBatchInsert&) = delete;

  // Writes the rows; throws std::runtime_error.
  void Add(const std::vector<AppointmentRow>& rows);

 private:
  struct Statements;
  std::unique_ptr<Statements> statements_;
};
