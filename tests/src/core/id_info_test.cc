/*
 * Checks the id structs for notes, virtual lists, items, folders and collection nodes, with their
 * makers, comparisons and conversions. In notes and items is_team decides what counts: personal
 * ids compare by local id, team ids by remote id, and the other side's fields are ignored. The Ex
 * note type carries a note half and a virtual half, and is_virtual picks the one that answers.
 * Builders at the top give fresh values for the case tables, while several tests plant stale
 * values first, so that a field which is not reset or wrongly read shows up.
 */
#include "src/core/id_info.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zettrapad {
namespace {

// Starts from a new struct on each call, so the rows of a table cannot influence each other.
NoteIdInfoType UserNote(const std::u16string& kind, const std::u16string& local_id) {
  NoteIdInfoType id;
  MakeUserNoteIdInfo(kind, local_id, &id);
  return id;
}

NoteIdInfoType TeamNote(const std::u16string& kind, const std::u16string& team,
                        const std::u16string& remote_id) {
  NoteIdInfoType id;
  MakeTeamNoteIdInfo(kind, team, remote_id, &id);
  return id;
}

VirtualNoteIdInfoType UserList(const std::u16string& key) {
  VirtualNoteIdInfoType id;
  MakeUserVirtualNoteIdInfo(u"todo_note", key, &id);
  return id;
}

// Takes the team first, whereas the maker it calls takes the key before the team. Both are plain
// strings, so a swap would compile.
VirtualNoteIdInfoType TeamList(const std::u16string& team, const std::u16string& key) {
  VirtualNoteIdInfoType id;
  MakeTeamVirtualNoteIdInfo(u"todo_note", key, team, &id);
  return id;
}

TEST(IdInfoTest, NoteMakersFillEveryField) {
  NoteIdInfoType personal;
  // The maker has to clear the team fields as well as set its own; with a struct fresh from its
  // constructor, a forgotten reset could go unseen.
  personal.team_id = u"stale";
  personal.remote_note_id = u"stale";
  MakeUserNoteIdInfo(u"normal_note", u"L1", &personal);
  EXPECT_FALSE(personal.is_team);
  EXPECT_EQ(personal.note_type, u"normal_note");
  EXPECT_EQ(personal.local_note_id, u"L1");
  EXPECT_TRUE(personal.team_id.empty());
  EXPECT_TRUE(personal.remote_note_id.empty());

  NoteIdInfoType team;
  // The reverse case: a team note must not keep a local id from earlier use.
  team.local_note_id = u"stale";
  MakeTeamNoteIdInfo(u"todo_note", u"T1", u"R1", &team);
  EXPECT_TRUE(team.is_team);
  EXPECT_TRUE(team.local_note_id.empty());
  EXPECT_EQ(team.team_id, u"T1");
  EXPECT_EQ(team.remote_note_id, u"R1");
}

// Comparison and order have to agree because these ids serve as map keys. If two different notes
// took one position, the second would overwrite the first one's entry. The rows with a moved joint
// guard against comparing the fields as one joined text.
TEST(IdInfoTest, NoteEqualityAndOrderAgree) {
  struct Case {
    const char* name;
    NoteIdInfoType a, b;
    bool same;
  } cases[] = {
      {"same personal", UserNote(u"normal_note", u"L1"), UserNote(u"normal_note", u"L1"), true},
      {"personal, other local id", UserNote(u"normal_note", u"L1"), UserNote(u"normal_note", u"L2"),
       false},
      {"personal, other kind", UserNote(u"normal_note", u"L1"), UserNote(u"todo_note", u"L1"),
       false},
      {"personal, empty vs non-empty", UserNote(u"normal_note", u""),
       UserNote(u"normal_note", u"L1"), false},
      {"personal, both empty", UserNote(u"normal_note", u""), UserNote(u"normal_note", u""), true},
      {"same team note", TeamNote(u"todo_note", u"T1", u"R1"), TeamNote(u"todo_note", u"T1", u"R1"),
       true},
      {"team, other remote id", TeamNote(u"todo_note", u"T1", u"R1"),
       TeamNote(u"todo_note", u"T1", u"R2"), false},
      {"team vs personal with equal texts", TeamNote(u"todo_note", u"", u"X"),
       UserNote(u"todo_note", u"X"), false},
      {"team, empty vs non-empty remote", TeamNote(u"todo_note", u"T1", u""),
       TeamNote(u"todo_note", u"T1", u"R1"), false},
      // Joined without a separator both read "T1todo_noteR1"; they are different notes.
      {"team, joint moved between team and kind", TeamNote(u"todo_note", u"T1", u"R1"),
       TeamNote(u"odo_note", u"T1t", u"R1"), false},
      {"team, joint moved between kind and id", TeamNote(u"todo_note", u"T1", u"R1"),
       TeamNote(u"todo_noteR", u"T1", u"1"), false},
      {"personal, joint moved", UserNote(u"normal_note", u"X"), UserNote(u"normal_not", u"eX"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSameNoteId(c.a, c.b), c.same);
    EXPECT_EQ(IsSameNoteId(c.b, c.a), c.same);
    // An id must not order before itself; std::map relies on this strictness to recognise an equal
    // key.
    EXPECT_FALSE(NoteIdInfoTypeLess(c.a, c.a));
    // Ids that are not the same never share an ordering position.
    bool one_position = !NoteIdInfoTypeLess(c.a, c.b) && !NoteIdInfoTypeLess(c.b, c.a);
    // Only differing pairs are checked here. Pairs that are the same are covered by the map below,
    // which must end up with a single key.
    if (!c.same) {
      EXPECT_FALSE(one_position);
    }
    // Goes through the map's default ordering instead of calling NoteIdInfoTypeLess, so the two
    // must give the same answer. The second write either replaces the value under the first key or
    // adds a key.
    std::map<NoteIdInfoType, int> keys{{c.a, 1}};
    keys[c.b] = 2;
    EXPECT_EQ(keys.size(), c.same ? 1u : 2u);
  }
}

// Two team notes with the same kind and remote id are the same note even under T1 and T2. The
// remote id must therefore be enough to tell notes of different teams apart.
TEST(IdInfoTest, TeamNoteEqualityIgnoresTheTeamId) {
  NoteIdInfoType a = TeamNote(u"todo_note", u"T1", u"R1");
  NoteIdInfoType b = TeamNote(u"todo_note", u"T2", u"R1");
  EXPECT_TRUE(IsSameNoteId(a, b));
}

TEST(IdInfoTest, TeamIdsOrderBeforePersonalIds) {
  // Three team and three personal ids give nine pairs. The texts are chosen to pull the wrong way:
  // the team id made of u"z" must still come before the personal id with kind u"a" and an empty
  // local id, so is_team has to be compared before any text.
  std::vector<NoteIdInfoType> ids = {
      UserNote(u"a", u""),      UserNote(u"normal_note", u"L1"), TeamNote(u"z", u"z", u"z"),
      TeamNote(u"a", u"", u""), UserNote(u"\xffff", u"\xffff"),  TeamNote(u"", u"\xffff", u""),
  };
  for (const NoteIdInfoType& team : ids) {
    if (!team.is_team) continue;
    for (const NoteIdInfoType& personal : ids) {
      if (personal.is_team) continue;
      EXPECT_TRUE(NoteIdInfoTypeLess(team, personal));
      EXPECT_FALSE(NoteIdInfoTypeLess(personal, team));
    }
  }
}

// A text orders before a longer one that starts with it. The other two lines would turn round
// under signed comparison: as a signed byte 0xE9 is -23, below 'z', and as a signed 16-bit value
// 0xD800 is negative, below 0x7FFF.
TEST(IdInfoTest, OrderComparesCodeUnitsUnsignedAndPrefixFirst) {
  EXPECT_TRUE(NoteIdInfoTypeLess(UserNote(u"k", u"a"), UserNote(u"k", u"ab")));
  EXPECT_TRUE(NoteIdInfoTypeLess(UserNote(u"k", u"z"), UserNote(u"k", u"\x00e9")));
  EXPECT_TRUE(NoteIdInfoTypeLess(UserNote(u"k", u"\x7fff"), UserNote(u"k", u"\xd800")));
}

TEST(IdInfoTest, VirtualListEqualityAndOrder) {
  struct Case {
    const char* name;
    VirtualNoteIdInfoType a, b;
    bool same;
  } cases[] = {
      {"same user list", UserList(u"today"), UserList(u"today"), true},
      {"other list key", UserList(u"today"), UserList(u"done"), false},
      {"same team list", TeamList(u"T1", u"today"), TeamList(u"T1", u"today"), true},
      {"other team", TeamList(u"T1", u"today"), TeamList(u"T2", u"today"), false},
      {"team vs user", TeamList(u"", u"today"), UserList(u"today"), false},
      {"joint moved", TeamList(u"T1t", u"odo_notetoday"), TeamList(u"T1", u"today"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSameVirtualNoteId(c.a, c.b), c.same);
    bool one_position = !VirtualNoteIdLess(c.a, c.b) && !VirtualNoteIdLess(c.b, c.a);
    // Stricter than the check for notes: sharing a position and being the same list must coincide
    // in both directions.
    EXPECT_EQ(one_position, c.same);
  }
  // Lists follow the rule for notes: with the same key, the team list comes before the user list.
  EXPECT_TRUE(VirtualNoteIdLess(TeamList(u"T1", u"today"), UserList(u"today")));
}

TEST(IdInfoTest, UserListEqualityIgnoresAStrayTeamId) {
  VirtualNoteIdInfoType a = UserList(u"today");
  VirtualNoteIdInfoType b = UserList(u"today");
  // With is_team false the team id carries no meaning, so setting it must not turn this into
  // another list.
  b.team_id = u"T1";
  EXPECT_TRUE(IsSameVirtualNoteId(a, b));
}

TEST(IdInfoTest, ShownNoteOrListQueries) {
  // An empty team id asks the maker for the personal inbox; a non-empty one gives that team's
  // inbox.
  NoteIdInfoExType user_inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &user_inbox);
  NoteIdInfoExType team_inbox;
  MakeTodoInboxNoteIdInfoEx(u"T1", &team_inbox);
  NoteIdInfoExType today;
  // Both steps are needed by hand: without the flag, the queries would judge the note half, which
  // is empty here.
  today.is_virtual = true;
  today.virtual_note = UserList(u"today");
  NoteIdInfoExType team_expired;
  team_expired.is_virtual = true;
  team_expired.virtual_note = TeamList(u"T2", u"yestoday");
  NoteIdInfoExType normal;
  normal.note = UserNote(u"normal_note", u"L1");
  NoteIdInfoExType team_remind;
  team_remind.note = TeamNote(u"remind_note", u"T3", u"R1");
  NoteIdInfoExType timeaxis;
  timeaxis.note = UserNote(u"timeline_note", u"L2");
  // A note whose virtual part is stale must still be judged by its note.
  NoteIdInfoExType stale = normal;
  // If the virtual half were read, this note would pass for the inbox of team T9.
  stale.virtual_note = TeamList(u"T9", u"todo_box");

  struct Case {
    const char* name;
    NoteIdInfoExType id;
    bool normal, todo, remind, timeaxis, inbox, virtual_list, team;
    std::u16string team_id;
  } cases[] = {
      {"user inbox", user_inbox, false, true, false, false, true, false, false, u""},
      {"team inbox", team_inbox, false, true, false, false, true, false, true, u"T1"},
      {"today", today, false, true, false, false, false, true, false, u""},
      {"team expired", team_expired, false, true, false, false, false, true, true, u"T2"},
      {"normal note", normal, true, false, false, false, false, false, false, u""},
      {"team remind note", team_remind, false, false, true, false, false, false, true, u"T3"},
      {"time-axis note", timeaxis, false, false, false, true, false, false, false, u""},
      {"note with stale list", stale, true, false, false, false, false, false, false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsNormalNoteKind(c.id), c.normal);
    EXPECT_EQ(IsTodoNoteKind(c.id), c.todo);
    EXPECT_EQ(IsRemindNoteKind(c.id), c.remind);
    EXPECT_EQ(IsTimeAxisNoteKind(c.id), c.timeaxis);
    EXPECT_EQ(IsTodoInboxNote(c.id), c.inbox);
    EXPECT_EQ(IsVirtualTodoListNote(c.id), c.virtual_list);
    EXPECT_EQ(IsTeamNoteIdInfoEx(c.id), c.team);
    EXPECT_EQ(GetTeamIdOfNoteIdInfoEx(c.id), c.team_id);
  }
  EXPECT_EQ(GetVirtualNoteKey(team_inbox), u"todo_box");
  EXPECT_EQ(team_inbox.virtual_note.team_id, u"T1");
}

TEST(IdInfoTest, ShownListIsNeverTheSameAsAShownNote) {
  NoteIdInfoExType list;
  list.is_virtual = true;
  list.virtual_note = UserList(u"today");
  NoteIdInfoExType note;
  note.note = UserNote(u"todo_note", u"");
  // Makes the virtual halves equal, so that a comparison of those halves without a look at
  // is_virtual would wrongly find a match.
  note.virtual_note = list.virtual_note;
  // Checked in both orders, since a comparison that read the flag of its first argument alone
  // could pass one way and fail the other.
  EXPECT_FALSE(IsSameNoteIdInfoEx(list, note));
  EXPECT_FALSE(IsSameNoteIdInfoEx(note, list));

  NoteIdInfoExType other_note = note;
  other_note.virtual_note = UserList(u"done");  // ignored for a shown note
  EXPECT_TRUE(IsSameNoteIdInfoEx(note, other_note));
  NoteIdInfoExType other_list = list;
  other_list.note = UserNote(u"normal_note", u"L9");  // ignored for a shown list
  EXPECT_TRUE(IsSameNoteIdInfoEx(list, other_list));
}

TEST(IdInfoTest, ItemEquality) {
  // The braces fill is_team, local id, team id and remote id in that order; the three strings
  // would swap places without a compile error.
  ItemIdInfoType personal{false, u"L1", u"", u""};
  ItemIdInfoType team{true, u"", u"T1", u"R1"};
  // The rows marked as ignored differ in fields that belong to the other side: a personal item
  // stays the same with remote id R9, and a team item with local id L5. In the last row all texts
  // are equal, so is_team alone has to separate the two.
  struct Case {
    const char* name;
    ItemIdInfoType a, b;
    bool same;
  } cases[] = {
      {"same personal", personal, personal, true},
      {"personal, remote id ignored", personal, {false, u"L1", u"T1", u"R9"}, true},
      {"personal, other local id", personal, {false, u"L2", u"", u""}, false},
      {"same team", team, team, true},
      {"team, local id ignored", team, {true, u"L5", u"T1", u"R1"}, true},
      {"team, other remote id", team, {true, u"", u"T1", u"R2"}, false},
      {"team vs personal", {true, u"X", u"", u"X"}, {false, u"X", u"", u"X"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameItemId(c.a, c.b), c.same) << c.name;

  ItemIdInfoExType ex;
  MakeTodoItemIdInfoEx(team, &ex);
  EXPECT_EQ(ex.note_type, u"todo_note");
  EXPECT_TRUE(IsSameItemId(ex.item, team));
}

TEST(IdInfoTest, FolderMakers) {
  // One struct passes through both makers. The first has to clear three stale values, and the
  // second has to clear the F1 which the first one left behind.
  FolderIdInfoType folder{true, u"stale", u"stale", u"stale"};
  MakeUserFolderIdInfo(u"F1", &folder);
  EXPECT_FALSE(folder.is_team);
  EXPECT_EQ(folder.local_folder_id, u"F1");
  EXPECT_TRUE(folder.team_id.empty());
  EXPECT_TRUE(folder.remote_folder_id.empty());

  MakeTeamFolderIdInfo(u"T1", u"R1", &folder);
  EXPECT_TRUE(folder.is_team);
  EXPECT_TRUE(folder.local_folder_id.empty());
  EXPECT_EQ(folder.team_id, u"T1");
  EXPECT_EQ(folder.remote_folder_id, u"R1");
}

// The nine values are passed on by position, so the parameters must follow the field order of
// CollectionIdInfoType. Swapping two bool fields in that type would still compile and would mix up
// the nodes in the tables below.
CollectionIdInfoType Node(bool is_team, const std::u16string& team_id, bool team_node,
                          bool team_default, const std::u16string& team_folder, bool personal_node,
                          bool private_node, bool personal_default,
                          const std::u16string& user_folder) {
  return CollectionIdInfoType{is_team,      team_id,          team_node,
                              team_default, team_folder,      personal_node,
                              private_node, personal_default, user_folder};
}

TEST(IdInfoTest, FoldersAndCollectionNodesConvertBothWays) {
  // An empty folder id stands for the default folder: on the node it becomes a default flag with
  // no id, personal or team. A non-empty id is copied and leaves the flag false, so F1 gives user
  // folder F1 and no default mark.
  struct Case {
    const char* name;
    FolderIdInfoType folder;
    CollectionIdInfoType node;
  } cases[] = {
      {"personal default folder",
       {false, u"", u"", u""},
       Node(false, u"", false, false, u"", false, false, true, u"")},
      {"personal folder",
       {false, u"F1", u"", u""},
       Node(false, u"", false, false, u"", false, false, false, u"F1")},
      {"team default folder",
       {true, u"", u"T1", u""},
       Node(true, u"T1", false, true, u"", false, false, false, u"")},
      {"team folder",
       {true, u"", u"T1", u"R1"},
       Node(true, u"T1", false, false, u"R1", false, false, false, u"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectionIdInfoType node;
    node.is_private_node = true;  // stale value must be cleared
    FolderIdToCollectionId(c.folder, &node);
    EXPECT_TRUE(IsSameCollectionId(node, c.node));
    EXPECT_TRUE(IsSameCollectionId(c.node, node));
    // Looked at directly because IsSameCollectionId skips some fields, such as the folder id on a
    // team default folder, and a match alone does not prove the flag was reset.
    EXPECT_EQ(node.is_private_node, false);
    FolderIdInfoType back;
    // The way back must restore all four folder fields, including the empty id of a default
    // folder. If the conversion failed, the checks that follow would compare an unfilled struct.
    ASSERT_TRUE(CollectionIdToFolderId(node, &back));
    EXPECT_EQ(back.is_team, c.folder.is_team);
    EXPECT_EQ(back.local_folder_id, c.folder.local_folder_id);
    EXPECT_EQ(back.team_id, c.folder.team_id);
    EXPECT_EQ(back.remote_folder_id, c.folder.remote_folder_id);
  }
}

// A whole team, all notes and private notes group things without being a folder. The conversion
// answers false for them and leaves the output alone, so a caller must look at the result before
// using the folder.
TEST(IdInfoTest, NodesThatAreNoFoldersDoNotConvert) {
  CollectionIdInfoType team_node;
  MakeTeamCollectionId(u"T1", &team_node);
  CollectionIdInfoType all_notes;
  MakeAllNotesCollectionId(&all_notes);
  CollectionIdInfoType private_notes;
  // Set by hand on a new struct, so this flag alone is what keeps the node from being taken for a
  // folder.
  private_notes.is_private_node = true;
  for (const CollectionIdInfoType& node : {team_node, all_notes, private_notes}) {
    FolderIdInfoType folder{false, u"untouched", u"", u""};
    EXPECT_FALSE(CollectionIdToFolderId(node, &folder));
    EXPECT_EQ(folder.local_folder_id, u"untouched");
  }
  EXPECT_TRUE(team_node.is_team && team_node.is_team_node && !team_node.is_team_default_folder);
  EXPECT_EQ(team_node.team_id, u"T1");
  EXPECT_TRUE(all_notes.is_personal_node && !all_notes.is_team && !all_notes.is_private_node);
}

TEST(IdInfoTest, CollectionEquality) {
  // The nodes for all notes, private notes and the personal default folder have empty texts
  // throughout and differ in a single flag each, so comparing ids alone would merge them.
  CollectionIdInfoType team_node = Node(true, u"T1", true, false, u"", false, false, false, u"");
  CollectionIdInfoType team_default = Node(true, u"T1", false, true, u"", false, false, false, u"");
  CollectionIdInfoType team_folder =
      Node(true, u"T1", false, false, u"R1", false, false, false, u"");
  CollectionIdInfoType all_notes = Node(false, u"", false, false, u"", true, false, false, u"");
  CollectionIdInfoType private_notes = Node(false, u"", false, false, u"", false, true, false, u"");
  CollectionIdInfoType personal_default =
      Node(false, u"", false, false, u"", false, false, true, u"");
  CollectionIdInfoType personal_folder =
      Node(false, u"", false, false, u"", false, false, false, u"F1");
  // A default folder is known by its flag: the team one stays the same when a stray folder id R9
  // is present. In the "team vs personal" row T1 and R1 are equal on both sides and is_team
  // decides. The personal default folder and folder F1 differ as well.
  struct Case {
    const char* name;
    CollectionIdInfoType a, b;
    bool same;
  } cases[] = {
      {"team node", team_node, team_node, true},
      {"team node of another team", team_node,
       Node(true, u"T2", true, false, u"", false, false, false, u""), false},
      {"team node vs default folder", team_node, team_default, false},
      {"team default folder, folder id ignored", team_default,
       Node(true, u"T1", false, true, u"R9", false, false, false, u""), true},
      {"team folder", team_folder, team_folder, true},
      {"team folder, other id", team_folder,
       Node(true, u"T1", false, false, u"R2", false, false, false, u""), false},
      {"team vs personal", team_folder,
       Node(false, u"T1", false, false, u"R1", false, false, false, u""), false},
      {"all notes", all_notes, all_notes, true},
      {"all notes vs private", all_notes, private_notes, false},
      {"private vs personal default", private_notes, personal_default, false},
      {"personal default", personal_default, personal_default, true},
      {"personal folder", personal_folder, personal_folder, true},
      {"personal folder, other id", personal_folder,
       Node(false, u"", false, false, u"", false, false, false, u"F2"), false},
      {"personal folder vs default", personal_folder, personal_default, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameCollectionId(c.a, c.b), c.same) << c.name;
}

}  // namespace
}  // namespace zettrapad
