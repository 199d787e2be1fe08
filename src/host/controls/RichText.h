#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "kit/appkit/AttributedString.h"
#include "kit/appkit/Font.h"
#include "kit/foundation/Geometry.h"

namespace zentrel::host {

// Text for the desktop's widgets: Windows line ends become plain line feeds.
QString displayText(const std::string& text);

// The pixel size the desktop shows a kit font at. kit's points are the desktop's logical pixels,
// but no text is smaller than the desktop's small font (its own font as 11 is to 13), nor than
// 11 pixels: kit's smallest sizes were chosen for denser screens, where they can still be read.
int legiblePixelSize(const kit::Font& font);

QFont toQFont(const kit::Font& font, const QFont& base);

// kit's measure of a line of text (see kit/appkit/StringDrawing.h) with the desktop's fonts.
kit::Size desktopSizeOfString(const std::string& text, const std::optional<kit::Font>& font);

// The runs as Qt rich text (HTML), each with its font, colour and raised or lowered baseline.
QString toRichText(const kit::AttributedString& text);

// The alignment of the first run that has a paragraph style, if any.
std::optional<kit::TextAlignment> paragraphAlignment(const kit::AttributedString& text);

Qt::Alignment toQtAlignment(kit::TextAlignment alignment);

}  // namespace zentrel::host
