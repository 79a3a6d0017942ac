// A change the main window's note list cannot hold (another team's notes, a
// kind the module leaves out, nothing written among or into its notes) is
// judged without reading or copying the list, however long the list and
// however many notes changed; a note written into it still reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {
namespace {

// More notes than the window's first page, so that the list is read whole.
constexpr int kNotes = 400;

class MainRefreshScopeTest : public MainFrameTest {
 protected:
  MainForm* OpenOnManyNotes() {
    GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
    for (int n = 0; n < kNotes; ++n) StoreNormalNote(Id(n), 1000 + n);
    MainForm* form = OpenRecordingMainForm();
    if (form) shown_ = form->GetCurrentNoteSelection().note_ex;
    return form;
  }
  static std::u16string Id(int n) { return u"n" + nbase::Utf8ToWide(std::to_string(n)); }
  static NoteIdInfoExType TeamNote(const std::u16string& kind, int n) {
    NoteIdInfoExType note;
    MakeTeamNoteIdInfo(kind, u"team-x", u"remote-" + Id(n), &note.note);
    return note;
  }
  static NoteIdInfoExType TeamTodayList() {
    NoteIdInfoExType list;
    list.is_virtual = true;
    MakeTeamVirtualNoteIdInfo(gAppConstants->note_type_todo, gAppConstants->virtual_key_today,
                              u"team-x", &list.virtual_note);
    return list;
  }
  NoteIdInfoExType shown_;
};

TEST_F(MainRefreshScopeTest, OnlyAChangeTheListMayHoldReadsItAgain) {
  MainForm* form = OpenOnManyNotes();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->current_briefs().entries.size(), static_cast<size_t>(kNotes));
  std::vector<NoteIdInfoExType> team_sync;
  for (int n = 0; n < 1000; ++n) team_sync.push_back(TeamNote(gAppConstants->note_type_todo, n));
  const auto judged = [&](const std::vector<NoteIdInfoExType>& notes, int* reads) {
    const int before = form->note_list_reads();
    ReloadVerdict verdict{false, false, true};
    EXPECT_TRUE(form->CheckNotesChange(notes, &verdict));
    *reads = form->note_list_reads() - before;
    return Verdict(verdict);
  };
  struct Case {
    const char* what;
    std::vector<NoteIdInfoExType> notes;
    const char* verdict;
  };
  // Nothing written since the list was read: none of these reads it.
  const Case unwritten[] = {
      {"a note of another team", {TeamNote(gAppConstants->note_type_normal, 0)}, "---"},
      {"another team's to-do list", {TeamTodayList()}, "---"},
      {"a sync of another team's notes", team_sync, "---"},
      {"a personal note not listed", {NormalNote(u"elsewhere")}, "---"},
      {"another team's notes, then the shown note", {team_sync[0], shown_}, "-LN"},
  };
  int reads = -1;
  for (const Case& c : unwritten) {
    EXPECT_EQ(judged(c.notes, &reads), c.verdict) << c.what;
    EXPECT_EQ(reads, 0) << c.what;
  }
  // The shown note written in its place (typing, a rename): read into the
  // list shown by itself, the list neither read again nor copied.
  Exec("UPDATE user_normal_notes SET title='改过' WHERE local_note_id='" +
       nbase::WideToUtf8(shown_.note.local_note_id) + "'");
  EXPECT_EQ(judged({shown_}, &reads), "-LN");
  EXPECT_EQ(reads, 0);
  ASSERT_TRUE(CollectionContentContains(shown_, form->current_briefs()));
  for (const NoteListEntry& entry : form->current_briefs().entries) {
    if (IsSameNoteId(entry.note, shown_.note)) {
      EXPECT_EQ(entry.title, u"改过");
    }
  }
  int before = form->note_list_reads();
  ReloadVerdict verdict{false, false, true};
  ASSERT_TRUE(form->CheckCollectionChange(form->GetCurrentCollectionId(), &verdict));
  EXPECT_EQ(Verdict(verdict), "T--");
  EXPECT_EQ(form->note_list_reads() - before, 0);
  // A note written into the list: read once, and the list is reloaded.
  StoreNormalNote(u"new", 5000);
  EXPECT_EQ(judged({NormalNote(u"new")}, &reads), "-L-");
  EXPECT_EQ(reads, 1);
  before = form->note_list_reads();
  ASSERT_TRUE(form->CheckCollectionChange(form->GetCurrentCollectionId(), &verdict));
  EXPECT_EQ(Verdict(verdict), "TL-");
  EXPECT_EQ(form->note_list_reads() - before, 1);
}

TEST_F(MainRefreshScopeTest, AKindTheModuleLeavesOutIsNotRead) {
  MainForm* form = OpenOnManyNotes();
  ASSERT_NE(form, nullptr);
  Select(form, u"ob_note_type_normal");
  RunUi();
  ASSERT_EQ(form->GetCurrentNoteType(), gAppConstants->kind_filter_normal);
  NoteIdInfoExType todo;
  MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"t1", &todo.note);
  const int before = form->note_list_reads();
  events_.clear();
  NotifyMainFormNotesChanged({todo, TeamNote(gAppConstants->note_type_normal, 1)});
  RunUi();
  EXPECT_EQ(form->note_list_reads(), before);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace zettrapad::test
