/*
 * Serves notes made up of items, in three kinds (reminders, timelines and to-dos), for personal
 * and team owners from one set of templates. A POST runs through Post, which reads the body, takes
 * the lock, settles the owner and checks the team right; a GET list runs through List. Rows keep
 * their content as JSON, a note in its header and an item in its wire text, while ids, times and
 * kind sit in columns that the queries use. An item row has no owner, so it is found by joining
 * its note. Deleting only marks a row, which the recent lists and late edits of deleted personal
 * notes depend on.
 */
#include "service/endpoints/item_note_endpoints.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/base/string_util.h"
#include "service/endpoints/endpoint_helpers.h"
#include "service/endpoints/folder_endpoints.h"
#include "service/endpoints/note_store.h"
#include "service/endpoints/team_endpoints.h"
#include "service/standin_server.h"
#include "src/module/client/item_calls.h"

namespace zettrapad::standin {
namespace {

// The seq column is the page position of the item lists; AUTOINCREMENT keeps a number from being
// reused, so an old cursor cannot come to point at a newer item. The wire column holds the item's
// JSON, and a delete_at of 0 means live.
constexpr const char* kItemSchema[] = {
    "CREATE TABLE IF NOT EXISTS items(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "chunk_id TEXT UNIQUE NOT NULL, note_id TEXT NOT NULL, kind TEXT NOT NULL, "
    "wire TEXT NOT NULL, update_at INTEGER NOT NULL, delete_at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS items_by_note ON items(note_id, seq)",
    "CREATE INDEX IF NOT EXISTS items_by_update ON items(update_at)",
};

// Declared without a body, so using a kind that has no specialisation fails to compile. kNoteType
// is stored in the note and item rows, while kWord goes into the request paths; the two are not
// interchangeable.
template <class Kind>
struct KindNames;
template <>
struct KindNames<RemindKind> {
  static constexpr const char* kNoteType = "remind_note";
  static constexpr const char16_t* kWord = u"remind";
};
template <>
struct KindNames<TimeAxisKind> {
  static constexpr const char* kNoteType = "timeline_note";
  static constexpr const char16_t* kWord = u"timeline";
};
template <>
struct KindNames<TodoKind> {
  static constexpr const char* kNoteType = "todo_note";
  static constexpr const char16_t* kWord = u"todo";
};

// The type of the row that stands for a to-do inbox in the notes table.
constexpr char kInboxNoteType[] = "todo_box";

// Returns false so that a helper answering bool can refuse and return in one statement; handlers
// that return nothing cast the result to void.
bool Refuse(StandInAnswer& answer, const char16_t* why) {
  answer.Fail(u"OperationFailed", why);
  return false;
}

// The caller holds the lock. A personal caller owns its notes; a team caller
// must be a member of the team.
std::optional<Owner> OwnerOf(StandInState& state, const StandInRequest& request, bool team,
                             const std::u16string& team_id, StandInAnswer& answer) {
  // On the personal side the team id is not looked at, so a stray one in the request has no
  // effect.
  if (!team) return Owner{request.user_id, {}};
  // An empty team id must be refused, because an Owner without a team stands for the personal
  // side. On failure the answer is already filled in, and the caller just returns.
  if (team_id.empty() || TeamRoleOf(state, U(team_id), request.user_id).empty()) {
    Refuse(answer, u"没有权限");
    return std::nullopt;
  }
  return Owner{request.user_id, U(team_id)};
}

// A user name with its middle hidden, as the service shows other members.
std::u16string FuzzyName(StandInState& state, const std::u16string& user_id) {
  std::vector<SqlRow> rows;
  state.Select("SELECT username FROM users WHERE user_id=?", {U(user_id)}, &rows);
  // An unknown user gives an empty name, not a refusal, so an item without a doer can still be
  // written.
  if (rows.empty()) return {};
  std::u16string name = W(rows[0][0]);
  // The head of three and the tail of four would overlap in a shorter name, which is returned as
  // it is. The eleven characters abcdefghijk become abc****hijk.
  if (name.size() < 7) return name;
  return name.substr(0, 3) + u"****" + name.substr(name.size() - 4);
}

// ---- Items ----

struct ItemRow {
  // One row as kItemColumns selects it; the members are in the order of the columns, since
  // SelectItems fills them by position.
  std::string chunk_id;
  std::string note_id;
  std::string wire;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t seq = 0;
};

// Ends in WHERE, so a condition has to be added. The notes table is aliased n for the owner
// condition, and the inner join drops an item whose note row does not exist.
constexpr char kItemColumns[] =
    "SELECT i.chunk_id, i.note_id, i.wire, i.update_at, i.delete_at, i.seq FROM items i "
    "JOIN notes n ON n.note_id=i.note_id WHERE ";

// The condition normally starts with OwnerWhere, whose user and team are the first two parameters;
// that is why the callers number their own from ?3.
std::vector<ItemRow> SelectItems(StandInState& state, const std::string& where,
                                 std::initializer_list<SqlValue> params) {
  std::vector<SqlRow> rows;
  state.Select(kItemColumns + where, params, &rows);
  std::vector<ItemRow> items;
  for (const SqlRow& r : rows) {
    items.push_back({r[0], r[1], r[2], ToInt(r[3]), ToInt(r[4]), ToInt(r[5])});
  }
  return items;
}

template <class Info>
Info InfoOf(const ItemRow& row) {
  Info info;
  ReadJsonText(W(row.wire), info);
  // The column wins over the time inside the JSON: MarkDeleted moves only the column, so after a
  // delete the JSON still has the older time.
  info.update_at = row.update_at;
  return info;
}

// Copies the request record's members into the stored item; the personal to-do
// create form adds only "create_at" to the block the item holds.
template <class Info, class Record>
void Assign(Info& info, const Record& record) {
  // Taken when the record is a base of the item (or the item type itself), so that one assignment
  // replaces just that part. The creation time is saved first because the assignment may overwrite
  // it: with 500 stored, a record carrying 0 leaves 500 and one carrying 700 sets 700.
  if constexpr (std::is_base_of_v<Record, Info>) {
    const int64_t created = info.create_at;
    static_cast<Record&>(info) = record;
    // A personal to-do item's whole form has a creation time it never
    // carries: the stored one stays.
    if (info.create_at == 0) info.create_at = created;
  } else {
    using Block = TodoItemAllInfo<UserSide>;
    // The record is wider than the item here, so only the block that both share is copied, and
    // what the record has beyond it is dropped.
    static_cast<Block&>(info) = static_cast<const Block&>(record);
  }
}

// Reads and writes the items of one kind on one side. The functions are static and take no lock;
// the handler calling them holds it.
template <class Kind, bool kTeam>
struct ItemStore {
  using Side = std::conditional_t<kTeam, TeamSide, UserSide>;
  using Info = ItemInfo<Kind, Side>;

  static void Finish(StandInState& state, Info& info) {
    // The word is worked out from the time and never taken from the request: a top_at of 0 gives
    // off, a positive one gives on. Records without this member skip the step.
    if constexpr (requires { info.top; }) info.top = info.top_at > 0 ? u"on" : u"off";
    // The hidden names are looked up again at each write, so an item shows the names as they were
    // when it was last written.
    if constexpr (requires { info.creater_fuzzy_username; }) {
      info.creater_fuzzy_username = FuzzyName(state, info.creater_id);
      info.doer_fuzzy_username = FuzzyName(state, info.doer_id);
    }
  }

  // |note_row| is the notes row an inserted item joins (the inbox's for an
  // inbox item, whose answered note id is empty).
  static void Write(StandInState& state, Info& info, int64_t now, bool insert,
                    const std::string& note_row = {}) {
    // Must run before the item is turned into JSON, otherwise the stored text would carry the old
    // derived members.
    Finish(state, info);
    // Set on the caller's record before it is serialised, so the JSON, the column and the answer
    // built from the record agree on one time.
    info.update_at = NextServiceTime(state, now);
    const std::string wire = U(WriteJsonText(info));
    if (insert) {
      state.Exec(
          "INSERT INTO items(chunk_id, note_id, kind, wire, update_at, delete_at) "
          "VALUES(?, ?, ?, ?, ?, 0)",
          {U(info.chunk_id), note_row.empty() ? U(info.note_id) : note_row,
           std::string(KindNames<Kind>::kNoteType), wire, info.update_at});
    } else {
      // Only the text and the time change. The note, the kind and delete_at stay, which is what
      // lets RefuseKeepingText write to a deleted item without bringing it back.
      state.Exec("UPDATE items SET wire=?, update_at=? WHERE chunk_id=?",
                 {wire, info.update_at, U(info.chunk_id)});
    }
  }

  static Info Insert(StandInState& state, const StoredNote& note,
                     const ItemCreate<Kind, Side>& record, int64_t now) {
    Info info;
    // The request's members go in first, and the owner, note id and item id are set after them, so
    // the request cannot choose those.
    Assign(info, record);
    if constexpr (kTeam) {
      info.team_id = W(note.team_id);
    } else {
      info.user_id = W(note.user_id);
    }
    // An inbox item answers with an empty note id, while its row still needs the inbox's real id
    // for the join; that id is passed to Write separately.
    info.note_id = note.note_type == kInboxNoteType ? std::u16string() : W(note.note_id);
    info.chunk_id = W(NewId());
    Write(state, info, now, true, note.note_id);
    return info;
  }

  // Finds a live item of this owner and kind. An id that belongs to another kind counts as not
  // found, so a reminder path cannot change a to-do.
  static std::optional<Info> Find(StandInState& state, const Owner& owner,
                                  const std::u16string& chunk_id) {
    auto rows = SelectItems(
        state, OwnerWhere(owner) + "AND i.chunk_id=?3 AND i.kind=?4 AND i.delete_at=0",
        {owner.user_id, owner.team_id, U(chunk_id), std::string(KindNames<Kind>::kNoteType)});
    if (rows.empty()) return std::nullopt;
    return InfoOf<Info>(rows[0]);
  }

  // A personal item of |owner| deleted here: a change of its text still goes
  // into its row (it stays deleted), where the computer that deleted it finds it.
  static std::optional<Info> FindDeletedPersonal(StandInState& state, const Owner& owner,
                                                 const std::u16string& chunk_id) {
    // The text of deleted items is kept for personal owners only; a team owner gets nothing here
    // and is simply refused.
    if (owner.team()) return std::nullopt;
    auto rows = SelectItems(
        state, OwnerWhere(owner) + "AND i.chunk_id=?3 AND i.kind=?4 AND i.delete_at>0",
        {owner.user_id, owner.team_id, U(chunk_id), std::string(KindNames<Kind>::kNoteType)});
    if (rows.empty()) return std::nullopt;
    return InfoOf<Info>(rows[0]);
  }

  // Filters by the item id alone, so the caller must first make sure that the item is the owner's,
  // as the handlers do with Find. The row stays, and the recent list reports the deletion from it.
  static void MarkDeleted(StandInState& state, const std::u16string& chunk_id, int64_t now) {
    // One time for both, as a note's delete (MarkNoteDeleted).
    const int64_t at = NextServiceTime(state, now);
    state.Exec("UPDATE items SET delete_at=?, update_at=? WHERE chunk_id=?", {at, at, U(chunk_id)});
  }

  static void MarkNoteItemsDeleted(StandInState& state, const std::string& note_id, int64_t now) {
    std::vector<SqlRow> rows;
    // Only live items are marked, so one deleted earlier keeps its own delete time.
    state.Select("SELECT chunk_id FROM items WHERE note_id=? AND delete_at=0", {note_id}, &rows);
    for (const SqlRow& row : rows) MarkDeleted(state, W(row[0]), now);
  }
};

// ---- Notes ----

template <class Kind, bool kTeam>
struct NoteStore {
  using Side = std::conditional_t<kTeam, TeamSide, UserSide>;
  using Header = ItemNoteCreate<Kind, Side>;
  using Answer = ItemNoteInfo<Side, Kind>;

  // The look of the note comes from its header JSON, while the ids, folders, type and creation and
  // update times come from the row's columns.
  static Answer AnswerOf(const StoredNote& note) {
    Header header;
    ReadJsonText(W(note.header), header);
    Answer answer;
    if constexpr (kTeam) {
      answer.team_id = W(note.team_id);
    } else {
      answer.user_id = W(note.user_id);
      answer.privacy = header.privacy;
    }
    // Copies only the look part of the header; the members set one by one around it are not
    // covered by this assignment.
    static_cast<NoteLookData&>(answer) = header;
    answer.parent_folder_id = W(note.parent_folder_id);
    answer.folder_id = W(note.folder_id);
    answer.fold_at = header.fold_at;
    answer.note_id = W(note.note_id);
    answer.note_type = W(note.note_type);
    // Worked out from top_at again, which is why MergeHeader can leave out a top word sent by the
    // caller.
    answer.top = header.top_at > 0 ? u"on" : u"off";
    answer.top_at = header.top_at;
    answer.create_at = note.create_at;
    answer.update_at = note.update_at;
    return answer;
  }

  // A note of |owner| in |folder_id| ("" for the top level).
  static StoredNote Insert(StandInState& state, const Owner& owner, const Header& header,
                           const std::u16string& folder_id, int64_t now) {
    StoredNote note;
    note.note_type = KindNames<Kind>::kNoteType;
    note.user_id = owner.user_id;
    note.team_id = owner.team_id;
    note.folder_id = U(folder_id);
    note.header = U(WriteJsonText(header));
    note.create_at = header.create_at;
    InsertNote(state, note, now);
    if (!note.folder_id.empty()) {
      if (auto folder = FolderOf(state, owner, note.folder_id)) {
        // Set after the insert, so it completes the returned record: the answer names the folder
        // above the note's folder.
        note.parent_folder_id = folder->parent_folder_id;
      }
    }
    return note;
  }

  // The kind's own note type goes into the lookup, so a note of another kind is not found under
  // this kind's paths.
  static std::optional<StoredNote> Find(StandInState& state, const Owner& owner,
                                        const std::u16string& note_id) {
    return FindNote(state, owner, U(note_id), KindNames<Kind>::kNoteType);
  }

  // The note an item names: the empty id of a to-do item is its owner's inbox,
  // a row of a type of its own (no list shows it) made when first used.
  static std::optional<StoredNote> FindForItem(StandInState& state, const Owner& owner,
                                               const std::u16string& note_id, int64_t now) {
    // Only an empty id on the to-do side means the inbox. An owner standing for all teams has no
    // single inbox, so it takes the ordinary lookup as well.
    if (!note_id.empty() || !std::is_same_v<Kind, TodoKind> || owner.all_teams) {
      return Find(state, owner, note_id);
    }
    // The id is derived from the owner, so the next call finds the row made by the first. User 7
    // gets inbox-u-7 and team 7 gets inbox-t-7; the letter keeps the two apart.
    const std::string inbox_id =
        owner.team_id.empty() ? "inbox-u-" + owner.user_id : "inbox-t-" + owner.team_id;
    if (auto inbox = FindNote(state, owner, inbox_id, kInboxNoteType)) return inbox;
    StoredNote inbox;
    inbox.note_id = inbox_id;
    inbox.note_type = kInboxNoteType;
    inbox.user_id = owner.user_id;
    inbox.team_id = owner.team_id;
    // An empty object rather than an empty text, as headers are read as JSON objects.
    inbox.header = "{}";
    // A failed insert returns no note, and the callers then refuse the item as they do for an
    // unknown note.
    if (!InsertNote(state, inbox, now)) return std::nullopt;
    return inbox;
  }
};

// The body's keys other than the ids replace the stored header's.
void MergeHeader(StoredNote& note, const JsonValue& body) {
  // Changes only the record in memory; the caller has to save it. With the header
  // {"title":"a","fold_at":5} and the body {"note_id":"n","title":"b"} the result has title b,
  // keeps fold_at 5 and gains no note_id.
  JsonDocument header;
  ParseJson(W(note.header), header);
  for (auto it = body.MemberBegin(); it != body.MemberEnd(); ++it) {
    const std::u16string_view name(it->name.GetString(), it->name.GetStringLength());
    // The ids live in columns of their own, and top is worked out from top_at, so copies in the
    // header could only disagree with them.
    if (name == u"team_id" || name == u"note_id" || name == u"folder_id" || name == u"top") {
      continue;
    }
    // Copied with the header's allocator, because the value must belong to the header document and
    // not to the request's.
    JsonValue value(it->value, header.GetAllocator());
    // The lookup returns a pointer to const, but the header is a local, writable document, so
    // casting the const away is valid. A value found is replaced whole; nested objects are not
    // merged.
    if (JsonValue* old = const_cast<JsonValue*>(FindJsonMember(header, name))) {
      *old = value;
    } else {
      header.AddMember(JsonValue(it->name, header.GetAllocator()), value, header.GetAllocator());
    }
  }
  note.header = U(SerializeJson(header));
}

// ---- Registration ----

template <class Request>
std::u16string TeamIdOf(const Request& body) {
  // A body without a team id gives an empty one, which OwnerOf ignores on the personal side and
  // refuses on the team side.
  if constexpr (requires { body.team_id; }) {
    return body.team_id;
  } else {
    return {};
  }
}

// The handler of a POST whose body reads as Request: |act| runs under the
// lock with the caller's owner (personal, or the body's team).
template <class Request, bool kTeam, class Act>
StandInHandler Post(StandInServer* self, Act act, ContentRight right = ContentRight::kManager) {
  return [self, act, right](StandInRequest& request, StandInAnswer& answer) {
    Request body;
    // Once read into the record, an absent time and one sent as 0 look alike. The flags are
    // therefore taken from the parsed JSON, and a done changes only what it really carries.
    if constexpr (requires { body.has_do_info; }) {
      // Which optional parts a done carries is told by their keys.
      body.has_do_info = FindJsonMember(request.json, u"done") != nullptr;
      body.has_constant_at = FindJsonMember(request.json, u"constant_at") != nullptr;
      body.has_create_at = FindJsonMember(request.json, u"create_at") != nullptr;
    }
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    // Taken before the owner is settled, since OwnerOf reads the team roles, and held until the
    // act has returned.
    auto lock = state.Lock();
    std::optional<Owner> owner = OwnerOf(state, request, kTeam, TeamIdOf(body), answer);
    if (!owner) return;
    // Tested on the team side only. ContentRight::kMember skips this test but not membership,
    // which OwnerOf has already required.
    if (kTeam && right == ContentRight::kManager &&
        !ManagesTeamContent(state, owner->team_id, owner->user_id)) {
      return (void)Refuse(answer, kNoContentRight);
    }
    act(state, *owner, request, body, answer);
  };
}

// Registers the calls of one kind on one side. The object is needed only while registering:
// handlers copy the server pointer and do not refer back to it.
template <class Kind, bool kTeam>
class KindEndpoints {
 public:
  using Side = std::conditional_t<kTeam, TeamSide, UserSide>;
  using Items = ItemStore<Kind, kTeam>;
  using Notes = NoteStore<Kind, kTeam>;
  using Info = typename Items::Info;

  explicit KindEndpoints(StandInServer& server) : server_(server), self_(&server) {}

  // For team reminders and the tail _note/create this gives /api/v1/team/remind_note/create.
  std::u16string Path(std::u16string_view tail) const {
    return std::u16string(kTeam ? u"/api/v1/team/" : u"/api/v1/user/") + KindNames<Kind>::kWord +
           std::u16string(tail);
  }
  // For personal to-dos and the tail _chunks this gives /api/v1/user/recent_todo_chunks.
  std::u16string RecentPath(std::u16string_view tail) const {
    return std::u16string(kTeam ? u"/api/v1/team/recent_" : u"/api/v1/user/recent_") +
           KindNames<Kind>::kWord + std::u16string(tail);
  }

  void Register() {
    RegisterLists();
    RegisterNoteChanges();
    RegisterItemChanges();
  }

 private:
  // The right defaults to manager, so a new team call stays closed to plain members unless it asks
  // for kMember.
  template <class Request, class Act>
  void HandlePost(const std::u16string& path, Act act,
                  ContentRight right = ContentRight::kManager) {
    server_.Handle(path, Post<Request, kTeam>(self_, act, right));
  }

  // Owner of a GET (the query's team on the team side).
  static std::optional<Owner> QueryOwner(StandInState& state, const StandInRequest& request,
                                         StandInAnswer& answer) {
    const std::string team_id = request.QueryValue("team_id");
    // A team list without a team id covers all the caller's teams; there is no single membership
    // to check, so OwnerOf is passed over.
    if (kTeam && team_id.empty()) return Owner{request.user_id, {}, true};
    return OwnerOf(state, request, kTeam, W(team_id), answer);
  }

  // The common frame of the lists: lock, owner, the echoed limit, then the fill function adds the
  // page. A refused owner ends the call before the response is built.
  template <class Response, class Fill>
  StandInHandler List(Fill fill) {
    return [self = self_, fill](StandInRequest& request, StandInAnswer& answer) {
      StandInState& state = self->state();
      auto lock = state.Lock();
      std::optional<Owner> owner = QueryOwner(state, request, answer);
      if (!owner) return;
      Response out;
      // Echoes the limit as it was sent; the number of items actually read comes from PageSize,
      // which may differ.
      out.limit = ToInt(request.QueryValue("limit"));
      if constexpr (requires { out.team_id; }) out.team_id = W(owner->team_id);
      fill(state, *owner, request, out);
      answer.SetData(out);
    };
  }

  void RegisterLists() {
    using NotesPage = std::conditional_t<kTeam, NotesPageResponse<ItemNoteInfo<Side, Kind>, true>,
                                         NotesPageResponse<ItemNoteInfo<Side, Kind>, false>>;
    using RecentNotes = RecentNotesResponse<WithDeleteAt<ItemNoteInfo<Side, Kind>>, kTeam>;
    server_.Handle(
        Path(u"_notes"), List<NotesPage>([](StandInState& state, const Owner& owner,
                                            const StandInRequest& request, NotesPage& out) {
          NotePage page =
              ListNotes(state, owner, KindNames<Kind>::kNoteType, request.QueryValue("cursor"),
                        ToInt(request.QueryValue("limit")));
          out.cursor = W(request.QueryValue("cursor"));
          out.next_cursor = W(page.next_cursor);
          out.more = page.more ? u"on" : u"off";
          for (const StoredNote& note : page.notes) out.notes.push_back(Notes::AnswerOf(note));
        }));
    server_.Handle(RecentPath(u"_notes"),
                   List<RecentNotes>([](StandInState& state, const Owner& owner,
                                        const StandInRequest& request, RecentNotes& out) {
                     // The time asked from is echoed in the answer and also serves as the start of
                     // the page.
                     out.update_at = ToInt(request.QueryValue("update_at"));
                     RecentPage page =
                         ListRecentNotes(state, owner, KindNames<Kind>::kNoteType, out.update_at,
                                         ToInt(request.QueryValue("limit")));
                     out.next_update_at = page.next_update_at;
                     out.more = page.more ? u"on" : u"off";
                     for (const StoredNote& note : page.notes) {
                       // The recent entry is the usual note answer plus a delete time: the base
                       // part is assigned first and the time added, so deleted notes can be told
                       // from live ones.
                       WithDeleteAt<ItemNoteInfo<Side, Kind>> entry;
                       static_cast<ItemNoteInfo<Side, Kind>&>(entry) = Notes::AnswerOf(note);
                       entry.delete_at = note.delete_at;
                       out.notes.push_back(std::move(entry));
                     }
                   }));
    using ChunksPage = ChunksPageResponse<Info, kTeam>;
    using RecentChunks = RecentChunksResponse<WithDeleteAt<Info>, kTeam>;
    server_.Handle(
        Path(u"_chunks"), List<ChunksPage>([](StandInState& state, const Owner& owner,
                                              const StandInRequest& request, ChunksPage& out) {
          const int64_t size = state.PageSize(ToInt(request.QueryValue("limit")));
          out.cursor = W(request.QueryValue("cursor"));
          // One row more than the page is read, to learn whether anything follows without a count.
          // With a size of 2, three rows mean more is on; the third is dropped and comes first on
          // the next page.
          auto rows =
              SelectItems(state,
                          OwnerWhere(owner) +
                              "AND i.kind=?3 AND i.delete_at=0 AND n.delete_at=0 AND i.seq>?4 "
                              "ORDER BY i.seq LIMIT ?5",
                          {owner.user_id, owner.team_id, std::string(KindNames<Kind>::kNoteType),
                           SeqOfCursor(request.QueryValue("cursor")), size + 1});
          const bool more = static_cast<int64_t>(rows.size()) > size;
          if (more) rows.pop_back();
          out.more = more ? u"on" : u"off";
          // The cursor names the last item given: after seq 41 it is c41, and the next page reads
          // seq above 41. An empty page returns the cursor it was asked with, so the caller keeps
          // its place.
          out.next_cursor = rows.empty() ? out.cursor : W("c" + std::to_string(rows.back().seq));
          for (const ItemRow& row : rows) out.chunks.push_back(InfoOf<Info>(row));
        }));
    server_.Handle(
        RecentPath(u"_chunks"),
        List<RecentChunks>([](StandInState& state, const Owner& owner,
                              const StandInRequest& request, RecentChunks& out) {
          const int64_t size = state.PageSize(ToInt(request.QueryValue("limit")));
          out.update_at = ToInt(request.QueryValue("update_at"));
          // There is no condition on delete_at, unlike in the plain list, because this one has to
          // report deletions too.
          auto rows = SelectItems(
              state,
              OwnerWhere(owner) + "AND i.kind=?3 AND i.update_at>=?4 ORDER BY i.update_at LIMIT ?5",
              {owner.user_id, owner.team_id, std::string(KindNames<Kind>::kNoteType), out.update_at,
               size + 1});
          const bool more = static_cast<int64_t>(rows.size()) > size;
          if (more) rows.pop_back();
          out.more = more ? u"on" : u"off";
          // The query includes its start time, so the next start is one past the last item given:
          // after a last time of 105 it is 106. An empty page leaves the start where it was.
          out.next_update_at = rows.empty() ? out.update_at : rows.back().update_at + 1;
          for (const ItemRow& row : rows) {
            WithDeleteAt<Info> entry;
            static_cast<Info&>(entry) = InfoOf<Info>(row);
            entry.delete_at = row.delete_at;
            out.chunks.push_back(std::move(entry));
          }
        }));
  }

  // Reads c41 as 41. An empty cursor, a lone c or another first letter gives 0, which starts from
  // the first item, as seq numbers begin at 1.
  static int64_t SeqOfCursor(const std::string& cursor) {
    return cursor.size() > 1 && cursor[0] == 'c' ? ToInt(cursor.substr(1)) : 0;
  }

  // A folder the note may be filed in ("" for the top level).
  static bool FolderKnown(StandInState& state, const Owner& owner, const std::u16string& folder_id,
                          StandInAnswer& answer) {
    // When this answers false the refusal is already written, so callers only return. They ask
    // before writing, so that an unknown folder leaves nothing half made.
    if (folder_id.empty() || FolderOf(state, owner, U(folder_id))) return true;
    return Refuse(answer, u"文件夹不存在");
  }

  // The side is a template argument of its own, not the class's, because a copy to a team makes a
  // team note from the personal paths and a move to private makes a personal one from the team
  // paths.
  template <class ItemSide, bool kItemTeam, class Records>
  static ItemNoteWithChunksResponse<Kind, ItemSide> CreateWithItems(
      StandInState& state, const Owner& owner, const ItemNoteCreate<Kind, ItemSide>& header,
      const std::u16string& folder_id, const Records& chunks, int64_t now) {
    StoredNote note = NoteStore<Kind, kItemTeam>::Insert(state, owner, header, folder_id, now);
    ItemNoteWithChunksResponse<Kind, ItemSide> out;
    for (const auto& chunk : chunks) {
      out.chunks.push_back(ItemStore<Kind, kItemTeam>::Insert(state, note, chunk, now));
    }
    // The note is read back so that the answer shows the row as stored; the inserted record is
    // only a fallback.
    std::optional<StoredNote> stored =
        NoteStore<Kind, kItemTeam>::Find(state, owner, W(note.note_id));
    out.note = NoteStore<Kind, kItemTeam>::AnswerOf(stored ? *stored : note);
    return out;
  }

  void RegisterNoteChanges();
  void RegisterPersonalNoteChanges();
  void RegisterItemChanges();
  void RegisterTodoChanges();

  // Some bodies have the item's id at the top and others inside the chunk; this is settled at
  // compile time, so ChangeItem can serve both.
  template <class Body>
  static std::u16string ChunkIdOf(const Body& body) {
    if constexpr (requires { body.chunk_id; }) {
      return body.chunk_id;
    } else {
      return body.chunk.chunk_id;
    }
  }

  // The batch's items for personal notes deleted here are still refused, and
  // kept as deleted items of those notes (the computer that deleted a note
  // lists them and keeps them in its bin entry).
  template <class Body>
  static void KeepInDeletedNotes(StandInState& state, const Owner& owner, const Body& body,
                                 int64_t now, StandInAnswer& answer) {
    for (const auto& chunk : body.chunks) {
      // Items for the inbox or for a live note are passed over; only those whose note is not found
      // go on to the lookup among deleted notes.
      if (chunk.note_id.empty() || Notes::Find(state, owner, chunk.note_id)) continue;
      auto gone =
          FindDeletedPersonalNote(state, owner, U(chunk.note_id), KindNames<Kind>::kNoteType);
      if (!gone) continue;
      // Deleted with its note, changed after that delete.
      const Info kept = Items::Insert(state, *gone, chunk, now);
      // Insert always makes a live row, so it is marked right afterwards with the note's delete
      // time. At least 1 is used, as 0 would mean live. The update time stays that of the insert,
      // later than the deletion, so a recent list read from then on includes it.
      state.Exec("UPDATE items SET delete_at=? WHERE chunk_id=?",
                 {std::max<int64_t>(gone->delete_at, 1), U(kept.chunk_id)});
      // The caller still refuses the batch; the flag records that rows changed all the same.
      answer.told_though_refused = true;
    }
  }

  // A change of a text (|apply|) of an item gone from here is refused, and
  // kept in the item's deleted row when it is a personal one.
  template <class Body, class Apply>
  static void RefuseKeepingText(StandInState& state, const Owner& owner, int64_t now,
                                const std::u16string& chunk_id, const Body& body, Apply apply,
                                StandInAnswer& answer) {
    // The lookup covers deleted personal items only. For a team item, or an id never stored,
    // nothing is written and only the refusal remains.
    if (std::optional<Info> gone = Items::FindDeletedPersonal(state, owner, chunk_id)) {
      apply(*gone, body);
      // Written as an update, which leaves delete_at alone: the item gets the new text and a new
      // update time but stays deleted.
      Items::Write(state, *gone, now, false);
      answer.told_though_refused = true;
    }
    Refuse(answer, u"事项不存在");
  }

  // A change of one item: |apply| changes the stored item; the team's whole-item
  // changes answer it. A change of its text (|kText|) is kept when it is gone.
  template <class Request, bool kText = false, class Apply>
  void ChangeItem(const std::u16string& path, bool answers_item, Apply apply,
                  ContentRight right = ContentRight::kManager) {
    HandlePost<Request>(
        path,
        [answers_item, apply](StandInState& state, const Owner& owner, StandInRequest& request,
                              const Request& body, StandInAnswer& answer) {
          // An item is changed in three steps: load the stored record, let apply edit the copy,
          // write it back. Members that apply does not touch keep their stored values.
          std::optional<Info> info = Items::Find(state, owner, ChunkIdOf(body));
          if (!info && kText) {
            return RefuseKeepingText(state, owner, request.now, ChunkIdOf(body), body, apply,
                                     answer);
          }
          if (!info) return (void)Refuse(answer, u"事项不存在");
          apply(*info, body);
          Items::Write(state, *info, request.now, false);
          // The copy is made after Write, so the answered item carries the new update time and
          // derived members.
          if (answers_item) {
            ChunkResponse<Info> out;
            out.chunk = *info;
            answer.SetData(out);
          }
        },
        right);
  }

  // A change of each listed item.
  template <class Request, class Apply>
  void ChangeItems(const std::u16string& path, Apply apply,
                   ContentRight right = ContentRight::kManager) {
    HandlePost<Request>(
        path,
        [apply](StandInState& state, const Owner& owner, StandInRequest& request,
                const Request& body, StandInAnswer&) {
          for (const auto& entry : body.chunks) {
            std::optional<Info> info = Items::Find(state, owner, entry.chunk_id);
            // An unknown or deleted item is skipped and the others are still changed, whereas
            // ChangeItem refuses the call when its one item is not found.
            if (!info) continue;
            apply(*info, entry);
            Items::Write(state, *info, request.now, false);
          }
        },
        right);
  }

  // Used only while registering; the pointer below is what the handlers copy.
  StandInServer& server_;
  StandInServer* self_;
};

template <class Kind, bool kTeam>
void KindEndpoints<Kind, kTeam>::RegisterNoteChanges() {
  using CreateRequest = std::conditional_t<kTeam, TeamBody<ItemNoteCreateRequest<Kind, TeamSide>>,
                                           ItemNoteCreateRequest<Kind, UserSide>>;
  HandlePost<CreateRequest>(
      Path(u"_note/create"), [](StandInState& state, const Owner& owner, StandInRequest& request,
                                const CreateRequest& body, StandInAnswer& answer) {
        const std::u16string folder = body.has_folder ? body.folder.folder_id : std::u16string();
        // The folder is checked before the note is inserted, so a refusal creates neither the note
        // nor its items.
        if (!FolderKnown(state, owner, folder, answer)) return;
        answer.SetData(CreateWithItems<Side, kTeam>(state, owner, body.note, folder, body.chunks,
                                                    request.now));
      });

  // The one-field changes write their keys into the note's header.
  auto change = [](StandInState& state, const Owner& owner, StandInRequest& request,
                   const auto& body, StandInAnswer& answer) {
    std::optional<StoredNote> note = Notes::Find(state, owner, body.note_id);
    if (!note) return (void)Refuse(answer, u"便签不存在");
    // Merges the raw JSON rather than the typed body, so only keys that were really sent change;
    // the body is used just to find the note.
    MergeHeader(*note, request.json);
    SaveNote(state, *note, request.now);
  };
  using TitleRequest =
      std::conditional_t<kTeam, PostTeamNoteModifyTitleRequest, PostUserNoteModifyTitleRequest>;
  using VisibilityRequest = std::conditional_t<kTeam, PostTeamNoteModifyVisibilityRequest,
                                               PostUserNoteModifyVisibilityRequest>;
  using ThemeRequest =
      std::conditional_t<kTeam, PostTeamNoteModifyThemeRequest, PostUserNoteModifyThemeRequest>;
  using TopRequest =
      std::conditional_t<kTeam, PostTeamNoteModifyTopRequest, PostUserNoteModifyTopRequest>;
  // A personal note's title is still refused when the note is deleted here,
  // and kept in its deleted row (the computer that deleted it lists it).
  HandlePost<TitleRequest>(
      Path(u"_note/modify_title"),
      [change](StandInState& state, const Owner& owner, StandInRequest& request,
               const TitleRequest& body, StandInAnswer& answer) {
        // A deleted personal note takes the new title into its row first. The shared change below
        // then finds no live note and refuses, so the caller sees the same refusal either way.
        if (!Notes::Find(state, owner, body.note_id)) {
          if (auto gone = FindDeletedPersonalNote(state, owner, U(body.note_id),
                                                  KindNames<Kind>::kNoteType)) {
            MergeHeader(*gone, request.json);
            SaveNote(state, *gone, request.now);
            answer.told_though_refused = true;
          }
        }
        change(state, owner, request, body, answer);
      });
  // Visibility and top are open to any team member, while title and theme keep the default and
  // need the manager's right.
  HandlePost<VisibilityRequest>(Path(u"_note/modify_visibility"), change, ContentRight::kMember);
  HandlePost<ThemeRequest>(Path(u"_note/modify_theme"), change);
  HandlePost<TopRequest>(Path(u"_note/modify_top"), change, ContentRight::kMember);
  // Only a personal note's answer has a privacy member, so the team side gets no such call.
  if constexpr (!kTeam) {
    HandlePost<PostUserNoteModifyPrivacyRequest>(Path(u"_note/modify_privacy"), change);
  }

  using DeleteRequest =
      std::conditional_t<kTeam, PostTeamNoteDeleteRequest, PostUserNoteDeleteRequest>;
  HandlePost<DeleteRequest>(
      Path(u"_note/delete"), [](StandInState& state, const Owner& owner, StandInRequest& request,
                                const DeleteRequest& body, StandInAnswer& answer) {
        std::optional<StoredNote> note = Notes::Find(state, owner, body.note_id);
        if (!note) return (void)Refuse(answer, u"便签不存在");
        MarkNoteDeleted(state, *note, request.now);
        // The items are marked as well, because the recent item list reads each item's own delete
        // time and would not report them from the note's alone.
        Items::MarkNoteItemsDeleted(state, note->note_id, request.now);
      });

  // Recover brings the note back with the items it is sent with.
  using RecoverRequest = ItemNoteRecoverRequest<Kind, Side>;
  HandlePost<RecoverRequest>(
      Path(u"_note/recover"), [](StandInState& state, const Owner& owner, StandInRequest& request,
                                 const RecoverRequest& body, StandInAnswer& answer) {
        // OwnerWhere is written for the notes alias n, which the UPDATE does not have; the owner
        // is therefore tested in a subselect that yields the note id.
        state.Exec(
            std::string("UPDATE notes SET delete_at=0, update_at=?5 WHERE note_id IN (SELECT "
                        "n.note_id FROM notes n WHERE ") +
                OwnerWhere(owner) + "AND n.note_id=?3 AND n.note_type=?4)",
            {owner.user_id, owner.team_id, U(body.note_id), std::string(KindNames<Kind>::kNoteType),
             NextServiceTime(state, request.now)});
        // The UPDATE does not tell whether a row matched. This lookup does: a foreign or unknown
        // id, or a note of another kind, is still not found and is refused.
        std::optional<StoredNote> note = Notes::Find(state, owner, body.note_id);
        if (!note) return (void)Refuse(answer, u"便签不存在");
        ItemNoteRecoverResponse<Kind, Side, true> out;
        out.team_id = W(owner.team_id);
        out.note_id = body.note_id;
        for (const auto& chunk : body.chunks) {
          // The items deleted with the note stay deleted; those sent are stored as new rows with
          // new ids, and the answer gives them in the order sent.
          out.chunks.push_back(Items::Insert(state, *note, chunk, request.now));
        }
        answer.SetData(out);
      });

  // A copy into a team the caller manages, from either side.
  using CopyRequest = ItemNoteCopyToTeamRequest<Kind>;
  // Always registered as a team call, even on the personal paths, so the body's team is the target
  // and Post checks the caller's right there. The note and items are taken from the body; the
  // source is neither read nor changed.
  server_.Handle(Path(u"_note/copy_to_team"),
                 Post<CopyRequest, true>(
                     self_, [](StandInState& state, const Owner& team, StandInRequest& request,
                               const CopyRequest& body, StandInAnswer& answer) {
                       const std::u16string folder =
                           body.has_to_folder ? body.to_folder.folder_id : std::u16string();
                       if (!FolderKnown(state, team, folder, answer)) return;
                       answer.SetData(CreateWithItems<TeamSide, true>(
                           state, team, body.note, folder, body.chunks, request.now));
                     }));

  if constexpr (kTeam) {
    HandlePost<PostTeamNoteMoveRequest>(
        Path(u"_note/move"), [](StandInState& state, const Owner& owner, StandInRequest& request,
                                const PostTeamNoteMoveRequest& body, StandInAnswer& answer) {
          std::optional<StoredNote> note = Notes::Find(state, owner, body.note_id);
          if (!note) return (void)Refuse(answer, u"便签不存在");
          const std::u16string folder =
              body.has_to_folder ? body.to_folder.folder_id : std::u16string();
          if (!FolderKnown(state, owner, folder, answer)) return;
          // The folder goes into its own column, since MergeHeader skips folder ids; the other
          // keys of the request go into the header.
          note->folder_id = U(folder);
          MergeHeader(*note, request.json);
          SaveNote(state, *note, request.now);
          ItemNoteResponse<ItemNoteInfo<TeamSide, Kind>> out;
          // Read again so that the answer shows the note as stored after the move. It was found
          // above under the same lock, so the result is used without a test.
          out.note = Notes::AnswerOf(*Notes::Find(state, owner, body.note_id));
          answer.SetData(out);
        });

    // The team note leaves the team and comes back as a personal note.
    using ToPrivate = ItemNoteToPrivateRequest<Kind>;
    HandlePost<ToPrivate>(
        Path(u"_note/to_private"),
        [](StandInState& state, const Owner& owner, StandInRequest& request, const ToPrivate& body,
           StandInAnswer& answer) {
          std::optional<StoredNote> note = Notes::Find(state, owner, body.note_id);
          if (!note) return (void)Refuse(answer, u"便签不存在");
          // The team note and its items are marked deleted, and a new personal note with new ids
          // is made from the body. It goes to the top level, because a team folder has no place
          // among personal ones.
          MarkNoteDeleted(state, *note, request.now);
          Items::MarkNoteItemsDeleted(state, note->note_id, request.now);
          answer.SetData(CreateWithItems<UserSide, false>(
              state, Owner{owner.user_id, {}}, body.user_note, u"", body.chunks, request.now));
        });

    using Opcs = ItemNotesOpcsRequest<Kind>;
    HandlePost<Opcs>(
        Path(u"_notes/ops"), [](StandInState& state, const Owner& owner, StandInRequest& request,
                                const Opcs& body, StandInAnswer& answer) {
          // All folders are checked before the first note is inserted: if the third note names an
          // unknown folder, the first two are not created either.
          for (const auto& note : body.notes) {
            if (!FolderKnown(state, owner, note.folder_id, answer)) return;
          }
          ItemNotesWithLocalIdResponse<ItemNoteInfo<TeamSide, Kind>> out;
          for (const auto& note : body.notes) {
            StoredNote stored = Notes::Insert(state, owner, note, note.folder_id, request.now);
            WithLocalNoteId<ItemNoteInfo<TeamSide, Kind>> entry;
            static_cast<ItemNoteInfo<TeamSide, Kind>&>(entry) = Notes::AnswerOf(stored);
            // The caller's local id is handed back beside the new service id, so it can match the
            // answer to its own notes.
            entry.local_note_id = note.local_note_id;
            out.notes.push_back(std::move(entry));
          }
          answer.SetData(out);
        });
  } else {
    // Sits in the discarded branch on the team side, so the personal handlers are never
    // instantiated with team records.
    RegisterPersonalNoteChanges();
  }
}

// Folders created with a move or a recursive creation, answered with their local
// ids; |ids| maps those to the new ids. False when a parent is unknown.
bool CreateFolders(StandInState& state, const Owner& owner,
                   const std::vector<APIRequestCreateUserFolderWithLocalId>& folders,
                   std::map<std::string, std::string>& ids, int64_t now,
                   std::vector<APIResponseUserFolderInfoWithLocalId>* answered) {
  // The batch is kept until the answer is built, because its local ids are paired with the created
  // folders by position.
  std::vector<BatchFolder> batch;
  for (const auto& folder : folders) batch.push_back(BatchOf(folder));
  std::vector<StoredFolder> created;
  if (!CreateBatchFolders(state, owner, batch, now, &ids, &created)) return false;
  *answered = EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch);
  return true;
}

template <class Kind, bool kTeam>
void KindEndpoints<Kind, kTeam>::RegisterPersonalNoteChanges() {
  HandlePost<PostUserNoteMoveToUserExRequest>(
      u"/api/v1/user/windows/" + std::u16string(KindNames<Kind>::kWord) + u"_notes/move",
      [](StandInState& state, const Owner& owner, StandInRequest& request,
         const PostUserNoteMoveToUserExRequest& body, StandInAnswer& answer) {
        std::map<std::string, std::string> ids;
        PostUserNoteMoveToUserExResponse out;
        // New folders come first, so that the moves below can name them by local id through the
        // filled map.
        if (!CreateFolders(state, owner, body.to_folders, ids, request.now, &out.folders)) {
          return (void)Refuse(answer, u"文件夹不存在");
        }
        for (const auto& move : body.notes) {
          std::optional<StoredNote> note = Notes::Find(state, owner, move.note_id);
          if (!note) return (void)Refuse(answer, u"便签不存在");
          std::string folder;
          // The flag decides which id counts and the other is passed as empty. If the chosen one
          // is empty too, the note goes to the top level.
          if (!ResolveFolder(state, owner, move.folder_is_remote ? U(move.folder_id) : "",
                             move.folder_is_remote ? "" : U(move.local_folder_id), ids, &folder)) {
            return (void)Refuse(answer, u"文件夹不存在");
          }
          note->folder_id = folder;
          // The request covers several notes, so its JSON cannot be merged as it is. A small
          // object with this note's fold time is built instead: a fold_at of 12 becomes
          // {"fold_at":12}.
          JsonDocument fold;
          fold.SetObject();
          fold.AddMember(u"fold_at", move.fold_at, fold.GetAllocator());
          MergeHeader(*note, fold);
          SaveNote(state, *note, request.now);
        }
        answer.SetData(out);
      });

  using FullModify = ItemNoteFullModifyRequest<Kind>;
  HandlePost<FullModify>(Path(u"_note/full_modify"), [](StandInState& state, const Owner& owner,
                                                        StandInRequest& request,
                                                        const FullModify& body,
                                                        StandInAnswer& answer) {
    std::optional<StoredNote> note = Notes::Find(state, owner, body.note.note_id);
    if (!note) return (void)Refuse(answer, u"便签不存在");
    if (!FolderKnown(state, owner, body.note.folder_id, answer)) return;
    // The stored header is read first and only the part the request carries is replaced; header
    // members outside that part keep their stored values.
    typename Notes::Header header;
    ReadJsonText(W(note->header), header);
    static_cast<UserItemNoteInfo<Kind>&>(header) = body.note;
    note->header = U(WriteJsonText(header));
    note->folder_id = U(body.note.folder_id);
    SaveNote(state, *note, request.now);
    // Only new items are answered, as they alone got ids the caller does not know yet.
    ChunksResponse<WithLocalChunkId<Info>> out;
    for (const auto& chunk : body.new_chunks) {
      WithLocalChunkId<Info> entry;
      static_cast<Info&>(entry) = Items::Insert(state, *note, chunk, request.now);
      entry.local_chunk_id = chunk.local_chunk_id;
      out.chunks.push_back(std::move(entry));
    }
    for (const auto& chunk : body.update_chunks) {
      std::optional<Info> info = Items::Find(state, owner, chunk.chunk_id);
      // An item no longer there is skipped; the rest of the modification still counts.
      if (!info) continue;
      // The sent record is wider than the whole-item form. The cast narrows it to a type the item
      // derives from, so that Assign replaces that part and keeps the stored creation time when 0
      // was sent.
      Assign(*info,
             static_cast<const typename ItemKindRecords<Kind>::template Whole<UserSide>&>(chunk));
      Items::Write(state, *info, request.now, false);
    }
    for (const auto& chunk_id : body.delete_chunks) {
      // Find confirms that the item is the owner's, live and of this kind, which MarkDeleted does
      // not test. Deletions run last, so an item both updated and deleted ends up deleted.
      if (Items::Find(state, owner, chunk_id)) Items::MarkDeleted(state, chunk_id, request.now);
    }
    answer.SetData(out);
  });

  using Recursive = ItemDatasRecursiveCreateRequest<Kind>;
  HandlePost<Recursive>(
      u"/api/v1/user/windows/" + std::u16string(KindNames<Kind>::kWord) + u"_notes/create",
      [](StandInState& state, const Owner& owner, StandInRequest& request, const Recursive& body,
         StandInAnswer& answer) {
        // Maps the local folder ids to service ids, and the map below it does the same for notes.
        // Folders, then notes, then items are created, because each step refers to what the one
        // before it made.
        std::map<std::string, std::string> folder_ids;
        std::map<std::u16string, StoredNote> notes;
        ItemDatasRecursiveCreateResponse<Kind> out;
        if (!CreateFolders(state, owner, body.folders, folder_ids, request.now, &out.folders)) {
          return (void)Refuse(answer, u"文件夹不存在");
        }
        for (const auto& note : body.notes) {
          std::string folder;
          if (!ResolveFolder(state, owner, note.folder_by_remote_id ? U(note.folder_id) : "",
                             note.folder_by_remote_id ? "" : U(note.local_folder_id), folder_ids,
                             &folder)) {
            return (void)Refuse(answer, u"文件夹不存在");
          }
          StoredNote stored = Notes::Insert(state, owner, note, W(folder), request.now);
          // Kept for the items that follow, which name their note by local id; if two notes share
          // a local id, the later one takes the items.
          notes[note.local_note_id] = stored;
          WithLocalNoteId<ItemNoteInfo<UserSide, Kind>> entry;
          static_cast<ItemNoteInfo<UserSide, Kind>&>(entry) = Notes::AnswerOf(stored);
          entry.local_note_id = note.local_note_id;
          out.notes.push_back(std::move(entry));
        }
        for (const auto& chunk : body.chunks) {
          std::optional<StoredNote> note;
          // Both ids empty: an inbox item.
          if (chunk.note_by_remote_id || chunk.local_note_id.empty()) {
            note = Notes::FindForItem(state, owner, chunk.note_id, request.now);
          } else if (auto it = notes.find(chunk.local_note_id); it != notes.end()) {
            note = it->second;
          }
          // Reached when a named note does not exist, or when a local id belongs to no note of
          // this request.
          if (!note) return (void)Refuse(answer, u"便签不存在");
          WithLocalChunkId<Info> entry;
          static_cast<Info&>(entry) = Items::Insert(state, *note, chunk, request.now);
          entry.local_chunk_id = chunk.local_chunk_id;
          out.chunks.push_back(std::move(entry));
        }
        answer.SetData(out);
      });
}

template <class Kind, bool kTeam>
void KindEndpoints<Kind, kTeam>::RegisterItemChanges() {
  using DeleteRequest = std::conditional_t<kTeam, TeamBody<ChunksDeleteBody>, ChunksDeleteBody>;
  HandlePost<DeleteRequest>(Path(u"_chunks/delete"),
                            [](StandInState& state, const Owner& owner, StandInRequest& request,
                               const DeleteRequest& body, StandInAnswer&) {
                              for (const auto& chunk_id : body.chunk_ids) {
                                // Ids that are unknown, already deleted or of another owner are
                                // passed over in silence, so repeating a delete does no harm.
                                if (Items::Find(state, owner, chunk_id))
                                  Items::MarkDeleted(state, chunk_id, request.now);
                              }
                            });

  // Items leave their note for a team note; the caller must belong to both teams.
  using Move = ItemChunksMoveToTeamRequest<Kind, Side>;
  server_.Handle(
      Path(u"_chunks/move_to_team"),
      Post<Move, false>(self_, [](StandInState& state, const Owner& caller, StandInRequest& request,
                                  const Move& body, StandInAnswer& answer) {
        std::optional<Owner> from = OwnerOf(state, request, kTeam, body.from_team_id, answer);
        if (!from) return;
        std::optional<Owner> to = OwnerOf(state, request, true, body.to_team_id, answer);
        if (!to) return;
        // A personal source needs no content right, being the caller's own; a team source needs it
        // just as the target does.
        if ((kTeam && !ManagesTeamContent(state, from->team_id, from->user_id)) ||
            !ManagesTeamContent(state, to->team_id, to->user_id)) {
          return (void)Refuse(answer, kNoContentRight);
        }
        // The target is looked up before any source item is marked, so an unknown target leaves
        // the items where they were.
        std::optional<StoredNote> note = NoteStore<Kind, true>::Find(state, *to, body.to_note_id);
        if (!note) return (void)Refuse(answer, u"便签不存在");
        for (const auto& chunk_id : body.from_chunk_ids) {
          if (Items::Find(state, *from, chunk_id)) {
            Items::MarkDeleted(state, chunk_id, request.now);
          }
        }
        ChunksResponse<ItemInfo<Kind, TeamSide>> out;
        // The new items come from the records sent, not from the deleted rows, and get new ids in
        // the target note.
        for (const auto& chunk : body.to_chunks) {
          out.chunks.push_back(ItemStore<Kind, true>::Insert(state, *note, chunk, request.now));
        }
        (void)caller;
        answer.SetData(out);
      }));

  // Items of a batch, each in the note it names, answered with their local ids.
  auto create_in_notes = [](StandInState& state, const Owner& owner, StandInRequest& request,
                            const auto& body, StandInAnswer& answer) {
    ChunksResponse<WithLocalChunkId<Info>> out;
    for (const auto& chunk : body.chunks) {
      // An empty note id on a to-do leads to the owner's inbox, which is made if this is its first
      // item.
      std::optional<StoredNote> note = Notes::FindForItem(state, owner, chunk.note_id, request.now);
      if (!note) {
        // Called before the refusal, so that items meant for deleted personal notes are kept even
        // though the batch as a whole is refused.
        KeepInDeletedNotes(state, owner, body, request.now, answer);
        return (void)Refuse(answer, u"便签不存在");
      }
      WithLocalChunkId<Info> entry;
      static_cast<Info&>(entry) = Items::Insert(state, *note, chunk, request.now);
      entry.local_chunk_id = chunk.local_chunk_id;
      out.chunks.push_back(std::move(entry));
    }
    answer.SetData(out);
  };
  if constexpr (kTeam) {
    using Create = ItemChunkCreateRequest<Kind>;
    HandlePost<Create>(Path(u"_chunk/create"), [](StandInState& state, const Owner& owner,
                                                  StandInRequest& request, const Create& body,
                                                  StandInAnswer& answer) {
      std::optional<StoredNote> note = Notes::FindForItem(state, owner, body.note_id, request.now);
      if (!note) return (void)Refuse(answer, u"便签不存在");
      ChunkResponse<Info> out;
      out.chunk = Items::Insert(state, *note, body.chunk, request.now);
      answer.SetData(out);
    });
    using Modify = TeamBody<ChunkIdAndRecordBody<typename ItemKindRecords<Kind>::TeamModify>>;
    // The team change answers the whole changed item; the personal counterparts below answer none.
    ChangeItem<Modify>(Path(u"_chunk/modify"), true,
                       [](Info& info, const Modify& body) { Assign(info, body.chunk); });
    HandlePost<ItemChunksOpcsRequest<Kind>>(Path(u"_chunks/ops"), create_in_notes);
  } else {
    HandlePost<ItemChunksCreateRequest<Kind>>(Path(u"_chunks/create"), create_in_notes);
    using Whole = WholeChunkBody<typename ItemKindRecords<Kind>::template Whole<UserSide>>;
    if constexpr (std::is_same_v<Kind, RemindKind>) {
      // One path for the whole item and for its content and reminder: only the
      // whole item carries "sort".
      using ContentAndRemind = PostUserRemindChunkModifyContentAndRemindRequest;
      server_.Handle(
          Path(u"_chunk/modify"), [self = self_](StandInRequest& request, StandInAnswer& answer) {
            // The key is looked up in the raw JSON, because the choice of the body type depends on
            // it. The matching handler is built on the spot and called at once, and it takes the
            // lock itself.
            if (FindJsonMember(request.json, u"sort") != nullptr) {
              Post<Whole, false>(
                  self, [](StandInState& state, const Owner& owner, StandInRequest& request,
                           const Whole& body, StandInAnswer& answer) {
                    const auto apply = [](Info& info, const Whole& body) {
                      // Narrowed to the sort form that the item derives from, so Assign replaces
                      // exactly those members.
                      Assign(info, static_cast<const RemindItemSortInfo<UserSide>&>(body.chunk));
                    };
                    std::optional<Info> info = Items::Find(state, owner, body.chunk.chunk_id);
                    if (!info) {
                      // A deleted item is treated as in ChangeItem with its text option: the
                      // personal row takes the new content, and the call is refused.
                      return RefuseKeepingText(state, owner, request.now, body.chunk.chunk_id, body,
                                               apply, answer);
                    }
                    apply(*info, body);
                    Items::Write(state, *info, request.now, false);
                  })(request, answer);
            } else {
              // Without sort the body has the item's id at the top, and the chunk holds only
              // content and reminder; the stored sort is left alone.
              Post<ContentAndRemind, false>(
                  self, [](StandInState& state, const Owner& owner, StandInRequest& request,
                           const ContentAndRemind& body, StandInAnswer& answer) {
                    const auto apply = [](Info& info, const ContentAndRemind& body) {
                      Assign(info, body.chunk);
                    };
                    std::optional<Info> info = Items::Find(state, owner, body.chunk_id);
                    if (!info) {
                      return RefuseKeepingText(state, owner, request.now, body.chunk_id, body,
                                               apply, answer);
                    }
                    apply(*info, body);
                    Items::Write(state, *info, request.now, false);
                  })(request, answer);
            }
          });
    } else {
      // For the other kinds the path has one meaning, so ChangeItem serves it, keeping the text of
      // a deleted item and answering no item.
      ChangeItem<Whole, true>(Path(u"_chunk/modify"), false, [](Info& info, const Whole& body) {
        Assign(info, static_cast<const typename ItemKindRecords<Kind>::template Whole<UserSide>&>(
                         body.chunk));
      });
    }
  }

  using TopEntries = SideBody<Side, ChunksEntriesBody<ChunkTopEntry>>;
  using TopSortEntries = SideBody<Side, ChunksEntriesBody<ChunkTopSortEntry>>;
  using PriorityBody = SideBody<Side, ChunkPriorityBody>;
  // Timeline items get calls for their reminder and priority in place of the top and sort calls of
  // the other kinds.
  if constexpr (!std::is_same_v<Kind, TimeAxisKind>) {
    ChangeItems<TopEntries>(
        Path(u"_chunks/modify_top"),
        [](Info& info, const ChunkTopEntry& entry) { info.top_at = entry.top_at; },
        ContentRight::kMember);
    ChangeItems<TopSortEntries>(
        Path(u"_chunks/modify_tsort"),
        [](Info& info, const ChunkTopSortEntry& entry) {
          info.top_at = entry.top_at;
          info.sort = entry.sort;
        },
        ContentRight::kMember);
  } else {
    using Remind = SideBody<Side, ChunkIdAndRecordBody<TimeAxisItemRemindInfo<Side>>>;
    ChangeItem<Remind>(Path(u"_chunk/modify_remind"), false,
                       [](Info& info, const Remind& body) { Assign(info, body.chunk); });
    ChangeItem<PriorityBody>(
        Path(u"_chunk/modify_priority"), false,
        [](Info& info, const PriorityBody& body) { info.priority = body.priority; });
  }
  if constexpr (std::is_same_v<Kind, TodoKind>) {
    RegisterTodoChanges();
  }
}

template <class Kind, bool kTeam>
void KindEndpoints<Kind, kTeam>::RegisterTodoChanges() {
  using PriorityBody = SideBody<Side, ChunkPriorityBody>;
  using ContentBody = SideBody<Side, ChunkContentBody>;
  using Constant = SideBody<Side, ChunkIdAndRecordBody<TodoItemConstantAndNotifyInfo<Side>>>;
  using SortEntries = SideBody<Side, ChunksEntriesBody<ChunkSortEntry>>;
  ChangeItem<PriorityBody>(
      Path(u"_chunk/modify_priority"), false,
      [](Info& info, const PriorityBody& body) { info.priority = body.priority; });
  // The new content of a deleted item is kept on the personal side only; on the team side the
  // change is just refused.
  ChangeItem<ContentBody, !kTeam>(
      Path(u"_chunk/modify_content"), false,
      [](Info& info, const ContentBody& body) { info.content = body.content; });
  // The second argument follows the side: a team caller gets the changed item back, a personal one
  // only the success.
  ChangeItem<Constant>(Path(u"_chunk/modify_constant_and_notify"), kTeam,
                       [](Info& info, const Constant& body) { Assign(info, body.chunk); });
  ChangeItems<SortEntries>(
      Path(u"_chunks/modify_sort"),
      [](Info& info, const ChunkSortEntry& entry) { info.sort = entry.sort; },
      ContentRight::kMember);
  if constexpr (kTeam) {
    ChangeItem<TeamChunkNotifyUsersRequest>(
        Path(u"_chunk/modify_notify_users"), true,
        [](Info& info, const TeamChunkNotifyUsersRequest& body) {
          // The list is replaced as a whole, so a user left out of the request is no longer
          // notified.
          info.notify_user_ids = body.notify_user_ids;
        });
  }

  // Done and undone share the path; only an undone carries "sort". A done sets
  // what its flags carry and creates its copies in the same note.
  using Do = TodoChunkDoRequest<Side>;
  using UnDone = TodoChunkUnDoneRequest<Side>;
  auto answer_with = [](StandInState& state, const Owner& owner, StandInRequest& request,
                        Info& info, std::vector<Info> copies, StandInAnswer& answer) {
    // Written first, because Write puts the update time and derived members into the record that
    // is then answered as the origin item.
    Items::Write(state, info, request.now, false);
    TodoChunkDoResponse<Side> out;
    out.origin_chunk = info;
    out.done_chunks = std::move(copies);
    (void)owner;
    answer.SetData(out);
  };
  server_.Handle(Path(u"_chunk/do"), [self = self_, answer_with](StandInRequest& request,
                                                                 StandInAnswer& answer) {
    // The body type has to be known before the body is read, so the raw JSON decides. Both forms
    // are open to plain team members.
    if (FindJsonMember(request.json, u"sort") != nullptr) {
      return Post<UnDone, kTeam>(
          self,
          [answer_with](StandInState& state, const Owner& owner, StandInRequest& request,
                        const UnDone& body, StandInAnswer& answer) {
            std::optional<Info> info = Items::Find(state, owner, body.chunk_id);
            if (!info) return (void)Refuse(answer, u"事项不存在");
            info->done = body.done;
            info->closed = body.closed;
            // Only the personal form sets the done time here; on the team side the stored one
            // stays.
            if constexpr (!kTeam) info->done_at = body.done_at;
            info->sort = body.sort;
            answer_with(state, owner, request, *info, {}, answer);
          },
          ContentRight::kMember)(request, answer);
    }
    Post<Do, kTeam>(
        self,
        [answer_with](StandInState& state, const Owner& owner, StandInRequest& request,
                      const Do& body, StandInAnswer& answer) {
          std::optional<Info> info = Items::Find(state, owner, body.chunk_id);
          if (!info) return (void)Refuse(answer, u"事项不存在");
          // Each part is applied only if its key was sent. A request with constant_at alone moves
          // that time and leaves done, closed and the doer as they were.
          if (body.has_do_info) {
            info->done = body.done;
            info->closed = body.closed;
            info->done_at = body.done_at;
            info->doer_id = body.doer_id;
            info->doer_nickname = body.doer_nickname;
            info->doer_username = body.doer_username;
          }
          if (body.has_constant_at) info->constant_at = body.constant_at;
          if (body.has_create_at) info->create_at = body.create_at;
          std::optional<StoredNote> note = Notes::Find(state, owner, info->note_id);
          std::vector<Info> copies;
          for (const auto& copy : body.done_chunks) {
            if (note) copies.push_back(Items::Insert(state, *note, copy, request.now));
          }
          answer_with(state, owner, request, *info, std::move(copies), answer);
        },
        ContentRight::kMember)(request, answer);
  });
}

}  // namespace

void RegisterItemNoteEndpoints(StandInServer& server) {
  AddNoteStoreSchema(server);
  // The item table is added after the note store's tables, whose notes its rows refer to, and
  // before the handlers that query it are registered.
  for (const char* sql : kItemSchema) server.state().AddSchema(sql);
  // Each object lives only for its own statement; what stays are the handlers it registered, which
  // hold the server pointer. A new kind needs its KindNames specialisation and a pair of lines
  // here.
  KindEndpoints<RemindKind, true>(server).Register();
  KindEndpoints<RemindKind, false>(server).Register();
  KindEndpoints<TimeAxisKind, true>(server).Register();
  KindEndpoints<TimeAxisKind, false>(server).Register();
  KindEndpoints<TodoKind, true>(server).Register();
  KindEndpoints<TodoKind, false>(server).Register();
}

}  // namespace zettrapad::standin
