// A query's rows read forward, one at a time as the driver hands them over,
// on a statement of its own: for a job that walks more rows than it should
// hold, such as an export. Nothing of a row is kept after the next one is
// read, so there are no moves and no record count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/odbc/database_error.h"
#include "platform/odbc/record_set.h"

namespace platform::odbc {

class RowReader final {
 public:
  // The connection must outlive the reader. Its other statements may run
  // while the reader is open; they never move it. A transaction that begins
  // or ends on the connection meanwhile makes the reader take the rows it
  // has not yet handed over into memory first.
  RowReader(Connection& connection, std::string sql, std::vector<Parameter> parameters = {});
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // The fields the query's columns land in, in the query's column order,
  // bound before the first Next. A text column is fetched into a buffer of
  // its size (capped), so that a row costs one fetch and a copy into each
  // field, and no allocation once a field has grown to its longest value.
  void BindInt(std::int32_t* field);
  void BindBigInt(std::int64_t* field);
  void BindText(std::string* field, int maxLength);

  // The first call runs the query. Fills the fields with the next row (NULL
  // as "" and 0) and returns true; after the last row returns false, leaves
  // the fields as they were and frees the statement. Throws DatabaseError.
  bool Next();

 private:
  friend class Connection;
  // Reads every row left into memory and frees the statement, for a
  // transaction that would end it; a failure is thrown by the next Next.
  void TakeRest() noexcept;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::odbc
