// A headless kit for tests: a fresh headless backend, a UI loop bound to the
// test's thread, a manual clock and a skin folder on disk that tests fill.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/file_util.h"
#include "kit/base/message_loop.h"
#include "kit/base/time.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"

namespace ui::testing {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nbase::SetClockForTesting(&clock_);
    auto backend = std::make_unique<HeadlessBackend>();
    backend_ = backend.get();
    Backend::Install(std::move(backend));
    loop_.BindToCurrentThread();
    root_dir_ = std::filesystem::temp_directory_path() /
                ("zp_kit_ui_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_dir_);
    std::filesystem::create_directories(root_dir_);
    GlobalManager::SetResourceDiskRoot(root_dir_.string());
  }

  void TearDown() override {
    loop_.RunUntilIdle();
    GlobalManager::Shutdown();
    Backend::Install(nullptr);
    nbase::SetClockForTesting(nullptr);
    std::filesystem::remove_all(root_dir_);
  }

  // Writes a skin file below the disk root, e.g. "resources/themes/default/x.xml".
  void WriteSkinFile(const std::string& relative, const std::string& contents) {
    std::filesystem::path p = root_dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    ASSERT_TRUE(nbase::WriteFileAtomically(p.string(), contents));
  }

  // Starts the kit over the skin folder with |global_xml| as global.xml.
  void StartKit(const std::string& global_xml = "<Global/>") {
    WriteSkinFile("resources/themes/default/global.xml", global_xml);
    WriteSkinFile("resources/lang/zh_CN/gdstrings.ini", "");
    ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  }

  std::unique_ptr<Box> Build(const std::string& xml, int scale = 100) {
    WindowBuilder builder;
    return std::unique_ptr<Box>(builder.CreateFromText(xml, {}, nullptr, scale));
  }

  nbase::ManualClock clock_;
  nbase::MessageLoop loop_;
  HeadlessBackend* backend_ = nullptr;
  std::filesystem::path root_dir_;
};

}  // namespace ui::testing
