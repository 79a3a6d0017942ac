// The remind, time-axis and to-do clients against the stand-in, per kind:
// personal recursive create, paged and recent lists, full modify and the move to
// a team with their images; team create, batch, delete and recover, to-private;
// a lost answer; to-do done and undone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/module/client/item_clients.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using standin::Fault;
using testing::Call;

// Content({u"one.png"}) gives {"version":"101","content":[{"type":1,"filepath":"one.png"}]}. An
// empty list leaves an empty "content" array. The names go in as they stand, without JSON
// escaping, so a name with a quote or a backslash would spoil the text.
std::u16string Content(const std::vector<std::u16string>& images) {
  std::u16string content = u"{\"version\":\"101\",\"content\":[";
  for (size_t i = 0; i < images.size(); ++i) {
    if (i > 0) content += u",";
    content += u"{\"type\":1,\"filepath\":\"" + images[i] + u"\"}";
  }
  return content + u"]}";
}

// "METHOD /key" of the storage requests since the last look.
std::multiset<std::string> StorageSinceLastLook(standin::StandInServer& server) {
  // A multiset ignores the order of the requests but keeps repeats, so a second PUT of the same
  // image would make a comparison fail.
  std::multiset<std::string> lines;
  for (const auto& logged : server.RequestLog()) {
    if (logged.storage) lines.insert(logged.method + " " + logged.path);
  }
  // Emptying the log ends the look: the next one starts here. Tests also call this and drop the
  // result, just to forget earlier traffic.
  server.ClearRequestLog();
  return lines;
}

// Binds one kind's calls as pointers to members, so that a typed test is written once and picks
// its call through Flow. Name builds the class and method names; Word goes into the ApiPaths
// member alone, because the two differ for one kind. The body ends without a semicolon, which each
// use supplies.
#define ZP_FLOW_KIND(Name, Word)                                                          \
  struct Name##Flow {                                                                     \
    static constexpr auto kChunkCreatePath = &ApiPaths::PathTeam##Word##ChunkCreate;      \
    using TeamClient = ApiClientForTeam##Name##Note;                                      \
    using UserClient = ApiClientForUser##Name##Note;                                      \
    static constexpr auto kRecursive = &UserClient::PostUser##Name##DatasRecursiveCreate; \
    static constexpr auto kUserChunks = &UserClient::GetUser##Name##Chunks;               \
    static constexpr auto kUserRecent = &UserClient::GetUserRecent##Name##Chunks;         \
    static constexpr auto kFullModify = &UserClient::PostUser##Name##NoteFullModify;      \
    static constexpr auto kMoveToTeam = &UserClient::PostUser##Name##ChunksMoveToTeam;    \
    static constexpr auto kUserNotes = &UserClient::GetUser##Name##Notes;                 \
    static constexpr auto kTeamCreate = &TeamClient::PostTeam##Name##NoteCreate;          \
    static constexpr auto kTeamOpcs = &TeamClient::PostTeam##Name##ChunksOpcs;            \
    static constexpr auto kTeamDelete = &TeamClient::PostTeam##Name##NoteDelete;          \
    static constexpr auto kTeamRecover = &TeamClient::PostTeam##Name##NoteRecover;        \
    static constexpr auto kToPrivate = &TeamClient::PostTeam##Name##NoteToPrivate;        \
    static constexpr auto kTeamChunkCreate = &TeamClient::PostTeam##Name##ChunkCreate;    \
    static constexpr auto kTeamChunks = &TeamClient::GetTeam##Name##Chunks;               \
  }
ZP_FLOW_KIND(Remind, Remind);
// Here the words differ: TimeAxisFlow calls PostTeamTimeAxisChunkCreate, while its path member is
// PathTeamTimelineChunkCreate.
ZP_FLOW_KIND(TimeAxis, Timeline);
ZP_FLOW_KIND(Todo, Todo);
#undef ZP_FLOW_KIND

// Two users are seeded: user 0 acts in the flows, and user 1 plays the outsider of the team test.
// The base depends on Flow, so the typed tests have to reach the helpers through "this->"; a plain
// name would not be looked up in a dependent base.
template <class Flow>
class ItemFlowTest : public testing::SeededUsersTest {
 protected:
  using TeamClient = typename Flow::TeamClient;
  using UserClient = typename Flow::UserClient;

  void SetUp() override {
    SeededUsersTest::SetUp();
    SeedUsers(2);
    // No separator is added before "images/", and the slash at its end lets the helpers append a
    // bare file name.
    images_ = standin_.folder() + "images/";
    fs::create_directories(images_);
  }

  TeamClient& team() { return TeamClient::GetInstance(); }
  UserClient& user() { return UserClient::GetInstance(); }
  // File calls take the UTF-8 path, requests the wide one; this is the same folder for the second
  // use.
  std::u16string Images() const { return nbase::Utf8ToWide(images_); }
  // Writes 64 bytes of 'x', not a real picture: the tests look at which names travel, not at
  // pixels. A failed ASSERT leaves this helper alone, and the calling test runs on.
  void Image(const std::string& name) {
    ASSERT_TRUE(nbase::WriteFileAtomically(images_ + name, std::string(64, 'x')));
  }
  // Reading consumes: a second call right after the first returns an empty set.
  std::multiset<std::string> Storage() { return StorageSinceLastLook(server()); }
  // A team of user 0 ("t" in its answer).
  std::u16string MakeTeam() {
    PostTeamCreateRequest create;
    create.team_name = u"队";
    create.default_team_role = u"team_member";
    auto made =
        Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamCreate, As(0, create));
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure the id in the answer is still returned, and the caller's
    // own checks have to stop the test.
    EXPECT_EQ(made.code, kCodeOperationSuccess) << nbase::WideToUtf8(made.msg);
    return made.team.team_id;
  }
  // Turns a request into one a seeded user can send. The folder is set after As, on the request
  // that As returns, and just for the types that have an image_folder; for the others the branch
  // is dropped at compile time, so one helper serves both.
  template <class Request>
  Request Signed(Request request, int user = 0) {
    request = As(user, std::move(request));
    if constexpr (requires { request.image_folder; }) request.image_folder = Images();
    return request;
  }

  // Full path with the slash at its end, set in SetUp before a test body runs.
  std::string images_;
};

using Kinds = ::testing::Types<RemindFlow, TimeAxisFlow, TodoFlow>;
// Runs each typed test three times, once per kind, with TypeParam as that kind's flow.
TYPED_TEST_SUITE(ItemFlowTest, Kinds);

// Left undefined on purpose of matching: a pointer of another shape than the one below stops the
// build instead of giving a wrong type.
template <class Method>
struct CallTypes;
// Matches a member that takes its request by value together with a callback for the same request
// type, and hands out that type.
template <class C, class R, class S>
struct CallTypes<int32_t (C::*)(R, ApiCallback<R, S>)> {
  using Request = R;
};
// RequestOf<RemindFlow::kTeamCreate> is the request of PostTeamRemindNoteCreate, so tests need not
// spell the type per kind. Passing the pointer as an "auto" value also sheds the const of the
// constexpr member; with decltype of the member itself the specialization above would not match.
template <auto Method>
using RequestOf = typename CallTypes<decltype(Method)>::Request;

// One personal note followed through its life. The steps build on each other: the ids from the
// first answer feed the listing, the modification and the move, so they can't be reordered. The
// sizes are asserted before an element is read, because a wrong index would crash the run instead
// of failing it.
TYPED_TEST(ItemFlowTest, PersonalNotesSyncWithTheirImages) {
  using Flow = TypeParam;
  this->Image("one.png");
  this->Image("two.png");

  // A folder, a note in it and two items, all new: the children name their
  // parents by local id.
  auto recursive = this->Signed(RequestOf<Flow::kRecursive>());
  recursive.folders.emplace_back();
  recursive.folders[0].folder_name = u"夹";
  // "lf" is made up by the client. The note below repeats it as its parent, and the items repeat
  // the note's "ln" in the same way.
  recursive.folders[0].local_folder_id = u"lf";
  recursive.notes.emplace_back();
  recursive.notes[0].title = u"便签";
  recursive.notes[0].local_note_id = u"ln";
  recursive.notes[0].local_folder_id = u"lf";
  // The loop variable is a std::u16string, so the comparison with u"lc1" below compares text and
  // not pointers.
  for (const std::u16string id : {u"lc1", u"lc2"}) {
    auto& chunk = recursive.chunks.emplace_back();
    chunk.local_chunk_id = id;
    chunk.local_note_id = u"ln";
    // "lc1" shows one.png and "lc2" two.png, which lets the later steps tell the items apart by
    // their storage requests.
    chunk.content = Content({id == u"lc1" ? u"one.png" : u"two.png"});
  }
  auto created = Call(this->user(), Flow::kRecursive, recursive);
  ASSERT_EQ(created.code, kCodeOperationSuccess) << nbase::WideToUtf8(created.msg);
  ASSERT_EQ(created.folders.size(), 1u);
  ASSERT_EQ(created.notes.size(), 1u);
  ASSERT_EQ(created.chunks.size(), 2u);
  EXPECT_EQ(created.folders[0].local_folder_id, u"lf");
  EXPECT_EQ(created.notes[0].local_note_id, u"ln");
  // The note was sent with a local folder id only; the service's id in the answer shows that the
  // parent was resolved within the same call.
  EXPECT_EQ(created.notes[0].folder_id, created.folders[0].folder_id);
  EXPECT_EQ(created.chunks[1].local_chunk_id, u"lc2");
  EXPECT_EQ(created.chunks[1].note_id, created.notes[0].note_id);
  // One HEAD and one PUT per image. The set does not prove their order, but a repeated request
  // would show up.
  EXPECT_EQ(this->Storage(), (std::multiset<std::string>{"HEAD /one.png", "PUT /one.png",
                                                         "HEAD /two.png", "PUT /two.png"}));

  // Pages of one.
  auto page = this->Signed(RequestOf<Flow::kUserChunks>());
  page.limit = 1;
  std::vector<std::u16string> listed;
  // The guard ends the loop after five pages, so a list that keeps answering "on" fails the
  // comparison below instead of hanging the test.
  for (int guard = 0; guard < 5; ++guard) {
    auto got = Call(this->user(), Flow::kUserChunks, page);
    ASSERT_EQ(got.code, kCodeOperationSuccess);
    for (const auto& chunk : got.chunks) listed.push_back(chunk.chunk_id);
    if (got.more != u"on") break;
    // The cursor of one answer goes into the next request; the rest of the request stays as it
    // was.
    page.cursor = got.next_cursor;
  }
  // Equal vectors mean creation order, no item lost between the pages and none listed twice.
  EXPECT_EQ(listed,
            (std::vector<std::u16string>{created.chunks[0].chunk_id, created.chunks[1].chunk_id}));

  // One new item paired by its local id, the first changed, the second deleted.
  auto modify = this->Signed(RequestOf<Flow::kFullModify>());
  modify.note.note_id = created.notes[0].note_id;
  modify.note.folder_id = created.folders[0].folder_id;
  modify.note.title = u"新题";
  // This item has a local id and no content, so it brings no image into the checks that follow.
  modify.new_chunks.emplace_back().local_chunk_id = u"lc3";
  modify.update_chunks.emplace_back().chunk_id = created.chunks[0].chunk_id;
  // The changed item goes on naming one.png; the recent list relies on that.
  modify.update_chunks[0].content = Content({u"one.png"});
  modify.delete_chunks = {created.chunks[1].chunk_id};
  auto modified = Call(this->user(), Flow::kFullModify, modify);
  ASSERT_EQ(modified.code, kCodeOperationSuccess) << nbase::WideToUtf8(modified.msg);
  // Of the three changes, just the new item comes back, since it is the one whose service id the
  // caller doesn't know yet.
  ASSERT_EQ(modified.chunks.size(), 1u);
  EXPECT_EQ(modified.chunks[0].local_chunk_id, u"lc3");
  // Forgets the storage traffic of the modification, so that the next look sees the recent list
  // alone.
  this->Storage();

  // The recent list reports the deleted item but fetches only live images.
  fs::remove(this->images_ + "one.png");
  // This image goes too, though its item is deleted: a wrong fetch would then show as "GET
  // /two.png" instead of being hidden by a local file.
  fs::remove(this->images_ + "two.png");
  auto recent = Call(this->user(), Flow::kUserRecent, this->Signed(RequestOf<Flow::kUserRecent>()));
  ASSERT_EQ(recent.code, kCodeOperationSuccess);
  int deleted = 0;
  // The comparison adds 1 for an item with a deletion time and 0 for a live one.
  for (const auto& chunk : recent.chunks) deleted += chunk.delete_at != 0;
  EXPECT_EQ(deleted, 1);
  // The changed "lc1", the deleted "lc2" and the new "lc3".
  EXPECT_EQ(recent.chunks.size(), 3u);
  // "lc2" is deleted and "lc3" has no content, which leaves one image to fetch.
  EXPECT_EQ(this->Storage(), (std::multiset<std::string>{"GET /one.png"}));
  EXPECT_TRUE(fs::exists(this->images_ + "one.png"));

  // The live item moves to a team note; its image goes up with it.
  const std::u16string team_id = this->MakeTeam();
  auto team_note = this->Signed(RequestOf<Flow::kTeamCreate>());
  team_note.team_id = team_id;
  auto made = Call(this->team(), Flow::kTeamCreate, team_note);
  ASSERT_EQ(made.code, kCodeOperationSuccess) << nbase::WideToUtf8(made.msg);
  // The move sends its own content with an image the item did not hold before. An upload of
  // three.png therefore proves that the names come from to_chunks and not from the stored item.
  this->Image("three.png");
  // Drops the GET and whatever the team calls caused, so the look after the move holds the move's
  // requests alone.
  this->Storage();
  auto move = this->Signed(RequestOf<Flow::kMoveToTeam>());
  move.from_chunk_ids = {created.chunks[0].chunk_id};
  move.to_team_id = team_id;
  move.to_note_id = made.note.note_id;
  move.to_chunks.emplace_back().content = Content({u"three.png"});
  auto moved = Call(this->user(), Flow::kMoveToTeam, move);
  ASSERT_EQ(moved.code, kCodeOperationSuccess) << nbase::WideToUtf8(moved.msg);
  ASSERT_EQ(moved.chunks.size(), 1u);
  EXPECT_EQ(moved.chunks[0].team_id, team_id);
  EXPECT_EQ(this->Storage(), (std::multiset<std::string>{"HEAD /three.png", "PUT /three.png"}));
  // A fresh request without limit or cursor. "lc1" went to the team and "lc2" was deleted, so
  // "lc3" is what remains on the personal side.
  auto left = Call(this->user(), Flow::kUserChunks, this->Signed(RequestOf<Flow::kUserChunks>()));
  ASSERT_EQ(left.chunks.size(), 1u);
  EXPECT_EQ(left.chunks[0].chunk_id, modified.chunks[0].chunk_id);
}

// One team note is created, extended, deleted, recovered and turned into a personal note. The
// calls name it by made.note.note_id throughout, so a recovery that gave it a new id would break
// the last step.
TYPED_TEST(ItemFlowTest, TeamNotesCreateBatchRecoverAndLeaveTheTeam) {
  using Flow = TypeParam;
  const std::u16string team_id = this->MakeTeam();
  this->Image("team.png");
  // Starts a new look, so the creation below is judged by its own requests.
  this->Storage();

  // A team note created with items uploads their images.
  auto create = this->Signed(RequestOf<Flow::kTeamCreate>());
  create.team_id = team_id;
  create.note.title = u"团队便签";
  create.chunks.emplace_back().content = Content({u"team.png"});
  auto made = Call(this->team(), Flow::kTeamCreate, create);
  ASSERT_EQ(made.code, kCodeOperationSuccess) << nbase::WideToUtf8(made.msg);
  EXPECT_EQ(made.note.team_id, team_id);
  ASSERT_EQ(made.chunks.size(), 1u);
  EXPECT_EQ(this->Storage(), (std::multiset<std::string>{"HEAD /team.png", "PUT /team.png"}));

  // A member of another team sees nothing of it.
  auto stranger = this->Signed(RequestOf<Flow::kTeamChunks>(), 1);
  // User 1 signs with their own identity but names the team of user 0, so the refusal comes from
  // the missing membership and not from a bad sign-in.
  stranger.team_id = team_id;
  EXPECT_EQ(Call(this->team(), Flow::kTeamChunks, stranger).code, kCodeOperationFailed);

  // Two items without content in one call. They hang on the note by its service id, and their
  // local ids serve to pair the answers.
  auto batch = this->Signed(RequestOf<Flow::kTeamOpcs>());
  batch.team_id = team_id;
  for (const std::u16string id : {u"a", u"b"}) {
    auto& chunk = batch.chunks.emplace_back();
    chunk.local_chunk_id = id;
    chunk.note_id = made.note.note_id;
  }
  auto added = Call(this->team(), Flow::kTeamOpcs, batch);
  ASSERT_EQ(added.code, kCodeOperationSuccess) << nbase::WideToUtf8(added.msg);
  ASSERT_EQ(added.chunks.size(), 2u);
  // The second answer is "b", so the answers keep the order of the request.
  EXPECT_EQ(added.chunks[1].local_chunk_id, u"b");

  auto drop = this->Signed(RequestOf<Flow::kTeamDelete>());
  drop.team_id = team_id;
  drop.note_id = made.note.note_id;
  EXPECT_EQ(Call(this->team(), Flow::kTeamDelete, drop).code, kCodeOperationSuccess);
  // The recovery carries its own items. The note held three before the deletion, one from its
  // creation and two from the batch; one is sent here, and one comes back.
  auto recover = this->Signed(RequestOf<Flow::kTeamRecover>());
  recover.team_id = team_id;
  recover.note_id = made.note.note_id;
  recover.chunks.emplace_back();
  auto back = Call(this->team(), Flow::kTeamRecover, recover);
  ASSERT_EQ(back.code, kCodeOperationSuccess) << nbase::WideToUtf8(back.msg);
  // The recovered note keeps its id, which the next call depends on.
  EXPECT_EQ(back.note_id, made.note.note_id);
  ASSERT_EQ(back.chunks.size(), 1u);

  auto to_private = this->Signed(RequestOf<Flow::kToPrivate>());
  to_private.team_id = team_id;
  to_private.note_id = made.note.note_id;
  // The personal note takes its title from user_note; the team note was called something else, so
  // the check below can tell them apart.
  to_private.user_note.title = u"我的";
  to_private.chunks.emplace_back();
  // Two items are sent although the recovered note has one, and the answer follows the request.
  to_private.chunks.emplace_back();
  auto mine = Call(this->team(), Flow::kToPrivate, to_private);
  ASSERT_EQ(mine.code, kCodeOperationSuccess) << nbase::WideToUtf8(mine.msg);
  EXPECT_EQ(mine.note.title, u"我的");
  EXPECT_EQ(mine.chunks.size(), 2u);
  // Reads the result back from the personal side. This test made no other personal note, so
  // exactly one may be listed, under the id the conversion answered.
  auto notes = Call(this->user(), Flow::kUserNotes, this->Signed(RequestOf<Flow::kUserNotes>()));
  ASSERT_EQ(notes.notes.size(), 1u);
  EXPECT_EQ(notes.notes[0].note_id, mine.note.note_id);
}

// The service applies a create whose answer never arrives: the caller sees a
// failure, the item is there.
TYPED_TEST(ItemFlowTest, AnswerLostAfterApply) {
  using Flow = TypeParam;
  const std::u16string team_id = this->MakeTeam();
  auto create = this->Signed(RequestOf<Flow::kTeamCreate>());
  create.team_id = team_id;
  auto made = Call(this->team(), Flow::kTeamCreate, create);
  ASSERT_EQ(made.code, kCodeOperationSuccess);

  // The fault is added after the team and the note exist, so just the calls from here on can meet
  // it.
  Fault lost;
  lost.kind = Fault::Kind::kStatus;
  lost.status = 502;
  // The handler runs first and the 502 then takes the place of its answer; without this flag the
  // item would not be stored.
  lost.after_handler = true;
  // The flow holds a pointer to a member of ApiPaths, so the constants are viewed as that type
  // before the path is read. The fault is tied to this path, and the listing below is answered
  // normally.
  lost.path =
      nbase::WideToUtf8(static_cast<const ApiPaths&>(*gAppConstants).*Flow::kChunkCreatePath);
  this->server().AddFault(lost);
  auto item = this->Signed(RequestOf<Flow::kTeamChunkCreate>());
  item.team_id = team_id;
  item.note_id = made.note.note_id;
  item.chunk.content = u"kept";
  // A lost answer is kCodeRequestFailed, unlike the kCodeOperationFailed that the service's own
  // refusal gives in the team test. A caller can't conclude from it that nothing was stored.
  EXPECT_EQ(Call(this->team(), Flow::kTeamChunkCreate, item).code, kCodeRequestFailed);

  auto list = this->Signed(RequestOf<Flow::kTeamChunks>());
  list.team_id = team_id;
  auto listed = Call(this->team(), Flow::kTeamChunks, list);
  // Exactly one item: the create took effect, and it did so once.
  ASSERT_EQ(listed.chunks.size(), 1u);
  EXPECT_EQ(listed.chunks[0].content, u"kept");
}

using TodoDoneTest = ItemFlowTest<TodoFlow>;

// Done sets the done state and creates the copies in the item's note; undone
// takes it back and reorders.
TEST_F(TodoDoneTest, DoneWithCopiesThenUndone) {
  const std::u16string team_id = MakeTeam();
  auto create = Signed(PostTeamTodoNoteCreateRequest());
  create.team_id = team_id;
  create.chunks.emplace_back().content = u"每周";
  auto made = Call(team(), &ApiClientForTeamTodoNote::PostTeamTodoNoteCreate, create);
  ASSERT_EQ(made.code, kCodeOperationSuccess);

  auto done = Signed(PostTeamTodoChunkDoRequest());
  done.team_id = team_id;
  done.chunk_id = made.chunks[0].chunk_id;
  // The has_ flags go with the groups of fields set below them; the personal call at the end
  // leaves both unset.
  done.has_do_info = true;
  done.done = u"on";
  done.done_at = 5;
  done.doer_id = u"u1";
  done.doer_username = u"13900000001";
  done.has_constant_at = true;
  done.constant_at = u"2026-01-08";
  done.done_chunks.emplace_back().content = u"副本";
  auto did = Call(team(), &ApiClientForTeamTodoNote::PostTeamTodoChunkDo, done);
  ASSERT_EQ(did.code, kCodeOperationSuccess) << nbase::WideToUtf8(did.msg);
  EXPECT_EQ(did.origin_chunk.done, u"on");
  EXPECT_EQ(did.origin_chunk.constant_at, u"2026-01-08");
  // Derived from doer_username: of the 11 characters of 13900000001 the first three and the last
  // four stay, and the four between become stars.
  EXPECT_EQ(did.origin_chunk.doer_fuzzy_username, u"139****0001");
  ASSERT_EQ(did.done_chunks.size(), 1u);
  // The copy was sent without a note id; it lands in the note of the item that was done.
  EXPECT_EQ(did.done_chunks[0].note_id, made.note.note_id);
  EXPECT_EQ(did.done_chunks[0].content, u"副本");

  auto undone = Signed(PostTeamTodoChunkModifyUnDoneRequest());
  undone.team_id = team_id;
  undone.chunk_id = made.chunks[0].chunk_id;
  undone.done = u"off";
  undone.closed = u"off";
  // A value the item did not have before, so the answer shows that the same call also reorders.
  undone.sort = 7;
  auto undid = Call(team(), &ApiClientForTeamTodoNote::PostTeamTodoChunkModifyUnDone, undone);
  ASSERT_EQ(undid.code, kCodeOperationSuccess) << nbase::WideToUtf8(undid.msg);
  EXPECT_EQ(undid.origin_chunk.done, u"off");
  EXPECT_EQ(undid.origin_chunk.sort, 7);
  // The copy made by the earlier call is not reported again here.
  EXPECT_TRUE(undid.done_chunks.empty());

  // The personal side, with only the chunk id.
  auto note = Signed(PostUserTodoNoteCreateRequest());
  note.chunks.emplace_back();
  auto personal = Call(user(), &ApiClientForUserTodoNote::PostUserTodoNoteCreate, note);
  ASSERT_EQ(personal.code, kCodeOperationSuccess);
  auto mine = Signed(PostUserTodoChunkDoRequest());
  mine.chunk_id = personal.chunks[0].chunk_id;
  auto plain = Call(user(), &ApiClientForUserTodoNote::PostUserTodoChunkDo, mine);
  ASSERT_EQ(plain.code, kCodeOperationSuccess) << nbase::WideToUtf8(plain.msg);
  EXPECT_EQ(plain.origin_chunk.chunk_id, mine.chunk_id);
  // No copies were sent, so none come back.
  EXPECT_TRUE(plain.done_chunks.empty());
}

// Every content a request carries.
template <class R>
void SetContents(R& r, const std::u16string& content) {
  // A generic lambda, so that the test for "content" depends on the element type. A list whose
  // elements have none, such as one of ids, compiles and is left alone.
  auto each = [&](auto& list) {
    for (auto& item : list) {
      if constexpr (requires { item.content; }) item.content = content;
    }
  };
  // A member the request lacks drops its branch at compile time. Only elements already present are
  // filled, so Check adds one to each list first. A request type with a list under a new name
  // needs a line both here and there.
  if constexpr (requires { r.content; }) r.content = content;
  if constexpr (requires { r.chunk.content; }) r.chunk.content = content;
  if constexpr (requires { r.chunks; }) each(r.chunks);
  if constexpr (requires { r.to_chunks; }) each(r.to_chunks);
  if constexpr (requires { r.new_chunks; }) each(r.new_chunks);
  if constexpr (requires { r.update_chunks; }) each(r.update_chunks);
  if constexpr (requires { r.done_chunks; }) each(r.done_chunks);
}

// The calls that upload their items' images first, by kind: all that carry item
// content but the personal whole-item changes of one field.
std::set<std::string> UploadingCalls() {
  // The set is 50 names: 21 for the teams, 24 for the personal side, one for reminders and four
  // for to-dos. The test looks a call up by this text, so a misspelt name would silently turn its
  // check into the opposite one.
  std::set<std::string> calls;
  // Held as std::string, because joining plain literals with "+" would not compile.
  for (const std::string kind : {"Remind", "TimeAxis", "Todo"}) {
    for (const char* call : {"NoteCreate", "NoteCopyToTeam", "NoteRecover", "ChunkCreate",
                             "ChunkModify", "ChunksOpcs", "ChunksMoveToTeam"}) {
      calls.insert("PostTeam" + kind + call);
    }
    // The personal side differs from the team's: items are created by "ChunksCreate", in the
    // plural, and the recursive create and the full modification come on top.
    for (const char* call :
         {"NoteCreate", "NoteCopyToTeam", "NoteRecover", "ChunksCreate", "ChunkModify",
          "DatasRecursiveCreate", "NoteFullModify", "ChunksMoveToTeam"}) {
      calls.insert("PostUser" + kind + call);
    }
  }
  calls.insert("PostUserRemindChunkModifyContentAndRemind");
  // These two calls exist on both sides, but for to-dos alone.
  for (const std::string side : {"Team", "User"}) {
    calls.insert("Post" + side + "TodoChunkModifyContent");
    calls.insert("Post" + side + "TodoChunkDo");
  }
  return calls;
}

// Sends each call from the client lists once and holds the outcome against uploading_. A single
// user is enough, since the calls are not expected to succeed, just to stop before or after the
// first API request.
class ItemUploadStepsTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    SeedUsers(1);
  }
  // Sends |request| with every content naming an image that is nowhere; the
  // upload calls answer "UploadImageFailed" and send nothing.
  template <class Client, class Request, class Response>
  void Check(const std::string& stem, Client& client,
             int32_t (Client::*method)(Request, ApiCallback<Request, Response>)) {
    // The checks are shared by all the calls, so a failure has to name the one it came from.
    SCOPED_TRACE(stem);
    Request request = As(0, Request());
    if constexpr (requires { request.image_folder; }) {
      // The folder itself is real; it is the image in it that is missing.
      request.image_folder = nbase::Utf8ToWide(standin_.folder());
    }
    // The requires-expression only asks whether the form compiles and adds nothing; the
    // emplace_back behind it does the adding. Lists of plain ids have no "content" and stay empty.
    auto one = [](auto& list) {
      if constexpr (requires { list.emplace_back().content; }) list.emplace_back();
    };
    if constexpr (requires { request.chunks; }) one(request.chunks);
    if constexpr (requires { request.to_chunks; }) one(request.to_chunks);
    if constexpr (requires { request.new_chunks; }) one(request.new_chunks);
    if constexpr (requires { request.update_chunks; }) one(request.update_chunks);
    if constexpr (requires { request.done_chunks; }) one(request.done_chunks);
    // Comes after the lists got their element, since it fills what is there.
    SetContents(request, Content({u"nowhere.png"}));
    server().ClearRequestLog();
    const Response response = Call(client, method, request);
    int api_requests = 0;
    // Storage requests are left out: the count tells whether the call itself reached the service.
    for (const auto& logged : server().RequestLog()) api_requests += !logged.storage;
    // An uploading call has to fail on the client: its own code and message, a duration of 0 and
    // no API request. The other calls ignore the image and go out once; as the request is nearly
    // empty, they may fail there in some other way.
    if (uploading_.count(stem)) {
      EXPECT_EQ(response.code, kCodeUploadImageFailed);
      EXPECT_EQ(response.msg, u"upload");
      EXPECT_EQ(response.duration, 0);
      EXPECT_EQ(api_requests, 0);
    } else {
      EXPECT_NE(response.code, kCodeUploadImageFailed);
      EXPECT_EQ(api_requests, 1);
    }
  }

  const std::set<std::string> uploading_ = UploadingCalls();
};

TEST_F(ItemUploadStepsTest, EveryCallUploadsAsItsListSays) {
// The call lists pass five arguments per entry, so each macro must take five, though Stem is the
// one it uses: as text for the lookup and as the name of the method.
#define ZP_CHECK_TEAM_REMIND(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForTeamRemindNote::GetInstance(), &ApiClientForTeamRemindNote::Stem);
#define ZP_CHECK_USER_REMIND(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForUserRemindNote::GetInstance(), &ApiClientForUserRemindNote::Stem);
#define ZP_CHECK_TEAM_TIME_AXIS(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForTeamTimeAxisNote::GetInstance(), &ApiClientForTeamTimeAxisNote::Stem);
#define ZP_CHECK_USER_TIME_AXIS(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForUserTimeAxisNote::GetInstance(), &ApiClientForUserTimeAxisNote::Stem);
#define ZP_CHECK_TEAM_TODO(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForTeamTodoNote::GetInstance(), &ApiClientForTeamTodoNote::Stem);
#define ZP_CHECK_USER_TODO(Stem, Path, Request, Response, Steps) \
  Check(#Stem, ApiClientForUserTodoNote::GetInstance(), &ApiClientForUserTodoNote::Stem);
  // Each list applies the macro to its entries, so a call added to a list is checked without a
  // change here. Until UploadingCalls names it, it is expected not to upload.
  ZP_TEAM_REMIND_NOTE_CALLS(ZP_CHECK_TEAM_REMIND)
  ZP_USER_REMIND_NOTE_CALLS(ZP_CHECK_USER_REMIND)
  ZP_TEAM_TIME_AXIS_NOTE_CALLS(ZP_CHECK_TEAM_TIME_AXIS)
  ZP_USER_TIME_AXIS_NOTE_CALLS(ZP_CHECK_USER_TIME_AXIS)
  ZP_TEAM_TODO_NOTE_CALLS(ZP_CHECK_TEAM_TODO)
  ZP_USER_TODO_NOTE_CALLS(ZP_CHECK_USER_TODO)
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// A list answer with one bad item is a "ParseError" as a whole: no image of the
// good items is fetched and no item reaches the caller.
class ItemBadAnswerTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    SeedUsers(1);
  }
  // The handler reads bad_ when a request arrives, not when it is registered, so the test can
  // switch the answer between two calls. It keeps a pointer to the fixture, which must therefore
  // outlive the requests.
  void AddEndpoints(standin::StandInServer& server) override {
    server.Handle(u"/api/v1/user/todo_chunks",
                  [this](standin::StandInRequest&, standin::StandInAnswer& answer) {
                    GetUserTodoChunksResponse page;
                    page.more = u"off";
                    page.chunks.resize(2);
                    // The good item comes first in the page, so a reader that fetched images item
                    // by item would already have asked for this one before it met the bad item.
                    page.chunks[0].content = Content({u"good.png"});
                    answer.SetData(page);
                    // Changed in the JSON after SetData, because the integer field of the record
                    // could not hold 3.0.
                    JsonValue& sort = answer.data()[u"chunks"][1][u"sort"];
                    if (bad_) {
                      // Equal to 3 in value but stored as a double, which is enough for the item
                      // to be refused.
                      sort.SetDouble(3.0);
                    } else {
                      sort.SetInt64(3);
                    }
                  });
  }
  std::multiset<std::string> Fetched() { return StorageSinceLastLook(server()); }
  // Starts out bad; the test clears it for its second half.
  bool bad_ = true;
};

TEST_F(ItemBadAnswerTest, OneBadItemFailsThePageWithoutDownloads) {
  GetUserTodoChunksRequest request = As(0, GetUserTodoChunksRequest());
  request.image_folder = nbase::Utf8ToWide(standin_.folder());
  // Sends the same request each time, so the two results can differ by the answer alone.
  auto list = [&] {
    return Call(ApiClientForUserTodoNote::GetInstance(),
                &ApiClientForUserTodoNote::GetUserTodoChunks, request);
  };
  // Forgets the traffic of the set-up before the first look.
  server().ClearRequestLog();
  auto page = list();
  EXPECT_EQ(page.code, kCodeParseError);
  EXPECT_TRUE(Fetched().empty());

  // The same page with an integer sort is read, and the good item's image fetched.
  bad_ = false;
  page = list();
  EXPECT_EQ(page.code, kCodeOperationSuccess);
  EXPECT_EQ(page.chunks.size(), 2u);
  // Shows that the empty set above was due to the bad item, since the image is fetched once the
  // page can be read.
  EXPECT_EQ(Fetched(), (std::multiset<std::string>{"GET /good.png"}));
}

}  // namespace
}  // namespace zettrapad
