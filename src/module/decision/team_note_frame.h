// What the managers of team notes and items share: the service holds team
// data, so every change goes there first (signed, with an operation id of its
// own so that a request delivered twice is applied once) and the local team
// rows follow only after "OperationSuccess", without an operation-log row.
// Every callback of a list hears the outcome in a task of its own on thread 0,
// in list order. An answer arriving after the manager is gone is dropped.
//
// When the service accepted a change that the local rows could not take, the
// team's download is queued so that they catch up; the text stays the write's.
//
// Thread: the UI thread; requests run on thread 4.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "src/core/status.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/import_data/import_transfer.h"
#include "src/module/decision/team_operations.h"
#include "src/module/decision/user_team_copies.h"

namespace zettrapad::team_frame {

using user_writes::Db;

inline constexpr char16_t kFolderGone[] = u"文件夹已经不存在";
inline constexpr char16_t kTeamGone[] = u"团队已经不存在";
inline constexpr char16_t kChangeFailed[] = u"修改失败";
inline constexpr char16_t kStoreFailed[] = u"保存失败";
inline constexpr char16_t kOperationFailed[] = u"操作失败";
inline constexpr size_t kBatchSize = 99;

// Hears an outcome whole, for a step that decides on its code.
using StatusCallback = std::function<void(const Status&)>;

// Posts |status| and |values| to each callback: a StatusCallback hears the
// status, any other callback (ok, message, values...) derived from it.
template <class Callback, class... Values>
void Tell(const std::vector<Callback>& callbacks, const Status& status, const Values&... values) {
  if constexpr (std::is_invocable_v<const Callback&, const Status&, const Values&...>) {
    PostToEach(callbacks, status, values...);
  } else {
    PostToEach(callbacks, status.ok(), status.message(), values...);
  }
}

// The refusal of an entry check: nothing is sent.
template <class Callback, class... Values>
void Refuse(const std::vector<Callback>& callbacks, const std::u16string& text,
            const Values&... values) {
  Tell(callbacks, Status::Failed(text), values...);
}

// The team a request or answer names.
template <class Record>
std::u16string TeamOf(const Record& record) {
  if constexpr (requires { record.team_id; }) {
    return record.team_id;
  } else if constexpr (requires { record.from_team_id; }) {
    return record.from_team_id;
  } else {
    return {};
  }
}

template <class Record>
bool RowLive(bool (DataDB::*read)(const std::u16string&, Record*, bool),
             const std::u16string& remote_id) {
  Record row;
  return !remote_id.empty() && (Db().*read)(remote_id, &row, false);
}

// Sends |request|; after "OperationSuccess" |write|(sent, answer) makes the
// local change and returns the outcome (team_ops::Done); otherwise every
// callback gets (false, |refusal|(sent, answer), |refused|...).
template <class Callback, class Client, class Request, class Response, class Write, class Refusal,
          class... Values>
void SendThen(const nbase::SupportWeakCallback& owner, const std::vector<Callback>& callbacks,
              Client& client, int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
              Request request, Write write, Refusal refusal, const Values&... refused) {
  if (user_writes::IsLoggedOut()) {
    Tell(callbacks, Status::Failed(team_ops::kInternalError), refused...);
    return;
  }
  user_writes::SignRequest(&request);
  Request sent = request;
  user_writes::SendToService(
      owner, client, call, std::move(request),
      [callbacks, sent = std::move(sent), write, refusal, refused...](const Response& answer) {
        if (answer.code != kCodeOperationSuccess) {
          // The text is the step's; the code stays the answer's.
          const Status status(team_ops::RefusalStatus(answer).code(),
                              std::u16string(refusal(sent, answer)));
          Tell(callbacks, status, refused...);
          return;
        }
        const auto outcome = write(sent, answer);
        if (!std::get<0>(outcome)) team_ops::CatchUpTeam(TeamOf(sent));
        std::apply(
            [&](const auto& ok, const auto& text, const auto&... values) {
              Tell(callbacks,
                   Status(ok ? StatusCode::kOk : StatusCode::kFailed, std::u16string(text)),
                   values...);
            },
            outcome);
      });
}

// Hands |then| the rows of the team |team_id| the service changed after
// |sync_at| (the last download here of what |call| reads, 0 when none), an
// empty answer when signed out; a look that fails hands on its failure, so
// the step after it goes on without it. A team save or a move out of the
// team looks first: another member's save not seen here yet is then kept.
template <class Client, class Request, class Response, class Then>
void LookAtTeamThen(const nbase::SupportWeakCallback& owner, Client& client,
                    int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
                    const std::u16string& team_id, int64_t sync_at, Then then) {
  if (user_writes::IsLoggedOut()) return then(Response{});
  Request look;
  look.team_id = team_id;
  user_writes::SignRequest(&look);
  look.operation_id.clear();  // a read: nothing to apply once
  look.update_at = sync_at > 0 ? sync_at + 1 : 0;
  user_writes::SendToService(owner, client, call, std::move(look), std::move(then));
}

// A move out of the team looks at the team first (LookAtTeamThen), so it takes
// another member's save not seen here yet; a save that reached the service
// after that look is in the rows the move deleted there. This second look,
// once the move is written, hands |keep| the team's rows for the history of
// the personal note |moved|. A look that fails keeps nothing more, and says
// so: the text the move took and the one it replaced are kept, a save made
// during the move is in no history here.
template <class Client, class Request, class Response, class Keep>
void LookAgainAfterTheMove(const nbase::SupportWeakCallback& owner, Client& client,
                           int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
                           const std::u16string& team_id, int64_t sync_at,
                           const NoteIdInfoType& moved, Keep keep) {
  LookAtTeamThen(
      owner, client, call, team_id, sync_at,
      [local_note_id = moved.local_note_id, keep = std::move(keep)](const Response& look) {
        if (look.code != kCodeOperationSuccess) {
          ZLOG_WAR(
              u"移为个人便签后再次查看团队失败（{1}）：{0}，移动期间其他成员的保存未存入"
              u"它的历史，移走的内容已保存")
              << local_note_id << look.code;
          return;
        }
        keep(look);
      });
}

// The move of the team note |content| names to a personal note: the note
// and the personal note's fields (privacy on).
template <class Request, class Content>
void FillToPrivateRequest(const Content& content, Request* request) {
  request->team_id = content.team_id;
  request->note_id = content.remote_note_id;
  CopySameFields(content, &request->user_note);
  request->user_note.privacy = gAppConstants->setting_on;
  request->user_note.top_at = content.top_at;
  request->user_note.create_at = content.create_at;
  request->user_note.fold_at = content.fold_at;
}

// A note made personal from |content|: the signed-in owner, the live
// personal folder the service named (none otherwise), and this device's
// window, flag and order.
template <class Row, class Content>
void PlacePersonalNote(const Content& content, Row* row) {
  row->user_id = user_writes::Me();
  row->local_folder_id.clear();
  UserFolderRecord folder;
  if (!row->remote_folder_id.empty() &&
      Db().GetUserFolderByRemoteId(row->remote_folder_id, &folder) && folder.delete_at == 0) {
    row->local_folder_id = folder.local_folder_id;
  }
  static_cast<NoteWindowData&>(*row) = content;
  row->single_show = content.single_show;
  row->local_sort = content.local_sort;
}

inline std::u16string ServiceText(const BaseResponse& answer) {
  return team_ops::RefusalText(answer);
}

template <class Callback, class Client, class Request, class Response, class Write, class... Values>
void Send(const nbase::SupportWeakCallback& owner, const std::vector<Callback>& callbacks,
          Client& client, int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
          Request request, Write write, const Values&... refused) {
  SendThen(
      owner, callbacks, client, call, std::move(request), std::move(write),
      [](const Request&, const Response& answer) { return ServiceText(answer); }, refused...);
}

// |write| under one transaction: all of it or nothing.
template <class Write>
bool InOneTransaction(const Write& write) {
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  if (write(db)) return scope.Commit();
  scope.Rollback();
  return false;
}

// A delete accepted by the service: the rows and the recycle record (when
// one was built at the entry) in one transaction. Should that fail, the
// record is still stored on its own, since the service has deleted what it
// keeps; the delete then reports its failure.
template <class Delete>
bool DeleteWithRecycle(const Delete& remove, const std::optional<RecycleV1Record>& recycle) {
  const bool done = InOneTransaction(
      [&](DataDB& db) { return remove(db) && (!recycle || db.AddRecycleRecord(*recycle)); });
  if (!done && recycle && !Db().AddRecycleRecord(*recycle)) ZLOG_ERR(u"加入回收站失败");
  return done;
}

// The batch creates: at most 99 elements a request, the next batch sent from
// the completion of the one before, each batch's rows in one transaction.
// Answers pair with the elements by the local id they repeat; one the batch
// did not send is logged and skipped, an element the answer lacks is neither
// stored nor mapped. The callbacks hear once: the pairs stored so far, also
// when a later batch fails.
//
// Traits: Entry, Request, Response, Client(), kCall, Fill(entry, &request),
// Answers(response), LocalId(entry), AnswerLocalId(answer), RemoteId(answer),
// Store(db, entry, answer) -> bool.
namespace detail {

// The chain's steps share one copy of the caller's entries.
template <class Traits>
void RunBatchesFrom(const nbase::SupportWeakCallback& owner, const IdsResultCallbackList& callbacks,
                    std::shared_ptr<const TeamNotesOpsParam<typename Traits::Entry>> shared,
                    size_t start, ImportIdMap stored) {
  const TeamNotesOpsParam<typename Traits::Entry>& param = *shared;
  if (user_writes::IsLoggedOut() || start > param.entries.size()) {
    PostToEach(callbacks, false, std::u16string(team_ops::kInternalError), stored);
    return;
  }
  const size_t end = std::min(param.entries.size(), start + kBatchSize);
  typename Traits::Request request;
  request.team_id = param.team_id;
  for (size_t i = start; i < end; ++i) Traits::Fill(param.entries[i], &request);
  user_writes::SignRequest(&request);
  const nbase::SupportWeakCallback* self = &owner;
  user_writes::SendToService(
      owner, Traits::Client(), Traits::kCall, std::move(request),
      [self, callbacks, shared, start, end,
       stored = std::move(stored)](const typename Traits::Response& answer) {
        const TeamNotesOpsParam<typename Traits::Entry>& param = *shared;
        if (answer.code != kCodeOperationSuccess) {
          PostToEach(callbacks, false, team_ops::RefusalText(answer), stored);
          return;
        }
        std::map<std::u16string_view, const typename Traits::Entry*> sent;
        for (size_t i = start; i < end; ++i) {
          sent.emplace(Traits::LocalId(param.entries[i]), &param.entries[i]);
        }
        bool as_asked = true;
        for (const auto& one : Traits::Answers(answer)) {
          as_asked = as_asked && !Traits::RemoteId(one).empty() && one.team_id == param.team_id;
        }
        ImportIdMap pairs;
        const bool written = as_asked && InOneTransaction([&](DataDB& db) {
                               for (const auto& one : Traits::Answers(answer)) {
                                 const auto found = sent.find(Traits::AnswerLocalId(one));
                                 if (found == sent.end()) {
                                   ZLOG_WAR(u"批量创建的应答含未发送的本地ID：{0}")
                                       << Traits::AnswerLocalId(one);
                                   continue;
                                 }
                                 if (!Traits::Store(db, *found->second, one)) return false;
                                 pairs.emplace(std::u16string(found->first), Traits::RemoteId(one));
                                 sent.erase(found);
                               }
                               return true;
                             });
        if (!written) {
          team_ops::CatchUpTeam(param.team_id);
          PostToEach(callbacks, false, std::u16string(kMsgSaveFailed), stored);
          return;
        }
        ImportIdMap so_far = stored;
        so_far.merge(pairs);
        if (end == param.entries.size()) {
          PostToEach(callbacks, true, std::u16string(kOperationSuccessText), so_far);
          return;
        }
        RunBatchesFrom<Traits>(*self, callbacks, shared, end, std::move(so_far));
      });
}

}  // namespace detail

template <class Traits>
void RunBatches(const nbase::SupportWeakCallback& owner, const IdsResultCallbackList& callbacks,
                const TeamNotesOpsParam<typename Traits::Entry>& param, size_t start,
                ImportIdMap stored = {}) {
  detail::RunBatchesFrom<Traits>(
      owner, callbacks, std::make_shared<const TeamNotesOpsParam<typename Traits::Entry>>(param),
      start, std::move(stored));
}

// Team items moved into a personal note: the personal copies are made first,
// then the team items deleted without a recycle record. When the service
// refuses the delete the copies go again, so the items stay in one note;
// when its answer is lost they stay in both until the next team download
// tells which is right. Either failure reports "操作失败".
//
// |add| and |undo| each take the ResultCallback that hears them, |remove| the
// StatusCallback.
template <class Add, class Remove, class Undo>
void MoveItemsToUser(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                     Add add, Remove remove, Undo undo) {
  const nbase::WeakFlag weak = owner.GetWeakFlag();
  add([weak, callbacks, remove, undo](bool added, const std::u16string&) {
    if (weak.expired()) return;
    if (!added) return PostResultToList(callbacks, false, kOperationFailed);
    remove([weak, callbacks, undo](const Status& removed) {
      if (weak.expired()) return;
      if (removed.ok()) return PostResultToList(callbacks, true, kMsgSuccess);
      if (removed.code() == StatusCode::kNetwork) {
        return PostResultToList(callbacks, false, kOperationFailed);
      }
      undo([callbacks](bool, const std::u16string&) {
        PostResultToList(callbacks, false, kOperationFailed);
      });
    });
  });
}

}  // namespace zettrapad::team_frame
