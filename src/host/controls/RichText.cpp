/*
 * Turns kit fonts, attributed strings and alignments into their Qt forms. Every size goes through
 * `legiblePixelSize`, which keeps text no smaller than a floor scaled from the desktop font. An
 * attributed string becomes Qt rich text, one styled span per run inside a span that keeps white
 * space. Plain strings are measured in the desktop font or in a converted kit font.
 */
#include "host/controls/RichText.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "host/QtGraphicsContext.h"

namespace zentrel::host {
namespace {

// The same numbers serve as CSS weights in rich text and, cast, as `QFont::Weight`; any other
// value falls back to regular.
int cssWeight(kit::FontWeight weight) {
  switch (weight) {
    case kit::FontWeight::Regular: return 400;
    case kit::FontWeight::Medium: return 500;
    case kit::FontWeight::Semibold: return 600;
    case kit::FontWeight::Bold: return 700;
    case kit::FontWeight::Black: return 900;
  }
  return 400;
}

// A point size becomes pixels at 72 points per inch: 10 pt on a 96 dpi screen gives 13.33 px.
// Without a screen, 96 dpi is assumed.
qreal desktopFontPixels() {
  const QFont desktop = QGuiApplication::font();
  if (desktop.pixelSize() > 0) return desktop.pixelSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return desktop.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
}

// Only the attributes a run sets are written, so the rest come from the label's own font and
// palette.
QString runStyle(const kit::TextAttributes& attributes, double lowestBaselineOffset) {
  QString style;
  if (attributes.font) {
    style += QStringLiteral("font-size:%1px;font-weight:%2;")
                 .arg(legiblePixelSize(*attributes.font))
                 .arg(cssWeight(attributes.font->weight));
  }
  if (attributes.foregroundColor) {
    const QColor color = toQColor(*attributes.foregroundColor);
    style += QStringLiteral("color:rgba(%1,%2,%3,%4);")
                 .arg(color.red())
                 .arg(color.green())
                 .arg(color.blue())
                 .arg(color.alphaF());
  }
  // Qt's rich text moves no run by points, and its raised and lowered text is drawn smaller. A run
  // raised above the others is raised to sit in the middle of the line, as small text beside a
  // large glyph is.
  if (attributes.baselineOffset > lowestBaselineOffset) style += QStringLiteral("vertical-align:middle;");
  return style;
}

}  // namespace

QString displayText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The floor follows the desktop font: 16 px gives 16 × 11 / 13 = 13.54, rounded to 14, so a 12 pt
// kit font shows at 14 px. At 13.33 px the product is 11.28, which rounds to 11, the lowest floor
// there is.
int legiblePixelSize(const kit::Font& font) {
  constexpr double systemFontSize = 13;
  constexpr double smallSystemFontSize = 11;
  const int smallest = std::max(static_cast<int>(smallSystemFontSize),
                                qRound(desktopFontPixels() * smallSystemFontSize / systemFontSize));
  return std::max(qRound(font.pointSize), smallest);
}

QFont toQFont(const kit::Font& font, const QFont& base) {
  QFont converted(base);
  // Only size and weight are replaced; the family and the rest come from `base`.
  converted.setPixelSize(legiblePixelSize(font));
  converted.setWeight(QFont::Weight(cssWeight(font.weight)));
  return converted;
}

kit::Size desktopSizeOfString(const std::string& text, const std::optional<kit::Font>& font) {
  const QFont desktop = QGuiApplication::font();
  const QFontMetricsF metrics(font ? toQFont(*font, desktop) : desktop);
  return kit::Size{metrics.horizontalAdvance(displayText(text)), metrics.height()};
}

QString toRichText(const kit::AttributedString& text) {
  // `pre` keeps runs of spaces and line breaks as they are in the text.
  QString html = QStringLiteral("<span style=\"white-space:pre\">");
  const auto& runs = text.runs();
  // Only runs above the lowest offset are raised: with offsets 0, 0 and 3, only the third is
  // centred, and if all are equal, none moves. With no runs, this is 0.
  const double lowestBaselineOffset =
      runs.empty() ? 0
                   : std::min_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
                       return a.attributes.baselineOffset < b.attributes.baselineOffset;
                     })->attributes.baselineOffset;
  for (const auto& run : runs) {
    html += QStringLiteral("<span style=\"%1\">%2</span>")
                .arg(runStyle(run.attributes, lowestBaselineOffset), displayText(run.text).toHtmlEscaped());
  }
  return html + QStringLiteral("</span>");
}

std::optional<kit::TextAlignment> paragraphAlignment(const kit::AttributedString& text) {
  // The first run with a paragraph style decides; without one, the caller keeps its own alignment.
  for (const auto& run : text.runs())
    if (run.attributes.paragraphStyle) return run.attributes.paragraphStyle->alignment;
  return std::nullopt;
}

Qt::Alignment toQtAlignment(kit::TextAlignment alignment) {
  switch (alignment) {
    case kit::TextAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case kit::TextAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    // Natural is shown as left, and each alignment is centred vertically.
    case kit::TextAlignment::Natural:
    case kit::TextAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace zentrel::host
