#include "src/module/decision/decision_manager_for_share_note.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/client/account_clients.h"
#include "src/module/client/team_client.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/service_calls.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

using Self = DecisionManagerForShareNote;

constexpr char16_t kNetworkText[] = u"未检测到网络，便签分享需在联网状态下才能操作，请确保网络正常";
constexpr char16_t kShareInternalError[] = u"内部错误";
constexpr char16_t kCopied[] = u"复制成功";
constexpr char16_t kCopyFailed[] = u"复制失败";

constexpr char16_t kPrivate[] = u"private";
constexpr char16_t kPublic[] = u"public";
constexpr char16_t kDefaultDuration[] = u"default_duration";
constexpr char16_t kPermanent[] = u"permanent";

// A validity text and its wire duration; "永久有效" and any other text are permanent.
struct Duration {
  const std::u16string* validity;
  std::u16string_view wire;
};
const Duration* Durations() {
  static const Duration kDurations[] = {{&gAppConstants->share_validity_1_day, u"1d"},
                                        {&gAppConstants->share_validity_7_days, u"7d"},
                                        {&gAppConstants->share_validity_30_days, u"30d"},
                                        {nullptr, {}}};
  return kDurations;
}

// The note kind keys and their wire names; an unknown key on either side is a normal note.
struct Kind {
  std::u16string_view key;
  std::u16string_view wire;
};
constexpr Kind kKinds[] = {{u"normal_note", u"common_note"},
                           {u"todo_note", u"todo_note"},
                           {u"remind_note", u"remind_note"},
                           {u"timeline_note", u"timeline_note"}};

// Sends |request| with the session; |step| runs on thread 0 with the answer.
template <class Client, class Request, class Response, class Step>
void SendShareCall(const nbase::SupportWeakCallback& owner, Client& client,
                   int32_t (Client::*call)(Request, ApiCallback<Request, Response>),
                   Request request, Step step) {
  request.session_id = Runtime::GetInstance().GetSessionId();
  CallService(owner.GetWeakFlag(), client, call, std::move(request), std::move(step));
}

std::u16string ChangeRefusal(const BaseResponse& answer) {
  return IsNetworkFailureCode(answer.code) ? std::u16string(kNetworkText) : answer.msg;
}

// A change accepted: the management window reloads first, then the callbacks hear.
template <class Callback, class... Values>
void ChangeAnswered(const std::vector<Callback>& callbacks, const BaseResponse& answer,
                    const Values&... values) {
  if (answer.code != kOperationSuccess) {
    PostToEach(callbacks, false, ChangeRefusal(answer), Values{}...);
    return;
  }
  GetDecisionWindowHooks().RefreshNoteShareManageWindow();
  PostToEach(callbacks, true, std::u16string(kOperationSuccessText), values...);
}

template <class Request>
void FillTerms(Request& request, bool privacy, const std::u16string& access_pwd,
               const std::u16string& validity) {
  static_cast<ShareTerms&>(request) = Self::ToWireShareOptions(privacy, access_pwd, validity);
}

}  // namespace

DecisionManagerForShareNote& DecisionManagerForShareNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForShareNote manager;
  return manager;
}

ShareTerms DecisionManagerForShareNote::ToWireShareOptions(bool privacy,
                                                           const std::u16string& access_pwd,
                                                           const std::u16string& validity) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShareTerms terms;
  terms.share_type = privacy ? kPrivate : kPublic;
  terms.access_pwd = privacy ? access_pwd : std::u16string();
  terms.validity_type = kPermanent;
  for (const Duration* d = Durations(); d->validity != nullptr; ++d) {
    if (*d->validity == validity) {
      terms.validity_type = kDefaultDuration;
      terms.validity_duration = d->wire;
    }
  }
  return terms;
}

std::u16string DecisionManagerForShareNote::ToWireNoteType(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const Kind& kind : kKinds) {
    if (kind.key == note_type) return std::u16string(kind.wire);
  }
  return std::u16string(kKinds[0].wire);
}

std::u16string DecisionManagerForShareNote::FromWireNoteType(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const Kind& kind : kKinds) {
    if (kind.wire == note_type) return std::u16string(kind.key);
  }
  return std::u16string(kKinds[0].key);
}

DecisionManagerForShareNote::ShareOptions DecisionManagerForShareNote::FromWireShareOptions(
    const ShareTerms& terms) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShareOptions options;
  options.privacy =
      terms.share_type == kPrivate ? gAppConstants->setting_on : gAppConstants->setting_off;
  options.access_pwd = terms.access_pwd;
  options.validity = gAppConstants->share_validity_forever;
  if (terms.validity_type == kDefaultDuration) {
    options.validity = gAppConstants->share_validity_1_day;
    for (const Duration* d = Durations(); d->validity != nullptr; ++d) {
      if (d->wire == terms.validity_duration) options.validity = *d->validity;
    }
  }
  return options;
}

DecisionManagerForShareNote::NoteShareInfoType DecisionManagerForShareNote::FromWireShare(
    const APIShareNote& share, int64_t remaining_days) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShareTerms terms;
  terms.share_type = share.share_type;
  terms.access_pwd = share.access_pwd;
  terms.validity_type = share.validity_type;
  terms.validity_duration = share.validity_duration;
  const ShareOptions options = FromWireShareOptions(terms);
  NoteShareInfoType info;
  info.share_id = share.share_id;
  info.note_type = FromWireNoteType(share.note_type);
  info.team_id = share.team_id;
  info.note_id = share.note_id;
  info.note_title = share.note_title;
  info.is_expired = share.is_expired;
  info.is_note_deleted = share.is_note_deleted;
  info.create_at = share.create_at;
  info.validity = options.validity;
  info.privacy = options.privacy;
  info.access_pwd = options.access_pwd;
  info.share_link = share.share_link;
  info.remaining_days = remaining_days;
  return info;
}

void DecisionManagerForShareNote::ShareNote(const std::vector<ShareNoteCallback>& callbacks,
                                            const std::u16string& team_id,
                                            const std::u16string& note_type,
                                            const std::u16string& note_id,
                                            const std::u16string& note_title,
                                            const std::u16string& validity, bool privacy,
                                            const std::u16string& access_pwd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto answered = [callbacks](const auto&, const PostShareNoteResponse& answer) {
    ChangeAnswered(callbacks, answer, answer.share_id, answer.share_link);
  };
  PostUserShareNoteRequest request;
  FillTerms(request, privacy, access_pwd, validity);
  request.note_id = note_id;
  request.note_title = note_title;
  request.note_type = ToWireNoteType(note_type);
  if (team_id.empty()) {
    SendShareCall(*this, ApiClientForUser::GetInstance(), &ApiClientForUser::PostUserShareNote,
                  std::move(request), answered);
    return;
  }
  PostTeamShareNoteRequest team_request;
  static_cast<PostUserShareNoteRequest&>(team_request) = std::move(request);
  team_request.team_id = team_id;
  SendShareCall(*this, ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamShareNote,
                std::move(team_request), answered);
}

void DecisionManagerForShareNote::ModifyShare(const ResultCallbackList& callbacks,
                                              const std::u16string& share_id,
                                              const std::u16string& validity, bool privacy,
                                              const std::u16string& access_pwd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostShareModifyRequest request;
  FillTerms(request, privacy, access_pwd, validity);
  request.share_id = share_id;
  SendShareCall(*this, ApiClientForUser::GetInstance(), &ApiClientForUser::PostShareModify,
                std::move(request),
                [callbacks](const PostShareModifyRequest&, const BaseResponse& answer) {
                  ChangeAnswered(callbacks, answer);
                });
}

void DecisionManagerForShareNote::DeleteShares(const ResultCallbackList& callbacks,
                                               const std::vector<std::u16string>& share_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSharesDeleteRequest request;
  request.shares = share_ids;
  SendShareCall(*this, ApiClientForUser::GetInstance(), &ApiClientForUser::PostSharesDelete,
                std::move(request),
                [callbacks](const PostSharesDeleteRequest&, const BaseResponse& answer) {
                  ChangeAnswered(callbacks, answer);
                });
}

void DecisionManagerForShareNote::GetShare(const std::vector<ShareCallback>& callbacks,
                                           const std::u16string& share_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetShareRequest request;
  request.share_id = share_id;
  SendShareCall(*this, ApiClientForUser::GetInstance(), &ApiClientForUser::GetShare,
                std::move(request),
                [callbacks](const GetShareRequest&, const GetShareResponse& answer) {
                  if (answer.code != kOperationSuccess) {
                    return PostToEach(callbacks, false, answer.msg, NoteShareInfoType{});
                  }
                  PostToEach(callbacks, true, std::u16string(kOperationSuccessText),
                             FromWireShare(answer, 0));
                });
}

void DecisionManagerForShareNote::GetSharesList(const std::vector<SharesListCallback>& callbacks,
                                                int page_index, int page_size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetSharesListRequest request;
  request.page = static_cast<int64_t>(page_index) + 1;
  request.limit = page_size;
  SendShareCall(
      *this, ApiClientForUser::GetInstance(), &ApiClientForUser::GetSharesList, std::move(request),
      [callbacks](const GetSharesListRequest&, const GetSharesListResponse& answer) {
        if (answer.code != kOperationSuccess) {
          return PostToEach(callbacks, false, answer.msg, std::vector<NoteShareInfoType>{}, 0);
        }
        std::vector<NoteShareInfoType> shares;
        shares.reserve(answer.shares.size());
        for (const GetSharesListResponse::ShareInfo& share : answer.shares) {
          shares.push_back(FromWireShare(share, share.remaining_days));
        }
        // A count past what an int holds is held at its bound, never wrapped.
        const int64_t count = std::clamp<int64_t>(answer.count, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        PostToEach(callbacks, true, std::u16string(kOperationSuccessText), shares,
                   static_cast<int>(count));
      });
}

void DecisionManagerForShareNote::CopyShareText(const ResultCallbackList& callbacks,
                                                const std::u16string& share_link, bool privacy,
                                                const std::u16string& access_pwd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string text =
      privacy ? u"分享链接：" + share_link + u"\n" + u"访问密码：" + access_pwd : share_link;
  const bool copied = SetClipboardText(text);
  PostToEach(callbacks, copied, std::u16string(copied ? kCopied : kCopyFailed));
}

void DecisionManagerForShareNote::CopyShareText(const ResultCallbackList& callbacks,
                                                const NoteShareInfoType& share) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CopyShareText(callbacks, share.share_link, share.privacy == gAppConstants->setting_on,
                share.access_pwd);
}

DecisionManagerForShareNote::ShareState DecisionManagerForShareNote::GetShareState(
    const NoteShareInfoType& share) {
  if (share.is_note_deleted) return ShareState::kNoteDeleted;
  if (share.validity == gAppConstants->share_validity_forever) return ShareState::kForever;
  for (const Duration* d = Durations(); d->validity != nullptr; ++d) {
    if (*d->validity != share.validity) continue;
    return share.is_expired ? ShareState::kExpired : ShareState::kDaysLeft;
  }
  return ShareState::kUnknownValidity;
}

std::pair<bool, std::u16string> DecisionManagerForShareNote::GetShareStateText(
    const NoteShareInfoType& share) {
  switch (GetShareState(share)) {
    case ShareState::kNoteDeleted:
      return {false, u"便签已删除"};
    case ShareState::kForever:
      return {true, gAppConstants->share_validity_forever};
    case ShareState::kExpired:
      return {true, u"已失效"};
    case ShareState::kDaysLeft: {
      const std::string days = std::to_string(share.remaining_days);
      return {true, std::u16string(days.begin(), days.end()) + u"天后失效"};
    }
    case ShareState::kUnknownValidity:
      break;
  }
  return {true, kShareInternalError};
}

std::u16string DecisionManagerForShareNote::GenerateAccessPassword() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static constexpr char16_t kAlphabet[] =
      u"23456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
  static_assert(std::size(kAlphabet) - 1 == 56);
  return MakeRandomText(std::u16string_view(kAlphabet, std::size(kAlphabet) - 1), 4);
}

}  // namespace zettrapad
