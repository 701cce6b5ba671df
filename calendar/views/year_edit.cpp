// Year entry: measuring and painting the text, caret and selection, and
// passing the editing keys to the buffer.
#include "calendar/views/year_edit.h"

#include "common/region_paint.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

using platform::ui::Rgb;

// Fixed colours for the field; only the selection highlight comes from the system colours.
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kFrame{127, 157, 185};
constexpr Rgb kText{0, 0, 0};
constexpr Rgb kSelectedText{255, 255, 255};
constexpr Rgb kCaret{0, 0, 0};

}  // namespace

void CYearEdit::SetRect(const platform::ui::Rect& outer) {
  // An unchanged rectangle keeps the inner one as it is.
  if (outer == outer_) {
    return;
  }
  outer_ = outer;
  // The inner area lies 2 pixels inside the outer edge on each side. It holds the text and the
  // caret, and the ring around it holds the frame.
  inner_ = outer.Deflated(2, 2);
}

void CYearEdit::Activate(platform::ui::DeviceContext& dc) {
  buffer_.Activate();
  // The caret is shown at once on activation, whatever phase the blink was in.
  caretHidden_ = false;
  Redraw(dc);
}

void CYearEdit::Deactivate(platform::ui::DeviceContext& dc) {
  buffer_.Deactivate();
  Redraw(dc);
}

void CYearEdit::ClickAt(int x, platform::ui::DeviceContext& dc) {
  buffer_.PlaceCaret(views::CaretPositionAt(boxes_, x));
  caretHidden_ = false;
  Redraw(dc);
}

void CYearEdit::DragTo(int x, platform::ui::DeviceContext& dc) {
  // There is nothing to drag while inactive or with no characters measured; boxes_ comes from the
  // last draw.
  if (!buffer_.IsActive() || boxes_.empty()) {
    return;
  }
  const int caretX = views::CaretX(boxes_, buffer_.Caret(), 0);
  // Half the first character's width is a dead zone. With an 8-pixel box and the caret at x 50, a
  // drag to 55 extends the selection right by one character, and a drag to 53 does nothing. Each
  // call moves at most one step.
  const int half = (boxes_.front().right - boxes_.front().left) / 2;
  if (x < caretX - half) {
    Left(true, dc);
  } else if (x > caretX + half) {
    Right(true, dc);
  }
}

void CYearEdit::TypeDigit(char digit, platform::ui::DeviceContext& dc) {
  buffer_.TypeDigit(digit);
  Redraw(dc);
}

void CYearEdit::Delete(platform::ui::DeviceContext& dc) {
  buffer_.Delete();
  Redraw(dc);
}

void CYearEdit::Left(bool shift, platform::ui::DeviceContext& dc) {
  buffer_.Left(shift);
  Redraw(dc);
}

void CYearEdit::Right(bool shift, platform::ui::DeviceContext& dc) {
  buffer_.Right(shift);
  Redraw(dc);
}

void CYearEdit::Home(bool shift, platform::ui::DeviceContext& dc) {
  buffer_.Home(shift);
  Redraw(dc);
}

void CYearEdit::End(bool shift, platform::ui::DeviceContext& dc) {
  buffer_.End(shift);
  Redraw(dc);
}

bool CYearEdit::Commit(platform::ui::DeviceContext& dc) {
  if (!buffer_.Commit()) {
    return false;
  }
  // There is no redraw when the buffer reports that nothing changed.
  Redraw(dc);
  return true;
}

void CYearEdit::SetYear(int year, platform::ui::DeviceContext* dc) {
  buffer_.SetYear(year);
  // Without a context, only the buffer changes; the new year appears at the next draw.
  if (dc != nullptr) {
    Redraw(*dc);
  }
}

void CYearEdit::BlinkStep(platform::ui::DeviceContext& dc) {
  caretHidden_ = !caretHidden_;
  Redraw(dc);
}

// Off-screen, so that the caret's blinking never flickers the digits.
void CYearEdit::Redraw(platform::ui::DeviceContext& dc) {
  // Nothing is drawn before Connect has given a font and SetRect a non-empty rectangle.
  if (!CanDraw()) {
    return;
  }
  // Draws into the region's off-screen context; Finish then puts the result onto dc.
  CRegionPaint region(dc, outer_);
  Draw(region.Dc());
  region.Finish();
}

void CYearEdit::Draw(platform::ui::DeviceContext& dc) {
  if (!CanDraw()) {
    return;
  }
  const platform::ui::Font* oldFont = dc.Select(*font_);
  // Measure must run before DrawText, because DrawText places each digit, highlight and caret from
  // boxes_.
  Measure(dc);
  dc.FillSolidRect(outer_, kBackground);
  dc.Draw3dRect(outer_, kFrame, kFrame);
  DrawText(dc);
  dc.Select(oldFont);
}

bool CYearEdit::CanDraw() const { return font_ != nullptr && !outer_.IsEmpty(); }

// Character by character, so that each box is where its digit is drawn.
void CYearEdit::Measure(platform::ui::DeviceContext& dc) {
  const std::string& text = buffer_.EditText();
  const int textWidth = dc.GetTextExtent(text).cx;
  // Centres the string in the inner area. For example, inner left 10, width 60 and text width 32
  // give a first box starting at 10 + (60 - 32)/2 = 24.
  int left = inner_.left + (inner_.Width() - textWidth) / 2;
  boxes_.clear();
  for (char character : text) {
    const int right = left + dc.GetTextExtent(std::string_view(&character, 1)).cx;
    boxes_.push_back({left, right});
    left = right;
  }
}

void CYearEdit::DrawText(platform::ui::DeviceContext& dc) const {
  using namespace platform::ui;
  dc.FillSolidRect(inner_, kBackground);
  const Rgb oldText = dc.SetTextColor(kText);
  // Transparent, so the highlight filled behind a selected digit stays visible.
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  const std::string& text = buffer_.EditText();
  for (std::size_t k = 0; k < boxes_.size(); ++k) {
    // The buffer's selection test is called with the loop index plus one.
    const bool selected = buffer_.IsSelected(static_cast<int>(k) + 1);
    const Rect box{boxes_[k].left, inner_.top, boxes_[k].right, inner_.bottom};
    if (selected) {
      dc.FillSolidRect(box, GetSysColor(SysColor::Highlight));
    }
    dc.SetTextColor(selected ? kSelectedText : kText);
    // Each digit is centred in its own box, across the full outer height.
    dc.DrawText(std::string_view(&text[k], 1), Rect{box.left, outer_.top, box.right, outer_.bottom},
                dt::Center | dt::VCenter | dt::SingleLine);
  }
  // The caret is drawn only while editing, and not during the blink's hidden phase.
  if (buffer_.IsActive() && !caretHidden_) {
    const Pen oldPen = dc.Select(Pen::Solid(kCaret));
    const int x = views::CaretX(boxes_, buffer_.Caret(), inner_.left + inner_.Width() / 2);
    dc.MoveTo(x, inner_.top);
    dc.LineTo(x, inner_.bottom);
    dc.Select(oldPen);
  }
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
}
