// The recurrence dialog opened for real on a registered Feldora, driven as
// a user would: controls found by id, lists moved with the keyboard, edits
// typed into, message boxes answered by script.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "calendar/recurrence/dialog/recurrence_dialog.h"
#include "platform/ui/message_box.h"

class RecurrenceDialogTest : public ::testing::Test {
 public:
  void SetUp() override;

  // Opens and shows the dialog for an event on `eventDate`.
  CRecurrenceDialog& Open(const std::string& rule, const CQmDate& eventDate);
  CRecurrenceDialog& Dialog() { return *dialog_; }

  QWidget* Control(int id);
  template <class Widget>
  Widget* ControlAs(int id) {
    return qobject_cast<Widget*>(Control(id));
  }
  // The id of the control that has, or last had, the focus in the dialog.
  int FocusedId();
  bool Shown(int id);

  void Click(int id);
  // Moves the list to the entry with that text with the arrow keys.
  void Choose(int listId, const QString& text);
  void Type(int editId, const QString& text);
  // Picks a date in a Feldora date picker, as the user does.
  void Pick(int pickerId, const CQmDate& date);
  QString Text(int id);

  void Tick();  // "Event recurs"
  void ChooseKind(const QString& kind);
  void PressOk();
  // The texts of all message boxes shown so far.
  std::vector<std::string> Messages() const;

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scoped_{boxes_};
  std::unique_ptr<CRecurrenceDialog> dialog_;
};

// Control ids of the dialog.
namespace recurrence_ids {
inline constexpr int kRecurs = 1044;
inline constexpr int kInterval = 1060;
inline constexpr int kKind = 1061;
inline constexpr int kOn = 1048;
inline constexpr int kOnMonth = 1049;
inline constexpr int kDay = 1050;
inline constexpr int kOnThe = 1051;
inline constexpr int kOrdinal = 1052;
inline constexpr int kDayKind = 1053;
inline constexpr int kOfMonth = 1054;
inline constexpr int kFromYear = 1057;
inline constexpr int kToYear = 1059;
inline constexpr int kFromDate = 1036;
inline constexpr int kToDate = 1037;
inline constexpr int kSunday = 1099;
inline constexpr int kCount = 1083;
inline constexpr std::array<int, 20> kSlots = {1038, 1039, 1040, 1041, 1042, 1043, 1045, 1046, 1047, 1064,
                                               1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
}  // namespace recurrence_ids
