// Creation timestamps: the 26-character key of one saved event.
#pragma once

#include <string>

class CTimestamp {
 public:
  std::string NewStamp();

 private:
  std::string last_;
};
