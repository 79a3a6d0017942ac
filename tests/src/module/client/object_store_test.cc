// Note images and avatars through the stand-in's object storage.
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/client/api_client.h"
#include "src/module/client/object_store_client.h"
#include "src/utils/file_names.h"
#include "tests/src/module/client/client_test_support.h"
#include "tests/src/module/client/connect_relay.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using standin::Fault;
using testing::ClientTest;
using testing::ConnectRelay;
using testing::DrainThread;

// A 1x1 PNG, so that the thumbnail jobs have a picture to read.
std::string TinyPng() {
  static const char kBase64[] =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJg"
      "gg==";
  // Decoding turns every 4 characters into 3 bytes, so a buffer as long as the text has room to
  // spare; the resize below cuts it to the real length.
  std::string out(sizeof(kBase64), '\0');
  // The length leaves out the literal's terminating NUL, because EVP_DecodeBlock returns -1 when
  // the input is not a multiple of 4 characters.
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(kBase64),
                                     static_cast<int>(sizeof(kBase64) - 1));
  out.resize(static_cast<size_t>(length) - 2);  // EVP_DecodeBlock counts the "==" padding
  return out;
}

std::u16string Content(const std::vector<std::u16string>& names) {
  return testing::ContentWithImages(names);
}

class ObjectStoreTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    thumbnail_thread_.Start();
    folder_ = standin_.folder() + "images/";
    fs::create_directories(folder_);
  }
  // Undoes SetUp in reverse, so the thumbnail thread has stopped before the base fixture is torn
  // down.
  void TearDown() override {
    thumbnail_thread_.Stop();
    ClientTest::TearDown();
  }

  void Write(const std::string& name, const std::string& bytes) {
    // ASSERT leaves only this helper when it fails; the calling test is marked failed but carries
    // on.
    ASSERT_TRUE(nbase::WriteFileAtomically(folder_ + name, bytes));
  }
  std::u16string Folder() const { return nbase::Utf8ToWide(folder_); }
  // "METHOD /key" of every storage request, in order.
  std::vector<std::string> StorageLog() {
    std::vector<std::string> lines;
    for (const auto& logged : server().RequestLog()) {
      if (logged.storage) lines.push_back(logged.method + " " + logged.path);
    }
    // Clearing here makes each call report only what happened since the previous one. API requests
    // are skipped in the result but cleared as well.
    server().ClearRequestLog();
    return lines;
  }
  // Files in the folder, temporary ones included.
  std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  ApiClient& client() { return ApiClient::GetInstance(); }

  // The number 8 is the one the tests pass to DrainThread; change both together.
  nbase::NumberedThread thumbnail_thread_{8, "thumbnail"};
  std::string folder_;
};

TEST_F(ObjectStoreTest, NoteImagesSkipWhatIsAlreadyThere) {
  const std::string png = TinyPng();
  Write("a.png", png);
  // The space and the Chinese character check that a name needing escapes in a URL still reaches
  // the store as the same key. The extra byte makes the two files differ.
  Write("b 图.png", png + "b");
  const std::u16string content = Content({u"a.png", u"b 图.png"});

  EXPECT_TRUE(client().UploadNoteImages(content, Folder()));
  EXPECT_EQ(StorageLog(), (std::vector<std::string>{"HEAD /a.png", "PUT /a.png", "HEAD /b 图.png",
                                                    "PUT /b 图.png"}));
  // Present in the bucket: nothing is put again.
  EXPECT_TRUE(client().UploadNoteImages(content, Folder()));
  EXPECT_EQ(StorageLog(), (std::vector<std::string>{"HEAD /a.png", "HEAD /b 图.png"}));

  // An empty local copy counts as missing; a non-empty one is kept.
  Write("a.png", "");
  EXPECT_TRUE(client().DownloadNoteImages(content, Folder()));
  // Only a.png is fetched: "b 图.png" still has its bytes on disk, so it causes no request.
  EXPECT_EQ(StorageLog(), (std::vector<std::string>{"GET /a.png"}));
  std::string bytes;
  ASSERT_TRUE(nbase::ReadFileToString(folder_ + "a.png", &bytes));
  EXPECT_EQ(bytes, png);
  // Thumbnails are made on thread 8, so its queue must be empty before their files are looked for.
  ASSERT_TRUE(DrainThread(8));
  EXPECT_TRUE(fs::exists(folder_ + "thumbnail_a.png"));
  // This picture was skipped by the download, yet its thumbnail must exist too.
  EXPECT_TRUE(fs::exists(folder_ + "thumbnail_b 图.png"));
}

TEST_F(ObjectStoreTest, ContentWithoutImagesTransfersNothing) {
  // Empty text, a valid note with an empty content list and text that is not JSON all count as
  // success with nothing to do.
  for (const std::u16string content : {u"", u"{\"version\":\"101\",\"content\":[]}", u"not json"}) {
    EXPECT_TRUE(client().UploadNoteImages(content, Folder()));
    EXPECT_TRUE(client().DownloadNoteImages(content, Folder()));
  }
  EXPECT_TRUE(client().DownloadAvatarImages({}, Folder()));
  // The log was not cleared since the test began, so this one check covers every call above.
  EXPECT_TRUE(StorageLog().empty());
}

TEST_F(ObjectStoreTest, OneFailingImageDoesNotStopTheOthers) {
  Write("a.png", "a");
  Write("c.png", "c");
  const std::u16string content = Content({u"a.png", u"b.png", u"c.png"});
  EXPECT_FALSE(client().UploadNoteImages(content, Folder()));  // b.png is not on disk
  // b.png gets its HEAD but no PUT, as there is no file to send, and c.png is still handled after
  // it. The result is false although two of three arrived.
  EXPECT_EQ(StorageLog(), (std::vector<std::string>{"HEAD /a.png", "PUT /a.png", "HEAD /b.png",
                                                    "HEAD /c.png", "PUT /c.png"}));

  // A fresh folder is needed: in the first one the local copies of a.png and c.png would be kept
  // and not fetched.
  const std::string other = standin_.folder() + "other/";
  fs::create_directories(other);
  EXPECT_FALSE(client().DownloadNoteImages(content, nbase::Utf8ToWide(other)));
  // b.png never reached the bucket; its failed download must leave neither an empty nor a
  // temporary file.
  EXPECT_EQ(Files(other), (std::vector<std::string>{"a.png", "c.png"}));
}

TEST_F(ObjectStoreTest, DropMidDownloadLeavesNoFile) {
  // 65536 bytes are far more than the 1000 after which the connection is dropped, so the break
  // falls inside the body.
  Write("big.png", std::string(64 * 1024, 'x'));
  ASSERT_TRUE(client().UploadNoteImages(Content({u"big.png"}), Folder()));
  const std::string other = standin_.folder() + "dropped/";
  fs::create_directories(other);
  Fault drop;
  drop.kind = Fault::Kind::kDrop;
  drop.path = "/big.png";
  drop.drop_after_bytes = 1000;
  server().AddFault(drop);
  EXPECT_FALSE(client().DownloadNoteImages(Content({u"big.png"}), nbase::Utf8ToWide(other)));
  // Files also lists temporary names, so an empty result rules out a partial download under
  // another name.
  EXPECT_TRUE(Files(other).empty());

  Fault missing;
  missing.kind = Fault::Kind::kStatus;
  missing.status = 500;
  missing.path = "/big.png";
  server().AddFault(missing);
  EXPECT_FALSE(client().DownloadNoteImages(Content({u"big.png"}), nbase::Utf8ToWide(other)));
  EXPECT_TRUE(Files(other).empty());
  // Nothing removes the faults, yet this third download succeeds: each fault was used up by the
  // one before, and the object in the bucket is intact.
  EXPECT_TRUE(client().DownloadNoteImages(Content({u"big.png"}), nbase::Utf8ToWide(other)));
  EXPECT_EQ(Files(other), (std::vector<std::string>{"big.png"}));
}

TEST_F(ObjectStoreTest, AvatarIsPublicAndStoredUnderItsPlainName) {
  Write("me.jpg", TinyPng());
  EXPECT_TRUE(client().UploadAvatarImage(u"avatar/me.jpg", u"me.jpg", Folder()));
  // The log is read directly because StorageLog keeps no headers. Entry 0 is the HEAD, entry 1 the
  // PUT that carries the access header.
  const auto log = server().RequestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].headers.at("x-oss-object-acl"), "public-read");
  server().ClearRequestLog();

  const std::string avatars = standin_.folder() + "avatars/";
  fs::create_directories(avatars);
  EXPECT_TRUE(client().DownloadAvatarImages({u"avatar/me.jpg"}, nbase::Utf8ToWide(avatars)));
  ASSERT_TRUE(DrainThread(8));
  // The "avatar/" part of the key is dropped on disk. The thumbnail takes a .png extension, so
  // me.jpg gives thumbnail_me.png.
  EXPECT_EQ(Files(avatars), (std::vector<std::string>{"me.jpg", "thumbnail_me.png"}));
}

TEST_F(ObjectStoreTest, NamesThatAreNotPlainNeverBecomeKeysOrPaths) {
  Write("x.png", "x");
  EXPECT_FALSE(client().UploadAvatarImage(u"avatar/../x.png", u"x.png", Folder()));
  // This path leads back to the x.png that does exist, so the refusal comes from the form of the
  // name, not from a missing file.
  EXPECT_FALSE(client().UploadAvatarImage(u"avatar/x.png", u"../images/x.png", Folder()));
  EXPECT_FALSE(client().DownloadAvatarImages({u"avatar/../../evil.png", u"avatar/"}, Folder()));
  // Even the HEAD is absent: the names are turned down before a request is made.
  EXPECT_TRUE(StorageLog().empty());
}

TEST_F(ObjectStoreTest, StoreRefusesAWrongSignature) {
  Write("a.png", "a");
  // Works on a copy, so the wrong secret stays with the separate store below and the shared client
  // keeps its own settings.
  ApiClientConfig config = standin_.client_config();
  config.oss_access_key_secret = "wrong";
  ObjectStoreClient store(std::make_shared<const ApiClientConfig>(config));
  std::string error;
  EXPECT_FALSE(store.Put("a.png", folder_ + "a.png", {}, &error));
  EXPECT_EQ(error, "status 403");
  EXPECT_FALSE(store.Exists("a.png"));
}

// The proxy saved for the API calls carries the pictures too.
TEST_F(ObjectStoreTest, PicturesAndAvatarsGoThroughTheApiProxy) {
  ConnectRelay relay;
  client().SetProxyUri("127.0.0.1:" + std::to_string(relay.port()));
  Write("a.png", TinyPng());
  const std::string other = standin_.folder() + "proxied/";
  fs::create_directories(other);
  // Results are kept in variables and checked only after the proxy is reset, because the client is
  // a singleton that later tests use too.
  const bool uploaded = client().UploadNoteImages(Content({u"a.png"}), Folder());
  const bool downloaded =
      client().DownloadNoteImages(Content({u"a.png"}), nbase::Utf8ToWide(other));
  const bool avatar = client().UploadAvatarImage(u"avatar/a.png", u"a.png", Folder());
  client().SetProxyUri("");
  EXPECT_TRUE(uploaded && downloaded && avatar);
  EXPECT_EQ(StorageLog(), (std::vector<std::string>{"HEAD /a.png", "PUT /a.png", "GET /a.png",
                                                    "HEAD /avatar/a.png", "PUT /avatar/a.png"}));
  const std::string tunnel = "CONNECT 127.0.0.1:" + std::to_string(server().port()) + " HTTP/1.1";
  // Two requests for the upload, one for the download and two for the avatar make five, each with
  // a CONNECT of its own.
  EXPECT_EQ(relay.request_lines(), std::vector<std::string>(5, tunnel));
}

TEST(MakePngFileNameTest, ReplacesOnlyAnotherLastExtension) {
  // Only the last extension changes (a.b.gif to a.b.png). A name without one, or with just a
  // leading dot, stays as it is, while upper-case PNG is rewritten in lower case.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a.jpg", u"a.png"},     {u"a.b.gif", u"a.b.png"}, {u"a.png", u"a.png"}, {u"a", u"a"},
      {u".hidden", u".hidden"}, {u"a.PNG", u"a.png"},     {u"", u""},
  };
  for (const auto& [name, png] : cases) {
    EXPECT_EQ(MakePngFileName(name), png) << nbase::WideToUtf8(name);
  }
}

}  // namespace
}  // namespace zettrapad
