// Helpers of the record and payload tests: golden values, texts edited from a
// golden text, and the two reading forms behind one call.
#pragma once

#include <functional>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/records/json_fields.h"

namespace zettrapad {

inline std::string Narrow(const std::u16string& text) { return nbase::WideToUtf8(text); }

// Records write into an object of a document and read from one.
template <class T>
std::u16string RecordText(const T& record) {
  JsonDocument document;
  document.SetObject();
  record.ToJson(document, document);
  return SerializeJson(document);
}

template <class T>
bool ReadRecordText(const std::u16string& text, T& record) {
  JsonDocument document;
  document.Parse(text.c_str());
  return record.FromJson(document);
}

// Payloads without a reader of their own go through the generic one.
template <class T>
bool ReadPayload(const std::u16string& text, T& payload, std::u16string* problem = nullptr) {
  if constexpr (requires { payload.FromJson(text, problem); }) {
    return payload.FromJson(text, problem);
  } else {
    return ReadJsonText(text, payload, problem);
  }
}

// The value a golden text describes (every field set).
template <class T>
T FromGolden(const char16_t* golden) {
  T value;
  ReadJsonText(golden, value);
  return value;
}

// |golden| changed by |edit| on its document, written back compactly.
inline std::u16string Edited(const char16_t* golden,
                             const std::function<void(JsonDocument&, JsonAllocator&)>& edit) {
  JsonDocument document;
  document.Parse(golden);
  edit(document, document.GetAllocator());
  return SerializeJson(document);
}

// |golden| without the member |key| of its root.
inline std::u16string Without(const char16_t* golden, const char16_t* key) {
  return Edited(golden, [key](JsonDocument& d, JsonAllocator&) { d.EraseMember(key); });
}

// One damaged or unusual text: the read's result, and the value expected after
// reading it into |start|, made by changing a copy of |start|.
template <class T>
struct ReadCase {
  const char* label;
  std::u16string text;
  bool complete;
  std::function<void(T&)> expect;
};

template <class T>
void ExpectReads(const T& start, const std::vector<ReadCase<T>>& cases) {
  for (const ReadCase<T>& c : cases) {
    T value = start;
    std::u16string problem;
    EXPECT_EQ(ReadPayload(c.text, value, &problem), c.complete)
        << c.label << ": " << Narrow(problem);
    T expected = start;
    if (c.expect) c.expect(expected);
    EXPECT_TRUE(value == expected) << c.label;
  }
}

}  // namespace zettrapad
