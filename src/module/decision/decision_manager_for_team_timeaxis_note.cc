#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"

#include <optional>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/backup/backup_data.h"
#include "src/module/client/item_clients.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/decision/team_list_notes.h"
#include "src/module/decision/team_list_writes.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using namespace team_list;  // NOLINT: the shared texts and writes
using team_ops::Done;
using team_ops::Outcome;

ApiClientForTeamTimeAxisNote& Client() { return ApiClientForTeamTimeAxisNote::GetInstance(); }

bool LiveNote(const std::u16string& remote_note_id) {
  TeamTimeAxisNoteRecord note;
  return Db().GetTeamTimeAxisNote(remote_note_id, &note, false);
}

bool LiveItem(const std::u16string& remote_item_id, TeamTimeAxisItemRecord* item) {
  return Db().GetTeamTimeAxisItem(remote_item_id, item, false);
}

bool LiveItemId(const std::u16string& remote_item_id) {
  TeamTimeAxisItemRecord item;
  return LiveItem(remote_item_id, &item);
}

// The stored row keeps its reminder times in step with its fields, whatever
// the caller computed.
template <class Remind>
Remind WithRemindTimes(Remind remind) {
  TimeAxisRecordRemindTimes(remind, GetCurrentSeconds, &remind.next_remind_at, &remind.complete_at);
  return remind;
}

TeamTimeAxisItemRecord RowOf(const APIResponseTeamTimeAxisItemInfo& chunk) {
  return TimeAxisItemRowFromApi<TeamTimeAxisItemRecord>(chunk, 0);
}

// An answered item of the team and note that were asked for.
bool AsAsked(const APIResponseTeamTimeAxisItemInfo& chunk, const std::u16string& team_id,
             const std::u16string& note_id) {
  return !chunk.chunk_id.empty() && chunk.team_id == team_id &&
         (note_id.empty() || chunk.note_id == note_id);
}

// A failed write reaches the frame, which queues the team's download.
Outcome<> Stored(bool ok, const std::u16string&, const char16_t* failure) {
  return Done(ok, std::u16string(failure));
}

// The calls and rows of team time-axis notes.
struct TeamTimeAxisKind : NoteKindRows<NoteKindId::kTimeAxis> {
  using Row = TeamNote;
  using Client = ApiClientForTeamTimeAxisNote;
  static Client& Api() { return Client::GetInstance(); }
  static constexpr auto kThemeCall = &Client::PostTeamTimeAxisNoteModifyTheme;
  static constexpr auto kTitleCall = &Client::PostTeamTimeAxisNoteModifyTitle;
  static constexpr auto kVisibilityCall = &Client::PostTeamTimeAxisNoteModifyVisibility;
  static constexpr auto kTopCall = &Client::PostTeamTimeAxisNoteModifyTop;
  static constexpr auto kMoveCall = &Client::PostTeamTimeAxisNoteMove;
  static constexpr auto kDeleteCall = &Client::PostTeamTimeAxisNoteDelete;
  using Bundle = TeamTimeAxisNoteBundle;
  using ItemEntry = TeamTimeAxisItemImportEntry;
  static constexpr auto kCreateCall = &Client::PostTeamTimeAxisNoteCreate;
  static constexpr auto kCopyCall = &Client::PostTeamTimeAxisNoteCopyToTeam;
  static constexpr auto kToPrivateCall = &Client::PostTeamTimeAxisNoteToPrivate;
  static constexpr auto kRecentItemsCall = &Client::GetTeamRecentTimeAxisChunks;
  static constexpr auto kRecoverCall = &Client::PostTeamTimeAxisNoteRecover;
  static constexpr auto kNotesOpcsCall = &Client::PostTeamTimeAxisNotesOpcs;
  static constexpr auto kChunksOpcsCall = &Client::PostTeamTimeAxisChunksOpcs;
  template <class Wire>
  static TeamItem ItemRowOf(const Wire& chunk) {
    return TimeAxisItemRowFromApi<TeamItem>(chunk, 0);
  }
  template <class Wire>
  static UserItem UserItemRowOf(const Wire& chunk) {
    return TimeAxisItemRowFromApi<UserItem>(chunk, 0);
  }
  static bool DeleteItemsOfNote(DataDB& db, const std::u16string& team_id,
                                const std::u16string& remote_note_id) {
    Row note;
    note.team_id = team_id;
    note.remote_note_id = remote_note_id;
    return db.DeleteTeamTimeAxisItemsOfNote(note);
  }
  static bool DeleteRows(DataDB& db, const Row& row) {
    return db.DeleteTeamTimeAxisItemsOfNote(row) && (db.*kDeleteTeamNote)(row);
  }
  static bool InsertNote(DataDB& db, const Row& row) { return db.InsertTeamTimeAxisNote(row); }
  template <class Answer>
  static bool StoreItem(DataDB& db, const ItemEntry&, const Answer& answer) {
    return db.InsertTeamTimeAxisItem(ItemRowOf(answer));
  }
};

}  // namespace

DecisionManagerForTeamTimeAxisNote& DecisionManagerForTeamTimeAxisNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamTimeAxisNote manager;
  return manager;
}

void DecisionManagerForTeamTimeAxisNote::ChunkCreate(const ResultCallbackList& callbacks,
                                                     const TeamTimeAxisItemNewContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!content.remote_note_id.empty() && !LiveNote(content.remote_note_id)) {
    return PostToEach(callbacks, false, std::u16string(kNoteGone));
  }
  PostTeamTimeAxisChunkCreateRequest request;
  request.team_id = content.team_id;
  request.note_id = content.remote_note_id;
  CopySameFields(content, &request.chunk);
  team_frame::Send(*this, callbacks, Client(),
                   &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunkCreate, std::move(request),
                   [](const PostTeamTimeAxisChunkCreateRequest& sent,
                      const PostTeamTimeAxisChunkCreateResponse& answer) {
                     if (!AsAsked(answer.chunk, sent.team_id, sent.note_id)) {
                       return Stored(false, sent.team_id, kSaveDataFailed);
                     }
                     const TeamTimeAxisItemRecord row = RowOf(answer.chunk);
                     return Stored(
                         WriteAll([&](DataDB& db) { return db.InsertTeamTimeAxisItem(row); }),
                         sent.team_id, kSaveFailed);
                   });
}

void DecisionManagerForTeamTimeAxisNote::ChunkModify(const ResultCallbackList& callbacks,
                                                     const TeamTimeAxisItemModifyContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamTimeAxisItemRecord stored;
  if (!LiveItem(content.remote_item_id, &stored) || stored.team_id != content.team_id) {
    return PostToEach(callbacks, false, std::u16string(kItemGone));
  }
  PostTeamTimeAxisChunkModifyRequest request;
  request.team_id = content.team_id;
  request.chunk_id = content.remote_item_id;
  CopySameFields(content.new_value, &request.chunk);
  TeamTimeAxisItemChange change;
  static_cast<TeamItemChangeBase&>(change) = ChangeBase(content);
  static_cast<TeamTimeAxisItemRemind&>(change) =
      WithRemindTimes(static_cast<const TeamTimeAxisItemRemind&>(content.new_value));
  change.content = content.new_value.content;
  change.priority = content.new_value.priority;
  team_frame::Send(*this, callbacks, Client(),
                   &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunkModify, std::move(request),
                   WriteOnAccept(&DataDB::SetTeamTimeAxisItem, change));
}

void DecisionManagerForTeamTimeAxisNote::ChunkModifyRemind(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemModifyRemindContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamTimeAxisItemRecord stored;
  if (!LiveItem(content.remote_item_id, &stored) || stored.team_id != content.team_id) {
    return PostToEach(callbacks, false, std::u16string(kItemGone));
  }
  PostTeamTimeAxisChunkModifyRemindRequest request;
  request.team_id = content.team_id;
  request.chunk_id = content.remote_item_id;
  CopySameFields(content.new_value, &request.chunk);
  TeamTimeAxisItemRemindChange change;
  static_cast<TeamItemChangeBase&>(change) = ChangeBase(content);
  static_cast<TeamTimeAxisItemRemind&>(change) = WithRemindTimes(content.new_value);
  team_frame::Send(*this, callbacks, Client(),
                   &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunkModifyRemind,
                   std::move(request), WriteOnAccept(&DataDB::SetTeamTimeAxisItemRemind, change));
}

void DecisionManagerForTeamTimeAxisNote::ChunkModifyNextRemindAt(
    const ResultCallbackList& callbacks, const TeamItemNextRemindAtChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool ok = Db().SetTeamTimeAxisItemNextRemindAt(change);
  PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kModifyFailed));
}

void DecisionManagerForTeamTimeAxisNote::ChunkModifyPriority(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemModifyPriorityContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTimeAxisChunkModifyPriorityRequest request;
  request.team_id = content.team_id;
  request.chunk_id = content.remote_item_id;
  request.priority = content.new_value;
  TeamItemPriorityChange change;
  static_cast<TeamItemChangeBase&>(change) = ChangeBase(content);
  change.priority = content.new_value;
  team_frame::Send(*this, callbacks, Client(),
                   &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunkModifyPriority,
                   std::move(request), WriteOnAccept(&DataDB::SetTeamTimeAxisItemPriority, change));
}

void DecisionManagerForTeamTimeAxisNote::ChunksDelete(const ResultCallbackList& callbacks,
                                                      const TeamItemsDeleteContent& content,
                                                      bool add_to_recycle_bin) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DeleteChunks(callbacks, content, add_to_recycle_bin);
}

template <class Callback>
void DecisionManagerForTeamTimeAxisNote::DeleteChunks(const std::vector<Callback>& callbacks,
                                                      const TeamItemsDeleteContent& content,
                                                      bool add_to_recycle_bin) {
  std::optional<RecycleV1Record> recycle;
  if (!ItemsRecycle(content.team_id, content.remote_item_ids, add_to_recycle_bin, &LiveItemId,
                    &RecycleData::BuildTimeAxisItemsRecycleRecord, &recycle)) {
    return team_frame::Refuse(callbacks, kDeleteFailed);
  }
  PostTeamTimeAxisChunksDeleteRequest request;
  request.team_id = content.team_id;
  request.chunk_ids = content.remote_item_ids;
  team_frame::Send(
      *this, callbacks, Client(), &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunksDelete,
      std::move(request), [content, recycle](const auto&, const auto&) {
        const bool ok = team_frame::DeleteWithRecycle(
            [&](DataDB& db) { return db.DeleteTeamTimeAxisItem(content.remote_item_ids); },
            recycle);
        return Stored(ok, content.team_id, kDeleteFailed);
      });
}

void DecisionManagerForTeamTimeAxisNote::ChunksMoveToTeam(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemsMoveToTeamContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTimeAxisChunksMoveToTeamRequest request;
  request.from_team_id = content.from_team_id;
  request.from_chunk_ids = content.from_item_ids;
  request.to_team_id = content.to_team_id;
  request.to_note_id = content.to_note_id;
  for (const TeamTimeAxisItemBodyInfo& item : content.items) {
    CopySameFields(item, &request.to_chunks.emplace_back());
  }
  team_frame::Send(
      *this, callbacks, Client(), &ApiClientForTeamTimeAxisNote::PostTeamTimeAxisChunksMoveToTeam,
      std::move(request),
      [content](const auto&, const PostTeamTimeAxisChunksMoveToTeamResponse& answer) {
        bool as_asked = answer.chunks.size() == content.items.size();
        for (const auto& chunk : answer.chunks) {
          as_asked = as_asked && AsAsked(chunk, content.to_team_id, content.to_note_id);
        }
        if (!as_asked) return Stored(false, content.to_team_id, kSaveDataFailed);
        const bool ok = WriteAll([&](DataDB& db) {
          for (const auto& chunk : answer.chunks) {
            if (!db.InsertTeamTimeAxisItem(RowOf(chunk))) return false;
          }
          return db.DeleteTeamTimeAxisItem(content.from_item_ids);
        });
        if (!ok && content.from_team_id != content.to_team_id) {
          team_ops::CatchUpTeam(content.to_team_id);  // the frame brings the source team
        }
        return Stored(ok, content.to_team_id, kSaveDataFailed);
      });
}

void DecisionManagerForTeamTimeAxisNote::ChunksMoveToUser(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemsMoveToUserContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserTimeAxisItemsNewDetails created;
  UserItemsDeleteDetails undo;
  undo.delete_at = content.update_at;
  for (const UserTimeAxisItemRow& item : content.items) {
    TimeAxisItemInfoRecord& record = created.created_items.emplace_back();
    static_cast<UserTimeAxisItemRow&>(record) = item;
    record.local_note_id = content.local_note_id;
    undo.local_item_ids.push_back(item.local_item_id);
  }
  const TeamItemsDeleteContent remove{content.team_id, content.update_at, content.remote_item_ids};
  team_frame::MoveItemsToUser(
      *this, callbacks,
      [created](const ResultCallback& done) {
        UserTimeAxisNoteManager().AddItems({done}, created);
      },
      [this, remove](const team_frame::StatusCallback& done) {
        DeleteChunks<team_frame::StatusCallback>({done}, remove, false);
      },
      [undo](const ResultCallback& done) {
        UserTimeAxisNoteManager().DeleteItems({done}, undo, false);
      });
}

void DecisionManagerForTeamTimeAxisNote::ModifyReversed(const ResultCallbackList& callbacks,
                                                        const TeamNoteFlagChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!LiveNote(change.remote_note_id)) {
    return PostToEach(callbacks, false, std::u16string(kNoteGone));
  }
  const bool ok = Db().SetTeamTimeAxisNoteReversed(change);
  PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kModifyFailed));
}

ZP_TEAM_LIST_NOTE_ENTRIES(DecisionManagerForTeamTimeAxisNote, TeamTimeAxisKind,
                          TeamTimeAxisNoteBundle, TeamTimeAxisNoteModifyToPrivateContent,
                          TeamTimeAxisNoteRestoreArgs, TeamTimeAxisItemImportEntry)

}  // namespace zettrapad
