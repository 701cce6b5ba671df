// Draws the program icon into an icon theme's layout for the medium:
//
//   tavlo-program-icons <folder> <size>...
//
// writes <folder>/<size>x<size>/apps/tavlocalendar.png for each size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "calendar/resources/program_icon.h"
#include "setup/setup_names.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder> <size>...\n", argv[0]);
    // Status 2 marks wrong usage, apart from 1 for a file that could not be written.
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text that is not a number; a size of zero or less ends the run with status
    // 1.
    const int size = std::atoi(argv[i]);
    const std::string edge = std::to_string(size);
    // A size of 48 gives <folder>/48x48/apps.
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / (edge + "x" + edge) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string file = (folder / (std::string(setup::kIconName) + ".png")).string();
    // The first failure stops the run; files already written for earlier sizes stay.
    if (size <= 0 || error || !DrawProgramIcon(size).save(QString::fromStdString(file), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
