#include "src/module/decision/decision_manager_for_team_remind_note.h"

#include <set>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/team_list_notes.h"
#include "src/module/decision/team_note_ops.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using team_frame::Refuse;
using team_frame::Send;

struct TeamRemindKind : NoteKindRows<NoteKindId::kRemind> {
  using Row = TeamNote;
  using Client = ApiClientForTeamRemindNote;
  static Client& Api() { return Client::GetInstance(); }
  static constexpr auto kThemeCall = &Client::PostTeamRemindNoteModifyTheme;
  static constexpr auto kTitleCall = &Client::PostTeamRemindNoteModifyTitle;
  static constexpr auto kVisibilityCall = &Client::PostTeamRemindNoteModifyVisibility;
  static constexpr auto kTopCall = &Client::PostTeamRemindNoteModifyTop;
  static constexpr auto kMoveCall = &Client::PostTeamRemindNoteMove;
  static constexpr auto kDeleteCall = &Client::PostTeamRemindNoteDelete;
  static bool DeleteRows(DataDB& db, const Row& row) {
    return db.DeleteTeamRemindItemsOfNote(row.remote_note_id) && (db.*kDeleteTeamNote)(row);
  }
  // The move to a personal note, shared with the other list kinds.
  using Bundle = TeamRemindNoteBundle;
  static constexpr auto kToPrivateCall = &Client::PostTeamRemindNoteToPrivate;
  static constexpr auto kRecentItemsCall = &Client::GetTeamRecentRemindChunks;
  template <class Wire>
  static UserItem UserItemRowOf(const Wire& chunk) {
    return RemindItemRowFromApi<UserItem>(chunk, 0);
  }
};
using RemindNoteOps = team_frame::TeamNoteOps<TeamRemindKind>;
using RemindClient = ApiClientForTeamRemindNote;

RemindClient& RemindApi() { return RemindClient::GetInstance(); }
DataDB& RemindDb() { return team_frame::Db(); }

TeamRemindItemRecord ItemRow(const APIResponseTeamRemindItemInfo& chunk) {
  return RemindItemRowFromApi<TeamRemindItemRecord>(chunk, 0);
}

// The items an answer carries belong to |team_id| and |note_id| (when given)
// and have ids; otherwise the answer is not what was asked for.
template <class Chunks>
bool ItemsAsAsked(const Chunks& chunks, size_t count, const std::u16string& team_id,
                  const std::u16string& note_id) {
  if (chunks.size() != count) return false;
  for (const auto& chunk : chunks) {
    if (chunk.chunk_id.empty() || chunk.team_id != team_id) return false;
    if (!note_id.empty() && chunk.note_id != note_id) return false;
  }
  return true;
}

bool InsertItems(DataDB& db, const std::vector<TeamRemindItemRecord>& rows) {
  for (const auto& row : rows) {
    if (!db.InsertTeamRemindItem(row)) return false;
  }
  return true;
}

// The note and its items as the service made them.
template <class Answer>
team_ops::Outcome<NoteIdInfoType> StoreMadeNote(const TeamRemindNoteBundle& bundle,
                                                const Answer& answer,
                                                const std::u16string& single_show) {
  const auto& note = answer.note;
  if (note.note_id.empty() || note.team_id != bundle.team_id ||
      !ItemsAsAsked(answer.chunks, bundle.items.size(), bundle.team_id, note.note_id)) {
    return {false, kMsgSaveFailed, NoteIdInfoType{}};
  }
  TeamRemindNoteRecord row = NoteRowFromApi<TeamRemindNoteRecord>(note, 0);
  if (!single_show.empty()) row.single_show = single_show;
  std::vector<TeamRemindItemRecord> items;
  for (const auto& chunk : answer.chunks) items.push_back(ItemRow(chunk));
  const NoteIdInfoType id =
      team_frame::TeamNoteId<TeamRemindKind>(bundle.team_id, row.remote_note_id);
  return team_ops::Done(RemindDb().AddTeamRemindNote(row, items), kMsgSaveFailed, id);
}

template <class Request>
bool FillBundle(const NoteResultCallbackList& callbacks, const TeamRemindNoteBundle& bundle,
                Request* request, bool* has_folder, APIRequestFolderInfo* folder_request) {
  if (bundle.has_folder) {
    FolderDataInfo folder;
    if (!GetTeamFolderData(bundle.folder.local_folder_id, &folder)) {
      Refuse(callbacks, team_frame::kFolderGone, NoteIdInfoType{});
      return false;
    }
    *has_folder = true;
    team_frame::FillFolderRequest(folder, folder_request);
  }
  request->team_id = bundle.team_id;
  CopySameFields(bundle, &request->note);
  for (const auto& item : bundle.items) CopySameFields(item, &request->chunks.emplace_back());
  return true;
}

struct RemindNoteBatch {
  using Entry = TeamNoteImportEntry;
  using Request = PostTeamRemindNotesOpcsRequest;
  using Response = PostTeamRemindNotesOpcsResponse;
  using Answer = APIResponseTeamRemindNoteInfoWithLocalId;
  static RemindClient& Client() { return RemindClient::GetInstance(); }
  static constexpr auto kCall = &RemindClient::PostTeamRemindNotesOpcs;
  static void Fill(const Entry& entry, Request* request) {
    auto& note = request->notes.emplace_back();
    CopySameFields(entry, &note);
    note.local_note_id = entry.local_note_id;
    note.folder_id = entry.remote_folder_id;
  }
  static const std::vector<Answer>& Answers(const Response& response) { return response.notes; }
  static const std::u16string& LocalId(const Entry& entry) { return entry.local_note_id; }
  static const std::u16string& AnswerLocalId(const Answer& answer) { return answer.local_note_id; }
  static const std::u16string& RemoteId(const Answer& answer) { return answer.note_id; }
  static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
    TeamRemindNoteRecord row = NoteRowFromApi<TeamRemindNoteRecord>(answer, 0);
    static_cast<NoteWindowData&>(row) = entry;
    row.edge_hide = entry.edge_hide;
    row.fixed = entry.fixed;
    row.single_show = entry.single_show;
    row.local_sort = entry.local_sort;
    return db.InsertTeamRemindNote(row);
  }
};

struct RemindItemBatch {
  using Entry = TeamRemindItemImportEntry;
  using Request = PostTeamRemindChunksOpcsRequest;
  using Response = PostTeamRemindChunksOpcsResponse;
  using Answer = APIResponseTeamRemindItemInfoWithLocalId;
  static RemindClient& Client() { return RemindClient::GetInstance(); }
  static constexpr auto kCall = &RemindClient::PostTeamRemindChunksOpcs;
  static void Fill(const Entry& entry, Request* request) {
    auto& chunk = request->chunks.emplace_back();
    CopySameFields(entry, &chunk);
    chunk.local_chunk_id = entry.local_item_id;
    chunk.note_id = entry.remote_note_id;
  }
  static const std::vector<Answer>& Answers(const Response& response) { return response.chunks; }
  static const std::u16string& LocalId(const Entry& entry) { return entry.local_item_id; }
  static const std::u16string& AnswerLocalId(const Answer& answer) { return answer.local_chunk_id; }
  static const std::u16string& RemoteId(const Answer& answer) { return answer.chunk_id; }
  static bool Store(DataDB& db, const Entry&, const Answer& answer) {
    return db.InsertTeamRemindItem(ItemRow(answer));
  }
};

}  // namespace

DecisionManagerForTeamRemindNote& DecisionManagerForTeamRemindNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamRemindNote instance;
  return instance;
}

void DecisionManagerForTeamRemindNote::CreateNote(const NoteResultCallbackList& callbacks,
                                                  const std::u16string& team_id,
                                                  const std::u16string& remote_folder_id,
                                                  bool single_show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamRemindNoteBundle note = team_frame::NewTeamNoteBundle<TeamRemindNoteBundle>(
      gAppConstants->note_type_remind, team_id, remote_folder_id, single_show);
  NoteCreate(callbacks, note);
}

void DecisionManagerForTeamRemindNote::NoteCreate(const NoteResultCallbackList& callbacks,
                                                  const TeamRemindNoteBundle& bundle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindNoteCreateRequest request;
  if (!FillBundle(callbacks, bundle, &request, &request.has_folder, &request.folder)) return;
  Send(
      *this, callbacks, RemindApi(), &RemindClient::PostTeamRemindNoteCreate, std::move(request),
      [bundle](const auto&, const PostTeamRemindNoteCreateResponse& answer) {
        return StoreMadeNote(bundle, answer, bundle.single_show);
      },
      NoteIdInfoType{});
}

void DecisionManagerForTeamRemindNote::CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                                                      const TeamRemindNoteBundle& bundle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindNoteCopyToTeamRequest request;
  if (!FillBundle(callbacks, bundle, &request, &request.has_to_folder, &request.to_folder)) {
    return;
  }
  Send(
      *this, callbacks, RemindApi(), &RemindClient::PostTeamRemindNoteCopyToTeam,
      std::move(request),
      [bundle](const auto&, const PostTeamRemindNoteCopyToTeamResponse& answer) {
        return StoreMadeNote(bundle, answer, u"");
      },
      NoteIdInfoType{});
}

void DecisionManagerForTeamRemindNote::ModifyTheme(const ResultCallbackList& callbacks,
                                                   const TeamNoteModifyThemeContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::ModifyTheme(*this, callbacks, content);
}

void DecisionManagerForTeamRemindNote::ModifyTitle(const ResultCallbackList& callbacks,
                                                   const TeamNoteModifyNameContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::ModifyTitle(*this, callbacks, content);
}

void DecisionManagerForTeamRemindNote::ModifyVisibility(
    const ResultCallbackList& callbacks, const TeamNoteModifyVisibilityContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::ModifyVisibility(*this, callbacks, content);
}

void DecisionManagerForTeamRemindNote::ModifyTop(const ResultCallbackList& callbacks,
                                                 const TeamNoteModifyTopContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::ModifyTop(*this, callbacks, content);
}

void DecisionManagerForTeamRemindNote::MoveNote(const ResultCallbackList& callbacks,
                                                const TeamNoteMoveInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::Move(*this, callbacks, info);
}

void DecisionManagerForTeamRemindNote::DeleteNote(const ResultCallbackList& callbacks,
                                                  const TeamNoteDeleteContent& content,
                                                  bool to_recycle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindNoteOps::Delete(*this, callbacks, content, to_recycle);
}

void DecisionManagerForTeamRemindNote::ToPrivate(
    const NoteResultCallbackList& callbacks, const TeamRemindNoteModifyToPrivateContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_list::TeamListNotes<TeamRemindKind>::ToPrivate(*this, callbacks, content);
}

// The backup's items become the note's on the service, then here: the
// answer's items replace the note's in one transaction.
void DecisionManagerForTeamRemindNote::RecoverNote(const ResultCallbackList& callbacks,
                                                   const TeamRemindNoteRestoreArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindNoteRecoverRequest request;
  request.team_id = args.team_id;
  request.note_id = args.remote_note_id;
  for (const auto& item : args.restored_items) {
    CopySameFields(item, &request.chunks.emplace_back());
  }
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindNoteRecover, std::move(request),
       [args](const auto&, const PostTeamRemindNoteRecoverResponse& answer) {
         if (!ItemsAsAsked(answer.chunks, args.restored_items.size(), args.team_id,
                           args.remote_note_id)) {
           return team_ops::Done(false, kMsgSaveFailed);
         }
         std::vector<TeamRemindItemRecord> rows;
         for (const auto& chunk : answer.chunks) rows.push_back(ItemRow(chunk));
         return team_ops::Done(team_frame::InOneTransaction([&](DataDB& db) {
                                 return db.DeleteTeamRemindItemsOfNote(args.remote_note_id) &&
                                        InsertItems(db, rows);
                               }),
                               kMsgSaveFailed);
       });
}

// An item without a note id goes to the service unchecked; one whose note is
// gone here is not sent.
void DecisionManagerForTeamRemindNote::ChunkCreate(const ResultCallbackList& callbacks,
                                                   const TeamRemindItemNewContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!content.remote_note_id.empty() &&
      !team_frame::RowLive(&DataDB::GetTeamRemindNote, content.remote_note_id)) {
    return Refuse(callbacks, kMsgNoteGone);
  }
  PostTeamRemindChunkCreateRequest request;
  request.team_id = content.team_id;
  request.note_id = content.remote_note_id;
  CopySameFields(content, &request.chunk);
  team_frame::SendThen(
      *this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunkCreate, std::move(request),
      [content](const auto&, const PostTeamRemindChunkCreateResponse& answer) {
        const std::vector<APIResponseTeamRemindItemInfo> one{answer.chunk};
        if (!ItemsAsAsked(one, 1, content.team_id, content.remote_note_id)) {
          return team_ops::Done(false, kMsgSaveFailed);
        }
        return team_ops::Done(RemindDb().InsertTeamRemindItem(ItemRow(answer.chunk)),
                              std::u16string(team_frame::kStoreFailed));
      },
      [content](const auto&, const BaseResponse& answer) {
        team_frame::KeepRefusedTyping(answer, [&] {
          TeamRemindItemEntry entry;
          static_cast<TeamRemindItemRecord&>(entry) = content;
          return RecycleData::KeepRefusedTeamRemindItem(WriteJsonText(entry));
        });
        return team_frame::ServiceText(answer);
      });
}

// The caller's values are stored, not the answer's.
void DecisionManagerForTeamRemindNote::ChunkModify(
    const ResultCallbackList& callbacks,
    const TeamRemindItemModifyContentAndRemindContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamRemindItemRecord row;
  if (!RemindDb().GetTeamRemindItem(content.remote_item_id, &row, false)) {
    return Refuse(callbacks, kMsgItemGone);
  }
  PostTeamRemindChunkModifyRequest request;
  request.team_id = row.team_id;
  request.chunk_id = content.remote_item_id;
  CopySameFields(content.new_value, &request.chunk);
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunkModify, std::move(request),
       [content](const auto&, const auto&) {
         return team_ops::Done(RemindDb().SetTeamRemindItemContentAndRemind(content),
                               kMsgModifyFailed);
       });
}

// Local only: the next reminder after one came due.
void DecisionManagerForTeamRemindNote::ChunkModifyNextRemindAt(
    const ResultCallbackList& callbacks, const TeamItemNextRemindAtChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::Report(callbacks, RemindDb().SetTeamRemindItemNextRemindAt(change),
                      kMsgModifyFailed);
}

void DecisionManagerForTeamRemindNote::ChunksModifyTop(
    const ResultCallbackList& callbacks, const TeamRemindItemsModifyTopContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindChunksModifyTopRequest request;
  request.team_id = content.team_id;
  for (const auto& entry : content.entries) {
    request.chunks.push_back({entry.remote_item_id, OnOff(entry.top_at > 0), entry.top_at});
  }
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunksModifyTop,
       std::move(request), [content](const auto&, const auto&) {
         return team_ops::Done(RemindDb().SetTeamRemindItemTopAt(content), kMsgModifyFailed);
       });
}

void DecisionManagerForTeamRemindNote::ChunksModifyTSort(
    const ResultCallbackList& callbacks, const TeamRemindItemsModifyTSortContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindChunksModifyTSortRequest request;
  request.team_id = content.team_id;
  for (const auto& entry : content.entries) {
    auto& chunk = request.chunks.emplace_back();
    chunk.chunk_id = entry.remote_item_id;
    chunk.top = OnOff(entry.top_at > 0);
    chunk.top_at = entry.top_at;
    chunk.sort = entry.sort;
  }
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunksModifyTSort,
       std::move(request), [content](const auto&, const auto&) {
         return team_ops::Done(RemindDb().SetTeamRemindItemTopAtAndSort(content), kMsgModifyFailed);
       });
}

// With |add_to_recycle_bin| the record of the items still here is built
// before anything is sent; items that cannot be kept are not deleted.
void DecisionManagerForTeamRemindNote::ChunksDelete(const ResultCallbackList& callbacks,
                                                    const TeamItemsDeleteContent& content,
                                                    bool add_to_recycle_bin) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DeleteChunks(callbacks, content, add_to_recycle_bin);
}

template <class Callback>
void DecisionManagerForTeamRemindNote::DeleteChunks(const std::vector<Callback>& callbacks,
                                                    const TeamItemsDeleteContent& content,
                                                    bool add_to_recycle_bin) {
  std::optional<RecycleV1Record> recycle;
  if (add_to_recycle_bin) {
    std::vector<ItemIdInfoType> live;
    for (const std::u16string& id : content.remote_item_ids) {
      TeamRemindItemRecord row;
      if (RemindDb().GetTeamRemindItem(id, &row, false))
        live.push_back({true, u"", row.team_id, id});
    }
    if (!live.empty()) {
      recycle.emplace();
      if (!RecycleData::BuildRemindItemsRecycleRecord(live, &*recycle)) {
        ZLOG_ERR(u"加入回收站失败");
        return Refuse(callbacks, kMsgDeleteFailed);
      }
    }
  }
  PostTeamRemindChunksDeleteRequest request;
  request.team_id = content.team_id;
  request.chunk_ids = content.remote_item_ids;
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunksDelete, std::move(request),
       [content, recycle](const auto&, const auto&) {
         return team_ops::Done(
             team_frame::DeleteWithRecycle(
                 [&](DataDB& db) { return db.DeleteTeamRemindItem(content.remote_item_ids); },
                 recycle),
             kMsgDeleteFailed);
       });
}

// The items leave their note and are made in the target note, both here in
// one transaction once the service made exactly the items sent.
void DecisionManagerForTeamRemindNote::ChunksMoveToTeam(
    const ResultCallbackList& callbacks, const TeamRemindItemsMoveToTeamContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemindChunksMoveToTeamRequest request;
  request.from_team_id = content.from_team_id;
  request.from_chunk_ids = content.from_item_ids;
  request.to_team_id = content.to_team_id;
  request.to_note_id = content.to_note_id;
  for (const auto& item : content.items) CopySameFields(item, &request.to_chunks.emplace_back());
  Send(*this, callbacks, RemindApi(), &RemindClient::PostTeamRemindChunksMoveToTeam,
       std::move(request),
       [content](const auto&, const PostTeamRemindChunksMoveToTeamResponse& answer) {
         if (!ItemsAsAsked(answer.chunks, content.items.size(), content.to_team_id,
                           content.to_note_id)) {
           return team_ops::Done(false, kMsgSaveFailed);
         }
         std::vector<TeamRemindItemRecord> rows;
         for (const auto& chunk : answer.chunks) rows.push_back(ItemRow(chunk));
         return team_ops::Done(team_frame::InOneTransaction([&](DataDB& db) {
                                 return db.DeleteTeamRemindItem(content.from_item_ids) &&
                                        InsertItems(db, rows);
                               }),
                               kMsgSaveFailed);
       });
}

void DecisionManagerForTeamRemindNote::ChunksMoveToUser(
    const ResultCallbackList& callbacks, const TeamRemindItemsMoveToUserContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserRemindItemsNewDetails added;
  UserItemsDeleteDetails undo;
  undo.delete_at = content.update_at;
  for (const auto& item : content.items) {
    auto& created = added.created_items.emplace_back();
    static_cast<UserRemindItemRow&>(created) = item;
    created.local_note_id = content.local_note_id;
    undo.local_item_ids.push_back(item.local_item_id);
  }
  TeamItemsDeleteContent removed{content.team_id, content.update_at, content.remote_item_ids};
  team_frame::MoveItemsToUser(
      *this, callbacks,
      [added](ResultCallback done) { UserRemindNoteManager().AddItems({done}, added); },
      [this, removed](team_frame::StatusCallback done) {
        DeleteChunks<team_frame::StatusCallback>({done}, removed, false);
      },
      [undo](ResultCallback done) { UserRemindNoteManager().DeleteItems({done}, undo, false); });
}

void DecisionManagerForTeamRemindNote::NotesOpcs(
    const IdsResultCallbackList& callbacks, const TeamNotesOpsParam<TeamNoteImportEntry>& param,
    size_t start) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_frame::RunBatches<RemindNoteBatch>(*this, callbacks, param, start);
}

void DecisionManagerForTeamRemindNote::ChunksOpcs(
    const IdsResultCallbackList& callbacks,
    const TeamNotesOpsParam<TeamRemindItemImportEntry>& param, size_t start) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_frame::RunBatches<RemindItemBatch>(*this, callbacks, param, start);
}

}  // namespace zettrapad
