/*
 * Paints the help picture in memory at 220 by 200 pixels, from the mode button through the
 * container and the bot list to the arrow. The helpers share one painter and leave their pen and
 * brush set, so a drawing step must choose its own first. A QGuiApplication has to exist, as
 * QPixmap needs one.
 */
#include "ui/bots/PlayersHelpPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(40, 20, 10);
const QColor kPaper(250, 244, 232);
const QColor kAccent(200, 90, 30);

// Centres a badge of radius 10 on the point: at (14, 186) it covers 4 to 24 across and 176 to 196
// down, still inside the picture.
void drawStep(QPainter& p, QPointF at, const QString& number) {
  p.setBrush(kAccent);
  p.setPen(Qt::NoPen);
  p.drawEllipse(at, 10, 10);
  p.setPen(Qt::white);
  p.drawText(QRectF(at.x() - 10, at.y() - 10, 20, 20), Qt::AlignCenter, number);
}

// Rows are 16 high and start 4 below the top, so the third name of a box whose top is 14 begins at
// 14 + 4 + 32 = 50.
void drawList(QPainter& p, const QRectF& box, const QStringList& names) {
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1));
  p.drawRect(box);
  for (int i = 0; i < names.size(); ++i)
    p.drawText(QRectF(box.left() + 4, box.top() + 4 + i * 16, box.width() - 8, 16), Qt::AlignVCenter, names[i]);
}

}  // namespace

QPixmap playersHelpPicture() {
  const int width = 220, height = 200;
  QPixmap pixmap(width, height);
  pixmap.fill(kPaper);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(11);
  p.setFont(font);

  // The mode button, pressed.
  const QRectF modeButton(120, 14, 90, 24);
  p.setBrush(QColor(210, 200, 185));
  p.setPen(QPen(kInk, 1));
  p.drawRect(modeButton);
  p.drawText(modeButton, Qt::AlignCenter, QStringLiteral("CTF Mode"));
  drawStep(p, {modeButton.left() - 4, modeButton.top()}, QStringLiteral("1"));

  const QRectF container(120, 60, 90, 90);
  drawList(p, container, {QStringLiteral("Ranger"), QStringLiteral("Vixen")});
  drawStep(p, {container.left() - 4, container.top()}, QStringLiteral("2"));

  const QRectF botList(10, 14, 80, 176);
  drawList(p, botList,
           {QStringLiteral("Ranger"), QStringLiteral("Vixen"), QStringLiteral("Grunt"), QStringLiteral("Athena"),
            QStringLiteral("Major")});
  drawStep(p, {botList.left() + 4, botList.bottom() - 4}, QStringLiteral("3"));

  // The double-click carries a bot from the list into the container.
  QPainterPath arrow;
  arrow.moveTo(botList.right() - 10, 60);
  arrow.cubicTo(105, 50, 105, 100, container.left() - 6, 100);
  // Without this, drawPath would fill the open curve with the accent brush that drawStep left
  // behind.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kAccent, 2));
  p.drawPath(arrow);
  const QPointF tip(container.left() - 4, 100);
  p.setBrush(kAccent);
  p.drawPolygon(QPolygonF({tip, tip + QPointF(-8, -5), tip + QPointF(-8, 5)}));
  return pixmap;
}
