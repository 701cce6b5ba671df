// The look of the five panels: every control inside the dialog, none over
// another, every text wide enough to be read. With TAVLO_RENDER_DIR set the
// panels are also written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cstdlib>

#include "calendar/recurrence/dialog/tests/dialog_fixture.h"

namespace {

// The width a text needs in its control, decorations included.
int NeededWidth(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return label->fontMetrics().horizontalAdvance(label->text());
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // Push buttons have a generous least width of their own; the text must fit.
    return button->fontMetrics().horizontalAdvance(button->text()) + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
  }
  if (qobject_cast<QAbstractButton*>(widget)) {
    return widget->sizeHint().width();
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    int widest = 0;
    for (int k = 0; k < list->count(); ++k) {
      widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(k)));
    }
    QStyleOptionComboBox option;
    option.initFrom(list);
    return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 0), list).width();
  }
  return 0;
}

void SaveWhenAsked(QWidget& dialog, const std::string& name) {
  if (const char* dir = std::getenv("TAVLO_RENDER_DIR")) {
    dialog.grab().save(QString("%1/recurrence_%2.png").arg(dir, QString::fromStdString(name)));
  }
}

struct Look {
  const char* panel;
  const char* rule;  // null for a list of all twenty dates
};

std::string TwentyDates() {
  std::string rule = "020,R,";
  for (int year = 2003; year < 2023; ++year) rule += "0101" + std::to_string(year);
  return rule;
}

TEST_F(RecurrenceDialogTest, PanelsAreReadableAndNothingOverlaps) {
  const Look looks[] = {
      {"unticked", "none"},
      {"year", "001,Y,D,5,09,09,2003,2009"},
      {"month", "001,M,D,2,10,02082003,12132003"},
      {"week", "002,W,#1###5#,01032003,01312003"},
      {"day", "003,D,###,01302003,02082003"},
      {"randomly", nullptr},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.panel);
    Open(look.rule ? look.rule : TwentyDates(), {2003, 9, 30});
    SaveWhenAsked(Dialog(), look.panel);
    std::vector<QWidget*> shown;
    for (QWidget* child : Dialog().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isVisible()) shown.push_back(child);
    }
    for (QWidget* widget : shown) {
      const std::string id = widget->objectName().toStdString();
      EXPECT_TRUE(Dialog().rect().contains(widget->geometry())) << id;
      EXPECT_LE(NeededWidth(widget), widget->width()) << id;
      for (QWidget* other : shown) {
        EXPECT_TRUE(widget == other || !widget->geometry().intersects(other->geometry()))
            << id << " over " << other->objectName().toStdString();
      }
    }
  }
}

}  // namespace
