// libcurl is opened at the first call that needs it: nothing the client layer
// links brings it (or the libraries it pulls in) into a process that has made
// no transfer.
#include "src/module/client/curl_library.h"

#include <gtest/gtest.h>

#include <string>

#include "src/module/client/https_transport.h"
#include "tests/support/mapped_library.h"

namespace zettrapad {
namespace {

TEST(CurlLibraryTest, OpensAtTheFirstCallAndServesIt) {
  ASSERT_FALSE(libcurl::IsLoaded());
  EXPECT_FALSE(IsMapped("libcurl.so"));

  CURL* handle = libcurl::EasyInit();
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(libcurl::IsLoaded());
  EXPECT_TRUE(IsMapped("libcurl.so"));
  EXPECT_EQ(libcurl::EasySetopt(handle, CURLOPT_URL, "https://host.invalid/"), CURLE_OK);
  char* url = nullptr;
  ASSERT_EQ(libcurl::EasyGetinfo(handle, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
  libcurl::EasyCleanup(handle);
  EXPECT_STREQ(libcurl::EasyStrerror(CURLE_OK), "No error");

  curl_slist* list = libcurl::SlistAppend(nullptr, "A: 1");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->data, "A: 1");
  libcurl::SlistFreeAll(list);

  UrlOrigin origin;
  ASSERT_TRUE(ParseUrlOrigin("https://Host.Example:8443/path", &origin));
  EXPECT_EQ(origin, (UrlOrigin{"https", "host.example", 8443}));
}

// A missing handle (libcurl could not be opened) fails each call without
// opening the library for it.
TEST(CurlLibraryTest, MissingHandlesFailAsLibcurlWould) {
  const bool loaded = libcurl::IsLoaded();
  EXPECT_EQ(libcurl::EasySetopt(nullptr, CURLOPT_URL, "x"), CURLE_BAD_FUNCTION_ARGUMENT);
  long status = 0;
  EXPECT_EQ(libcurl::EasyGetinfo(nullptr, CURLINFO_RESPONSE_CODE, &status),
            CURLE_BAD_FUNCTION_ARGUMENT);
  EXPECT_EQ(libcurl::EasyPerform(nullptr), CURLE_BAD_FUNCTION_ARGUMENT);
  char* part = nullptr;
  EXPECT_EQ(libcurl::UrlSet(nullptr, CURLUPART_URL, "https://a/", 0), CURLUE_BAD_HANDLE);
  EXPECT_EQ(libcurl::UrlGet(nullptr, CURLUPART_HOST, &part, 0), CURLUE_BAD_HANDLE);
  libcurl::EasyCleanup(nullptr);
  libcurl::EasyReset(nullptr);
  libcurl::SlistFreeAll(nullptr);
  libcurl::UrlCleanup(nullptr);
  libcurl::Free(nullptr);
  EXPECT_EQ(libcurl::IsLoaded(), loaded);
}

}  // namespace
}  // namespace zettrapad
