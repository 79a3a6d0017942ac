// The identity helpers of notes, lists and window references, as one table of
// cases, and the builders of the to-do lists and references.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/base/string_util.h"
#include "src/core/id_info.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/user_data/account_display.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

NoteIdInfoType User(const std::u16string& kind, const std::u16string& id) {
  NoteIdInfoType n;
  MakeUserNoteIdInfo(kind, id, &n);
  return n;
}
NoteIdInfoType Team(const std::u16string& kind, const std::u16string& team,
                    const std::u16string& id) {
  NoteIdInfoType n;
  MakeTeamNoteIdInfo(kind, team, id, &n);
  return n;
}
NoteIdInfoExType Real(const NoteIdInfoType& note) {
  NoteIdInfoExType ex;
  ex.note = note;
  return ex;
}
// An empty team picks the personal builder. The note part stays at its defaults, as only the
// virtual part is filled.
NoteIdInfoExType List(const std::u16string& kind, const std::u16string& key,
                      const std::u16string& team = u"") {
  NoteIdInfoExType ex;
  ex.is_virtual = true;
  if (team.empty()) {
    MakeUserVirtualNoteIdInfo(kind, key, &ex.virtual_note);
  } else {
    MakeTeamVirtualNoteIdInfo(kind, key, team, &ex.virtual_note);
  }
  return ex;
}
NoteRefInfoType Ref(const NoteIdInfoExType& ex) {
  NoteRefInfoType ref;
  WrapNoteIdInfoEx(ex, &ref);
  return ref;
}
// The reference is first filled and then marked none, so that an old value may remain behind the
// mark. Comparisons have to look at the mark first; one that went straight to the ids would take
// the leftover for a match.
NoteRefInfoType None(const NoteIdInfoExType& leftover) {
  NoteRefInfoType ref = Ref(leftover);
  SetNoteRefNone(&ref);
  return ref;
}

class NoteIdentityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseTestAppConstants(); }
};

TEST_F(NoteIdentityTest, EqualityKindAndOrderCases) {
  // The two team notes share kind and remote id and differ only in the team.
  const NoteIdInfoType t1 = Team(u"normal_note", u"T1", u"r1");
  const NoteIdInfoType t1_other_team = Team(u"normal_note", u"T2", u"r1");
  const NoteIdInfoType z_user = User(u"normal_note", u"zzz");
  const NoteIdInfoType a_team = Team(u"todo_note", u"zz", u"zz");
  NoteIdInfoType personal_with_team_text = User(u"normal_note", u"n1");
  // A team id left in a personal note, which has to be ignored because the note is not marked as a
  // team's.
  personal_with_team_text.team_id = u"stale";
  // The key is that of a to-do list while the kind is that of a remind note. The virtual list
  // check goes by the key, the kind check by the kind, and the table asks both.
  const NoteIdInfoExType today_remind = List(u"remind_note", u"today");

  struct Case {
    const char* name;
    std::function<bool()> test;
    bool expected;
  };
  // Sameness and order do not agree on purpose: two team notes that differ only in team_id count
  // as the same note, yet one is less than the other. A set ordered by NoteIdInfoTypeLess would
  // therefore keep both, while a search with IsSameNoteId finds either.
  const Case cases[] = {
      {"team ids differing only in team_id are the same note",
       [&] { return IsSameNoteId(t1, t1_other_team); }, true},
      {"... but are ordered apart", [&] { return NoteIdInfoTypeLess(t1, t1_other_team); }, true},
      {"... and not the other way", [&] { return NoteIdInfoTypeLess(t1_other_team, t1); }, false},
      {"a team id sorts before any personal id", [&] { return NoteIdInfoTypeLess(a_team, z_user); },
       true},
      {"a personal id never before a team id", [&] { return NoteIdInfoTypeLess(z_user, a_team); },
       false},
      {"a real note sorts before any list",
       [&] { return NoteIdInfoExTypeLess(Real(z_user), List(u"todo_note", u"a")); }, true},
      {"a list never before a real note",
       [&] { return NoteIdInfoExTypeLess(List(u"todo_note", u"a"), Real(a_team)); }, false},
      {"lists by team first",
       [&] {
         // The team list has the later key, z against a, so comparing keys first would turn the
         // result round.
         return NoteIdInfoExTypeLess(List(u"todo_note", u"z", u"T"), List(u"todo_note", u"a"));
       },
       true},
      {"the inbox is no virtual to-do list",
       [&] { return IsVirtualTodoListNote(List(u"todo_note", u"todo_box")); }, false},
      {"remind_me is no virtual to-do list",
       [&] { return IsVirtualTodoListNote(List(u"todo_note", u"remind_me")); }, false},
      {"today of another kind string is one", [&] { return IsVirtualTodoListNote(today_remind); },
       true},
      {"the inbox is the inbox", [&] { return IsTodoInboxNote(List(u"todo_note", u"todo_box")); },
       true},
      {"two none references are the same",
       [&] { return IsSameNoteRef(None(Real(t1)), None(List(u"todo_note", u"done"))); }, true},
      {"a none reference never equals a value",
       [&] { return NoteRefEqualsNoteIdInfoEx(None(Real(t1)), Real(t1)); }, false},
      {"a reference equals its value",
       [&] { return NoteRefEqualsNoteIdInfoEx(Ref(Real(t1)), Real(t1)); }, true},
      {"a reference to a list is no note id",
       [&] {
         // The list has the kind normal_note and the note id has an empty id. Neither the equal
         // kind nor the empty id may let a list pass for a real note.
         return NoteRefEqualsNoteId(Ref(List(u"normal_note", u"today")), User(u"normal_note", u""));
       },
       false},
      {"a reference equals its note id",
       [&] { return NoteRefEqualsNoteId(Ref(Real(t1)), t1_other_team); }, true},
      {"a none reference is no real note", [&] { return IsNoteRefRealNote(None(Real(t1))); },
       false},
      {"the done list", [&] { return IsNoteRefTodoDoneList(Ref(List(u"todo_note", u"done"))); },
       true},
      {"today is not the done list",
       [&] { return IsNoteRefTodoDoneList(Ref(List(u"todo_note", u"today"))); }, false},
      {"a referenced normal note", [&] { return IsNoteRefNormalNote(Ref(Real(t1))); }, true},
      {"a referenced to-do list", [&] { return IsNoteRefTodoNote(Ref(List(u"todo_note", u"x"))); },
       true},
      {"a referenced virtual list", [&] { return IsNoteRefVirtualTodoList(Ref(today_remind)); },
       true},
      {"a personal note has no team id",
       [&] { return GetTeamIdOfNoteIdInfoEx(Real(personal_with_team_text)).empty(); }, true},
      {"a team list's team id",
       [&] { return GetTeamIdOfNoteIdInfoEx(List(u"todo_note", u"a", u"T")) == u"T"; }, true},
      {"the kind of the shown part", [&] { return IsRemindNoteKind(today_remind); }, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(), c.expected) << c.name;
}

TEST_F(NoteIdentityTest, BuildersFillTheirPartOnly) {
  NoteIdInfoExType list;
  // The note part is filled beforehand to show that building a list does not clear it. Code that
  // reads the result has to go by is_virtual and not by which part holds text.
  list.note = User(u"normal_note", u"kept");
  MakeTodoInboxNoteIdInfoEx(u"", &list);
  EXPECT_TRUE(list.is_virtual);
  EXPECT_FALSE(list.virtual_note.is_team);
  EXPECT_TRUE(list.virtual_note.team_id.empty());
  EXPECT_EQ(list.note.local_note_id, u"kept") << "the note part is left as it was";
  // The builders share one signature and so fit in a table of function pointers. The key of the
  // expired list is spelled "yestoday", and a change of that string would no longer match what is
  // compared here.
  const std::pair<void (*)(const std::u16string&, NoteIdInfoExType*), const char16_t*> lists[] = {
      {&MakeTodoTodayNoteIdInfoEx, u"today"},
      {&MakeTodoExpiredNoteIdInfoEx, u"yestoday"},
      {&MakeTodoFutureNoteIdInfoEx, u"future"},
      {&MakeTodoDoneNoteIdInfoEx, u"done"}};
  for (const auto& [make, key] : lists) {
    // The same object is used throughout and last held a personal list, so each builder has to set
    // the team mark and the team id as well as the key.
    make(u"T9", &list);
    EXPECT_EQ(list.virtual_note.virtual_key, key);
    EXPECT_EQ(list.virtual_note.note_type, u"todo_note");
    EXPECT_TRUE(list.virtual_note.is_team);
    EXPECT_EQ(list.virtual_note.team_id, u"T9");
  }

  NoteIdInfoType id;
  MakeTeamTimeAxisNoteIdInfo(u"T", u"r", &id);
  EXPECT_EQ(id.note_type, u"timeline_note");
  // The id still holds team T and remote id r from the call above. The personal builder must empty
  // both, otherwise a personal note would carry traces of a team note.
  MakeUserRemindNoteIdInfo(u"l", &id);
  EXPECT_EQ(id.note_type, u"remind_note");
  EXPECT_TRUE(id.team_id.empty());
  EXPECT_TRUE(id.remote_note_id.empty());

  // Wrapping copies the active part only; the other keeps what it held.
  NoteRefInfoType ref;
  // The reference starts as none with an old note in it, so the wrap has to lift the mark as well
  // as fill the virtual part.
  SetNoteRefNone(&ref);
  ref.note_ex.note = User(u"normal_note", u"old");
  WrapNoteIdInfoEx(List(u"todo_note", u"done"), &ref);
  EXPECT_FALSE(ref.is_none);
  EXPECT_EQ(ref.note_ex.virtual_note.virtual_key, u"done");
  EXPECT_EQ(ref.note_ex.note.local_note_id, u"old");
}

TEST_F(NoteIdentityTest, UserIdListsAndAccountMasks) {
  // The word "all" matches any user. An empty list matches nobody, not even an empty id, and ids
  // are compared with regard to case.
  EXPECT_TRUE(IsUserInIdList(u"all", u"anyone"));
  EXPECT_FALSE(IsUserInIdList(u"", u""));
  EXPECT_FALSE(IsUserInIdList(u"a,b", u"A"));
  // The empty entry between the two commas does not end the search.
  EXPECT_TRUE(IsUserInIdList(u"u2,,u9", u"u9"));
  // Starts as true so that the false expected below must have been written by the call.
  bool all = true;
  std::vector<std::u16string> ids;
  SplitUserIdList(u"u3,u1,u2", &all, &ids);
  EXPECT_FALSE(all);
  // The ids come back sorted, u1 to u3, and not in the order of the text.
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"u1", u"u2", u"u3"}));

  // A phone number of 11 digits keeps 3 in front and 4 at the end, while 7 digits stay as they
  // are. In a mail address only the part before the @ is masked. The rows fit a third of its
  // length, rounded down, kept on each side: 2 characters keep none, 5 keep 1, 7 keep 2 and 10
  // keep 3. With nothing before the @ the text stays unchanged.
  const std::pair<const char16_t*, const char16_t*> masks[] = {
      {u"", u""},
      {u"13812345678", u"138****5678"},
      {u"1234567", u"1234567"},
      {u"ab@x.cn", u"**@x.cn"},
      {u"abcde@x.cn", u"a***e@x.cn"},
      {u"abcdefg@x", u"ab***fg@x"},
      {u"abcdefghij@x", u"abc****hij@x"},
      {u"@x", u"@x"},
  };
  for (const auto& [account, shown] : masks) {
    EXPECT_EQ(MaskAccountForDisplay(account), shown) << nbase::WideToUtf8(account);
  }
}

}  // namespace
}  // namespace zettrapad
