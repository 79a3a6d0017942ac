// A skin folder on disk for end-to-end tests of the kit: an empty global.xml
// and language table, and the layouts a test names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/file_util.h"

namespace ui::testing {

// Makes <build folder>/<name> afresh with |layouts| (paths relative to the
// default theme, and their text); the folder to give SetResourceDiskRoot.
inline std::filesystem::path MakeDiskSkin(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& layouts) {
  std::filesystem::path skin = std::filesystem::path(ZP_BUILD_DIR) / name;
  std::filesystem::remove_all(skin);
  std::filesystem::path theme = skin / "resources/themes/default";
  std::filesystem::create_directories(skin / "resources/lang/zh_CN");
  std::filesystem::create_directories(theme);
  EXPECT_TRUE(nbase::WriteFileAtomically((theme / "global.xml").string(), "<Global/>"));
  EXPECT_TRUE(
      nbase::WriteFileAtomically((skin / "resources/lang/zh_CN/gdstrings.ini").string(), ""));
  for (const auto& [path, text] : layouts) {
    std::filesystem::create_directories((theme / path).parent_path());
    EXPECT_TRUE(nbase::WriteFileAtomically((theme / path).string(), text));
  }
  return skin;
}

}  // namespace ui::testing
