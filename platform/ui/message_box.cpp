// The real message boxes over QMessageBox, the switch between real and
// installed ones, and the scripted boxes of the tests.
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QStyle>

namespace platform::ui {
namespace {

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Title-bar heights kept beside the caption: the icon, three buttons and
// their padding.
constexpr int kTitleBarReserve = 6;

// A plain dialog: a title and a close button, never minimised or maximised.
constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The box's own sizing leaves the caption only 50 pixels besides its text,
// less than a window manager's title bar takes for its icon, buttons and
// padding (some show minimise and maximise even on a fixed-size dialog); a
// strut in the layout keeps the box wide enough for its caption.
int CaptionWidth(const QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
         kTitleBarReserve * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
}

void FitCaption(QMessageBox& box) {
  const int width = CaptionWidth(box);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

int DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return IDYES;
    case Buttons::YesNoDefaultNo:
      return IDNO;
    case Buttons::Ok:
    case Buttons::OkCancel:
      break;
  }
  return IDOK;
}

QMessageBox::StandardButton DefaultButton(Buttons buttons) {
  switch (DefaultAnswer(buttons)) {
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

class QtMessageBoxes final : public MessageBoxes {
 public:
  int Show(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override {
    QMessageBox box(ToQt(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow(), kBoxFlags);
    switch (buttons) {
      case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
      case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
      case Buttons::YesNo:
      case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
      case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    FitCaption(box);
    box.setDefaultButton(DefaultButton(buttons));
    switch (box.exec()) {
      case QMessageBox::Yes:
        return IDYES;
      case QMessageBox::No:
        return IDNO;
      case QMessageBox::Cancel:
        return IDCANCEL;
      case QMessageBox::Ok:
        return IDOK;
      default:
        // Closed by Escape or the title bar on a box without Cancel.
        return buttons == Buttons::Ok ? IDOK : IDCANCEL;
    }
  }
};

QtMessageBoxes gQtBoxes;
MessageBoxes* gCurrent = &gQtBoxes;

}  // namespace

MessageBoxes& CurrentMessageBoxes() { return *gCurrent; }

int ShowMessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
  return gCurrent->Show(text, caption, icon, buttons);
}

ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes& boxes) : previous_(gCurrent) { gCurrent = &boxes; }
ScopedMessageBoxes::~ScopedMessageBoxes() { gCurrent = previous_; }

void ScriptedMessageBoxes::QueueAnswer(int answer) { answers_.push_back(answer); }

int ScriptedMessageBoxes::Show(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
  calls_.push_back(Call{text, caption, icon, buttons});
  if (answers_.empty()) {
    return DefaultAnswer(buttons);
  }
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform::ui
