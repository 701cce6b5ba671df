// Reading a record needs no database: the fuzzer builds this file alone.
#include "calendar/backup/backup_archive.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calendar/backup/archive.h"
#include "calendar/store/qm_date.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

// Columns of 255 characters; the subject and note are shortened instead.
constexpr std::size_t kColumnCharacters = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "9:30 pm", "12:00 am": hour 1..12 without a leading zero. "----" and an
// empty text are all day.
bool IsUsaTime(const std::string& time) {
  // "9:30 pm" has its colon at 1, hour 9, and rest "30 pm" of five characters. "09:30 pm" fails on
  // the leading zero and "13:00 pm" on the hour. The digits are checked before stoi runs, so stoi
  // sees only one or two digits.
  if (time.empty() || time == "----") return true;
  const std::size_t colon = time.find(':');
  if (colon != 1 && colon != 2) return false;
  if (!std::all_of(time.begin(), time.begin() + static_cast<std::ptrdiff_t>(colon), IsDigit)) return false;
  const int hour = std::stoi(time.substr(0, colon));
  if (time[0] == '0' || hour > 12) return false;
  const std::string rest = time.substr(colon + 1);
  return rest.size() == 5 && IsDigit(rest[0]) && rest[0] <= '5' && IsDigit(rest[1]) &&
         (rest.substr(2) == " am" || rest.substr(2) == " pm");
}

// "2130": hour and minute, two digits each.
bool IsEuroTime(const std::string& time) {
  // "2130" passes; "2400" fails on the hour and "2160" on the minute. The digit check runs first,
  // so stoi sees only digits.
  return time.empty() || (time.size() == 4 && std::all_of(time.begin(), time.end(), IsDigit) &&
                          std::stoi(time.substr(0, 2)) < 24 && time[2] <= '5');
}

}  // namespace

// Reads the fields in the order CAppointmentSerialize::WriteRecord writes them, so a change to
// either order must be made in both.
void CBackupArchive::ReadRecord(CArchiveReader& reader) {
  m_Categories = reader.ReadText();
  m_Day = reader.ReadInt();
  m_Euro_Time = reader.ReadText();
  m_Month = reader.ReadInt();
  m_Occurrence = reader.ReadText();
  m_Subject = reader.ReadText();
  m_Text = reader.ReadText();
  m_USA_Time = reader.ReadText();
  m_Year = reader.ReadInt();
  m_Creation_Timestamp = reader.ReadText();
  m_Reminder = reader.ReadInt();
  m_Date = reader.ReadText();
  m_Find = reader.ReadInt();
  m_ReminderString = reader.ReadText();
  m_HolidaysFile = reader.ReadText();
  m_Column3 = reader.ReadText();
  m_Column4 = reader.ReadText();
  m_Column5 = reader.ReadInt();
  m_Column6 = reader.ReadInt();
  m_Column7 = reader.ReadInt();
  m_Column8 = reader.ReadInt();
}

std::string CBackupArchive::Fault() const {
  // The checks run in order, and the first fault found is returned. The year range is checked
  // first, so the date text built below always has exactly four year digits.
  if (m_Year < 100 || m_Year > 9999) return Format("has the year %d, outside 100 to 9999", m_Year);
  const std::string date = Format("%.4d-%.2d-%.2d", m_Year, m_Month, m_Day);
  if (!CQmDate().SetDate(m_Year, m_Month, m_Day)) {
    return Format("has the date %d-%d-%d, which does not exist", m_Year, m_Month, m_Day);
  }
  // The date text must match the record's own numbers, zero-padded: four digits for the year, two
  // each for month and day, joined by hyphens.
  if (m_Date != date) return "has the date text \"" + m_Date + "\" for the date " + date;
  if (!IsUsaTime(m_USA_Time)) return "has the time \"" + m_USA_Time + "\", which is not a time";
  if (!IsEuroTime(m_Euro_Time)) return "has the 24-hour time \"" + m_Euro_Time + "\", which is not a time";
  // Flags: the calendar writes nothing else into them.
  if (m_Reminder != 0 && m_Reminder != 1) return Format("has the reminder flag %d, not 0 or 1", m_Reminder);
  if (m_Find != 0 && m_Find != 1) return Format("has the search flag %d, not 0 or 1", m_Find);
  const std::array<std::pair<const char*, const std::string*>, 12> texts{{
      {"category", &m_Categories},
      {"24-hour time", &m_Euro_Time},
      {"recurrence rule", &m_Occurrence},
      {"subject", &m_Subject},
      {"note", &m_Text},
      {"time", &m_USA_Time},
      {"creation stamp", &m_Creation_Timestamp},
      {"date text", &m_Date},
      {"reminder list", &m_ReminderString},
      {"holiday set name", &m_HolidaysFile},
      {"first reserved text", &m_Column3},
      {"second reserved text", &m_Column4},
  }};
  // All twelve texts are checked for NUL; the length limit covers all but the subject and note.
  for (const auto& [name, text] : texts) {
    // No engine stores a NUL inside a text; PostgreSQL refuses the row.
    if (text->find('\0') != std::string::npos) return Format("has a NUL character in its %s", name);
    const bool shortened = text == &m_Subject || text == &m_Text;
    // An over-long column text is a fault here because, unlike the subject and note, nothing
    // shortens it on import.
    if (!shortened && platform::text::ShortenedTo(*text, kColumnCharacters)) {
      return Format("has a %s longer than %zu characters", name, kColumnCharacters);
    }
  }
  return {};
}
