// libpcre2-16, libcrypto and libzip are opened at the first call that needs
// them: nothing the core and base layers link brings them into a process that
// has made no such call, and each serves its first call once opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kit/base/crypto_library.h"
#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "kit/base/zip_library.h"
#include "src/core/pcre2_library.h"
#include "src/core/regex_util.h"
#include "tests/support/mapped_library.h"

namespace zettrapad {
namespace {

std::string Md5Hex(const std::string& text) {
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  if (!crypto) return {};
  std::unique_ptr<EVP_MD_CTX, nbase::libcrypto::MdCtxDeleter> ctx(crypto->md_ctx_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!ctx || crypto->digest_init_ex(ctx.get(), crypto->md5(), nullptr) != 1 ||
      crypto->digest_update(ctx.get(), text.data(), text.size()) != 1 ||
      crypto->digest_final_ex(ctx.get(), digest, &size) != 1) {
    return {};
  }
  return nbase::BinaryToHexString(digest, size);
}

// An entry written with a password and read back through a second archive.
bool ZipRoundTrip(const std::string& path) {
  nbase::ZipWriter writer;
  if (!writer.Create(path, "pw") || !writer.AddBuffer("a.txt", "zp") || !writer.Close()) {
    return false;
  }
  nbase::ZipReader reader;
  std::string data;
  return reader.Open(path, "pw") && reader.Read("a.txt", &data) && data == "zp";
}

TEST(LazyLibrariesTest, EachOpensAtItsFirstCallAndServesIt) {
  const std::string archive =
      (std::filesystem::temp_directory_path() / ("zp_lazy_" + std::to_string(getpid()) + ".zip"))
          .string();
  // A pattern is compiled at its first match, not when made.
  RegexPattern digits(u"^[0-9]+$");
  struct Case {
    const char* mapped;  // in the process's maps once opened
    std::function<bool()> is_loaded;
    std::function<bool()> first_call;
  };
  // In this order: libzip brings libcrypto with it.
  const Case cases[] = {
      {"libpcre2-16.so", &libpcre2::IsLoaded,
       [&] { return RegexFullMatch(digits, u"0123") && !RegexFullMatch(digits, u"01a"); }},
      {"libcrypto.so", &nbase::libcrypto::IsLoaded,
       [] { return Md5Hex("abc") == "900150983cd24fb0d6963f7d28e17f72"; }},
      {"libzip.so", &nbase::libzip::IsLoaded, [&] { return ZipRoundTrip(archive); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapped);
    EXPECT_FALSE(c.is_loaded());
    EXPECT_FALSE(IsMapped(c.mapped));
    EXPECT_TRUE(c.first_call());
    EXPECT_TRUE(c.is_loaded());
    EXPECT_TRUE(IsMapped(c.mapped));
  }
  std::filesystem::remove(archive);
}

}  // namespace
}  // namespace zettrapad
