// Every record and payload type against its golden text: key order and
// spelling, compact form, Chinese text unescaped, and FromJson(ToJson(x)) == x.
#include <gtest/gtest.h>

#include <string>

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

// Two parameterised tests run over one table of cases, where function pointers stand in for the
// type so that unrelated structs share an array. The first test calls the row's check, which reads
// the golden text, writes the value back, compares the strings and reads its own output again. The
// second parses the same text into a document, collects the path of each node below the root, and
// damages one node at a time in a fresh copy. The row's reader must then report an incomplete
// read. A new type joins both tests by adding one row to the table.
template <class T, const char16_t* kGolden>
void CheckRecordGolden() {
  // A pointer template argument carries no length, so this constructor stops at the first NUL. A
  // golden text therefore has to spell a NUL inside a value as a JSON escape.
  const std::u16string golden = kGolden;
  T record;
  // A fatal assertion returns from the enclosing function, which is why these checks return void.
  // After a failed read the comparisons below would only repeat the same failure in a less clear
  // form.
  ASSERT_TRUE(ReadRecordText(golden, record));
  // One field away from its default is enough to pass. A reader that reported success but filled
  // nothing would fail here, as would a golden text that held nothing but default values and so
  // could not show whether its fields were read.
  EXPECT_NE(record, T{});
  // The texts are compared as strings, not as parsed JSON, so a moved key, an added space or
  // another escape form fails. Both sides go to UTF-8 so that a mismatch is printed as readable
  // text.
  EXPECT_EQ(nbase::WideToUtf8(RecordText(record)), nbase::WideToUtf8(golden));
  T again;
  // This reads the writer's output, not the golden text. The comparison above does not stop the
  // function, so a text that is written differently but still reads back correctly gives one
  // failure instead of two, which tells a writing change from a reading one.
  ASSERT_TRUE(ReadRecordText(RecordText(record), again));
  EXPECT_EQ(again, record);
}

// Follows the same steps as the record check, but writes through the type's own ToJson and reads
// through ReadPayload, which also hands back a description of what went wrong.
template <class T, const char16_t* kGolden>
void CheckPayloadGolden() {
  const std::u16string golden = kGolden;
  T payload;
  // Shared by both reads. The streamed message is evaluated only when the assertion fails, after
  // the read has run, so it shows the text that this read left here.
  std::u16string problem;
  ASSERT_TRUE(ReadPayload(golden, payload, &problem)) << nbase::WideToUtf8(problem);
  EXPECT_NE(payload, T{});
  EXPECT_EQ(nbase::WideToUtf8(payload.ToJson()), nbase::WideToUtf8(golden));
  T again;
  ASSERT_TRUE(ReadPayload(payload.ToJson(), again, &problem)) << nbase::WideToUtf8(problem);
  EXPECT_EQ(again, payload);
}

// Picks the reader at compile time from what T offers and returns only whether the read was
// complete. The order of the tests matters: a type with both FromJson and ToJson takes the first
// branch, and a type with neither is read as a record.
template <class T>
bool ReadsComplete(const std::u16string& text) {
  // A new value for each call, so nothing carries over from one damaged text to the next. It may
  // be left half filled, which does not matter because it is dropped.
  T value;
  // Because T is a template parameter, a requires expression with an unsupported call yields false
  // instead of an error, and the branch not taken is not instantiated. A type without FromJson
  // therefore still compiles here.
  if constexpr (requires { value.FromJson(text); }) {
    return value.FromJson(text);
  } else if constexpr (requires { value.ToJson(); }) {
    // Reached by types that can write themselves but have no FromJson of their own.
    return ReadJsonText(text, value);
  } else {
    return ReadRecordText(text, value);
  }
}

// One row of the table. Both function pointers must be instantiated for the same type, and golden
// must be the text that check was instantiated with. The compiler does not verify this, since the
// type is gone from the signatures.
struct GoldenCase {
  // Also serves as the last part of the test's name, so it must be unique in the table and hold
  // only letters, digits and underscores. MayBeAbsent compares against it too, so renaming a row
  // can change which members are skipped.
  const char* name;
  // Takes no argument because the golden text is already bound as a template argument.
  void (*check)();
  bool (*reads_complete)(const std::u16string&);
  // Used by the damage test, which needs the text itself in order to build altered copies of it.
  const char16_t* golden;
};

class GoldenTextTest : public testing::TestWithParam<GoldenCase> {};

// A fatal failure inside check only returns to this point, and as nothing follows the call, no
// further step runs on a value that was not read.
TEST_P(GoldenTextTest, WritesGoldenTextAndReadsItBack) { GetParam().check(); }

// One step into a document: a member by name, or an array element by index.
struct Step {
  // An empty key marks an index step, so a member with an empty name could not be addressed by a
  // path.
  std::u16string key;
  // Has a meaning only when key is empty; for a member step it stays 0.
  rapidjson::SizeType index = 0;
};
using Path = std::vector<Step>;

// Walks the tree depth first and lists a container before its contents. For {"a":[{"b":1}]} the
// paths are .a, then .a[0], then .a[0].b. The root is not listed, so with an empty starting prefix
// each path has at least one step, which the calls to back() and the size() - 1 below depend on.
// The prefix serves as a stack and is back at its starting state on return.
void CollectPaths(const JsonValue& value, Path& prefix, std::vector<Path>& paths) {
  if (value.IsObject()) {
    for (const auto& member : value.GetObject()) {
      // The length is passed so that a name containing a NUL is kept whole. The step owns a copy
      // of the name and does not point into the document.
      prefix.push_back({std::u16string(member.name.GetString(), member.name.GetStringLength())});
      // Stores a copy of the prefix, so later pushes and pops do not alter paths already
      // collected.
      paths.push_back(prefix);
      CollectPaths(member.value, prefix, paths);
      // Drops this member's step again; otherwise the next sibling would be listed as its child.
      prefix.pop_back();
    }
  } else if (value.IsArray()) {
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      // The empty name marks the step as an index, which At and Describe test for.
      prefix.push_back({u"", i});
      paths.push_back(prefix);
      CollectPaths(value[i], prefix, paths);
      prefix.pop_back();
    }
  }
}

// Follows the first length steps from root. With length 0 it returns root itself, with size() - 1
// the parent of the addressed node, and with size() the node. For .a[0].b, length 2 gives the
// array element and length 3 gives b. The returned reference points into root, so a change in the
// result changes the document.
JsonValue& At(JsonValue& root, const Path& path, size_t length) {
  JsonValue* value = &root;
  for (size_t i = 0; i < length; ++i) {
    const Step& step = path[i];
    // Neither the index nor the looked-up member is checked, so the path must exist in root. The
    // callers ensure this by calling At on a copy of the golden document before they alter that
    // copy.
    value = step.key.empty() ? &(*value)[step.index] : FindJsonMember(*value, step.key);
  }
  return *value;
}

// Renders a path for failure messages: a member a, index 1 and a member b become ".a[1].b".
std::string Describe(const Path& path) {
  std::string text;
  for (const Step& step : path) {
    text += step.key.empty() ? "[" + std::to_string(step.index) + "]" : "." + Narrow(step.key);
  }
  return text;
}

// Members a writer may leave out without damage: the scroll position that older
// writers did not write, and the note of a to-do note change, whose absence
// means the header did not change.
bool MayBeAbsent(const GoldenCase& c, const Path& path) {
  // Matches the last step only, so the member is exempt at whatever depth it occurs. Its path is
  // skipped as a whole, which leaves out the wrong-type damage as well as the removal.
  if (path.back().key == u"vscroll_pos") return true;
  // The name is wrapped in std::string because == on two char pointers would compare addresses.
  // The size test limits the exemption to the top-level note; members inside it have longer paths
  // and are still damaged one by one.
  return std::string(c.name) == "UserTodoNoteFullModifyDetails" && path.size() == 1 &&
         path[0].key == u"note";
}

// Every member of the golden text, removed or given another JSON type, and
// every array element replaced by a bare string, makes the read incomplete.
TEST_P(GoldenTextTest, EveryDamagedMemberMakesTheReadIncomplete) {
  const GoldenCase& c = GetParam();
  JsonDocument golden;
  // Parsed once and left unaltered afterwards, as the source of the copies made in the loop.
  golden.Parse(c.golden);
  std::vector<Path> paths;
  Path prefix;
  CollectPaths(golden, prefix, paths);
  for (const Path& path : paths) {
    // Skips both kinds of damage for this path.
    if (MayBeAbsent(c, path)) continue;
    JsonDocument removed;
    // Copying anew for each path keeps damages from adding up: a failed read can then be traced to
    // the single node named in the message. The copy is made in the target document's own
    // allocator, as RapidJSON requires.
    removed.CopyFrom(golden, removed.GetAllocator());
    // Removing a node needs its container, hence one step less than the full path.
    JsonValue& parent = At(removed, path, path.size() - 1);
    // An array with one element less is still well formed, and a reader could not tell that
    // something is gone. An element is therefore overwritten rather than erased; a bare string is
    // the wrong type where the elements are objects.
    if (path.back().key.empty()) {
      // A string literal is stored by reference, so no allocator is needed. This is valid because
      // literals outlive the document.
      parent[path.back().index].SetString(u"bare");
    } else {
      // EraseMember keeps the order of the remaining members, while RapidJSON's RemoveMember may
      // move the last one into the gap. The text thus differs from the golden one by the missing
      // member alone.
      parent.EraseMember(path.back().key.c_str());
    }
    // The damaged document is turned back into text, so the reader runs its whole path including
    // the parse. The expectation is not fatal, so one run lists each path that was wrongly
    // accepted.
    EXPECT_FALSE(c.reads_complete(SerializeJson(removed))) << "without " << Describe(path);

    // A second copy is needed because the first one has already lost or replaced the node.
    JsonDocument mistyped;
    mistyped.CopyFrom(golden, mistyped.GetAllocator());
    JsonValue& value = At(mistyped, path, path.size());
    // The replacement must be of another JSON type than the original, so it depends on what stands
    // there: text becomes the number 5.
    if (value.IsString()) {
      value.SetInt(5);
    } else if (value.IsNumber() || value.IsBool()) {
      // Digits in quotes are the form a converting reader would be tempted to accept, so a 7
      // replaced by "5" also shows that numbers are not taken from strings.
      value.SetString(u"5");
    } else {
      // Objects, arrays and null end up here. For an object or array this replaces the whole
      // subtree by one scalar.
      value.SetBool(true);
    }
    EXPECT_FALSE(c.reads_complete(SerializeJson(mistyped))) << "mistyped " << Describe(path);
  }
}

// Each row names its type three times and its golden text twice, and these must agree. Rows for
// records use CheckRecordGolden, rows for payloads CheckPayloadGolden. The order of the rows has
// no effect on the results, since the tests share no state.
const GoldenCase kGoldenCases[] = {
    {"UserFolderRecord", &CheckRecordGolden<UserFolderRecord, golden::kUserFolderRecord>,
     &ReadsComplete<UserFolderRecord>, golden::kUserFolderRecord},
    {"UserNormalNoteRecord",
     &CheckRecordGolden<UserNormalNoteRecord, golden::kUserNormalNoteRecord>,
     &ReadsComplete<UserNormalNoteRecord>, golden::kUserNormalNoteRecord},
    {"UserRemindNoteRecord",
     &CheckRecordGolden<UserRemindNoteRecord, golden::kUserRemindNoteRecord>,
     &ReadsComplete<UserRemindNoteRecord>, golden::kUserRemindNoteRecord},
    {"UserRemindItemRecord",
     &CheckRecordGolden<UserRemindItemRecord, golden::kUserRemindItemRecord>,
     &ReadsComplete<UserRemindItemRecord>, golden::kUserRemindItemRecord},
    {"UserTimeAxisNoteRecord",
     &CheckRecordGolden<UserTimeAxisNoteRecord, golden::kUserTimeAxisNoteRecord>,
     &ReadsComplete<UserTimeAxisNoteRecord>, golden::kUserTimeAxisNoteRecord},
    {"UserTimeAxisItemRecord",
     &CheckRecordGolden<UserTimeAxisItemRecord, golden::kUserTimeAxisItemRecord>,
     &ReadsComplete<UserTimeAxisItemRecord>, golden::kUserTimeAxisItemRecord},
    {"UserTodoItemRecord", &CheckRecordGolden<UserTodoItemRecord, golden::kUserTodoItemRecord>,
     &ReadsComplete<UserTodoItemRecord>, golden::kUserTodoItemRecord},
    {"UserFolderNewDetails",
     &CheckPayloadGolden<UserFolderNewDetails, golden::kUserFolderNewDetails>,
     &ReadsComplete<UserFolderNewDetails>, golden::kUserFolderNewDetails},
    {"UserFoldersRecursiveNewDetails",
     &CheckPayloadGolden<UserFoldersRecursiveNewDetails, golden::kUserFoldersRecursiveNewDetails>,
     &ReadsComplete<UserFoldersRecursiveNewDetails>, golden::kUserFoldersRecursiveNewDetails},
    {"UserFolderDisbandDetails",
     &CheckPayloadGolden<UserFolderDisbandDetails, golden::kUserFolderDisbandDetails>,
     &ReadsComplete<UserFolderDisbandDetails>, golden::kUserFolderDisbandDetails},
    {"UserFolderDeleteDetails",
     &CheckPayloadGolden<UserFolderDeleteDetails, golden::kUserFolderDeleteDetails>,
     &ReadsComplete<UserFolderDeleteDetails>, golden::kUserFolderDeleteDetails},
    {"UserFolderRenameDetails",
     &CheckPayloadGolden<UserFolderRenameDetails, golden::kUserFolderRenameDetails>,
     &ReadsComplete<UserFolderRenameDetails>, golden::kUserFolderRenameDetails},
    {"UserFolderMoveDetails",
     &CheckPayloadGolden<UserFolderMoveDetails, golden::kUserFolderMoveDetails>,
     &ReadsComplete<UserFolderMoveDetails>, golden::kUserFolderMoveDetails},
    {"UserFoldersOpsDetails",
     &CheckPayloadGolden<UserFoldersOpsDetails, golden::kUserFoldersOpsDetails>,
     &ReadsComplete<UserFoldersOpsDetails>, golden::kUserFoldersOpsDetails},
    {"UserNoteModifyThemeDetails",
     &CheckPayloadGolden<UserNoteModifyThemeDetails, golden::kUserNoteModifyThemeDetails>,
     &ReadsComplete<UserNoteModifyThemeDetails>, golden::kUserNoteModifyThemeDetails},
    {"UserNoteModifyPrivacyDetails",
     &CheckPayloadGolden<UserNoteModifyPrivacyDetails, golden::kUserNoteModifyPrivacyDetails>,
     &ReadsComplete<UserNoteModifyPrivacyDetails>, golden::kUserNoteModifyPrivacyDetails},
    {"UserNoteModifyTitleDetails",
     &CheckPayloadGolden<UserNoteModifyTitleDetails, golden::kUserNoteModifyTitleDetails>,
     &ReadsComplete<UserNoteModifyTitleDetails>, golden::kUserNoteModifyTitleDetails},
    {"UserNoteModifyVisibilityDetails",
     &CheckPayloadGolden<UserNoteModifyVisibilityDetails, golden::kUserNoteModifyVisibilityDetails>,
     &ReadsComplete<UserNoteModifyVisibilityDetails>, golden::kUserNoteModifyVisibilityDetails},
    {"UserNoteModifyTopDetails",
     &CheckPayloadGolden<UserNoteModifyTopDetails, golden::kUserNoteModifyTopDetails>,
     &ReadsComplete<UserNoteModifyTopDetails>, golden::kUserNoteModifyTopDetails},
    {"UserNoteMoveDetails", &CheckPayloadGolden<UserNoteMoveDetails, golden::kUserNoteMoveDetails>,
     &ReadsComplete<UserNoteMoveDetails>, golden::kUserNoteMoveDetails},
    {"UserNoteDeleteDetails",
     &CheckPayloadGolden<UserNoteDeleteDetails, golden::kUserNoteDeleteDetails>,
     &ReadsComplete<UserNoteDeleteDetails>, golden::kUserNoteDeleteDetails},
    {"UserNormalDatasNewDetails",
     &CheckPayloadGolden<UserNormalDatasNewDetails, golden::kUserNormalDatasNewDetails>,
     &ReadsComplete<UserNormalDatasNewDetails>, golden::kUserNormalDatasNewDetails},
    {"UserNormalNoteFullModifyDetails",
     &CheckPayloadGolden<UserNormalNoteFullModifyDetails, golden::kUserNormalNoteFullModifyDetails>,
     &ReadsComplete<UserNormalNoteFullModifyDetails>, golden::kUserNormalNoteFullModifyDetails},
    {"UserNormalNoteModifyContentDetails",
     &CheckPayloadGolden<UserNormalNoteModifyContentDetails,
                         golden::kUserNormalNoteModifyContentDetails>,
     &ReadsComplete<UserNormalNoteModifyContentDetails>,
     golden::kUserNormalNoteModifyContentDetails},
    {"UserNormalNoteNewDetails",
     &CheckPayloadGolden<UserNormalNoteNewDetails, golden::kUserNormalNoteNewDetails>,
     &ReadsComplete<UserNormalNoteNewDetails>, golden::kUserNormalNoteNewDetails},
    {"UserRemindDatasNewDetails",
     &CheckPayloadGolden<UserRemindDatasNewDetails, golden::kUserRemindDatasNewDetails>,
     &ReadsComplete<UserRemindDatasNewDetails>, golden::kUserRemindDatasNewDetails},
    {"UserRemindNoteFullModifyDetails",
     &CheckPayloadGolden<UserRemindNoteFullModifyDetails, golden::kUserRemindNoteFullModifyDetails>,
     &ReadsComplete<UserRemindNoteFullModifyDetails>, golden::kUserRemindNoteFullModifyDetails},
    {"UserRemindNoteNewDetails",
     &CheckPayloadGolden<UserRemindNoteNewDetails, golden::kUserRemindNoteNewDetails>,
     &ReadsComplete<UserRemindNoteNewDetails>, golden::kUserRemindNoteNewDetails},
    {"UserRemindNoteRecoverDetails",
     &CheckPayloadGolden<UserRemindNoteRecoverDetails, golden::kUserRemindNoteRecoverDetails>,
     &ReadsComplete<UserRemindNoteRecoverDetails>, golden::kUserRemindNoteRecoverDetails},
    {"UserRemindItemsNewDetails",
     &CheckPayloadGolden<UserRemindItemsNewDetails, golden::kUserRemindItemsNewDetails>,
     &ReadsComplete<UserRemindItemsNewDetails>, golden::kUserRemindItemsNewDetails},
    {"UserRemindItemModifyAllDetails",
     &CheckPayloadGolden<UserRemindItemModifyAllDetails, golden::kUserRemindItemModifyAllDetails>,
     &ReadsComplete<UserRemindItemModifyAllDetails>, golden::kUserRemindItemModifyAllDetails},
    {"UserRemindItemModifyContentAndRemindDetails",
     &CheckPayloadGolden<UserRemindItemModifyContentAndRemindDetails,
                         golden::kUserRemindItemModifyContentAndRemindDetails>,
     &ReadsComplete<UserRemindItemModifyContentAndRemindDetails>,
     golden::kUserRemindItemModifyContentAndRemindDetails},
    {"UserItemsModifyTopDetails",
     &CheckPayloadGolden<UserItemsModifyTopDetails, golden::kUserItemsModifyTopDetails>,
     &ReadsComplete<UserItemsModifyTopDetails>, golden::kUserItemsModifyTopDetails},
    {"UserItemsModifyTsortDetails",
     &CheckPayloadGolden<UserItemsModifyTsortDetails, golden::kUserItemsModifyTsortDetails>,
     &ReadsComplete<UserItemsModifyTsortDetails>, golden::kUserItemsModifyTsortDetails},
    {"UserItemsDeleteDetails",
     &CheckPayloadGolden<UserItemsDeleteDetails, golden::kUserItemsDeleteDetails>,
     &ReadsComplete<UserItemsDeleteDetails>, golden::kUserItemsDeleteDetails},
    {"UserTimeAxisDatasNewDetails",
     &CheckPayloadGolden<UserTimeAxisDatasNewDetails, golden::kUserTimeAxisDatasNewDetails>,
     &ReadsComplete<UserTimeAxisDatasNewDetails>, golden::kUserTimeAxisDatasNewDetails},
    {"UserTimeAxisNoteFullModifyDetails",
     &CheckPayloadGolden<UserTimeAxisNoteFullModifyDetails,
                         golden::kUserTimeAxisNoteFullModifyDetails>,
     &ReadsComplete<UserTimeAxisNoteFullModifyDetails>, golden::kUserTimeAxisNoteFullModifyDetails},
    {"UserTimeAxisNoteNewDetails",
     &CheckPayloadGolden<UserTimeAxisNoteNewDetails, golden::kUserTimeAxisNoteNewDetails>,
     &ReadsComplete<UserTimeAxisNoteNewDetails>, golden::kUserTimeAxisNoteNewDetails},
    {"UserTimeAxisNoteRecoverDetails",
     &CheckPayloadGolden<UserTimeAxisNoteRecoverDetails, golden::kUserTimeAxisNoteRecoverDetails>,
     &ReadsComplete<UserTimeAxisNoteRecoverDetails>, golden::kUserTimeAxisNoteRecoverDetails},
    {"UserTimeAxisItemsNewDetails",
     &CheckPayloadGolden<UserTimeAxisItemsNewDetails, golden::kUserTimeAxisItemsNewDetails>,
     &ReadsComplete<UserTimeAxisItemsNewDetails>, golden::kUserTimeAxisItemsNewDetails},
    {"UserTimeAxisItemModifyDetails",
     &CheckPayloadGolden<UserTimeAxisItemModifyDetails, golden::kUserTimeAxisItemModifyDetails>,
     &ReadsComplete<UserTimeAxisItemModifyDetails>, golden::kUserTimeAxisItemModifyDetails},
    {"UserTimeAxisItemModifyRemindDetails",
     &CheckPayloadGolden<UserTimeAxisItemModifyRemindDetails,
                         golden::kUserTimeAxisItemModifyRemindDetails>,
     &ReadsComplete<UserTimeAxisItemModifyRemindDetails>,
     golden::kUserTimeAxisItemModifyRemindDetails},
    {"UserItemModifyPriorityDetails",
     &CheckPayloadGolden<UserItemModifyPriorityDetails, golden::kUserItemModifyPriorityDetails>,
     &ReadsComplete<UserItemModifyPriorityDetails>, golden::kUserItemModifyPriorityDetails},
    {"UserModifyDefaultFolderSettingDetails",
     &CheckPayloadGolden<UserModifyDefaultFolderSettingDetails,
                         golden::kUserModifyDefaultFolderSettingDetails>,
     &ReadsComplete<UserModifyDefaultFolderSettingDetails>,
     golden::kUserModifyDefaultFolderSettingDetails},
    {"UserModifyPriorityNameDetails",
     &CheckPayloadGolden<UserModifyPriorityNameDetails, golden::kUserModifyPriorityNameDetails>,
     &ReadsComplete<UserModifyPriorityNameDetails>, golden::kUserModifyPriorityNameDetails},
    {"UserModifyVirtualNoteSettingDetails",
     &CheckPayloadGolden<UserModifyVirtualNoteSettingDetails,
                         golden::kUserModifyVirtualNoteSettingDetails>,
     &ReadsComplete<UserModifyVirtualNoteSettingDetails>,
     golden::kUserModifyVirtualNoteSettingDetails},
    {"UserSettingsFullModifyContent",
     &CheckPayloadGolden<UserSettingsFullModifyContent, golden::kUserSettingsFullModifyContent>,
     &ReadsComplete<UserSettingsFullModifyContent>, golden::kUserSettingsFullModifyContent},
    {"NoticeItemDetails", &CheckPayloadGolden<NoticeItemDetails, golden::kNoticeItemDetails>,
     &ReadsComplete<NoticeItemDetails>, golden::kNoticeItemDetails},
    {"NoticeContentDetails",
     &CheckPayloadGolden<NoticeContentDetails, golden::kNoticeContentDetails>,
     &ReadsComplete<NoticeContentDetails>, golden::kNoticeContentDetails},
    {"TeamNoticeContentDetails",
     &CheckPayloadGolden<TeamNoticeContentDetails, golden::kTeamNoticeContentDetails>,
     &ReadsComplete<TeamNoticeContentDetails>, golden::kTeamNoticeContentDetails},
    {"UserTodoDatasNewDetails",
     &CheckPayloadGolden<UserTodoDatasNewDetails, golden::kUserTodoDatasNewDetails>,
     &ReadsComplete<UserTodoDatasNewDetails>, golden::kUserTodoDatasNewDetails},
    {"UserTodoNoteFullModifyDetails",
     &CheckPayloadGolden<UserTodoNoteFullModifyDetails, golden::kUserTodoNoteFullModifyDetails>,
     &ReadsComplete<UserTodoNoteFullModifyDetails>, golden::kUserTodoNoteFullModifyDetails},
    {"UserTodoNoteNewDetails",
     &CheckPayloadGolden<UserTodoNoteNewDetails, golden::kUserTodoNoteNewDetails>,
     &ReadsComplete<UserTodoNoteNewDetails>, golden::kUserTodoNoteNewDetails},
    {"UserTodoItemsNewDetails",
     &CheckPayloadGolden<UserTodoItemsNewDetails, golden::kUserTodoItemsNewDetails>,
     &ReadsComplete<UserTodoItemsNewDetails>, golden::kUserTodoItemsNewDetails},
    {"UserTodoNoteRecoverDetails",
     &CheckPayloadGolden<UserTodoNoteRecoverDetails, golden::kUserTodoNoteRecoverDetails>,
     &ReadsComplete<UserTodoNoteRecoverDetails>, golden::kUserTodoNoteRecoverDetails},
    {"UserTodoItemModifyContentDetails",
     &CheckPayloadGolden<UserTodoItemModifyContentDetails,
                         golden::kUserTodoItemModifyContentDetails>,
     &ReadsComplete<UserTodoItemModifyContentDetails>, golden::kUserTodoItemModifyContentDetails},
    {"UserTodoItemsModifySortDetails",
     &CheckPayloadGolden<UserTodoItemsModifySortDetails, golden::kUserTodoItemsModifySortDetails>,
     &ReadsComplete<UserTodoItemsModifySortDetails>, golden::kUserTodoItemsModifySortDetails},
    {"UserTodoItemModifyConstantAndNotifyDetails",
     &CheckPayloadGolden<UserTodoItemModifyConstantAndNotifyDetails,
                         golden::kUserTodoItemModifyConstantAndNotifyDetails>,
     &ReadsComplete<UserTodoItemModifyConstantAndNotifyDetails>,
     golden::kUserTodoItemModifyConstantAndNotifyDetails},
    {"UserTodoItemModifyUndoneDetails",
     &CheckPayloadGolden<UserTodoItemModifyUndoneDetails, golden::kUserTodoItemModifyUndoneDetails>,
     &ReadsComplete<UserTodoItemModifyUndoneDetails>, golden::kUserTodoItemModifyUndoneDetails},
    {"UserTodoItemModifyAllDetails",
     &CheckPayloadGolden<UserTodoItemModifyAllDetails, golden::kUserTodoItemModifyAllDetails>,
     &ReadsComplete<UserTodoItemModifyAllDetails>, golden::kUserTodoItemModifyAllDetails},
    {"UserTodoItemDoDetails",
     &CheckPayloadGolden<UserTodoItemDoDetails, golden::kUserTodoItemDoDetails>,
     &ReadsComplete<UserTodoItemDoDetails>, golden::kUserTodoItemDoDetails},
};

// Creates both tests for each row, with names such as
// AllTypes/GoldenTextTest.WritesGoldenTextAndReadsItBack/UserFolderRecord, which can be given to a
// gtest filter.
INSTANTIATE_TEST_SUITE_P(AllTypes, GoldenTextTest, testing::ValuesIn(kGoldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           // Without this generator the rows would be named by their index, and
                           // inserting one would rename those after it.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zettrapad
