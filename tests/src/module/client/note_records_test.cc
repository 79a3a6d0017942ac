// The note and folder records of the service calls: every key, in order, written
// by hand from the wire, and the readers' refusals.
#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_records.h"
#include "tests/src/module/client/account_test_support.h"

namespace zettrapad {
namespace {

template <class Record>
std::u16string Written(const Record& record) {
  JsonDocument document;
  document.SetObject();
  record.WriteToDocument(document);
  return SerializeJson(document);
}

template <class Record>
std::u16string WrittenAsObject(const Record& record) {
  JsonDocument document;
  document.SetObject();
  JsonValue object(rapidjson::kObjectType);
  record.WriteToObject(object, document);
  return SerializeJson(object);
}

APIRequestTeamCommonNoteInfo TeamNote(int64_t top_at) {
  APIRequestTeamCommonNoteInfo note;
  note.title = u"t";
  note.custom_bg_color = 7;
  note.content = u"c";
  note.local_at = 1;
  note.top_at = top_at;
  note.create_at = 2;
  note.fold_at = 3;
  return note;
}

TEST(NoteRecordsTest, KeysInOrder) {
  APIRequestUserCommonNoteInfo user;
  user.privacy = u"on";
  user.top_at = 5;
  APIRequestCreateUserCommonNoteInfo create_user;
  create_user.create_at = 9;
  APIRequestCreateTeamCommonNoteWithLocalId team_batch;
  static_cast<APIRequestTeamCommonNoteInfo&>(team_batch) = TeamNote(0);
  team_batch.local_note_id = u"L";
  team_batch.folder_id = u"F";
  APIRequestFolderInfo folder;
  folder.parent_folder_id = u"P";
  folder.folder_id = u"F";
  folder.folder_name = u"n";
  APIRequestCreateFolderInfo create_folder;
  create_folder.folder_name = u"n";
  APIRequestCreateUserFolderWithLocalId user_folder_remote;
  user_folder_remote.local_folder_id = u"LF";
  user_folder_remote.parent_is_remote = true;
  user_folder_remote.parent_folder_id = u"P";
  user_folder_remote.local_parent_folder_id = u"LP";
  APIRequestCreateUserFolderWithLocalId user_folder_local = user_folder_remote;
  user_folder_local.parent_is_remote = false;
  APIRequestCreateUserCommonNoteWithLocalId user_batch_local;
  user_batch_local.local_note_id = u"LN";
  user_batch_local.local_folder_id = u"LF";
  user_batch_local.folder_id = u"F";
  APIRequestCreateUserCommonNoteWithLocalId user_batch_no_folder;
  APIRequestModifyUserCommonNoteInfoForFullModifyNote full;
  full.top_at = -1;
  full.folder_id = u"F";
  full.note_id = u"N";
  APIRequestMoveUserCommonNoteWithLocalId move;
  move.local_note_id = u"LN";
  move.note_id = u"N";
  move.fold_at = 4;
  move.folder_is_remote = true;
  move.folder_id = u"F";
  move.local_folder_id = u"LF";
  APIRequestCreateTeamFolderWithLocalId team_folder_remote;
  team_folder_remote.local_folder_id = u"LF";
  team_folder_remote.parent_is_remote = true;
  team_folder_remote.parent_folder_id = u"P";
  APIRequestCreateTeamFolderWithLocalId team_folder_local;
  team_folder_local.local_folder_id = u"LF";
  team_folder_local.local_parent_folder_id = u"LP";
  team_folder_local.parent_folder_id = u"ignored";
  APIRequestModifyUserFolderWithLocalId modify_folder;
  modify_folder.folder_id = u"F";
  modify_folder.local_parent_folder_id = u"LP";
  APIRequestMoveUserFolderWithLocalId move_folder;
  move_folder.local_folder_id = u"LF";
  move_folder.parent_is_remote = true;
  move_folder.parent_folder_id = u"P";

  const std::u16string kUserLook =
      uR"("title":"","theme":"","custom_theme":"","custom_bg_color":0,"custom_style":"",)"
      uR"("display":"","visibility":"",)";
  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"personal note (13)", Written(user),
       u"{" + kUserLook +
           uR"("privacy":"on","content":"","local_at":0,"top":"on","top_at":5,"fold_at":0})"},
      {"personal create (14)", Written(create_user),
       u"{" + kUserLook +
           uR"("privacy":"","content":"","local_at":0,"top":"off","top_at":0,"fold_at":0,)"
           uR"("create_at":9})"},
      {"team note, top_at 1 (13)", Written(TeamNote(1)),
       uR"({"title":"t","theme":"","custom_theme":"","custom_bg_color":7,"custom_style":"",)"
       uR"("display":"","visibility":"","content":"c","local_at":1,"top":"on","top_at":1,)"
       uR"("create_at":2,"fold_at":3})"},
      {"team note, top_at -1", Written(TeamNote(-1)),
       uR"({"title":"t","theme":"","custom_theme":"","custom_bg_color":7,"custom_style":"",)"
       uR"("display":"","visibility":"","content":"c","local_at":1,"top":"off","top_at":-1,)"
       uR"("create_at":2,"fold_at":3})"},
      {"team batch note (16)", WrittenAsObject(team_batch),
       uR"({"title":"t","theme":"","custom_theme":"","custom_bg_color":7,"custom_style":"",)"
       uR"("display":"","visibility":"","content":"c","local_at":1,"top":"off","top_at":0,)"
       uR"("create_at":2,"fold_at":3,"local_note_id":"L","folder_id":"F","parent_folder_id":""})"},
      {"folder (6)", WrittenAsObject(folder),
       uR"({"parent_folder_id":"P","folder_id":"F","folder_name":"n","folder_icon":"",)"
       uR"("create_at":0,"fold_at":0})"},
      {"create folder (4)", Written(create_folder),
       uR"({"folder_name":"n","folder_icon":"","create_at":0,"fold_at":0})"},
      {"personal batch folder, remote parent (7)", WrittenAsObject(user_folder_remote),
       uR"({"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,"local_folder_id":"LF",)"
       uR"("parent_folder_id":"P","local_parent_folder_id":""})"},
      {"personal batch folder, local parent", WrittenAsObject(user_folder_local),
       uR"({"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,"local_folder_id":"LF",)"
       uR"("parent_folder_id":"","local_parent_folder_id":"LP"})"},
      {"personal batch note, local folder (17)", WrittenAsObject(user_batch_local),
       u"{" + kUserLook +
           uR"("privacy":"","content":"","local_at":0,"top":"off","top_at":0,"fold_at":0,)"
           uR"("create_at":0,"local_note_id":"LN","folder_id":"","local_folder_id":"LF"})"},
      {"personal batch note, no folder", WrittenAsObject(user_batch_no_folder),
       u"{" + kUserLook +
           uR"("privacy":"","content":"","local_at":0,"top":"off","top_at":0,"fold_at":0,)"
           uR"("create_at":0,"local_note_id":"","folder_id":"","local_folder_id":""})"},
      {"full modify (15)", Written(full),
       u"{" + kUserLook +
           uR"("privacy":"","content":"","local_at":0,"top":"off","top_at":-1,"fold_at":0,)"
           uR"("folder_id":"F","note_id":"N"})"},
      {"personal move (5)", WrittenAsObject(move),
       uR"({"local_note_id":"LN","note_id":"N","fold_at":4,"folder_id":"F","local_folder_id":""})"},
      {"team batch folder, remote parent", WrittenAsObject(team_folder_remote),
       uR"({"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,"local_folder_id":"LF",)"
       uR"("local_parent_folder_id":"","parent_folder_id":"P"})"},
      {"team batch folder, local parent", WrittenAsObject(team_folder_local),
       uR"({"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,"local_folder_id":"LF",)"
       uR"("local_parent_folder_id":"LP"})"},
      {"modify folder", WrittenAsObject(modify_folder),
       uR"({"folder_name":"","folder_icon":"","fold_at":0,"folder_id":"F",)"
       uR"("parent_folder_id":"","local_parent_folder_id":"LP"})"},
      {"move folder", WrittenAsObject(move_folder),
       uR"({"local_folder_id":"LF","folder_id":"","folder_name":"","folder_icon":"",)"
       uR"("create_at":0,"fold_at":0,"parent_folder_id":"P","local_parent_folder_id":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nbase::WideToUtf8(c.text), nbase::WideToUtf8(c.expected));
  }
}

// A personal note answer with one key replaced (or left out with an empty value).
std::u16string UserNote(const std::u16string& key = {}, const std::u16string& value = {},
                        const testing::JsonMembers& extra = {}) {
  testing::JsonMembers members = {
      {u"user_id", u"\"u\""},      {u"parent_folder_id", u"\"\""}, {u"folder_id", u"\"f\""},
      {u"fold_at", u"1"},          {u"note_id", u"\"n\""},         {u"note_type", u"\"common_note\""},
      {u"title", u"\"t\""},        {u"theme", u"\"\""},            {u"custom_theme", u"\"\""},
      {u"custom_bg_color", u"0"},  {u"custom_style", u"\"\""},     {u"visibility", u"\"off\""},
      {u"display", u"\"\""},       {u"privacy", u"\"off\""},       {u"content", u"\"\""},
      {u"local_at", u"2"},         {u"top", u"\"off\""},           {u"top_at", u"0"},
      {u"create_at", u"3"},        {u"update_at", u"4"},
  };
  members.insert(members.end(), extra.begin(), extra.end());
  return testing::ObjectWith(members, key, value);
}

TEST(NoteRecordsTest, AnswerRecordsRefuseMissingAndMistypedKeys) {
  auto reads = [](auto record, const std::u16string& text) {
    JsonDocument document;
    return ParseJson(text, document) && record.FromJson(document);
  };
  EXPECT_TRUE(reads(APIResponseUserCommonNoteInfo(), UserNote()));
  EXPECT_TRUE(reads(APIResponseUserCommonNoteInfo(), UserNote({}, {}, {{u"extra", u"[1]"}})));
  EXPECT_FALSE(reads(APIResponseUserCommonNoteExInfo(), UserNote()));
  EXPECT_TRUE(reads(APIResponseUserCommonNoteExInfo(), UserNote({}, {}, {{u"delete_at", u"0"}})));
  const struct {
    const char* name;
    std::u16string key, value;
  } bad[] = {
      {"top_at 1.5", u"top_at", u"1.5"},   {"top_at a string", u"top_at", u"\"1\""},
      {"no update_at", u"update_at", u""}, {"no user_id", u"user_id", u""},
      {"title null", u"title", u"null"},   {"colour a string", u"custom_bg_color", u"\"0\""},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(reads(APIResponseUserCommonNoteInfo(), UserNote(c.key, c.value)));
  }
  for (const char16_t* delete_at : {u"1.5", u"\"0\"", u"null"}) {
    EXPECT_FALSE(reads(APIResponseUserCommonNoteExInfo(),
                       UserNote({}, {}, {{u"delete_at", delete_at}})));
  }
  EXPECT_FALSE(reads(APIResponseUserCommonNoteInfoWithLocalId(),
                     UserNote({}, {}, {{u"local_note_id", u"null"}})));
  EXPECT_TRUE(reads(APIResponseUserCommonNoteInfoWithLocalId(),
                    UserNote({}, {}, {{u"local_note_id", u"\"L\""}})));

  const std::u16string folder =
      uR"({"user_id":"u","parent_folder_id":"","folder_id":"f","folder_name":"n",)"
      uR"("folder_icon":"","create_at":1,"fold_at":2)";
  EXPECT_TRUE(reads(APIResponseUserFolderInfo(), folder + u"}"));
  EXPECT_FALSE(reads(APIResponseUserFolderInfoWithLocalId(), folder + u"}"));
  EXPECT_TRUE(reads(APIResponseUserFolderInfoWithLocalId(), folder + uR"(,"local_folder_id":"L"})"));
}

}  // namespace
}  // namespace zettrapad
