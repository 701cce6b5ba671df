// What one sync did: the counts on each side and, for every event that the
// sync could not simply copy, a line saying what became of it.
#pragma once

#include <string>
#include <vector>

struct SyncReportLine {
  enum class Outcome {
    Conflict,  // changed on both sides: the local version was kept beside the server's
    ReadOnly,  // stored from the server as several events, never written back
    LeftOut,   // the calendar could not store it
    Refused,   // the server or the store refused a write; tried again next time
  };
  Outcome outcome = Outcome::Conflict;
  std::string summary;
  std::string date;    // its first date as the calendar writes dates, or "-"
  std::string reason;  // one sentence

  // "Conflict", "Read-only", "Left out" or "Refused", as the report shows it.
  static const char* OutcomeName(Outcome outcome);
};

struct CSyncReport {
  int createdHere = 0;
  int updatedHere = 0;
  int deletedHere = 0;
  int createdThere = 0;
  int updatedThere = 0;
  int deletedThere = 0;
  int conflicts = 0;
  int leftOut = 0;
  std::vector<SyncReportLine> lines;

  // The report as plain text, the form the report window saves.
  std::string Text() const;
};
