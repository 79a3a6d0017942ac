// Every call of the six remind, time-axis and to-do clients: its path and the
// exact body or query it sends, written out by hand from the record key lists,
// checked on the request and in the stand-in's request log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/item_clients.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/client/item_keys.h"

namespace zettrapad {
namespace {

using testing::Keys;
using testing::operator+;
using namespace testing::item_keys;

// The keys with the values of a default record: "" texts, 0 numbers, "off" pins.
std::u16string Inner(const Keys& keys) {
  // Callers add their own braces, so the list can be spliced between other members. An empty key
  // list gives empty text, so a caller that writes a comma beside it must pass at least one key.
  std::u16string text;
  for (const auto& key : keys) {
    if (!text.empty()) text += u",";
    // The integer test comes first, then "top", and what is left is text. The keys "content" and
    // "top" give "content":"","top":"off". The order of the list is the order in the body, and the
    // bodies are compared as whole text.
    text += u"\"" + key + u"\":" +
            (IsIntegerKey(key) ? u"0"
             : key == u"top"   ? u"\"off\""
                               : u"\"\"");
  }
  return text;
}
// An empty key list gives {}.
std::u16string Obj(const Keys& keys) { return u"{" + Inner(keys) + u"}"; }
template <class T>
std::u16string Json(const T& record) {
  // The text comes from WriteJsonText and not from a key list, so an expectation built on it
  // checks where the record stands in the body, not the record's own keys.
  return WriteJsonText(record);
}
// The bodies send ids as objects. This is the text for the c1 and c2 that Filled puts into the id
// lists.
const std::u16string kTwoIds = uR"([{"chunk_id":"c1"},{"chunk_id":"c2"}])";

// A request with the ids every call names and one element in each list.
template <class R>
R Filled() {
  // Each requires test depends on R, so a member that R lacks turns its line off instead of
  // failing to compile. A request field not named here keeps its default, and so do the has_ flags
  // that switch on optional keys.
  R r;
  if constexpr (requires { r.team_id; }) r.team_id = u"t";
  if constexpr (requires { r.from_team_id; }) r.from_team_id = u"f";
  // The second team and note get values of their own, so that source and destination cannot be
  // swapped unseen.
  if constexpr (requires { r.to_team_id; }) r.to_team_id = u"t2";
  if constexpr (requires { r.to_note_id; }) r.to_note_id = u"n2";
  if constexpr (requires { r.note_id; }) r.note_id = u"n";
  if constexpr (requires { r.chunk_id; }) r.chunk_id = u"c";
  if constexpr (requires { r.limit; }) r.limit = 5;
  // The space makes the query show its escaping: the expected text has cursor=a%20b.
  if constexpr (requires { r.cursor; }) r.cursor = u"a b";
  if constexpr (requires { r.update_at; }) r.update_at = 9;
  // No expected body holds this folder, so a request that sent it would fail the comparison.
  if constexpr (requires { r.image_folder; }) r.image_folder = u"/nowhere/";
  // The id list has three names among the requests; the expected text is kTwoIds for each of them.
  if constexpr (requires { r.chunk_ids; }) r.chunk_ids = {u"c1", u"c2"};
  if constexpr (requires { r.from_chunk_ids; }) r.from_chunk_ids = {u"c1", u"c2"};
  if constexpr (requires { r.delete_chunks; }) r.delete_chunks = {u"c1", u"c2"};
  // One default element makes the body show the element's keys; an empty list would show just [].
  // Its values are the ones Inner writes.
  auto one = [](auto& list) { list.emplace_back(); };
  if constexpr (requires { r.chunks; }) one(r.chunks);
  if constexpr (requires { r.to_chunks; }) one(r.to_chunks);
  if constexpr (requires { r.new_chunks; }) one(r.new_chunks);
  if constexpr (requires { r.update_chunks; }) one(r.update_chunks);
  if constexpr (requires { r.done_chunks; }) one(r.done_chunks);
  if constexpr (requires { r.notes; }) one(r.notes);
  if constexpr (requires { r.folders; }) one(r.folders);
  if constexpr (requires { r.to_folders; }) one(r.to_folders);
  return r;
}

// The side written by hand. AllExpectedCalls keys it by the call's name, such as
// PostTeamRemindNoteDelete, which must match the stem in the client's call lists.
struct Expected {
  std::u16string path;
  std::u16string sent;  // the query of a GET, the body of a POST
};
using ExpectedCalls = std::map<std::string, Expected>;

// What differs between the three kinds in the calls they share. The name and the path word are
// separate because they need not agree: TimeAxis has paths with "timeline".
struct KindWords {
  std::string name;     // in the call names
  std::u16string word;  // in the paths
  Keys team_create;     // the team's whole item with its creation time
  Keys user_create;
  Keys user_whole;   // the personal whole-item change, without "chunk_id"
  Keys team_modify;  // what the team's item change sends
};

// The rows are filled by position, in the order of the members above. Within a row the order of
// keys counts too, since Inner keeps it. For Remind, the team's change leaves out the sort, top
// and creation keys that its create sends, and the personal lists have no kRemindUsers.
const KindWords kKinds[] = {
    {"Remind", u"remind",
     kRemindBlock + kRemindUsers + Keys{u"content", u"sort"} + kTop + Keys{u"create_at"},
     kRemindBlock + Keys{u"content", u"sort"} + kTop + Keys{u"create_at"},
     kRemindBlock + Keys{u"content", u"sort"} + kTop,
     kRemindBlock + kRemindUsers + Keys{u"content"}},
    {"TimeAxis", u"timeline",
     kTimeAxisBlock + kRemindUsers + Keys{u"content", u"priority", u"create_at"},
     kTimeAxisBlock + Keys{u"content", u"priority", u"create_at"},
     kTimeAxisBlock + Keys{u"content", u"priority"},
     kTimeAxisBlock + kRemindUsers + Keys{u"content", u"priority"}},
    {"Todo", u"todo", kTeamTodoBlock + kTeamTodoItem, kTodoBlock + kTodoItem + Keys{u"create_at"},
     kTodoBlock + kTodoItem, kTeamTodoBlock + kTeamTodoItem},
};

// A team's note has no "privacy"; the personal one places it between the look and the top keys.
const Keys kTeamNote = kNoteLook + kTop + Keys{u"create_at", u"fold_at"};
const Keys kUserNote = kNoteLook + Keys{u"privacy"} + kTop + Keys{u"fold_at"};
// The creation time is kept apart because the full change of a personal note sends kUserNote
// without it, and it goes last.
const Keys kUserNoteCreate = kUserNote + Keys{u"create_at"};

// Built in three steps: the calls that the three kinds share, 40 for each kind; then those that
// exist for some kinds on both sides, 12 for each side; then two that exist on one side. That
// makes 120 + 24 + 2 = 146.
ExpectedCalls AllExpectedCalls() {
  ExpectedCalls calls;
  // Both heads are left open, without a closing brace, so that each call can add its own members
  // and close the object.
  const std::u16string team_note_head = uR"({"team_id":"t","note_id":"n")";
  const std::u16string team_chunk_head = uR"({"team_id":"t","chunk_id":"c")";
  for (const KindWords& k : kKinds) {
    // A stem added twice would replace the earlier entry without a word; the comparison of the map
    // sizes in the test then shows it.
    auto add = [&](const std::string& stem, std::u16string path, std::u16string sent) {
      calls[stem] = {std::move(path), std::move(sent)};
    };
    // With "NoteDelete" added, the TimeAxis row gives PostTeamTimeAxisNoteDelete, sent to
    // /api/v1/team/timeline_note/delete.
    const std::string t = "PostTeam" + k.name;
    const std::string u = "PostUser" + k.name;
    const std::u16string team = u"/api/v1/team/" + k.word;
    const std::u16string user = u"/api/v1/user/" + k.word;
    // One item, as Filled puts one element into each list of records.
    const std::u16string team_item = u"[" + Obj(k.team_create) + u"]";
    const std::u16string user_item = u"[" + Obj(k.user_create) + u"]";

    // The order of the query's parameters is part of the expectation, as the query is compared as
    // text.
    add("GetTeam" + k.name + "Notes", team + u"_notes", u"?team_id=t&limit=5&cursor=a%20b");
    add("GetTeamRecent" + k.name + "Notes", u"/api/v1/team/recent_" + k.word + u"_notes",
        u"?team_id=t&limit=5&update_at=9");
    add(t + "NoteCreate", team + u"_note/create",
        u"{\"team_id\":\"t\"," + Inner(kTeamNote) + u",\"chunks\":" + team_item + u"}");
    add(t + "NoteDelete", team + u"_note/delete", team_note_head + u"}");
    add(t + "NoteModifyTitle", team + u"_note/modify_title", team_note_head + uR"(,"title":""})");
    add(t + "NoteModifyVisibility", team + u"_note/modify_visibility",
        team_note_head + uR"(,"visibility":""})");
    add(t + "NoteModifyTheme", team + u"_note/modify_theme",
        team_note_head +
            uR"(,"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""})");
    // Here "top" is "" and not "off": it is a field of the request itself, not of a record written
    // by Inner.
    add(t + "NoteModifyTop", team + u"_note/modify_top",
        team_note_head + uR"(,"top":"","top_at":0})");
    add(t + "NoteMove", team + u"_note/move", team_note_head + uR"(,"fold_at":0})");
    // The same body as the team's NoteCreate; the path tells the two apart.
    add(t + "NoteCopyToTeam", team + u"_note/copy_to_team",
        u"{\"team_id\":\"t\"," + Inner(kTeamNote) + u",\"chunks\":" + team_item + u"}");
    // Two objects: the ids of the team's note, then the whole personal note with its personal
    // items inside it. Hence the two closing braces.
    add(t + "NoteToPrivate", team + u"_note/to_private",
        uR"({"team_note":{"team_id":"t","note_id":"n"},"user_note":{)" + Inner(kUserNoteCreate) +
            u",\"chunks\":" + user_item + u"}}");
    add(t + "NoteRecover", team + u"_note/recover",
        team_note_head + u",\"chunks\":" + team_item + u"}");
    // The batch wraps its notes in "opcs", beside the team's id. Each note adds its local id and
    // its two folder ids after the keys of a created note.
    add(t + "NotesOpcs", team + u"_notes/ops",
        uR"({"team_id":"t","opcs":{"notes":[)" +
            Obj(kTeamNote + Keys{u"local_note_id", u"folder_id", u"parent_folder_id"}) + u"]}}");
    add("GetTeam" + k.name + "Chunks", team + u"_chunks", u"?team_id=t&limit=5&cursor=a%20b");
    add("GetTeamRecent" + k.name + "Chunks", u"/api/v1/team/recent_" + k.word + u"_chunks",
        u"?team_id=t&limit=5&update_at=9");
    // A single item: its keys stand at the top level beside the ids, not in a "chunks" list. The
    // note's id says where it goes.
    add(t + "ChunkCreate", team + u"_chunk/create",
        team_note_head + u"," + Inner(k.team_create) + u"}");
    // A change names the item and not its note, so it starts from the other head.
    add(t + "ChunkModify", team + u"_chunk/modify",
        team_chunk_head + u"," + Inner(k.team_modify) + u"}");
    add(t + "ChunksDelete", team + u"_chunks/delete",
        u"{\"team_id\":\"t\",\"chunks\":" + kTwoIds + u"}");
    // The source is given by ids alone, the destination by whole items in the team's form. The ids
    // f and t2 show which team is which.
    add(t + "ChunksMoveToTeam", team + u"_chunks/move_to_team",
        u"{\"from_team_id\":\"f\",\"from_chunks\":" + kTwoIds +
            uR"(,"to_team_id":"t2","to_note_id":"n2","to_chunks":)" + team_item + u"}");
    add(t + "ChunksOpcs", team + u"_chunks/ops",
        uR"({"team_id":"t","opcs":{"chunks":[)" +
            Obj(k.team_create + Keys{u"local_chunk_id", u"note_id"}) + u"]}}");

    // The personal calls name no team, in the query or in the body, except those that send
    // something to a team.
    add("GetUser" + k.name + "Notes", user + u"_notes", u"?limit=5&cursor=a%20b");
    add("GetUserRecent" + k.name + "Notes", u"/api/v1/user/recent_" + k.word + u"_notes",
        u"?limit=5&update_at=9");
    add(u + "NoteCreate", user + u"_note/create",
        u"{" + Inner(kUserNoteCreate) + u",\"chunks\":" + user_item + u"}");
    add(u + "NoteDelete", user + u"_note/delete", uR"({"note_id":"n"})");
    add(u + "NoteModifyTitle", user + u"_note/modify_title", uR"({"note_id":"n","title":""})");
    add(u + "NoteModifyVisibility", user + u"_note/modify_visibility",
        uR"({"note_id":"n","visibility":""})");
    add(u + "NoteModifyTheme", user + u"_note/modify_theme",
        uR"({"note_id":"n","theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""})");
    add(u + "NoteModifyTop", user + u"_note/modify_top", uR"({"note_id":"n","top":"","top_at":0})");
    add(u + "NoteModifyPrivacy", user + u"_note/modify_privacy",
        uR"({"note_id":"n","privacy":""})");
    // The path differs from the other note calls: it has "windows" in it and the plural "_notes".
    add(u + "NoteMoveToUserEx", u"/api/v1/user/windows/" + k.word + u"_notes/move",
        u"{\"to_folders\":[" + Json(APIRequestCreateUserFolderWithLocalId()) + u"],\"notes\":[" +
            Json(APIRequestMoveUserNoteWithLocalId()) + u"]}");
    // The personal note goes out in the team's form, with the team's note and item keys, and
    // "team_id" is the team that receives it.
    add(u + "NoteCopyToTeam", user + u"_note/copy_to_team",
        u"{\"team_id\":\"t\"," + Inner(kTeamNote) + u",\"chunks\":" + team_item + u"}");
    add(u + "NoteRecover", user + u"_note/recover",
        uR"({"note_id":"n","chunks":)" + user_item + u"}");
    // Three lists, each with its own shape: new items carry a creation time and a local id,
    // changed ones their "chunk_id" and no creation time, and deleted ones just the id.
    add(u + "NoteFullModify", user + u"_note/full_modify",
        u"{" + Inner(kUserNote + Keys{u"folder_id", u"note_id"}) + u",\"new_chunks\":[" +
            Obj(k.user_create + Keys{u"local_chunk_id"}) + u"],\"update_chunks\":[" +
            Obj(k.user_whole + Keys{u"chunk_id"}) + u"],\"delete_chunks\":" + kTwoIds + u"}");
    // Folders, notes and items travel as three flat lists. An item names its note by "note_id" and
    // "local_note_id" instead of standing inside it.
    add(u + "DatasRecursiveCreate", u"/api/v1/user/windows/" + k.word + u"_notes/create",
        u"{\"folders\":[" + Json(APIRequestCreateUserFolderWithLocalId()) + u"],\"notes\":[" +
            Obj(kUserNoteCreate + Keys{u"local_note_id", u"folder_id", u"local_folder_id"}) +
            u"],\"chunks\":[" +
            Obj(k.user_create + Keys{u"local_chunk_id", u"note_id", u"local_note_id"}) + u"]}");
    add("GetUser" + k.name + "Chunks", user + u"_chunks", u"?limit=5&cursor=a%20b");
    add("GetUserRecent" + k.name + "Chunks", u"/api/v1/user/recent_" + k.word + u"_chunks",
        u"?limit=5&update_at=9");
    // The personal side creates items as a list, so each element names its note; the team's call
    // sends one item with the note's id at the top.
    add(u + "ChunksCreate", user + u"_chunks/create",
        u"{\"chunks\":[" + Obj(k.user_create + Keys{u"local_chunk_id", u"note_id"}) + u"]}");
    // The personal change has "chunk_id" after the item's keys, where the team's has it in front.
    add(u + "ChunkModify", user + u"_chunk/modify", Obj(k.user_whole + Keys{u"chunk_id"}));
    add(u + "ChunksDelete", user + u"_chunks/delete", u"{\"chunks\":" + kTwoIds + u"}");
    // No source team is sent, yet the items for the destination have the team's form.
    add(u + "ChunksMoveToTeam", user + u"_chunks/move_to_team",
        u"{\"from_chunks\":" + kTwoIds + uR"(,"to_team_id":"t2","to_note_id":"n2","to_chunks":)" +
            team_item + u"}");
  }
  // The lambda in the loop above ended with the loop, so the calls below need one in this scope.
  auto add = [&](const std::string& stem, std::u16string path, std::u16string sent) {
    calls[stem] = {std::move(path), std::move(sent)};
  };
  // Default elements with "top" as "", which is why they are spelled out and not made by Inner.
  const std::u16string top = uR"([{"chunk_id":"","top":"","top_at":0}])";
  const std::u16string top_sort = uR"([{"chunk_id":"","top":"","top_at":0,"sort":0}])";
  // The type is named so that each literal becomes a std::string; the comparison below then
  // compares text, and + joins it.
  for (const std::string side : {"Team", "User"}) {
    const bool on_team = side == "Team";
    // The team's head ends with a comma and the personal one is a bare brace, so that a key can
    // follow either: {"team_id":"t","chunk_id":"c" on one side, {"chunk_id":"c" on the other.
    const std::u16string head = on_team ? uR"({"team_id":"t",)" : u"{";
    const std::u16string chunk_head = head + uR"("chunk_id":"c")";
    const std::u16string base = on_team ? u"/api/v1/team/" : u"/api/v1/user/";
    // TimeAxis has no entry for these two calls; adding it would leave the expected map larger
    // than the built one.
    for (const std::string kind : {"Remind", "Todo"}) {
      const std::u16string word = kind == "Remind" ? u"remind" : u"todo";
      add("Post" + side + kind + "ChunksModifyTop", base + word + u"_chunks/modify_top",
          head + u"\"chunks\":" + top + u"}");
      add("Post" + side + kind + "ChunksModifyTSort", base + word + u"_chunks/modify_tsort",
          head + u"\"chunks\":" + top_sort + u"}");
    }
    // The team's item also carries the users to remind.
    add("Post" + side + "TimeAxisChunkModifyRemind", base + u"timeline_chunk/modify_remind",
        chunk_head + u"," + Inner(on_team ? kTimeAxisBlock + kRemindUsers : kTimeAxisBlock) + u"}");
    add("Post" + side + "TimeAxisChunkModifyPriority", base + u"timeline_chunk/modify_priority",
        chunk_head + uR"(,"priority":""})");
    add("Post" + side + "TodoChunkModifyPriority", base + u"todo_chunk/modify_priority",
        chunk_head + uR"(,"priority":""})");
    add("Post" + side + "TodoChunkModifyContent", base + u"todo_chunk/modify_content",
        chunk_head + uR"(,"content":""})");
    add("Post" + side + "TodoChunkModifyConstantAndNotify",
        base + u"todo_chunk/modify_constant_and_notify",
        chunk_head + u"," + Inner(on_team ? kTeamTodoBlock : kTodoBlock) + u"}");
    // The filled request leaves has_do_info unset, so "done" and the doer's keys are absent here.
    // DoneAndUndoneBodiesByTheirFlags covers them.
    add("Post" + side + "TodoChunkDo", base + u"todo_chunk/do",
        chunk_head + u",\"done_chunks\":[" +
            Obj(on_team ? kTeamTodoBlock + kTeamTodoItem
                        : kTodoBlock + kTodoItem + Keys{u"create_at"}) +
            u"]}");
    // The path is the one used for doing an item; the body tells them apart. The personal body
    // also has "done_at".
    add("Post" + side + "TodoChunkModifyUnDone", base + u"todo_chunk/do",
        chunk_head + (on_team ? uR"(,"done":"","closed":"","sort":0})"
                              : uR"(,"done":"","closed":"","done_at":0,"sort":0})"));
    add("Post" + side + "TodoChunksModifySort", base + u"todo_chunks/modify_sort",
        head + uR"("chunks":[{"chunk_id":"","sort":0}]})");
  }
  // It shares its path with PostUserRemindChunkModify but sends fewer keys: no sort and no top,
  // and the id in front.
  add("PostUserRemindChunkModifyContentAndRemind", u"/api/v1/user/remind_chunk/modify",
      uR"({"chunk_id":"c",)" + Inner(kRemindBlock + Keys{u"content"}) + u"}");
  add("PostTeamTodoChunkModifyNotifyUsers", u"/api/v1/team/todo_chunk/modify_notify_users",
      uR"({"team_id":"t","chunk_id":"c","notify_user_ids":""})");
  return calls;
}

template <class Request>
std::u16string SentBy(const Request& request) {
  // An empty query marks a POST. The filled GET requests have at least a limit, so their query is
  // not empty.
  const std::u16string query = request.BuildQueryString();
  return query.empty() ? request.BuildJsonBody() : query;
}

// The side built by the client's own requests, compared with Expected field by field.
struct Sent {
  std::u16string path;
  std::u16string sent;
};

// Every call of the lists with its filled request, as the client builds it.
std::map<std::string, Sent> AllBuiltCalls() {
  std::map<std::string, Sent> built;
// The call lists hand five arguments to the macro, and three are used: the stem as the map's key,
// the path's member of gAppConstants, and the request type to fill. gAppConstants is read when the
// function runs, so it must be set by then.
#define ZP_BUILT(Stem, PathMember, Request, Response, Steps) \
  built[#Stem] = {gAppConstants->PathMember, SentBy(Filled<Request>())};
  // The six lists fill one map, so a stem has to be unique across them.
  ZP_TEAM_REMIND_NOTE_CALLS(ZP_BUILT)
  ZP_USER_REMIND_NOTE_CALLS(ZP_BUILT)
  ZP_TEAM_TIME_AXIS_NOTE_CALLS(ZP_BUILT)
  ZP_USER_TIME_AXIS_NOTE_CALLS(ZP_BUILT)
  ZP_TEAM_TODO_NOTE_CALLS(ZP_BUILT)
  ZP_USER_TODO_NOTE_CALLS(ZP_BUILT)
#undef ZP_BUILT
  return built;
}

TEST(ItemCallsTest, EveryCallSendsItsPathAndBody) {
  const ExpectedCalls expected = AllExpectedCalls();
  const std::map<std::string, Sent> built = AllBuiltCalls();
  // A fixed count, so that a call dropped from both sides is noticed too. A new call needs its
  // expected entry and a higher number here.
  EXPECT_EQ(built.size(), 146u);
  // With equal sizes, and each built stem found below, no expected call is left without a built
  // one.
  EXPECT_EQ(expected.size(), built.size());
  for (const auto& [stem, call] : built) {
    SCOPED_TRACE(stem);
    auto it = expected.find(stem);
    // It ends the test, because the entry is read through the iterator next.
    ASSERT_NE(it, expected.end());
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(nbase::WideToUtf8(call.path), nbase::WideToUtf8(it->second.path));
    EXPECT_EQ(nbase::WideToUtf8(call.sent), nbase::WideToUtf8(it->second.sent));
  }
}

TEST(ItemCallsTest, DoneAndUndoneBodiesByTheirFlags) {
  PostTeamTodoChunkDoRequest team;
  team.team_id = u"t";
  team.chunk_id = u"c";
  PostUserTodoChunkDoRequest user;
  user.chunk_id = u"c";
  // The team side sends its done copies always, [] for none.
  EXPECT_EQ(team.BuildJsonBody(), uR"({"team_id":"t","chunk_id":"c","done_chunks":[]})");
  // The personal side leaves "done_chunks" out when it has no copies.
  EXPECT_EQ(user.BuildJsonBody(), uR"({"chunk_id":"c"})");
  // One flag switches on the whole group from "done" to "doer_nickname". "closed" and "doer_id"
  // are not set here and still appear, as "".
  team.has_do_info = user.has_do_info = true;
  team.done = user.done = u"on";
  team.doer_username = user.doer_username = u"name";
  team.doer_nickname = user.doer_nickname = u"nick";
  team.done_at = user.done_at = 3;
  // The constant date and the creation time each have a flag of their own.
  team.has_constant_at = user.has_constant_at = true;
  team.constant_at = user.constant_at = u"2026-01-02";
  team.has_create_at = user.has_create_at = true;
  team.create_at = user.create_at = 4;
  // The part that both sides share. It ends with a comma, since the keys after it differ in order.
  const std::u16string done =
      uR"("chunk_id":"c","done":"on","closed":"","done_at":3,"doer_id":"","doer_username":"name","doer_nickname":"nick",)";
  // The team writes "constant_at" before "create_at", and the personal side the other way round.
  EXPECT_EQ(team.BuildJsonBody(),
            uR"({"team_id":"t",)" + done +
                uR"("constant_at":"2026-01-02","create_at":4,"done_chunks":[]})");
  EXPECT_EQ(user.BuildJsonBody(), u"{" + done + uR"("create_at":4,"constant_at":"2026-01-02"})");

  // Undone always writes "sort", also at 0.
  PostUserTodoChunkModifyUnDoneRequest undone;
  EXPECT_NE(undone.BuildJsonBody().find(uR"("sort":0)"), std::u16string::npos);
}

TEST(ItemCallsTest, OptionalFolderKeys) {
  PostTeamRemindNoteCreateRequest create;
  create.team_id = u"t";
  // Without the flag the key is absent, as in the expected NoteCreate bodies above.
  create.has_folder = true;
  create.folder.folder_id = u"f";
  const std::u16string body = create.BuildJsonBody();
  // In a create the folder comes before the items, and the empty item list is still written.
  const std::u16string folder = u"\"folder\":" + Json(create.folder) + u",\"chunks\":[]}";
  // Compares the end of the body. The body must be at least as long as the expected tail, or the
  // subtraction wraps and substr throws.
  EXPECT_EQ(body.substr(body.size() - folder.size()), folder);

  PostUserTodoNoteCopyToTeamRequest copy;
  copy.has_to_folder = true;
  const std::u16string copied = copy.BuildJsonBody();
  // In a copy the folder comes after the items.
  const std::u16string to_folder = u"\"chunks\":[],\"to_folder\":" + Json(copy.to_folder) + u"}";
  EXPECT_EQ(copied.substr(copied.size() - to_folder.size()), to_folder);
  // The team's id was not set and still opens the body, as "".
  EXPECT_EQ(copied.find(uR"({"team_id":"")"), 0u);
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

using testing::Success;

// An answer object of |keys| with every value of its type (ids as their key).
std::u16string Answer(const Keys& keys, const std::u16string& extra = {}) {
  // The extra text goes in after the last key, so it has to bring its own leading comma: the key
  // "note_id" with the extra ,"chunks":[] gives {"note_id":"note_id","chunks":[]}.
  std::u16string text;
  for (const auto& key : keys) {
    if (!text.empty()) text += u",";
    std::u16string value = u"\"" + key + u"\"";
    if (IsIntegerKey(key)) value = u"1";
    // This value is an object, not a string; a case below shows that a string in its place is not
    // read.
    if (key == u"assignment_extra_data") value = uR"({"default_constant_at":"d","progress":[]})";
    text += u"\"" + key + u"\":" + value;
  }
  return u"{" + text + extra + u"}";
}

// The team's and the personal answer differ in the owner's id in front and in "privacy", which
// stands between head and tail.
const Keys kTeamNoteAnswer = Keys{u"team_id"} + kNoteAnswerHead + kNoteAnswerTail;
const Keys kUserNoteAnswer =
    Keys{u"user_id"} + kNoteAnswerHead + Keys{u"privacy"} + kNoteAnswerTail;
const Keys kTeamRemindAnswer = Keys{u"team_id", u"note_id", u"chunk_id", u"content"} +
                               kRemindBlock + kRemindUsers + kRemindAnswerTail;
const Keys kUserTimeAxisAnswer =
    Keys{u"user_id", u"note_id", u"chunk_id", u"content", u"priority"} + kTimeAxisBlock +
    Keys{u"create_at", u"update_at"};
// "assignment_extra_data" is added last and by itself, so that one case can leave it out and pass
// a wrong value through the extra text.
const Keys kTeamTodoAnswer = Keys{u"team_id"} + kTodoAnswerHead + kNotify + kAssignees + kConstant +
                             kTodoAnswerTail + Keys{u"assignment_extra_data"};

// Gives the response types one function signature, so that they fit in one table. Each call reads
// into a new response, and nothing carries over between cases.
template <class Response>
bool Reads(const std::u16string& data) {
  Response response;
  return response.FromJson(Success(data));
}

TEST(ItemCallsTest, AnswersReadWhatTheirCallsAnswer) {
  const std::u16string team_note = Answer(kTeamNoteAnswer);
  const std::u16string remind = Answer(kTeamRemindAnswer);
  // The items go inside the note's object through the extra text, not beside it.
  const std::u16string note_with_chunks =
      u"{\"note\":" + Answer(kTeamNoteAnswer, u",\"chunks\":[" + remind + u"]") + u"}";
  const std::u16string todo = Answer(kTeamTodoAnswer);
  // Which keys are needed depends on the call: the same list without "team_id" is read for team
  // to-do notes and refused for team remind notes. One bad element refuses a whole batch, as in
  // the case where the second item has no local id.
  const struct {
    const char* name;
    // An instance of Reads for the response under test.
    bool (*read)(const std::u16string&);
    std::u16string data;
    bool reads;
  } cases[] = {
      {"items inside the note", Reads<PostTeamRemindNoteCreateResponse>, note_with_chunks, true},
      {"items beside the note", Reads<PostUserRemindNoteCopyToTeamResponse>,
       u"{\"note\":" + team_note + u",\"chunks\":[" + remind + u"]}", false},
      {"note without items", Reads<PostTeamRemindNoteCopyToTeamResponse>,
       u"{\"note\":" + team_note + u"}", false},
      {"personal items inside a personal note", Reads<PostUserTimeAxisNoteCreateResponse>,
       u"{\"note\":" +
           Answer(kUserNoteAnswer, u",\"chunks\":[" + Answer(kUserTimeAxisAnswer) + u"]") + u"}",
       true},
      {"batch element with its local id", Reads<PostTeamRemindChunksOpcsResponse>,
       u"{\"chunks\":[" + Answer(kTeamRemindAnswer + Keys{u"local_chunk_id"}) + u"]}", true},
      {"batch element without its local id", Reads<PostTeamRemindChunksOpcsResponse>,
       u"{\"chunks\":[" + Answer(kTeamRemindAnswer + Keys{u"local_chunk_id"}) + u"," + remind +
           u"]}",
       false},
      {"batch note without its local id", Reads<PostTeamTodoNotesOpcsResponse>,
       u"{\"notes\":[" + team_note + u"]}", false},
      {"time-axis recover ignores team_id", Reads<PostTeamTimeAxisNoteRecoverResponse>,
       uR"({"team_id":"t","note_id":"n","chunks":[]})", true},
      {"remind recover needs team_id", Reads<PostTeamRemindNoteRecoverResponse>,
       uR"({"note_id":"n","chunks":[]})", false},
      {"recover needs note_id", Reads<PostTeamTodoNoteRecoverResponse>,
       uR"({"team_id":"t","chunks":[]})", false},
      {"team to-do list without team_id", Reads<GetTeamTodoNotesResponse>,
       uR"({"limit":1,"cursor":"","next_cursor":"","more":"off","notes":[]})", true},
      {"team remind list without team_id", Reads<GetTeamRemindNotesResponse>,
       uR"({"limit":1,"cursor":"","next_cursor":"","more":"off","notes":[]})", false},
      {"recent team to-do list without team_id", Reads<GetTeamRecentTodoNotesResponse>,
       uR"({"limit":1,"update_at":0,"next_update_at":0,"more":"off","notes":[]})", false},
      {"list without more", Reads<GetTeamRemindChunksResponse>,
       uR"({"limit":1,"cursor":"","next_cursor":"","team_id":"t","chunks":[]})", false},
      {"done with its copies", Reads<PostTeamTodoChunkDoResponse>,
       u"{\"origin_chunk\":" + todo + u",\"done_chunks\":[" + todo + u"]}", true},
      {"undone with no copies", Reads<PostTeamTodoChunkModifyUnDoneResponse>,
       u"{\"origin_chunk\":" + todo + u",\"done_chunks\":[]}", true},
      {"done without done_chunks", Reads<PostTeamTodoChunkDoResponse>,
       u"{\"origin_chunk\":" + todo + u"}", false},
      {"assignment as a string", Reads<PostTeamTodoChunkCreateResponse>,
       u"{\"chunk\":" +
           Answer(Keys{u"team_id"} + kTodoAnswerHead + kNotify + kAssignees + kConstant +
                      kTodoAnswerTail,
                  uR"(,"assignment_extra_data":"{}")") +
           u"}",
       false},
      {"create without chunk", Reads<PostTeamTodoChunkModifyNotifyUsersResponse>, u"{}", false},
      {"modify content reads no data", Reads<PostTeamTodoChunkModifyContentResponse>, u"{}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed case does not stop the loop, and the trace above names it.
    EXPECT_EQ(c.read(c.data), c.reads);
  }
}

}  // namespace
}  // namespace zettrapad
