#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "kit/foundation/XMLElement.h"

namespace kit {

// A read-only XML document parsed from text held in memory. Made for small documents from the
// network, so it refuses to be a weapon: a document that is not well-formed, larger than
// `maximumDocumentSize` or nested deeper than `maximumDepth` has no elements at all. Entities
// other than the five predefined ones and character references are never expanded, and nothing
// outside the text is ever read (no external entities, no DTD).
class XMLDocument {
 public:
  static constexpr std::size_t maximumDocumentSize = 1024 * 1024;
  static constexpr std::size_t maximumDepth = 64;

  // `xmlString` is read as UTF-8 whatever the document declares; bytes that are not valid UTF-8
  // become U+FFFD.
  explicit XMLDocument(std::string_view xmlString);

  // None when the document has no elements.
  std::optional<XMLElement> rootElement() const;

 private:
  std::shared_ptr<pugi::xml_document> document = std::make_shared<pugi::xml_document>();
};

}  // namespace kit
