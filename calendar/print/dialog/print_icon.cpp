// The printer icon drawn with QPainter in a 32 by 32 design grid.
#include "calendar/print/dialog/print_icon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "calendar/resources/program_icon.h"

namespace {

const QColor kBody(96, 104, 128);
const QColor kBodyLight(150, 158, 182);
const QColor kOutline(52, 58, 78);
const QColor kPaper(255, 255, 255);
const QColor kInk(70, 86, 220);  // the program icon's heading blue
const QColor kLamp(80, 200, 100);

void DrawSmall(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  p.drawRect(1, 6, 14, 7);
  p.setBrush(kBodyLight);
  p.drawRect(2, 7, 12, 5);
  p.setBrush(kOutline);
  p.drawRect(3, 1, 10, 6);
  p.setBrush(kPaper);
  p.drawRect(4, 2, 8, 5);
  p.drawRect(4, 11, 8, 4);
  p.setBrush(kInk);
  p.drawRect(5, 3, 5, 1);
  p.drawRect(5, 5, 6, 1);
  p.drawRect(5, 12, 6, 1);
  p.setBrush(kLamp);
  p.drawRect(12, 8, 1, 1);
}

void DrawLarge(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);

  // The sheet waiting at the back.
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kPaper);
  p.drawRect(QRectF(8.5, 2.5, 15.0, 12.0));
  p.setPen(QPen(kInk, 1.2));
  for (const double y : {5.5, 8.0, 10.5}) p.drawLine(QPointF(11.0, y), QPointF(y == 10.5 ? 17.0 : 21.0, y));

  // The body with its shadow, a lighter top and a green lamp.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(QRectF(3.0, 13.0, 27.0, 12.0), 2.5, 2.5);
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kBody);
  p.drawRoundedRect(QRectF(2.5, 12.5, 27.0, 12.0), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kBodyLight);
  p.drawRoundedRect(QRectF(4.0, 14.0, 24.0, 4.0), 1.5, 1.5);
  p.setBrush(kLamp);
  p.drawEllipse(QRectF(24.0, 19.5, 2.5, 2.5));

  // The printed page coming out at the front.
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kPaper);
  p.drawRect(QRectF(8.5, 20.5, 15.0, 10.0));
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(QPointF(11.0, 24.0), QPointF(21.0, 24.0));
  p.drawLine(QPointF(11.0, 27.0), QPointF(18.0, 27.0));
}

}  // namespace

QImage DrawPrintIcon(int size) { return DrawIconImage(size, DrawSmall, DrawLarge); }

const QIcon& PrintIcon() {
  static const QIcon icon = IconFromDrawing(DrawPrintIcon);
  return icon;
}
