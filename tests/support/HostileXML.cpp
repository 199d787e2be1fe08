/*
 * Level n is ten references to level n − 1, so "&lol1;" expands to 10 lols and "&lol9;" to 10⁹.
 */
#include "support/HostileXML.h"

namespace testsupport {

std::string laughingDoctype(const std::string& rootName) {
  std::string doctype = "<!DOCTYPE " + rootName + " [<!ENTITY lol0 \"lol\">";
  for (int level = 1; level <= 9; ++level)
    doctype += "<!ENTITY lol" + std::to_string(level) + " \"" +
               repeated("&lol" + std::to_string(level - 1) + ";", 10) + "\">";
  return doctype + "]>";
}

}  // namespace testsupport
