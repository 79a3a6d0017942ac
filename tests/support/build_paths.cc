/*
 * Defines one accessor for each path macro the build sets, and none for the others declared in the
 * header. Each returns whatever its macro expands to, which may be a literal or an expression such
 * as a PathOfEntry call, worked out anew at each call.
 */
#include "tests/support/build_paths.h"

#include <cstdio>
#include <cstdlib>

// Only the paths this program was given are defined (ZP_PATH_*).
namespace zp_test_paths {

// A path that the programs sharing one executable give different values
// comes from each CTest entry's environment (cmake/ZpHelpers.cmake).
[[maybe_unused]] static const char* PathOfEntry(const char* name) {
  // The string belongs to the environment: callers must not free it, and a later change to the
  // variable may invalidate it.
  const char* value = std::getenv(name);
  // Only an unset variable stops the program; one set to nothing comes back as an empty string.
  if (value == nullptr) {
    std::fprintf(stderr, "zp-test: %s is not set; run this program's tests through ctest\n", name);
    std::abort();
  }
  return value;
}

// The value is pasted into the function's body, inside this namespace and after PathOfEntry, so it
// can name that helper without qualification.
#define ZP_DEFINE_PATH(function, value) \
  const char* function() { return value; }

#ifdef ZP_PATH_BUILD_DIR
// The guard is needed because an undefined macro would stay in the body as an undeclared name and
// break the compile. A new path needs such a block here and a matching declaration in the header.
ZP_DEFINE_PATH(BuildDir, ZP_PATH_BUILD_DIR)
#endif
#ifdef ZP_PATH_TEST_DATA_DIR
ZP_DEFINE_PATH(TestDataDir, ZP_PATH_TEST_DATA_DIR)
#endif
#ifdef ZP_PATH_SIMPLE_EXTENSION_PATH
ZP_DEFINE_PATH(SimpleExtensionPath, ZP_PATH_SIMPLE_EXTENSION_PATH)
#endif
#ifdef ZP_PATH_SCREENSHOT_DIR
ZP_DEFINE_PATH(ScreenshotDir, ZP_PATH_SCREENSHOT_DIR)
#endif
#ifdef ZP_PATH_APP_PROGRAM
ZP_DEFINE_PATH(AppProgram, ZP_PATH_APP_PROGRAM)
#endif
#ifdef ZP_PATH_APP_TEST_PROGRAM
ZP_DEFINE_PATH(AppTestProgram, ZP_PATH_APP_TEST_PROGRAM)
#endif
#ifdef ZP_PATH_FAKETIME_LIBRARY
ZP_DEFINE_PATH(FaketimeLibrary, ZP_PATH_FAKETIME_LIBRARY)
#endif
#ifdef ZP_PATH_SERVICE_BIN_DIR
ZP_DEFINE_PATH(ServiceBinDir, ZP_PATH_SERVICE_BIN_DIR)
#endif
#ifdef ZP_PATH_SCRIPTS_DIR
ZP_DEFINE_PATH(ScriptsDir, ZP_PATH_SCRIPTS_DIR)
#endif
#ifdef ZP_PATH_FILLED_ENTRIES
ZP_DEFINE_PATH(FilledEntries, ZP_PATH_FILLED_ENTRIES)
#endif
#ifdef ZP_PATH_BUGREPORT_PROGRAM
ZP_DEFINE_PATH(BugreportProgram, ZP_PATH_BUGREPORT_PROGRAM)
#endif
#ifdef ZP_PATH_STAND_IN_TOKENIZER_PATH
ZP_DEFINE_PATH(StandInTokenizerPath, ZP_PATH_STAND_IN_TOKENIZER_PATH)
#endif
#ifdef ZP_PATH_SETUP_COMMON_RESOURCES
ZP_DEFINE_PATH(SetupCommonResources, ZP_PATH_SETUP_COMMON_RESOURCES)
#endif
#ifdef ZP_PATH_SETUP_PROGRAM
ZP_DEFINE_PATH(SetupProgram, ZP_PATH_SETUP_PROGRAM)
#endif
#ifdef ZP_PATH_CONTROLS_TEST_DATA
ZP_DEFINE_PATH(ControlsTestData, ZP_PATH_CONTROLS_TEST_DATA)
#endif
#ifdef ZP_PATH_THEME_GOLDEN_DIR
ZP_DEFINE_PATH(ThemeGoldenDir, ZP_PATH_THEME_GOLDEN_DIR)
#endif
#ifdef ZP_PATH_EMOJI_DIR
ZP_DEFINE_PATH(EmojiDir, ZP_PATH_EMOJI_DIR)
#endif
#ifdef ZP_PATH_SOUND_DIR
ZP_DEFINE_PATH(SoundDir, ZP_PATH_SOUND_DIR)
#endif
#ifdef ZP_PATH_KIT_FIT_DATA
ZP_DEFINE_PATH(KitFitData, ZP_PATH_KIT_FIT_DATA)
#endif
#ifdef ZP_PATH_KIT_UI_TEST_DATA
ZP_DEFINE_PATH(KitUiTestData, ZP_PATH_KIT_UI_TEST_DATA)
#endif

}  // namespace zp_test_paths
