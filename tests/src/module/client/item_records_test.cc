// The note and item records of remind, time-axis and to-do notes: the keys every
// request form writes, in order; the keys every answer record requires, in
// order; the derived "top", the local-id rules, and the assignment object.
// The key lists are written out here by hand, independently of the tables.
#include "src/module/client/item_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/item_clients.h"
#include "src/module/client/item_note_records.h"
// The sync layer uses the item clients and the database together: their names
// must not collide.
#include "src/module/db/data_db.h"
#include "tests/src/module/client/item_keys.h"

namespace zettrapad {
namespace {

using testing::Keys;
using testing::operator+;
using namespace testing::item_keys;

// Lists the member names of the written object. RapidJSON keeps members in the order they were
// added and does not merge equal names, so a key in the wrong place or written twice stays
// visible.
template <class T>
Keys WrittenKeys(const T& record) {
  JsonDocument document;
  document.SetObject();
  WriteJsonFields(record, document, document.GetAllocator());
  Keys keys;
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    keys.emplace_back(it->name.GetString(), it->name.GetStringLength());
  }
  return keys;
}

// The full text, for the tests that look at values and not just at key names.
template <class T>
std::u16string Written(const T& record) {
  return WriteJsonText(record);
}

// UTF-8 with a blank after each key, so that a failed comparison prints two readable lines.
std::string Joined(const Keys& keys) {
  std::string text;
  for (const auto& key : keys) text += nbase::WideToUtf8(key) + " ";
  return text;
}

// Each row compares a default-made record with its expected keys. The count is stated separately:
// written and expected could both miss a key of a shared block and still agree. For "personal
// remind create" it is 16 + 2 + 2 + 1 = 21.
TEST(ItemRecordsTest, RequestFormsWriteTheirKeysInOrder) {
  const struct {
    const char* name;
    Keys written;
    Keys expected;
    size_t count;
  } cases[] = {
      {"personal reminder", WrittenKeys(APIRequestUserRemindItemRemindInfo()), kRemindBlock, 16},
      {"team reminder", WrittenKeys(APIRequestTeamRemindItemRemindInfo()),
       kRemindBlock + kRemindUsers, 17},
      {"personal remind content", WrittenKeys(APIRequestUserRemindItemContentAndRemindInfo()),
       kRemindBlock + Keys{u"content"}, 17},
      {"personal remind all", WrittenKeys(APIRequestUserRemindItemAllInfo()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop, 20},
      {"personal remind create", WrittenKeys(APIRequestCreateUserRemindItemAllInfo()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop + Keys{u"create_at"}, 21},
      {"personal remind full-modify change",
       WrittenKeys(APIRequestModifyUserRemindItemForFullModify()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop + Keys{u"chunk_id"}, 21},
      {"personal remind full-modify new",
       WrittenKeys(APIRequestCreateUserRemindItemForFullModifyNote()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop + Keys{u"create_at", u"local_chunk_id"}, 22},
      {"personal remind batch", WrittenKeys(APIRequestCreateUserRemindItemForBatch()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop +
           Keys{u"create_at", u"local_chunk_id", u"note_id"},
       23},
      {"personal remind recursive", WrittenKeys(APIRequestCreateUserRemindItemWithLocalId()),
       kRemindBlock + Keys{u"content", u"sort"} + kTop +
           Keys{u"create_at", u"local_chunk_id", u"note_id", u"local_note_id"},
       24},
      {"team remind all", WrittenKeys(APIRequestTeamRemindItemAllInfo()),
       kRemindBlock + kRemindUsers + Keys{u"content", u"sort"} + kTop + Keys{u"create_at"}, 22},
      {"team remind batch", WrittenKeys(APIRequestCreateTeamRemindItemWithLocalId()),
       kRemindBlock + kRemindUsers + Keys{u"content", u"sort"} + kTop +
           Keys{u"create_at", u"local_chunk_id", u"note_id"},
       24},
      {"personal time-axis reminder", WrittenKeys(APIRequestUserTimeAxisItemRemindInfo()),
       kTimeAxisBlock, 8},
      {"team time-axis reminder", WrittenKeys(APIRequestTeamTimeAxisItemRemindInfo()),
       kTimeAxisBlock + kRemindUsers, 9},
      {"personal time-axis all", WrittenKeys(APIRequestUserTimeAxisItemAllInfo()),
       kTimeAxisBlock + Keys{u"content", u"priority"}, 10},
      {"personal time-axis change", WrittenKeys(APIRequestModifyUserTimeAxisItemForFullModify()),
       kTimeAxisBlock + Keys{u"content", u"priority", u"chunk_id"}, 11},
      {"team time-axis all", WrittenKeys(APIRequestTeamTimeAxisItemAllInfo()),
       kTimeAxisBlock + kRemindUsers + Keys{u"content", u"priority", u"create_at"}, 12},
      {"personal to-do block", WrittenKeys(APIRequestUserTodoItemConstantAndNotifyInfo()),
       kTodoBlock, 25},
      {"team to-do block", WrittenKeys(APIRequestTeamTodoItemConstantAndNotifyInfo()),
       kTeamTodoBlock, 28},
      {"personal to-do all", WrittenKeys(APIRequestUserTodoItemAllInfo()), kTodoBlock + kTodoItem,
       39},
      {"personal to-do create", WrittenKeys(APIRequestCreateUserTodoItemAllInfo()),
       kTodoBlock + kTodoItem + Keys{u"create_at"}, 40},
      {"personal to-do change", WrittenKeys(APIRequestModifyUserTodoItemForFullModify()),
       kTodoBlock + kTodoItem + Keys{u"chunk_id"}, 40},
      {"team to-do all", WrittenKeys(APIRequestTeamTodoItemAllInfo()),
       kTeamTodoBlock + kTeamTodoItem, 43},
      {"team to-do batch", WrittenKeys(APIRequestCreateTeamTodoItemWithLocalId()),
       kTeamTodoBlock + kTeamTodoItem + Keys{u"local_chunk_id", u"note_id"}, 45},
      {"personal note", WrittenKeys(APIRequestUserRemindNoteInfo()),
       kNoteLook + Keys{u"privacy"} + kTop + Keys{u"fold_at"}, 11},
      {"personal note create", WrittenKeys(APIRequestCreateUserTimeAxisNoteInfo()),
       kNoteLook + Keys{u"privacy"} + kTop + Keys{u"fold_at", u"create_at"}, 12},
      {"personal note recursive", WrittenKeys(APIRequestCreateUserTodoNoteWithLocalId()),
       kNoteLook + Keys{u"privacy"} + kTop +
           Keys{u"fold_at", u"create_at", u"local_note_id", u"folder_id", u"local_folder_id"},
       15},
      {"personal note full modify",
       WrittenKeys(APIRequestModifyUserRemindNoteInfoForFullModifyNote()),
       kNoteLook + Keys{u"privacy"} + kTop + Keys{u"fold_at", u"folder_id", u"note_id"}, 13},
      {"team note", WrittenKeys(APIRequestTeamTodoNoteInfo()),
       kNoteLook + kTop + Keys{u"create_at", u"fold_at"}, 11},
      {"team note batch", WrittenKeys(APIRequestCreateTeamRemindNoteWithLocalId()),
       kNoteLook + kTop +
           Keys{u"create_at", u"fold_at", u"local_note_id", u"folder_id", u"parent_folder_id"},
       14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(c.written), Joined(c.expected));
    EXPECT_EQ(c.written.size(), c.count);
  }
}

// "top" is worked out from top_at on writing; the records below set just the time. 5 gives "on",
// and 0 and -1 both give "off", so a negative time does not count as pinned.
TEST(ItemRecordsTest, TopFollowsThePinTime) {
  for (const auto& [top_at, top] :
       std::vector<std::pair<int64_t, std::u16string>>{{0, u"off"}, {5, u"on"}, {-1, u"off"}}) {
    SCOPED_TRACE(top_at);
    // For 5 this is "top":"on","top_at":5, so the search also proves that the two keys stand side
    // by side.
    const std::u16string expected =
        u"\"top\":\"" + top + u"\",\"top_at\":" + nbase::Utf8ToWide(std::to_string(top_at));
    // Two notes and two items, from both sides and all three kinds, as the rule must hold in each.
    APIRequestUserRemindNoteInfo user_note;
    user_note.top_at = top_at;
    APIRequestTeamTimeAxisNoteInfo team_note;
    team_note.top_at = top_at;
    APIRequestTeamRemindItemAllInfo remind_item;
    remind_item.top_at = top_at;
    APIRequestUserTodoItemAllInfo todo_item;
    todo_item.top_at = top_at;
    for (const std::u16string& body :
         {Written(user_note), Written(team_note), Written(remind_item), Written(todo_item)}) {
      EXPECT_NE(body.find(expected), std::u16string::npos) << nbase::WideToUtf8(body);
    }
  }
}

// The records may hold both parents at once, but the body must name one. The flag chooses it, and
// the other key is still written, with an empty text.
TEST(ItemRecordsTest, LocalIdRulesNameOneParentEachWay) {
  APIRequestCreateUserRemindNoteWithLocalId note;
  note.local_note_id = u"ln";
  note.local_folder_id = u"lf";
  note.folder_id = u"rf";
  note.folder_by_remote_id = true;
  APIRequestCreateUserTodoItemWithLocalId item;
  item.local_chunk_id = u"lc";
  item.local_note_id = u"ln";
  item.note_id = u"rn";
  item.note_by_remote_id = true;
  // A note without a parent: the flag says remote while folder_id is empty, so both keys come out
  // empty.
  APIRequestCreateUserTimeAxisNoteWithLocalId top_level;
  top_level.local_note_id = u"ln";
  top_level.folder_by_remote_id = true;

  // The size is compared first, because the subtraction would wrap around for a body shorter than
  // the ending.
  auto ends = [](const std::u16string& body, const std::u16string& end) {
    return body.size() >= end.size() &&
           body.compare(body.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_TRUE(
      ends(Written(note), uR"("local_note_id":"ln","folder_id":"rf","local_folder_id":""})"))
      << nbase::WideToUtf8(Written(note));
  EXPECT_TRUE(ends(Written(item), uR"("local_chunk_id":"lc","note_id":"rn","local_note_id":""})"))
      << nbase::WideToUtf8(Written(item));
  EXPECT_TRUE(
      ends(Written(top_level), uR"("local_note_id":"ln","folder_id":"","local_folder_id":""})"))
      << nbase::WideToUtf8(Written(top_level));
  // The same records with the flags turned: the ids set above are still there, and now the local
  // ones are written.
  note.folder_by_remote_id = false;
  item.note_by_remote_id = false;
  EXPECT_TRUE(
      ends(Written(note), uR"("local_note_id":"ln","folder_id":"","local_folder_id":"lf"})"))
      << nbase::WideToUtf8(Written(note));
  EXPECT_TRUE(ends(Written(item), uR"("local_chunk_id":"lc","note_id":"","local_note_id":"ln"})"))
      << nbase::WideToUtf8(Written(item));

  // Nested in an array, the element writes the same keys once each.
  JsonDocument document;
  // The document serves here as the owner of the memory; the element is a separate object that
  // uses its allocator.
  document.SetObject();
  JsonValue element(rapidjson::kObjectType);
  WriteJsonFields(item, element, document.GetAllocator());
  // 39 keys of a whole to-do, "create_at" and the three ids: 43. A key written twice would raise
  // the count.
  EXPECT_EQ(element.MemberCount(), 43u);
}

// The answer keys with a value of their type each.
std::u16string ValueOf(const std::u16string& key) {
  // The one object among the values, with both of its parts. Other texts repeat their key as the
  // value, which lets a test see that each landed in its own field.
  if (key == u"assignment_extra_data")
    return uR"({"default_constant_at":"2026-01-02","progress":[]})";
  if (IsIntegerKey(key)) return u"7";
  return u"\"" + key + u"\"";
}

// Works in three ways: without skip it writes all the keys, with skip alone it leaves that key
// out, and with replace_value it writes that text in the key's place. The replacement is raw JSON,
// so a string needs its own quotes.
std::u16string AnswerObject(const Keys& keys, const std::u16string& skip = {},
                            const std::u16string& replace_value = {}) {
  std::u16string text = u"{";
  for (const auto& key : keys) {
    if (key == skip && replace_value.empty()) continue;
    // Looks at the text so far and not at the position, so no comma comes first when the first key
    // is skipped: {"sort","top"} without "sort" gives {"top":"top"}.
    if (text.size() > 1) text += u",";
    text += u"\"" + key + u"\":" + (key == skip ? replace_value : ValueOf(key));
  }
  return text + u"}";
}

// False means either that the text is no JSON or that the record refused it.
template <class T>
bool Reads(const std::u16string& text, T* out = nullptr) {
  JsonDocument document;
  if (!ParseJson(text, document)) return false;
  T record;
  const bool read = ReadJsonFields(document, record);
  // Copied out even after a failed read, so that a test can look at the half-filled record. It
  // starts from a fresh record, so nothing from an earlier read is left in it.
  if (out != nullptr) *out = record;
  return read;
}

// Hides the record type behind a function, so that rows for different records fit into one table.
template <class T>
std::function<bool(const std::u16string&)> Reader() {
  return [](const std::u16string& text) { return Reads<T>(text); };
}

// Does the same for the keys that a default-made record writes.
template <class T>
std::function<Keys()> Writer() {
  return [] { return WrittenKeys(T()); };
}

// Each row holds a hand-written list against the record in both directions: the record must write
// these keys in this order, and must read an object made of them.
TEST(ItemRecordsTest, AnswerRecordsRequireEveryKeyInOrder) {
  const struct {
    const char* name;
    Keys keys;
    size_t count;
    std::function<bool(const std::u16string&)> read;
    std::function<Keys()> write;
  } cases[] = {
      {"personal remind item",
       Keys{u"user_id", u"note_id", u"chunk_id", u"content"} + kRemindBlock + kRemindAnswerTail, 25,
       Reader<APIResponseUserRemindItemInfo>(), Writer<APIResponseUserRemindItemInfo>()},
      {"team remind item",
       Keys{u"team_id", u"note_id", u"chunk_id", u"content"} + kRemindBlock + kRemindUsers +
           kRemindAnswerTail,
       26, Reader<APIResponseTeamRemindItemInfo>(), Writer<APIResponseTeamRemindItemInfo>()},
      {"team remind item with deletion time",
       Keys{u"team_id", u"note_id", u"chunk_id", u"content"} + kRemindBlock + kRemindUsers +
           kRemindAnswerTail + Keys{u"delete_at"},
       27, Reader<APIResponseTeamRemindItemExInfo>(), Writer<APIResponseTeamRemindItemExInfo>()},
      {"personal time-axis item",
       Keys{u"user_id", u"note_id", u"chunk_id", u"content", u"priority"} + kTimeAxisBlock +
           Keys{u"create_at", u"update_at"},
       15, Reader<APIResponseUserTimeAxisItemInfo>(), Writer<APIResponseUserTimeAxisItemInfo>()},
      {"team time-axis item with local id",
       Keys{u"team_id", u"note_id", u"chunk_id", u"content", u"priority"} + kTimeAxisBlock +
           kRemindUsers + Keys{u"create_at", u"update_at", u"local_chunk_id"},
       17, Reader<APIResponseTeamTimeAxisItemInfoWithLocalId>(),
       Writer<APIResponseTeamTimeAxisItemInfoWithLocalId>()},
      {"personal to-do item",
       Keys{u"user_id"} + kTodoAnswerHead + kNotify + kConstant + kTodoAnswerTail, 46,
       Reader<APIResponseUserTodoItemInfo>(), Writer<APIResponseUserTodoItemInfo>()},
      {"personal to-do batch item",
       Keys{u"user_id"} + kTodoAnswerHead + kNotify + kConstant + kTodoAnswerTail +
           Keys{u"local_chunk_id"},
       47, Reader<APIResponseUserTodoItemForBatch>(), Writer<APIResponseUserTodoItemForBatch>()},
      {"team to-do item",
       Keys{u"team_id"} + kTodoAnswerHead + kNotify + kAssignees + kConstant + kTodoAnswerTail +
           Keys{u"assignment_extra_data"},
       49, Reader<APIResponseTeamTodoItemInfo>(), Writer<APIResponseTeamTodoItemInfo>()},
      {"personal note", Keys{u"user_id"} + kNoteAnswerHead + Keys{u"privacy"} + kNoteAnswerTail, 18,
       Reader<APIResponseUserTodoNoteInfo>(), Writer<APIResponseUserTodoNoteInfo>()},
      {"personal note with deletion time",
       Keys{u"user_id"} + kNoteAnswerHead + Keys{u"privacy"} + kNoteAnswerTail + Keys{u"delete_at"},
       19, Reader<APIResponseUserRemindNoteExInfo>(), Writer<APIResponseUserRemindNoteExInfo>()},
      {"team note", Keys{u"team_id"} + kNoteAnswerHead + kNoteAnswerTail, 17,
       Reader<APIResponseTeamTimeAxisNoteInfo>(), Writer<APIResponseTeamTimeAxisNoteInfo>()},
      {"team note with local id",
       Keys{u"team_id"} + kNoteAnswerHead + kNoteAnswerTail + Keys{u"local_note_id"}, 18,
       Reader<APIResponseTeamRemindNoteInfoWithLocalId>(),
       Writer<APIResponseTeamRemindNoteInfoWithLocalId>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the row itself first, as its list is put together from shared blocks.
    EXPECT_EQ(c.keys.size(), c.count);
    // The stand-in answers with the same table: it writes what the reader wants.
    EXPECT_EQ(Joined(c.write()), Joined(c.keys));
    EXPECT_TRUE(c.read(AnswerObject(c.keys)));
    // Spoils one key at a time, first by leaving it out and then by a value of the wrong type, so
    // that a single optional or unchecked key is found. A team to-do goes through 49 keys and 98
    // refusals.
    for (const auto& key : c.keys) {
      SCOPED_TRACE(nbase::WideToUtf8(key));
      EXPECT_FALSE(c.read(AnswerObject(c.keys, key)));
      // Texts are type-checked like numbers.
      EXPECT_FALSE(c.read(AnswerObject(c.keys, key, IsIntegerKey(key) ? u"7.0" : u"7")));
    }
  }
  // Keys of other kinds are ignored; a personal answer needs no "remind_user_ids",
  // a team note none of "privacy".
  EXPECT_TRUE(Reads<APIResponseUserTimeAxisItemInfo>(AnswerObject(
      Keys{u"sort", u"top", u"user_id", u"note_id", u"chunk_id", u"content", u"priority"} +
      kTimeAxisBlock + Keys{u"create_at", u"update_at"})));
}

// Fields are filled one after another and the first failure ends the read, so what came before it
// stays and the rest keeps its defaults.
TEST(ItemRecordsTest, FailedReadKeepsWhatCameBefore) {
  const Keys keys = Keys{u"team_id", u"note_id", u"chunk_id", u"content", u"priority"} +
                    kTimeAxisBlock + kRemindUsers + Keys{u"create_at", u"update_at"};
  APIResponseTeamTimeAxisItemInfo item;
  // 30.5 is no integer: the hour before it was read as 7, the minute stays 0 instead of becoming
  // 30, and the user ids behind it are not reached.
  EXPECT_FALSE(Reads(AnswerObject(keys, u"remind_minute", u"30.5"), &item));
  EXPECT_EQ(item.team_id, u"team_id");
  EXPECT_EQ(item.remind_hour, 7);
  EXPECT_EQ(item.remind_minute, 0);
  EXPECT_TRUE(item.remind_user_ids.empty());

  const Keys todo = Keys{u"user_id"} + kTodoAnswerHead + kNotify + kConstant + kTodoAnswerTail;
  APIResponseUserTodoItemInfo three;
  // A plain 3 is read; 3.0 and "3" below are refused, although they mean the same number.
  EXPECT_TRUE(Reads(AnswerObject(todo, u"sort", u"3"), &three));
  EXPECT_EQ(three.sort, 3);
  EXPECT_FALSE(Reads<APIResponseUserTodoItemInfo>(AnswerObject(todo, u"sort", u"3.0")));
  EXPECT_FALSE(Reads<APIResponseUserTodoItemInfo>(AnswerObject(todo, u"sort", u"\"3\"")));
  // The last key is missing, so the read fails at the very end, with the masked name just before
  // it already filled.
  EXPECT_FALSE(Reads<APIResponseUserTodoItemInfo>(AnswerObject(todo, u"doer_username"), &three));
  EXPECT_EQ(three.doer_fuzzy_username, u"doer_fuzzy_username");
}

TEST(ItemRecordsTest, AssignmentObjectIsKeptAsCompactText) {
  const Keys keys = Keys{u"team_id"} + kTodoAnswerHead + kNotify + kAssignees + kConstant +
                    kTodoAnswerTail + Keys{u"assignment_extra_data"};
  // Only the assignment value changes between the cases; the other keys are complete, so a refusal
  // is due to that value.
  auto read = [&](const std::u16string& assignment, APIResponseTeamTodoItemInfo* item) {
    return Reads(AnswerObject(keys, u"assignment_extra_data", assignment), item);
  };
  APIResponseTeamTodoItemInfo item;
  // Blanks, an unknown key and the parts in reverse order: the kept text has none of the first two
  // and puts "default_constant_at" first.
  ASSERT_TRUE(read(
      uR"({ "progress": [], "extra": 1, "default_constant_at": "2026-03-04 09:30:00" })", &item));
  EXPECT_EQ(item.assignment_extra_data,
            uR"({"default_constant_at":"2026-03-04 09:30:00","progress":[]})");
  ASSERT_TRUE(
      read(uR"({"default_constant_at":"d","progress":[{"constant_at":"c","user_id":"u","x":0}]})",
           &item));
  // The same holds inside the list: "x" is gone and "user_id" now comes before "constant_at".
  EXPECT_EQ(item.assignment_extra_data,
            uR"({"default_constant_at":"d","progress":[{"user_id":"u","constant_at":"c"}]})");

  // Refused are an object wrapped in a string, an empty object, a missing list, a list that is an
  // object, an entry that is a text and an entry without "constant_at".
  for (const std::u16string& bad : {
           std::u16string(uR"("{\"default_constant_at\":\"d\",\"progress\":[]}")"),
           std::u16string(u"{}"),
           std::u16string(uR"({"default_constant_at":"d"})"),
           std::u16string(uR"({"default_constant_at":"d","progress":{}})"),
           std::u16string(uR"({"default_constant_at":"d","progress":["u"]})"),
           std::u16string(uR"({"default_constant_at":"d","progress":[{"user_id":"u"}]})"),
       }) {
    SCOPED_TRACE(nbase::WideToUtf8(bad));
    // A record of its own, so that item keeps the last good text for the request below.
    APIResponseTeamTodoItemInfo failed;
    EXPECT_FALSE(read(bad, &failed));
  }

  // Sent back as a string among the team's assignment keys.
  APIRequestTeamTodoItemConstantAndNotifyInfo request;
  request.notify_user_ids = u"all";
  request.assignment_extra_data = item.assignment_extra_data;
  const std::u16string body = Written(request);
  // In the request the object travels as a string with its quotes escaped, though the same form is
  // refused in an answer. It stands right after the assignment keys, with the unset
  // "over_user_ids" written as an empty text.
  EXPECT_NE(
      body.find(
          uR"("notify_user_ids":"all","over_user_ids":"","assignment_extra_data":"{\"default_constant_at\":\"d\")"),
      std::u16string::npos)
      << nbase::WideToUtf8(body);
}

}  // namespace
}  // namespace zettrapad
