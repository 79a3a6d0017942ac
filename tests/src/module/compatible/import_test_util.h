// What the import tests share: records printed as JSON (a whole record in one
// comparison, with a readable difference), the clock pinned, and an owner.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/compatible/import/import_normalize.h"
#include "src/utils/json_accessors.h"
#include "tests/src/module/compatible/hostile_archives.h"

namespace zettrapad::test {

// The names of the files in |folder|.
inline std::set<std::string> FileNamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

using ::zettrapad::hostile::Hex;

inline constexpr int64_t kImportNow = 1767225600000000LL;  // 2026-01-01 08:00 at UTC+8

inline const ImportOwner& TestOwner() {
  static const ImportOwner owner{u"owner-id", u"owner-name", u"owner-nick"};
  return owner;
}

template <class R>
std::string JsonOf(const R& record) {
  JsonDocument document;
  document.SetObject();
  record.ToJson(document, document);
  return SerializeJsonUtf8(document);
}

// Pins the import's clock for the life of the object.
class PinnedImportClock {
 public:
  PinnedImportClock() {
    SetImportClockForTesting([] { return kImportNow; });
  }
  ~PinnedImportClock() { SetImportClockForTesting(nullptr); }
};

inline JsonDocument ParseElement(const std::string& json) {
  JsonDocument document;
  EXPECT_TRUE(ParseJsonUtf8(json, document)) << json;
  return document;
}

}  // namespace zettrapad::test
