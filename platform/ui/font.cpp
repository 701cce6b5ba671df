// Fonts sized so that their cell height matches the request in pixels.
#include "platform/ui/font.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

namespace platform::ui {

namespace {

// Default falls through to PreferDefault after the switch, and ClearType gets the same strategy as
// Antialiased.
QFont::StyleStrategy StrategyOf(FontQuality quality) {
  switch (quality) {
    case FontQuality::NonAntialiased:
      return QFont::NoAntialias;
    case FontQuality::Antialiased:
    case FontQuality::ClearType:
      return QFont::PreferAntialias;
    case FontQuality::Default:
      break;
  }
  return QFont::PreferDefault;
}

// This leaves the font at the probed size, so any caller that probes must set the final pixel size
// afterwards.
int CellHeightAt(QFont& font, int pixelSize) {
  font.setPixelSize(pixelSize);
  return QFontMetrics(font).height();
}

// Cell height grows with the pixel size but not in proportion (hinting),
// so start from the proportional guess and walk to the closest size.
void SizeToCellHeight(QFont& font, int cellHeight) {
  const int wanted = std::max(1, cellHeight);
  const int atWanted = std::max(1, CellHeightAt(font, wanted));
  // Scales the wanted size by wanted/atWanted, rounded. For example, wanted 20 with a cell height
  // of 23 at size 20 gives (400 + 11) / 23 = 17.
  int best = std::max(1, (wanted * wanted + atWanted / 2) / atWanted);
  int bestError = std::abs(CellHeightAt(font, best) - wanted);
  // Walks down first, then up, and stops at the first size that is not strictly better. On a tie,
  // the size already found is kept, and going down the walk never passes size 1.
  for (const int step : {-1, 1}) {
    for (int size = best + step; size >= 1; size += step) {
      const int error = std::abs(CellHeightAt(font, size) - wanted);
      if (error >= bestError) {
        break;
      }
      best = size;
      bestError = error;
    }
  }
  // The probes left the font at whatever size was tried last, so the chosen size must be set again
  // here.
  font.setPixelSize(best);
}

}  // namespace

// null starts true, and only the constructor that takes a FontSpec clears it.
struct Font::Impl {
  FontSpec spec;
  QFont font;
  bool null = true;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::Font(const FontSpec& spec) : impl_(std::make_unique<Impl>()) {
  impl_->spec = spec;
  impl_->null = false;
  QFont& f = impl_->font;
  f.setFamily(QString::fromStdString(spec.face));
  // A weight of zero or less means normal weight; any other weight is clamped to 1 through 1000.
  f.setWeight(static_cast<QFont::Weight>(spec.weight > 0 ? std::clamp(spec.weight, 1, 1000) : kWeightNormal));
  f.setUnderline(spec.underline);
  f.setItalic(spec.italic);
  f.setStyleStrategy(StrategyOf(spec.quality));
  if (spec.heightOf == HeightOf::Character) {
    f.setPixelSize(std::max(1, spec.height));  // a pixel size is the em, the character height
  } else {
    SizeToCellHeight(f, spec.height);
  }
}

Font::~Font() = default;
Font::Font(Font&& other) noexcept = default;
Font& Font::operator=(Font&& other) noexcept = default;

bool Font::IsNull() const { return impl_->null; }

const FontSpec& Font::Spec() const { return impl_->spec; }

const QFont& Font::Qt() const { return impl_->font; }

// 720 is 72 points times 10 tenths, and adding 360 rounds half up. For example, 10 pt (100 tenths)
// at 96 dpi gives (9600 + 360) / 720 = 13.
int CharacterHeightOfPoints(int tenthsOfPoint, int dpi) { return (tenthsOfPoint * dpi + 360) / 720; }

void LoadStandardFonts() {
  // The flag is set only once an application exists, so a call made before QGuiApplication is
  // created does nothing and a later call still loads the fonts. Files that are missing are
  // skipped without notice.
  static bool loaded = false;
  if (loaded || QGuiApplication::instance() == nullptr) {
    return;
  }
  loaded = true;
  for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    if (QFile::exists(path)) {
      QFontDatabase::addApplicationFont(path);
    }
  }
}

}  // namespace platform::ui
