// The pages of a print job: for each event a date heading, the time and
// subject, then the free text, word-wrapped to the page in the print font,
// with the page number at the foot. A subject or text cut by the end of a
// page goes on at the top of the next one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "calendar/print/format_line.h"
#include "platform/ui/font.h"

namespace platform::ui {
class DeviceContext;
}

// One event as it is printed.
struct PrintItem {
  std::string heading;     // the long date heading
  std::string timePrefix;  // the time and two blanks, or empty
  std::string subject;
  std::string text;
};

class CPrintLayout final {
 public:
  // Gives the next event to print into the item; false when there is none.
  using NextItem = std::function<bool(PrintItem&)>;

  // Makes the print font on the printer and measures the page with it.
  explicit CPrintLayout(platform::ui::DeviceContext& printerDc);
  CPrintLayout(const CPrintLayout&) = delete;
  CPrintLayout& operator=(const CPrintLayout&) = delete;

  // The first event; nothing is printed until one is given.
  void Start(PrintItem first);
  // Lays out the next page with the print font selected and prints its
  // number; asks for the next event after each one that was finished.
  void LayOutPage(int page, const NextItem& next);
  bool Done() const { return done_; }

  int Margin() const { return margin_; }
  int RightLimit() const { return rightLimit_; }
  int BottomLimit() const { return bottomLimit_; }
  int LineHeight() const { return lineHeight_; }
  const platform::ui::Font& PrintFont() const { return font_; }

 private:
  enum class Step { Heading, Subject, Text };

  void HeadingStep();
  // Prints lines of the text from the saved line position until the text
  // is used up (then goes on to `then`) or the page is full.
  void LinesStep(const std::string& text, Step then);

  platform::ui::DeviceContext& dc_;
  platform::ui::Font font_;
  CFormatLine1 format_;
  int printableHeight_ = 0;
  int margin_ = 0;
  int rightLimit_ = 0;
  int bottomLimit_ = 0;
  int lineHeight_ = 0;

  PrintItem item_;
  Step step_ = Step::Heading;
  std::size_t linePosition_ = 0;
  int y_ = 0;
  bool pageFull_ = false;
  bool done_ = true;
};
