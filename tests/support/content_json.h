// Note contents written out for tests: a content JSON of its elements.
#pragma once

#include <string>

namespace zettrapad::test {

// Content JSON of |elements|, and its elements (texts already JSON-escaped).
inline std::u16string ContentOf(const std::u16string& elements) {
  return u"{\"version\":\"101\",\"content\":[" + elements + u"]}";
}
inline std::u16string TextElement(const std::u16string& escaped) {
  return u"{\"type\":0,\"text\":\"" + escaped + u"\"}";
}
inline std::u16string ImageElement(const std::u16string& name) {
  return u"{\"type\":1,\"filepath\":\"" + name + u"\"}";
}
inline std::u16string TextContent(const std::u16string& escaped) {
  return ContentOf(TextElement(escaped));
}

}  // namespace zettrapad::test
