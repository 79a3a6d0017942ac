// Builds the process's constants over a protected settings file in a
// temporary folder, so that no test reads or writes the user's own file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

class CoreTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zp_core_env_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    AppConstantsOptions options;
    options.protected_config_path = (dir_ / "protected.ini").string();
    options.protected_defaults = ProtectedConfig{};
    options.primary_screen_width = 1920;
    options.primary_screen_height = 1080;
    ASSERT_TRUE(InitAppConstants(options));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

 private:
  std::filesystem::path dir_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CoreTestEnvironment);

}  // namespace
}  // namespace zettrapad
