// Fonts by face, cell height in pixels, weight and quality.
#pragma once

#include <memory>
#include <string>

class QFont;

namespace platform::ui {

inline constexpr int kWeightThin = 100;
inline constexpr int kWeightLight = 300;
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

enum class FontQuality { Default, NonAntialiased, Antialiased, ClearType };

// What a font's height measures: the whole cell, or the character alone
// (the cell less its internal leading), as point sizes are given.
enum class HeightOf { Cell, Character };

struct FontSpec {
  std::string face;
  int height = 0;  // in pixels of the device the font is used on
  int weight = kWeightNormal;
  FontQuality quality = FontQuality::Default;
  bool underline = false;
  bool italic = false;
  HeightOf heightOf = HeightOf::Cell;
};

// The character height in pixels of a size in tenths of a point on a device
// of the given dots per inch.
int CharacterHeightOfPoints(int tenthsOfPoint, int dpi);

class Font final {
 public:
  // A null font; selecting it is the same as selecting the default font.
  Font();
  explicit Font(const FontSpec& spec);
  ~Font();
  Font(Font&& other) noexcept;
  Font& operator=(Font&& other) noexcept;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsNull() const;
  const FontSpec& Spec() const;
  // The requested cell height.
  int Height() const { return Spec().height; }

  // For the device context and for code that hands the font to a widget.
  const QFont& Qt() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Makes "Tahoma" available from the fonts-wine package when it is installed;
// otherwise fontconfig picks a substitute. Safe to call more than once.
void LoadStandardFonts();

}  // namespace platform::ui
