// Image texts of a process whose scaled-image switch is off: the constants are
// built once per process, so these cases need a program of their own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad::test {
namespace {

class SwitchOffEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = testing::TempDir() + "zp_switch_off_XXXXXX";
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    AppConstantsOptions options;
    options.protected_config_path = dir_ + "/protected.ini";
    options.scaled_image_switch = u"off";
    ASSERT_TRUE(InitAppConstants(options));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SwitchOffEnvironment);

TEST(ThemeImageSwitchOffTest, NoScaleGetsASuffix) {
  ASSERT_FALSE(IsSettingOn(gAppConstants->scaled_image_switch));
  for (int scale : {90, 100, 110, 115, 124, 125, 150, 175, 200, 260}) {
    EXPECT_EQ(ImageScaleSuffix(scale), u"") << scale;
    EXPECT_EQ(BuildImageAttributePlain(scale, u"../public/f/", u"btn", u".png"),
              u"file='../public/f/btn.png'")
        << scale;
    EXPECT_EQ(BuildImageAttribute(scale, u"a/", u"b", u".gif", {0, 0, 0, 1}, {1, 2, 3, 4}),
              u"file='a/b.gif' corner='0,0,0,1' dest='1,2,3,4'")
        << scale;
  }
}

}  // namespace
}  // namespace zettrapad::test
