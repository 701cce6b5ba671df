// A device context over QPainter with the classic drawing conventions:
// no antialiasing of shapes, exclusive right and bottom edges, lines that
// leave out their end point, fonts sized by cell height.
//
// Coordinates are logical; device = logical - window origin + viewport origin.
// Pens, brushes, font, colours and origins are the context's own state and
// survive re-selecting a bitmap.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/ui/colors.h"
#include "platform/ui/geometry.h"

class QImage;
class QPrinter;
class QWidget;

namespace platform::ui {

class Bitmap;
class Font;

enum class PenStyle { Solid, Null };
enum class PenCap { Round, Square, Flat };
enum class PenJoin { Round, Bevel, Miter };

// Width 1 draws single pixels; wider pens are centred on the path.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  Rgb color{};
  PenCap cap = PenCap::Round;
  PenJoin join = PenJoin::Round;

  static constexpr Pen Solid(Rgb c, int w = 1) { return {PenStyle::Solid, w, c}; }
  static constexpr Pen Null() { return {PenStyle::Null, 1, {}}; }
  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  bool null = false;
  Rgb color{};

  static constexpr Brush Solid(Rgb c) { return {false, c}; }
  static constexpr Brush Null() { return {true, {}}; }
  friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

enum class BkMode { Transparent, Opaque };

// DrawText format flags; combine with |.
namespace dt {
inline constexpr unsigned Left = 0x0000;
inline constexpr unsigned Center = 0x0001;
inline constexpr unsigned Right = 0x0002;
inline constexpr unsigned Top = 0x0000;
inline constexpr unsigned VCenter = 0x0004;  // single line only
inline constexpr unsigned Bottom = 0x0008;   // single line only
inline constexpr unsigned WordBreak = 0x0010;
inline constexpr unsigned SingleLine = 0x0020;
inline constexpr unsigned CalcRect = 0x0400;  // measure into the rectangle, draw nothing
inline constexpr unsigned NoPrefix = 0x0800;  // without it "&x" underlines x and "&&" is "&"
inline constexpr unsigned EndEllipsis = 0x8000;
}  // namespace dt

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int externalLeading = 0;  // the space the font suggests between lines
};

class DeviceContext final {
 public:
  // A memory context with nothing selected: drawing does nothing until a
  // bitmap is selected. Every memory context is compatible with every target.
  DeviceContext();
  // Paints the widget; construct only inside its paintEvent.
  explicit DeviceContext(QWidget& widget);
  // Paints an image the caller owns (tests, printing previews).
  explicit DeviceContext(QImage& image);
  // A printer's context: it measures in the printer's device units at once
  // and paints between StartDoc and EndDoc.
  explicit DeviceContext(QPrinter& printer);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Selection returns what was selected before, to be selected back.
  // A null font pointer means the default font; a null bitmap pointer means
  // none. The context does not own what is selected into it.
  const Font* Select(const Font& font);
  const Font* Select(const Font* font);
  Pen Select(const Pen& pen);
  Brush Select(const Brush& brush);
  Bitmap* Select(Bitmap& bitmap);  // memory contexts only
  Bitmap* Select(Bitmap* bitmap);
  const Font* CurrentFont() const;
  Pen CurrentPen() const;
  Brush CurrentBrush() const;

  Rgb SetTextColor(Rgb color);
  Rgb SetBkColor(Rgb color);
  BkMode SetBkMode(BkMode mode);
  Rgb GetTextColor() const;
  Rgb GetBkColor() const;
  BkMode GetBkMode() const;

  Point SetWindowOrg(Point origin);
  Point SetViewportOrg(Point origin);
  Point GetWindowOrg() const;
  Point GetViewportOrg() const;

  // The drawable area in logical coordinates (the bitmap, image or widget).
  Rect GetClipBox() const;
  // Device pixels per logical one: 2 on a screen scaled to 200 %. An
  // off-screen bitmap made at this scale keeps what it holds sharp.
  double Scale() const;
  // Vertical dots per inch: the printer's, or the screen's (see ScreenDpiY).
  int LogPixelsY() const;
  // The area that can be drawn on in device units: a printer page's
  // printable area, the image's or bitmap's size, the widget's size.
  Size GetPrintableSize() const;

  // A printer's document of pages; on other contexts they fail. Pages are
  // started and ended in pairs inside the document. AbortDoc drops what was
  // printed as far as the printer allows; a document printed to a file is
  // removed.
  bool StartDoc(std::string_view name);
  bool StartPage();
  bool EndPage();
  bool EndDoc();
  void AbortDoc();

  // Lines with the current pen; LineTo does not draw (x, y) and moves there.
  Point MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const Point> points);

  // Shapes: outline with the current pen on the outermost pixels, inside
  // with the current brush; nothing at or beyond right and bottom.
  void Rectangle(const Rect& r);
  void Ellipse(const Rect& r);
  // ellipseWidth and ellipseHeight are the corner ellipse's full size.
  void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight);
  void Polygon(std::span<const Point> points);

  void FillRect(const Rect& r, const Brush& brush);
  void FillSolidRect(const Rect& r, Rgb color);
  // A one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
  void Draw3dRect(const Rect& r, Rgb topLeft, Rgb bottomRight);

  void SetPixel(int x, int y, Rgb color);
  // The pixel's colour; none for a widget or outside the bitmap.
  std::optional<Rgb> GetPixel(int x, int y) const;

  // Text is UTF-8 in the current font and text colour; an opaque background
  // fills the text's cells with the background colour first.
  // Returns the height of the text drawn; with dt::CalcRect it sets the
  // rectangle's right and bottom to the text's extent instead of drawing.
  int DrawText(std::string_view text, Rect& rect, unsigned format);
  int DrawText(std::string_view text, const Rect& rect, unsigned format);
  // Text with its top-left cell corner at (x, y).
  void TextOut(int x, int y, std::string_view text);
  // Width and height of one line of text in the current font.
  Size GetTextExtent(std::string_view text) const;
  TextMetrics GetTextMetrics() const;

  // Copies a block of pixels from another context (a memory context with a
  // bitmap, or an image context); both positions are logical in their own
  // context.
  void BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ui
