// The year view as a screen reader reads it: the client area holds the
// strip's date heading, the year entry and a table of days whose rows are
// the month blocks and whose columns are the days 1 to 31. The selected
// day is the focused cell (the year entry while it is active), and every
// move is reported as a focus and selection change.
#pragma once

#include <QAccessibleWidget>
#include <map>
#include <string>

#include "calendar/views/year.h"

class CYearEdit;
class QAccessibleInterface;

class CYearAccessible : public QAccessibleWidget {
 public:
  static constexpr int kRows = 12;
  static constexpr int kColumns = 31;

  // The view and the entry outlive the area's interface.
  CYearAccessible(QWidget* area, const CYear& view, const CYearEdit& entry);
  ~CYearAccessible() override;
  CYearAccessible(const CYearAccessible&) = delete;
  CYearAccessible& operator=(const CYearAccessible&) = delete;

  // A cell's name: the long date heading and its events.
  static std::string DayName(int year, int month, int day, int events);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  QAccessibleInterface* Table() const;
  QAccessibleInterface* Entry() const;
  QAccessibleInterface* Heading() const;
  // The interface of the day's cell; null outside the table.
  QAccessibleInterface* Cell(int month, int day) const;

  // Compares the view with what was last reported and reports the change:
  // a new year, another selected day, the entry taking or giving up the
  // focus, or its text. The window calls it after each of its commands.
  void Update();

  // For the interfaces of the parts.
  const CYear& View() const { return view_; }
  const CYearEdit& YearEntry() const { return entry_; }
  QRect ScreenRect(const platform::ui::Rect& rect) const;

 private:
  struct Shown {
    int year = 0;
    SelectedDate selected;
    bool entryActive = false;
    std::string entryText;
  };
  Shown Current() const;

  const CYear& view_;
  const CYearEdit& entry_;
  QAccessible::Id heading_ = 0;
  QAccessible::Id entryId_ = 0;
  QAccessible::Id table_ = 0;
  Shown shown_;
};
