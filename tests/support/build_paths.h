#pragma once

// The build tree's paths and the programs the tests start. Their values are
// compiled into one small object per test program (build_paths.cc, given them
// by zp_test_paths in CMake), not into each test file: an object whose code
// names a folder of the clone misses the compiler cache in a clone elsewhere.
// Every test file sees this header (-include); a program that uses a path it
// was not given fails its link.
namespace zp_test_paths {

const char* BuildDir();
const char* TestDataDir();
const char* SimpleExtensionPath();
const char* ScreenshotDir();
const char* AppProgram();
const char* AppTestProgram();
const char* FaketimeLibrary();
const char* ServiceBinDir();
const char* ScriptsDir();
const char* FilledEntries();
const char* BugreportProgram();
const char* StandInTokenizerPath();
const char* SetupCommonResources();
const char* SetupProgram();
const char* ControlsTestData();
const char* ThemeGoldenDir();
const char* EmojiDir();
const char* SoundDir();
const char* KitFitData();
const char* KitUiTestData();

}  // namespace zp_test_paths

#define ZP_BUILD_DIR (::zp_test_paths::BuildDir())
#define ZP_TEST_DATA_DIR (::zp_test_paths::TestDataDir())
#define ZP_SIMPLE_EXTENSION_PATH (::zp_test_paths::SimpleExtensionPath())
#define ZP_SCREENSHOT_DIR (::zp_test_paths::ScreenshotDir())
#define ZP_APP_PROGRAM (::zp_test_paths::AppProgram())
#define ZP_APP_TEST_PROGRAM (::zp_test_paths::AppTestProgram())
#define ZP_FAKETIME_LIBRARY (::zp_test_paths::FaketimeLibrary())
#define ZP_SERVICE_BIN_DIR (::zp_test_paths::ServiceBinDir())
#define ZP_SCRIPTS_DIR (::zp_test_paths::ScriptsDir())
#define ZP_FILLED_ENTRIES (::zp_test_paths::FilledEntries())
#define ZP_BUGREPORT_PROGRAM (::zp_test_paths::BugreportProgram())
#define ZP_STAND_IN_TOKENIZER_PATH (::zp_test_paths::StandInTokenizerPath())
#define ZP_SETUP_COMMON_RESOURCES (::zp_test_paths::SetupCommonResources())
#define ZP_SETUP_PROGRAM (::zp_test_paths::SetupProgram())
#define ZP_CONTROLS_TEST_DATA (::zp_test_paths::ControlsTestData())
#define ZP_THEME_GOLDEN_DIR (::zp_test_paths::ThemeGoldenDir())
#define ZP_EMOJI_DIR (::zp_test_paths::EmojiDir())
#define ZP_SOUND_DIR (::zp_test_paths::SoundDir())
#define ZP_KIT_FIT_DATA (::zp_test_paths::KitFitData())
#define ZP_KIT_UI_TEST_DATA (::zp_test_paths::KitUiTestData())
