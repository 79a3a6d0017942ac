// Notes an older version left without a place take a new note window's,
// centred on the screen the constants were built for: here the screen the
// fixture pins, for every test of the program whatever runs first.
#include <gtest/gtest.h>

#include "src/core/app_constants.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad::test {
namespace {

class PinnedScreenConstants : public ::testing::Environment {
 public:
  void SetUp() override {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    AppConstantsOptions options;
    options.protected_config_path = dir->path() + "/protected.ini";
    options.primary_screen_width = 1920;
    options.primary_screen_height = 1080;
    InitAppConstants(options);
  }
};

[[maybe_unused]] const ::testing::Environment* const kPinnedScreen =
    ::testing::AddGlobalTestEnvironment(new PinnedScreenConstants);

}  // namespace
}  // namespace zettrapad::test
