// The password icon drawn with QPainter in a 32 by 32 design grid.
#include "calendar/resources/password_icon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "calendar/resources/program_icon.h"

namespace {

const QColor kBrass(226, 176, 48);
const QColor kBrassLight(250, 216, 112);
const QColor kBrassDark(150, 104, 20);
const QColor kSteel(120, 128, 146);
const QColor kSteelDark(70, 76, 92);
const QColor kKeyhole(52, 40, 20);

void DrawSmall(QPainter& p) {
  p.setPen(Qt::NoPen);
  // Shackle: an arch of two posts and a bar.
  p.setBrush(kSteelDark);
  p.drawRect(4, 2, 8, 2);
  p.drawRect(3, 3, 2, 5);
  p.drawRect(11, 3, 2, 5);
  // Body with its outline and a keyhole.
  p.setBrush(kBrassDark);
  p.drawRect(2, 7, 12, 8);
  p.setBrush(kBrass);
  p.drawRect(3, 8, 10, 6);
  p.setBrush(kKeyhole);
  p.drawRect(7, 9, 2, 2);
  p.drawRect(7, 11, 2, 2);
}

void DrawLarge(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);

  // The shackle behind the body.
  QPainterPath shackle;
  shackle.moveTo(9.5, 15.0);
  shackle.lineTo(9.5, 10.0);
  shackle.arcTo(QRectF(9.5, 3.0, 13.0, 13.0), 180.0, -180.0);
  shackle.lineTo(22.5, 15.0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kSteelDark, 4.0, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(shackle);
  p.setPen(QPen(kSteel, 2.0, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(shackle);

  // A faint shadow, the body in brass with light from above, its outline.
  const QRectF body(4.5, 14.5, 23.0, 15.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(body.translated(1.0, 1.0), 2.5, 2.5);
  QLinearGradient light(body.topLeft(), body.bottomLeft());
  light.setColorAt(0.0, kBrassLight);
  light.setColorAt(1.0, kBrass);
  p.setBrush(light);
  p.setPen(QPen(kBrassDark, 1.0));
  p.drawRoundedRect(body, 2.5, 2.5);

  // The keyhole: a round head over a narrowing slot.
  p.setPen(Qt::NoPen);
  p.setBrush(kKeyhole);
  p.drawEllipse(QRectF(13.75, 18.0, 4.5, 4.5));
  QPainterPath slot;
  slot.moveTo(15.0, 21.0);
  slot.lineTo(17.0, 21.0);
  slot.lineTo(17.75, 26.5);
  slot.lineTo(14.25, 26.5);
  slot.closeSubpath();
  p.drawPath(slot);
}

}  // namespace

QImage DrawPasswordIcon(int size) { return DrawIconImage(size, DrawSmall, DrawLarge); }

const QIcon& PasswordIcon() {
  static const QIcon icon = IconFromDrawing(DrawPasswordIcon);
  return icon;
}
