// The desktop clipboard end to end under a private X server: what the program
// copies is read back by another program (xclip), and what another program
// places is pasted.
#include "kit/base/string_util.h"
#include "src/tool/md5_digest.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/clipboard_text_sink.h"
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/clipboard/x_selection_read.h"
#include "src/core/app_constants.h"
#include "tests/src/utils/clipboard/xclip_fixture.h"
#include "tests/support/selection_owner.h"

namespace zettrapad {
namespace {

using testing_util::ClipboardXvfbTest;
using testing_util::ReadWithXclip;
using testing_util::XclipOwner;

TEST_F(ClipboardXvfbTest, CopiedFormatsReadBackThroughAnotherProgram) {
  const std::string png = testing_util::MakePng(40, 30, 10);
  account_.Write("a.png", png);
  const std::u16string content =
      uR"({"version":"101","content":[{"type":0,"text":"便签 <b>\n"},{"type":1,"filepath":"a.png"}]})";
  const ClipboardPayloads payloads = MakeContentPayloads(content, account_.wide_path());
  PutClipboardFormats(clipboard_, payloads);

  std::string targets;
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "TARGETS"}, &targets));
  for (const char* name : {"ZETO_Unicode_Json_format", "QQ_Unicode_RichEdit_Format",
                           "WeChat_RichEdit_Format", "dingtext", "HTML Format", "UTF8_STRING"}) {
    EXPECT_NE(targets.find(name), std::string::npos) << name;
  }
  const struct {
    const char* target;
    std::string bytes;
  } cases[] = {
      {"ZETO_Unicode_Json_format", Utf16FormatBytes(payloads.own_json)},
      {"QQ_Unicode_RichEdit_Format", Utf8FormatBytes(payloads.qq_xml)},
      {"WeChat_RichEdit_Format", Utf8FormatBytes(payloads.wechat_xml)},
      {"dingtext", Utf16FormatBytes(payloads.ding_text)},
      {"HTML Format", Utf8FormatBytes(payloads.html)},
      {"UTF8_STRING", "便签 <b>\n"},
  };
  for (const auto& c : cases) {
    std::string read;
    ASSERT_TRUE(ReadWithXclip({"-o", "-t", c.target}, &read)) << c.target;
    EXPECT_EQ(read, c.bytes) << c.target;
  }
  EXPECT_NE(
      payloads.html.find("便签 &lt;b&gt;<br><img src=\"file://" + account_.path() + "a.png\""),
      std::string::npos);

  // The program reads its own copy back through the desktop from its own format.
  const PastedImageIntake intake(account_.wide_path());
  std::vector<PasteElement> pasted;
  ASSERT_TRUE(ReadClipboardElements(clipboard_, intake, [&](const auto& elements) {
    pasted = elements;
    return true;
  }));
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(nbase::WideToUtf8(pasted[0].plain_text), "便签 <b>\n");
  EXPECT_EQ(pasted[1].kind, PasteElement::kImage);
}

TEST_F(ClipboardXvfbTest, PastesWhatAnotherProgramPlaced) {
  const std::string png = testing_util::MakePng(50, 20, 200);
  const std::string bmp = testing_util::MakeImage(30, 30, 9, 0);
  const std::string jpeg = testing_util::MakeImage(40, 30, 90, 2);
  const struct {
    const char* name;
    std::string target;
    std::string file;
    bool pasted;
    std::vector<std::string> stored;
  } cases[] = {
      {"picture",
       "image/png",
       source_.Write("shot.png", png),
       true,
       {Md5LowerHex(png) + ".png", "thumbnail_" + Md5LowerHex(png) + ".png"}},
      {"text", "UTF8_STRING", source_.Write("words.txt", "文字"), true, {}},
      {"dropped files",
       "text/uri-list",
       source_.Write("files.txt", "file://" + source_.path() + "shot.png\r\nfile://" +
                                      source_.path() + "words.txt\r\n"),
       true,
       {}},
      // Taken in as the bytes offered, of their own format: nothing decodes
      // them on the way.
      {"bitmap",
       "image/bmp",
       source_.Write("shot.bmp", bmp),
       true,
       {Md5LowerHex(bmp) + ".bmp", "thumbnail_" + Md5LowerHex(bmp) + ".bmp"}},
      {"photo",
       "image/jpeg",
       source_.Write("shot.jpg", jpeg),
       true,
       {Md5LowerHex(jpeg) + ".jpg", "thumbnail_" + Md5LowerHex(jpeg) + ".jpg"}},
      // Refused by the intake, not read as some other type.
      {"no picture", "image/jpeg", source_.Write("not.jpg", "\xFF\xD8 not a photo"), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XclipOwner owner(c.target, c.file);
    ASSERT_TRUE(owner.owns());
    const PastedImageIntake intake(account_.wide_path());
    std::vector<PasteElement> pasted;
    const bool result = ReadClipboardElements(clipboard_, intake, [&](const auto& elements) {
      pasted = elements;
      return !elements.empty();
    });
    EXPECT_EQ(result, c.pasted);
    for (const std::string& name : c.stored) {
      EXPECT_TRUE(g_file_test((account_.path() + name).c_str(), G_FILE_TEST_IS_REGULAR)) << name;
    }
  }
  EXPECT_EQ(account_.CountFiles(), 6);  // three pictures, each with its thumbnail
}

// An owner may offer or send any amount: past the picture bound the read
// stops, holds nothing and the paste says the size was refused, whatever the
// owner announced.
TEST_F(ClipboardXvfbTest, AnOfferIsReadOnlyUpToThePictureBound) {
  const uint64_t bound = static_cast<uint64_t>(gAppConstants->max_upload_image_bytes);
  constexpr uint64_t kPiece = 256 * 1024;
  const struct {
    const char* name;
    testsupport::SelectionOwner::Offer offer;
    bool kept;
  } cases[] = {
      {"600 MB, announced", {"image/png", 600'000'000, 0, false}, false},
      {"600 MB, announced as 1 MB", {"image/png", 600'000'000, 1'000'000, false}, false},
      {"one byte past the bound, in pieces", {"image/png", bound + 1, 0, false}, false},
      {"the bound, in pieces", {"image/bmp", bound, 0, false}, true},
      {"a small picture at once", {"image/png", 1000, 0, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::SelectionOwner owner(server_->display(), c.offer);
    ASSERT_TRUE(owner.WaitOwned());
    std::string bytes = "stale";
    EXPECT_TRUE(clipboard_.ReadImage(static_cast<size_t>(bound), &bytes));
    EXPECT_EQ(bytes.size(), c.kept ? c.offer.bytes : 0u);
    if (c.kept) {
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    }
    // What the owner had handed over when the read stopped: the bound and the
    // piece that passed it, at most.
    EXPECT_LE(owner.sent(), bound + kPiece);
  }
  // Through the paste: the picture is refused for its size.
  testsupport::SelectionOwner owner(server_->display(), cases[0].offer);
  ASSERT_TRUE(owner.WaitOwned());
  ClipboardPaste paste;
  ASSERT_TRUE(ReadClipboardPaste(clipboard_, false, &paste));
  StorePastedPictures(PastedImageIntake(account_.wide_path()), &paste);
  int refused = 0;
  int over_size = 0;
  EXPECT_TRUE(FinishClipboardPaste(std::move(paste), &refused, &over_size).empty());
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(over_size, 1);
  EXPECT_EQ(account_.CountFiles(), 0);
}

// An owner that never answers holds a read until it is stopped or the
// owner's silence passes its bound; neither takes longer than asked.
TEST_F(ClipboardXvfbTest, ASilentOwnerHoldsTheReadOnlyUntilItsStopOrSilence) {
  testsupport::SelectionOwner owner(server_->display(), {"image/png", 1000, 0, true});
  ASSERT_TRUE(owner.WaitOwned());
  const int stop = eventfd(0, EFD_CLOEXEC);
  ASSERT_GE(stop, 0);
  platform::SelectionReadRequest request;
  request.display = server_->display();
  request.target = "TARGETS";
  request.max_bytes = 1 << 20;
  request.stop_fd = stop;
  request.silence_ms = 60'000;
  std::thread stopper([stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stop, &one, sizeof(one));
  });
  EXPECT_EQ(platform::ReadXSelection(request).result, platform::SelectionReadResult::kStopped);
  stopper.join();
  close(stop);
  request.stop_fd = -1;
  request.silence_ms = 200;
  EXPECT_EQ(platform::ReadXSelection(request).result, platform::SelectionReadResult::kSilent);
  EXPECT_GE(owner.requests(), 2);
}

TEST_F(ClipboardXvfbTest, TextHelperSharesTheClipboard) {
  ClipboardServiceTextSink sink(&clipboard_);
  SetClipboardTextSink(&sink);
  EXPECT_TRUE(SetClipboardText(u"分享链接"));
  std::string read;
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "UTF8_STRING"}, &read));
  EXPECT_EQ(read, "分享链接");
  EXPECT_FALSE(SetClipboardText(u""));  // empties the clipboard, places nothing
  EXPECT_FALSE(clipboard_.GetOffer().has_text);
  SetClipboardTextSink(nullptr);
}

}  // namespace
}  // namespace zettrapad
