/*
 * Turns kit symbol names into pixmaps through a fixed table that maps each name to a freedesktop
 * icon-theme name and a drawing function. symbolPixmap prefers the theme's icon, recoloured by
 * templated when tinted, and falls back to the drawing; drawnSymbolPixmap always draws. Drawings
 * work on a 24-unit square scaled to the pixmap's smaller side, and shapes take the pen's colour
 * as their fill, so no drawing function needs a colour of its own.
 */
#include "host/SymbolIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <string_view>

#include "host/TemplateImage.h"

namespace zentrel::host {
namespace {

// Every drawing is made on a 24-unit square, centred in the pixmap at its smaller side.
constexpr qreal designSize = 24.0;
// In design units, scaled with the square: at a 48-pixel side the stroke is 4.4 pixels wide.
constexpr qreal strokeWidth = 2.2;

void fillTriangle(QPainter& painter, QPointF a, QPointF b, QPointF c) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  // Filled with the pen's colour rather than the brush, so solid shapes match the strokes whatever
  // brush is set.
  painter.fillPath(path, painter.pen().color());
}

void drawPlay(QPainter& painter) { fillTriangle(painter, {7, 4}, {20, 12}, {7, 20}); }

void drawPause(QPainter& painter) {
  const QColor color = painter.pen().color();
  // Without a pen the bars are only filled, so no stroke outline widens them beyond 4.2 units.
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(QRectF(6, 4.5, 4.2, 15), 1, 1);
  painter.drawRoundedRect(QRectF(13.8, 4.5, 4.2, 15), 1, 1);
}

void drawBackward(QPainter& painter) {
  fillTriangle(painter, {12, 6}, {1.5, 12}, {12, 18});
  fillTriangle(painter, {22.5, 6}, {12, 12}, {22.5, 18});
}

void drawForward(QPainter& painter) {
  fillTriangle(painter, {1.5, 6}, {12, 12}, {1.5, 18});
  fillTriangle(painter, {12, 6}, {22.5, 12}, {12, 18});
}

// An arrowhead at `tip` pointing right (`direction` 1) or left (-1).
void arrowHead(QPainter& painter, QPointF tip, int direction) {
  const qreal back = 4.0 * direction;
  // The tip is pushed 1.2 units ahead and the base sits 4 back; for tip (20, 7) rightward the
  // points are (21.2, 7), (16, 3.5) and (16, 10.5), covering the line's end at 19.
  fillTriangle(painter, tip + QPointF(direction * 1.2, 0), tip + QPointF(-back, -3.5), tip + QPointF(-back, 3.5));
}

void drawShuffle(QPainter& painter) {
  QPainterPath down;
  down.moveTo(3, 7);
  down.lineTo(7, 7);
  // Both control points at x 12 give an S-curve from (7, 7) down to (17, 17); the up path mirrors
  // it, so the two cross at the centre.
  down.cubicTo(12, 7, 12, 17, 17, 17);
  down.lineTo(19, 17);
  QPainterPath up;
  up.moveTo(3, 17);
  up.lineTo(7, 17);
  up.cubicTo(12, 17, 12, 7, 17, 7);
  up.lineTo(19, 7);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(down);
  painter.drawPath(up);
  arrowHead(painter, {20, 7}, 1);
  arrowHead(painter, {20, 17}, 1);
}

void drawRepeatLoop(QPainter& painter) {
  QPainterPath top;
  top.moveTo(4, 13);
  top.lineTo(4, 10);
  // Negative sweep runs clockwise on screen, from the arc's left point (4, 9) round to its top (7,
  // 6); the bottom path mirrors this from (20, 15) to (17, 18).
  top.arcTo(QRectF(4, 6, 6, 6), 180, -90);
  top.lineTo(18, 6);
  QPainterPath bottom;
  bottom.moveTo(20, 11);
  bottom.lineTo(20, 14);
  bottom.arcTo(QRectF(14, 12, 6, 6), 0, -90);
  bottom.lineTo(6, 18);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(top);
  painter.drawPath(bottom);
  arrowHead(painter, {19, 6}, 1);
  arrowHead(painter, {5, 18}, -1);
}

void drawRepeat(QPainter& painter) { drawRepeatLoop(painter); }

void drawRepeatOne(QPainter& painter) {
  drawRepeatLoop(painter);
  QPainterPath one;
  one.moveTo(10.5, 10.5);
  one.lineTo(12.5, 9.5);
  one.lineTo(12.5, 14.8);
  // A thinner pen keeps the figure inside the loop's inner space.
  painter.setPen(QPen(painter.pen().color(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(one);
}

void drawLine(QPainter& painter, QPointF from, QPointF to) {
  QPainterPath line;
  line.moveTo(from);
  line.lineTo(to);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(line);
}

void drawArrowUpToLine(QPainter& painter) {
  drawLine(painter, {5, 4}, {19, 4});
  drawLine(painter, {12, 20}, {12, 11});
  fillTriangle(painter, {12, 7}, {17, 12.5}, {7, 12.5});
}

void drawArrowDownCircle(QPainter& painter) {
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  drawLine(painter, {12, 6.5}, {12, 13});
  fillTriangle(painter, {12, 17.5}, {8, 13}, {16, 13});
}

void drawLineHorizontalThree(QPainter& painter) {
  for (const qreal y : {6.0, 12.0, 18.0}) drawLine(painter, {4, y}, {20, y});
}

struct Symbol {
  std::string_view name;
  const char* themeName;
  void (*draw)(QPainter& painter);
};

// Every symbol name that the program's scenes and controllers use.
constexpr std::array<Symbol, 10> symbols{{
    {"play.fill", "media-playback-start", drawPlay},
    {"pause.fill", "media-playback-pause", drawPause},
    {"backward.fill", "media-skip-backward", drawBackward},
    {"forward.fill", "media-skip-forward", drawForward},
    {"shuffle", "media-playlist-shuffle", drawShuffle},
    {"repeat", "media-playlist-repeat", drawRepeat},
    {"repeat.1", "media-playlist-repeat-song", drawRepeatOne},
    {"arrow.up.to.line", "go-top", drawArrowUpToLine},
    {"arrow.down.circle", "document-save", drawArrowDownCircle},
    {"line.horizontal.3", "open-menu", drawLineHorizontalThree},
}};

// Unknown names give nullptr, which both public functions turn into a null pixmap.
const Symbol* findSymbol(std::string_view name) {
  for (const auto& symbol : symbols)
    if (symbol.name == name) return &symbol;
  return nullptr;
}

QPixmap emptyPixmap(QSize size, qreal devicePixelRatio) {
  // Sized in device pixels but reported in logical ones: 16×16 at ratio 2 holds 32×32 pixels.
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap drawn(const Symbol& symbol, QSize size, qreal devicePixelRatio, QColor color) {
  QPixmap pixmap = emptyPixmap(size, devicePixelRatio);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(size.width(), size.height());
  // For a 30×20 size the side is 20, the square is shifted 5 right and scaled by 20/24.
  painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
  painter.scale(side / designSize, side / designSize);
  painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  symbol.draw(painter);
  return pixmap;
}

}  // namespace

QPixmap drawnSymbolPixmap(const std::string& symbolName, QSize size, qreal devicePixelRatio, QColor colour) {
  const Symbol* symbol = findSymbol(symbolName);
  // An empty size returns before any painter is made on a pixmap of no pixels.
  if (!symbol || size.isEmpty()) return QPixmap();
  return drawn(*symbol, size, devicePixelRatio, colour);
}

QPixmap symbolPixmap(const std::string& symbolName, QSize size, qreal devicePixelRatio,
                     std::optional<QColor> tint, QColor untinted) {
  const Symbol* symbol = findSymbol(symbolName);
  if (!symbol || size.isEmpty()) return QPixmap();
  const QIcon themed = QIcon::fromTheme(QString::fromLatin1(symbol->themeName));
  const QPixmap icon = themed.isNull() ? QPixmap() : themed.pixmap(size, devicePixelRatio);
  // A missing theme icon, or a theme with no pixmap at this size, falls back to the drawing.
  if (icon.isNull()) return drawn(*symbol, size, devicePixelRatio, tint.value_or(untinted));
  return tint ? templated(icon, *tint) : icon;
}

}  // namespace zentrel::host
