// The calendar program.
#include <QApplication>
#include <QFont>

#include "calendar/app/calendar_app.h"
#include "calendar/app/os_version.h"
#include "platform/ui/font.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Without the file, fontconfig picks the nearest font for the name.
  platform::ui::LoadStandardFonts();
  QFont font = QApplication::font();
  font.setFamily("Tahoma");
  QApplication::setFont(font);

  CCalendarApp theApp(SystemOsVersion());
  theApp.InitInstance();
  return 0;
}
