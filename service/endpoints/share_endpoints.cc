#include "service/endpoints/share_endpoints.h"

#include <optional>
#include <string_view>

#include "kit/base/string_util.h"
#include "service/endpoints/endpoint_helpers.h"
#include "service/endpoints/team_endpoints.h"
#include "service/standin_server.h"
#include "src/module/client/share_records.h"

namespace zettrapad::standin {
namespace {

constexpr char kShareSchema[] =
    "CREATE TABLE IF NOT EXISTS shares(share_id TEXT PRIMARY KEY, user_id TEXT, team_id TEXT, "
    "note_id TEXT, note_title TEXT, note_type TEXT, share_type TEXT, access_pwd TEXT, "
    "validity_type TEXT, validity_duration TEXT, create_at INTEGER, expire_at INTEGER)";
constexpr char kShareColumns[] =
    "share_id, share_type, access_pwd, validity_type, validity_duration, create_at, expire_at, "
    "team_id, note_id, note_title, note_type";
// The shares a user sees (binding the user twice): personal ones, and those of
// the teams the user is still in.
constexpr char kVisibleShares[] =
    "user_id=? AND (team_id='' OR team_id IN (SELECT team_id FROM crews WHERE user_id=?))";
constexpr int64_t kDay = 86400;
// Bounds that keep the row offset far from overflowing.
constexpr int64_t kMaxPage = 1'000'000'000;
constexpr int64_t kMaxLimit = 1000;

// The expiry of terms set at |now|: 0 for a permanent share, nothing for terms
// the service does not offer.
std::optional<int64_t> ExpiryOf(const ShareTerms& terms, int64_t now) {
  if (terms.share_type != u"public" && terms.share_type != u"private") return std::nullopt;
  if (terms.share_type == u"private" && terms.access_pwd.empty()) return std::nullopt;
  if (terms.validity_type == u"permanent") {
    if (!terms.validity_duration.empty()) return std::nullopt;
    return 0;
  }
  if (terms.validity_type != u"default_duration") return std::nullopt;
  static constexpr struct {
    std::u16string_view text;
    int64_t days;
  } kDurations[] = {{u"1d", 1}, {u"7d", 7}, {u"30d", 30}};
  for (const auto& duration : kDurations) {
    if (terms.validity_duration == duration.text) return now + duration.days * kDay;
  }
  return std::nullopt;
}

// The caller holds the lock. The caller's share |share_id|, read into |share|.
bool LoadShare(StandInState& state, const std::string& share_id, const std::string& user_id,
               int64_t now, GetSharesListResponse::ShareInfo* share) {
  std::vector<SqlRow> rows;
  state.Select(std::string("SELECT ") + kShareColumns + " FROM shares WHERE share_id=? AND " +
                   kVisibleShares,
               {share_id, user_id, user_id}, &rows);
  if (rows.empty()) return false;
  const SqlRow& r = rows[0];
  share->share_id = W(r[0]);
  share->share_type = W(r[1]);
  share->share_link = u"https://share.zettrapad.test/s/" + W(r[0]);
  share->access_pwd = W(r[2]);
  share->validity_type = W(r[3]);
  share->validity_duration = W(r[4]);
  share->create_at = ToInt(r[5]);
  share->expire_at = ToInt(r[6]);
  const bool limited = share->expire_at > 0;
  share->is_expired = limited && now >= share->expire_at;
  share->remaining_days =
      limited && !share->is_expired ? (share->expire_at - now + kDay - 1) / kDay : 0;
  share->team_id = W(r[7]);
  share->note_id = W(r[8]);
  share->note_title = W(r[9]);
  share->note_type = W(r[10]);
  share->is_note_deleted = false;
  return true;
}

// A live note of the user's own (no team) or of |team_id|.
bool HasLiveNote(StandInState& state, const std::string& user_id, const std::string& team_id,
                 const std::string& note_id) {
  std::vector<SqlRow> rows;
  state.Select(
      "SELECT 1 FROM notes WHERE note_id=?1 AND delete_at=0 AND "
      "((?3='' AND team_id='' AND user_id=?2) OR (?3<>'' AND team_id=?3))",
      {note_id, user_id, team_id}, &rows);
  return !rows.empty();
}

void AnswerShare(StandInState& state, const std::string& share_id, const StandInRequest& request,
                 StandInAnswer& answer) {
  GetSharesListResponse::ShareInfo share;
  if (!LoadShare(state, share_id, request.user_id, request.now, &share)) {
    return answer.Fail(u"OperationFailed", u"分享不存在");
  }
  PostShareNoteResponse out;
  static_cast<APIShareNote&>(out) = share;
  answer.SetData(out);
}

bool BadTerms(StandInAnswer& answer) {
  answer.Fail(u"OperationFailed", u"参数错误");
  return false;
}

// Makes a share of |body| (with |team_id| for a team note).
template <class Request>
StandInHandler MakeShare(StandInServer* self) {
  return [self](StandInRequest& request, StandInAnswer& answer) {
    Request body;
    if (!ReadBody(request, body, answer)) return;
    std::u16string team_id;
    if constexpr (std::is_same_v<Request, PostTeamShareNoteRequest>) team_id = body.team_id;
    const std::optional<int64_t> expiry = ExpiryOf(body, request.now);
    if (!expiry) return (void)BadTerms(answer);
    StandInState& state = self->state();
    auto lock = state.Lock();
    if (!team_id.empty()) {
      if (TeamRoleOf(state, U(team_id), request.user_id).empty()) {
        return answer.Fail(u"OperationFailed", u"没有权限");
      }
      if (!ManagesTeamContent(state, U(team_id), request.user_id)) {
        return answer.Fail(u"OperationFailed", kNoContentRight);
      }
    }
    if (!HasLiveNote(state, request.user_id, U(team_id), U(body.note_id))) {
      return answer.Fail(u"OperationFailed", u"便签不存在");
    }
    const std::string share_id = NewId();
    state.Exec(
        "INSERT INTO shares(share_id, user_id, team_id, note_id, note_title, note_type, "
        "share_type, access_pwd, validity_type, validity_duration, create_at, expire_at) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {share_id, request.user_id, U(team_id), U(body.note_id), U(body.note_title),
         U(body.note_type), U(body.share_type), U(body.access_pwd), U(body.validity_type),
         U(body.validity_duration), request.now, *expiry});
    AnswerShare(state, share_id, request, answer);
  };
}

}  // namespace

void RegisterShareEndpoints(StandInServer& server) {
  server.state().AddSchema(kShareSchema);
  StandInServer* self = &server;
  server.Handle(u"/api/v1/user/share_note", MakeShare<PostUserShareNoteRequest>(self));
  server.Handle(u"/api/v1/team/share_note", MakeShare<PostTeamShareNoteRequest>(self));

  server.Handle(u"/api/v1/share", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    AnswerShare(state, request.QueryValue("share_id"), request, answer);
  });

  // New terms start a new period.
  server.Handle(u"/api/v1/share/modify", [self](StandInRequest& request, StandInAnswer& answer) {
    PostShareModifyRequest body;
    if (!ReadBody(request, body, answer)) return;
    const std::optional<int64_t> expiry = ExpiryOf(body, request.now);
    if (!expiry) return (void)BadTerms(answer);
    StandInState& state = self->state();
    auto lock = state.Lock();
    state.Exec(
        "UPDATE shares SET share_type=?, access_pwd=?, validity_type=?, validity_duration=?, "
        "expire_at=? WHERE share_id=? AND user_id=?",
        {U(body.share_type), U(body.access_pwd), U(body.validity_type), U(body.validity_duration),
         *expiry, U(body.share_id), request.user_id});
    if (state.Changes() == 0) answer.Fail(u"OperationFailed", u"分享不存在");
  });

  // All or nothing: one id that is not the caller's refuses the whole list.
  server.Handle(u"/api/v1/shares/delete", [self](StandInRequest& request, StandInAnswer& answer) {
    PostSharesDeleteRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    for (const std::u16string& id : body.shares) {
      std::vector<SqlRow> rows;
      state.Select("SELECT 1 FROM shares WHERE share_id=? AND user_id=?", {U(id), request.user_id},
                   &rows);
      if (rows.empty()) return answer.Fail(u"OperationFailed", u"分享不存在");
    }
    for (const std::u16string& id : body.shares) {
      state.Exec("DELETE FROM shares WHERE share_id=? AND user_id=?", {U(id), request.user_id});
    }
  });

  server.Handle(u"/api/v1/shares/list", [self](StandInRequest& request, StandInAnswer& answer) {
    GetSharesListResponse out;
    out.page = ToInt(request.QueryValue("page"));
    out.limit = ToInt(request.QueryValue("limite"));
    if (out.page < 1 || out.limit < 1 || out.page > kMaxPage || out.limit > kMaxLimit) {
      return answer.Fail(u"OperationFailed", u"参数错误");
    }
    out.state = u"normal";
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    state.Select(std::string("SELECT COUNT(*) FROM shares WHERE ") + kVisibleShares,
                 {request.user_id, request.user_id}, &rows);
    out.count = rows.empty() ? 0 : ToInt(rows[0][0]);
    rows.clear();
    state.Select(std::string("SELECT share_id FROM shares WHERE ") + kVisibleShares +
                     " ORDER BY rowid LIMIT ? OFFSET ?",
                 {request.user_id, request.user_id, out.limit, (out.page - 1) * out.limit}, &rows);
    for (const SqlRow& row : rows) {
      GetSharesListResponse::ShareInfo share;
      if (LoadShare(state, row[0], request.user_id, request.now, &share)) {
        out.shares.push_back(std::move(share));
      }
    }
    answer.SetData(out);
  });
}

}  // namespace zettrapad::standin
