// Downloads by full address from the stand-in's files route.
#include "src/module/client/file_download.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/client/account_clients.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using standin::Fault;
using testing::ClientTest;

bool LooksLikeUuid(const std::u16string& name) {
  if (name.size() != 36) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (name[i] == u'-')) return false;
  }
  return true;
}

TEST(DownloadFileNameTest, AddressNameWhenPlainElseFileNameElseUuid) {
  struct Case {
    std::u16string url;
    std::u16string file_name;
    std::u16string expected;  // empty: a new UUID
  };
  const Case cases[] = {
      {u"https://h/pub/setup.exe", u"x.exe", u"setup.exe"},
      {u"https://h/pub/", u"x.exe", u"x.exe"},
      {u"https://h/pub/", u"", u""},
      {u"https://h/pub\\qr.png", u"x.png", u"qr.png"},
      {u"setup.exe", u"x.exe", u"setup.exe"},
      {u"https://h/pub/..", u"x.exe", u"x.exe"},
      {u"https://h/pub/.", u"", u""},
      {u"https://h/pub/", u"../evil", u""},
      {u"https://h/pub/", u"a/b", u""},
      {u"https://h/pub/", u"..", u""},
      {u"https://h/pub/a\tb", u"x.exe", u"x.exe"},
  };
  for (const Case& c : cases) {
    DownloadFileRequest request;
    request.url = c.url;
    request.file_name = c.file_name;
    const std::u16string name = DownloadFileName(request);
    if (c.expected.empty()) {
      EXPECT_TRUE(LooksLikeUuid(name))
          << nbase::WideToUtf8(c.url) << " gave " << nbase::WideToUtf8(name);
    } else {
      EXPECT_EQ(name, c.expected) << nbase::WideToUtf8(c.url);
    }
  }
}

class FileDownloadTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    folder_ = standin_.folder() + "downloads/";
    fs::create_directories(folder_);
  }

  DownloadFileRequest Request(const std::string& url_path, std::u16string file_name = u"") {
    DownloadFileRequest request;
    request.url = nbase::Utf8ToWide(server().base_address() + url_path);
    request.folder = nbase::Utf8ToWide(folder_);
    request.file_name = std::move(file_name);
    return request;
  }
  // Files in the folder, temporary ones included.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST_F(FileDownloadTest, WritesTheBodyUnderTheChosenName) {
  const std::string body(5000, 'z');
  server().PutFile("setup.exe", body);
  server().PutFile("", body);
  struct Case {
    std::string url_path;
    std::u16string file_name;
    std::string expected;  // empty: a new UUID
  } const cases[] = {
      {"/files/setup.exe", u"x.exe", "setup.exe"},
      {"/files/", u"x.exe", "x.exe"},
      {"/files/", u"", ""},
  };
  for (const Case& c : cases) {
    const DownloadFileResponse response = DownloadFileNow(Request(c.url_path, c.file_name));
    EXPECT_EQ(response.code, kCodeOperationSuccess) << c.url_path;
    const fs::path written(nbase::WideToUtf8(response.file_path));
    EXPECT_EQ(written.parent_path().string() + "/", folder_);
    if (c.expected.empty()) {
      EXPECT_TRUE(LooksLikeUuid(nbase::Utf8ToWide(written.filename().string())));
    } else {
      EXPECT_EQ(written.filename(), c.expected);
    }
    std::string read;
    EXPECT_TRUE(nbase::ReadFileToString(written.string(), &read));
    EXPECT_EQ(read, body);
    EXPECT_EQ(Files().size(), 1u) << "no temporary file stays";
    fs::remove(written);
  }
  // A plain GET: none of the API's headers.
  for (const auto& logged : server().RequestLog()) {
    EXPECT_EQ(logged.headers.count("DeviceId"), 0u);
    EXPECT_EQ(logged.headers.count("Nonce"), 0u);
  }
}

TEST_F(FileDownloadTest, FailuresAreDownloadFailedAndLeaveNoFile) {
  server().PutFile("big.bin", std::string(64 * 1024, 'b'));
  server().PutFile("empty.bin", "");
  struct Case {
    const char* what;
    std::string url_path;
    bool fault;
    Fault::Kind kind;
    int status;
    std::string location;
    std::string folder;  // empty: the test's folder
  } const cases[] = {
      {"404", "/files/missing.bin", false, Fault::Kind::kStatus, 0, "", ""},
      {"redirect", "/files/big.bin", true, Fault::Kind::kStatus, 302, "/files/big.bin", ""},
      {"empty body", "/files/empty.bin", false, Fault::Kind::kStatus, 0, "", ""},
      {"drop mid-body", "/files/big.bin", true, Fault::Kind::kDrop, 0, "", ""},
      {"unwritable folder", "/files/big.bin", false, Fault::Kind::kStatus, 0, "",
       standin_.folder() + "no-such-folder/"},
  };
  for (const Case& c : cases) {
    if (c.fault) {
      Fault fault;
      fault.kind = c.kind;
      fault.path = c.url_path;
      fault.status = c.status;
      fault.location = c.location;
      fault.drop_after_bytes = 1000;
      server().AddFault(fault);
    }
    DownloadFileRequest request = Request(c.url_path, u"fallback.bin");
    if (!c.folder.empty()) request.folder = nbase::Utf8ToWide(c.folder);
    const DownloadFileResponse response = DownloadFileNow(request);
    EXPECT_EQ(response.code, kCodeDownloadFailed) << c.what;
    EXPECT_TRUE(response.file_path.empty()) << c.what;
    EXPECT_TRUE(Files().empty()) << c.what;
    if (!c.folder.empty()) {
      EXPECT_FALSE(fs::exists(c.folder)) << c.what;
    }
  }
}

TEST_F(FileDownloadTest, CallRunsOnTheServiceThreadAndReportsItsId) {
  server().PutFile("qr.png", "picture");
  std::promise<std::pair<int64_t, DownloadFileResponse>> done;
  const int32_t id = ApiClientForOther::GetInstance().DownloadFile(
      Request("/files/qr.png", u"contact_us_qr_code.png"),
      [&done](int64_t id, DownloadFileRequest, DownloadFileResponse response) {
        done.set_value({id, std::move(response)});
      });
  auto future = done.get_future();
  ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const auto [reported, response] = future.get();
  EXPECT_EQ(reported, id);
  EXPECT_EQ(response.code, kCodeOperationSuccess);
  EXPECT_EQ(response.file_path, nbase::Utf8ToWide(folder_ + "qr.png"));
}

}  // namespace
}  // namespace zettrapad
