// The one path by which a personal manager copies a note or moves items into
// a team: the request is built here on the UI thread, sent on the Service
// thread (4), and its answer comes back to the UI thread, dropped if the
// manager is gone. The team rows are written only when the service accepted
// the change and its answer is what was asked for; no operation-log row, the
// service already has the change.
//
// Thread: the UI thread, but for the reply handed on from thread 4.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/item_clients.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/decision/user_manager_writes.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"

namespace zettrapad::user_writes {

// The service's side of a kind: its calls and the team rows it answers.
template <class Kind>
struct TeamWrites;

template <>
struct TeamWrites<UserNormalNoteKind> : NoteKindRows<NoteKindId::kNormal> {
  using CopyRequest = PostUserCommonNoteCopyToTeamRequest;
  using CopyResponse = PostUserCommonNoteCopyToTeamResponse;
  static ApiClientForUserCommonNote& Client() { return ApiClientForUserCommonNote::GetInstance(); }
  static constexpr auto kCopy = &ApiClientForUserCommonNote::PostUserCommonNoteCopyToTeam;
  template <class Wire>
  static TeamNote NoteRowOf(const Wire& note) {
    return CommonNoteRowFromApi<TeamNote>(note, 0);
  }
};

template <>
struct TeamWrites<UserRemindNoteKind> : NoteKindRows<NoteKindId::kRemind> {
  using Wire = RemindKind;
  using CopyRequest = PostUserRemindNoteCopyToTeamRequest;
  using CopyResponse = PostUserRemindNoteCopyToTeamResponse;
  using MoveRequest = PostUserRemindChunksMoveToTeamRequest;
  using MoveResponse = PostUserRemindChunksMoveToTeamResponse;
  static ApiClientForUserRemindNote& Client() { return ApiClientForUserRemindNote::GetInstance(); }
  static constexpr auto kCopy = &ApiClientForUserRemindNote::PostUserRemindNoteCopyToTeam;
  static constexpr auto kMove = &ApiClientForUserRemindNote::PostUserRemindChunksMoveToTeam;
  template <class Wire>
  static TeamNote NoteRowOf(const Wire& note) {
    return NoteRowFromApi<TeamNote>(note, 0);
  }
  template <class Chunk>
  static TeamItem ItemRowOf(const Chunk& chunk) {
    return RemindItemRowFromApi<TeamItem>(chunk, 0);
  }
};
template <>
struct TeamWrites<UserTimeAxisNoteKind> : NoteKindRows<NoteKindId::kTimeAxis> {
  using Wire = TimeAxisKind;
  using CopyRequest = PostUserTimeAxisNoteCopyToTeamRequest;
  using CopyResponse = PostUserTimeAxisNoteCopyToTeamResponse;
  using MoveRequest = PostUserTimeAxisChunksMoveToTeamRequest;
  using MoveResponse = PostUserTimeAxisChunksMoveToTeamResponse;
  static ApiClientForUserTimeAxisNote& Client() {
    return ApiClientForUserTimeAxisNote::GetInstance();
  }
  static constexpr auto kCopy = &ApiClientForUserTimeAxisNote::PostUserTimeAxisNoteCopyToTeam;
  static constexpr auto kMove = &ApiClientForUserTimeAxisNote::PostUserTimeAxisChunksMoveToTeam;
  template <class Wire>
  static TeamNote NoteRowOf(const Wire& note) {
    return NoteRowFromApi<TeamNote>(note, 0);
  }
  template <class Chunk>
  static TeamItem ItemRowOf(const Chunk& chunk) {
    return TimeAxisItemRowFromApi<TeamItem>(chunk, 0);
  }
};
template <>
struct TeamWrites<UserTodoNoteKind> : NoteKindRows<NoteKindId::kTodo> {
  using Wire = TodoKind;
  using CopyRequest = PostUserTodoNoteCopyToTeamRequest;
  using CopyResponse = PostUserTodoNoteCopyToTeamResponse;
  using MoveRequest = PostUserTodoChunksMoveToTeamRequest;
  using MoveResponse = PostUserTodoChunksMoveToTeamResponse;
  static ApiClientForUserTodoNote& Client() { return ApiClientForUserTodoNote::GetInstance(); }
  static constexpr auto kCopy = &ApiClientForUserTodoNote::PostUserTodoNoteCopyToTeam;
  static constexpr auto kMove = &ApiClientForUserTodoNote::PostUserTodoChunksMoveToTeam;
  template <class Wire>
  static TeamNote NoteRowOf(const Wire& note) {
    return NoteRowFromApi<TeamNote>(note, 0);
  }
  template <class Chunk>
  static TeamItem ItemRowOf(const Chunk& chunk) {
    return TodoItemRowFromApi<TeamItem>(chunk, 0);
  }
};

// A fresh operation id makes the service apply a request delivered twice once.
template <class Request>
void SignRequest(Request* request) {
  const auto session = Runtime::GetInstance().GetSession();
  request->session_id = session->session_id;
  request->operation_id = CreateUuidString();
  if constexpr (requires { request->image_folder; }) {
    request->image_folder = nbase::Utf8ToWide(session->account_image_folder);
  }
}

inline bool IsLoggedOut() { return Runtime::GetInstance().GetSession()->guest; }

// Sends |request| with |call| and hands the answer to |apply| on the UI
// thread while |owner| lives.
template <class Client, class Request, class Response, class Apply>
void SendToService(const nbase::SupportWeakCallback& owner, Client& client,
                   int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
                   Request request, Apply apply) {
  auto weak = owner.GetWeakFlag();
  (client.*call)(std::move(request),
                 [weak, apply = std::move(apply)](int64_t, Request, Response response) {
                   if (weak.expired()) return;
                   nbase::PostTaskToThread(kUiThreadNumber, [weak, apply, response]() {
                     if (!weak.expired()) apply(response);
                   });
                 });
}

// The copy's answer: the team note and its items as the service made them.
template <class Kind>
void ApplyCopyToTeam(const NoteResultCallbackList& callbacks,
                     const typename Kind::TeamBundle& bundle,
                     const typename TeamWrites<Kind>::CopyResponse& response) {
  using T = TeamWrites<Kind>;
  if (response.code != kCodeOperationSuccess) {
    PostNoteResultToList(callbacks, false, response.msg, NoteIdInfoType{});
    return;
  }
  // An answer for another note than asked is not stored.
  bool as_asked = !response.note.note_id.empty() && response.note.team_id == bundle.team_id;
  if constexpr (requires { bundle.items; }) {
    as_asked = as_asked && response.chunks.size() == bundle.items.size();
  }
  if (!as_asked) {
    PostNoteResultToList(callbacks, false, kMsgSaveFailed, NoteIdInfoType{});
    return;
  }
  const typename T::TeamNote note = T::NoteRowOf(response.note);
  NoteIdInfoType id;
  MakeTeamNoteIdInfo(Writers<Kind>::Key(), note.team_id, note.remote_note_id, &id);
  bool ok = false;
  if constexpr (requires { bundle.items; }) {
    std::vector<typename T::TeamItem> items;
    for (const auto& chunk : response.chunks) items.push_back(T::ItemRowOf(chunk));
    ok = (Db().*T::kAddTeamNote)(note, items);
  } else {
    ok = (Db().*T::kAddTeamNote)(note);
  }
  PostNoteResultToList(callbacks, ok, ok ? kMsgSuccess : kMsgSaveFailed, id);
}

template <class Kind>
void CopyNoteToTeam(const nbase::SupportWeakCallback& owner,
                    const NoteResultCallbackList& callbacks,
                    const typename Kind::TeamBundle& bundle) {
  using T = TeamWrites<Kind>;
  if (IsLoggedOut()) {
    PostNoteResultToList(callbacks, false, kMsgInternalError, NoteIdInfoType{});
    return;
  }
  typename T::CopyRequest request;
  SignRequest(&request);
  request.team_id = bundle.team_id;
  CopySameFields(bundle, &request.note);
  if constexpr (requires { bundle.items; }) {
    for (const auto& item : bundle.items) CopySameFields(item, &request.chunks.emplace_back());
  }
  if (bundle.has_folder) {
    // A team bundle names its folder by the service's ids.
    FolderDataInfo folder;
    if (!GetTeamFolderData(bundle.folder.local_folder_id, &folder)) {
      PostNoteResultToList(callbacks, false, kMsgFolderGone, NoteIdInfoType{});
      return;
    }
    request.has_to_folder = true;
    request.to_folder.folder_id = folder.folder_id;
    request.to_folder.parent_folder_id = folder.parent_id;
    request.to_folder.folder_name = folder.folder_name;
    request.to_folder.folder_icon = folder.folder_icon;
    request.to_folder.create_at = folder.create_at;
    request.to_folder.fold_at = folder.fold_at;
  }
  SendToService(owner, T::Client(), T::kCopy, std::move(request),
                [callbacks, bundle](const typename T::CopyResponse& response) {
                  ApplyCopyToTeam<Kind>(callbacks, bundle, response);
                });
}

// The move's answer: one team item per item sent, in the note asked for.
template <class Kind, class Content>
void ApplyMoveToTeam(const ResultCallbackList& callbacks, const Content& content,
                     const typename TeamWrites<Kind>::MoveResponse& response) {
  using T = TeamWrites<Kind>;
  if (response.code != kCodeOperationSuccess) {
    PostResultToList(callbacks, false, response.msg);
    return;
  }
  bool as_asked = response.chunks.size() == content.items.size();
  for (const auto& chunk : response.chunks) {
    as_asked = as_asked && !chunk.chunk_id.empty() && chunk.team_id == content.to_team_id &&
               chunk.note_id == content.to_note_id;
  }
  if (!as_asked) {
    PostResultToList(callbacks, false, kMsgSaveFailed);
    return;
  }
  std::vector<typename T::TeamItem> rows;
  for (const auto& chunk : response.chunks) rows.push_back(T::ItemRowOf(chunk));
  Report(callbacks, (Db().*T::kMoveUserItemsToTeam)(content, rows), kMsgSaveFailed);
}

template <class Kind, class Content>
void MoveItemsToTeam(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                     const Content& content) {
  using T = TeamWrites<Kind>;
  if (IsLoggedOut()) {
    PostResultToList(callbacks, false, kMsgInternalError);
    return;
  }
  typename T::MoveRequest request;
  SignRequest(&request);
  // Items never uploaded have no id there; they are made in the team all the same.
  for (const auto& [local_item_id, remote_item_id] : content.item_ids) {
    if (!remote_item_id.empty()) request.from_chunk_ids.push_back(remote_item_id);
  }
  request.to_team_id = content.to_team_id;
  request.to_note_id = content.to_note_id;
  for (const auto& item : content.items) {
    auto& chunk = request.to_chunks.emplace_back();
    CopySameFields(item, &chunk);
    // A move sends no assignment progress.
    if constexpr (requires { chunk.assignment_extra_data; }) chunk.assignment_extra_data.clear();
  }
  SendToService(owner, T::Client(), T::kMove, std::move(request),
                [callbacks, content](const typename T::MoveResponse& response) {
                  ApplyMoveToTeam<Kind>(callbacks, content, response);
                });
}

}  // namespace zettrapad::user_writes
