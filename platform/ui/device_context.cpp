// The device context over QPainter. Shapes and one-pixel lines are laid down
// pixel by pixel where QPainter's own rules differ from the classic ones.
#include "platform/ui/device_context.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QFile>
#include <QPolygon>
#include <QPrinter>
#include <QStringList>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/screen.h"

namespace platform::ui {

namespace {

// Records which constructor made the context; it never changes afterwards, and only a Memory
// context accepts a bitmap through Select.
enum class Kind { Memory, Widget, Image, Printer };

QColor ToQt(Rgb c) { return QColor(c.r, c.g, c.b); }

// The view's own size is passed, so the text needs no terminating null.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Built from width and height because QRect's right() and bottom() are inclusive; GetClipBox
// converts the other way by adding one.
QRect ToQt(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Round falls out of the switch into the shared return, which also catches any value outside the
// enumeration.
Qt::PenCapStyle ToQt(PenCap cap) {
  switch (cap) {
    case PenCap::Square:
      return Qt::SquareCap;
    case PenCap::Flat:
      return Qt::FlatCap;
    case PenCap::Round:
      break;
  }
  return Qt::RoundCap;
}

Qt::PenJoinStyle ToQt(PenJoin join) {
  switch (join) {
    case PenJoin::Bevel:
      return Qt::BevelJoin;
    case PenJoin::Miter:
      return Qt::MiterJoin;
    case PenJoin::Round:
      break;
  }
  return Qt::RoundJoin;
}

// A null pen, or one of width zero or less, outlines nothing; Stroke, Shape and Rectangle all test
// this before drawing an outline.
bool Draws(const Pen& pen) { return pen.style != PenStyle::Null && pen.width > 0; }

// The pixels of a line from a to b, b itself left out.
std::vector<QPoint> LinePixels(Point a, Point b) {
  std::vector<QPoint> pixels;
  // Integer line stepping with dy kept negative, so one error term weighs both axes. Example
  // a=(0,0), b=(3,1): dx=3, dy=-1, error=2; the pixels come out as (0,0), (1,0), (2,1), and the
  // loop stops on reaching (3,1).
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  // The loop ends on reaching b, so b is never plotted and a == b yields no pixels.
  for (Point p = a; p != b;) {
    pixels.emplace_back(p.x, p.y);
    // Both tests can pass in one round, which makes a diagonal step.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
  return pixels;
}

// "&x" shows x underlined and "&&" shows "&". Gives the text as shown and
// the positions of the underlined characters in it.
QString StripPrefixes(const QString& text, std::vector<qsizetype>& underlined) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A lone '&' at the very end has no character after it and is kept. For "&&", the second '&'
    // is appended but not marked. Positions are indexes into the shown text: "&Save && Exit" gives
    // "Save & Exit" with {0}.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') underlined.push_back(shown.size());
    }
    shown += text[i];
  }
  return shown;
}

// Lines break at line feeds and, with word break, between words where the
// next word would pass the width; a word wider than the width keeps its line.
// Lines are one cell height apart, leading ignored.
QStringList LayOutLines(const QString& text, const QFontMetrics& metrics, int width, bool wordBreak) {
  QStringList lines;
  for (QString paragraph : text.split(u'\n')) {
    // A "\r\n" line end leaves a '\r' after splitting, which would otherwise be measured and
    // drawn.
    if (paragraph.endsWith(u'\r')) {
      paragraph.chop(1);
    }
    // Without word break, each paragraph is one line, however wide.
    if (!wordBreak) {
      lines << paragraph;
      continue;
    }
    QString line;
    for (const QString& word : paragraph.split(u' ')) {
      const QString longer = line.isEmpty() ? word : line + u' ' + word;
      // The first word of a line is always taken, even when it is wider than the width on its own.
      // Example: with width 100 and words measuring 60 and 50, "first second" exceeds 100, so the
      // first word ends up alone on its line.
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  return lines;
}

}  // namespace

struct DeviceContext::Impl {
  Kind kind = Kind::Memory;
  QPainter painter;
  QWidget* widget = nullptr;
  QImage* image = nullptr;  // the image drawn into, if any
  QPrinter* printer = nullptr;
  // Counts the StartPage calls that succeeded since StartDoc; StartPage uses it to tell the first
  // page from later ones.
  int pagesStarted = 0;
  // The bitmap handed back on the next Select; while it is non-null, `image` points at its image.
  Bitmap* bitmap = nullptr;
  // Not owned. A null pointer, or a Font whose IsNull is true, falls back to defaultFont.
  const Font* font = nullptr;
  // The widget's font for widget contexts, otherwise a default QFont.
  QFont defaultFont;
  Pen pen = Pen::Solid({0, 0, 0});
  Brush brush = Brush::Solid({255, 255, 255});
  Rgb textColor{0, 0, 0};
  Rgb bkColor{255, 255, 255};
  BkMode bkMode = BkMode::Opaque;
  Point windowOrg;
  // Together with windowOrg this gives the translation viewport minus window, which ApplyOrigins
  // sets and GetClipBox, GetPixel and BitBlt invert.
  Point viewportOrg;
  // The start point for the next LineTo.
  Point current;

  // Drawing calls return early while this is false, so a memory context without a bitmap, or a
  // printer outside StartDoc and EndDoc, draws nothing.
  bool Active() const { return painter.isActive(); }

  // QPainter::begin resets painter settings to their defaults, so the hints and the origin
  // transform are set again on every begin; this is how origins survive re-selecting a bitmap.
  bool Begin(QPaintDevice* device) {
    if (!painter.begin(device)) {
      return false;
    }
    // Shapes land on whole pixels with antialiasing off; text stays smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    ApplyOrigins();
    return true;
  }

  // Example: windowOrg (10,0) and viewportOrg (0,0) map logical x 10 to device x 0. On an inactive
  // painter nothing is set, and Begin applies the origins later.
  void ApplyOrigins() {
    if (Active()) {
      painter.setWorldTransform(
          QTransform::fromTranslate(viewportOrg.x - windowOrg.x, viewportOrg.y - windowOrg.y));
    }
  }

  const QFont& CurrentQFont() const { return font != nullptr && !font->IsNull() ? font->Qt() : defaultFont; }

  // A printer's fonts are measured at its own resolution, not the screen's.
  QFontMetrics Metrics() const {
    return printer != nullptr ? QFontMetrics(CurrentQFont(), printer) : QFontMetrics(CurrentQFont());
  }

  // Pixels are filled rather than stroked wherever a rectangle will do, so
  // edges land exactly.
  void Fill(const QRect& r, Rgb color) {
    // fillRect ignores the painter's pen and brush, so whatever state earlier drawing left on them
    // does not matter.
    if (Active() && !r.isEmpty()) {
      painter.fillRect(r, ToQt(color));
    }
  }

  // Callers check Active first. It replaces the painter's pen, so every later drawing path sets
  // its own.
  void Plot(const std::vector<QPoint>& pixels, Rgb color) {
    if (pixels.empty()) {
      return;
    }
    painter.setPen(QPen(ToQt(color), 1));
    painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
  }

  // Used as it is for polylines, and narrowed to width 1 for the outlines of shapes.
  QPen WidePen() const {
    QPen qpen(ToQt(pen.color), pen.width);
    qpen.setCapStyle(ToQt(pen.cap));
    qpen.setJoinStyle(ToQt(pen.join));
    return qpen;
  }

  // A path through the points with the current pen, last point left out
  // for one-pixel pens.
  void Stroke(std::span<const Point> points) {
    // Fewer than two points make no segment.
    if (!Active() || !Draws(pen) || points.size() < 2) {
      return;
    }
    // Each segment leaves out its own end, which is the next segment's start and is plotted there;
    // only the last point stays blank. Example: (0,0), (2,0), (2,2) plots (0,0), (1,0), (2,0) and
    // (2,1).
    if (pen.width == 1) {
      std::vector<QPoint> pixels;
      for (size_t i = 1; i < points.size(); ++i) {
        const std::vector<QPoint> segment = LinePixels(points[i - 1], points[i]);
        pixels.insert(pixels.end(), segment.begin(), segment.end());
      }
      Plot(pixels, pen.color);
      return;
    }
    // Wider pens go to QPainter, which centres them on the path and finishes the ends with the
    // pen's cap.
    QPolygon polygon;
    for (const Point& p : points) {
      polygon << QPoint(p.x, p.y);
    }
    painter.setPen(WidePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(polygon);
  }

  // Outline of a rectangle, pen.width pixels thick, inside it.
  void Frame(const Rect& r) {
    // The thickness is clamped, so a pen wider than the rectangle fills it instead of spilling
    // out. Example: a 10 by 6 rectangle at the origin with pen width 2 gets rows 0–1 and 4–5 and
    // columns 0–1 and 8–9.
    const int w = std::min({pen.width, r.Width(), r.Height()});
    Fill(QRect(r.left, r.top, r.Width(), w), pen.color);
    Fill(QRect(r.left, r.bottom - w, r.Width(), w), pen.color);
    Fill(QRect(r.left, r.top, w, r.Height()), pen.color);
    Fill(QRect(r.right - w, r.top, w, r.Height()), pen.color);
  }

  // Shapes QPainter draws itself: the inside filled over pixel centres of
  // the whole rectangle, the outline on the pixels just inside its edges.
  template <typename DrawShape>
  void Shape(const Rect& r, DrawShape draw) {
    if (!Active() || r.IsEmpty()) {
      return;
    }
    // The fill is drawn without a pen over the whole rectangle, before the outline, so the outline
    // lies on top.
    if (!brush.null) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQt(brush.color));
      draw(QRectF(r.left, r.top, r.Width(), r.Height()));
    }
    // The selected pen's width is ignored here. A one-pixel outline of the box shrunk by one runs
    // through the last column and row inside the exclusive right and bottom edges.
    if (Draws(pen)) {
      QPen qpen = WidePen();
      qpen.setWidth(1);
      painter.setPen(qpen);
      painter.setBrush(Qt::NoBrush);
      draw(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
  }

  QRect DeviceBounds() const {
    // An image comes first: this covers image contexts and memory contexts with a bitmap.
    // deviceIndependentSize divides by the pixel ratio, so the size is in logical pixels.
    if (image != nullptr) {
      return QRect(QPoint(0, 0), image->deviceIndependentSize().toSize());
    }
    if (printer != nullptr) {
      return QRect(0, 0, printer->width(), printer->height());
    }
    if (widget != nullptr) {
      // Inside a paint event the system clip is the area being repainted; when it is empty, the
      // whole widget counts. A memory context without a bitmap gets an empty rectangle.
      const QRegion system = Active() ? painter.paintEngine()->systemClip() : QRegion();
      return system.isEmpty() ? widget->rect() : system.boundingRect() & widget->rect();
    }
    return {};
  }

  // Fills the text's cells when the background is opaque, then draws.
  void Text(const QRect& cells, const QString& line) {
    if (bkMode == BkMode::Opaque) {
      Fill(cells, bkColor);
    }
    painter.setFont(CurrentQFont());
    painter.setPen(ToQt(textColor));
    // TextDontClip lets glyphs reach past the cells; DrawText sets its own clip.
    painter.drawText(cells, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line);
  }

  // The mnemonic's underline under character `at` of a line drawn in `cells`.
  void Underline(const QRect& cells, const QString& line, qsizetype at) {
    // The underline starts after the advance of the characters before `at`, lies at least one
    // pixel below the baseline, and is at least one pixel thick. Callers have already checked
    // Active.
    const QFontMetrics metrics = Metrics();
    const int left = cells.left() + metrics.horizontalAdvance(line.left(at));
    const int width = metrics.horizontalAdvance(line.at(at));
    const int top = cells.top() + metrics.ascent() + std::max(1, metrics.underlinePos());
    painter.fillRect(QRect(left, top, width, std::max(1, metrics.lineWidth())), ToQt(textColor));
  }
};

// The painter stays inactive until a bitmap is selected.
DeviceContext::DeviceContext() : impl_(std::make_unique<Impl>()) {}

// The widget's font becomes the default font, so text matches the widget. If begin fails, it goes
// unreported and the context simply draws nothing.
DeviceContext::DeviceContext(QWidget& widget) : impl_(std::make_unique<Impl>()) {
  impl_->kind = Kind::Widget;
  impl_->widget = &widget;
  impl_->defaultFont = widget.font();
  impl_->Begin(&widget);
}

DeviceContext::DeviceContext(QImage& image) : impl_(std::make_unique<Impl>()) {
  impl_->kind = Kind::Image;
  impl_->image = &image;
  impl_->Begin(&image);
}

// The painter is not begun here; StartDoc begins it on the printer.
DeviceContext::DeviceContext(QPrinter& printer) : impl_(std::make_unique<Impl>()) {
  impl_->kind = Kind::Printer;
  impl_->printer = &printer;
}

DeviceContext::~DeviceContext() = default;

const Font* DeviceContext::Select(const Font& font) { return Select(&font); }

const Font* DeviceContext::Select(const Font* font) { return std::exchange(impl_->font, font); }

Pen DeviceContext::Select(const Pen& pen) { return std::exchange(impl_->pen, pen); }

Brush DeviceContext::Select(const Brush& brush) { return std::exchange(impl_->brush, brush); }

Bitmap* DeviceContext::Select(Bitmap& bitmap) { return Select(&bitmap); }

// Other kinds return null and keep their target. The painter ends first so nothing more is painted
// on the old image. A null Bitmap is recorded, but the painter stays inactive. Pen, brush, font
// and colours live in Impl, not in the painter, so they carry over.
Bitmap* DeviceContext::Select(Bitmap* bitmap) {
  if (impl_->kind != Kind::Memory) {
    return nullptr;
  }
  if (impl_->Active()) {
    impl_->painter.end();
  }
  impl_->image = nullptr;
  Bitmap* previous = std::exchange(impl_->bitmap, bitmap);
  if (bitmap != nullptr && !bitmap->IsNull()) {
    impl_->image = &bitmap->Image();
    impl_->Begin(impl_->image);
  }
  return previous;
}

const Font* DeviceContext::CurrentFont() const { return impl_->font; }
Pen DeviceContext::CurrentPen() const { return impl_->pen; }
Brush DeviceContext::CurrentBrush() const { return impl_->brush; }

Rgb DeviceContext::SetTextColor(Rgb color) { return std::exchange(impl_->textColor, color); }
Rgb DeviceContext::SetBkColor(Rgb color) { return std::exchange(impl_->bkColor, color); }
BkMode DeviceContext::SetBkMode(BkMode mode) { return std::exchange(impl_->bkMode, mode); }
Rgb DeviceContext::GetTextColor() const { return impl_->textColor; }
Rgb DeviceContext::GetBkColor() const { return impl_->bkColor; }
BkMode DeviceContext::GetBkMode() const { return impl_->bkMode; }

// The new origin affects later drawing at once if the painter is active.
Point DeviceContext::SetWindowOrg(Point origin) {
  const Point previous = std::exchange(impl_->windowOrg, origin);
  impl_->ApplyOrigins();
  return previous;
}

Point DeviceContext::SetViewportOrg(Point origin) {
  const Point previous = std::exchange(impl_->viewportOrg, origin);
  impl_->ApplyOrigins();
  return previous;
}

Point DeviceContext::GetWindowOrg() const { return impl_->windowOrg; }
Point DeviceContext::GetViewportOrg() const { return impl_->viewportOrg; }

// This inverts the painter's transform. Example: a 200 by 100 widget with windowOrg (50,20) and
// viewportOrg (0,0) gives left 50, top 20, right 250, bottom 120.
Rect DeviceContext::GetClipBox() const {
  const QRect device = impl_->DeviceBounds();
  if (device.isEmpty()) {
    return {};
  }
  const int dx = impl_->windowOrg.x - impl_->viewportOrg.x;
  const int dy = impl_->windowOrg.y - impl_->viewportOrg.y;
  return Rect{device.left(), device.top(), device.right() + 1, device.bottom() + 1}.Offset(dx, dy);
}

// The image is checked first, so a memory context reports its bitmap's ratio. Printers and bare
// memory contexts give 1.
double DeviceContext::Scale() const {
  if (impl_->image != nullptr) return impl_->image->devicePixelRatio();
  if (impl_->widget != nullptr) return impl_->widget->devicePixelRatioF();
  return 1.0;
}

int DeviceContext::LogPixelsY() const {
  return impl_->printer != nullptr ? impl_->printer->logicalDpiY() : ScreenDpiY();
}

Size DeviceContext::GetPrintableSize() const {
  const QRect device = impl_->DeviceBounds();
  return {device.width(), device.height()};
}

// Refused while a document is already open. The name is set before begin, which opens the
// document, and the page count restarts.
bool DeviceContext::StartDoc(std::string_view name) {
  QPrinter* printer = impl_->printer;
  if (printer == nullptr || impl_->Active()) {
    return false;
  }
  printer->setDocName(ToQt(name));
  impl_->pagesStarted = 0;
  return impl_->Begin(printer);
}

// The printer has no page before its first one to end, so each page after
// the first begins with a new sheet.
bool DeviceContext::StartPage() {
  if (impl_->printer == nullptr || !impl_->Active()) {
    return false;
  }
  // The first page is the one begin opened. A later page needs newPage; if that fails, the count
  // stays as it was.
  if (impl_->pagesStarted > 0 && !impl_->printer->newPage()) {
    return false;
  }
  ++impl_->pagesStarted;
  return true;
}

// There is nothing to flush; the next StartPage breaks the page. This only reports whether a
// document is open.
bool DeviceContext::EndPage() { return impl_->printer != nullptr && impl_->Active(); }

bool DeviceContext::EndDoc() {
  if (impl_->printer == nullptr || !impl_->Active()) {
    return false;
  }
  // Ending the painter finishes the document; its result is returned.
  return impl_->painter.end();
}

// A PDF file cannot be aborted by the printer itself; the pages written so
// far would make a document that looks finished, so the file goes.
void DeviceContext::AbortDoc() {
  QPrinter* printer = impl_->printer;
  if (printer == nullptr || !impl_->Active()) {
    return;
  }
  const bool aborted = printer->abort();
  // abort may already have ended the painter, so activity is checked again.
  if (impl_->Active()) {
    impl_->painter.end();
  }
  if (!aborted && !printer->outputFileName().isEmpty()) {
    QFile::remove(printer->outputFileName());
  }
}

// Only moves the point; nothing is drawn. The previous point is returned.
Point DeviceContext::MoveTo(int x, int y) { return std::exchange(impl_->current, Point{x, y}); }

void DeviceContext::LineTo(int x, int y) {
  // The current point moves even when nothing is drawn, so the next LineTo continues from (x, y).
  const Point points[] = {impl_->current, {x, y}};
  impl_->Stroke(points);
  impl_->current = {x, y};
}

void DeviceContext::Polyline(std::span<const Point> points) { impl_->Stroke(points); }

// The brush and the frame are both laid down with fillRect, so all edges land on exact pixels.
void DeviceContext::Rectangle(const Rect& r) {
  if (!impl_->Active() || r.IsEmpty()) {
    return;
  }
  if (!impl_->brush.null) {
    impl_->Fill(ToQt(r), impl_->brush.color);
  }
  if (Draws(impl_->pen)) {
    impl_->Frame(r);
  }
}

void DeviceContext::Ellipse(const Rect& r) {
  impl_->Shape(r, [this](const QRectF& box) { impl_->painter.drawEllipse(box); });
}

void DeviceContext::RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) {
  impl_->Shape(r, [this, ellipseWidth, ellipseHeight](const QRectF& box) {
    // Qt takes radii, half the corner ellipse: 20 by 10 gives radii 10 and 5.
    impl_->painter.drawRoundedRect(box, ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
  });
}

void DeviceContext::Polygon(std::span<const Point> points) {
  if (!impl_->Active() || points.size() < 2) {
    return;
  }
  // The fill comes before the outline, so the outline lies on top.
  if (!impl_->brush.null) {
    QPolygonF polygon;
    for (const Point& p : points) {
      polygon << QPointF(p.x + 0.5, p.y + 0.5);
    }
    impl_->painter.setPen(Qt::NoPen);
    impl_->painter.setBrush(ToQt(impl_->brush.color));
    impl_->painter.drawPolygon(polygon);
  }
  // The first point is repeated so the outline closes. With a one-pixel pen the start was plotted
  // by the first segment, so the closing segment's left-out end leaves no gap. The outline is
  // drawn even when the brush is null.
  std::vector<Point> closed(points.begin(), points.end());
  closed.push_back(points.front());
  impl_->Stroke(closed);
}

// Uses the brush passed in, not the selected one; a null brush draws nothing.
void DeviceContext::FillRect(const Rect& r, const Brush& brush) {
  if (!brush.null) {
    impl_->Fill(ToQt(r), brush.color);
  }
}

void DeviceContext::FillSolidRect(const Rect& r, Rgb color) { impl_->Fill(ToQt(r), color); }

// The bottom-right colour owns the top-right and bottom-left corners. Example: a 4 by 3 rectangle
// at the origin paints top row x 0–2 and left column y 0–1 in topLeft, and column x 3 (y 0–2) and
// row y 2 (x 0–3) in bottomRight.
void DeviceContext::Draw3dRect(const Rect& r, Rgb topLeft, Rgb bottomRight) {
  const int w = r.Width();
  const int h = r.Height();
  impl_->Fill(QRect(r.left, r.top, w - 1, 1), topLeft);
  impl_->Fill(QRect(r.left, r.top, 1, h - 1), topLeft);
  impl_->Fill(QRect(r.right - 1, r.top, 1, h), bottomRight);
  impl_->Fill(QRect(r.left, r.bottom - 1, w, 1), bottomRight);
}

void DeviceContext::SetPixel(int x, int y, Rgb color) { impl_->Fill(QRect(x, y, 1, 1), color); }

std::optional<Rgb> DeviceContext::GetPixel(int x, int y) const {
  const QImage* image = impl_->image;
  // Only an image can be read back; widget, printer and bare memory contexts give nothing.
  if (image == nullptr) {
    return std::nullopt;
  }
  // The first device pixel of the logical one.
  const qreal scale = image->devicePixelRatio();
  // The position goes through the same origins as the painter, then the scale: at scale 2 with no
  // origins, logical x 3 reads device column 6.
  const QPoint p(static_cast<int>((x - impl_->windowOrg.x + impl_->viewportOrg.x) * scale),
                 static_cast<int>((y - impl_->windowOrg.y + impl_->viewportOrg.y) * scale));
  if (!image->rect().contains(p)) {
    return std::nullopt;
  }
  // Alpha is dropped.
  const QRgb v = image->pixel(p);
  return Rgb{static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
             static_cast<std::uint8_t>(qBlue(v))};
}

int DeviceContext::DrawText(std::string_view text, const Rect& rect, unsigned format) {
  // The caller's rectangle cannot take results, so CalcRect is cleared and the text is drawn into
  // a copy.
  Rect copy = rect;
  return DrawText(text, copy, format & ~dt::CalcRect);
}

int DeviceContext::DrawText(std::string_view text, Rect& rect, unsigned format) {
  const QFontMetrics metrics = impl_->Metrics();
  std::vector<qsizetype> underlined;
  // With NoPrefix, '&' stays literal and nothing is underlined.
  const QString all = (format & dt::NoPrefix) != 0 ? ToQt(text) : StripPrefixes(ToQt(text), underlined);
  const bool singleLine = (format & dt::SingleLine) != 0;
  // SingleLine keeps line feeds inside the one line.
  QStringList lines = singleLine ? QStringList{all} : LayOutLines(all, metrics, rect.Width(), (format & dt::WordBreak) != 0);
  int widest = 0;
  for (QString& line : lines) {
    // Only lines wider than the rectangle are elided; a negative width is treated as zero.
    if ((format & dt::EndEllipsis) != 0 && metrics.horizontalAdvance(line) > rect.Width()) {
      line = metrics.elidedText(line, Qt::ElideRight, std::max(0, rect.Width()));
    }
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  const int lineHeight = metrics.height();
  // The height depends on the line count alone: 3 lines at 16 give 48.
  const int height = lineHeight * static_cast<int>(lines.size());
  // Measuring works without an active painter, and nothing is drawn.
  if ((format & dt::CalcRect) != 0) {
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
    return height;
  }
  if (!impl_->Active()) {
    return height;
  }
  int y = rect.top;
  // VCenter and Bottom apply only to single lines. Example: rectangle height 30 with a line height
  // of 16 starts at top + 7.
  if (singleLine && (format & dt::VCenter) != 0) {
    y = rect.top + (rect.Height() - lineHeight) / 2;
  } else if (singleLine && (format & dt::Bottom) != 0) {
    y = rect.bottom - lineHeight;
  }
  // save and restore keep the text clip from outliving this call.
  impl_->painter.save();
  impl_->painter.setClipRect(ToQt(rect));
  qsizetype searchFrom = 0;  // where the next line starts in `all`, at the earliest
  for (const QString& line : lines) {
    const int w = metrics.horizontalAdvance(line);
    int x = rect.left;
    // Center wins over Right. A line wider than the rectangle starts left of it and is clipped.
    if ((format & dt::Center) != 0) {
      x = rect.left + (rect.Width() - w) / 2;
    } else if ((format & dt::Right) != 0) {
      x = rect.right - w;
    }
    const QRect cells(x, y, w, lineHeight);
    impl_->Text(cells, line);
    // A shortened line is no longer a piece of `all`; its mnemonic is lost.
    const qsizetype start = underlined.empty() || line.isEmpty() ? -1 : all.indexOf(line, searchFrom);
    // Each line is searched for after the previous match, so a repeated word maps to its own
    // occurrence. An empty or unmatched line draws no underline and leaves searchFrom unchanged.
    if (start >= 0) {
      for (const qsizetype at : underlined) {
        if (at >= start && at < start + line.size()) impl_->Underline(cells, line, at - start);
      }
      searchFrom = start + line.size();
    }
    y += lineHeight;
  }
  impl_->painter.restore();
  return height;
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
  if (!impl_->Active()) {
    return;
  }
  const Size extent = GetTextExtent(text);
  // The cells are one line's advance by the font height, so an opaque background covers exactly
  // the text. '&' is drawn as it is, and there is no wrapping.
  impl_->Text(QRect(x, y, extent.cx, extent.cy), ToQt(text));
}

Size DeviceContext::GetTextExtent(std::string_view text) const {
  const QFontMetrics metrics = impl_->Metrics();
  return {metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

TextMetrics DeviceContext::GetTextMetrics() const {
  const QFontMetrics metrics = impl_->Metrics();
  // QFontMetrics can report a negative leading, so it is clamped to zero.
  return {metrics.height(), metrics.ascent(), metrics.descent(), metrics.averageCharWidth(),
          std::max(0, metrics.leading())};
}

void DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX,
                           int sourceY) {
  // Only a source with an image can be copied from: an image context or a memory context with a
  // bitmap.
  const QImage* from = source.impl_->image;
  if (!impl_->Active() || from == nullptr || width <= 0 || height <= 0) {
    return;
  }
  // The source's own pixels: more than the logical ones on a scaled screen.
  const qreal scale = from->devicePixelRatio();
  // The part is in source image pixels: the logical position goes through the source's origins,
  // then the scale. At scale 2, source (5,5) with width 10 becomes (10,10,20,20). drawImage
  // divides by the ratio again, so a width by height logical block lands at (x, y).
  const QRectF part((sourceX - source.impl_->windowOrg.x + source.impl_->viewportOrg.x) * scale,
                    (sourceY - source.impl_->windowOrg.y + source.impl_->viewportOrg.y) * scale, width * scale,
                    height * scale);
  impl_->painter.save();
  // Source mode replaces destination pixels, alpha included, instead of blending; restore brings
  // the previous mode back.
  impl_->painter.setCompositionMode(QPainter::CompositionMode_Source);
  impl_->painter.drawImage(QPointF(x, y), *from, part);
  impl_->painter.restore();
}

}  // namespace platform::ui
