/*
 * Checks a ZIP directory reader against archives that libzip writes in memory and against the skin
 * archive built into the program. The usual path is MakeArchive for the bytes, Parse for the
 * directory, Find for an entry by name and Read for its contents, each step needing the one before
 * it to succeed. The later tests patch bytes of a good archive at fixed ZIP header offsets through
 * the little-endian helpers, so they depend on entries lying in the order they were added.
 */
#include "kit/base/zip_index.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/zip_archive.h"
#include "resources/skin_archive.h"

namespace nbase {
namespace {

// One entry to write. MakeArchive hands libzip pointers into text without giving up ownership, so
// the vector of these must stay alive and unchanged until zip_close has compressed the data.
struct Made {
  const char* name;
  std::string text;
  zip_int32_t method = ZIP_CM_DEFLATE;
  bool locked = false;
};

// An archive written by libzip in memory.
std::string MakeArchive(const std::vector<Made>& entries) {
  // Failure is reported as an empty string, which is why each caller asserts that the result is
  // not empty before using offsets into it.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* z = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (!z) return {};
  // zip_close gives up the archive's own reference to the source. This extra one keeps the buffer
  // alive so the finished bytes can be read back, and zip_source_free below releases it.
  zip_source_keep(source);
  for (const Made& e : entries) {
    const zip_int64_t index =
        zip_file_add(z, e.name, zip_source_buffer(z, e.text.data(), e.text.size(), 0), 0);
    if (index < 0) return {};
    // Only the compression method is chosen here. The data is read and packed in zip_close, so its
    // result is the one that tells whether the archive was written.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), e.method, 0);
    if (e.locked) {
      zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret");
    }
  }
  std::string bytes;
  if (zip_close(z) == 0 && zip_source_open(source) == 0) {
    // Seeking to the end and asking for the position gives the archive's length. The second seek
    // goes back to the start, as the read would otherwise begin at the end and return nothing.
    zip_source_seek(source, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(source)));
    zip_source_seek(source, 0, SEEK_SET);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
  }
  zip_source_free(source);
  zip_error_fini(&error);
  return bytes;
}

// Repetitive text gives deflate something to shrink: 200 copies of the 16-byte VBox tag make 3200
// bytes.
std::string Repeated(const char* piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(ZipIndexTest, PlainEntriesReadHereTheRestIsLeftToLibzip) {
  const std::vector<Made> made = {
      {"resources/a.xml", Repeated("<VBox name=\"a\"/>", 200)},
      {"resources/stored.png", "\x89PNG raw bytes", ZIP_CM_STORE},
      {"resources/empty.txt", ""},
      {"resources/locked.xml", "<VBox/>", ZIP_CM_DEFLATE, true},
  };
  const std::string archive = MakeArchive(made);
  ASSERT_FALSE(archive.empty());
  ZipIndex index;
  ASSERT_TRUE(index.Parse(archive));
  // The encrypted entry still counts and can be found; it differs only in not being plain and in
  // Read refusing it.
  EXPECT_EQ(index.size(), made.size());
  for (const Made& m : made) {
    const ZipIndex::Entry* entry = index.Find(m.name);
    ASSERT_TRUE(entry) << m.name;
    EXPECT_EQ(entry->plain, !m.locked) << m.name;
    // The marker shows that a refused Read leaves the caller's string untouched, and that a
    // successful one replaces the contents instead of appending. For the empty entry the marker
    // must vanish.
    std::string out = "before";
    EXPECT_EQ(index.Read(*entry, &out), !m.locked) << m.name;
    EXPECT_EQ(out, m.locked ? "before" : m.text) << m.name;
  }
  // Near misses: a name one character short, one with a slash too many, the empty name, and a
  // folder that exists only as a prefix of other names.
  for (const char* missing : {"resources/a.xm", "resources/a.xml/", "", "resources"}) {
    EXPECT_FALSE(index.Find(missing)) << missing;
  }
}

TEST(ZipIndexTest, TheProgramsSkinReadsAsLibzipReadsIt) {
  const std::string_view skin = zettrapad::GetSkinArchive();
  ZipIndex index;
  ASSERT_TRUE(index.Parse(skin));
  // Declared before the reader, which is given its address, so it is destroyed after it.
  const std::string copy(skin);
  ZipReader reader;
  ASSERT_TRUE(reader.OpenBuffer(&copy, ""));
  ASSERT_EQ(static_cast<int64_t>(index.size()), reader.EntryCount());
  // Every entry's name; the contents of a spread of them (all would take long
  // in an instrumented build), always the layouts and the first and last.
  const int64_t count = reader.EntryCount();
  for (int64_t i = 0; i < count; ++i) {
    ZipEntryInfo info;
    ASSERT_TRUE(reader.EntryAt(static_cast<uint64_t>(i), &info));
    const ZipIndex::Entry* entry = index.Find(info.name);
    ASSERT_TRUE(entry) << info.name;
    EXPECT_TRUE(entry->plain) << info.name;
    const bool layout = info.name.ends_with(".xml");
    // Index 0 passes the remainder test and the last index is named explicitly. With 200 entries
    // and no layouts, 0, 97, 194 and 199 would be read.
    if (!layout && i % 97 != 0 && i != count - 1) continue;
    std::string ours, theirs;
    ASSERT_TRUE(index.Read(*entry, &ours)) << info.name;
    ASSERT_TRUE(reader.Read(info.name, &theirs)) << info.name;
    EXPECT_EQ(ours, theirs) << info.name;
  }
}

// ZIP numbers are little-endian: bytes 34 12 give 0x1234. Each char goes through uint8_t first,
// because where char is signed a byte such as 0x89 would spread its sign over the upper bits. The
// caller must keep at + 1 inside the string.
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
// The upper half is widened to unsigned before the shift; as a plain int, a half of 0x8000 or more
// would overflow.
uint32_t Get32(const std::string& s, size_t at) {
  return Get16(s, at) | static_cast<uint32_t>(Get16(s, at + 2)) << 16;
}
// Overwrites two bytes in place, low byte first, and does not grow the string, so other offsets
// stay valid.
void Put16(std::string* s, size_t at, uint16_t v) {
  (*s)[at] = static_cast<char>(v & 0xFF);
  (*s)[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string* s, size_t at, uint32_t v) {
  Put16(s, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, at + 2, static_cast<uint16_t>(v >> 16));
}

TEST(ZipIndexTest, DamagedArchivesFailWithoutReadingPastTheirBytes) {
  const std::string text = Repeated("resources/themes/default/", 40);
  const std::string good = MakeArchive({{"a.xml", text}, {"b.bin", "stored bytes", ZIP_CM_STORE}});
  ASSERT_FALSE(good.empty());
  // The end record is 22 bytes when the archive has no comment, so it starts that far from the
  // end. It holds the entry count at offset 10 and the directory's position at offset 16.
  const size_t end = good.size() - 22;  // no comment
  const size_t directory = Get32(good, end + 16);
  // The first local header is at offset 0: 30 fixed bytes, then a name and an extra field whose
  // lengths are at 26 and 28. For a.xml without an extra field the data would begin at 30 + 5 =
  // 35.
  const size_t first_data = 30 + Get16(good, 26) + Get16(good, 28);
  // The stage at which a case must stop: Parse fails, or Parse and Find succeed but Read fails, or
  // the text comes back whole.
  enum Outcome { kNoDirectory, kEntryUnreadable, kReadable };
  // Offsets from the start of the directory hit its first record, a.xml: check sum at 16,
  // compressed size at 20, full size at 24, name length at 28, local header position at 42. The
  // lambdas capture offsets measured on the undamaged archive.
  struct Case {
    const char* what;
    std::function<void(std::string*)> damage;
    Outcome outcome;
  } cases[] = {
      {"untouched", [](std::string*) {}, kReadable},
      {"empty", [](std::string* s) { s->clear(); }, kNoDirectory},
      {"cut in half", [](std::string* s) { s->resize(s->size() / 2); }, kNoDirectory},
      {"last byte cut", [](std::string* s) { s->pop_back(); }, kNoDirectory},
      {"directory past the end",
       [end](std::string* s) { Put32(s, end + 16, static_cast<uint32_t>(s->size())); },
       kNoDirectory},
      {"more entries than the directory holds",
       [end](std::string* s) {
         // Two entries become a claimed three, while the directory's bytes still hold two records.
         Put16(s, end + 10, static_cast<uint16_t>(Get16(*s, end + 10) + 1));
       },
       kNoDirectory},
      {"zip64 entry count", [end](std::string* s) { Put16(s, end + 10, 0xFFFF); }, kNoDirectory},
      {"name running past the directory",
       [directory](std::string* s) { Put16(s, directory + 28, 0xFFFF); }, kNoDirectory},
      {"local header past the end",
       [directory](std::string* s) { Put32(s, directory + 42, static_cast<uint32_t>(s->size())); },
       kEntryUnreadable},
      {"compressed size past the end",
       [directory](std::string* s) { Put32(s, directory + 20, 0x7FFFFFFF); }, kEntryUnreadable},
      {"declared size one short",
       [directory](std::string* s) { Put32(s, directory + 24, Get32(*s, directory + 24) - 1); },
       kEntryUnreadable},
      {"declared size one over",
       [directory](std::string* s) { Put32(s, directory + 24, Get32(*s, directory + 24) + 1); },
       kEntryUnreadable},
      {"flipped data byte", [first_data](std::string* s) { (*s)[first_data + 3] ^= 0x20; },
       kEntryUnreadable},
      {"wrong check sum",
       [directory](std::string* s) { Put32(s, directory + 16, Get32(*s, directory + 16) ^ 1); },
       kEntryUnreadable},
      {"local header's name length past the end", [](std::string* s) { Put16(s, 26, 0xFFFF); },
       kEntryUnreadable},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so damage does not add up from one case to the next.
    std::string bytes = good;
    c.damage(&bytes);
    ZipIndex index;
    const bool parsed = index.Parse(bytes);
    EXPECT_EQ(parsed, c.outcome != kNoDirectory) << c.what;
    if (!parsed) {
      // A failed Parse must leave no entries behind from the records it had already walked.
      EXPECT_EQ(index.size(), 0u) << c.what;
      continue;
    }
    const ZipIndex::Entry* entry = index.Find("a.xml");
    ASSERT_TRUE(entry) << c.what;
    std::string out;
    EXPECT_EQ(index.Read(*entry, &out), c.outcome == kReadable) << c.what;
    if (c.outcome == kReadable) {
      EXPECT_EQ(out, text) << c.what;
    }
  }
}

TEST(ZipIndexTest, TheDirectorysNamesDecideAndOfEqualNamesTheFirstIsFound) {
  const std::string good = MakeArchive({{"a.xml", "first"}, {"b.xml", "second"}});
  ASSERT_FALSE(good.empty());
  const size_t directory = Get32(good, good.size() - 22 + 16);
  // A directory record is 46 fixed bytes followed by name, extra field and comment. With a
  // five-letter name and nothing else, the second record would start 51 bytes after the first.
  const size_t second = directory + 46 + Get16(good, directory + 28) + Get16(good, directory + 30) +
                        Get16(good, directory + 32);
  struct Case {
    const char* what;
    const char* first_name;  // in the directory; the local headers keep a.xml and b.xml
    const char* second_name;
    std::vector<std::pair<const char*, const char*>> found;  // name, text read; nullptr: none
  } cases[] = {
      {"as written", "a.xml", "b.xml", {{"a.xml", "first"}, {"b.xml", "second"}}},
      {"two named alike", "a.xml", "a.xml", {{"a.xml", "first"}, {"b.xml", nullptr}}},
      {"renamed in the directory",
       "c.xml",
       "a.xml",
       {{"c.xml", "first"}, {"a.xml", "second"}, {"b.xml", nullptr}}},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // All names used here are five characters long, so the replacement moves no bytes and the
    // recorded lengths and offsets stay true.
    bytes.replace(directory + 46, 5, c.first_name);
    bytes.replace(second + 46, 5, c.second_name);
    ZipIndex index;
    ASSERT_TRUE(index.Parse(bytes)) << c.what;
    for (const auto& [name, text] : c.found) {
      const ZipIndex::Entry* entry = index.Find(name);
      // A null text means the name must not be found, as with b.xml once the directory no longer
      // mentions it.
      ASSERT_EQ(entry != nullptr, text != nullptr) << c.what << ": " << name;
      if (!entry) continue;
      std::string out;
      EXPECT_TRUE(index.Read(*entry, &out)) << c.what << ": " << name;
      EXPECT_EQ(out, text) << c.what << ": " << name;
    }
  }
}

}  // namespace
}  // namespace nbase
