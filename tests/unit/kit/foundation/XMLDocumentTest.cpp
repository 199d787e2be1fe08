/*
 * Tests kit::XMLDocument, whose rootElement is empty unless the whole text is one well-formed
 * document within the size and depth caps. Elements reached through elementsForName give their
 * text through stringValue and doubleValue. The tables check which texts parse and that lookup
 * sees direct children only. They check that text comes back as written after references and line
 * ends are handled, and that a number must fill the whole text. The last test checks that entities
 * declared in a DTD are neither expanded nor fetched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/foundation/XMLDocument.h"
#include "support/HostileXML.h"

namespace {

using testsupport::repeated;

// Returns nullopt when there is no root or when the name occurs zero times or more than once, so a
// row cannot pass by reading the wrong element. stringValue itself also gives nullopt for an
// element with no text, as the empty-element rows show.
std::optional<std::string> childText(const std::string& xml, const std::string& name) {
  const auto root = kit::XMLDocument(xml).rootElement();
  if (!root) return std::nullopt;
  const auto children = root->elementsForName(name);
  if (children.size() != 1) return std::nullopt;
  return children[0].stringValue();
}

TEST(XMLDocument, OnlyWellFormedDocumentsHaveElements) {
  static const struct {
    const char* name;
    std::string xml;
    bool hasRoot;
  } cases[] = {
      {"plain", "<app><latestVersion>2.0.1</latestVersion></app>", true},
      {"with declaration and comments", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- beacon -->\n<app/>\n", true},
      {"empty text", "", false},
      {"not XML", "404 page not found", false},
      {"unclosed", "<app><latestVersion>2.0.1</app>", false},
      {"two roots", "<app/><app/>", false},
      {"text after the root", "<app/>trailing", false},
      {"text before the root", "leading<app/>", false},
      {"truncated", "<app><latestVersion>2.0", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::XMLDocument(row.xml).rootElement().has_value(), row.hasRoot);
  }
}

TEST(XMLDocument, ChildrenByNameAnswerNoneOneOrSeveral) {
  // The nested latestVersion is a grandchild, so it must not be among the two results. The two
  // direct children come back in document order.
  const auto root = kit::XMLDocument(
                        "<app><releaseNotes>a</releaseNotes><nested><latestVersion>9</latestVersion></nested>"
                        "<latestVersion>1</latestVersion><latestVersion>2</latestVersion></app>")
                        .rootElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "app");
  EXPECT_TRUE(root->elementsForName("minDeployment").empty());
  EXPECT_EQ(root->elementsForName("releaseNotes").size(), 1u);
  // Only children count, not deeper descendants.
  const auto versions = root->elementsForName("latestVersion");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].stringValue(), "1");
  EXPECT_EQ(versions[1].stringValue(), "2");
}

// In the invalid UTF-8 row, a lone \xE9 is not a UTF-8 sequence and becomes U+FFFD, while \xC3\xA9
// is the valid two-byte form and stays as it is, whatever encoding the declaration names.
TEST(XMLDocument, TextsStandExactlyAsWritten) {
  static const struct {
    const char* name;
    std::string xml;
    std::optional<std::string> text;
  } cases[] = {
      {"plain", "<app><n>2.0.1</n></app>", "2.0.1"},
      {"white space kept", "<app><n>  2.0.1\n</n></app>", "  2.0.1\n"},
      {"only white space", "<app><n>   </n></app>", "   "},
      {"empty element", "<app><n/></app>", std::nullopt},
      {"open and close", "<app><n></n></app>", std::nullopt},
      {"references", "<app><n>a &amp; b &#x2022; &lt;c&gt;</n></app>", "a & b \u2022 <c>"},
      {"CDATA", "<app><n><![CDATA[<b>bold</b>]]></n></app>", "<b>bold</b>"},
      {"mixed content", "<app><n>one <b>two</b> three</n></app>", "one two three"},
      {"CR LF read as LF", "<app><n>a\r\nb</n></app>", "a\nb"},
      {"invalid UTF-8", "<app><n>caf\xE9 \xC3\xA9</n></app>", "caf\uFFFD \u00E9"},
      {"a declared encoding is ignored", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><app><n>\xE9</n></app>",
       "\uFFFD"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(childText(row.xml, "n"), row.text);
  }
}

// Each text is wrapped in an <n> element, and doubleValue must take the whole text or nothing:
// surrounding white space, a second dot, a plus sign, hex, or a value too large for a double all
// give nullopt.
TEST(XMLDocument, NumbersMustBeTheWholeText) {
  static const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"13.0", 13.0},
      {"13.9", 13.9},
      {"14", 14.0},
      {"-2.5e3", -2500.0},
      {"", std::nullopt},
      {" 13", std::nullopt},  // white space is part of the text
      {"13\n", std::nullopt},
      {"13.0.1", std::nullopt},
      {"thirteen", std::nullopt},
      {"+13", std::nullopt},
      {"0x10", std::nullopt},
      {"1e400", std::nullopt},  // beyond a double
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    const auto root = kit::XMLDocument(std::string("<app><n>") + row.text + "</n></app>").rootElement();
    ASSERT_TRUE(root);
    const auto children = root->elementsForName("n");
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].doubleValue(), row.number);
  }
  // Unlike +13 or 0x10, the words inf and nan do parse, giving infinity and NaN.
  const auto special = kit::XMLDocument("<app><i>inf</i><n>nan</n></app>").rootElement();
  EXPECT_TRUE(std::isinf(*special->elementsForName("i")[0].doubleValue()));
  EXPECT_TRUE(std::isnan(*special->elementsForName("n")[0].doubleValue()));
}

TEST(XMLDocument, HostileDocumentsHaveNoElementsOrNoExpansion) {
  // Entities are never expanded: the reference stays as written, a few bytes long.
  const std::string laughs = testsupport::laughingDoctype("app") + "<app><latestVersion>&lol9;</latestVersion></app>";
  // The test passes if the document has no element or if the text is under 100 bytes, so it leaves
  // open whether the DTD itself is accepted.
  const auto text = childText(laughs, "latestVersion");
  EXPECT_TRUE(!text || text->size() < 100);

  // External entities are never fetched or read.
  const auto external = childText(
      "<!DOCTYPE app [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]><app><n>&secret;</n></app>", "n");
  // The check looks for text that a read of that file would bring in; refusing the document also
  // passes.
  EXPECT_TRUE(!external || external->find("root:") == std::string::npos);

  static const struct {
    const char* name;
    std::string xml;
  } refused[] = {
      {"deeper than the cap", "<app>" + repeated("<a>", 100) + repeated("</a>", 100) + "</app>"},
      {"far deeper than the cap", repeated("<a>", 140000) + repeated("</a>", 140000)},
      {"larger than the cap",
       "<app><releaseNotes>" + std::string(kit::XMLDocument::maximumDocumentSize, 'x') + "</releaseNotes></app>"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    // A refused document must give no root at all, not a partial tree. The rows nest 101 levels
    // and 140000 levels, and the third wraps maximumDocumentSize bytes of x in markup, which puts
    // it past the size cap.
    EXPECT_FALSE(kit::XMLDocument(row.xml).rootElement());
  }
  // Sixty-one levels, counting app, must still parse, so the depth cap lies between 61 and 100
  // levels.
  EXPECT_TRUE(kit::XMLDocument("<app>" + repeated("<a>", 60) + repeated("</a>", 60) + "</app>").rootElement());
  // Deeply nested DTD sections are skipped without recursion, and nothing in them is used.
  EXPECT_TRUE(
      kit::XMLDocument("<!DOCTYPE app [" + repeated("<![", 150000) + repeated("]]>", 150000) + "]><app/>").rootElement());
}

}  // namespace
