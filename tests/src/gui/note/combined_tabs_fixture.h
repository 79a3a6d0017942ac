// The fixture of tests of a combined note window's tabs: tabs of five
// characters (80 pixels selected, 70 not), normal notes stored with a title
// and a place, and the window opened over them.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/runtime/runtime.h"
#include "tests/src/gui/note/note_window_fixture.h"

namespace zettrapad::test {

class CombinedTabsTest : public NoteWindowTest {
 protected:
  void SetUp() override {
    NoteWindowTest::SetUp();
    saved_chars_ = Config().tab_char_nums;
    Config().tab_char_nums = u"5";
  }
  void TearDown() override {
    Config().tab_char_nums = saved_chars_;
    NoteWindowTest::TearDown();
  }
  static AppConfig& Config() { return Runtime::GetInstance().app_config(); }

  // A normal note titled "title <id>", stored at |sort|; its entry.
  NoteIdInfoExType StoreNote(const std::u16string& id, int64_t sort = 0) {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.local_sort = sort;
    row.content = u"{\"version\":\"101\",\"content\":[]}";
    row.title = u"title " + id;
    row.pos_left = 400;
    row.pos_top = 300;
    row.pos_width = 340;
    row.pos_height = 400;
    EXPECT_TRUE(Db().InsertUserNormalNote(row));
    NoteIdInfoExType entry;
    entry.note = UserId(u"normal_note", id);
    return entry;
  }
  // The combined window of all personal notes over |notes|.
  NoteForm* OpenCombined(const std::vector<NoteIdInfoExType>& notes) {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"all", notes);
    RunUi();
    return LastForm();
  }
  // Writes the window's picture to look at as |name| under the screenshots.
  void WriteScreenshot(NoteForm* form, const std::string& name) {
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    form->PaintNow();
    cairo_surface_t* shot = backend_->GetPresentedSurface(form->GetHWND());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(
        cairo_surface_write_to_png(shot, (std::string(ZP_SCREENSHOT_DIR) + "/" + name).c_str()),
        CAIRO_STATUS_SUCCESS);
  }
  static std::u16string Shown(NoteForm* form) {
    const NoteRefInfoType ref = form->GetCurrentNoteRef();
    return ref.is_none ? u"none" : ref.note_ex.note.local_note_id;
  }

 private:
  std::u16string saved_chars_;
};

}  // namespace zettrapad::test
