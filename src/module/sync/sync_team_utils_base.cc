#include "src/module/sync/sync_team_utils_base.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/client/team_record_conversions.h"
#include "src/module/db/crew_record.h"
#include "src/module/db/data_db.h"

namespace zettrapad {
namespace {

// The six virtual to-do lists every team shows.
constexpr const char16_t* kTeamVirtualLists[] = {u"today",     u"yestoday", u"future",
                                                 u"assign_me", u"done",     u"todo_box"};

template <class T>
void SortByCreateAt(std::vector<T>& rows) {
  std::sort(rows.begin(), rows.end(),
            [](const T& a, const T& b) { return a.create_at < b.create_at; });
}

// A list may repeat a record, on its page or the next: one each, the last.
template <class T, class Id>
std::vector<T> OnePerId(const std::vector<T>& rows, Id id) {
  std::vector<T> once;
  std::map<std::u16string, size_t> at;
  for (const T& row : rows) {
    const auto [it, fresh] = at.emplace(row.*id, once.size());
    if (fresh) {
      once.push_back(row);
    } else {
      once[it->second] = row;
    }
  }
  return once;
}

}  // namespace

void SyncTeamUtilsBase::DownloadTeams(DownloadCompletion completion,
                                      const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FailWhenLoggedOut(completion)) return;
  GetTeamsRequest request;
  request.order_by = u"default";
  AddDownload(
      MakeCallDownload<ApiClientForTeam, GetTeamsRequest, GetTeamsResponse>(
          u"team_" + session().user_id(), ApiClientForTeam::GetInstance(),
          &ApiClientForTeam::GetTeams, std::move(request),
          [](GetTeamsResponse& response) { SortByCreateAt(response.teams); },
          [this, completion, params](const GetTeamsRequest&, const GetTeamsResponse& response) {
            HandleTeamsPage(response, completion, params);
          }),
      params.to_second_list, params.insert_at_front);
}

void SyncTeamUtilsBase::DownloadCrews(DownloadCompletion completion,
                                      const DownloadSynParams& params,
                                      const std::u16string& cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FailWhenLoggedOut(completion)) return;
  GetCrewsRequest request;
  request.limit = 0;
  request.cursor = cursor;
  AddPage(MakeCallDownload<ApiClientForTeam, GetCrewsRequest, GetCrewsResponse>(
              u"crew_" + session().user_id(), ApiClientForTeam::GetInstance(),
              &ApiClientForTeam::GetCrews, std::move(request),
              [](GetCrewsResponse& response) { SortByCreateAt(response.crews); },
              [this, completion, params](const GetCrewsRequest& request,
                                         const GetCrewsResponse& response) {
                HandleCrewsPage(request, response, completion, params);
              }),
          params, cursor.empty());
}

void SyncTeamUtilsBase::HandleTeamsPage(const GetTeamsResponse& response,
                                        const DownloadCompletion& completion,
                                        const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HandleDownloadPage(params, response.code, completion, [&] { return ApplyTeams(response); });
}

SyncUtilsBase::PageOutcome SyncTeamUtilsBase::ApplyTeams(const GetTeamsResponse& response) {
  PageOutcome outcome;
  DataDB& db = *session().data_db();
  std::vector<TeamRecord> local;
  if (!db.GetTeams(&local)) {
    outcome.kind = PageOutcome::kWriteFailed;
    outcome.failure = u"团队数据：获取数据失败";
    return outcome;
  }
  std::map<std::u16string, const TeamRecord*> local_by_id;
  for (const TeamRecord& team : local) local_by_id[team.team_id] = &team;

  std::vector<TeamRecord> added, known;
  std::set<std::u16string> downloaded;
  for (const APITeamInfo& info : OnePerId(response.teams, &APITeamInfo::team_id)) {
    TeamRecord row;
    MakeTeamRecordFromApiTeamInfo(info, true, row);
    downloaded.insert(row.team_id);
    auto found = local_by_id.find(row.team_id);
    if (found == local_by_id.end()) {
      added.push_back(std::move(row));
    } else {
      row.expand_onoff = found->second->expand_onoff;  // the user's folding survives
      known.push_back(std::move(row));
    }
  }
  std::vector<std::u16string> removed;
  for (const TeamRecord& team : local) {
    if (!downloaded.contains(team.team_id)) removed.push_back(team.team_id);
  }
  if (!db.SaveTeamsFromServer(added, known, removed)) {
    outcome.kind = PageOutcome::kWriteFailed;
    outcome.failure = u"同步团队数据：更新数据出现错误";
    return outcome;
  }
  for (const auto* list : {&added, &known}) {
    for (const TeamRecord& team : *list) outcome.data.team_ids.push_back(team.team_id);
  }
  outcome.data.team_ids.insert(outcome.data.team_ids.end(), removed.begin(), removed.end());
  for (const TeamRecord& team : known) {
    for (const char16_t* key : kTeamVirtualLists) {
      NoteIdInfoExType list;
      list.is_virtual = true;
      MakeTeamVirtualNoteIdInfo(u"todo_note", key, team.team_id, &list.virtual_note);
      outcome.data.notes.push_back(std::move(list));
    }
  }
  return outcome;
}

void SyncTeamUtilsBase::HandleCrewsPage(const GetCrewsRequest& request,
                                        const GetCrewsResponse& response,
                                        const DownloadCompletion& completion,
                                        const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HandleDownloadPage(params, response.code, completion, [&] {
    if (request.cursor.empty()) crew_pages_.clear();
    crew_pages_.insert(crew_pages_.end(), response.crews.begin(), response.crews.end());
    if (response.more == u"on") {
      DownloadCrews(completion, params, response.next_cursor);
      return PageOutcome{PageOutcome::kNextQueued, {}, {}};
    }
    return ApplyCrews();
  });
}

SyncUtilsBase::PageOutcome SyncTeamUtilsBase::ApplyCrews() {
  PageOutcome outcome;
  DataDB& db = *session().data_db();
  std::vector<CrewRecord> crews;
  std::map<std::u16string, int64_t> crews_per_team;
  const std::vector<APICrewInfo> gathered = OnePerId(crew_pages_, &APICrewInfo::crew_id);
  MakeCrewRecordsFromApiCrewInfos(gathered, crews);
  for (const APICrewInfo& crew : gathered) ++crews_per_team[crew.team_id];
  const std::u16string me = session().user_id();
  std::vector<TeamRecord> teams;
  for (const CrewRecord& crew : crews) {
    TeamRecord team;
    if (crew.user_id != me || !db.GetTeam(crew.team_id, &team)) continue;
    const int64_t count = crews_per_team[crew.team_id];
    if (team.my_team_role == crew.team_role && team.crew_num == count) continue;
    team.my_team_role = crew.team_role;
    team.crew_num = count;
    teams.push_back(std::move(team));
  }
  if (!db.ClearCrews(crews, teams)) {
    outcome.kind = PageOutcome::kWriteFailed;
    outcome.failure = u"同步成员数据：插入数据出现错误";
    return outcome;
  }
  for (const CrewRecord& crew : crews) outcome.data.crews.emplace_back(crew.crew_id, crew.avatar);
  return outcome;
}

}  // namespace zettrapad
