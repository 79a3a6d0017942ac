// The desktop clipboard end to end under a private X server: what the program
// copies is read back by another program (xclip), and what another program
// places is pasted.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "kit/base/string_util.h"
#include "platform/clipboard/gtk_clipboard_service.h"
#include "src/tool/md5_digest.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/clipboard_text_sink.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/support/xvfb.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

constexpr char kXclip[] = "/usr/bin/xclip";

GSubprocess* Spawn(const std::vector<std::string>& args, GSubprocessFlags flags) {
  std::vector<const gchar*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return g_subprocess_newv(argv.data(), flags, nullptr);
}

// Runs xclip with |args| while this thread's loop keeps serving the clipboard;
// its standard output.
bool ReadWithXclip(const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> argv = {kXclip, "-selection", "clipboard"};
  argv.insert(argv.end(), args.begin(), args.end());
  GSubprocess* process =
      Spawn(argv, static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                G_SUBPROCESS_FLAGS_STDERR_SILENCE));
  if (process == nullptr) return false;
  struct State {
    bool done = false;
    GBytes* stdout_bytes = nullptr;
  } state;
  g_subprocess_communicate_async(
      process, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* s = static_cast<State*>(data);
        g_subprocess_communicate_finish(G_SUBPROCESS(source), result, &s->stdout_bytes, nullptr,
                                        nullptr);
        s->done = true;
      },
      &state);
  const bool finished = testsupport::RunMainLoopUntil([&] { return state.done; });
  const bool ok = finished && state.stdout_bytes != nullptr &&
                  g_subprocess_get_if_exited(process) && g_subprocess_get_exit_status(process) == 0;
  if (state.stdout_bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(state.stdout_bytes, &size));
    out->assign(data ? data : "", size);
    g_bytes_unref(state.stdout_bytes);
  }
  if (!finished) g_subprocess_force_exit(process);
  g_object_unref(process);
  return ok;
}

// Another program that owns the clipboard with one target until stopped.
class XclipOwner {
 public:
  XclipOwner(const std::string& target, const std::string& file) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    const gulong handler = g_signal_connect(
        clipboard, "owner-change", G_CALLBACK(+[](GtkClipboard*, GdkEvent* event, gpointer flag) {
          // Not the notice of the previous owner's end.
          if (event->owner_change.reason == GDK_OWNER_CHANGE_NEW_OWNER) {
            *static_cast<bool*>(flag) = true;
          }
        }),
        &owned_);
    process_ = Spawn({kXclip, "-quiet", "-selection", "clipboard", "-t", target, "-i", file},
                     static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                   G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    if (process_) testsupport::RunMainLoopUntil([this] { return owned_; });
    g_signal_handler_disconnect(clipboard, handler);
  }
  ~XclipOwner() {
    if (process_ == nullptr) return;
    g_subprocess_force_exit(process_);
    g_subprocess_wait(process_, nullptr, nullptr);
    g_object_unref(process_);
  }
  bool owns() const { return process_ != nullptr && owned_; }

 private:
  GSubprocess* process_ = nullptr;
  bool owned_ = false;
};

class ClipboardXvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new testsupport::XvfbDisplay();
    display_ready_ = server_->Start() && gtk_init_check(nullptr, nullptr);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!display_ready_ || !g_file_test(kXclip, G_FILE_TEST_IS_EXECUTABLE)) {
      GTEST_SKIP() << "needs Xvfb and xclip";
    }
    UseTestAppConstants();
    testing_util::UseTestEmojiFolder();
  }

  static testsupport::XvfbDisplay* server_;
  static bool display_ready_;
  testing_util::TempImageFolder account_;
  testing_util::TempImageFolder source_;
  platform::GtkClipboardService clipboard_;
};

testsupport::XvfbDisplay* ClipboardXvfbTest::server_ = nullptr;
bool ClipboardXvfbTest::display_ready_ = false;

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
  const struct {
    const char* name;
    std::string target;
    std::string file;
    bool pasted;
    std::vector<std::string> stored;
  } cases[] = {
      // HTML alone is none of the formats a paste reads.
      {"html", "text/html", source_.Write("page.html", "<b>bold</b> text"), false, {}},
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
      // Converted to PNG on the way in.
      {"bitmap",
       "image/bmp",
       source_.Write("shot.bmp", testing_util::MakeImage(30, 30, 9, 0)),
       true,
       {}},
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
  EXPECT_EQ(account_.CountFiles(), 4);  // two pictures, each with its thumbnail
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
