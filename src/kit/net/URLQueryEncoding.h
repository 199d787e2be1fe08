#pragma once

#include <string>
#include <string_view>

namespace kit {

// Percent-encodes the bytes of `text` that may not stand in a URL's query: letters, digits and
// "-._~!$&'()*+,;=:@/?" stay as they are, every other byte (the space, "#", "%", "[", bytes of
// UTF-8 sequences …) becomes "%" and two upper-case hexadecimal digits.
std::string addingPercentEncodingForURLQuery(std::string_view text);

}  // namespace kit
