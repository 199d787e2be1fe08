#include "kit/foundation/XMLElement.h"

#include <charconv>

namespace kit {

XMLElement::XMLElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
    : document(std::move(document)), node(node) {}

std::string XMLElement::name() const { return node.name(); }

std::vector<XMLElement> XMLElement::elementsForName(const std::string& name) const {
  std::vector<XMLElement> found;
  for (const pugi::xml_node child : node.children(name.c_str()))
    if (child.type() == pugi::node_element) found.emplace_back(document, child);
  return found;
}

std::optional<std::string> XMLElement::stringValue() const {
  std::string text;
  // Walked without recursion, so a deep element cannot exhaust the stack.
  for (pugi::xml_node current = node.first_child(); current && current != node;) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
      text += current.value();
    }
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    if (current != node) current = current.next_sibling();
  }
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<double> XMLElement::doubleValue() const {
  const auto text = stringValue();
  if (!text) return std::nullopt;
  double value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // A number too large for a double ("1e400") counts as none, like any text that is not one.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace kit
