// The calendar program.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "calendar/app/calendar_app.h"
#include "calendar/app/os_version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Without the file, fontconfig picks the nearest font for the name.
  QFontDatabase::addApplicationFont("/usr/share/wine/fonts/tahoma.ttf");
  QFont font = QApplication::font();
  font.setFamily("Tahoma");
  QApplication::setFont(font);

  CCalendarApp theApp(SystemOsVersion());
  theApp.InitInstance();
  return 0;
}
