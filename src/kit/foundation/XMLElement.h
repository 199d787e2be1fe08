#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace kit {

// An element of a parsed XMLDocument; it keeps its document alive.
class XMLElement {
 public:
  XMLElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node);

  std::string name() const;
  // The child elements named `name`, in document order: none, one or several.
  std::vector<XMLElement> elementsForName(const std::string& name) const;
  // All the text inside the element, character data and CDATA of every depth in document order,
  // exactly as it stands: nothing trimmed, references resolved, line ends read as "\n". None when
  // the element holds no text at all.
  std::optional<std::string> stringValue() const;
  // The text read as a decimal floating-point number ("13", "-1.5e3", "inf", "nan"), none when it
  // is not one, or too large for a double. The whole text must be the number: white space around
  // it makes it no number, as texts are never trimmed.
  std::optional<double> doubleValue() const;

 private:
  std::shared_ptr<const pugi::xml_document> document;
  pugi::xml_node node;
};

}  // namespace kit
