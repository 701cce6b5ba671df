// The print dialog and job tests run offscreen in their own home, data, configuration
// and registry prefix, so nothing of the developer's calendar is touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/font.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string root = (std::filesystem::temp_directory_path() / "print_dialog_tests.XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 2;
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TAVLO_PREFIX"}) {
    const std::filesystem::path dir = std::filesystem::path(root) / name;
    std::filesystem::create_directories(dir);
    setenv(name, dir.c_str(), 1);
  }
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    platform::ui::LoadStandardFonts();
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(root);
  return result;
}
