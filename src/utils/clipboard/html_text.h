// The text of an HTML fragment that another program placed ("text/html"):
// tags dropped, character references decoded, white space collapsed as a
// browser shows it, line breaks where lines and blocks end. Stateless.
#pragma once

#include <string>
#include <string_view>

namespace zettrapad {

// |bytes| as placed: UTF-8 (up to a NUL), or UTF-16 with a byte-order mark or
// with the NUL high bytes of little-endian Latin text.
std::u16string HtmlToPlainText(std::string_view bytes);

}  // namespace zettrapad
