#include "src/module/decision/decision_manager_for_team_normal_note.h"

#include <utility>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/team_note_ops.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using team_frame::Refuse;
using team_frame::Send;

struct TeamNormalKind : NoteKindRows<NoteKindId::kNormal> {
  using Row = TeamNote;
  using Client = ApiClientForTeamCommonNote;
  static Client& Api() { return Client::GetInstance(); }
  static constexpr auto kThemeCall = &Client::PostTeamCommonNoteModifyTheme;
  static constexpr auto kTitleCall = &Client::PostTeamCommonNoteModifyTitle;
  static constexpr auto kVisibilityCall = &Client::PostTeamCommonNoteModifyVisibility;
  static constexpr auto kTopCall = &Client::PostTeamCommonNoteModifyTop;
  static constexpr auto kMoveCall = &Client::PostTeamCommonNoteMove;
  static constexpr auto kDeleteCall = &Client::PostTeamCommonNoteDelete;
  static bool DeleteRows(DataDB& db, const Row& row) { return (db.*kDeleteTeamNote)(row); }
};
using NormalNoteOps = team_frame::TeamNoteOps<TeamNormalKind>;

void FillNote(const TeamNormalNoteBundle& bundle, APIRequestTeamCommonNoteInfo* note) {
  CopySameFields(bundle, note);
  note->top_at = bundle.top_at;
  note->create_at = bundle.create_at;
  note->fold_at = bundle.fold_at;
}

// The service's text of the note that |info|'s save replaces there, when it
// is another member's save this computer has not downloaded yet: kept in the
// note's history here, as that member's own history holds it.
void KeepServiceTextASaveReplaces(const NoteIdInfoType& id,
                                  const TeamNormalNoteModifyContentInfo& info,
                                  const GetTeamRecentCommonNotesResponse& answer) {
  if (answer.code != kCodeOperationSuccess) return;
  for (const APIResponseTeamCommonNoteExInfo& note : answer.notes) {
    if (note.note_id != info.remote_note_id || note.delete_at != 0) continue;
    if (note.content == info.old_value.content || note.content == info.new_value.content) return;
    // A draft the service refused stays the body; the text beside it is the
    // service's as this computer last saw it.
    TeamNormalNoteRecord row;
    if (team_frame::Db().GetTeamNormalNote(info.remote_note_id, &row, false) &&
        row.original_content == note.content) {
      return;
    }
    if (!BackupData::KeepNormalNoteText(id, note.content, note.local_at)) {
      ZLOG_ERR(u"被替换的便签内容备份失败：{0}") << info.remote_note_id;
    }
    return;
  }
}

// The last download here of the team's normal notes (0 when none).
int64_t NormalNotesSyncAt(const std::u16string& team_id) {
  int64_t sync_at = 0;
  team_frame::Db().GetTeamNoteSyncAt(team_id, gAppConstants->note_type_normal, &sync_at);
  return sync_at;
}

// The team's normal notes the service changed since their last download here.
template <class Then>
void LookAtTeamThen(const nbase::SupportWeakCallback& owner, const std::u16string& team_id,
                    Then then) {
  team_frame::LookAtTeamThen(owner, ApiClientForTeamCommonNote::GetInstance(),
                             &ApiClientForTeamCommonNote::GetTeamRecentCommonNotes, team_id,
                             NormalNotesSyncAt(team_id), std::move(then));
}

// Looks once more after the move: the team note's text as the service held
// it when the move deleted it, another member's save that reached the
// service after the move's first look, goes into the new personal note
// |id|'s history here; not the text the move sent, nor one it replaced.
void KeepTextSavedDuringTheMove(const nbase::SupportWeakCallback& owner, const NoteIdInfoType& id,
                                const TeamNormalNoteModifyToPrivateContent& sent,
                                const std::u16string& replaced) {
  team_frame::LookAgainAfterTheMove(
      owner, ApiClientForTeamCommonNote::GetInstance(),
      &ApiClientForTeamCommonNote::GetTeamRecentCommonNotes, sent.team_id,
      NormalNotesSyncAt(sent.team_id), id,
      [id, remote_note_id = sent.remote_note_id, sent_text = sent.content,
       replaced](const GetTeamRecentCommonNotesResponse& answer) {
        for (const APIResponseTeamCommonNoteExInfo& note : answer.notes) {
          if (note.note_id != remote_note_id || note.content.empty() || note.content == sent_text ||
              note.content == replaced) {
            continue;
          }
          if (!BackupData::KeepNormalNoteText(id, note.content, note.local_at)) {
            ZLOG_ERR(u"被替换的便签内容备份失败：{0}") << id.local_note_id;
          }
        }
      });
}

// The service's text of the note |content| moves out of the team when
// another member saved it since the last download here: the move takes it
// (the text here, which it replaced, stays in the personal note's history),
// unless a draft the service refused is the body here, which the move takes
// as a save would, the service's text going into the history. Null when the
// service holds what this computer last had.
bool HoldsDraft(const TeamNormalNoteModifyToPrivateContent& content) {
  return !content.original_content.empty() && content.original_content != content.content;
}
const APIResponseTeamCommonNoteExInfo* TextSavedElsewhere(
    const TeamNormalNoteModifyToPrivateContent& content,
    const GetTeamRecentCommonNotesResponse& answer) {
  if (answer.code != kCodeOperationSuccess) return nullptr;
  const std::u16string& last_had = HoldsDraft(content) ? content.original_content : content.content;
  for (const APIResponseTeamCommonNoteExInfo& note : answer.notes) {
    if (note.note_id != content.remote_note_id) continue;
    return note.delete_at == 0 && note.content != last_had && note.content != content.content
               ? &note
               : nullptr;
  }
  return nullptr;
}

// The note the service made, stored as a new team row; |single_show| is the
// window flag the caller asked for.
team_ops::Outcome<NoteIdInfoType> StoreMadeNote(const std::u16string& team_id,
                                                const APIResponseTeamCommonNoteInfo& note,
                                                const std::u16string& single_show) {
  if (note.note_id.empty() || note.team_id != team_id) {
    return {false, kMsgSaveFailed, NoteIdInfoType{}};
  }
  TeamNormalNoteRecord row = CommonNoteRowFromApi<TeamNormalNoteRecord>(note, 0);
  if (!single_show.empty()) row.single_show = single_show;
  const NoteIdInfoType id = team_frame::TeamNoteId<TeamNormalKind>(team_id, row.remote_note_id);
  return team_ops::Done(team_frame::Db().AddTeamNormalNote(row), kMsgSaveFailed, id);
}

struct NormalBatch {
  using Entry = TeamNormalNoteImportEntry;
  using Request = PostTeamCommonNotesOpcsRequest;
  using Response = PostTeamCommonNotesOpcsResponse;
  using Answer = APIResponseTeamCommonNoteInfoWithLocalId;
  static ApiClientForTeamCommonNote& Client() { return ApiClientForTeamCommonNote::GetInstance(); }
  static constexpr auto kCall = &ApiClientForTeamCommonNote::PostTeamCommonNotesOpcs;
  static void Fill(const Entry& entry, Request* request) {
    auto& note = request->notes.emplace_back();
    CopySameFields(entry, &note);
    note.top_at = entry.top_at;
    note.create_at = entry.create_at;
    note.fold_at = entry.fold_at;
    note.local_note_id = entry.local_note_id;
    note.folder_id = entry.remote_folder_id;
  }
  static const std::vector<Answer>& Answers(const Response& response) { return response.notes; }
  static const std::u16string& LocalId(const Entry& entry) { return entry.local_note_id; }
  static const std::u16string& AnswerLocalId(const Answer& answer) { return answer.local_note_id; }
  static const std::u16string& RemoteId(const Answer& answer) { return answer.note_id; }
  // The element's window and local order go with the row; a kept draft stays
  // the body, with the service's text as its original.
  static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
    TeamNormalNoteRecord row = CommonNoteRowFromApi<TeamNormalNoteRecord>(answer, 0);
    static_cast<NoteWindowData&>(row) = entry;
    row.edge_hide = entry.edge_hide;
    row.fixed = entry.fixed;
    row.single_show = entry.single_show;
    row.local_sort = entry.local_sort;
    row.local_at = entry.local_at;
    row.vscroll_pos = entry.vscroll_pos;
    if (!entry.original_content.empty()) {
      row.original_content = row.content;
      row.original_content_save_at = GetCurrentTimeMicros();
      row.content = entry.content;
    }
    return db.InsertTeamNormalNote(row);
  }
};

}  // namespace

DecisionManagerForTeamNormalNote& DecisionManagerForTeamNormalNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamNormalNote instance;
  return instance;
}

void DecisionManagerForTeamNormalNote::CreateNote(const NoteResultCallbackList& callbacks,
                                                  const std::u16string& team_id,
                                                  const std::u16string& remote_folder_id,
                                                  bool single_show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamNormalNoteBundle note = team_frame::NewTeamNoteBundle<TeamNormalNoteBundle>(
      gAppConstants->note_type_normal, team_id, remote_folder_id, single_show);
  note.content = BuildNormalNoteContentJson(u"");
  note.local_at = note.create_at;
  NoteCreate(callbacks, note);
}

void DecisionManagerForTeamNormalNote::NoteCreate(const NoteResultCallbackList& callbacks,
                                                  const TeamNormalNoteBundle& bundle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamCommonNoteCreateRequest request;
  if (bundle.has_folder) {
    FolderDataInfo folder;
    if (!GetTeamFolderData(bundle.folder.local_folder_id, &folder)) {
      return Refuse(callbacks, team_frame::kFolderGone, NoteIdInfoType{});
    }
    request.has_folder = true;
    team_frame::FillFolderRequest(folder, &request.folder);
  }
  request.team_id = bundle.team_id;
  FillNote(bundle, &request.note);
  Send(
      *this, callbacks, ApiClientForTeamCommonNote::GetInstance(),
      &ApiClientForTeamCommonNote::PostTeamCommonNoteCreate, std::move(request),
      [team_id = bundle.team_id, single_show = bundle.single_show](
          const auto&, const PostTeamCommonNoteCreateResponse& answer) {
        return StoreMadeNote(team_id, answer.note, single_show);
      },
      NoteIdInfoType{});
}

void DecisionManagerForTeamNormalNote::CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                                                      const TeamNormalNoteBundle& bundle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamCommonNoteCopyToTeamRequest request;
  if (bundle.has_folder) {
    FolderDataInfo folder;
    if (!GetTeamFolderData(bundle.folder.local_folder_id, &folder)) {
      return Refuse(callbacks, team_frame::kFolderGone, NoteIdInfoType{});
    }
    request.has_to_folder = true;
    team_frame::FillFolderRequest(folder, &request.to_folder);
  }
  request.team_id = bundle.team_id;
  FillNote(bundle, &request.note);
  Send(
      *this, callbacks, ApiClientForTeamCommonNote::GetInstance(),
      &ApiClientForTeamCommonNote::PostTeamCommonNoteCopyToTeam, std::move(request),
      [team_id = bundle.team_id](const auto&, const PostTeamCommonNoteCopyToTeamResponse& answer) {
        return StoreMadeNote(team_id, answer.note, u"");
      },
      NoteIdInfoType{});
}

void DecisionManagerForTeamNormalNote::ModifyTheme(const ResultCallbackList& callbacks,
                                                   const TeamNoteModifyThemeContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::ModifyTheme(*this, callbacks, content);
}

void DecisionManagerForTeamNormalNote::ModifyTitle(const ResultCallbackList& callbacks,
                                                   const TeamNoteModifyNameContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::ModifyTitle(*this, callbacks, content);
}

void DecisionManagerForTeamNormalNote::ModifyVisibility(
    const ResultCallbackList& callbacks, const TeamNoteModifyVisibilityContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::ModifyVisibility(*this, callbacks, content);
}

void DecisionManagerForTeamNormalNote::ModifyTop(const ResultCallbackList& callbacks,
                                                 const TeamNoteModifyTopContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::ModifyTop(*this, callbacks, content);
}

void DecisionManagerForTeamNormalNote::MoveNote(const ResultCallbackList& callbacks,
                                                const TeamNoteMoveInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::Move(*this, callbacks, info);
}

void DecisionManagerForTeamNormalNote::DeleteNote(const ResultCallbackList& callbacks,
                                                  const TeamNoteDeleteContent& content,
                                                  bool to_recycle) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NormalNoteOps::Delete(*this, callbacks, content, to_recycle);
}

// The personal note takes the service's ids as its local ones; its folder is
// the live personal folder the service named, if there is one.
void DecisionManagerForTeamNormalNote::ToPrivate(
    const NoteResultCallbackList& callbacks, const TeamNormalNoteModifyToPrivateContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LookAtTeamThen(
      *this, content.team_id,
      [this, callbacks, asked = content](const GetTeamRecentCommonNotesResponse& answer) {
        TeamNormalNoteModifyToPrivateContent content = asked;
        // What the move replaces of the texts it may take, kept in the
        // personal note's history.
        std::u16string replaced;
        int64_t replaced_at = 0;
        if (const auto* saved = TextSavedElsewhere(content, answer)) {
          const bool draft = HoldsDraft(content);
          replaced = draft ? saved->content : content.content;
          replaced_at = draft ? saved->local_at : content.local_at;
          if (!draft) {
            content.content = saved->content;
            content.local_at = saved->local_at;
          }
        }
        SendToPrivate(callbacks, content, replaced, replaced_at);
      });
}

void DecisionManagerForTeamNormalNote::SendToPrivate(
    const NoteResultCallbackList& callbacks, const TeamNormalNoteModifyToPrivateContent& content,
    const std::u16string& replaced, int64_t replaced_at) {
  PostTeamCommonNoteToPrivateRequest request;
  team_frame::FillToPrivateRequest(content, &request);
  request.user_note.content = content.content;
  request.user_note.local_at = content.local_at;
  Send(
      *this, callbacks, ApiClientForTeamCommonNote::GetInstance(),
      &ApiClientForTeamCommonNote::PostTeamCommonNoteToPrivate, std::move(request),
      [this, content, replaced, replaced_at](
          const auto&,
          const PostTeamCommonNoteToPrivateResponse& answer) -> team_ops::Outcome<NoteIdInfoType> {
        if (answer.note.note_id.empty()) return {false, kMsgSaveFailed, NoteIdInfoType{}};
        UserNormalNoteRecord row = CommonNoteRowFromApi<UserNormalNoteRecord>(answer.note, 0);
        team_frame::PlacePersonalNote(content, &row);
        row.vscroll_pos = content.vscroll_pos;
        NoteIdInfoType id;
        MakeUserNoteIdInfo(gAppConstants->note_type_normal, row.local_note_id, &id);
        const bool written = team_frame::InOneTransaction([&](DataDB& db) {
          TeamNormalNoteRecord team_row;
          if (db.GetTeamNormalNote(content.remote_note_id, &team_row, true) &&
              !db.DeleteTeamNormalNote(team_row)) {
            return false;
          }
          return db.InsertUserNormalNote(row);
        });
        if (written && !replaced.empty() &&
            !BackupData::KeepNormalNoteText(id, replaced, replaced_at)) {
          ZLOG_ERR(u"被替换的便签内容备份失败：{0}") << row.local_note_id;
        }
        if (written) KeepTextSavedDuringTheMove(*this, id, content, replaced);
        return team_ops::Done(written, kMsgSaveFailed, id);
      },
      NoteIdInfoType{});
}

// A refused text stays in the row as a draft beside the one the service holds.
void DecisionManagerForTeamNormalNote::ModifyContent(const ResultCallbackList& callbacks,
                                                     const TeamNormalNoteModifyContentInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamCommonNoteModifyContentRequest request;
  request.team_id = info.team_id;
  if (request.team_id.empty()) {
    TeamNormalNoteRecord row;
    if (team_frame::Db().GetTeamNormalNote(info.remote_note_id, &row, false))
      request.team_id = row.team_id;
  }
  request.note_id = info.remote_note_id;
  request.content = info.new_value.content;
  request.local_at = info.new_value.local_at;
  const NoteIdInfoType id =
      team_frame::TeamNoteId<TeamNormalKind>(request.team_id, info.remote_note_id);
  const std::u16string team_id = request.team_id;
  // The note as it stands, for the bin: its deletion may come down while the
  // save is under way, and a refused text then has no row to stay in.
  RecycleV1Record entry;
  const bool entry_read = RecycleData::BuildNoteRecycleRecord(id, &entry);
  auto send = [this, callbacks, id, info, entry_read, entry = std::move(entry),
               request = std::move(request)]() {
    team_frame::SendThen(
        *this, callbacks, ApiClientForTeamCommonNote::GetInstance(),
        &ApiClientForTeamCommonNote::PostTeamCommonNoteModifyContent, request,
        [info](const auto&, const auto&) {
          return team_ops::Done(team_frame::Db().SetTeamNormalNoteContent(info), kMsgModifyFailed);
        },
        [id, info, entry_read, entry](const auto&, const BaseResponse& answer) {
          if (KeepNormalNoteDraft(id, info.new_value.content)) {
            return team_frame::ServiceText(answer);
          }
          TeamNormalNoteRecord row;
          if (entry_read && !team_frame::Db().GetTeamNormalNote(id.remote_note_id, &row, false) &&
              RecycleData::KeepTeamNormalNoteText(entry, info.new_value.content,
                                                  info.new_value.local_at)) {
            return team_frame::ServiceText(answer);
          }
          return kMsgModifyFailed;
        });
  };
  // The save goes to the service at once: the team's changes since the last
  // download come first, so another member's save not seen here yet is kept
  // before this one replaces it there.
  LookAtTeamThen(
      *this, team_id,
      [id, info, send = std::move(send)](const GetTeamRecentCommonNotesResponse& answer) {
        KeepServiceTextASaveReplaces(id, info, answer);
        send();
      });
}

// Local only; a note without a draft keeps its body.
void DecisionManagerForTeamNormalNote::RestoreOriginalContent(
    const ResultCallbackList& callbacks, const TeamNormalNoteRestoreInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::Report(callbacks, team_frame::Db().RestoreTeamNormalNoteOriginalContent(info),
                      kMsgModifyFailed);
}

void DecisionManagerForTeamNormalNote::NotesOpcs(
    const IdsResultCallbackList& callbacks,
    const TeamNotesOpsParam<TeamNormalNoteImportEntry>& param, size_t start) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_frame::RunBatches<NormalBatch>(*this, callbacks, param, start);
}

}  // namespace zettrapad
