// The program icon drawn with QPainter in a 32 by 32 design grid.
#include "calendar/resources/program_icon.h"

#include <QColor>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace {

const QColor kHeading(70, 86, 220);     // the page's heading band
const QColor kHeadingDark(44, 56, 160);
const QColor kOutline(60, 66, 92);
const QColor kPage(255, 255, 255);
const QColor kDay(196, 200, 214);       // an ordinary day
const QColor kMarked(226, 64, 64);      // a day with an event
const QColor kRing(72, 76, 96);

// The small icon, pixel by pixel in spirit: page, heading, a few days.
void DrawSmall(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  p.drawRect(1, 2, 14, 13);
  p.setBrush(kPage);
  p.drawRect(2, 6, 12, 8);
  p.setBrush(kHeading);
  p.drawRect(2, 3, 12, 3);
  p.setBrush(kRing);
  p.drawRect(4, 1, 2, 3);
  p.drawRect(10, 1, 2, 3);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      p.setBrush(row == 1 && column == 2 ? kMarked : kDay);
      p.drawRect(3 + column * 3, 8 + row * 3, 2, 2);
    }
  }
}

void DrawLarge(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  DrawCalendarPage(p);

  // Days: four rows of six, the selected one larger and blue, one with an
  // event in red.
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      const QRectF cell(5.25 + column * 3.75, 15.5 + row * 3.5, 2.5, 2.25);
      if (row == 1 && column == 2) {
        p.setBrush(kHeading);
        p.drawRoundedRect(cell.adjusted(-0.75, -0.75, 0.75, 0.75), 0.75, 0.75);
        continue;
      }
      p.setBrush(row == 2 && column == 4 ? kMarked : kDay);
      p.drawRect(cell);
    }
  }
}

}  // namespace

void DrawCalendarPage(QPainter& p) {
  QPainterPath page;
  page.addRoundedRect(QRectF(2.5, 4.5, 27.0, 25.0), 3, 3);

  // A faint shadow below the page, the page, and its heading band clipped
  // to the page's rounded corners.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawPath(page.translated(1.0, 1.0));
  p.setBrush(kPage);
  p.drawPath(page);
  p.save();
  p.setClipPath(page);
  p.fillRect(QRectF(2.0, 4.0, 28.0, 8.5), kHeading);
  p.fillRect(QRectF(2.0, 12.0, 28.0, 1.0), kHeadingDark);
  p.restore();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(page);

  // Binder rings over the heading.
  p.setPen(QPen(kRing, 1.0));
  p.setBrush(QColor(230, 232, 240));
  p.drawRoundedRect(QRectF(8.5, 1.5, 3.0, 6.0), 1.5, 1.5);
  p.drawRoundedRect(QRectF(20.5, 1.5, 3.0, 6.0), 1.5, 1.5);
}

QImage DrawIconImage(int size, void (*small)(QPainter&), void (*large)(QPainter&, int size)) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (size < 24) {
    painter.scale(size / 16.0, size / 16.0);
    small(painter);
  } else {
    large(painter, size);
  }
  painter.end();
  return image;
}

QImage DrawProgramIcon(int size) { return DrawIconImage(size, DrawSmall, DrawLarge); }

namespace {

// Names the sizes at once but draws them only when a pixmap is first asked
// for: a window takes its icon while it starts, and a platform that never
// shows it (or shows one size) should not pay for seven drawings then.
class DrawnIconEngine final : public QIconEngine {
 public:
  explicit DrawnIconEngine(QImage (*draw)(int size)) : draw_(draw) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Drawn().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    if (mode != QIcon::Normal || state != QIcon::Off) return {};
    QList<QSize> sizes;
    for (const int size : kSizes) sizes.append(QSize(size, size));
    return sizes;
  }
  QIconEngine* clone() const override { return new DrawnIconEngine(draw_); }

 private:
  static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

  const QIcon& Drawn() {
    if (drawn_.isNull()) {
      for (const int size : kSizes) drawn_.addPixmap(QPixmap::fromImage(draw_(size)));
    }
    return drawn_;
  }

  QImage (*draw_)(int size);
  QIcon drawn_;
};

}  // namespace

QIcon IconFromDrawing(QImage (*draw)(int size)) { return QIcon(new DrawnIconEngine(draw)); }

const QIcon& ProgramIcon() {
  static const QIcon icon = IconFromDrawing(DrawProgramIcon);
  return icon;
}
