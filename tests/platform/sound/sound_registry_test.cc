// Whether the sound library's registry is written decides whether a sound
// thread prepares the library ahead: where it is found and where not.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/sound/sound_player.h"

namespace zettrapad::platform {
namespace {

namespace fs = std::filesystem;

// Sets the variables of one case and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    // Only the first Set of a name saves the old value; a second one would save the test's own
    // value and restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // nullopt records that the variable was unset, which is not the same as set to an empty
      // string: the destructor unsets the first and sets the second again.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "registry";
}

TEST(SoundLibraryRegistryTest, FoundWhereTheLibraryWritesIt) {
  const fs::path root =
      fs::temp_directory_path() / ("zp-sound-registry-" + std::to_string(getpid()));
  // The folder is named by process id, so one left by an earlier run with the same id is cleared
  // first.
  fs::remove_all(root);
  const fs::path cache = root / "cache", home = root / "home", named = root / "named.bin";
  // The two good registries carry different architectures in their names, and both must be found,
  // so the lookup cannot depend on one fixed file name.
  Touch(cache / "gstreamer-1.0" / "registry.x86_64.bin");
  Touch(home / ".cache" / "gstreamer-1.0" / "registry.aarch64.bin");
  fs::create_directories(root / "empty" / "gstreamer-1.0");
  // The name starts like a registry's but goes on after ".bin"; it must not count.
  Touch(root / "other" / "gstreamer-1.0" / "registry.x86_64.bin.tmpXYZ");
  fs::create_directories(root / "folder" / "gstreamer-1.0" / "registry.x86_64.bin");
  const std::optional<std::string> unset;
  // The rows fix the order of the lookup. A named file decides alone: when it is missing the
  // answer is false, although the cache and home folders both hold a registry. A cache variable
  // with text in it decides next, without falling back to the home folder, as the "empty" folder
  // shows. Unset or empty, it gives way to the home's .cache.
  struct {
    const char* what;
    std::optional<std::string> cache, home, registry, registry_old;
    bool found;
  } cases[] = {
      {"the cache folder's", cache.string(), home.string(), unset, unset, true},
      {"none in the cache folder", (root / "empty").string(), home.string(), unset, unset, false},
      {"no cache folder", (root / "missing").string(), home.string(), unset, unset, false},
      {"a half-written one", (root / "other").string(), home.string(), unset, unset, false},
      {"a folder of its name", (root / "folder").string(), home.string(), unset, unset, false},
      {"the home's cache", unset, home.string(), unset, unset, true},
      {"an empty cache variable", std::string(), home.string(), unset, unset, true},
      {"neither variable", unset, unset, unset, unset, false},
      {"a named file that is missing", cache.string(), home.string(), named.string(), unset, false},
      {"the older name, missing", cache.string(), home.string(), unset, named.string(), false},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so the old values are back before the next row sets its own.
    Environment environment;
    environment.Set("XDG_CACHE_HOME", c.cache);
    environment.Set("HOME", c.home);
    environment.Set("GST_REGISTRY_1_0", c.registry);
    environment.Set("GST_REGISTRY", c.registry_old);
    EXPECT_EQ(SoundLibraryHasRegistry(), c.found) << c.what;
  }
  // Written only after the loop, whose last two rows need this file to be missing.
  Touch(named);
  {
    Environment environment;
    // This cache folder holds no registry, so a true answer has to come from the named file.
    environment.Set("XDG_CACHE_HOME", (root / "empty").string());
    environment.Set("GST_REGISTRY_1_0", named.string());
    EXPECT_TRUE(SoundLibraryHasRegistry()) << "a named file";
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace zettrapad::platform
