/*
 * Checks how long text is cut to one line. elidedAtWord ends after the last whole word that fits,
 * adds an ellipsis, cuts inside a word only when no whole word fits, and never measures more than
 * shownText keeps of a huge title. The file then checks that a TextFieldPeer label keeps to one
 * line with the full text as tooltip, and that the label, tooltip and accessible names of a huge
 * title are cut to the shown-text limit. Last, it checks that toRichText raises small text to a
 * legible pixel size without using superscript.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "host/controls/ButtonPeer.h"
#include "host/controls/ElidedText.h"
#include "host/controls/RichText.h"
#include "host/controls/TextFieldPeer.h"
#include "host/controls/model/ShownText.h"
#include "kit/appkit/AttributedString.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/TextField.h"
#include "support/Text.h"

namespace {

using testsupport::repeated;
using zentrel::host::elidedAtWord;

QFont testFont() {
  QFont font;
  font.setPixelSize(13);
  return font;
}

TEST(ElidedText, EndsAfterTheLastWholeWordThatFits) {
  const QFontMetricsF metrics(testFont());
  // Half a pixel of slack keeps rounding from dropping a text that is meant to just fit.
  const auto fits = [&metrics](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)) + 0.5; };
  // Each row sizes the line to fit widthOf, which is a text cut mid-word, and expects the cut to
  // fall back to the last whole word. For example, a line as wide as "Bohemian Rhapsody Rem…"
  // shows "Bohemian Rhapsody…".
  static const struct {
    const char* name;
    const char* text;
    const char* widthOf;  // the line is as wide as this text
    const char* expected;
  } cases[] = {
      {"a text that fits shows whole", "Blue Monday", "Blue Monday", "Blue Monday"},
      {"cut after a whole word", "Bohemian Rhapsody Remastered", "Bohemian Rhapsody Rem…", "Bohemian Rhapsody…"},
      {"the separator before the artist stays", " — Ace and Bell", " — Ace an…", " — Ace…"},
      {"punctuation after the last word goes with the rest", "Ace, Bellamy", "Ace, Be…", "Ace…"},
      {"line breaks are spaces", "Blue\nMonday", "Blue Monday", "Blue Monday"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(elidedAtWord(row.text, metrics, fits(row.widthOf)), QString::fromUtf8(row.expected));
  }
}

TEST(ElidedText, CutsInsideAWordOnlyWhenNoWholeWordFits) {
  const QFontMetricsF metrics(testFont());
  for (const char* text : {"Supercalifragilistic expialidocious", " — Supercalifragilistic"}) {
    SCOPED_TRACE(text);
    // The line is as wide as " — Superca…", narrower than the first whole word, so only a cut
    // inside the word can show anything.
    const qreal width = metrics.horizontalAdvance(QStringLiteral(" — Superca…"));
    const QString shown = elidedAtWord(text, metrics, width);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Super"))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
  }
}

// A player's megabyte title: a line wider than any screen still gets no more of it than any line
// could show, so no more of it is ever measured.
TEST(ElidedText, MeasuresOnlyWhatALineCanShow) {
  const QFontMetricsF metrics(testFont());
  // The title is 65,536 repeats of a 13-character phrase, far beyond shownTextLimit.
  const std::string title = repeated("Hostile T\u014Dne ", 1 << 16);
  // A width of 1e9 fits anything, so the only cut left is shownText's, and the result is at most
  // one character past shownTextLimit.
  const QString shown = elidedAtWord(title, metrics, 1e9);
  EXPECT_EQ(shown, QString::fromStdString(zentrel::host::shownText(title)));
  EXPECT_LE(shown.size(), static_cast<qsizetype>(zentrel::host::shownTextLimit) + 1);

  const QString narrow = elidedAtWord(title, metrics, 160);
  EXPECT_TRUE(narrow.startsWith(QStringLiteral("Hostile T\u014Dne"))) << narrow.toStdString();
  EXPECT_TRUE(narrow.endsWith(QStringLiteral("\u2026")));
}

// A label in its window's widget, placed at `width` × 20.
struct PlacedLabel {
  // The peer is built from *field, which relies on declaration order: window and field are
  // initialised before peer.
  explicit PlacedLabel(std::shared_ptr<kit::TextField> kitField, int width) : field(std::move(kitField)), peer(*field, &window) {
    peer.update();
    peer.place(QRect(0, 0, width, 20), true, 1.0, true);
  }
  // The static_cast assumes that a text field's peer widget is a QLabel.
  QLabel& label() const { return *static_cast<QLabel*>(peer.widget()); }

  QWidget window;
  std::shared_ptr<kit::TextField> field;
  zentrel::host::TextFieldPeer peer;
};

TEST(TextFieldPeer, ALabelKeepsToOneLineAndEndsAtAWord) {
  const char* text = "Bohemian Rhapsody — Remastered 2011 — A Night at the Opera";
  PlacedLabel single(kit::TextField::labelWithString(text), 160);
  EXPECT_FALSE(single.label().wordWrap()) << "no second line to show a fragment of";
  EXPECT_TRUE(single.label().text().endsWith(QStringLiteral("…")));
  // With the ellipsis dropped, what remains must be a prefix of the original text.
  EXPECT_TRUE(QString::fromUtf8(text).startsWith(single.label().text().chopped(1)));
  EXPECT_LE(single.label().fontMetrics().horizontalAdvance(single.label().text()), 160);
  EXPECT_EQ(single.label().toolTip(), QString::fromUtf8(text)) << "the whole text under the pointer";

  single.field->setStringValue("Blue");
  single.peer.update();
  EXPECT_EQ(single.label().text(), QStringLiteral("Blue"));
  // A text short enough to show whole clears the tooltip left from the cut one.
  EXPECT_TRUE(single.label().toolTip().isEmpty());

  PlacedLabel wrapping(kit::TextField::wrappingLabelWithString(text), 160);
  EXPECT_TRUE(wrapping.label().wordWrap());
  EXPECT_EQ(wrapping.label().text(), QString::fromUtf8(text));
}

// What a megabyte title leaves in the widgets: the shown line, its tooltip and the names that
// assistive technologies read all end where any line would.
TEST(ControlPeers, AHugeTitleReachesTheWidgetsCut) {
  const std::string title = repeated("Hostile T\u014Dne ", 1 << 16);
  const QString cut = QString::fromStdString(zentrel::host::shownText(title));
  const auto fitsAnyLine = [](const QString& text) {
    return text.size() <= static_cast<qsizetype>(zentrel::host::shownTextLimit) + 1;
  };

  PlacedLabel field(kit::TextField::labelWithString(title), 160);
  EXPECT_TRUE(fitsAnyLine(field.label().text()));
  EXPECT_EQ(field.label().toolTip(), cut);

  QWidget window;
  for (const bool bordered : {false, true}) {
    SCOPED_TRACE(bordered ? "a push button" : "a text link");
    auto kitButton = std::make_shared<kit::Button>(kit::makeRect(0, 0, 160, 20));
    kitButton->setBordered(bordered);
    kitButton->setTitle(title);
    zentrel::host::ButtonPeer peer(*kitButton, &window);
    peer.update();
    const auto* button = static_cast<QAbstractButton*>(peer.widget());
    // The button has a child QLabel. The title may show on the button or on the label, so both are
    // checked against the limit.
    const auto* label = button->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_TRUE(fitsAnyLine(button->text()));
    EXPECT_TRUE(fitsAnyLine(label->text()));
    EXPECT_TRUE(fitsAnyLine(button->accessibleName()));
    EXPECT_FALSE(button->text().isEmpty() && label->text().isEmpty()) << "the title shows somewhere";
  }
}

TEST(RichText, SmallTextIsDrawnAtALegibleSizeAndNotShrunk) {
  // legiblePixelSize raises small font sizes to at least 11 pixels and leaves larger ones as they
  // are.
  EXPECT_GE(zentrel::host::legiblePixelSize(kit::Font::systemFontOfSize(8)), 11);
  EXPECT_GE(zentrel::host::legiblePixelSize(kit::Font::systemFontOfSize(9)), 11);
  EXPECT_EQ(zentrel::host::legiblePixelSize(kit::Font::systemFontOfSize(21)), 21) << "larger sizes stay";

  // The progress bar's counter: a large dot on the line, smaller texts raised beside it.
  kit::TextAttributes dot;
  dot.font = kit::Font::monospacedDigitSystemFontOfSize(21, kit::FontWeight::Black);
  dot.baselineOffset = 2;
  kit::TextAttributes digits;
  digits.font = kit::Font::monospacedDigitSystemFontOfSize(9);
  digits.baselineOffset = 5;
  kit::AttributedString counter("• ", dot);
  counter.append(kit::AttributedString("1:15", digits));
  const QString html = zentrel::host::toRichText(counter);
  // The digits' baseline offset must not become a superscript, which Qt draws smaller.
  // vertical-align:middle is used instead, and the 9 px size must not appear at all.
  EXPECT_FALSE(html.contains(QStringLiteral("super"))) << "Qt draws raised text smaller";
  EXPECT_FALSE(html.contains(QStringLiteral("font-size:9px")));
  EXPECT_TRUE(html.contains(QStringLiteral("vertical-align:middle"))) << html.toStdString();
}

}  // namespace
