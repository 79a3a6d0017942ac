// A fixture for tests of the settings files: the process's constants over a
// throw-away protected file, a fresh temporary data folder, no window hooks,
// and the log lines of the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/config/config_window_hooks.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    home_ = std::filesystem::temp_directory_path() /
            ("zp_config_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home_);
    data_folder_ = nbase::Utf8ToWide((home_ / "data").string()) + u"/";
    std::filesystem::create_directories(home_ / "data");
    SetConfigWindowHooks(nullptr);
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    nbase::Log::SetObserverForTesting({});
    SetConfigWindowHooks(nullptr);
    std::filesystem::remove_all(home_);
  }

  // A path in the data folder, wide and narrow.
  std::u16string DataPath(std::u16string_view name) const {
    return data_folder_ + std::u16string(name);
  }
  static std::string Utf8(const std::u16string& path) { return nbase::WideToUtf8(path); }

  // Written in place, so that names too long for a temporary file work too.
  static void WriteText(const std::u16string& path, const std::string& text) {
    std::ofstream out(Utf8(path), std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << Utf8(path);
  }
  static std::string ReadText(const std::u16string& path) {
    std::string text;
    EXPECT_TRUE(nbase::ReadFileToString(Utf8(path), &text)) << Utf8(path);
    return text;
  }
  bool LogHas(std::string_view part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path home_;
  std::u16string data_folder_;  // ends with '/'

  std::vector<std::string> log_;
};

// Window hooks that record what was asked of them.
class RecordingWindowHooks : public ConfigWindowHooks {
 public:
  bool IsMainFormOpen() override { return main_open; }
  bool IsMainFormNoteListShown() override { return main_open && note_list_shown; }
  void ReloadMainFormNoteList() override { calls.push_back("ReloadMainFormNoteList"); }
  void ReloadMainFormCurrentNote() override { calls.push_back("ReloadMainFormCurrentNote"); }
  void FocusMainFormTitleLabel() override { calls.push_back("FocusMainFormTitleLabel"); }
  void CloseMainForm() override { calls.push_back("CloseMainForm"); }
  void ForEachNoteFormRefresh() override { calls.push_back("ForEachNoteFormRefresh"); }
  void ShowStartWindows() override { calls.push_back("ShowStartWindows"); }
  void RefreshTodoStatisticNoteWindows() override {
    calls.push_back("RefreshTodoStatisticNoteWindows");
  }
  void RefreshMainWindowNotes() override { calls.push_back("RefreshMainWindowNotes"); }

  bool main_open = false;
  bool note_list_shown = false;
  std::vector<std::string> calls;
};

}  // namespace zettrapad
