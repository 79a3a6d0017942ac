// A note content's elements as its JSON document holds them: what the note
// readers must find, however they read.
#pragma once

#include <string>
#include <vector>

#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"

namespace zettrapad::testsupport {

// The first "content" of the root, the first "type" of each object element
// (a number, 0 or 1), its first "text" (to its first NUL) or "filepath" (whole);
// false where the parse or the content array is not there, |out| then left alone.
inline bool ElementsByDocument(const std::u16string& content, std::vector<ContentElement>* out) {
  JsonDocument document;
  const JsonValue* array = nullptr;
  if (!ParseJson(content, document) || !GetJsonArray(document, u"content", &array)) return false;
  out->clear();
  for (const JsonValue& element : array->GetArray()) {
    const JsonValue* type = FindJsonMember(element, u"type");
    if (type == nullptr || !type->IsNumber()) continue;
    const double kind = type->GetDouble();
    if (kind != 0 && kind != 1) continue;
    ContentElement read;
    read.kind = kind == 0 ? ContentElement::Kind::kText : ContentElement::Kind::kImage;
    if (kind == 0) {
      GetJsonString(element, u"text", &read.value);
    } else {
      GetJsonStringWhole(element, u"filepath", &read.value);  // a NUL is kept, to refuse it
    }
    out->push_back(read);
  }
  return true;
}

}  // namespace zettrapad::testsupport
