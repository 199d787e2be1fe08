#include "kit/foundation/XMLDocument.h"

#include <utf8.h>

#include <iterator>
#include <string>

namespace kit {
namespace {

// Character data and CDATA keep every character, white space included; top-level text is kept
// too, so that text outside the root element can be told apart and refused.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;

bool isWhiteSpace(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Exactly one element at the top, and nothing there but it, comments, processing instructions
// and white space.
bool hasOneRootElement(const pugi::xml_document& document) {
  int elements = 0;
  for (const pugi::xml_node child : document.children()) {
    switch (child.type()) {
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_pcdata:
        if (!isWhiteSpace(child.value())) return false;
        break;
      case pugi::node_cdata:
        return false;
      default:
        break;
    }
  }
  return elements == 1;
}

// Walked without recursion, so the check itself cannot be driven into the stack's end.
bool nestsNoDeeperThan(const pugi::xml_document& document, std::size_t limit) {
  std::size_t depth = 0;
  for (pugi::xml_node current = document.first_child(); current;) {
    if (current.first_child()) {
      current = current.first_child();
      if (++depth > limit) return false;
      continue;
    }
    while (current && !current.next_sibling()) {
      current = current.parent();
      if (current == document) return true;
      --depth;
    }
    if (current) current = current.next_sibling();
  }
  return true;
}

}  // namespace

XMLDocument::XMLDocument(std::string_view xmlString) {
  if (xmlString.size() > maximumDocumentSize) return;
  std::string text;
  text.reserve(xmlString.size());
  utf8::replace_invalid(xmlString.begin(), xmlString.end(), std::back_inserter(text));
  const bool parsed = document->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
  if (!parsed || !hasOneRootElement(*document) || !nestsNoDeeperThan(*document, maximumDepth)) document->reset();
}

std::optional<XMLElement> XMLDocument::rootElement() const {
  const pugi::xml_node root = document->document_element();
  if (!root) return std::nullopt;
  return XMLElement(document, root);
}

}  // namespace kit
