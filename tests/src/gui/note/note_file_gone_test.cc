// The note window when the account's file is deleted while the program
// runs: the next save finds it gone, the window says so and keeps the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/note/note_form.h"
#include "tests/src/gui/note/note_window_fixture.h"

namespace zettrapad::test {
namespace {

class NoteFileGoneTest : public NoteWindowTest {
 protected:
  void SetUp() override {
    NoteWindowTest::SetUp();
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), u"n1");
    row.content =
        u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"hello\",\"font_size\":16,"
        u"\"color\":\"#000000\"}]}";
    row.single_show = u"on";
    row.pos_width = 340;
    row.pos_height = 400;
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
    path_ = Runtime::GetInstance().GetSession()->database_path;
  }
  // The file comes back and is opened again, as the next start would: the
  // tests after this one use it.
  void TearDown() override {
    if (std::filesystem::exists(path_ + ".away")) {
      std::filesystem::rename(path_ + ".away", path_);
      ASSERT_TRUE(Db().Close());
      int32_t code = 0;
      std::u16string message;
      ASSERT_TRUE(Db().Open(nbase::Utf8ToWide(path_), &code, &message)) << Text(message);
    }
    NoteWindowTest::TearDown();
  }

  std::string path_;
};

TEST_F(NoteFileGoneTest, TheSaveSaysTheFileIsGoneAndTheTextStays) {
  CollectionIdInfoType all;
  all.is_personal_node = true;
  NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"normal_note", u"n1"));
  RunUi();
  NoteForm* form = LastForm();
  ASSERT_NE(form, nullptr);
  auto* content = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
  ASSERT_NE(content, nullptr);
  // A press on the text starts the editing, as a click does.
  form->PaintNow();
  const ui::UiRect box = form->FindControl(u"box_content_for_normal_note")->GetPos();
  const int x = (box.left + box.right) / 2;
  const int y = (box.top + box.bottom) / 2;
  backend_->SetCursorPos({form->GetPos().left + x, form->GetPos().top + y});
  backend_->MouseMove(form->GetHWND(), x, y);
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  RunUi();
  ASSERT_TRUE(form->IsEditingContent());
  content->SetSel(-1, -1);
  for (char16_t c : std::u16string(u" kept")) {
    backend_->SendMessageTo(form->GetHWND(), WM_CHAR, c, 0);
  }
  RunUi();
  EXPECT_TRUE(Db().WriteRefusal().empty()) << "the file is there";

  // Away from its path, as a deletion leaves it to the open connection.
  std::filesystem::rename(path_, path_ + ".away");
  // The editor loses the focus as a click on the window's frame takes it.
  backend_->SendMessageTo(form->GetHWND(), WM_NCLBUTTONDOWN, 0, 0);
  RunUi();

  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(form->FindControl(u"hbox_tip")->IsVisible());
  EXPECT_EQ(Text(tip->GetText()), "写入权限限制，无法写入数据：" + path_);
  EXPECT_NE(content->GetText().find(u"hello kept"), std::u16string::npos)
      << Text(content->GetText());
  const std::string line = "数据库文件已被删除或替换，不再写入: " + path_;
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [&](const std::string& l) { return l.find(line) != std::string::npos; }),
            1);
  // Nothing went into the file that is gone.
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace zettrapad::test
