// The dialogs' icons, drawn with QPainter in the program icon's 32 by 32
// design grid.
#include "calendar/resources/dialog_icons.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QtMath>

#include "calendar/resources/program_icon.h"

namespace {

const QColor kClockFace(255, 255, 255);
const QColor kClockRim(70, 86, 220);
const QColor kHands(40, 44, 60);
const QColor kArrow(40, 150, 70);
const QColor kArrowDark(24, 104, 48);

QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A clock centred in the page's body: rim, face and the hands at ten past
// nine.
void DrawClock(QPainter& p) {
  const QPointF centre(16.0, 20.5);
  p.setPen(QPen(kClockRim, 2.0));
  p.setBrush(kClockFace);
  p.drawEllipse(centre, 7.0, 7.0);
  p.setPen(QPen(kHands, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(-4.0, 0.0));
  p.drawLine(centre, centre + QPointF(2.2, -4.6));
  p.setPen(Qt::NoPen);
  p.setBrush(kHands);
  p.drawEllipse(centre, 1.0, 1.0);
}

// One arrow along a quarter of more of the circle, its head at the end.
void DrawCircleArrow(QPainter& p, double startDegrees, double spanDegrees) {
  const QRectF circle(6.0, 6.0, 20.0, 20.0);
  QPainterPath arc;
  arc.arcMoveTo(circle, startDegrees);
  arc.arcTo(circle, startDegrees, spanDegrees);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kArrow, 4.0, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);

  // The head points along the circle at the arc's end (counter-clockwise
  // for a positive span, as QPainterPath measures angles).
  const double end = qDegreesToRadians(startDegrees + spanDegrees);
  const QPointF tip(16.0 + 10.0 * std::cos(end), 16.0 - 10.0 * std::sin(end));
  const QPointF along(-std::sin(end), -std::cos(end));  // direction of travel
  const QPointF outward(std::cos(end), -std::sin(end));
  QPainterPath head;
  head.moveTo(tip + along * 6.0);
  head.lineTo(tip + outward * 5.0);
  head.lineTo(tip - outward * 5.0);
  head.closeSubpath();
  p.setPen(QPen(kArrowDark, 0.8));
  p.setBrush(kArrow);
  p.drawPath(head);
}

}  // namespace

QImage DrawEventIcon(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  DrawCalendarPage(p);
  DrawClock(p);
  return image;
}

QImage DrawRecurrenceIcon(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  DrawCircleArrow(p, 100.0, 140.0);
  DrawCircleArrow(p, 280.0, 140.0);
  return image;
}

const QIcon& EventIcon() {
  static const QIcon icon = IconFromDrawing(DrawEventIcon);
  return icon;
}

const QIcon& RecurrenceIcon() {
  static const QIcon icon = IconFromDrawing(DrawRecurrenceIcon);
  return icon;
}
