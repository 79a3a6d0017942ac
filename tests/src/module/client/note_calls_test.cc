// The common-note and folder calls against the stand-in: the image steps of
// every call of the lists, and the personal and team flows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/folder_client.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using standin::Fault;
using testing::Call;

// Tests pass an empty list when the content should name no image, and one name when the image
// steps are under test.
std::u16string Content(const std::vector<std::u16string>& names) {
  return testing::ContentWithImages(names);
}

// These are macros so that a failure is reported at the caller's line. The argument is expanded
// once, so a whole Call can be passed in without being sent twice. ASSERT_OK leaves the enclosing
// function with a bare return, so it fits test bodies but not helpers or lambdas that return a
// value; those use EXPECT_OK.
#define EXPECT_OK(response) EXPECT_EQ(nbase::WideToUtf8((response).code), "OperationSuccess")
#define ASSERT_OK(response) ASSERT_EQ(nbase::WideToUtf8((response).code), "OperationSuccess")

class NoteCallsTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    thumbnail_thread_.Start();
    folder_ = standin_.folder() + "images/";
    fs::create_directories(folder_);
    SeedUsers(3);
  }
  // The reverse of SetUp: the thread stops while what the base set up still exists.
  void TearDown() override {
    thumbnail_thread_.Stop();
    SeededUsersTest::TearDown();
  }

  // Shorthands for the shared client objects. The clients are the same whoever calls; the acting
  // user is chosen per call by the index given to As.
  ApiClientForUserCommonNote& notes() { return ApiClientForUserCommonNote::GetInstance(); }
  ApiClientForTeamCommonNote& team_notes() { return ApiClientForTeamCommonNote::GetInstance(); }
  ApiClientForUserFolder& folders() { return ApiClientForUserFolder::GetInstance(); }
  ApiClientForTeamFolder& team_folders() { return ApiClientForTeamFolder::GetInstance(); }

  std::u16string ImageFolder() const { return nbase::Utf8ToWide(folder_); }
  // The bytes are no real image; the tests look at requests and at whether the file exists, not at
  // its pixels. A failed ASSERT here returns from WriteImage alone, so the calling test runs on
  // with the failure recorded.
  void WriteImage(const std::u16string& name) {
    ASSERT_TRUE(nbase::WriteFileAtomically(folder_ + nbase::WideToUtf8(name), "png bytes"));
  }

  // A team made by user |creator| that the |members| joined; its id.
  std::u16string MakeTeam(int creator, const std::vector<int>& members) {
    PostTeamCreateRequest create;
    create.team_name = u"团队";
    // The role of those who join by the team code. TeamFoldersAndNotes relies on it being too low
    // to change folders.
    create.default_team_role = u"team_member";
    const PostTeamCreateResponse made = Call(
        ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamCreate, As(creator, create));
    // EXPECT rather than ASSERT, since this function returns a string. After a refused create the
    // run goes on with whatever team the response holds, and the joins below then report failures
    // of their own.
    EXPECT_OK(made);
    PostTeamJoinRequest join;
    join.team_code = made.team.team_code;
    // Each member joins as itself, with the code from the create response. The creator is not
    // listed: it can act on the team without joining, as the tests with an empty |members| show.
    for (int member : members) {
      EXPECT_OK(
          Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamJoin, As(member, join)));
    }
    return made.team.team_id;
  }

  // "METHOD /path" of the requests since the last call, storage and API alike.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> lines;
    for (const auto& logged : server().RequestLog()) {
      // A storage line reads "storage PUT /img1.png" and an API line "POST " plus its path, with
      // no prefix. Tests compare whole lines or look for the "storage" prefix, so a change of this
      // format must be made there too.
      lines.push_back(std::string(logged.storage ? "storage " : "") + logged.method + " " +
                      logged.path);
    }
    // Clearing makes the next call start from here, so tests also call TakeLog just to drop what
    // their preparations logged. Reading and clearing are two steps: call it once the requests of
    // interest have been answered.
    server().ClearRequestLog();
    return lines;
  }

  // Ends with a slash; set in SetUp.
  std::string folder_;
  nbase::NumberedThread thumbnail_thread_{8, "thumbnail"};
};

// Puts |content| wherever the request carries note content.
template <class Request>
void PutContent(Request& request, const std::u16string& content) {
  // The first form that compiles for the request type is used, and a request with none of the
  // three is left as it is, so one template serves requests of every shape in the lists. It has to
  // stay a template: outside one, a member missing in a requires-expression is a compile error,
  // not false.
  if constexpr (requires { request.note.content; }) {
    request.note.content = content;
  } else if constexpr (requires { request.content; }) {
    request.content = content;
  } else if constexpr (requires { request.notes.front().content; }) {
    // A default request has an empty |notes|, so one element is made before it is written to.
    request.notes.resize(1);
    request.notes[0].content = content;
  }
}

// Each call of the four lists run once with content naming a fresh image (kept
// locally, or missing); whether it uploaded before sending is read from the
// stand-in's log.
class ImageStepsTest : public NoteCallsTest {
 protected:
  // The response code of one run and the requests logged during it, in order.
  struct Outcome {
    std::u16string code;
    std::vector<std::string> log;
  };

  // Sends one call as user 0 with |image| in its content, and collects what it caused. Apart from
  // content, image folder and team the request keeps its defaults, so the server may well refuse
  // it; for a run with the image present the test therefore looks at the log and not at the code.
  template <class Client, class Request, class Response>
  Outcome Run(Client& client, int32_t (Client::*method)(Request, ApiCallback<Request, Response>),
              const std::u16string& image, bool image_missing) {
    Request request;
    PutContent(request, Content({image}));
    if constexpr (requires { request.image_folder; }) request.image_folder = ImageFolder();
    if constexpr (requires { request.team_id; }) request.team_id = team_;
    if (!image_missing) WriteImage(image);
    // Drops whatever was logged before, so that the log returned below holds this call's requests
    // alone.
    TakeLog();
    // Kept as a statement of its own: the call has to be finished before TakeLog reads its
    // requests.
    const Response response = Call(client, method, As(0, request));
    return {response.code, TakeLog()};
  }

  // One entry of the call lists with its request type hidden behind |run|, so that calls of
  // different types fit in one vector. |run| captures the fixture and must not outlive the test.
  struct CallCase {
    const char* stem;
    std::string path;
    std::function<Outcome(const std::u16string& image, bool image_missing)> run;
  };

  std::vector<CallCase> Calls() {
    std::vector<CallCase> calls;
// Applied to each entry of a call list. Stem gives both the name for messages and the method:
// PostUserFolderCreate becomes &ApiClientForUserFolder::PostUserFolderCreate. The last three
// parameters are there because the lists pass them; Run deduces the request and response types
// from the method pointer.
#define ZP_IMAGE_CASE(Client, Stem, PathMember, Request, Response, Steps)              \
  calls.push_back({#Stem, nbase::WideToUtf8(gAppConstants->PathMember),                \
                   [this](const std::u16string& image, bool missing) {                 \
                     return Run(Client::GetInstance(), &Client::Stem, image, missing); \
                   }});
// The list entries do not name their client, so each list gets a wrapper that puts it in front.
#define ZP_TEAM_NOTE_CASE(...) ZP_IMAGE_CASE(ApiClientForTeamCommonNote, __VA_ARGS__)
#define ZP_USER_NOTE_CASE(...) ZP_IMAGE_CASE(ApiClientForUserCommonNote, __VA_ARGS__)
#define ZP_TEAM_FOLDER_CASE(...) ZP_IMAGE_CASE(ApiClientForTeamFolder, __VA_ARGS__)
#define ZP_USER_FOLDER_CASE(...) ZP_IMAGE_CASE(ApiClientForUserFolder, __VA_ARGS__)
    // Each line expands to one push_back per entry, semicolon included, which is why none follows
    // here. A call added to a list turns up in the test by itself.
    ZP_TEAM_COMMON_NOTE_CALLS(ZP_TEAM_NOTE_CASE)
    ZP_USER_COMMON_NOTE_CALLS(ZP_USER_NOTE_CASE)
    ZP_TEAM_FOLDER_CALLS(ZP_TEAM_FOLDER_CASE)
    ZP_USER_FOLDER_CALLS(ZP_USER_FOLDER_CASE)
#undef ZP_IMAGE_CASE
#undef ZP_TEAM_NOTE_CASE
#undef ZP_USER_NOTE_CASE
#undef ZP_TEAM_FOLDER_CASE
#undef ZP_USER_FOLDER_CASE
    return calls;
  }

  // Set by the test before it runs the cases; Run reads it at the time of the call, so Calls may
  // be built earlier or later.
  std::u16string team_;
};

// Runs every entry of the lists. Those named in |uploads| must store the image before the API
// request, and must send no API request if the image cannot be read; the others must leave storage
// alone.
TEST_F(ImageStepsTest, CallsThatSendContentUploadItsImagesFirst) {
  team_ = MakeTeam(0, {});
  // The names must match the stems in the lists exactly. A call missing here is held to the
  // opposite rule, no storage request at all.
  const std::set<std::string> uploads = {
      "PostTeamCommonNoteCreate",           "PostTeamCommonNoteModifyContent",
      "PostTeamCommonNoteCopyToTeam",       "PostTeamCommonNotesOpcs",
      "PostUserCommonNoteCreate",           "PostUserCommonNoteModifyContent",
      "PostUserCommonNoteCopyToTeam",       "PostUserCommonNoteFullModify",
      "PostUserCommonDatasRecursiveCreate",
  };
  const std::vector<CallCase> calls = Calls();
  // Fails when a call is added or removed, as a reminder to decide whether it belongs in
  // |uploads|; it also catches a list that expands to nothing, which the loop alone would pass.
  EXPECT_EQ(calls.size(), 42u);
  int n = 0;
  for (const CallCase& call : calls) {
    SCOPED_TRACE(call.stem);
    // A new name per call ("img1.png", "img2.png" and so on), so no earlier upload of the same
    // image can influence the result.
    const std::u16string image = u"img" + nbase::Utf8ToWide(std::to_string(++n)) + u".png";
    const std::string put = "storage PUT /" + nbase::WideToUtf8(image);
    // The path table supplies the HTTP method for the expected log line, for example "GET " plus
    // the path for a kGet entry.
    const ApiPathEntry* entry = FindApiPath(nbase::Utf8ToWide(call.path));
    ASSERT_NE(entry, nullptr);
    const std::string api = (entry->method == HttpMethod::kGet ? "GET " : "POST ") + call.path;
    const Outcome sent = call.run(image, false);
    const auto put_at = std::find(sent.log.begin(), sent.log.end(), put);
    const auto api_at = std::find(sent.log.begin(), sent.log.end(), api);
    ASSERT_NE(api_at, sent.log.end()) << "not sent";
    if (uploads.count(call.stem) != 0) {
      // This covers a missing upload too: find then gives end(), which lies after |api_at|, so the
      // comparison fails just as it does for an upload that came too late.
      EXPECT_LT(put_at, api_at) << "no upload before the send";
      // "missingimg1.png" and its like are never written to the folder, so the upload step has no
      // file to read. The call has to end there with its own code and without any line holding
      // "/api/".
      const Outcome refused = call.run(u"missing" + image, true);
      EXPECT_EQ(nbase::WideToUtf8(refused.code), "UploadImageFailed");
      EXPECT_EQ(std::count_if(refused.log.begin(), refused.log.end(),
                              [](const std::string& line) {
                                return line.find("/api/") != std::string::npos;
                              }),
                0);
    } else {
      // rfind with position 0 tests for a prefix, so a storage request of any method and for any
      // image counts.
      EXPECT_EQ(
          std::count_if(sent.log.begin(), sent.log.end(),
                        [](const std::string& line) { return line.rfind("storage", 0) == 0; }),
          0);
    }
  }
}

// Follows one user's notes from a batch create through paging, field changes, a move and a delete,
// then checks the outcome through the list of recent changes. Later steps use the ids and times of
// earlier ones, so the order of the blocks matters.
TEST_F(NoteCallsTest, PersonalNotesFromBatchToRecentChanges) {
  // A tree A > B and five notes: two in A, two in B, one at the top, all by local ids.
  PostUserCommonDatasRecursiveCreateRequest batch;
  batch.folders.resize(2);
  batch.folders[0].local_folder_id = u"LA";
  batch.folders[0].folder_name = u"A";
  batch.folders[1].local_folder_id = u"LB";
  // B names its parent by local id, as A has no server id until the batch is carried out.
  batch.folders[1].local_parent_folder_id = u"LA";
  batch.folders[1].folder_name = u"B";
  for (int i = 0; i < 5; ++i) {
    APIRequestCreateUserCommonNoteWithLocalId note;
    note.local_note_id = u"N" + nbase::Utf8ToWide(std::to_string(i));
    note.title = u"note " + nbase::Utf8ToWide(std::to_string(i));
    note.create_at = i + 1;
    // Notes 0 and 1 get "LA", 2 and 3 get "LB", and 4 gets an empty id, which leaves it at the
    // top.
    note.local_folder_id = i < 2 ? u"LA" : i < 4 ? u"LB" : u"";
    batch.notes.push_back(note);
  }
  const PostUserCommonDatasRecursiveCreateResponse made =
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonDatasRecursiveCreate, As(0, batch));
  ASSERT_OK(made);
  // ASSERT, since the elements are indexed below. The sizes also show that the answer holds one
  // entry for each folder and note sent.
  ASSERT_EQ(made.folders.size(), 2u);
  ASSERT_EQ(made.notes.size(), 5u);
  // From the local ids sent to the server ids given out; every later request needs the server ids.
  std::map<std::u16string, std::u16string> folder_of, note_of;
  for (const auto& folder : made.folders) folder_of[folder.local_folder_id] = folder.folder_id;
  EXPECT_EQ(made.folders[1].parent_folder_id, folder_of[u"LA"]);
  for (const auto& note : made.notes) note_of[note.local_note_id] = note.note_id;
  EXPECT_EQ(made.notes[0].folder_id, folder_of[u"LA"]);
  EXPECT_EQ(made.notes[3].folder_id, folder_of[u"LB"]);
  // A note in a sub-folder also reports the folder above it: note 3 lies in B, whose parent is A.
  EXPECT_EQ(made.notes[3].parent_folder_id, folder_of[u"LA"]);
  EXPECT_EQ(made.notes[4].folder_id, u"");
  // Recent lists answer changes at or after the time asked.
  const int64_t since = made.notes.back().update_at + 1;

  // Three pages of two.
  GetUserCommonNotesRequest page;
  // Five notes at two a page come as 2, 2 and 1, so |more| reads on, on, off. The loop makes
  // exactly three calls and feeds each answer's cursor into the next request.
  page.limit = 2;
  std::vector<std::u16string> titles, more;
  for (int i = 0; i < 3; ++i) {
    const GetUserCommonNotesResponse got =
        Call(notes(), &ApiClientForUserCommonNote::GetUserCommonNotes, As(0, page));
    ASSERT_OK(got);
    for (const auto& note : got.notes) titles.push_back(note.title);
    more.push_back(got.more);
    page.cursor = got.next_cursor;
  }
  EXPECT_EQ(titles,
            (std::vector<std::u16string>{u"note 0", u"note 1", u"note 2", u"note 3", u"note 4"}));
  EXPECT_EQ(more, (std::vector<std::u16string>{u"on", u"on", u"off"}));
  // Another user's list is empty.
  EXPECT_TRUE(Call(notes(), &ApiClientForUserCommonNote::GetUserCommonNotes,
                   As(1, GetUserCommonNotesRequest()))
                  .notes.empty());

  // Each field change of note 0.
  const std::u16string n0 = note_of[u"N0"];
  // The six requests below each change a different part of note 0. The numbers 255, 77 and 88
  // differ, so a value stored in the wrong field would fail the checks at the end.
  PostUserCommonNoteModifyTitleRequest title;
  title.note_id = n0;
  title.title = u"新标题";
  PostUserCommonNoteModifyVisibilityRequest visibility;
  visibility.note_id = n0;
  visibility.visibility = u"on";
  PostUserCommonNoteModifyThemeRequest theme;
  theme.note_id = n0;
  theme.theme = u"blue";
  theme.custom_bg_color = 255;
  PostUserCommonNoteModifyTopRequest top;
  top.note_id = n0;
  top.top = u"on";
  top.top_at = 77;
  PostUserCommonNoteModifyPrivacyRequest privacy;
  privacy.note_id = n0;
  privacy.privacy = u"on";
  PostUserCommonNoteModifyContentRequest content;
  content.note_id = n0;
  content.content = Content({});
  content.local_at = 88;
  EXPECT_OK(
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyTitle, As(0, title)));
  EXPECT_OK(Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyVisibility,
                 As(0, visibility)));
  EXPECT_OK(
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyTheme, As(0, theme)));
  EXPECT_OK(Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyTop, As(0, top)));
  EXPECT_OK(
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyPrivacy, As(0, privacy)));
  EXPECT_OK(
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyContent, As(0, content)));
  // Another user's change of it is refused.
  EXPECT_EQ(
      nbase::WideToUtf8(
          Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteModifyTitle, As(1, title))
              .code),
      "OperationFailed");

  // Full change of note 1: into B.
  PostUserCommonNoteFullModifyRequest full;
  // Note 1 starts in A, so finding it in B later shows that the full change carried the folder as
  // well as the title.
  full.note.note_id = note_of[u"N1"];
  full.note.folder_id = folder_of[u"LB"];
  full.note.title = u"full";
  full.note.privacy = u"off";
  EXPECT_OK(Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteFullModify, As(0, full)));

  // Note 2 moves into a folder C that the same request creates under A.
  PostUserCommonNoteMoveToUserExRequest move;
  // The new folder's parent already exists, so |parent_is_remote| is set and the server id is
  // given. The note below finds the folder through the shared local id "LC", because the folder
  // has no server id when the request is built.
  move.to_folders.resize(1);
  move.to_folders[0].local_folder_id = u"LC";
  move.to_folders[0].parent_is_remote = true;
  move.to_folders[0].parent_folder_id = folder_of[u"LA"];
  move.notes.resize(1);
  move.notes[0].note_id = note_of[u"N2"];
  move.notes[0].local_note_id = u"N2";
  move.notes[0].local_folder_id = u"LC";
  move.notes[0].fold_at = 5;
  const PostUserCommonNoteMoveToUserExResponse moved =
      Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteMoveToUserEx, As(0, move));
  ASSERT_OK(moved);
  ASSERT_EQ(moved.folders.size(), 1u);
  EXPECT_EQ(moved.folders[0].local_folder_id, u"LC");
  EXPECT_EQ(moved.folders[0].parent_folder_id, folder_of[u"LA"]);

  PostUserCommonNoteDeleteRequest remove;
  remove.note_id = note_of[u"N3"];
  // The same delete is sent twice: the first succeeds, the second is refused because the note is
  // already deleted.
  EXPECT_OK(Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteDelete, As(0, remove)));
  EXPECT_EQ(
      nbase::WideToUtf8(
          Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteDelete, As(0, remove)).code),
      "OperationFailed");

  // The changes since the batch, over pages of two: notes 0 to 3, 3 deleted.
  GetUserRecentCommonNotesRequest recent;
  recent.limit = 2;
  // |since| is one past the newest time of the batch, so the creates stay out and note 4, never
  // changed afterwards, must not appear.
  recent.update_at = since;
  std::vector<APIResponseUserCommonNoteExInfo> changes;
  // Ten is a bound, not an expected number of pages; it ends the loop if |more| never turns off.
  for (int pages = 0; pages < 10; ++pages) {
    const GetUserRecentCommonNotesResponse got =
        Call(notes(), &ApiClientForUserCommonNote::GetUserRecentCommonNotes, As(0, recent));
    ASSERT_OK(got);
    changes.insert(changes.end(), got.notes.begin(), got.notes.end());
    // This list is paged by time and not by cursor: the next page starts at the time the answer
    // gives.
    recent.update_at = got.next_update_at;
    if (got.more != u"on") break;
  }
  std::map<std::u16string, APIResponseUserCommonNoteExInfo> changed;
  for (const auto& note : changes) changed[note.note_id] = note;  // the latest change wins
  ASSERT_EQ(changed.size(), 4u);
  // The reference stays valid through the [] lookups below, since inserting into a std::map does
  // not move its elements.
  const auto& zero = changed[n0];
  EXPECT_EQ(zero.title, u"新标题");
  EXPECT_EQ(zero.visibility, u"on");
  EXPECT_EQ(zero.theme, u"blue");
  EXPECT_EQ(zero.custom_bg_color, 255);
  EXPECT_EQ(zero.top, u"on");
  EXPECT_EQ(zero.top_at, 77);
  EXPECT_EQ(zero.privacy, u"on");
  EXPECT_EQ(zero.local_at, 88);
  EXPECT_EQ(zero.delete_at, 0);
  EXPECT_EQ(changed[note_of[u"N1"]].folder_id, folder_of[u"LB"]);
  EXPECT_EQ(changed[note_of[u"N1"]].title, u"full");
  EXPECT_EQ(changed[note_of[u"N2"]].folder_id, moved.folders[0].folder_id);
  EXPECT_EQ(changed[note_of[u"N2"]].fold_at, 5);
  // Deleted notes stay in the list of changes, marked by a nonzero |delete_at|; a live note has 0,
  // as note 0 above.
  EXPECT_NE(changed[note_of[u"N3"]].delete_at, 0);
  EXPECT_EQ(changed.count(note_of[u"N4"]), 0u);
  // Times rise strictly across page borders too, so no change comes twice. This order is also what
  // lets the later entry win when |changed| is filled.
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_LT(changes[i - 1].update_at, changes[i].update_at);
}

// The ids of a user's folders by name, and their parents' names.
std::map<std::u16string, std::u16string> ParentsByName(const std::vector<UserFolderEntry>& list) {
  // Two passes, because a child may be listed before its parent. A top folder has an empty parent
  // id, which looks up as an empty name. Folders that share a name would overwrite each other, so
  // callers need distinct names.
  std::map<std::u16string, std::u16string> names, parents;
  for (const auto& folder : list) names[folder.folder_id] = folder.folder_name;
  for (const auto& folder : list) parents[folder.folder_name] = names[folder.parent_folder_id];
  return parents;
}

// Works on one user's folder tree from start to end; each expected tree is the result of all the
// steps before it.
TEST_F(NoteCallsTest, PersonalFoldersDisbandDeleteMoveAndBatch) {
  auto code = [](const BaseResponse& response) { return nbase::WideToUtf8(response.code); };
  auto create = [&](const std::u16string& name, const std::u16string& parent) {
    PostUserFolderCreateRequest create;
    create.folder_name = name;
    create.parent_folder_id = parent;
    create.fold_at = 3;
    const PostUserFolderCreateResponse made =
        Call(folders(), &ApiClientForUserFolder::PostUserFolderCreate, As(0, create));
    EXPECT_OK(made);
    EXPECT_EQ(made.folder.folder_name, name);
    // The caller is user 0, whose id is "u1".
    EXPECT_EQ(made.folder.user_id, u"u1");
    return made.folder.folder_id;
  };
  // Makes a note in the given folder and returns its id; |has_folder| is set to match whether
  // there is a folder id.
  auto note_in = [&](const std::u16string& folder_id) {
    PostUserCommonNoteCreateRequest create;
    create.has_folder = !folder_id.empty();
    create.folder.folder_id = folder_id;
    const PostUserCommonNoteCreateResponse made =
        Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(0, create));
    EXPECT_OK(made);
    return made.note.note_id;
  };
  auto list = [&](int user) {
    const GetUserFoldersResponse got =
        Call(folders(), &ApiClientForUserFolder::GetUserFolders, As(user, GetUserFoldersRequest()));
    EXPECT_OK(got);
    return got.folders;
  };
  // Folder ids by note id, from the plain list, which leaves out deleted notes; a deleted note is
  // therefore simply absent from the map.
  auto live_notes = [&] {
    std::map<std::u16string, std::u16string> folder_of;
    for (const auto& note : Call(notes(), &ApiClientForUserCommonNote::GetUserCommonNotes,
                                 As(0, GetUserCommonNotesRequest()))
                                .notes) {
      folder_of[note.note_id] = note.folder_id;
    }
    return folder_of;
  };

  const std::u16string a = create(u"A", u"");
  const std::u16string b = create(u"B", a);
  const std::u16string c = create(u"C", a);
  // Folders are two levels deep: none goes under a sub-folder.
  PostUserFolderCreateRequest deep;
  deep.folder_name = u"too deep";
  deep.parent_folder_id = b;
  EXPECT_EQ(code(Call(folders(), &ApiClientForUserFolder::PostUserFolderCreate, As(0, deep))),
            "OperationFailed");
  const std::u16string in_b = note_in(b);
  const std::u16string in_c = note_in(c);
  // A parent or a folder of another user is refused.
  PostUserFolderCreateRequest foreign;
  foreign.parent_folder_id = a;
  EXPECT_EQ(code(Call(folders(), &ApiClientForUserFolder::PostUserFolderCreate, As(1, foreign))),
            "OperationFailed");
  PostUserFolderRenameRequest rename;
  rename.folder_id = a;
  rename.folder_name = u"A2";
  EXPECT_EQ(code(Call(folders(), &ApiClientForUserFolder::PostUserFolderRename, As(1, rename))),
            "OperationFailed");
  // The very request refused for user 1 passes for user 0, so the refusal came from who was
  // asking.
  EXPECT_OK(Call(folders(), &ApiClientForUserFolder::PostUserFolderRename, As(0, rename)));
  EXPECT_TRUE(list(1).empty());

  // Disbanding B files B's note under A.
  PostUserFolderDisbandRequest disband;
  // B lies under A, so its note moves one level up, to A, and the note survives the folder.
  disband.folder_id = b;
  EXPECT_OK(Call(folders(), &ApiClientForUserFolder::PostUserFolderDisband, As(0, disband)));
  EXPECT_EQ(ParentsByName(list(0)),
            (std::map<std::u16string, std::u16string>{{u"A2", u""}, {u"C", u"A2"}}));
  EXPECT_EQ(live_notes()[in_b], a);

  // Moving C to the top under a new folder D made by the move.
  PostUserFolderMoveToUserExRequest move;
  // One request makes the parent and moves the folder: C names "LD" as its local parent, matching
  // the local id of D in the same request. D lands at the top, which keeps C within the two
  // levels.
  move.has_parent_folder = true;
  move.parent_folder.local_folder_id = u"LD";
  move.parent_folder.folder_name = u"D";
  move.folder.local_folder_id = u"LC";
  move.folder.folder_id = c;
  move.folder.local_parent_folder_id = u"LD";
  move.folder.fold_at = 9;
  const PostUserFolderMoveToUserExResponse moved =
      Call(folders(), &ApiClientForUserFolder::PostUserFolderMoveToUserEx, As(0, move));
  ASSERT_OK(moved);
  EXPECT_TRUE(moved.has_parent_folder);
  EXPECT_EQ(moved.parent_folder.local_folder_id, u"LD");
  EXPECT_EQ(moved.folder.local_folder_id, u"LC");
  EXPECT_EQ(moved.folder.parent_folder_id, moved.parent_folder.folder_id);
  EXPECT_EQ(moved.folder.fold_at, 9);
  // A folder cannot go under itself.
  PostUserFolderMoveToUserExRequest loop;
  // C is by now a child of D, so putting D under C would close a circle.
  loop.folder.folder_id = moved.parent_folder.folder_id;
  loop.folder.parent_is_remote = true;
  loop.folder.parent_folder_id = c;
  EXPECT_EQ(code(Call(folders(), &ApiClientForUserFolder::PostUserFolderMoveToUserEx, As(0, loop))),
            "OperationFailed");

  // Deleting D takes C and C's note with it.
  PostUserFolderDeleteRequest remove;
  remove.folder_id = moved.parent_folder.folder_id;
  remove.delete_all_notes = u"on";
  EXPECT_OK(Call(folders(), &ApiClientForUserFolder::PostUserFolderDelete, As(0, remove)));
  EXPECT_EQ(ParentsByName(list(0)), (std::map<std::u16string, std::u16string>{{u"A2", u""}}));
  // count and not [], which would insert the missing note and hide that it is gone.
  EXPECT_EQ(live_notes().count(in_c), 0u);

  // One batch: two new folders (the second under the first), A renamed under
  // the first new one, and nothing else.
  PostUserFoldersOpsRequest ops;
  // The modified folder can also name a parent made in the same batch: A2 becomes A3 under the new
  // E. The answer lists the two created folders alone, so the rename is checked through the folder
  // list.
  ops.create_folders.resize(2);
  ops.create_folders[0].local_folder_id = u"LE";
  ops.create_folders[0].folder_name = u"E";
  ops.create_folders[1].local_folder_id = u"LF";
  ops.create_folders[1].folder_name = u"F";
  ops.create_folders[1].local_parent_folder_id = u"LE";
  ops.modify_folders.resize(1);
  ops.modify_folders[0].folder_id = a;
  ops.modify_folders[0].folder_name = u"A3";
  ops.modify_folders[0].local_parent_folder_id = u"LE";
  const PostUserFoldersOpsResponse batch =
      Call(folders(), &ApiClientForUserFolder::PostUserFoldersOps, As(0, ops));
  ASSERT_OK(batch);
  ASSERT_EQ(batch.folders.size(), 2u);
  EXPECT_EQ(batch.folders[1].local_folder_id, u"LF");
  EXPECT_EQ(ParentsByName(list(0)),
            (std::map<std::u16string, std::u16string>{{u"A3", u"E"}, {u"E", u""}, {u"F", u"E"}}));
  // A batch naming an unknown folder changes nothing.
  PostUserFoldersOpsRequest bad;
  // The create of "LG" has nothing wrong with it, yet it must not be kept when the disband fails.
  // Three folders, A3, E and F, are still there afterwards.
  bad.create_folders.resize(1);
  bad.create_folders[0].local_folder_id = u"LG";
  bad.disband_folder_ids = {u"unknown"};
  EXPECT_EQ(code(Call(folders(), &ApiClientForUserFolder::PostUserFoldersOps, As(0, bad))),
            "OperationFailed");
  EXPECT_EQ(list(0).size(), 3u);
  // The recursive create of folders alone.
  PostUserFolderDatasRecursiveCreateRequest two;
  // The same local ids and names are sent again. Local ids pair entries within one request, so
  // this makes a second E and F; the check uses the ids in the answer, as the names are no longer
  // distinct.
  two.folders = ops.create_folders;
  const PostUserFolderDatasRecursiveCreateResponse created =
      Call(folders(), &ApiClientForUserFolder::PostUserFolderDatasRecursiveCreate, As(0, two));
  ASSERT_OK(created);
  ASSERT_EQ(created.folders.size(), 2u);
  EXPECT_EQ(created.folders[1].parent_folder_id, created.folders[0].folder_id);
}

// Three callers with different rights share one team: user 0 created it, user 1 joined, user 2 is
// outside. User 1 is raised to manager for the notes and lowered again before the folder checks at
// the end.
TEST_F(NoteCallsTest, TeamFoldersAndNotes) {
  auto code = [](const BaseResponse& response) { return nbase::WideToUtf8(response.code); };
  const std::u16string team = MakeTeam(0, {1});  // user 1 a member, user 2 an outsider
  const std::u16string other_team = MakeTeam(0, {});

  // Folders: F1 with a sub-folder S, and F2; a member makes none.
  auto create = [&](int user, const std::u16string& name, const std::u16string& parent) {
    PostTeamFolderCreateRequest create;
    create.team_id = team;
    create.folder_name = name;
    create.parent_folder_id = parent;
    const PostTeamFolderCreateResponse made =
        Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderCreate, As(user, create));
    EXPECT_OK(made);
    EXPECT_EQ(made.folder.team_id, team);
    return made.folder.folder_id;
  };
  const std::u16string f1 = create(0, u"F1", u"");
  const std::u16string s = create(0, u"S", f1);
  const std::u16string f2 = create(0, u"F2", u"");
  PostTeamFolderCreateRequest by_member;
  by_member.team_id = team;
  by_member.folder_name = u"member's";
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderCreate, As(1, by_member))),
      "OperationFailed");
  GetTeamFoldersRequest folder_list;
  folder_list.team_id = team;
  EXPECT_EQ(code(Call(team_folders(), &ApiClientForTeamFolder::GetTeamFolders, As(2, folder_list))),
            "OperationFailed");

  // A member may not rename a folder; the creator may.
  PostTeamFolderRenameRequest rename;
  rename.team_id = team;
  rename.folder_id = f2;
  rename.folder_name = u"renamed";
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderRename, As(1, rename))),
      "OperationFailed");
  EXPECT_OK(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderRename, As(0, rename)));

  // A batch of folders paired by local id, the second under the first; a
  // third level refuses the whole batch, and a member's batch is refused.
  PostTeamFoldersOpcsRequest folder_batch;
  // X goes under F1 and Y under X, which would put Y on a third level, so nothing of the batch is
  // made.
  folder_batch.team_id = team;
  folder_batch.folders.resize(2);
  folder_batch.folders[0].local_folder_id = u"LX";
  folder_batch.folders[0].parent_is_remote = true;
  folder_batch.folders[0].parent_folder_id = f1;
  folder_batch.folders[0].folder_name = u"X";
  folder_batch.folders[1].local_folder_id = u"LY";
  folder_batch.folders[1].folder_name = u"Y";
  folder_batch.folders[1].local_parent_folder_id = u"LX";
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFoldersOpcs, As(0, folder_batch))),
      "OperationFailed");
  // With X at the top, Y is on the second level and the batch is valid. User 1 tries it in this
  // form first, so the refusal is due to the role and not to the depth.
  folder_batch.folders[0].parent_is_remote = false;
  folder_batch.folders[0].parent_folder_id.clear();
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFoldersOpcs, As(1, folder_batch))),
      "OperationFailed");
  const PostTeamFoldersOpcsResponse folders_made =
      Call(team_folders(), &ApiClientForTeamFolder::PostTeamFoldersOpcs, As(0, folder_batch));
  ASSERT_OK(folders_made);
  ASSERT_EQ(folders_made.folders.size(), 2u);
  EXPECT_EQ(folders_made.folders[0].local_folder_id, u"LX");
  EXPECT_EQ(folders_made.folders[0].parent_folder_id, u"");
  EXPECT_EQ(folders_made.folders[1].parent_folder_id, folders_made.folders[0].folder_id);

  // Team notes are made and changed by the team's managers: user 1 becomes one.
  const auto set_role = [&](const std::string& role) {
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE crews SET team_role=? WHERE team_id=? AND user_id=?",
                          {role, nbase::WideToUtf8(team), std::string("u2")});
  };
  set_role("team_manager");
  // Notes: one in F1, and a batch of two paired by local id (in F2, and none).
  PostTeamCommonNoteCreateRequest note;
  note.team_id = team;
  note.note.title = u"in F1";
  note.has_folder = true;
  note.folder.folder_id = f1;
  const PostTeamCommonNoteCreateResponse in_f1 =
      Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteCreate, As(1, note));
  ASSERT_OK(in_f1);
  EXPECT_EQ(in_f1.note.folder_id, f1);
  EXPECT_EQ(in_f1.note.team_id, team);
  note.folder.folder_id = u"unknown";
  EXPECT_EQ(
      code(Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteCreate, As(1, note))),
      "OperationFailed");
  EXPECT_EQ(
      code(Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteCreate, As(2, note))),
      "OperationFailed");
  PostTeamCommonNotesOpcsRequest note_batch;
  note_batch.team_id = team;
  note_batch.notes.resize(2);
  note_batch.notes[0].local_note_id = u"L1";
  // The first note goes into an existing folder by its server id, the second names none. The
  // answers come back in the order sent, each with its local id, which is how |loose| is picked
  // out below.
  note_batch.notes[0].folder_id = f2;
  note_batch.notes[0].title = u"in F2";
  note_batch.notes[1].local_note_id = u"L2";
  note_batch.notes[1].title = u"loose";
  const PostTeamCommonNotesOpcsResponse notes_made =
      Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNotesOpcs, As(0, note_batch));
  ASSERT_OK(notes_made);
  ASSERT_EQ(notes_made.notes.size(), 2u);
  EXPECT_EQ(notes_made.notes[0].local_note_id, u"L1");
  EXPECT_EQ(notes_made.notes[0].folder_id, f2);
  EXPECT_EQ(notes_made.notes[1].local_note_id, u"L2");
  const std::u16string loose = notes_made.notes[1].note_id;

  // The loose note moves into S and out again.
  PostTeamCommonNoteMoveRequest move;
  move.team_id = team;
  move.note_id = loose;
  move.fold_at = 6;
  move.has_to_folder = true;
  move.to_folder.folder_id = s;
  const PostTeamCommonNoteMoveResponse moved =
      Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteMove, As(1, move));
  ASSERT_OK(moved);
  // S lies under F1, so the moved note reports S as its folder and F1 as the parent.
  EXPECT_EQ(moved.note.folder_id, s);
  EXPECT_EQ(moved.note.parent_folder_id, f1);
  EXPECT_EQ(moved.note.fold_at, 6);
  PostTeamCommonNoteModifyTitleRequest title;
  title.team_id = team;
  title.note_id = loose;
  // The recent changes are looked up by title at the end, and this note is found there as "moved".
  title.title = u"moved";
  EXPECT_OK(
      Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteModifyTitle, As(1, title)));

  // The first note copied into the other team, and then made private.
  PostTeamCommonNoteCopyToTeamRequest copy;
  // The request carries just the target team and a title; the result is a new note with an id of
  // its own. User 0 is in both teams, user 1 in the first alone.
  copy.team_id = other_team;
  copy.note.title = u"copy";
  const PostTeamCommonNoteCopyToTeamResponse copied =
      Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteCopyToTeam, As(0, copy));
  ASSERT_OK(copied);
  EXPECT_EQ(copied.note.team_id, other_team);
  EXPECT_NE(copied.note.note_id, in_f1.note.note_id);
  EXPECT_EQ(code(Call(team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteCopyToTeam,
                      As(1, copy))),
            "OperationFailed");  // not a member of the other team

  // Lists asked with no team id hold every team the caller is in, and only those.
  const auto all_folders = [&](int user) {
    return Call(team_folders(), &ApiClientForTeamFolder::GetTeamFolders,
                As(user, GetTeamFoldersRequest()));
  };
  const auto all_notes = [&](int user) {
    GetTeamCommonNotesRequest list;
    // Large enough for all the notes made here to fit on one page, so the counts below are totals.
    list.limit = 50;
    return Call(team_notes(), &ApiClientForTeamCommonNote::GetTeamCommonNotes, As(user, list));
  };
  ASSERT_OK(all_folders(1));
  // F1, S, F2, X and Y.
  EXPECT_EQ(all_folders(1).folders.size(), 5u);
  // The lambda returns the response by value, and looping over its |folders| member keeps the
  // whole temporary alive until the loop ends.
  for (const auto& folder : all_folders(1).folders) EXPECT_EQ(folder.team_id, team);
  const GetTeamCommonNotesResponse member_notes = all_notes(1);
  ASSERT_OK(member_notes);
  // The notes titled "in F1", "in F2" and "moved".
  EXPECT_EQ(member_notes.notes.size(), 3u);
  for (const auto& listed : member_notes.notes) EXPECT_EQ(listed.team_id, team);
  EXPECT_EQ(all_notes(0).notes.size(), 4u);  // the copy in the other team too
  ASSERT_OK(all_folders(2));
  // Without a team id an outsider gets a successful, empty answer; naming the team, as
  // |folder_list| did above, was refused.
  EXPECT_TRUE(all_folders(2).folders.empty());
  ASSERT_OK(all_notes(2));
  EXPECT_TRUE(all_notes(2).notes.empty());
  PostTeamCommonNoteToPrivateRequest to_private;
  to_private.team_id = team;
  to_private.note_id = in_f1.note.note_id;
  // The personal note takes its title from |user_note|, not from the team note. It belongs to the
  // caller, "u2", and the team note ends up deleted, as the recent changes show further down.
  to_private.user_note.title = u"mine now";
  const PostTeamCommonNoteToPrivateResponse mine = Call(
      team_notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteToPrivate, As(1, to_private));
  ASSERT_OK(mine);
  EXPECT_EQ(mine.note.user_id, u"u2");
  EXPECT_EQ(mine.note.title, u"mine now");
  const GetUserCommonNotesResponse personal = Call(
      notes(), &ApiClientForUserCommonNote::GetUserCommonNotes, As(1, GetUserCommonNotesRequest()));
  ASSERT_EQ(personal.notes.size(), 1u);
  EXPECT_EQ(personal.notes[0].note_id, mine.note.note_id);
  // Back to plain member, so that user 1's disband and delete below are refused.
  set_role("team_member");

  // Disbanding F1 files S at the top; deleting F2 deletes its note.
  GetTeamRecentCommonNotesRequest recent;
  recent.team_id = team;
  // One past the move: the creates and the move itself stay out, while the title change, the step
  // to private and the deletions fall inside.
  recent.update_at = moved.note.update_at + 1;
  PostTeamFolderDisbandRequest disband;
  disband.team_id = team;
  disband.folder_id = f1;
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderDisband, As(1, disband))),
      "OperationFailed");
  EXPECT_OK(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderDisband, As(0, disband)));
  PostTeamFolderDeleteRequest remove;
  remove.team_id = team;
  remove.folder_id = f2;
  remove.delete_all_notes = u"on";
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderDelete, As(1, remove))),
      "OperationFailed");
  EXPECT_OK(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderDelete, As(0, remove)));
  std::map<std::u16string, std::u16string> parents;
  const GetTeamFoldersResponse left =
      Call(team_folders(), &ApiClientForTeamFolder::GetTeamFolders, As(1, folder_list));
  ASSERT_OK(left);
  for (const auto& folder : left.folders) parents[folder.folder_name] = folder.parent_folder_id;
  EXPECT_EQ(parents.size(), 3u);  // S and the batch's two
  EXPECT_EQ(parents[u"S"], u"");
  EXPECT_EQ(parents[u"X"], u"");
  const GetTeamRecentCommonNotesResponse changes =
      Call(team_notes(), &ApiClientForTeamCommonNote::GetTeamRecentCommonNotes, As(1, recent));
  ASSERT_OK(changes);
  std::map<std::u16string, int64_t> deleted;
  for (const auto& changed : changes.notes) deleted[changed.title] = changed.delete_at;
  // The size is checked before the [] lookups, which would insert any title that is missing and
  // read its time as 0.
  EXPECT_EQ(deleted.size(), 3u);  // renamed, made private, deleted with F2
  EXPECT_EQ(deleted[u"moved"], 0);
  EXPECT_NE(deleted[u"in F1"], 0);
  EXPECT_NE(deleted[u"in F2"], 0);

  // A team folder moves under another, never under itself nor to a third level.
  PostTeamFolderMoveRequest folder_move;
  folder_move.team_id = team;
  folder_move.folder_id = s;
  folder_move.fold_at = 8;
  folder_move.has_to_folder = true;
  // Y already lies under X, so S would end up on a third level.
  folder_move.to_folder.folder_id = folders_made.folders[1].folder_id;
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderMove, As(0, folder_move))),
      "OperationFailed");
  folder_move.to_folder.folder_id = folders_made.folders[0].folder_id;
  const PostTeamFolderMoveResponse folder_moved =
      Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderMove, As(0, folder_move));
  ASSERT_OK(folder_moved);
  EXPECT_EQ(folder_moved.folder.parent_folder_id, folders_made.folders[0].folder_id);
  // S is under X since the move above, so X under S would be a circle.
  folder_move.folder_id = folders_made.folders[0].folder_id;
  folder_move.to_folder.folder_id = s;
  EXPECT_EQ(
      code(Call(team_folders(), &ApiClientForTeamFolder::PostTeamFolderMove, As(0, folder_move))),
      "OperationFailed");
}

// The lists fetch the images of the notes they bring, skip deleted notes, and
// answer as usual when an image cannot be fetched.
TEST_F(NoteCallsTest, ListsDownloadTheImagesOfLiveNotes) {
  // Uploads |image| through a note create and then removes the local file. A file found in the
  // folder later must therefore have been downloaded.
  auto create = [this](const std::u16string& image) {
    WriteImage(image);
    PostUserCommonNoteCreateRequest create;
    create.note.content = Content({image});
    create.image_folder = ImageFolder();
    const PostUserCommonNoteCreateResponse made =
        Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(0, create));
    EXPECT_OK(made);
    fs::remove(folder_ + nbase::WideToUtf8(image));
    return made.note;
  };
  create(u"kept.png");
  const APIResponseUserCommonNoteInfo gone = create(u"gone.png");
  const APIResponseUserCommonNoteInfo broken = create(u"broken.png");
  PostUserCommonNoteDeleteRequest remove;
  remove.note_id = gone.note_id;
  EXPECT_OK(Call(notes(), &ApiClientForUserCommonNote::PostUserCommonNoteDelete, As(0, remove)));
  // Added after the three creates, whose uploads must succeed. The count is high so that repeated
  // tries of the download fail as well.
  Fault unreadable;
  unreadable.kind = Fault::Kind::kStatus;
  unreadable.status = 500;
  unreadable.path = "/broken.png";
  unreadable.count = 100;
  server().AddFault(unreadable);
  TakeLog();

  GetUserRecentCommonNotesRequest recent;
  // The folder the images are downloaded to; the same one the uploads were read from.
  recent.image_folder = ImageFolder();
  const GetUserRecentCommonNotesResponse changes =
      Call(notes(), &ApiClientForUserCommonNote::GetUserRecentCommonNotes, As(0, recent));
  EXPECT_OK(changes);
  EXPECT_EQ(changes.notes.size(), 3u);  // the deleted one too
  std::vector<std::string> log = TakeLog();
  // Captures |log| by reference, so after the second TakeLog it counts in the new list. The whole
  // line must match, so uploads of the same image are not counted.
  auto fetched = [&log](const std::string& image) {
    return std::count(log.begin(), log.end(), "storage GET /" + image);
  };
  EXPECT_EQ(fetched("kept.png"), 1);
  EXPECT_EQ(fetched("gone.png"), 0);
  // At least one try, as a failed download may be repeated; the successful one above must happen
  // exactly once.
  EXPECT_GE(fetched("broken.png"), 1);
  EXPECT_TRUE(fs::exists(folder_ + "kept.png"));
  EXPECT_FALSE(fs::exists(folder_ + "broken.png"));

  // Removed again so that the plain list has to fetch the image afresh.
  fs::remove(folder_ + "kept.png");
  GetUserCommonNotesRequest page;
  page.image_folder = ImageFolder();
  const GetUserCommonNotesResponse all =
      Call(notes(), &ApiClientForUserCommonNote::GetUserCommonNotes, As(0, page));
  EXPECT_OK(all);
  // The plain list leaves the deleted note out, where the recent changes had three.
  EXPECT_EQ(all.notes.size(), 2u);
  log = TakeLog();
  EXPECT_EQ(fetched("kept.png"), 1);
  EXPECT_TRUE(fs::exists(folder_ + "kept.png"));
}

// A page with one unreadable note is a parse error: no note is used and no
// image fetched.
class DamagedListTest : public NoteCallsTest {
 protected:
  void AddEndpoints(standin::StandInServer& server) override {
    // Answers this path with a fixed list. The first note is complete and names a.png; the second
    // has nothing but its team and note ids, and that is the damage.
    server.Handle(u"/api/v1/team/common_notes", [](standin::StandInRequest&,
                                                   standin::StandInAnswer& answer) {
      JsonDocument data;
      // |content| is itself JSON kept in a string, hence the escaped quotes; the raw literals pass
      // the backslashes on unchanged.
      ParseJson(
          uR"({"limit":2,"cursor":"","next_cursor":"","more":"off","team_id":"t","notes":[)"
          uR"({"team_id":"t","parent_folder_id":"","folder_id":"","fold_at":0,"note_id":"n",)"
          uR"("note_type":"common_note","title":"","theme":"","custom_theme":"",)"
          uR"("custom_bg_color":0,"custom_style":"","visibility":"","display":"",)"
          uR"("content":"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"a.png\"}]}",)"
          uR"("local_at":0,"top":"off","top_at":0,"create_at":0,"update_at":1},)"
          uR"({"team_id":"t","note_id":"bad"}]})",
          data);
      // A deep copy into the answer's own allocator, because |data| is destroyed when the handler
      // returns.
      answer.data().CopyFrom(data, answer.allocator());
    });
  }
};

// The good note comes first in the list, so this also shows that the client does not start
// fetching images before the whole page has been read.
TEST_F(DamagedListTest, NothingIsFetched) {
  WriteImage(u"a.png");
  // Puts a.png into storage, so that a download would succeed if one were tried. With the local
  // copy removed and the log emptied, both a storage request and a file in the folder would give
  // it away.
  ASSERT_TRUE(ApiClient::GetInstance().UploadNoteImages(Content({u"a.png"}), ImageFolder()));
  fs::remove(folder_ + "a.png");
  TakeLog();
  GetTeamCommonNotesRequest page;
  page.team_id = u"t";
  page.image_folder = ImageFolder();
  const GetTeamCommonNotesResponse answer =
      Call(team_notes(), &ApiClientForTeamCommonNote::GetTeamCommonNotes, As(0, page));
  EXPECT_EQ(nbase::WideToUtf8(answer.code), "ParseError");
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.rfind("storage", 0), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ + "a.png"));
}

}  // namespace
}  // namespace zettrapad
