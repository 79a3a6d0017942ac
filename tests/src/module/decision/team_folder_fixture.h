// The fixture of the team folder and share managers' tests: the team
// manager's accounts on the stand-in, a team made by account 0, and helpers
// that make folders and notes and read them back.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/module/data/folder_data/folder_data.h"
#include "src/module/decision/decision_manager_for_share_note.h"
#include "src/module/decision/team_folder_manager.h"
#include "tests/src/module/db/team_tables/team_data_rows.h"
#include "tests/src/module/decision/team_manager_fixture.h"

namespace zettrapad::test {

inline constexpr char kTeamNetwork[] =
    "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

class TeamFolderTest : public TeamManagerTest {
 protected:
  static DecisionManagerForTeamFolder& Folders() {
    return DecisionManagerForTeamFolder::GetInstance();
  }
  static DecisionManagerForShareNote& Shares() {
    return DecisionManagerForShareNote::GetInstance();
  }

  TeamFolderNewParam NewParam(const std::u16string& name, const std::u16string& parent = u"",
                              int64_t fold_at = 10) {
    return {team_id_, u"", parent, name, u"", 5, fold_at, u"on"};
  }
  // A folder made through the manager; its service id.
  std::u16string Made(const std::u16string& name, const std::u16string& parent = u"",
                      int64_t fold_at = 10) {
    Folders().CreateFolder({Rec("made")}, NewParam(name, parent, fold_at));
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"made true 操作成功"}) << Text(name);
    const auto ids =
        Rows("SELECT remote_folder_id FROM team_folders WHERE folder_name='" + Text(name) + "'");
    return ids.empty() ? u"" : nbase::Utf8ToWide(ids[0]);
  }
  // The stored folder |id| as a move's destination.
  static FolderMoveEnd MoveEndOf(const std::u16string& id) {
    FolderDataInfo to;
    EXPECT_TRUE(GetTeamFolderData(id, &to)) << Text(id);
    return {false,          to.parent_id, to.folder_id, to.folder_name,
            to.folder_icon, to.create_at, to.fold_at,   to.expand_onoff};
  }
  TeamFolderRemoveParam Remove(const std::u16string& folder, int64_t at = 1000) {
    return {team_id_, folder, at};
  }

  // A live team note of |kind| (0 normal, 1 to-do, 2 remind, 3 time-axis) in |folder|.
  void StoreNote(int kind, const std::u16string& id, const std::u16string& folder, int64_t fold_at,
                 int64_t create_at, int64_t delete_at = 0) {
    const auto fill = [&](auto row) {
      row.remote_folder_id = folder;
      row.fold_at = fold_at;
      row.create_at = create_at;
      row.delete_at = delete_at;
      return row;
    };
    bool ok = false;
    switch (kind) {
      case 0:
        ok = Db().InsertTeamNormalNote(fill(TeamDataRow(TeamNormalNoteTable(), team_id_, id)));
        break;
      case 1:
        ok = Db().InsertTeamTodoNote(fill(TeamDataRow(TeamTodoNoteTable(), team_id_, id)));
        break;
      case 2:
        ok = Db().InsertTeamRemindNote(fill(TeamDataRow(TeamRemindNoteTable(), team_id_, id)));
        break;
      default:
        ok = Db().InsertTeamTimeAxisNote(fill(TeamDataRow(TeamTimeAxisNoteTable(), team_id_, id)));
    }
    ASSERT_TRUE(ok) << Text(id);
  }
  // An item of |kind| (1 to-do, 2 remind, 3 time-axis) of note |note|.
  void StoreItem(int kind, const std::u16string& id, const std::u16string& note) {
    const auto fill = [&](auto row) {
      row.remote_note_id = note;
      return row;
    };
    bool ok = false;
    switch (kind) {
      case 1:
        ok = Db().InsertTeamTodoItem(fill(TeamDataRow(TeamTodoItemTable(), team_id_, id)));
        break;
      case 2:
        ok = Db().InsertTeamRemindItem(fill(TeamDataRow(TeamRemindItemTable(), team_id_, id)));
        break;
      default:
        ok = Db().InsertTeamTimeAxisItem(fill(TeamDataRow(TeamTimeAxisItemTable(), team_id_, id)));
    }
    ASSERT_TRUE(ok) << Text(id);
  }

  // Every note row as "id folder fold_at", by id.
  static std::vector<std::string> NoteRows() {
    std::vector<std::string> all;
    for (const char* table :
         {"team_normal_notes", "team_todo_notes", "team_remind_notes", "team_timeaxis_notes"}) {
      for (const std::string& row :
           Rows(std::string("SELECT remote_note_id, remote_folder_id, fold_at FROM ") + table)) {
        all.push_back(row);
      }
    }
    std::sort(all.begin(), all.end());
    return all;
  }
  // The folders as the service and this copy both hold them: id, parent and name.
  static std::vector<std::string> FolderShapes() {
    return Rows(
        "SELECT remote_folder_id, parent_remote_folder_id, folder_name FROM team_folders "
        "WHERE delete_at=0 ORDER BY remote_folder_id");
  }
  // The team's next download leaves the folders as they are.
  void ExpectDownloadAgrees() {
    const std::vector<std::string> before = FolderShapes();
    SyncManager::GetInstance().SyncTeam(team_id_, {});
    RunDownloads();
    EXPECT_EQ(FolderShapes(), before);
  }
  size_t Sent() { return server().RequestLog().size(); }
  std::string LastBody() { return server().RequestLog().back().body; }

  // A 200 "OperationSuccess" of |path| whose "data" is |data|.
  static standin::Fault Answer(const std::string& path, std::string data) {
    standin::Fault fault = Envelope(path, u"OperationSuccess", u"");
    fault.data = std::move(data);
    return fault;
  }
  // The JSON of an answered folder, and of one of a batch with its local id.
  std::string FolderJson(const std::string& id, const std::string& parent,
                         const std::string& name) {
    return "{\"team_id\":\"" + Text(team_id_) + "\",\"parent_folder_id\":\"" + parent +
           "\",\"folder_id\":\"" + id + "\",\"folder_name\":\"" + name +
           "\",\"folder_icon\":\"\",\"create_at\":3,\"fold_at\":4}";
  }
  std::string BatchFolderJson(const std::string& id, const std::string& parent,
                              const std::string& name, const std::string& local_id) {
    std::string json = FolderJson(id, parent, name);
    json.insert(json.size() - 1, ",\"local_folder_id\":\"" + local_id + "\"");
    return json;
  }

  // |run| with every request answered 500, with every answer later than a
  // one-second timeout, and with the stand-in stopped.
  void UnderServiceFaults(const std::function<void()>& run) {
    auto& timeout = const_cast<AppConstants&>(*gAppConstants).request_timeout_seconds;
    const int32_t kept_timeout = timeout;
    timeout = 1;
    standin::Fault error;
    error.status = 500;
    error.count = 100;
    standin::Fault slow;
    slow.kind = standin::Fault::Kind::kDelay;
    slow.delay_ms = 3000;
    slow.count = 100;
    for (const standin::Fault& fault : {error, slow}) {
      SCOPED_TRACE(fault.delay_ms);
      server().ClearFaults();
      server().AddFault(fault);
      run();
    }
    timeout = kept_timeout;
    server().ClearFaults();
    standin_.Stop();
    run();
  }

  IdsResultCallback IdsRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const ImportIdMap& ids) {
      std::string map;
      for (const auto& [local, remote] : ids) {
        map += Text(local) + ">" + (remote.empty() ? "?" : "id") + " ";
      }
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " [" + map + "]");
      ids_ = ids;
    };
  }

  ImportIdMap ids_;
};

}  // namespace zettrapad::test
