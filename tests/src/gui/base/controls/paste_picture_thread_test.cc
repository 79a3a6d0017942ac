// A pasted picture is checked, copied and thumbnailed on the picture thread:
// the paste returns before that ends, the picture goes in afterwards where
// it was pasted (text typed meanwhile after it), and a window closed or a
// note switched meanwhile drops it. The picture thread is held at a gate so
// that what the paste finds is decided, not raced.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/runtime/runtime.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/picture_thread_gate.h"

namespace zettrapad::test {
namespace {

constexpr int kPictureThread = 44;

// Where a late picture goes: the position kept at the paste, through the
// edits made meanwhile.
TEST(KeptPositionTest, AKeptPositionFollowsTheEditsMadeMeanwhile) {
  struct Case {
    const char* name;
    std::function<void(ui::RichEdit*)> edit;
    LONG kept;  // where the position kept at 2 of "abcd" is after
  };
  const Case cases[] = {
      {"typed before it", [](ui::RichEdit* e) { e->SetSel(0, 0), e->ReplaceSel(u"xy"); }, 4},
      {"typed at it", [](ui::RichEdit* e) { e->SetSel(2, 2), e->ReplaceSel(u"xy"); }, 2},
      {"typed after it", [](ui::RichEdit* e) { e->SetSel(3, 3), e->ReplaceSel(u"xy"); }, 2},
      {"removed before it", [](ui::RichEdit* e) { e->SetSel(0, 1), e->ReplaceSel(u""); }, 1},
      {"removed around it", [](ui::RichEdit* e) { e->SetSel(1, 3), e->ReplaceSel(u"z"); }, 1},
      {"a range from it replaced", [](ui::RichEdit* e) { e->SetSel(2, 4), e->ReplaceSel(u"z"); },
       2},
      {"a range around it made bold",
       [](ui::RichEdit* e) {
         e->SetSel(1, 3);
         CHARFORMAT2W format;
         format.dwMask = CFM_BOLD;
         format.dwEffects = CFE_BOLD;
         e->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
       },
       2},
      {"the text replaced", [](ui::RichEdit* e) { e->SetText(u"abcd"); }, -1},
  };
  for (const Case& c : cases) {
    ui::RichEdit edit;
    edit.SetText(u"abcd");
    const int id = edit.KeepPosition(2);
    c.edit(&edit);
    EXPECT_EQ(edit.KeptPosition(id), c.kept) << c.name;
    edit.ForgetPosition(id);
    EXPECT_EQ(edit.KeptPosition(id), -1) << c.name;
  }
}

class PasteForm : public TestForm {
 public:
  using TestForm::PasteIntoShownNote;
  using TestForm::TestForm;
  ui::RichEdit* GetContentRichEdit() override { return edit; }
  bool GetContentTextLimit(int* out) override {
    *out = 5000;
    return true;
  }
  NoteThemeInput GetShownNoteTheme() override { return {}; }

  ui::RichEdit* edit = nullptr;
};

class PastePictureThreadTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("zp_paste_thread_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "image");
    kept_ = *Runtime::GetInstance().GetSession();
    Runtime::GetInstance().UpdateSession(
        [&](RuntimeSession* s) { s->account_image_folder = (dir_ / "image").string() + "/"; });
    platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
    platform::ClipboardContent content;
    content.png = ::testing_util::PngOfZeros(3000, 2000);
    ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
    gate_ =
        std::make_unique<::testing_util::PictureThreadGate>(kPictureThread, [this] { RunUi(); });
    form_ = new PasteForm(&events_);
    ASSERT_NE(form_->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    form_->ShowWindow(true, true);
    form_->edit = new ui::RichEdit;
    form_->edit->SetAttribute(u"multiline", u"true");
    form_->GetRoot()->Add(form_->edit);
    form_->edit->SetText(u"ab");
    form_->current.is_none = false;
    form_->current.note_ex.note.note_type = u"normal_note";
    form_->current.note_ex.note.local_note_id = u"n1";
    form_->SetFocus(form_->edit);
    form_->edit->SetSel(1, 1);
  }
  void TearDown() override {
    gate_.reset();
    platform::Clipboard::Install(nullptr);
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { *s = kept_; });
    std::filesystem::remove_all(dir_);
    GuiTest::TearDown();
  }
  // The edit's text with each picture as '#'.
  std::string Shown() {
    std::u16string text = form_->edit->GetDocument().GetText();
    for (int cp = 0; cp < static_cast<int>(text.size()); ++cp) {
      if (form_->edit->GetDocument().ObjectAt(cp)) text[cp] = u'#';
    }
    return Text(text);
  }
  bool Tipped() {
    return std::any_of(events_.begin(), events_.end(),
                       [](const std::string& e) { return e.rfind("tip ", 0) == 0; });
  }

  std::filesystem::path dir_;
  RuntimeSession kept_;
  std::unique_ptr<::testing_util::PictureThreadGate> gate_;
  PasteForm* form_ = nullptr;
};

TEST_F(PastePictureThreadTest, ThePictureComesAfterThePasteReturnedWhereItWasPasted) {
  gate_->Close();
  form_->PasteIntoShownNote();
  RunUi();
  EXPECT_EQ(Shown(), "ab") << "the paste waits for the picture thread, not the window";
  // Typed while the picture is checked: after it.
  ASSERT_TRUE(form_->edit->InsertUserText(u"X"));
  form_->edit->SetSel(3, 3);
  ASSERT_TRUE(form_->edit->InsertUserText(u"Y"));
  EXPECT_EQ(Shown(), "aXbY");
  gate_->Settle();
  EXPECT_EQ(Shown(), "a#XbY");
  LONG from = 0, to = 0;
  form_->edit->GetSel(from, to);
  EXPECT_EQ(from, 5) << "the caret stays where the user left it";
  EXPECT_FALSE(Tipped());

  // Not moved meanwhile, the caret follows the picture as after any paste.
  form_->edit->SetText(u"ab");
  form_->edit->SetSel(1, 2);
  gate_->Close();
  form_->PasteIntoShownNote();
  gate_->Settle();
  EXPECT_EQ(Shown(), "a#");
  form_->edit->GetSel(from, to);
  EXPECT_EQ(from, 2);
}

// A clipboard another program holds is read while the loop runs on: keys
// typed then go in before the paste does, and the picture still goes where
// the caret was when the paste was asked for.
class TypedDuringReadClipboard : public platform::MemoryClipboard {
 public:
  bool ReadImage(size_t max_bytes, std::string* bytes) override {
    if (typed_into) typed_into->InsertUserText(u"X");
    return MemoryClipboard::ReadImage(max_bytes, bytes);
  }
  ui::RichEdit* typed_into = nullptr;
};

TEST_F(PastePictureThreadTest, KeysTypedWhileTheClipboardIsReadGoAfterThePicture) {
  auto clipboard = std::make_unique<TypedDuringReadClipboard>();
  clipboard->typed_into = form_->edit;
  platform::ClipboardContent content;
  content.png = ::testing_util::PngOfZeros(3000, 2000);
  ASSERT_TRUE(clipboard->Write(content));
  platform::Clipboard::Install(std::move(clipboard));
  gate_->Close();
  form_->PasteIntoShownNote();
  EXPECT_EQ(Shown(), "aXb");
  gate_->Settle();
  EXPECT_EQ(Shown(), "a#Xb");
}

// A paste the note's limits refuse stores none of its pictures, and one the
// paste's decode bound refuses is told as too large: neither leaves a file.
TEST_F(PastePictureThreadTest, ARefusedPasteStoresNothingAndSaysWhy) {
  const std::string kept = (dir_ / "image" / "kept.png").string();
  std::ofstream(kept, std::ios::binary) << ::testing_util::PngOfZeros(40, 20);
  struct Case {
    const char* name;
    int pictures_before;  // in the note, all of the kept one
    std::string bytes;
    std::string tip;
  };
  const Case cases[] = {
      {"past the 30 pictures", 30, ::testing_util::PngOfZeros(300, 200),
       "每张普通便签最多上传30张图片"},
      {"past the paste's decode bound", 0, ::testing_util::GifAnimationOf(10000, 10000, 1),
       nbase::WideToUtf8(ImageOverSizeText())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->edit->SetText(u"ab");
    form_->edit->SetSel(1, 1);
    for (int i = 0; i < c.pictures_before; ++i) {
      InsertMissingImagePlaceholder(form_->edit, nbase::Utf8ToWide(kept));
    }
    platform::ClipboardContent content;
    content.png = c.bytes;
    ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
    events_.clear();
    form_->PasteIntoShownNote();
    gate_->Settle();
    std::vector<std::string> tips;
    for (const std::string& e : events_) {
      if (e.rfind("tip ", 0) == 0) tips.push_back(e.substr(4));
    }
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "image")) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"kept.png"}) << "nothing of it is stored";
    EXPECT_EQ(Shown(), "a" + std::string(static_cast<size_t>(c.pictures_before), '#') + "b");
  }
}

TEST_F(PastePictureThreadTest, APictureWhoseWindowOrNoteIsGoneIsDropped) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"another note shown", [&] { form_->current.note_ex.note.local_note_id = u"n2"; }},
      {"the text replaced", [&] { form_->edit->SetText(u"ab"); }},
  };
  for (const Case& c : cases) {
    form_->current.note_ex.note.local_note_id = u"n1";
    form_->edit->SetText(u"ab");
    form_->edit->SetSel(1, 1);
    gate_->Close();
    form_->PasteIntoShownNote();
    c.meanwhile();
    gate_->Settle();
    EXPECT_EQ(Shown(), "ab") << c.name;
  }
  gate_->Close();
  form_->PasteIntoShownNote();
  form_->DestroyWindow();
  RunUi();
  gate_->Settle();  // the answer finds no window: dropped, nothing touched
  EXPECT_FALSE(Tipped());
}

TEST_F(PastePictureThreadTest, APictureThatCameAfterTheFocusLeftIsHandedOver) {
  std::vector<std::string> handed;
  form_->edit->AttachKillFocus([&](ui::EventArgs*) {
    handed.push_back(Shown());
    return true;
  });
  gate_->Close();
  form_->PasteIntoShownNote();
  form_->KillFocus();
  form_->edit->SetReadOnly(true);  // as a note leaves its editing at the loss of the focus
  gate_->Settle();
  EXPECT_EQ(handed, (std::vector<std::string>{"ab", "a#b"}));
}

TEST_F(PastePictureThreadTest, ARefusedPictureTellsTheUser) {
  platform::ClipboardContent content;
  content.png = "\x89PNG\r\n\x1a\n not a picture";
  ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
  gate_->Close();
  form_->PasteIntoShownNote();
  EXPECT_FALSE(Tipped());
  gate_->Settle();
  EXPECT_EQ(Shown(), "ab");
  EXPECT_TRUE(Tipped());
}

TEST_F(PastePictureThreadTest, InsertedFilesComeLateInTheirOrderAtTheChosenPlace) {
  const std::string path = (dir_ / "chosen.png").string();
  std::ofstream(path, std::ios::binary) << ::testing_util::PngOfZeros(3000, 2000);
  const std::u16string chosen = nbase::Utf8ToWide(path);
  gate_->Close();
  form_->InsertImageFiles({chosen, chosen}, form_->current.note_ex.note, CHARRANGE{1, 1});
  EXPECT_EQ(Shown(), "ab");
  form_->edit->SetSel(2, 2);
  ASSERT_TRUE(form_->edit->InsertUserText(u"Z"));
  gate_->Settle();
  EXPECT_EQ(Shown(), "a##bZ");
  EXPECT_FALSE(Tipped());
  // A file that fails ends the batch with its message, the one before it in.
  gate_->Close();
  form_->InsertImageFiles({chosen, u"/no/such/picture.png", chosen}, form_->current.note_ex.note,
                          CHARRANGE{0, 0});
  gate_->Settle();
  EXPECT_EQ(Shown(), "#a##bZ");
  EXPECT_EQ(events_.back(), "tip 无法找到图片");
}

TEST_F(PastePictureThreadTest, APictureCopiedAloneIsMadePngOnThePictureThread) {
  FIBITMAP* bitmap = FreeImage_Allocate(400, 300, 24);
  const std::string path = (dir_ / "copied.jpg").string();
  ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, path.c_str(), 0));
  FreeImage_Unload(bitmap);
  auto* clipboard = static_cast<platform::MemoryClipboard*>(platform::Clipboard::Get());
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    bool png;  // the PNG is placed when it comes
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"a later copy",
       [&] {
         form_->edit->SetSel(1, 2);
         form_->CopyContent();
       },
       false},
  };
  for (const Case& c : cases) {
    form_->edit->SetText(u"ab");
    form_->edit->SetSel(0, 0);
    ASSERT_TRUE(InsertImageWithDpiScale(form_->edit, nbase::Utf8ToWide(path), nullptr));
    form_->edit->SetSel(0, 1);
    gate_->Close();
    form_->CopyContent();
    EXPECT_TRUE(clipboard->content().png.empty()) << c.name;
    EXPECT_FALSE(clipboard->content().formats.empty()) << c.name << ": the rest is placed at once";
    c.meanwhile();
    gate_->Settle();
    EXPECT_EQ(clipboard->content().png.substr(0, 4), c.png ? "\x89PNG" : "") << c.name;
  }
}

}  // namespace
}  // namespace zettrapad::test
