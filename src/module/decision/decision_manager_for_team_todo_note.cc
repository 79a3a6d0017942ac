/*
 * Sends changes to team to-do notes and items to the service and writes the team tables once the
 * service has accepted. An item method checks its input against the local rows where a mismatch is
 * possible, fills a request and hands it to team_frame together with the code that stores the
 * result. That code either writes the whole item from the answer through ApplyAnswer or writes the
 * sent change through a setter of DataDB. Creating an item is a chain: room is made among the top
 * positions, then among the sort positions, and only then is the item sent. Restoring a draft and
 * setting the next reminder time touch only the local rows. The note-level entries come from the
 * macro at the end, driven by TeamTodoKind.
 */
#include "src/module/decision/decision_manager_for_team_todo_note.h"

#include <optional>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/backup/backup_data.h"
#include "src/module/client/item_clients.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/decision/team_list_notes.h"
#include "src/module/decision/team_list_writes.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using namespace team_list;  // NOLINT: the shared texts and writes
using team_ops::Done;
using team_ops::Outcome;

// Rows that must give way move on by this amount, all by the same, so their order and distances
// stay. An insert at 300 among rows at 300 and 350 turns those into 400 and 450 and leaves 300
// free.
constexpr int64_t kTeamRoomStep = 100;
constexpr char16_t kTeamGone[] = u"团队已经不存在";
constexpr char16_t kItemCreated[] = u"创建成功";

using Api = ApiClientForTeamTodoNote;
Api& Client() { return Api::GetInstance(); }

// Pass |note| when the row itself is needed, as CreateCheck does for its team; without it the row
// is read into a local one and only the existence counts. Deleted notes do not count, so a caller
// treats them as gone.
bool TeamTodoNoteExists(const std::u16string& remote_note_id, TeamTodoNoteRecord* note = nullptr) {
  TeamTodoNoteRecord row;
  return Db().GetTeamTodoNote(remote_note_id, note ? note : &row, false);
}

// DeleteChunks hands this to ItemsRecycle as the test of an id. It asks for live rows only, unlike
// ApplyAnswer, which also reads deleted ones.
bool LiveItemId(const std::u16string& remote_item_id) {
  TeamTodoItemRecord item;
  return Db().GetTeamTodoItem(remote_item_id, &item, false);
}

// The delete mark comes from the caller, not from the answer: 0 gives a live row, any stored value
// carries an earlier delete over.
TeamTodoItemRecord RowOf(const APIResponseTeamTodoItemInfo& chunk, int64_t delete_at) {
  return TodoItemRowFromApi<TeamTodoItemRecord>(chunk, delete_at);
}

// A failed write reaches the frame, which queues the team's download.
Outcome<> Stored(bool ok, const std::u16string&, const char16_t* failure) {
  return Done(ok, std::u16string(failure));
}

// The answered item in place of the stored one, keeping a draft being edited
// here; |keep_delete| keeps the stored delete mark, else the item is live.
// The done copies go in beside it, each replacing a row of its id that a sync
// may have brought meanwhile. All of it or nothing.
Outcome<> ApplyAnswer(const std::u16string& team_id, const std::u16string& chunk_id,
                      const APIResponseTeamTodoItemInfo& origin,
                      const std::vector<APIResponseTeamTodoItemInfo>& done_copies,
                      bool keep_delete) {
  // An answer for another item or team must not reach the tables, since the update below would
  // overwrite a row nobody asked to change. The check runs before any read or write, so a mismatch
  // leaves the database as it was.
  if (origin.chunk_id != chunk_id || origin.team_id != team_id) {
    return Stored(false, team_id, kSaveDataFailed);
  }
  // Every copy is checked before the first write. A copy with the id of the item itself would be
  // overwritten by the item's own update at the end, and one of another note or team would put a
  // row where the user never added it.
  for (const auto& copy : done_copies) {
    if (copy.chunk_id.empty() || copy.chunk_id == chunk_id || copy.team_id != team_id ||
        copy.note_id != origin.note_id) {
      return Stored(false, team_id, kSaveDataFailed);
    }
  }
  TeamTodoItemRecord stored;
  // Deleted rows are read too, because their delete mark may have to be kept. An item with no row
  // at all is a failure, as the write below is an update and inserts nothing for it.
  if (!Db().GetTeamTodoItem(origin.chunk_id, &stored, true)) {
    return Stored(false, team_id, kReadFailed);
  }
  // With a stored delete_at of 5000, ChunkDo and ChunkModifyUnDone pass true and the row stays
  // deleted at 5000. The modify, reminder and assignee calls pass false, so the same row comes
  // back with 0 and is live again.
  TeamTodoItemRecord item = RowOf(origin, keep_delete ? stored.delete_at : 0);
  // This has to come after the row is built from the answer and before it is written: the draft
  // lives only in |stored|, and the update would otherwise replace it with the answered text.
  KeepLocalEdit(stored, &item, GetCurrentTimeMicros());
  const bool ok = WriteAll([&](DataDB& db) {
    for (const auto& copy : done_copies) {
      TeamTodoItemRecord row = RowOf(copy, 0);
      TeamTodoItemRecord existing;
      // Deleted rows count as known here. A copy whose id is held by a deleted row therefore
      // updates that row and makes it live, where an insert would meet an id already in use.
      const bool known = db.GetTeamTodoItem(row.remote_item_id, &existing, true);
      if (!(known ? db.UpdateTeamTodoItem(row) : db.InsertTeamTodoItem(row))) return false;
    }
    return db.UpdateTeamTodoItem(item);
  });
  return Stored(ok, team_id, kModifyFailed);
}

template <class Request>
void SetChunk(Request* request, const std::u16string& team_id, const std::u16string& chunk_id) {
  request->team_id = team_id;
  request->chunk_id = chunk_id;
}

// The item fields a request sends of |record|, assignment and create time
// included.
template <class Record, class Wire>
void FillItem(const Record& record, Wire* wire) {
  CopySameFields(record, wire);
}

// The defaults come from the personal to-do manager, so a team item starts with the same priority,
// done state and reminder as a personal one. Only the text, the two positions and the two times
// are taken from |params|; the team and note ids are added here, since the personal parameters
// have no place for them.
TeamTodoItemNewContent MakeTeamTodoItemNewContent(const TeamTodoItemCreateParams& params) {
  UserTodoItemCreateParams personal;
  personal.content = params.content;
  personal.top_at = params.top_at;
  personal.sort = params.sort;
  personal.create_at = params.create_at;
  personal.update_at = params.update_at;
  const TodoItemInfo defaults = DecisionManagerForUserTodoNote::MakeNewTodoItemInfo(personal);
  TeamTodoItemNewContent item;
  item.team_id = params.team_id;
  item.remote_note_id = params.remote_note_id;
  item.content = defaults.content;
  item.priority = defaults.priority;
  // Assigning through a base reference copies just that group of fields. A field added to one of
  // these three bases travels along by itself, while one added outside them needs its own line
  // here.
  static_cast<TodoItemDoneData&>(item) = defaults;
  static_cast<TodoItemCreaterData&>(item) = defaults;
  static_cast<TodoItemNotifyData&>(item) = defaults;
  item.top_at = defaults.top_at;
  item.sort = defaults.sort;
  item.create_at = defaults.create_at;
  item.update_at = defaults.update_at;
  item.next_remind_at = defaults.next_remind_at;
  return item;
}

// The team, and the note when one is named, still here and of that team;
// else the text to report.
const char16_t* CreateCheck(const TeamTodoItemCreateParams& params) {
  TeamRecord team;
  // A guest session is refused before the team is looked up, with the same text as a missing team.
  if (Runtime::GetInstance().GetSession()->guest || !Db().GetTeam(params.team_id, &team)) {
    return kTeamGone;
  }
  // An item may belong to the team without a note. Null means accepted, so the checks on the note
  // are passed over.
  if (params.remote_note_id.empty()) return nullptr;
  TeamTodoNoteRecord note;
  if (!TeamTodoNoteExists(params.remote_note_id, &note)) return kNoteGone;
  // The note exists but under another team, which means the caller mixed up its ids; the user gets
  // the internal error and not a text about a missing note.
  if (note.team_id != params.team_id) return team_ops::kInternalError;
  return nullptr;
}

template <class Entry, class Change>
void FillEntries(const Change& change, std::vector<Entry>* entries) {
  // The wire entry type decides what is sent: the top fields are filled only if it has top_at, the
  // sort only if it has sort, and a type with both gets both. One function thus serves the three
  // reorder requests.
  for (const auto& e : change.entries) {
    Entry& entry = entries->emplace_back();
    entry.chunk_id = e.remote_item_id;
    if constexpr (requires { entry.top_at; }) {
      // The flag is derived from the position so that the two cannot disagree: a top_at of 1200
      // sends the on setting, 0 sends the off setting.
      entry.top = e.top_at > 0 ? gAppConstants->setting_on : gAppConstants->setting_off;
      entry.top_at = e.top_at;
    }
    if constexpr (requires { entry.sort; }) entry.sort = e.sort;
  }
}

// The calls and rows of team to-do notes.
struct TeamTodoKind : NoteKindRows<NoteKindId::kTodo> {
  using Row = TeamNote;
  using Client = ApiClientForTeamTodoNote;
  static Client& Api() { return Client::GetInstance(); }
  // The service calls are compile-time constants, so code written for any note kind can take the
  // request and answer types from them. A call replaced here changes those types along with it.
  static constexpr auto kThemeCall = &Client::PostTeamTodoNoteModifyTheme;
  static constexpr auto kTitleCall = &Client::PostTeamTodoNoteModifyTitle;
  static constexpr auto kVisibilityCall = &Client::PostTeamTodoNoteModifyVisibility;
  static constexpr auto kTopCall = &Client::PostTeamTodoNoteModifyTop;
  static constexpr auto kMoveCall = &Client::PostTeamTodoNoteMove;
  static constexpr auto kDeleteCall = &Client::PostTeamTodoNoteDelete;
  using Bundle = TeamTodoNoteBundle;
  using ItemEntry = TeamTodoItemImportEntry;
  static constexpr auto kCreateCall = &Client::PostTeamTodoNoteCreate;
  static constexpr auto kCopyCall = &Client::PostTeamTodoNoteCopyToTeam;
  static constexpr auto kToPrivateCall = &Client::PostTeamTodoNoteToPrivate;
  static constexpr auto kRecentItemsCall = &Client::GetTeamRecentTodoChunks;
  static constexpr auto kRecoverCall = &Client::PostTeamTodoNoteRecover;
  static constexpr auto kNotesOpcsCall = &Client::PostTeamTodoNotesOpcs;
  static constexpr auto kChunksOpcsCall = &Client::PostTeamTodoChunksOpcs;
  template <class Wire>
  static TeamItem ItemRowOf(const Wire& chunk) {
    return TodoItemRowFromApi<TeamItem>(chunk, 0);
  }
  // A personal item has no assignees; its reminder is computed afresh.
  template <class Wire>
  static UserItem UserItemRowOf(const Wire& chunk) {
    return TodoItemRowFromApi<UserItem>(chunk, 0);
  }
  static bool DeleteItemsOfNote(DataDB& db, const std::u16string& team_id,
                                const std::u16string& remote_note_id) {
    return db.DeleteTeamTodoItemsOfNote(team_id, remote_note_id);
  }
  // The items go before the note, and a failed delete of the items stops there, so the note's own
  // row is not removed while its items remain.
  static bool DeleteRows(DataDB& db, const Row& row) {
    return db.DeleteTeamTodoItemsOfNote(row.team_id, row.remote_note_id) &&
           (db.*kDeleteTeamNote)(row);
  }
  static bool InsertNote(DataDB& db, const Row& row) { return db.InsertTeamTodoNote(row); }
  // An imported item being edited keeps its text, the service's becoming
  // the kept original.
  template <class Answer>
  static bool StoreItem(DataDB& db, const ItemEntry& entry, const Answer& answer) {
    TeamItem row = ItemRowOf(answer);
    // A non-empty original text is the sign that the entry was being edited when it was exported;
    // without it the answered row is stored unchanged.
    if (!entry.original_content.empty()) {
      // The answered text must be moved aside before |content| is overwritten. With an entry text
      // of "B" and an answered text of "A", the row ends with "B" as its content and "A" as the
      // original; in the other order both would be "B".
      row.original_content = row.content;
      row.original_content_save_at = GetCurrentTimeMicros();
      row.content = entry.content;
    }
    return db.InsertTeamTodoItem(row);
  }
};

// One request for all the listed items; |setter| writes them once accepted.
template <auto call, class Change>
void SendEntries(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                 const Change& content, bool (DataDB::*setter)(const Change&)) {
  // The request type follows from the call given as template argument, so a caller names only the
  // call and the setter. The two must belong together: the setter writes the columns that the call
  // changed on the service.
  typename RequestOf<call>::Type request;
  request.team_id = content.team_id;
  FillEntries(content, &request.chunks);
  // What is written on acceptance is the change as passed in, not the answer, so positions are
  // stored exactly as they were asked for.
  team_frame::Send(owner, callbacks, Client(), call, std::move(request),
                   WriteOnAccept(setter, content));
}

}  // namespace

// The same merge of an edited entry with its answer as in TeamTodoKind::StoreItem, but it only
// returns the row and takes the time from the caller, which makes the result depend on the
// arguments alone.
TeamTodoItemRecord ImportedTeamTodoItemRow(const TeamTodoItemImportEntry& entry,
                                           const APIResponseTeamTodoItemInfo& answer,
                                           int64_t now_micros) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamTodoItemRecord row = RowOf(answer, 0);
  if (!entry.original_content.empty()) {
    row.original_content = row.content;
    row.original_content_save_at = now_micros;
    row.content = entry.content;
  }
  return row;
}

// The single manager is created on first use and lives until the process ends. It keeps no lock of
// its own; its methods rely on running on the UI thread.
DecisionManagerForTeamTodoNote& DecisionManagerForTeamTodoNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamTodoNote manager;
  return manager;
}

// Entry of the create chain. A refusal is posted to the callbacks with an empty id, as is every
// later failure they are told of.
void DecisionManagerForTeamTodoNote::CreateItem(const ResultTextCallbackList& callbacks,
                                                const TeamTodoItemCreateParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (const char16_t* refused = CreateCheck(params)) {
    return PostToEach(callbacks, false, std::u16string(refused), std::u16string());
  }
  // An item that is not pinned has top_at 0 and must skip the top step. With 0 as the wanted
  // position, unpinned rows at 0 would count as taken and move to 100, which FillEntries would
  // then send as pinned.
  if (params.top_at != 0) return CreateItemShiftTops(callbacks, params);
  CreateItemShiftSorts(callbacks, params);
}

namespace {

// The live items of the new item's note at or after |value| move on by one
// step; |next| runs at once when none holds |value| itself, else after
// |shift| made the room.
template <class Entries, class Shift, class Next>
void MakeRoom(const ResultTextCallbackList& callbacks, const TeamTodoItemCreateParams& params,
              bool read, const std::vector<TeamTodoItemRecord>& rows, int64_t value,
              int64_t TeamTodoItemRecord::*column, Entries change, Shift shift, Next next) {
  // Without the rows it is unknown whether the position is free, so the create ends here, before
  // anything is sent.
  if (!read) return PostToEach(callbacks, false, std::u16string(kReadFailed), std::u16string());
  bool taken = false;
  change.team_id = params.team_id;
  change.update_at = params.update_at;
  // Wanted position 200 with rows at 150, 200 and 250: 150 is skipped, 200 becomes 300, 250
  // becomes 350, and the shift is sent. With rows at 150 and 250 only, 250 is still collected, but
  // nothing holds 200, so the list is dropped and no row moves.
  for (const TeamTodoItemRecord& row : rows) {
    const int64_t at = row.*column;
    if (at < value) continue;
    taken = taken || at == value;
    auto& entry = change.entries.emplace_back();
    entry.remote_item_id = row.remote_item_id;
    // The entry type tells a top change from a sort change; the old value goes along with the new
    // one in both cases.
    if constexpr (requires { entry.old_top_at; }) {
      entry.old_top_at = at;
      entry.top_at = at + kTeamRoomStep;
    } else {
      entry.old_sort = at;
      entry.sort = at + kTeamRoomStep;
    }
  }
  // Runs before this function returns, so with a free position the chain goes on in the same call
  // without a request.
  if (!taken) return next();
  // The next step waits until the shift is accepted and stored, or the new item would share its
  // position with an old one. A refused shift ends the create with the shift's own text.
  shift(change, ResultCallbackList{[callbacks, next](bool ok, const std::u16string& message) {
          if (!ok) return PostToEach(callbacks, false, message, std::u16string());
          next();
        }});
}

}  // namespace

void DecisionManagerForTeamTodoNote::CreateItemShiftTops(const ResultTextCallbackList& callbacks,
                                                         const TeamTodoItemCreateParams& params) {
  std::vector<TeamTodoItemRecord> rows;
  const bool read =
      Db().GetTeamTodoItemsFromTopAt(params.team_id, params.remote_note_id, params.top_at, &rows);
  // The shift lambda is called before MakeRoom returns and can use |this| directly. The second one
  // may run after the service has answered, so it looks at the weak flag before touching |this|.
  auto weak = GetWeakFlag();
  MakeRoom(
      callbacks, params, read, rows, params.top_at, &TeamTodoItemRecord::top_at,
      TeamItemsModifyTopInfo{},
      [this](const TeamItemsModifyTopInfo& change, const ResultCallbackList& done) {
        ChunksModifyTop(done, change);
      },
      [this, weak, callbacks, params] {
        if (!weak.expired()) CreateItemShiftSorts(callbacks, params);
      });
}

void DecisionManagerForTeamTodoNote::CreateItemShiftSorts(const ResultTextCallbackList& callbacks,
                                                          const TeamTodoItemCreateParams& params) {
  // Checked again because the top shift may have waited for the service, and a sync can have
  // removed the team or the note in the meantime.
  if (const char16_t* refused = CreateCheck(params)) {
    return PostToEach(callbacks, false, std::u16string(refused), std::u16string());
  }
  std::vector<TeamTodoItemRecord> rows;
  // The rows are read only now, after the top step, so that the sort positions are compared as
  // they stand when their own shift is built.
  const bool read =
      Db().GetTeamTodoItemsFromSort(params.team_id, params.remote_note_id, params.sort, &rows);
  auto weak = GetWeakFlag();
  MakeRoom(
      callbacks, params, read, rows, params.sort, &TeamTodoItemRecord::sort,
      TeamItemsModifySortInfo{},
      [this](const TeamItemsModifySortInfo& change, const ResultCallbackList& done) {
        ChunksModifySort(done, change);
      },
      [this, weak, callbacks, params] {
        if (!weak.expired()) CreateItemSend(callbacks, params);
      });
}

void DecisionManagerForTeamTodoNote::CreateItemSend(const ResultTextCallbackList& callbacks,
                                                    const TeamTodoItemCreateParams& params) {
  // The sort shift may have waited as well, so the check is repeated right before the item is
  // sent.
  if (const char16_t* refused = CreateCheck(params)) {
    return PostToEach(callbacks, false, std::u16string(refused), std::u16string());
  }
  // The text of ChunkCreate is replaced: whoever asked for a new item hears only that it was
  // created or that creating failed. The id is handed on only on success.
  ChunkCreate({[callbacks](bool ok, const std::u16string&, const std::u16string& id) {
                PostToEach(callbacks, ok, std::u16string(ok ? kItemCreated : kCreateFailed),
                           ok ? id : std::u16string());
              }},
              MakeTeamTodoItemNewContent(params));
}

void DecisionManagerForTeamTodoNote::ChunkCreate(const ResultTextCallbackList& callbacks,
                                                 const TeamTodoItemNewContent& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An item without a note passes; a named note must be live here, or the new row would belong to
  // a note the user cannot open.
  if (!item.remote_note_id.empty() && !TeamTodoNoteExists(item.remote_note_id)) {
    return PostToEach(callbacks, false, std::u16string(kNoteGone), std::u16string());
  }
  PostTeamTodoChunkCreateRequest request;
  request.team_id = item.team_id;
  request.note_id = item.remote_note_id;
  FillItem(item, &request.chunk);
  team_frame::Send(
      *this, callbacks, Client(), &Api::PostTeamTodoChunkCreate, std::move(request),
      [](const PostTeamTodoChunkCreateRequest& sent,
         const PostTeamTodoChunkCreateResponse& answer) {
        const auto& chunk = answer.chunk;
        // The answer must carry an id and the team and note that were sent. Otherwise no row is
        // written, since it would show up under the wrong note or have no key.
        const bool as_asked = !chunk.chunk_id.empty() && chunk.team_id == sent.team_id &&
                              chunk.note_id == sent.note_id;
        const TeamTodoItemRecord row = RowOf(chunk, 0);
        // The insert is tried only for a fitting answer. The failure text tells the two cases
        // apart: kSaveDataFailed for an answer that does not fit, kSaveFailed for a failed insert.
        const bool ok =
            as_asked && WriteAll([&](DataDB& db) { return db.InsertTeamTodoItem(row); });
        return Outcome<std::u16string>{
            ok,
            ok ? std::u16string(kOperationSuccessText)
               : std::u16string(as_asked ? kSaveFailed : kSaveDataFailed),
            ok ? row.remote_item_id : std::u16string()};
      },
      std::u16string());
}

void DecisionManagerForTeamTodoNote::ChunksModifyTop(const ResultCallbackList& callbacks,
                                                     const TeamTodoItemsModifyTopContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SendEntries<&Api::PostTeamTodoChunksModifyTop>(*this, callbacks, content,
                                                 &DataDB::SetTeamTodoItemTopAt);
}

void DecisionManagerForTeamTodoNote::ChunksModifyTSort(
    const ResultCallbackList& callbacks, const TeamTodoItemsModifyTSortContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Both positions go in one request and one write, so an item is never stored with its new top
  // position and its old sort.
  SendEntries<&Api::PostTeamTodoChunksModifyTSort>(*this, callbacks, content,
                                                   &DataDB::SetTeamTodoItemTopAtAndSort);
}

void DecisionManagerForTeamTodoNote::ChunksModifySort(const ResultCallbackList& callbacks,
                                                      const TeamItemsModifySortInfo& content) {
  SendEntries<&Api::PostTeamTodoChunksModifySort>(*this, callbacks, content,
                                                  &DataDB::SetTeamTodoItemSort);
}

void DecisionManagerForTeamTodoNote::ChunkDo(const ResultCallbackList& callbacks,
                                             const TeamTodoItemDoContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkDoRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  const auto& info = content.modify_info;
  // The has_ flags travel with the request, and a group without its flag keeps its default values.
  // A reader must look at the flag first, as a 0 alone does not tell an unset time from a cleared
  // one.
  request.has_do_info = info.has_do_info;
  if (info.has_do_info) {
    request.done = info.done;
    request.closed = info.closed;
    request.done_at = info.done_at;
    request.doer_id = info.doer_id;
    request.doer_username = info.doer_username;
    request.doer_nickname = info.doer_nickname;
  }
  request.has_constant_at = info.has_constant_at;
  if (info.has_constant_at) request.constant_at = info.constant_at;
  request.has_create_at = info.has_create_at;
  if (info.has_create_at) request.create_at = info.create_at;
  // These copies are a proposal: the rows stored afterwards are built from the done_chunks of the
  // answer, with the ids found there.
  for (const TeamTodoItemRecord& copy : content.done_items) {
    FillItem(copy, &request.done_chunks.emplace_back());
  }
  team_frame::Send(
      *this, callbacks, Client(), &Api::PostTeamTodoChunkDo, std::move(request),
      [](const PostTeamTodoChunkDoRequest& sent, const PostTeamTodoChunkDoResponse& answer) {
        // The ids come from the request that was sent, so the answer is held against what was
        // really asked.
        return ApplyAnswer(sent.team_id, sent.chunk_id, answer.origin_chunk, answer.done_chunks,
                           true);
      });
}

void DecisionManagerForTeamTodoNote::ChunkModifyUnDone(const ResultCallbackList& callbacks,
                                                       const TeamTodoItemUnDoneContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkModifyUnDoneRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  request.done = content.new_value.done;
  request.closed = content.new_value.closed;
  request.sort = content.new_value.sort;
  team_frame::Send(*this, callbacks, Client(), &Api::PostTeamTodoChunkModifyUnDone,
                   std::move(request),
                   [](const PostTeamTodoChunkModifyUnDoneRequest& sent,
                      const PostTeamTodoChunkModifyUnDoneResponse& answer) {
                     // Undoing can bring done copies too, and they are stored in the same write as
                     // the item. The delete mark is kept as in ChunkDo.
                     return ApplyAnswer(sent.team_id, sent.chunk_id, answer.origin_chunk,
                                        answer.done_chunks, true);
                   });
}

void DecisionManagerForTeamTodoNote::ChunkModify(const ResultCallbackList& callbacks,
                                                 const TeamTodoItemModifyAllContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const TeamTodoItemRecord& before = content.old_value;
  const TeamTodoItemRecord& after = content.new_value;
  // The ids appear three times in the content and must agree, as the request is addressed with
  // those of the new value while the row is looked up by the outer id.
  const bool agrees = content.team_id == before.team_id && content.team_id == after.team_id &&
                      content.remote_item_id == before.remote_item_id &&
                      content.remote_item_id == after.remote_item_id;
  if (!agrees) return PostToEach(callbacks, false, std::u16string(team_ops::kInternalError));
  TeamTodoItemRecord stored;
  if (!Db().GetTeamTodoItem(content.remote_item_id, &stored, true)) {
    return PostToEach(callbacks, false, std::u16string(kReadFailed));
  }
  // The note has to be the stored one as well: this call changes an item in place and does not
  // move it. Moving goes through ChunksMoveToTeam or ChunksMoveToUser.
  if (stored.team_id != after.team_id || stored.remote_item_id != after.remote_item_id ||
      stored.remote_note_id != after.remote_note_id) {
    return PostToEach(callbacks, false, std::u16string(team_ops::kInternalError));
  }
  PostTeamTodoChunkModifyRequest request;
  SetChunk(&request, after.team_id, after.remote_item_id);
  FillItem(after, &request.chunk);
  team_frame::Send(*this, callbacks, Client(), &Api::PostTeamTodoChunkModify, std::move(request),
                   [](const auto& sent, const PostTeamTodoChunkModifyResponse& answer) {
                     // There are no done copies in this answer, and false stores the item as live
                     // even if its row was deleted here meanwhile.
                     return ApplyAnswer(sent.team_id, sent.chunk_id, answer.chunk, {}, false);
                   });
}

void DecisionManagerForTeamTodoNote::ChunkModifyContent(
    const ResultCallbackList& callbacks, const TeamTodoItemModifyContentOnly& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkModifyContentRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  request.content = content.new_value;
  TeamItemContentChange change;
  static_cast<TeamItemChangeBase&>(change) = ChangeBase(content);
  change.content = content.new_value;
  // Two handlers are given: the first writes the text once accepted, the second runs on a refusal
  // and returns the text to report.
  team_frame::SendThen(
      *this, callbacks, Client(), &Api::PostTeamTodoChunkModifyContent, std::move(request),
      [change](const auto&, const auto&) {
        return Stored(Db().SetTeamTodoItemContent(change), change.team_id, kModifyFailed);
      },
      // A refused text stays as the item's draft beside the accepted one.
      [content](const auto&, const PostTeamTodoChunkModifyContentResponse& answer) {
        // The user's words would be lost if a refusal only showed a message, so they are kept with
        // the item before the message is chosen.
        const bool kept = SaveTodoItemOriginalContent(
            {true, u"", content.team_id, content.remote_item_id}, content.new_value);
        // The service's reason is shown only if the draft was kept. If that failed too, the
        // general failure text is reported, so the user does not take the text for stored.
        return kept ? team_ops::RefusalText(answer) : std::u16string(kModifyFailed);
      });
}

void DecisionManagerForTeamTodoNote::ChunkModifyConstantAndNotify(
    const ResultCallbackList& callbacks,
    const TeamTodoItemModifyConstantAndNotifyContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkModifyConstantAndNotifyRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  // The cast copies the reminder fields as one group; the assignees and their extra data are
  // copied one by one beside it. The row is later built from the answered item, so values the
  // service has changed arrive with it.
  static_cast<TodoItemNotifyData&>(request.chunk) = content.new_value;
  request.chunk.notify_user_ids = content.new_value.notify_user_ids;
  request.chunk.over_user_ids = content.new_value.over_user_ids;
  request.chunk.assignment_extra_data = content.new_value.assignment_extra_data;
  team_frame::Send(
      *this, callbacks, Client(), &Api::PostTeamTodoChunkModifyConstantAndNotify,
      std::move(request),
      [](const auto& sent, const PostTeamTodoChunkModifyConstantAndNotifyResponse& answer) {
        return ApplyAnswer(sent.team_id, sent.chunk_id, answer.chunk, {}, false);
      });
}

void DecisionManagerForTeamTodoNote::ChunkModifyNotifyUsers(
    const ResultCallbackList& callbacks, const TeamTodoItemModifyNotifyUsersContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkModifyNotifyUsersRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  request.notify_user_ids = content.new_value;
  team_frame::Send(*this, callbacks, Client(), &Api::PostTeamTodoChunkModifyNotifyUsers,
                   std::move(request),
                   [](const auto& sent, const PostTeamTodoChunkModifyNotifyUsersResponse& answer) {
                     // The whole answered item is stored, not just the list of users, so a
                     // reminder changed along with the assignees is taken over in the same write.
                     return ApplyAnswer(sent.team_id, sent.chunk_id, answer.chunk, {}, false);
                   });
}

void DecisionManagerForTeamTodoNote::ChunkModifyPriority(
    const ResultCallbackList& callbacks, const TeamTodoItemModifyPriorityContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunkModifyPriorityRequest request;
  SetChunk(&request, content.team_id, content.remote_item_id);
  request.priority = content.new_value;
  TeamItemPriorityChange change;
  // The ids and times shared by the small item changes are set in one go through the base, and
  // only the new value is added for this one.
  static_cast<TeamItemChangeBase&>(change) = ChangeBase(content);
  change.priority = content.new_value;
  team_frame::Send(*this, callbacks, Client(), &Api::PostTeamTodoChunkModifyPriority,
                   std::move(request), WriteOnAccept(&DataDB::SetTeamTodoItemPriority, change));
}

void DecisionManagerForTeamTodoNote::ChunkRestoreOriginalContent(
    const ResultCallbackList& callbacks, const TeamTodoItemRestoreContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // No request goes out: a text refused by the service is a draft that exists only in the local
  // row, so dropping it concerns nobody else.
  const bool ok = Db().RestoreTeamTodoItemOriginalContent(content.remote_item_id);
  PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kModifyFailed));
}

void DecisionManagerForTeamTodoNote::ChunkModifyNextRemindAt(
    const ResultCallbackList& callbacks, const TeamTodoItemModifyNextRemindAtContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool ok = Db().SetTeamTodoItemNextRemindAt(content);
  PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kModifyFailed));
}

void DecisionManagerForTeamTodoNote::ChunksDelete(const ResultCallbackList& callbacks,
                                                  const TeamTodoItemsDeleteContent& content,
                                                  bool add_to_recycle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DeleteChunks(callbacks, content, add_to_recycle);
}

// A template because its callers report differently: ChunksDelete has result callbacks with a
// text, ChunksMoveToUser a status callback.
template <class Callback>
void DecisionManagerForTeamTodoNote::DeleteChunks(const std::vector<Callback>& callbacks,
                                                  const TeamTodoItemsDeleteContent& content,
                                                  bool add_to_recycle) {
  std::optional<RecycleV1Record> recycle;
  // The recycle record is built before the request, while the rows can still be read. If it cannot
  // be built, nothing is sent, so no item is deleted without the copy the user was promised.
  if (!ItemsRecycle(content.team_id, content.remote_item_ids, add_to_recycle, &LiveItemId,
                    &RecycleData::BuildTodoItemsRecycleRecord, &recycle)) {
    return team_frame::Refuse(callbacks, kDeleteFailed);
  }
  PostTeamTodoChunksDeleteRequest request;
  request.team_id = content.team_id;
  request.chunk_ids = content.remote_item_ids;
  team_frame::Send(*this, callbacks, Client(), &Api::PostTeamTodoChunksDelete, std::move(request),
                   [content, recycle](const auto&, const auto&) {
                     // The delete and the recycle record are handed over as one step after
                     // acceptance; a refused request thus leaves neither a missing item nor a
                     // stray entry in the recycle bin.
                     const bool ok = team_frame::DeleteWithRecycle(
                         [&](DataDB& db) { return db.DeleteTeamTodoItem(content.remote_item_ids); },
                         recycle);
                     return Stored(ok, content.team_id, kDeleteFailed);
                   });
}

void DecisionManagerForTeamTodoNote::ChunksMoveToTeam(
    const ResultCallbackList& callbacks, const TeamTodoItemsMoveToTeamContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTodoChunksMoveToTeamRequest request;
  request.from_team_id = content.from_team_id;
  request.from_chunk_ids = content.from_item_ids;
  request.to_team_id = content.to_team_id;
  request.to_note_id = content.to_note_id;
  for (const TeamTodoItemRecord& item : content.items) {
    FillItem(item, &request.to_chunks.emplace_back());
  }
  team_frame::Send(
      *this, callbacks, Client(), &Api::PostTeamTodoChunksMoveToTeam, std::move(request),
      [content](const auto&, const PostTeamTodoChunksMoveToTeamResponse& answer) {
        // The count must match and every answered item must lie in the target note. If three items
        // were sent and two come back, nothing is written and the source rows stay, since it is
        // unknown which one is missing.
        bool as_asked = answer.chunks.size() == content.items.size();
        for (const auto& chunk : answer.chunks) {
          as_asked = as_asked && !chunk.chunk_id.empty() && chunk.team_id == content.to_team_id &&
                     chunk.note_id == content.to_note_id;
        }
        if (!as_asked) return Stored(false, content.to_team_id, kSaveDataFailed);
        // Inserts and delete share one write, with the inserts first: a failed insert returns
        // before the source rows are touched, and an item is never gone from both places.
        const bool ok = WriteAll([&](DataDB& db) {
          for (const auto& chunk : answer.chunks) {
            if (!db.InsertTeamTodoItem(RowOf(chunk, 0))) return false;
          }
          return db.DeleteTeamTodoItem(content.from_item_ids);
        });
        // After a failed write both teams differ from the service. When source and target are the
        // same team, the one download queued by the frame covers both, so no second is asked for.
        if (!ok && content.from_team_id != content.to_team_id) {
          team_ops::CatchUpTeam(content.to_team_id);  // the frame brings the source team
        }
        return Stored(ok, content.to_team_id, kSaveDataFailed);
      });
}

void DecisionManagerForTeamTodoNote::ChunksMoveToUser(
    const ResultCallbackList& callbacks, const TeamTodoItemsMoveToUserContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The personal copies and the list for taking them back are built together, so the undo names
  // exactly the local ids that are about to be added.
  std::vector<TodoItemInfo> created;
  UserItemsDeleteDetails undo;
  undo.delete_at = content.update_at;
  for (const TodoItemInfo& item : content.items) {
    TodoItemInfo& row = created.emplace_back(item);
    // The copy, not the caller's item, is pointed at the target note; |content| stays as it was.
    row.local_note_id = content.local_note_id;
    undo.local_item_ids.push_back(item.local_item_id);
  }
  const TeamItemsDeleteContent remove{content.team_id, content.update_at, content.remote_item_ids};
  // The items are added on the personal side, deleted from the team, and the last function takes
  // the personal ones back. With the add ahead of the delete, a break in between leaves an item
  // twice and not lost.
  team_frame::MoveItemsToUser(
      *this, callbacks,
      [created](const ResultCallback& done) { UserTodoNoteManager().AddItems({done}, created); },
      [this, remove](const team_frame::StatusCallback& done) {
        // The callback type is spelled out because it cannot be deduced from a braced list. No
        // recycle record is made, as the items live on in the personal note.
        DeleteChunks<team_frame::StatusCallback>({done}, remove, false);
      },
      [undo](const ResultCallback& done) {
        UserTodoNoteManager().DeleteItems({done}, undo, false);
      });
}

// The note entries of this class are set up here from TeamTodoKind and the content types of to-do
// notes. What is special about storing or deleting these notes belongs in that struct, not in a
// method of its own.
ZP_TEAM_LIST_NOTE_ENTRIES(DecisionManagerForTeamTodoNote, TeamTodoKind, TeamTodoNoteBundle,
                          TeamTodoNoteModifyToPrivateContent, TeamTodoNoteRestoreArgs,
                          TeamTodoItemImportEntry)

}  // namespace zettrapad
