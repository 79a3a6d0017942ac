// The note and folder records of the service calls: every key, in order, written
// by hand from the wire, and the readers' refusals.
#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_records.h"
#include "src/module/client/folder_records.h"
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

// Every call's query or body, written by hand from the wire.
TEST(NoteRecordsTest, CallQueriesAndBodies) {
  const std::u16string kLook =
      uR"("title":"","theme":"","custom_theme":"","custom_bg_color":0,"custom_style":"",)"
      uR"("display":"","visibility":"",)";
  const std::u16string kTeamNote =
      kLook + uR"("content":"","local_at":0,"top":"off","top_at":0,"create_at":0,"fold_at":0)";
  const std::u16string kUserNote =
      kLook + uR"("privacy":"","content":"","local_at":0,"top":"off","top_at":0,"fold_at":0)";
  const std::u16string kFolder =
      uR"({"parent_folder_id":"P","folder_id":"F","folder_name":"","folder_icon":"",)"
      uR"("create_at":0,"fold_at":0})";
  APIRequestFolderInfo folder;
  folder.parent_folder_id = u"P";
  folder.folder_id = u"F";

  GetTeamCommonNotesRequest team_page;
  team_page.team_id = u"t";
  GetTeamCommonNotesRequest team_page_limited = team_page;
  team_page_limited.limit = 1000;
  team_page_limited.cursor = u"c/2=";
  GetTeamCommonNotesRequest odd_team = team_page;
  odd_team.team_id = u"a&cursor=x";
  GetTeamRecentCommonNotesRequest team_recent;
  team_recent.team_id = u"t";
  team_recent.limit = -1;
  team_recent.update_at = 5;
  GetUserCommonNotesRequest user_page;
  GetUserCommonNotesRequest user_page_50;
  user_page_50.limit = 50;
  user_page_50.cursor = u"abc";
  GetUserRecentCommonNotesRequest user_recent;
  user_recent.limit = -1;
  GetUserRecentCommonNotesRequest user_recent_50 = user_recent;
  user_recent_50.limit = 50;
  user_recent_50.update_at = 7;

  PostTeamCommonNoteCreateRequest team_create;
  team_create.team_id = u"t";
  team_create.folder = folder;  // not sent without has_folder
  PostTeamCommonNoteCreateRequest team_create_in = team_create;
  team_create_in.has_folder = true;
  PostTeamCommonNoteDeleteRequest team_delete;
  team_delete.team_id = u"t";
  team_delete.note_id = u"n";
  PostTeamCommonNoteModifyTitleRequest team_title;
  team_title.team_id = u"t";
  team_title.note_id = u"n";
  team_title.title = u"标题";
  PostTeamCommonNoteModifyVisibilityRequest team_visibility;
  team_visibility.team_id = u"t";
  team_visibility.visibility = u"on";
  PostTeamCommonNoteModifyThemeRequest team_theme;
  team_theme.team_id = u"t";
  team_theme.custom_bg_color = 16777215;
  PostTeamCommonNoteModifyTopRequest team_top;
  team_top.team_id = u"t";
  team_top.top = u"on";  // sent as given although top_at is 0
  PostTeamCommonNoteModifyContentRequest team_content;
  team_content.team_id = u"t";
  team_content.note_id = u"n";
  team_content.content = u"{}";
  team_content.local_at = 3;
  PostTeamCommonNoteMoveRequest team_move;
  team_move.team_id = u"t";
  team_move.note_id = u"n";
  team_move.fold_at = 4;
  team_move.to_folder = folder;
  PostTeamCommonNoteMoveRequest team_move_in = team_move;
  team_move_in.has_to_folder = true;
  PostCommonNoteCopyToTeamRequest copy;
  copy.team_id = u"t2";
  PostCommonNoteCopyToTeamRequest copy_in = copy;
  copy_in.has_to_folder = true;
  copy_in.to_folder = folder;
  PostTeamCommonNoteToPrivateRequest to_private;
  to_private.team_id = u"t";
  to_private.note_id = u"n";
  PostTeamCommonNotesOpcsRequest team_batch;
  team_batch.team_id = u"t";

  PostUserCommonNoteCreateRequest user_create;
  PostUserCommonNoteCreateRequest user_create_in;
  user_create_in.has_folder = true;
  user_create_in.folder = folder;
  PostUserCommonNoteModifyPrivacyRequest privacy;
  privacy.note_id = u"n";
  privacy.privacy = u"on";
  PostUserCommonNoteFullModifyRequest full;
  full.note.note_id = u"n";
  PostUserCommonDatasRecursiveCreateRequest two_folders;
  two_folders.folders.resize(2);
  two_folders.folders[1].local_folder_id = u"B";
  two_folders.folders[1].local_parent_folder_id = u"A";
  PostUserCommonNoteMoveToUserExRequest user_move;
  user_move.notes.resize(1);
  user_move.notes[0].note_id = u"n";

  GetTeamFoldersRequest team_folders;
  team_folders.team_id = u"t";
  PostTeamFolderCreateRequest team_folder_create;
  team_folder_create.team_id = u"t";
  team_folder_create.folder_name = u"f";
  PostTeamFolderDisbandRequest team_disband;
  team_disband.team_id = u"t";
  team_disband.disband_at = 9;
  PostTeamFolderDeleteRequest team_folder_delete;
  team_folder_delete.team_id = u"t";
  team_folder_delete.delete_all_notes = u"on";
  PostTeamFolderDeleteRequest team_folder_delete_two = team_folder_delete;
  team_folder_delete_two.notes = {{u"a", u"common_note"}, {u"b", u"todo_note"}};
  PostTeamFolderRenameRequest team_rename;
  team_rename.team_id = u"t";
  PostTeamFolderMoveRequest team_folder_move;
  team_folder_move.team_id = u"t";
  team_folder_move.to_folder = folder;
  PostTeamFolderMoveRequest team_folder_move_in = team_folder_move;
  team_folder_move_in.has_to_folder = true;
  PostTeamFoldersOpcsRequest team_folder_batch;
  team_folder_batch.team_id = u"t";
  PostUserFolderDeleteRequest user_folder_delete;
  user_folder_delete.delete_all_notes = u"on";
  PostUserFolderMoveToUserExRequest user_folder_move;
  user_folder_move.folder.local_folder_id = u"L";
  PostUserFolderMoveToUserExRequest user_folder_move_new_parent = user_folder_move;
  user_folder_move_new_parent.has_parent_folder = true;
  user_folder_move_new_parent.parent_folder.local_folder_id = u"P";
  PostUserFoldersOpsRequest one_deleted;
  one_deleted.delete_folder_ids = {u"d"};

  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"team page, limit 0", team_page.BuildQueryString(), u"?team_id=t&cursor="},
      {"team page, limit 1000", team_page_limited.BuildQueryString(),
       u"?team_id=t&limit=1000&cursor=c%2F2%3D"},
      {"team id encoded", odd_team.BuildQueryString(), u"?team_id=a%26cursor%3Dx&cursor="},
      {"team recent, limit -1", team_recent.BuildQueryString(), u"?team_id=t&update_at=5"},
      {"personal page, limit 0", user_page.BuildQueryString(), u"?cursor="},
      {"personal page, limit 50", user_page_50.BuildQueryString(), u"?limit=50&cursor=abc"},
      {"personal recent, limit -1", user_recent.BuildQueryString(), u"?update_at=0"},
      {"personal recent, limit 50", user_recent_50.BuildQueryString(), u"?limit=50&update_at=7"},
      {"team create", team_create.BuildJsonBody(), uR"({"team_id":"t",)" + kTeamNote + u"}"},
      {"team create in a folder", team_create_in.BuildJsonBody(),
       uR"({"team_id":"t",)" + kTeamNote + uR"(,"folder":)" + kFolder + u"}"},
      {"team delete", team_delete.BuildJsonBody(), uR"({"team_id":"t","note_id":"n"})"},
      {"team title", team_title.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"n","title":"标题"})"},
      {"team visibility", team_visibility.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"","visibility":"on"})"},
      {"team theme", team_theme.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"","theme":"","custom_theme":"","custom_bg_color":16777215,)"
       uR"("custom_style":""})"},
      {"team top", team_top.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"","top":"on","top_at":0})"},
      {"team content", team_content.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"n","content":"{}","local_at":3})"},
      {"team move out of its folder", team_move.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"n","fold_at":4})"},
      {"team move into a folder", team_move_in.BuildJsonBody(),
       uR"({"team_id":"t","note_id":"n","fold_at":4,"to_folder":)" + kFolder + u"}"},
      {"copy to a team", copy.BuildJsonBody(), uR"({"team_id":"t2",)" + kTeamNote + u"}"},
      {"copy into a team folder", copy_in.BuildJsonBody(),
       uR"({"team_id":"t2",)" + kTeamNote + uR"(,"to_folder":)" + kFolder + u"}"},
      {"to private", to_private.BuildJsonBody(),
       uR"({"team_note":{"team_id":"t","note_id":"n"},"user_note":{)" + kUserNote +
           uR"(,"create_at":0}})"},
      {"team batch, no notes", team_batch.BuildJsonBody(),
       uR"({"team_id":"t","opcs":{"notes":[]}})"},
      {"personal create", user_create.BuildJsonBody(), u"{" + kUserNote + uR"(,"create_at":0})"},
      {"personal create in a folder", user_create_in.BuildJsonBody(),
       u"{" + kUserNote + uR"(,"create_at":0,"folder":)" + kFolder + u"}"},
      {"personal delete", PostUserCommonNoteDeleteRequest().BuildJsonBody(), uR"({"note_id":""})"},
      {"personal content", PostUserCommonNoteModifyContentRequest().BuildJsonBody(),
       uR"({"note_id":"","content":"","local_at":0})"},
      {"personal title", PostUserCommonNoteModifyTitleRequest().BuildJsonBody(),
       uR"({"note_id":"","title":""})"},
      {"personal visibility", PostUserCommonNoteModifyVisibilityRequest().BuildJsonBody(),
       uR"({"note_id":"","visibility":""})"},
      {"personal theme", PostUserCommonNoteModifyThemeRequest().BuildJsonBody(),
       uR"({"note_id":"","theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""})"},
      {"personal top", PostUserCommonNoteModifyTopRequest().BuildJsonBody(),
       uR"({"note_id":"","top":"","top_at":0})"},
      {"personal privacy", privacy.BuildJsonBody(), uR"({"note_id":"n","privacy":"on"})"},
      {"personal full modify", full.BuildJsonBody(),
       u"{" + kUserNote + uR"(,"folder_id":"","note_id":"n"})"},
      {"personal batch, two folders", two_folders.BuildJsonBody(),
       uR"({"folders":[{"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,)"
       uR"("local_folder_id":"","parent_folder_id":"","local_parent_folder_id":""},)"
       uR"({"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,"local_folder_id":"B",)"
       uR"("parent_folder_id":"","local_parent_folder_id":"A"}],"notes":[]})"},
      {"personal move, no folders to create", user_move.BuildJsonBody(),
       uR"({"to_folders":[],"notes":[{"local_note_id":"","note_id":"n","fold_at":0,)"
       uR"("folder_id":"","local_folder_id":""}]})"},
      {"team folders", team_folders.BuildQueryString(), u"?team_id=t"},
      {"team folder create", team_folder_create.BuildJsonBody(),
       uR"({"team_id":"t","parent_folder_id":"","folder_name":"f","folder_icon":"",)"
       uR"("create_at":0,"fold_at":0})"},
      {"team folder disband", team_disband.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","disband_at":9})"},
      {"team folder delete, no notes", team_folder_delete.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","delete_all_notes":"on"})"},
      {"team folder delete, two notes", team_folder_delete_two.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","delete_all_notes":"on","notes":[{"note_id":"a",)"
       uR"("note_type":"common_note"},{"note_id":"b","note_type":"todo_note"}]})"},
      {"team folder rename", team_rename.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","folder_name":""})"},
      {"team folder move to the top", team_folder_move.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","fold_at":0})"},
      {"team folder move into a folder", team_folder_move_in.BuildJsonBody(),
       uR"({"team_id":"t","folder_id":"","fold_at":0,"to_folder":)" + kFolder + u"}"},
      {"team folder batch, empty", team_folder_batch.BuildJsonBody(),
       uR"({"team_id":"t","opcs":{"folders":[]}})"},
      {"personal folders",
       GetUserFoldersRequest().BuildQueryString() + GetUserFoldersRequest().BuildJsonBody(), u""},
      {"personal folder create", PostUserFolderCreateRequest().BuildJsonBody(),
       uR"({"parent_folder_id":"","folder_name":"","folder_icon":"","create_at":0,"fold_at":0})"},
      {"personal folder disband", PostUserFolderDisbandRequest().BuildJsonBody(),
       uR"({"folder_id":"","disband_at":0})"},
      {"personal folder delete, no notes", user_folder_delete.BuildJsonBody(),
       uR"({"folder_id":"","delete_all_notes":"on","notes":[]})"},
      {"personal folder rename", PostUserFolderRenameRequest().BuildJsonBody(),
       uR"({"folder_id":"","folder_name":""})"},
      {"personal folder move", user_folder_move.BuildJsonBody(),
       uR"({"folder":{"local_folder_id":"L","folder_id":"","folder_name":"","folder_icon":"",)"
       uR"("create_at":0,"fold_at":0,"parent_folder_id":"","local_parent_folder_id":""}})"},
      {"personal folder move under a new folder", user_folder_move_new_parent.BuildJsonBody(),
       uR"({"parent_folder":{"folder_name":"","folder_icon":"","create_at":0,"fold_at":0,)"
       uR"("local_folder_id":"P","parent_folder_id":"","local_parent_folder_id":""},)"
       uR"("folder":{"local_folder_id":"L","folder_id":"","folder_name":"","folder_icon":"",)"
       uR"("create_at":0,"fold_at":0,"parent_folder_id":"","local_parent_folder_id":""}})"},
      {"personal folders batch create", PostUserFolderDatasRecursiveCreateRequest().BuildJsonBody(),
       uR"({"folders":[]})"},
      {"personal folder batch, one deleted", one_deleted.BuildJsonBody(),
       uR"({"opcs":{"folders":[]},"opms":{"folders":[]},"opdds":{"folders":[{"folder_id":"d"}]},)"
       uR"("opds":{"folders":[]}})"},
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
      {u"user_id", u"\"u\""},     {u"parent_folder_id", u"\"\""},
      {u"folder_id", u"\"f\""},   {u"fold_at", u"1"},
      {u"note_id", u"\"n\""},     {u"note_type", u"\"common_note\""},
      {u"title", u"\"t\""},       {u"theme", u"\"\""},
      {u"custom_theme", u"\"\""}, {u"custom_bg_color", u"0"},
      {u"custom_style", u"\"\""}, {u"visibility", u"\"off\""},
      {u"display", u"\"\""},      {u"privacy", u"\"off\""},
      {u"content", u"\"\""},      {u"local_at", u"2"},
      {u"top", u"\"off\""},       {u"top_at", u"0"},
      {u"create_at", u"3"},       {u"update_at", u"4"},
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
    EXPECT_FALSE(
        reads(APIResponseUserCommonNoteExInfo(), UserNote({}, {}, {{u"delete_at", delete_at}})));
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
  EXPECT_TRUE(
      reads(APIResponseUserFolderInfoWithLocalId(), folder + uR"(,"local_folder_id":"L"})"));
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

const std::u16string kFolderAnswer =
    uR"({"user_id":"u","parent_folder_id":"","folder_id":"f","folder_name":"n","folder_icon":"",)"
    uR"("create_at":1,"fold_at":2)";

std::u16string TeamNote(const std::u16string& extra = {}) {
  std::u16string note = UserNote(u"privacy", u"");
  note.replace(note.find(u"\"user_id\""), 9, u"\"team_id\"");
  return note.substr(0, note.size() - 1) + extra + u"}";
}

template <class Response>
bool Reads(const std::u16string& body, Response* out) {
  Response response;
  const bool read = response.FromJson(body);
  *out = response;
  return read;
}

template <class Response>
bool Reads(const std::u16string& body) {
  Response response;
  return response.FromJson(body);
}

TEST(NoteRecordsTest, CallAnswersReadWholeOrFail) {
  using testing::Success;
  const std::u16string page_head = uR"("limit":2,"cursor":"","next_cursor":"x","more":"on",)";
  const std::u16string recent_head = uR"("limit":2,"update_at":0,"next_update_at":9,"more":"off",)";
  const std::u16string ex = uR"(,"delete_at":0)";
  const struct {
    const char* name;
    bool (*read)(const std::u16string&);  // one response type per row
    std::u16string body;
    bool reads;
  } cases[] = {
      {"personal page", &Reads<GetUserCommonNotesResponse>,
       Success(u"{" + page_head + uR"("notes":[)" + UserNote() + u"]}"), true},
      {"personal page, no notes", &Reads<GetUserCommonNotesResponse>,
       Success(u"{" + page_head + uR"("notes":[]})"), true},
      {"personal page without more", &Reads<GetUserCommonNotesResponse>,
       Success(uR"({"limit":2,"cursor":"","next_cursor":"x","notes":[]})"), false},
      {"personal page, second note without update_at", &Reads<GetUserCommonNotesResponse>,
       Success(u"{" + page_head + uR"("notes":[)" + UserNote() + u"," +
               UserNote(u"update_at", u"") + u"]}"),
       false},
      {"personal recent", &Reads<GetUserRecentCommonNotesResponse>,
       Success(u"{" + recent_head + uR"("notes":[)" + UserNote({}, {}, {{u"delete_at", u"3"}}) +
               u"]}"),
       true},
      {"personal recent, delete_at \"0\"", &Reads<GetUserRecentCommonNotesResponse>,
       Success(u"{" + recent_head + uR"("notes":[)" + UserNote({}, {}, {{u"delete_at", u"\"0\""}}) +
               u"]}"),
       false},
      {"team page", &Reads<GetTeamCommonNotesResponse>,
       Success(u"{" + page_head + uR"("team_id":"t","notes":[)" + TeamNote() + u"]}"), true},
      {"team page without team_id", &Reads<GetTeamCommonNotesResponse>,
       Success(u"{" + page_head + uR"("notes":[)" + TeamNote() + u"]}"), false},
      {"team recent, a note without delete_at", &Reads<GetTeamRecentCommonNotesResponse>,
       Success(u"{" + recent_head + uR"("team_id":"t","notes":[)" + TeamNote() + u"]}"), false},
      {"team recent", &Reads<GetTeamRecentCommonNotesResponse>,
       Success(u"{" + recent_head + uR"("team_id":"t","notes":[)" + TeamNote(ex) + u"]}"), true},
      {"create", &Reads<PostUserCommonNoteCreateResponse>,
       Success(uR"({"note":)" + UserNote() + u"}"), true},
      {"create without note", &Reads<PostUserCommonNoteCreateResponse>, Success(u"{}"), false},
      {"create, top_at 1.5", &Reads<PostUserCommonNoteCreateResponse>,
       Success(uR"({"note":)" + UserNote(u"top_at", u"1.5") + u"}"), false},
      {"create without data", &Reads<PostTeamCommonNoteCreateResponse>,
       uR"({"code":"OperationSuccess","msg":""})", false},
      {"team move", &Reads<PostTeamCommonNoteMoveResponse>,
       Success(uR"({"note":)" + TeamNote() + u"}"), true},
      {"to private answers a personal note", &Reads<PostTeamCommonNoteToPrivateResponse>,
       Success(uR"({"note":)" + TeamNote() + u"}"), false},
      {"team batch", &Reads<PostTeamCommonNotesOpcsResponse>,
       Success(uR"({"notes":[)" + TeamNote(uR"(,"local_note_id":"L")") + u"]}"), true},
      {"team batch without local_note_id", &Reads<PostTeamCommonNotesOpcsResponse>,
       Success(uR"({"notes":[)" + TeamNote() + u"]}"), false},
      {"personal batch", &Reads<PostUserCommonDatasRecursiveCreateResponse>,
       Success(uR"({"folders":[)" + kFolderAnswer + uR"(,"local_folder_id":"LF"}],"notes":[)" +
               UserNote({}, {}, {{u"local_note_id", u"\"L\""}}) + u"]}"),
       true},
      {"personal batch, folder without local_folder_id",
       &Reads<PostUserCommonDatasRecursiveCreateResponse>,
       Success(uR"({"folders":[)" + kFolderAnswer + uR"(}],"notes":[]})"), false},
      {"personal batch, null local_note_id", &Reads<PostUserCommonDatasRecursiveCreateResponse>,
       Success(uR"({"folders":[],"notes":[)" + UserNote({}, {}, {{u"local_note_id", u"null"}}) +
               u"]}"),
       false},
      {"personal batch without notes", &Reads<PostUserCommonDatasRecursiveCreateResponse>,
       Success(uR"({"folders":[]})"), false},
      {"personal move, no folders", &Reads<PostUserCommonNoteMoveToUserExResponse>,
       Success(uR"({"folders":[]})"), true},
      {"folder list, second without fold_at", &Reads<GetUserFoldersResponse>,
       Success(uR"({"folders":[)" + kFolderAnswer + u"}," +
               uR"({"user_id":"u","parent_folder_id":"","folder_id":"f","folder_name":"n",)"
               uR"("folder_icon":"","create_at":1}]})"),
       false},
      {"folder create without folder", &Reads<PostUserFolderCreateResponse>, Success(u"{}"), false},
      {"folder move without a parent", &Reads<PostUserFolderMoveToUserExResponse>,
       Success(uR"({"folder":)" + kFolderAnswer + uR"(,"local_folder_id":"L"}})"), true},
      {"folder move without folder", &Reads<PostUserFolderMoveToUserExResponse>,
       Success(uR"({"parent_folder":)" + kFolderAnswer + uR"(,"local_folder_id":"L"}})"), false},
      {"team folder batch without local_folder_id", &Reads<PostTeamFoldersOpcsResponse>,
       Success(uR"({"folders":[{"team_id":"t","parent_folder_id":"","folder_id":"f",)"
               uR"("folder_name":"n","folder_icon":"","create_at":1,"fold_at":2}]})"),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.body), c.reads);
  }

  // Another code needs no data; a refused answer keeps nothing.
  GetUserCommonNotesResponse expired;
  ASSERT_TRUE(Reads(uR"({"code":"SessionExpired","msg":"m"})", &expired));
  EXPECT_EQ(expired.code, u"SessionExpired");
  EXPECT_TRUE(expired.notes.empty());
  PostTeamFolderCreateResponse refused;
  ASSERT_TRUE(Reads(uR"({"code":"OperationFailed","msg":"m"})", &refused));
  EXPECT_EQ(refused.folder, TeamFolderEntry());
  PostUserFolderMoveToUserExResponse moved;
  ASSERT_TRUE(
      Reads(Success(uR"({"folder":)" + kFolderAnswer + uR"(,"local_folder_id":"L"}})"), &moved));
  EXPECT_FALSE(moved.has_parent_folder);
  EXPECT_EQ(moved.folder.local_folder_id, u"L");
}

}  // namespace
}  // namespace zettrapad
