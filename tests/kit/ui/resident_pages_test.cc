// The embedded skin's pages held only while read: its directory, read once
// for the index, leaves no page mapped through the look-ups that follow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/program_pages.h"
#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "kit/base/zip_index.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Whole pages of |bytes| mapped in this process, by /proc/self/pagemap's
// present bit (readable unprivileged; only the frame numbers are hidden).
size_t MappedPages(std::string_view bytes) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(bytes.data()) + page - 1) / page;
  const uintptr_t last = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.size()) / page;
  if (first >= last) return 0;
  std::vector<uint64_t> entries(last - first);
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SIZE_MAX;
  const ssize_t n = pread(fd, entries.data(), entries.size() * sizeof(uint64_t),
                          static_cast<off_t>(first * sizeof(uint64_t)));
  close(fd);
  if (n != static_cast<ssize_t>(entries.size() * sizeof(uint64_t))) return SIZE_MAX;
  size_t mapped = 0;
  for (uint64_t e : entries) mapped += e >> 63;
  return mapped;
}

size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

char g_writable[1 << 16];

TEST(ProgramPagesTest, OnlyTheProgramsReadOnlyPagesAreReleasedAndTheyReadBackUnchanged) {
  const std::string_view skin = zettrapad::GetSkinArchive();
  ASSERT_GT(skin.size(), 1u << 20);
  std::string heap(1 << 16, 'h');
  std::memset(g_writable, 'w', sizeof g_writable);
  struct Case {
    const char* what;
    std::string_view bytes;
    bool released;
  } cases[] = {
      {"the embedded skin", skin, true},
      {"a piece of it", skin.substr(skin.size() / 3, 1 << 18), true},
      {"the heap", heap, false},
      {"a writable global", std::string_view(g_writable, sizeof g_writable), false},
      {"nothing", std::string_view(), false},
      // Begins in the read-only data, ends far past it: never dereferenced.
      {"running past the segment", std::string_view(skin.data(), size_t{1} << 40), false},
  };
  for (const Case& c : cases) {
    const bool readable = c.bytes.size() <= skin.size();
    // Read whole first: every page of it mapped.
    const size_t hash = readable ? HashOf(c.bytes) : 0;
    const size_t mapped = readable ? MappedPages(c.bytes) : 0;
    EXPECT_EQ(nbase::ReleaseProgramPages(c.bytes), c.released) << c.what;
    if (!readable) continue;
    EXPECT_EQ(MappedPages(c.bytes), c.released ? 0 : mapped) << c.what;
    EXPECT_EQ(HashOf(c.bytes), hash) << c.what;
  }
}

class SkinDirectoryTest : public KitTest {};

TEST_F(SkinDirectoryTest, LookUpsAfterTheIndexReadMapNoPageOfTheDirectory) {
  const std::string_view skin = zettrapad::GetSkinArchive();
  // Every name, from libzip's reading of a copy.
  std::vector<std::string> names;
  {
    const std::string copy(skin);
    nbase::ZipReader reader;
    ASSERT_TRUE(reader.OpenBuffer(&copy, ""));
    for (int64_t i = 0; i < reader.EntryCount(); ++i) {
      nbase::ZipEntryInfo info;
      ASSERT_TRUE(reader.EntryAt(static_cast<uint64_t>(i), &info));
      names.push_back(info.name);
    }
  }
  nbase::ZipIndex index;
  ASSERT_TRUE(index.Parse(skin));
  const std::string_view directory = index.directory();
  ASSERT_GT(directory.size(), 1u << 20);
  ASSERT_TRUE(directory.data() > skin.data() &&
              directory.data() + directory.size() < skin.data() + skin.size());

  // As the program opens it: prepared beside the start, then taken.
  GlobalManager::PrepareStaticResZip(skin);
  ASSERT_TRUE(GlobalManager::OpenStaticResZip(skin, ""));
  EXPECT_EQ(MappedPages(directory), 0u);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u16string name = nbase::Utf8ToWide(names[i]);
    ASSERT_TRUE(GlobalManager::ResourceExists(name)) << names[i];
    if (i % 211 == 0) {
      EXPECT_TRUE(GlobalManager::ReadResource(name).has_value()) << names[i];
    }
  }
  for (const char16_t* missing : {u"resources/none.xml", u"resources/themes/default/x"}) {
    EXPECT_FALSE(GlobalManager::ResourceExists(missing));
  }
  // A read of the last entries' bytes, which the directory follows, may map
  // its first pages beside them: the kernel maps up to 64 KiB around a fault
  // of what is cached, and other programs' reads of this file cache it.
  EXPECT_LE(MappedPages(directory), (64u << 10) / static_cast<size_t>(sysconf(_SC_PAGESIZE)));
  GlobalManager::CloseResZip();
}

}  // namespace
}  // namespace ui::testing
