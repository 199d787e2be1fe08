#pragma once

#include <QFontMetricsF>
#include <QString>
#include <string_view>

namespace zentrel::host {

// `text` on one line of `width` in the font of `metrics`: whole when it fits, else up to the last
// whole word that fits, followed by "…"; a first word wider than the line is cut inside the word,
// since nothing else fits. Line breaks count as spaces. Only what a line can ever show of the text
// (shownText) is measured, however long the text.
QString elidedAtWord(std::string_view text, const QFontMetricsF& metrics, qreal width);

}  // namespace zentrel::host
