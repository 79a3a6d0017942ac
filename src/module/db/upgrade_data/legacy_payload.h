// Reading the JSON payloads of an older version's offline changes: every key
// is optional, a member that is missing or of another type leaves the
// reading default, and text that is no JSON object (empty, malformed, with
// trailing text, nested too deep, a root of another type) reads as no keys.
// Plain functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/records/json_fields.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

// The parsed payload, an object without members when it did not parse.
inline void ParseLegacyPayload(const std::u16string& text, JsonDocument& document) {
  if (!ParseJson(text, document)) document.SetObject();
}

// |defaults| filled from |object| by T's field table.
template <class T>
T ReadLegacyFields(const JsonValue& object, T defaults) {
  ReadJsonFields(object, defaults);
  return defaults;
}

// An integer, or a text of an optional sign and digits only within int64.
struct LenientInt64Codec {
  static constexpr const char16_t* kExpects = u"integer or decimal text";
  static void Write(int64_t value, JsonValue& out, JsonAllocator&) { out.SetInt64(value); }
  static bool Read(const JsonValue& in, int64_t& value) {
    if (in.IsInt64()) {
      value = in.GetInt64();
      return true;
    }
    if (!in.IsString()) return false;
    return nbase::StringToInt64(json_internal::UpToNul({in.GetString(), in.GetStringLength()}),
                                &value);
  }
};

// An array of texts; elements of another type are left out.
struct TextListCodec {
  static constexpr const char16_t* kExpects = u"array of strings";
  static void Write(const std::vector<std::u16string>& list, JsonValue& out,
                    JsonAllocator& allocator) {
    out.SetArray();
    for (const std::u16string& text : list) {
      JsonValue element;
      json_internal::SetText(element, text, allocator);
      out.PushBack(element, allocator);
    }
  }
  static bool Read(const JsonValue& in, std::vector<std::u16string>& list) {
    if (!in.IsArray()) return false;
    list.clear();
    for (const JsonValue& element : in.GetArray()) {
      if (element.IsString()) {
        list.emplace_back(json_internal::UpToNul({element.GetString(), element.GetStringLength()}));
      }
    }
    return true;
  }
};

}  // namespace zettrapad
