/*
 * Draws the product icon in code as a rounded square with a white check mark. It is drawn at four
 * sizes into one QIcon, so Qt picks the nearest size for each use.
 */
#include "ui/UProductIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Ryvel::Ui {

namespace {

QPixmap IconPicture(int aSize) {
  QPixmap picture(aSize, aSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = aSize;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
  // Half-pixel inset for clean antialiased edges; the corner radius is a sixth of the size, 8
  // pixels at 48.
  painter.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 6, s / 6);
  QPainterPath tick;
  tick.moveTo(s * 0.22, s * 0.52);
  tick.lineTo(s * 0.42, s * 0.72);
  tick.lineTo(s * 0.78, s * 0.28);
  // The pen is an eighth of the size but at least 2 pixels: 2 at 16 pixels and 6 at 48.
  painter.setPen(QPen(Qt::white, qMax(2.0, s / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
  return picture;
}

} // namespace

QIcon ProductIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48})
    icon.addPixmap(IconPicture(size));
  return icon;
}

} // namespace Ryvel::Ui
