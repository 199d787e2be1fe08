#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "kit/appkit/AttributedString.h"
#include "kit/appkit/Font.h"

namespace zentrel::host {

// Text for the desktop's widgets: Windows line ends become plain line feeds.
QString displayText(const std::string& text);

// kit's points are the desktop's logical pixels, so sizes go over as pixel sizes.
QFont toQFont(const kit::Font& font, const QFont& base);

// The runs as Qt rich text (HTML), each with its font, colour and raised or lowered baseline.
QString toRichText(const kit::AttributedString& text);

// The alignment of the first run that has a paragraph style, if any.
std::optional<kit::TextAlignment> paragraphAlignment(const kit::AttributedString& text);

Qt::Alignment toQtAlignment(kit::TextAlignment alignment);

}  // namespace zentrel::host
