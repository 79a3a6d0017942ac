// Lenient reading of the change payloads: what each damaged text fills (gates,
// skipped elements, all-or-nothing id lists, flags that decide a member), and
// that every damaged text reads as incomplete while an intact one reads as
// complete.
#include <gtest/gtest.h>

#include "src/module/db/records/notice_define.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "tests/src/module/db/records/golden_texts.h"
#include "tests/src/module/db/records/records_test_util.h"

namespace zettrapad {
namespace {

// Replaces the member |key| of the root (or of the root's member |parent|).
std::u16string WithText(const char16_t* golden, const char16_t* key, const char16_t* text,
                        const char16_t* parent = nullptr) {
  return Edited(golden, [=](JsonDocument& d, JsonAllocator&) {
    // A reference is needed here; a copy would leave the document unchanged.
    JsonValue& object = parent ? d[parent] : d;
    // StringRef stores the pointer without copying, so |text| has to outlive the edit. The callers
    // pass literals.
    object[key].SetString(rapidjson::StringRef(text));
  });
}

std::u16string WithNumber(const char16_t* golden, const char16_t* key, double number) {
  // The value is stored as a double even when it is whole, so 5.0 does not count as an integer for
  // RapidJSON.
  return Edited(golden, [=](JsonDocument& d, JsonAllocator&) { d[key].SetDouble(number); });
}

// Removes element |index| of the array |key| and puts |replacement| in its place.
std::u16string WithElement(const char16_t* golden, const char16_t* key, rapidjson::SizeType index,
                           const std::function<void(JsonValue&, JsonAllocator&)>& change) {
  // |change| edits the element in place, so the array keeps its length. It also gets the
  // allocator, for changes that have to copy.
  return Edited(golden, [=](JsonDocument& d, JsonAllocator& a) { change(d[key][index], a); });
}

TEST(FolderPayloadTest, DamagedTexts) {
  const auto rename = FromGolden<UserFolderRenameDetails>(golden::kUserFolderRenameDetails);
  // pre_modify_info is read before modify_info and gates it, so an intact modify_info alone is not
  // taken. A text that is empty, has an array as its root or goes on after the object changes
  // nothing in the target.
  ExpectReads<UserFolderRenameDetails>(
      UserFolderRenameDetails(),
      {
          {"intact", golden::kUserFolderRenameDetails, true, [&](auto& d) { d = rename; }},
          {"modify_info without pre_modify_info",
           Without(golden::kUserFolderRenameDetails, u"pre_modify_info"), false,
           [&](auto& d) {
             d.local_folder_id = rename.local_folder_id;
             d.update_at = rename.update_at;
           }},
          {"empty text", u"", false, nullptr},
          {"array", u"[]", false, nullptr},
          {"object and more", u"{} x", false, nullptr},
      });

  const auto recursive =
      FromGolden<UserFoldersRecursiveNewDetails>(golden::kUserFoldersRecursiveNewDetails);
  std::u16string three =
      Edited(golden::kUserFoldersRecursiveNewDetails, [](JsonDocument& d, JsonAllocator& a) {
        // The copy is a deep one made with the document's allocator, because PushBack moves the
        // value into the array and leaves the source null.
        JsonValue copy(d[u"folders"][0], a);
        copy[u"folder_name"].SetString(u"third");
        d[u"folders"].PushBack(copy, a);
        // Element 1 is looked up only after the push, since growing the array may move its
        // elements.
        d[u"folders"][1].EraseMember(u"folder_icon");
      });
  ExpectReads<UserFoldersRecursiveNewDetails>(
      UserFoldersRecursiveNewDetails(),
      {
          {"second of three lacks folder_icon", three, false,
           [&](auto& d) {
             // The damaged folder is dropped and the third moves up to index 1, so a bad element
             // does not end the list.
             d.folders = {recursive.folders[0], recursive.folders[0]};
             d.folders[1].folder_name = u"third";
           }},
      });

  const auto ops = FromGolden<UserFoldersOpsDetails>(golden::kUserFoldersOpsDetails);
  UserFoldersOpsDetails ops_start;
  // An id present from the start shows whether a failed id list is left alone or cleared.
  ops_start.deleted_local_folder_ids = {u"kept"};
  // The two folder arrays gate what follows: without created_folders nothing is read, and without
  // modified_folders only created_folders is filled.
  ExpectReads<UserFoldersOpsDetails>(
      ops_start,
      {
          {"no created_folders", Without(golden::kUserFoldersOpsDetails, u"created_folders"), false,
           nullptr},
          {"no modified_folders", Without(golden::kUserFoldersOpsDetails, u"modified_folders"),
           false, [&](auto& d) { d.created_folders = ops.created_folders; }},
          {"an id element lacks its key",
           WithElement(
               golden::kUserFoldersOpsDetails, u"deleted_local_folder_ids", 1,
               [](JsonValue& e, JsonAllocator&) { e.EraseMember(u"deleted_local_folder_id"); }),
           false,
           [&](auto& d) {
             // Element 0 is intact, but the bad element 1 voids the whole deleted list, which
             // keeps its starting id. The disband list is read independently and is still filled.
             d.created_folders = ops.created_folders;
             d.modified_folders = ops.modified_folders;
             d.disband_local_folder_ids = ops.disband_local_folder_ids;
           }},
          {"an id element is a bare string",
           WithElement(golden::kUserFoldersOpsDetails, u"deleted_local_folder_ids", 0,
                       [](JsonValue& e, JsonAllocator&) { e.SetString(u"bare"); }),
           false,
           [&](auto& d) {
             // The outcome is the same when the element is no object at all, and when the bad one
             // comes first.
             d.created_folders = ops.created_folders;
             d.modified_folders = ops.modified_folders;
             d.disband_local_folder_ids = ops.disband_local_folder_ids;
           }},
          {"an empty id array empties the list",
           Edited(golden::kUserFoldersOpsDetails,
                  [](JsonDocument& d, JsonAllocator&) { d[u"deleted_local_folder_ids"].Clear(); }),
           true,
           [&](auto& d) {
             d = ops;
             // An empty array is a valid value, unlike a damaged one: it replaces the starting id
             // with nothing and the read is complete.
             d.deleted_local_folder_ids.clear();
           }},
      });

  UserFolderDeleteDetails fraction;
  // 5.0 is whole in value but not an integer in the text. It is refused, not rounded, so delete_at
  // stays 0 while the id read before it is kept.
  EXPECT_FALSE(fraction.FromJson(WithNumber(golden::kUserFolderDeleteDetails, u"delete_at", 5.0)));
  EXPECT_EQ(fraction.delete_at, 0);
  EXPECT_FALSE(fraction.local_folder_id.empty());
}

TEST(FolderPayloadTest, MoveToTheTopLevelAndChineseNames) {
  UserFolderMoveDetails move;
  move.local_folder_id = u"f";
  move.modify_info.is_in_user = true;
  move.pre_modify_info.folder_name = u"工作";
  const std::string text = Narrow(move.ToJson());
  // is_in_user is expected as the first member of modify_info, directly after the brace.
  EXPECT_NE(text.find("\"modify_info\":{\"is_in_user\":true,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"folder_name\":\"工作\""), std::string::npos) << text;
}

TEST(NotePayloadTest, DamagedTexts) {
  const auto del = FromGolden<UserNoteDeleteDetails>(golden::kUserNoteDeleteDetails);
  // A number in quotes is not converted: the string 5 leaves delete_at at 0, and the id before it
  // is still filled.
  ExpectReads<UserNoteDeleteDetails>(
      UserNoteDeleteDetails(),
      {
          {"delete_at as a string", WithText(golden::kUserNoteDeleteDetails, u"delete_at", u"5"),
           false, [&](auto& d) { d.local_note_id = del.local_note_id; }},
      });
  const auto title = FromGolden<UserNoteModifyTitleDetails>(golden::kUserNoteModifyTitleDetails);
  ExpectReads<UserNoteModifyTitleDetails>(
      UserNoteModifyTitleDetails(),
      {
          {"pre_modify_info an array",
           Edited(golden::kUserNoteModifyTitleDetails,
                  [](JsonDocument& d, JsonAllocator&) { d[u"pre_modify_info"].SetArray(); }),
           false,
           [&](auto& d) {
             // An array where an object is expected acts like a missing member: the values read
             // earlier stay and neither title is filled.
             d.local_note_id = title.local_note_id;
             d.update_at = title.update_at;
           }},
      });
}

TEST(NotePayloadTest, TopAndDeleteTexts) {
  UserNoteModifyTopDetails top;
  top.local_note_id = u"n";
  top.update_at = 3;
  top.pre_modify_info.top_at = 9;
  // The whole text is compared, so the order of the members is fixed too. A top_at of 0 is written
  // out and not left off.
  EXPECT_EQ(Narrow(top.ToJson()),
            "{\"local_note_id\":\"n\",\"update_at\":3,\"pre_modify_info\":{\"top_at\":9},"
            "\"modify_info\":{\"top_at\":0}}");
  // Default values are written as well, so an empty payload still carries both of its keys.
  EXPECT_EQ(Narrow(UserNoteDeleteDetails().ToJson()), "{\"local_note_id\":\"\",\"delete_at\":0}");
}

TEST(NormalNotePayloadTest, NewNoteFolderAndScrollPosition) {
  const auto full = FromGolden<UserNormalNoteNewDetails>(golden::kUserNormalNoteNewDetails);
  UserNormalNoteNewDetails no_folder = full;
  // Only the flag changes; the folder object stays filled in memory. The text must leave it out
  // because of the flag alone.
  no_folder.has_folder = false;
  const std::u16string no_folder_text = no_folder.ToJson();
  EXPECT_EQ(Narrow(no_folder_text).find("folder\":{"), std::string::npos);
  EXPECT_TRUE(Narrow(no_folder_text).ends_with("\"has_folder\":false}"));

  UserNormalNoteNewDetails start;
  // A nonzero start shows that a missing vscroll_pos sets the member to 0 and does not just leave
  // it at 12.
  start.vscroll_pos = 12;
  ExpectReads<UserNormalNoteNewDetails>(
      start, {
                 {"without has_folder the folder is not read",
                  Without(golden::kUserNormalNoteNewDetails, u"has_folder"), false,
                  [&](auto& d) {
                    // The folder must keep its starting value, but assigning the full record would
                    // overwrite it, so it is set aside and put back.
                    UserFolderNewDetails folder = d.folder;
                    d = full;
                    d.has_folder = false;
                    d.folder = folder;
                  }},
                 {"without vscroll_pos it reads as 0 and is no flaw",
                  Without(golden::kUserNormalNoteNewDetails, u"vscroll_pos"), true,
                  [&](auto& d) {
                    d = full;
                    // This is the one key here whose absence is allowed: 12 becomes 0 and the read
                    // still counts as complete.
                    d.vscroll_pos = 0;
                  }},
                 {"has_folder false", no_folder_text, true,
                  [&](auto& d) {
                    // no_folder still holds the folder of the intact record, so here too the
                    // starting folder has to be restored after the assignment.
                    UserFolderNewDetails folder = d.folder;
                    d = no_folder;
                    d.folder = folder;
                  }},
             });
}

TEST(NormalNotePayloadTest, NotesAreSkippedOrReadInPart) {
  const auto datas = FromGolden<UserNormalDatasNewDetails>(golden::kUserNormalDatasNewDetails);
  std::u16string three =
      Edited(golden::kUserNormalDatasNewDetails, [](JsonDocument& d, JsonAllocator& a) {
        JsonValue copy(d[u"notes"][0], a);
        d[u"notes"].PushBack(copy, a);
        // The third note is a copy of the first, so the two survivors are expected to be equal.
        d[u"notes"][1].EraseMember(u"privacy");
      });
  ExpectReads<UserNormalDatasNewDetails>(
      UserNormalDatasNewDetails(), {
                                       {"the second of three notes lacks privacy", three, false,
                                        [&](auto& d) {
                                          // The damaged note is skipped and the one behind it is
                                          // still read, giving the first note and its copy.
                                          d.notes = {datas.notes[0], datas.notes[0]};
                                        }},
                                   });

  const auto full =
      FromGolden<UserNormalNoteFullModifyDetails>(golden::kUserNormalNoteFullModifyDetails);
  ExpectReads<UserNormalNoteFullModifyDetails>(
      UserNormalNoteFullModifyDetails(),
      {
          {"note lacks title",
           Edited(golden::kUserNormalNoteFullModifyDetails,
                  [](JsonDocument& d, JsonAllocator&) { d[u"note"].EraseMember(u"title"); }),
           false,
           [&](auto& d) {
             // These are the members read before title. The read of the note stops there, so later
             // members stay at their defaults although the text has them.
             d.note.local_note_id = full.note.local_note_id;
             d.note.remote_note_id = full.note.remote_note_id;
             d.note.local_folder_id = full.note.local_folder_id;
             d.note.remote_folder_id = full.note.remote_folder_id;
             d.note.content = full.note.content;
             d.note.local_at = full.note.local_at;
             d.note.original_content = full.note.original_content;
             d.note.original_content_save_at = full.note.original_content_save_at;
             d.note.user_id = full.note.user_id;
           }},
      });
}

TEST(ItemPayloadTest, PinEntriesAndDeletedIds) {
  const auto top = FromGolden<UserItemsModifyTopDetails>(golden::kUserItemsModifyTopDetails);
  std::u16string three =
      Edited(golden::kUserItemsModifyTopDetails, [](JsonDocument& d, JsonAllocator& a) {
        // An intact copy is placed at the end, behind the entry that loses its id.
        JsonValue copy(d[u"item_modify_infos"][0], a);
        d[u"item_modify_infos"].PushBack(copy, a);
        d[u"item_modify_infos"][1].EraseMember(u"local_item_id");
      });
  ExpectReads<UserItemsModifyTopDetails>(UserItemsModifyTopDetails(),
                                         {
                                             {"second of three entries has no id", three, false,
                                              [&](auto& d) {
                                                d.update_at = top.update_at;
                                                // Only the entry before the damaged one is kept;
                                                // nothing from that point on is taken. The notes and
                                                // folders above behave differently, as they continue
                                                // past a bad element.
                                                d.item_modify_infos = {top.item_modify_infos[0]};
                                              }},
                                         });

  const auto del = FromGolden<UserItemsDeleteDetails>(golden::kUserItemsDeleteDetails);
  UserItemsDeleteDetails del_start;
  // The good id at index 0 must not be taken on its own: with index 1 damaged the list keeps this
  // starting id, while delete_at is still read.
  del_start.local_item_ids = {u"kept"};
  ExpectReads<UserItemsDeleteDetails>(
      del_start, {
                     {"one good id and a bare string",
                      WithElement(golden::kUserItemsDeleteDetails, u"local_item_ids", 1,
                                  [](JsonValue& e, JsonAllocator&) { e.SetString(u"bare"); }),
                      false, [&](auto& d) { d.delete_at = del.delete_at; }},
                 });
}

TEST(PersonalPayloadTest, SettingsSnapshotStopsAtTheFirstBadPart) {
  const auto full =
      FromGolden<UserSettingsFullModifyContent>(golden::kUserSettingsFullModifyContent);
  // The parts are read in a fixed order: default folder, default to-do, today, coming, priority.
  // The first incomplete part is kept as far as it was read, and every part behind it stays at its
  // default.
  ExpectReads<UserSettingsFullModifyContent>(
      UserSettingsFullModifyContent(),
      {
          {"today lacks custom_style",
           Edited(golden::kUserSettingsFullModifyContent,
                  [](JsonDocument& d, JsonAllocator&) {
                    d[u"today_todo_setting"].EraseMember(u"custom_style");
                  }),
           false,
           [&](auto& d) {
             d.default_folder_setting = full.default_folder_setting;
             d.default_todo_setting = full.default_todo_setting;
             d.today_todo_setting = full.today_todo_setting;
             // The today part is filled up to the missing custom_style, so only that member is
             // empty. Coming and priority are not reached.
             d.today_todo_setting.custom_style.clear();
           }},
          {"no default_folder_setting",
           Without(golden::kUserSettingsFullModifyContent, u"default_folder_setting"), false,
           nullptr},
          {"coming custom_bg_color as a string",
           WithText(golden::kUserSettingsFullModifyContent, u"custom_bg_color", u"1",
                    u"coming_todo_setting"),
           false,
           [&](auto& d) {
             d = full;
             // The string is not converted, so the color stays 0, custom_style behind it is not
             // read, and the priority part stays at its default.
             d.coming_todo_setting.custom_bg_color = 0;
             d.coming_todo_setting.custom_style.clear();
             d.priority_setting = {};
           }},
      });

  const auto name =
      FromGolden<UserModifyPriorityNameDetails>(golden::kUserModifyPriorityNameDetails);
  ExpectReads<UserModifyPriorityNameDetails>(
      UserModifyPriorityNameDetails(),
      {
          {"no pre_modify_info",
           Without(golden::kUserModifyPriorityNameDetails, u"pre_modify_info"), false,
           [&](auto& d) {
             // The priority and the time precede the gate, so they are filled while both names
             // stay empty.
             d.priority = name.priority;
             d.update_at = name.update_at;
           }},
      });
}

TEST(NoticePayloadTest, ItemDetails) {
  NoticeItemDetails personal;
  personal.note_type = u"todo_note";
  // data_version is 101 without being set. The team members are written as empty strings even
  // though is_team_note is false.
  EXPECT_EQ(Narrow(personal.ToJson()),
            "{\"data_version\":\"101\",\"note_type\":\"todo_note\",\"is_team_note\":false,"
            "\"user_local_item_id\":\"\",\"team_id\":\"\",\"team_remote_item_id\":\"\","
            "\"item_js_content\":\"\",\"privacy\":\"\"}");
  EXPECT_EQ(Narrow(TeamNoticeContentDetails().ToJson()),
            "{\"data_version\":\"101\",\"team_id\":\"\",\"content\":\"\"}");
  const auto details = FromGolden<NoticeItemDetails>(golden::kNoticeItemDetails);
  NoticeItemDetails start;
  // A flag that starts as true lets the empty text show that a failed read does not reset it.
  start.is_team_note = true;
  // A flag given as a string makes the read incomplete but does not stop it; the other members are
  // expected as in the intact record.
  ExpectReads<NoticeItemDetails>(
      start, {
                 {"is_team_note the string false",
                  WithText(golden::kNoticeItemDetails, u"is_team_note", u"false"), false,
                  [&](auto& d) { d = details; }},
                 {"empty text", u"", false, nullptr},
             });
}

TEST(TodoNotePayloadTest, NoteDecidesHasNote) {
  const auto modify =
      FromGolden<UserTodoNoteFullModifyDetails>(golden::kUserTodoNoteFullModifyDetails);
  UserTodoNoteFullModifyDetails no_note;
  // With has_note false neither a note nor the flag is written, so the text itself tells only by
  // the presence of the note key.
  EXPECT_EQ(Narrow(no_note.ToJson()),
            "{\"created_items\":[],\"modified_items\":[],\"deleted_local_item_ids\":[]}");
  UserTodoNoteFullModifyDetails flagged;
  // Starting from true shows that a text without a note actively sets the flag to false. Such a
  // text is complete, since a missing note is allowed here.
  flagged.has_note = true;
  ExpectReads<UserTodoNoteFullModifyDetails>(
      flagged,
      {
          {"without note", no_note.ToJson(), true, [](auto& d) { d.has_note = false; }},
          {"note lacks privacy",
           Edited(golden::kUserTodoNoteFullModifyDetails,
                  [](JsonDocument& d, JsonAllocator&) { d[u"note"].EraseMember(u"privacy"); }),
           false,
           [&](auto& d) {
             // Starts from the intact note and takes back privacy and everything read after it. An
             // incomplete note also gates the lists, so those stay empty, while has_note stays
             // true because the key is present.
             d.note = modify.note;
             d.note.privacy.clear();
             d.note.top_at = d.note.create_at = d.note.update_at = d.note.fold_at = 0;
             d.note.delete_at = d.note.pos_left = d.note.pos_top = 0;
             d.note.pos_width = d.note.pos_height = 0;
             d.note.edge_hide.clear();
             d.note.fixed.clear();
             d.note.single_show.clear();
             d.note.local_sort = 0;
           }},
          {"no modified_items", Without(golden::kUserTodoNoteFullModifyDetails, u"modified_items"),
           false,
           [&](auto& d) {
             // The missing modified_items stops the read after created_items, so the deleted ids
             // stay empty even though the text has them.
             d.note = modify.note;
             d.created_items = modify.created_items;
           }},
      });

  EXPECT_EQ(Narrow(UserTodoItemsNewDetails().ToJson()), "{\"created_items\":[]}");
}

TEST(TodoItemPayloadTest, DamagedTexts) {
  UserTodoItemsModifySortDetails empty;
  empty.update_at = 4;
  EXPECT_EQ(Narrow(empty.ToJson()), "{\"update_at\":4,\"item_modify_infos\":[]}");
  // An empty list is a valid value: the array is present, so the read is complete with only
  // update_at set.
  ExpectReads<UserTodoItemsModifySortDetails>(
      UserTodoItemsModifySortDetails(),
      {{"empty list", empty.ToJson(), true, [](auto& d) { d.update_at = 4; }}});

  const auto done = FromGolden<UserTodoItemDoDetails>(golden::kUserTodoItemDoDetails);
  UserTodoItemDoDetails unflagged = done;
  // create_at is still written when its flag is false. This differs from the folder of a new note,
  // which disappears from the text together with its flag.
  unflagged.modify_info.has_create_at = false;
  EXPECT_NE(Narrow(unflagged.ToJson()).find("\"has_create_at\":false,\"create_at\":"),
            std::string::npos);
  std::u16string three =
      Edited(golden::kUserTodoItemDoDetails, [](JsonDocument& d, JsonAllocator& a) {
        JsonValue copy(d[u"done_item_infos"][0], a);
        // Two separate copies are needed, because PushBack moves its argument and one copy would
        // be null on the second push.
        JsonValue copy2(d[u"done_item_infos"][0], a);
        d[u"done_item_infos"].PushBack(copy, a).PushBack(copy2, a);
        d[u"done_item_infos"][1].EraseMember(u"sort");
      });
  UserTodoItemDoDetails start;
  // An item already in the list shows that newly read items are appended and do not replace what
  // is there.
  start.done_item_infos = {UserTodoItemRecord()};
  ExpectReads<UserTodoItemDoDetails>(
      start,
      {
          {"the second of three new items is bad", three, false,
           [&](auto& d) {
             d = done;
             // One starting item plus two good ones out of three gives three entries; the item
             // without sort is skipped.
             d.done_item_infos = {UserTodoItemRecord(), done.done_item_infos[0],
                                  done.done_item_infos[0]};
           }},
          {"pre_modify_info an array",
           Edited(golden::kUserTodoItemDoDetails,
                  [](JsonDocument& d, JsonAllocator&) { d[u"pre_modify_info"].SetArray(); }),
           false,
           [&](auto& d) {
             // The new items are not reached, so done_item_infos keeps just its starting item.
             d.local_item_id = done.local_item_id;
             d.update_at = done.update_at;
           }},
          {"no modify_info: no new items either",
           Without(golden::kUserTodoItemDoDetails, u"modify_info"), false,
           [&](auto& d) {
             // modify_info gates the new items as well, so the list keeps its starting item
             // although done_item_infos is intact in the text.
             d.local_item_id = done.local_item_id;
             d.update_at = done.update_at;
             d.pre_modify_info = done.pre_modify_info;
           }},
          {"update_at 1.5", WithNumber(golden::kUserTodoItemDoDetails, u"update_at", 1.5), false,
           [&](auto& d) {
             d = done;
             // A fractional time is refused and not cut to 1, so update_at stays 0. The read goes
             // on all the same, and everything after it is filled.
             d.update_at = 0;
             // Assigning |done| dropped the starting item, so it is put back in front, where
             // appending would have left it.
             d.done_item_infos.insert(d.done_item_infos.begin(), UserTodoItemRecord());
           }},
      });
}

}  // namespace
}  // namespace zettrapad
