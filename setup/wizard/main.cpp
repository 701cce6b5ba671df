// Setup: installs from the medium it lies on, or, as Uninstall.exe in the
// installation directory, uninstalls. It reads what lies beside its own
// file, wherever it was started from.
#include <QApplication>
#include <QFont>
#include <filesystem>
#include <system_error>

#include "calendar/app/os_version.h"
#include "platform/ui/font.h"
#include "setup/wizard/setup_wizard_dlg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  QFont font = QApplication::font();
  font.setFamily("Tahoma");
  QApplication::setFont(font);

  const std::filesystem::path source = QCoreApplication::applicationDirPath().toStdString();
  std::error_code ignored;
  std::filesystem::current_path(source, ignored);
  CSetupWizardDlg wizard(source, OperatingSystemName(SystemOsVersion()));
  wizard.DoModal();
  return 0;
}
