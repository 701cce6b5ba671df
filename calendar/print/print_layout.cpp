// Page layout in the printer's device units.
#include "calendar/print/print_layout.h"

#include <utility>

#include "platform/text/text.h"
#include "platform/ui/device_context.h"

namespace {

constexpr const char* kPrintFace = "Times New Roman";
constexpr int kPrintPointsTenths = 140;

}  // namespace

// The font is 140 tenths, that is 14 points, converted into character height with the printer's
// vertical pixels per inch.
CPrintLayout::CPrintLayout(platform::ui::DeviceContext& printerDc)
    : dc_(printerDc),
      font_(platform::ui::FontSpec{kPrintFace,
                                   platform::ui::CharacterHeightOfPoints(kPrintPointsTenths, printerDc.LogPixelsY()),
                                   platform::ui::kWeightLight, platform::ui::FontQuality::Default, false, true,
                                   platform::ui::HeightOf::Character}) {
  // The print font is selected only to measure, and the previous font is restored.
  const platform::ui::Font* previous = dc_.Select(font_);
  const platform::ui::Size printable = dc_.GetPrintableSize();
  const platform::ui::TextMetrics metrics = dc_.GetTextMetrics();
  dc_.Select(previous);
  printableHeight_ = printable.cy;
  // One margin, a tenth-and-a-bit of the width, is used on every side. For example, a printable
  // width of 2200 gives a margin of 200 and a right limit of 2000.
  margin_ = printable.cx / 11;
  rightLimit_ = printable.cx - margin_;
  bottomLimit_ = printable.cy - margin_;
  // Line height includes the font's external leading.
  lineHeight_ = metrics.height + metrics.externalLeading;
}

void CPrintLayout::Start(PrintItem first) {
  item_ = std::move(first);
  step_ = Step::Heading;
  linePosition_ = 0;
  done_ = false;
}

void CPrintLayout::LayOutPage(int page, const NextItem& next) {
  const platform::ui::Font* previous = dc_.Select(font_);
  pageFull_ = false;
  y_ = 0;
  // Steps continue from where the previous page stopped, because step_ and linePosition_ persist
  // between calls.
  while (!done_ && !pageFull_) {
    switch (step_) {
      case Step::Heading:
        HeadingStep();
        break;
      case Step::Subject:
        if (item_.subject.empty()) {
          step_ = Step::Text;
        } else {
          LinesStep(item_.timePrefix + item_.subject, Step::Text);
        }
        break;
      case Step::Text:
        LinesStep(item_.text, Step::Heading);
        // Only after an item's text is fully printed on a page with room left is next asked for
        // another item; false ends the job.
        if (step_ == Step::Heading && !pageFull_ && !next(item_)) done_ = true;
        break;
    }
    // A page too small for even one line would never get further.
    if (pageFull_ && y_ == 0) done_ = true;
  }
  // The page number goes at the right limit, half a margin above the bottom of the printable area.
  dc_.TextOut(rightLimit_, printableHeight_ - margin_ / 2, platform::text::Format("%d", page));
  dc_.Select(previous);
}

void CPrintLayout::HeadingStep() {
  // A heading needs room for two lines. The first on a page sits at the margin, and later ones go
  // two lines below the previous line.
  const int next = y_ + 2 * lineHeight_;
  if (next > bottomLimit_) {
    pageFull_ = true;
    return;
  }
  y_ = y_ == 0 ? margin_ : next;
  dc_.TextOut(margin_, y_, item_.heading);
  step_ = Step::Subject;
}

void CPrintLayout::LinesStep(const std::string& text, Step then) {
  const int width = rightLimit_ - margin_;
  format_.SetText(text, dc_);
  std::string line = format_.NextLine(linePosition_, width);
  // Each line adds a fiftieth of the line height as spacing; a height of 50 gives a step of 51.
  int next = y_ + lineHeight_ + lineHeight_ / 50;
  while (!line.empty()) {
    if (next > bottomLimit_) {
      pageFull_ = true;  // the rest waits for the next page at the saved line position
      return;
    }
    linePosition_ = format_.NextStart();
    // The first line on a page starts at the top margin.
    y_ = y_ == 0 ? margin_ : next;
    dc_.TextOut(margin_, y_, line);
    next = y_ + lineHeight_ + lineHeight_ / 50;
    line = format_.NextLine(linePosition_, width);
  }
  // Resetting the position makes the next text start at its beginning.
  linePosition_ = 0;
  step_ = then;
}
