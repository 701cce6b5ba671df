// The find icon drawn in a 32 by 32 design grid; the 16-pixel one is the
// same drawing scaled, with a thicker rim so that the glass stays round.
#include "calendar/find/dialog/find_icon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace {

const QColor kOutline(60, 66, 92);
const QColor kPage(255, 255, 255);
const QColor kLine(196, 200, 214);
const QColor kGlass(214, 226, 250, 200);
const QColor kHandle(56, 46, 248);

QImage Draw(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  const double rim = size <= 16 ? 3.0 : 2.0;

  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kPage);
  p.drawRect(QRectF(3.5, 2.5, 19.0, 24.0));
  p.setPen(QPen(kLine, 2.0));
  for (int y = 8; y <= 20; y += 4) p.drawLine(QPointF(7.0, y), QPointF(19.0, y));

  p.setPen(QPen(kHandle, 5.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(22.0, 22.0), QPointF(28.5, 28.5));
  p.setPen(QPen(kOutline, rim));
  p.setBrush(kGlass);
  p.drawEllipse(QPointF(17.0, 17.0), 7.5, 7.5);
  return image;
}

}  // namespace

const QIcon& FindIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 32, 48}) made.addPixmap(QPixmap::fromImage(Draw(size)));
    return made;
  }();
  return icon;
}
