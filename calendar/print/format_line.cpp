// Lines grow one character at a time until they reach the width, so a line
// is exactly as long as the printer's own measure allows.
#include "calendar/print/format_line.h"

#include <algorithm>

#include "platform/ui/device_context.h"

namespace {

constexpr std::string_view kTabAsBlanks = "          ";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The byte after the character that starts at `at`: characters are UTF-8
// and are never measured in halves.
std::size_t NextCharacter(const std::string& text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

void CFormatLine1::SetText(std::string_view text, const platform::ui::DeviceContext& dc) {
  text_.clear();
  for (char c : text) {
    if (c == '\t') {
      text_ += kTabAsBlanks;
    } else {
      text_ += c;
    }
  }
  dc_ = &dc;
  next_ = 0;
}

std::string CFormatLine1::NextLine(std::size_t start, int width) {
  if (start >= text_.size()) {
    next_ = start;
    return {};
  }
  std::size_t end = start;  // the candidate is text_[start, end)
  bool reachedWidth = false;
  while (true) {
    end = NextCharacter(text_, end);
    if (IsLineEnd(text_[end - 1])) {
      // A carriage return takes its line feed along. A line feed alone ends
      // the line by itself: texts typed here carry no carriage returns.
      if (text_[end - 1] == '\r' && end < text_.size() && text_[end] == '\n') ++end;
      break;
    }
    if (dc_->GetTextExtent(std::string_view(text_).substr(start, end - start)).cx >= width) {
      reachedWidth = true;
      break;
    }
    if (end >= text_.size()) break;
  }
  if (reachedWidth && end < text_.size()) {
    const std::string_view candidate = std::string_view(text_).substr(start, end - start);
    const std::size_t lastBlank = candidate.find_last_of(' ');
    if (lastBlank != std::string_view::npos && candidate.back() != ' ' && !IsLineEnd(text_[end])) {
      end = start + lastBlank + 1;  // the word that did not fit starts the next line
    }
  }
  std::string line = text_.substr(start, end - start);
  std::replace_if(line.begin(), line.end(), IsLineEnd, ' ');
  next_ = end;
  return line;
}
