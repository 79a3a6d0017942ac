// The installer's real payload into a temporary home: the program icon lands
// in the user's icon theme at every size a desktop asks for, each a picture of
// that size, beside the scalable one, and the uninstaller takes them away.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "setup/install/install_task.h"
#include "setup/uninstall/uninstall_task.h"
#include "tests/setup/setup_test_util.h"

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

// The width and height a PNG's header names, or false for no PNG.
bool PngSize(const std::string& bytes, uint32_t* width, uint32_t* height) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return false;
  }
  auto big_endian = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  *width = big_endian(16);
  *height = big_endian(20);
  return true;
}

TEST(SetupIconsTest, EveryIconSizeIsInstalledIntoTheUsersThemeAndUninstalled) {
  const std::string payload_path = std::string(ZP_BUILD_DIR) + "/setup/payload.zip";
  const std::string payload = ReadText(payload_path);
  ASSERT_NE(payload, "<missing>") << payload_path;
  testing::SetupHome home;
  const std::string dir = home.root() + "apps/zettrapad/";
  InstallTask install;
  install.install_dir = dir;
  install.autorun = false;
  install.paths = home.paths();
  install.info = MakeSetupProductInfo();
  install.payload = &payload;
  install.payload_sha256 = Sha256Hex(payload);
  bool installed = false;
  install.on_done = [&](bool ok, const std::string&) { installed = ok; };
  install.Run();
  ASSERT_TRUE(installed);

  const std::string theme = home.paths().data_home + "icons/hicolor/";
  for (uint32_t size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const std::string path = theme + side + "x" + side + "/apps/zettrapad.png";
    SCOPED_TRACE(path);
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(PngSize(ReadText(path), &width, &height));
    EXPECT_EQ(width, size);
    EXPECT_EQ(height, size);
  }
  const std::string svg = ReadText(theme + "scalable/apps/zettrapad.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 200);

  UninstallTask uninstall;
  ASSERT_TRUE(ReadUninstallEntry(home.paths().record_path(), &uninstall.record));
  uninstall.keep_user_data = true;
  uninstall.paths = home.paths();
  bool uninstalled = false;
  uninstall.on_done = [&](bool ok, const std::string&) { uninstalled = ok; };
  uninstall.Run();
  ASSERT_TRUE(uninstalled);
  // Nothing else was in the user's icon folders: they go with the icons.
  EXPECT_FALSE(fs::exists(home.paths().data_home + "icons"));
}

}  // namespace
}  // namespace zettrapad::setup
