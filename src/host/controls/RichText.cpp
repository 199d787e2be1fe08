#include "host/controls/RichText.h"

#include <QColor>

#include "host/QtGraphicsContext.h"

namespace zentrel::host {
namespace {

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

QString runStyle(const kit::TextAttributes& attributes) {
  QString style;
  if (attributes.font) {
    style += QStringLiteral("font-size:%1px;font-weight:%2;")
                 .arg(attributes.font->pointSize)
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
  // Qt's rich text knows raised and lowered text, not offsets in points.
  if (attributes.baselineOffset > 0) style += QStringLiteral("vertical-align:super;");
  if (attributes.baselineOffset < 0) style += QStringLiteral("vertical-align:sub;");
  return style;
}

}  // namespace

QString displayText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont toQFont(const kit::Font& font, const QFont& base) {
  QFont converted(base);
  converted.setPixelSize(static_cast<int>(font.pointSize + 0.5));
  converted.setWeight(QFont::Weight(cssWeight(font.weight)));
  return converted;
}

QString toRichText(const kit::AttributedString& text) {
  QString html = QStringLiteral("<span style=\"white-space:pre\">");
  for (const auto& run : text.runs()) {
    html += QStringLiteral("<span style=\"%1\">%2</span>")
                .arg(runStyle(run.attributes), displayText(run.text).toHtmlEscaped());
  }
  return html + QStringLiteral("</span>");
}

std::optional<kit::TextAlignment> paragraphAlignment(const kit::AttributedString& text) {
  for (const auto& run : text.runs())
    if (run.attributes.paragraphStyle) return run.attributes.paragraphStyle->alignment;
  return std::nullopt;
}

Qt::Alignment toQtAlignment(kit::TextAlignment alignment) {
  switch (alignment) {
    case kit::TextAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case kit::TextAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case kit::TextAlignment::Natural:
    case kit::TextAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace zentrel::host
