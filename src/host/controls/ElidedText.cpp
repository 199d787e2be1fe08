/*
 * Fits a text on one line of a given width, cutting after the last whole word that still fits with
 * an ellipsis.
 */
#include "host/controls/ElidedText.h"

#include <QTextBoundaryFinder>

#include "host/controls/RichText.h"
#include "host/controls/model/ShownText.h"

namespace zentrel::host {

QString elidedAtWord(std::string_view text, const QFontMetricsF& metrics, qreal width) {
  const QString ellipsis = QStringLiteral("\u2026");
  QString line = displayText(shownText(text));
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (metrics.horizontalAdvance(line) <= width) return line;
  QString fitting;
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
  // Only boundaries that end a word are tried, so the cut never falls after a space; each wider
  // candidate replaces the last until one is too wide.
  for (qsizetype end = words.toNextBoundary(); end > 0; end = words.toNextBoundary()) {
    if (!words.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem)) continue;
    const QString candidate = line.left(end) + ellipsis;
    if (metrics.horizontalAdvance(candidate) > width) break;
    fitting = candidate;
  }
  if (!fitting.isEmpty()) return fitting;
  // No word fits together with the ellipsis, so Qt cuts inside the first word.
  return metrics.elidedText(line, Qt::ElideRight, width);
}

}  // namespace zentrel::host
