// The find window over a note window whose content is a rich edit: the hit
// walk and its result line, the checks before a find, and the opening of a
// missing or shrunk window with the one find 500 ms later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "src/config/global_config.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/window_names.h"
#include "src/gui/content_search/content_search_form.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// A note window that shows one normal note in a rich edit.
class FindNoteForm : public ScaleFormBase, public NoteFormBase {
 public:
  // Every window gets its own id from a counter that runs on across tests. The event list belongs
  // to the fixture and has to outlive the window.
  explicit FindNoteForm(std::vector<std::string>* events) : events_(events) {
    static int serial = 0;
    id_ = u"zettrapad_test_find_note_" + nbase::Utf8ToWide(std::to_string(++serial));
  }
  std::u16string GetSkinFolder() override { return u"content_search"; }
  // The find window's own skin is borrowed because it has a rich edit named re_content, the
  // control Content() looks up as the note's text.
  std::u16string GetSkinFile() override { return u"vqx_content_search.xml"; }
  std::u16string GetWindowId() const override { return id_; }
  void ApplyTheme() override {}
  LRESULT OnDestroy(UINT m, WPARAM w, LPARAM l, bool& handled) override {
    // The registry has to drop the window before it goes away, or FindFormOfNote would go on
    // returning it. The last test checks that it returns null after a destroy.
    NoteFormManager::GetInstance().ForgetNoteForm(key_, this);
    return ScaleFormBase::OnDestroy(m, w, l, handled);
  }
  ui::Window* GetNoteWindow() override { return this; }
  void SetSuperCombined() override { MakeSuperCombinedWindowKey(&key_); }
  void SetTypeCombined(const std::u16string& kind) override {
    MakeTypeCombinedWindowKey(kind, &key_);
  }
  void SetSingleNote(const NoteIdInfoType& note) override { key_.note = note; }
  void SetNotes(const CollectionIdInfoType&, const std::u16string&,
                std::vector<NoteIdInfoExType> notes) override {
    notes_ = std::move(notes);
  }
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return notes_; }
  bool SelectNote(const NoteIdInfoExType& note) override { return HoldsNote(note); }
  void SelectItem(const ItemIdInfoExType&) override {}
  void SwitchCollection(const CollectionIdInfoType&, const std::u16string&) override {}
  NoteFormIdInfoType GetWindowKey() override { return key_; }
  bool GetCurrentCollectionEntry(CollectionIdInfoType*) override { return false; }
  void OnNotesChanged(const std::vector<NoteIdInfoExType>&) override {}
  void OnItemsChanged(const std::vector<ItemIdInfoExType>&) override {}
  void RefreshAll() override {}
  void ReloadNotes() override {}
  void ShowCollection(const CollectionIdInfoType&) override {}
  // The event is written before the base class acts, so the tests can count how often a find opens
  // the window.
  void Reveal() override {
    events_->push_back("reveal");
    NoteFormBase::Reveal();
  }
  bool IsShrunkAtEdge() override { return shrunk; }
  // The first value is true when there is no note to show; otherwise the first note of the list
  // counts as the shown one.
  NoteRefInfoType GetShownNoteRef() override {
    return notes_.empty() ? NoteRefInfoType{true, {}} : NoteRefInfoType{false, notes_.front()};
  }
  // Selects the first hit at or after |start| and also looks up the one after it. In "abc xx ABC
  // yy aBc", start 0 gives found 0 and next 7, and start 14 gives found 14 and next 0. A next that
  // is not greater than found therefore marks the last hit. On a miss the selection and both
  // results stay as they were.
  bool FindInContent(const std::u16string& text, int start, int* found, int* next) override {
    ui::RichEdit* edit = Content();
    int s = 0;
    int e = 0;
    if (!NoteForm::FindTextFrom(edit, start, text, &s, &e)) return false;
    edit->SetSel(s, e);
    int n = -1;
    // The search goes on one character after the hit and then once more from the start. A lone hit
    // finds itself that way, so next equals found.
    if (!NoteForm::FindTextFrom(edit, s + 1, text, &n, &e) &&
        !NoteForm::FindTextFrom(edit, 0, text, &n, &e)) {
      n = -1;
    }
    *found = s;
    *next = n;
    return true;
  }
  ui::RichEdit* Content() { return dynamic_cast<ui::RichEdit*>(FindControl(u"re_content")); }
  // Gives the selection as "start-end"; "0-0" is a bare caret at the start, which the tests read
  // as nothing found yet.
  std::string Selected() {
    LONG s = 0;
    LONG e = 0;
    Content()->GetSel(s, e);
    return std::to_string(s) + "-" + std::to_string(e);
  }

  bool shrunk = false;

 private:
  std::vector<std::string>* events_;
  std::u16string id_;
  NoteFormIdInfoType key_;
  std::vector<NoteIdInfoExType> notes_;
};

class ContentSearchTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    // Every note window the registry makes is now a FindNoteForm that reports to this fixture,
    // including those the find window has opened for itself.
    NoteFormManager::GetInstance().SetFormCreator(
        [this]() -> NoteFormBase* { return new FindNoteForm(&events_); });
    ASSERT_TRUE(GlobalConfig::GetInstance().SetNoteFormMode(u"classic"));
  }
  // The row has to be in the database, since a find for a note that was never stored is refused.
  // With |privacy| on, the note counts as locked. The insert is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  NoteIdInfoExType StoreNormalNote(const std::u16string& id, const std::u16string& privacy) {
    auto row = UserRow(UserNormalNoteTable(), id);
    row.user_id = kAccount;
    row.privacy = privacy;
    row.single_show = u"on";
    EXPECT_TRUE(Db().InsertUserNormalNote(row));
    NoteIdInfoExType note;
    note.note = UserId(gAppConstants->note_type_normal, id);
    return note;
  }
  // The note's window, made as the registry makes it, showing |content|.
  FindNoteForm* OpenNoteWindow(const NoteIdInfoExType& note, const std::u16string& content) {
    NoteFormManager::GetInstance().CreateSingleNoteForm({}, note.note);
    RunUi();
    auto* form = dynamic_cast<FindNoteForm*>(NoteFormManager::GetInstance().FindFormOfNote(note));
    // The window starts without the note's text, so the text to search is put in by hand.
    if (form) form->Content()->SetText(content);
    return form;
  }
  // Opening the window already starts a find for |text|. Null comes back unless exactly one find
  // window exists.
  ContentSearchForm* Search(const NoteIdInfoExType& note, const std::u16string& text) {
    OpenContentSearchForm(nullptr, note, text);
    RunUi();
    auto windows = WindowsWithId(u"zettrapad_content_search_window_id");
    return windows.size() == 1 ? dynamic_cast<ContentSearchForm*>(windows[0]) : nullptr;
  }
  static void Next(ContentSearchForm* form) {
    form->SendNotify(form->FindControl(u"btn_find"), ui::kEventClick);
  }
  // The button's caption tells the state: 查找 before a hit and after a miss, 下一个 while hits are
  // being walked.
  static std::string FindText(ContentSearchForm* form) {
    return Text(GetWindowControlText(form, u"btn_find"));
  }
};

TEST_F(ContentSearchTest, HitsAreWalkedInTurnAndTheLastOneSaysSo) {
  const NoteIdInfoExType note = StoreNormalNote(u"n1", u"off");
  FindNoteForm* window = OpenNoteWindow(note, u"abc xx ABC yy aBc");
  ASSERT_NE(window, nullptr);
  ContentSearchForm* form = Search(note, u"ABC");
  ASSERT_NE(form, nullptr);
  // Each round checks first and presses afterwards, so the first step is the hit made by the
  // opening itself. The hits are at 0, 7 and 14 whatever their case. The fourth step shows the
  // wrap to the first hit, where the result line has to be empty again.
  struct Step {
    const char* selection;
    std::string result;
  } steps[] = {{"0-3", ""}, {"7-10", ""}, {"14-17", "已经是最后一个"}, {"0-3", ""}};
  for (const Step& step : steps) {
    EXPECT_EQ(window->Selected(), step.selection);
    EXPECT_EQ(FindText(form), "下一个");
    EXPECT_EQ(Text(form->GetResultText()), step.result) << step.selection;
    Next(form);
  }

  // A changed text starts again at the first hit, the result line hidden.
  form->SendNotify(form->FindControl(u"re_content"), ui::kEventReturn);
  dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"))->SetText(u"yy");
  EXPECT_EQ(FindText(form), "查找");
  EXPECT_EQ(form->GetResultText(), u"");
  Next(form);
  EXPECT_EQ(window->Selected(), "11-13");
  EXPECT_EQ(Text(form->GetResultText()), "已经是最后一个") << "the only hit is also the last";
  // With a single hit the next one is the hit itself, so the selection stays where it is.
  Next(form);
  EXPECT_EQ(window->Selected(), "11-13");

  dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"))->SetText(u"zz");
  Next(form);
  EXPECT_EQ(FindText(form), "查找");
  EXPECT_EQ(Text(form->GetResultText()), "没有匹配的结果");
}

TEST_F(ContentSearchTest, AFindIsRefusedBeforeItSearches) {
  const NoteIdInfoExType open = StoreNormalNote(u"n1", u"off");
  const NoteIdInfoExType locked = StoreNormalNote(u"n2", u"on");
  NoteIdInfoExType gone;
  // This id is never stored, so the note cannot be read.
  gone.note = UserId(gAppConstants->note_type_normal, u"none");
  ASSERT_NE(OpenNoteWindow(open, u"alpha"), nullptr);
  // Both windows contain the searched word, so a refusal cannot be mistaken for a search without a
  // hit.
  FindNoteForm* locked_window = OpenNoteWindow(locked, u"alpha");
  ASSERT_NE(locked_window, nullptr);
  // Without this check the locked case could fail for a reason that has nothing to do with the
  // lock.
  ASSERT_TRUE(IsNoteLocked(locked.note));

  ContentSearchForm* form = Search(open, u"alpha");
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* name;
    NoteIdInfoExType note;
    std::u16string text;
    std::string tip;
  } cases[] = {
      {"empty text", open, u"", "搜索内容不能为空"},
      {"locked private note", locked, u"alpha", "请先解锁"},
      {"note gone", gone, u"alpha", "获取数据失败"},
  };
  for (const Case& c : cases) {
    form->SearchFor(c.note, c.text);
    EXPECT_EQ(Text(form->GetTipText()), c.tip) << c.name;
  }
  EXPECT_EQ(locked_window->Selected(), "0-0") << "a locked note selects nothing";
}

// A note window shrunk at the edge is opened; the find runs once 500 ms
// later, in the window even though it is still shrunk, and opens nothing
// again.
TEST_F(ContentSearchTest, AShrunkWindowIsOpenedOnceAndSearched500MsLater) {
  const NoteIdInfoExType note = StoreNormalNote(u"n1", u"off");
  FindNoteForm* window = OpenNoteWindow(note, u"alpha beta alpha");
  ASSERT_NE(window, nullptr);
  // Set only after the window is open and before the search, so the find meets a window that is
  // already shrunk.
  window->shrunk = true;
  events_.clear();
  ContentSearchForm* form = Search(note, u"alpha");
  ASSERT_NE(form, nullptr);
  // The opening happens at once and the find does not: the selection is still 0-0 here and after
  // 499 ms, and the last millisecond brings it to 0-5.
  EXPECT_EQ(events_, (std::vector<std::string>{"reveal"}));
  EXPECT_EQ(window->Selected(), "0-0");
  Advance(499);
  EXPECT_EQ(window->Selected(), "0-0");
  Advance(1);
  EXPECT_EQ(window->Selected(), "0-5");
  // The flag is still true because Reveal() does not reset it. A delayed find that looked at it
  // again would add a second "reveal" within this time.
  Advance(2000);
  EXPECT_EQ(events_, (std::vector<std::string>{"reveal"})) << "never opened twice";
  EXPECT_EQ(form->GetTipText(), u"");
}

// No window holds the note: it is opened and searched after the wait. When
// it is gone again by then, the find says so and opens nothing.
TEST_F(ContentSearchTest, AMissingWindowIsOpenedForOneFindOnly) {
  const NoteIdInfoExType note = StoreNormalNote(u"n1", u"off");
  ContentSearchForm* form = Search(note, u"alpha");
  ASSERT_NE(form, nullptr);
  auto* window = dynamic_cast<FindNoteForm*>(NoteFormManager::GetInstance().FindFormOfNote(note));
  ASSERT_NE(window, nullptr) << "the note's window was opened";
  // The text is put in during the wait, so the hit at 2-7 also proves that the content is read
  // when the find runs and not when the window is opened.
  window->Content()->SetText(u"x alpha");
  Advance(500);
  EXPECT_EQ(window->Selected(), "2-7");

  window->DestroyWindow();
  RunUi();
  // The window is gone, but the press starts over with a new opening and a new wait instead of
  // reporting a failure.
  Next(form);
  RunUi();
  window = dynamic_cast<FindNoteForm*>(NoteFormManager::GetInstance().FindFormOfNote(note));
  ASSERT_NE(window, nullptr) << "opened again by the press";
  // Destroyed during the wait, so the delayed find meets no window. It must not open a third one,
  // which the last check confirms.
  window->DestroyWindow();
  RunUi();
  Advance(2000);
  EXPECT_EQ(Text(form->GetTipText()), "获取数据失败");
  EXPECT_EQ(NoteFormManager::GetInstance().FindFormOfNote(note), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
