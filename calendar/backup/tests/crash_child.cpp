// Runs one import or export on the calendar of its environment and writes a
// dot to its standard output after every 100 records, so that the crash
// test can kill it at a chosen moment. "D" means it finished.
//
//   backup_crash_child import|export <file>
#include <unistd.h>

#include <cstring>
#include <string>

#include "calendar/backup/event_transfer.h"
#include "calendar/backup/work_progress.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/ui/message_box.h"

namespace {

class DottedProgress final : public WorkProgress {
 public:
  void Open(int) override {}
  void SetRange(int) override {}
  void SetPos(int) override {}
  void Pump() override {
    if (++pumps_ % 100 == 0) (void)::write(STDOUT_FILENO, ".", 1);
  }
  bool Continue() const override { return true; }
  void Close() override {}

 private:
  int pumps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  DottedProgress progress;
  CCalendarSet set;
  CLogonSet settings;
  settings.Open();
  CEventTransfer transfer(set, settings, progress, {});
  const bool done = std::strcmp(argv[1], "import") == 0 ? transfer.ImportEvents(argv[2]) == 1
                                                         : transfer.ExportEvents(argv[2]);
  (void)::write(STDOUT_FILENO, "D", 1);
  return done && boxes.Calls().empty() ? 0 : 1;
}
