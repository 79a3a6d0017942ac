// The team note and item downloads, one template over a kind table.
//
// With no local team (and no team named) one "all" chain pages through every
// team's rows by cursor; otherwise a "recent" chain asks team after team for
// the rows changed since that team's sync time. Every page is gathered, and
// after the last one the rows are written once, in one transaction; only then
// do the teams' sync times rise (never fall). A row repeated across pages (it
// changed meanwhile) is kept once, the later change winning.
//
// A kind (notes or items of one note kind) gives: Client, the all and recent
// calls with their requests and responses, the wire records and Rows (a page's
// "notes" or "chunks"), Record, the key stems, the sync-time readers and writer,
// the converter from the wire record, the reader of a stored row, the merge of a
// stored row's local fields, the saver, the completion entry, the failure text
// and whether a deleted row's note backups go with it.
//
// Thread: the UI thread; the calls run on thread 4, which also sorts a page.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/module/db/data_db.h"
#include "src/module/sync/sync_download_rows.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

// One team of a "recent" download and the update time to ask from.
struct SyncRecentTeamNoteOrItemParam {
  std::u16string team_id;
  int64_t update_at = 0;
};

template <class Kind>
class SyncTeamNoteKindUtils : public virtual SyncUtilsBase {
 public:
  using Record = typename Kind::Record;
  using AllRequest = typename Kind::AllRequest;
  using AllResponse = typename Kind::AllResponse;
  using RecentRequest = typename Kind::RecentRequest;
  using RecentResponse = typename Kind::RecentResponse;
  using TeamList = std::vector<SyncRecentTeamNoteOrItemParam>;

  // An empty |team_id| means every local team.
  void DownloadTeamKind(DownloadCompletion completion, const DownloadSynParams& params,
                        const std::u16string& team_id) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    TeamList teams = BuildSyncList(team_id);
    if (teams.empty()) {
      StartAll(std::move(completion), params, {});
    } else {
      StartRecent(std::move(completion), params, std::move(teams), true);
    }
  }

  TeamList BuildSyncList(const std::u16string& team_id) {
    std::vector<std::u16string> ids;
    DataDB* db = session().data_db();
    if (!team_id.empty()) {
      ids.push_back(team_id);
    } else {
      std::vector<TeamRecord> teams;
      if (db) db->GetTeams(&teams);
      for (const TeamRecord& team : teams) ids.push_back(team.team_id);
    }
    TeamList list;
    for (const std::u16string& id : ids) {
      int64_t at = 0;
      if (db) Kind::GetSyncAt(*db, id, &at);
      list.push_back({id, at > 0 ? at + 1 : at});
    }
    return list;
  }

  void StartAll(DownloadCompletion completion, const DownloadSynParams& params,
                const std::u16string& cursor) {
    if (FailWhenLoggedOut(completion)) return;
    AllRequest request;
    request.limit = 0;
    request.cursor = cursor;
    request.image_folder = session().image_folder();
    AddPage(MakeCallDownload(Kind::kAllKey + session().user_id(), Kind::Client(), Kind::kAllCall,
                             std::move(request), SortPage<AllResponse>,
                             std::function<void(const AllRequest&, const AllResponse&)>(
                                 [this, completion, params](const AllRequest& request,
                                                            const AllResponse& response) {
                                   HandleAllPage(request, response, completion, params);
                                 })),
            params, cursor.empty());
  }

  void StartRecent(DownloadCompletion completion, const DownloadSynParams& params, TeamList teams,
                   bool first_page) {
    if (FailWhenLoggedOut(completion)) return;
    if (teams.empty()) {
      InvokeDownloadCompletion(completion, false);
      return;
    }
    RecentRequest request;
    request.team_id = teams.front().team_id;
    request.limit = 0;
    request.update_at = teams.front().update_at;
    request.image_folder = session().image_folder();
    AddPage(MakeCallDownload(Kind::kRecentKey + teams.front().team_id, Kind::Client(),
                             Kind::kRecentCall, std::move(request), SortPage<RecentResponse>,
                             std::function<void(const RecentRequest&, const RecentResponse&)>(
                                 [this, completion, params, teams, first_page](
                                     const RecentRequest&, const RecentResponse& response) {
                                   HandleRecentPage(response, completion, params, teams,
                                                    first_page);
                                 })),
            params, first_page);
  }

  void HandleAllPage(const AllRequest& request, const AllResponse& response,
                     const DownloadCompletion& completion, const DownloadSynParams& params) {
    HandleDownloadPage(params, response.code, completion, [&] {
      if (!GatherPage(&gathered_all_, request.cursor.empty(), Kind::Rows(response),
                      response.more)) {
        StartAll(completion, params, response.next_cursor);
        return PageOutcome{PageOutcome::kNextQueued, {}, {}};
      }
      return Apply(GatheredRecords<Record>(gathered_all_, Kind::FromApi,
                                           [](const auto&) { return int64_t{0}; }));
    });
  }

  void HandleRecentPage(const RecentResponse& response, const DownloadCompletion& completion,
                        const DownloadSynParams& params, const TeamList& teams, bool first_page) {
    HandleDownloadPage(params, response.code, completion, [&] {
      GatherPage(&gathered_recent_, first_page, Kind::Rows(response), response.more);
      TeamList rest = teams;
      if (response.more == u"on") {
        rest.front().update_at = response.next_update_at;
      } else {
        rest.erase(rest.begin());
      }
      if (!rest.empty()) {
        StartRecent(completion, params, std::move(rest), false);
        return PageOutcome{PageOutcome::kNextQueued, {}, {}};
      }
      return Apply(GatheredRecords<Record>(gathered_recent_, Kind::FromApi,
                                           [](const auto& w) { return w.delete_at; }));
    });
  }

  // Writes the gathered rows and raises the sync times; kWriteFailed leaves both.
  PageOutcome Apply(std::vector<Record> gathered) {
    PageOutcome outcome;
    std::vector<Record> records =
        KeepLatestPerId(std::move(gathered), [](const Record& r) { return Kind::IdOf(r); });
    DataDB& db = *session().data_db();
    std::vector<bool> stored_found(records.size());
    std::vector<Record> stored(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      stored_found[i] = Kind::ReadStored(db, Kind::IdOf(records[i]), &stored[i]);
    }
    std::vector<Record> inserts, updates, deletes;
    std::map<std::u16string, int64_t> latest_per_team;
    const int64_t now = Kind::NowMicros();
    for (size_t i = 0; i < records.size(); ++i) {
      Record& record = records[i];
      int64_t& latest = latest_per_team.try_emplace(record.team_id, record.update_at).first->second;
      latest = std::max(latest, record.update_at);
      if (record.delete_at > 0) {
        deletes.push_back(record);
      } else if (!stored_found[i]) {
        inserts.push_back(record);
      } else {
        Kind::Merge(stored[i], &record, now);
        updates.push_back(record);
      }
    }
    // The texts here that the service's replace stay in the notes' history,
    // with the rows or not at all.
    DataDB::WholeWriteScope scope(db);
    KeepReplacedTexts(stored, stored_found, records);
    if (!KeepDraftsOfDeleted(stored, stored_found, records) ||
        !Kind::Save(db, inserts, updates, deletes) || !scope.Commit()) {
      scope.Rollback();
      outcome.kind = PageOutcome::kWriteFailed;
      outcome.failure = Kind::kFailure;
      return outcome;
    }
    if constexpr (Kind::kBacksUpNotes) {
      for (const Record& record : deletes) DeleteBackupsOf(record);
    }
    for (const auto& [team_id, at] : latest_per_team) {
      int64_t current = 0;
      Kind::GetSyncAt(db, team_id, &current);
      if (at > current) Kind::SetSyncAt(db, team_id, at);
    }
    // A note new here comes without its items, whichever change of the team
    // this download followed: they are fetched next.
    if constexpr (requires { Kind::kHoldsItems; }) {
      std::set<std::u16string> teams;
      for (const Record& record : inserts) teams.insert(record.team_id);
      for (const std::u16string& team_id : teams) QueueItemsOfNewNotes(Kind::kNoteType, team_id);
    }
    for (const Record& record : records) Kind::AddCompleted(record, &outcome.data);
    return outcome;
  }

 private:
  // A note deleted there while it holds a draft here (a save refused, or one
  // whose refusal came after the service took it: the saved original is
  // then the same text) is what this member typed, which the deleting one
  // may never have seen: into the bin, with the deletion or not at all.
  bool KeepDraftsOfDeleted(const std::vector<Record>& stored, const std::vector<bool>& found,
                           const std::vector<Record>& records) {
    if constexpr (requires { stored[0].original_content; }) {
      if (!session().keep_team_draft) return true;
      for (size_t i = 0; i < records.size(); ++i) {
        const Record& was = stored[i];
        if (!found[i] || records[i].delete_at == 0 || was.delete_at > 0 ||
            was.original_content.empty()) {
          continue;
        }
        NoteIdInfoType note;
        MakeTeamNoteIdInfo(Kind::kNoteType, was.team_id, was.remote_note_id, &note);
        if (!session().keep_team_draft(note)) {
          ZLOG_ERR(u"团队便签草稿放入回收站失败：{0}") << was.remote_note_id;
          return false;
        }
      }
    }
    return true;
  }
  // A backup that cannot be stored is logged: the download goes on.
  void KeepReplacedTexts(const std::vector<Record>& stored, const std::vector<bool>& found,
                         const std::vector<Record>& records) {
    if constexpr (requires {
                    stored[0].content;
                    stored[0].local_at;
                  } &&
                  Kind::kBacksUpNotes) {
      if (!session().keep_replaced_text) return;
      for (size_t i = 0; i < records.size(); ++i) {
        const Record& was = stored[i];
        if (!found[i] || was.delete_at > 0 || records[i].delete_at > 0 ||
            records[i].content == was.content) {
          continue;
        }
        NoteIdInfoType note;
        MakeTeamNoteIdInfo(Kind::kNoteType, was.team_id, was.remote_note_id, &note);
        if (!StoodAsAnEdit(was.update_at, records[i].update_at) && session().text_came_down &&
            session().text_came_down(note, was.content, was.local_at)) {
          continue;
        }
        if (!session().keep_replaced_text(note, was.content, was.local_at)) {
          ZLOG_ERR(u"被替换的团队便签内容备份失败：{0}") << was.remote_note_id;
        }
      }
    }
  }
  void DeleteBackupsOf(const Record& record) {
    if (!session().delete_note_backups) return;
    NoteIdInfoType note;
    MakeTeamNoteIdInfo(Kind::kNoteType, record.team_id, record.remote_note_id, &note);
    session().delete_note_backups(note);
  }

  template <class Response>
  static void SortPage(Response& response) {
    SortByCreateAt(Kind::Rows(response));
  }

  std::vector<typename Kind::AllWire> gathered_all_;
  std::vector<typename Kind::RecentWire> gathered_recent_;
};

}  // namespace zettrapad
