// The modal dialog in which the user creates, changes, prints and deletes
// one event. It edits a copy of the event and writes nothing until saved.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "calendar/controls/control_event_map.h"
#include "calendar/events/dialog/event_changes.h"

class CBrovik;
class CCalendarSet;
class CEventWriter;
class CFeldora;
class CPelmora;
class CResizeStandards;
class EventCountKeeper;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
struct EventFields;

namespace platform::ui {
class Font;
}

class CEventDialog final : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kPlacementSection = "TavloCalendar - dlgAppointment";
  static constexpr const char* kNewEvent = "New Event";
  static constexpr int kNotOpened = -1;
  // Control ids of the template.
  static constexpr int kSaveId = 1030;
  static constexpr int kCancelId = 1031;
  static constexpr int kDeleteId = 1033;
  static constexpr int kRecurrenceId = 1034;
  static constexpr int kHeaderId = 1035;
  static constexpr int kTimeId = 1037;
  static constexpr int kSubjectId = 1039;
  static constexpr int kTextId = 1041;
  static constexpr int kPrintId = 1081;
  static constexpr int kDateId = 1144;
  static constexpr int kReminderId = 1148;
  // The note that the event is a subscription's and cannot be changed.
  static constexpr const char* kSubscribedName = "Subscribed";

  // The set is lent for the dialog's lifetime.
  CEventDialog(CCalendarSet& set, EventCountKeeper& owner, QWidget* parent = nullptr);
  ~CEventDialog() override;
  CEventDialog(const CEventDialog&) = delete;
  CEventDialog& operator=(const CEventDialog&) = delete;

  void SetDate(int year, int month, int day);
  // kNewEvent, or the row filter of the row to open.
  void SetRequest(std::string request) { request_ = std::move(request); }

  // Creates the controls and initialises them; false when a control could
  // not be created or the event could not be read.
  bool Initialise();
  // Initialises and runs modally: IDOK when the event was saved or deleted
  // (or a new one discarded), IDCANCEL otherwise, kNotOpened when it never
  // opened.
  int DoModal();

  bool IsModified() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CreateButtons();
  void CreateDateControls();
  void CreateTimeControls();
  void CreateTextControls();
  void ConnectEvents();
  void ApplyFonts();

  void StartNewEvent();
  bool LoadEvent();
  void FillTimeList(const std::string& time);
  void ShowDate();
  void SetHeaderText();
  void SetRecurrenceToolTip();
  void ShowReadOnly();
  void LayOut();
  int TimeBoxWidth() const;
  void UpdateTextScrollBar();
  bool InSizingCorner(QPoint point) const;

  void StorePlacement();
  void RestorePlacement();

  bool PreTranslateKey(const QKeyEvent& key);
  void FinishTypedTime();
  // Shows the typed text that could not be read as a time; empty hides it.
  void ShowUnreadTime(const std::string& typed);
  // Asks whether an unread time may be saved as all day; false leaves the
  // text in the time box to be typed again.
  bool AcceptUnreadTime();
  void OnDateChanged();
  void OnReminderChanged();
  void OnRecurrence();
  void OnPrint();
  void OnSaveAndClose();
  void OnCancel();
  void OnDelete();
  void OnWindowClose();
  // Each false leaves the dialog open with the focus on the field concerned.
  bool Validate();
  bool Save();
  // After a failed save or deletion: when another calendar had changed or
  // deleted the event, ends the dialog as after a save, so that its owner
  // shows what is stored now. False when it stays open.
  bool EndIfChangedElsewhere();
  void ClearModified();
  void EndDialog(int result);

  EventFields Fields() const;
  std::string TimeText() const;

  CCalendarSet& set_;
  std::unique_ptr<CEventWriter> writer_;
  std::unique_ptr<CResizeStandards> standards_;
  std::unique_ptr<platform::ui::Font> headerFont_;
  std::unique_ptr<platform::ui::Font> fieldFont_;
  CControlEventMap events_;

  std::string request_ = kNewEvent;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  std::string identity_;
  std::string stamp_;
  std::string rule_ = "none";
  std::string reminderList_;
  std::string holidaysFile_;
  // The subscription the event comes from; empty for the user's own.
  std::string subscription_;
  std::string unreadTime_;
  EventChanges changes_;
  bool layoutReady_ = false;
  bool closing_ = false;
  int headerWidth_ = 0;
  int margin_ = 0;
  int rowHeight_ = 0;

  std::unique_ptr<CBrovik> save_;
  std::unique_ptr<CBrovik> cancel_;
  std::unique_ptr<CBrovik> print_;
  std::unique_ptr<CBrovik> delete_;
  std::unique_ptr<CBrovik> recurrence_;
  QLabel* header_ = nullptr;
  std::unique_ptr<CFeldora> date_;
  QComboBox* time_ = nullptr;
  QLabel* unreadLabel_ = nullptr;
  QLabel* subscribedLabel_ = nullptr;
  std::unique_ptr<CPelmora> reminder_;
  QLineEdit* subject_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
};
