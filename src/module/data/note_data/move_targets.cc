#include "src/module/data/note_data/move_targets.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

// Field by field, so that two folders never share a key.
struct FolderKeyLess {
  bool operator()(const FolderIdInfoType& a, const FolderIdInfoType& b) const {
    if (a.is_team != b.is_team) return a.is_team;
    return std::tie(a.local_folder_id, a.team_id, a.remote_folder_id) <
           std::tie(b.local_folder_id, b.team_id, b.remote_folder_id);
  }
};
using NotesByFolder = std::map<FolderIdInfoType, std::vector<MoveTargetNoteInfo>, FolderKeyLess>;

struct FolderRow {
  FolderIdInfoType key;
  FolderIdInfoType parent;  // meaningful while has_parent
  bool has_parent = false;
  std::u16string name;
};

using runtime_shortcuts::Db;

FolderIdInfoType UserFolderKey(const std::u16string& id) { return {false, id, {}, {}}; }
FolderIdInfoType TeamFolderKey(const std::u16string& team, const std::u16string& id) {
  return {true, {}, team, id};
}

// Whether |kind_key| names a kind whose notes hold items.
bool HasItems(const std::u16string& kind_key) {
  const std::optional<NoteKindId> kind = NoteKindOfKey(kind_key);
  return kind && NoteKindOf(*kind, NoteOwner::kUser).item_table;
}

// Live notes only: a deleted team note takes no items.
bool CollectMoveTargetNotes(const std::u16string& kind_key, NotesByFolder* personal,
                            std::map<std::u16string, NotesByFolder>* teams) {
  if (!HasItems(kind_key)) return true;
  const NoteKindId kind = *NoteKindOfKey(kind_key);
  const bool read =
      Db().ReadLiveNotePlaces(kind, NoteOwner::kUser,
                              [&](const std::u16string&, const std::u16string& note_id,
                                  const std::u16string& folder_id, const std::u16string& title) {
                                MoveTargetNoteInfo info;
                                MakeUserNoteIdInfo(kind_key, note_id, &info.note);
                                info.folder = UserFolderKey(folder_id);
                                info.title = title;
                                (*personal)[info.folder].push_back(std::move(info));
                              },
                              {u"移动目标：读取便签失败，错误码为{0}"});
  if (!read) return false;
  if (Runtime::GetInstance().IsGuest()) return true;
  // A failed team read leaves the teams without notes.
  Db().ReadLiveNotePlaces(kind, NoteOwner::kTeam,
                          [&](const std::u16string& team_id, const std::u16string& note_id,
                              const std::u16string& folder_id, const std::u16string& title) {
                            MoveTargetNoteInfo info;
                            MakeTeamNoteIdInfo(kind_key, team_id, note_id, &info.note);
                            info.folder = TeamFolderKey(team_id, folder_id);
                            info.title = title;
                            (*teams)[team_id][info.folder].push_back(std::move(info));
                          },
                          {u"移动目标：读取团队便签失败，错误码为{0}"});
  return true;
}

std::vector<MoveTargetNoteInfo> NotesOf(const NotesByFolder& notes, const FolderIdInfoType& key) {
  const auto it = notes.find(key);
  return it == notes.end() ? std::vector<MoveTargetNoteInfo>{} : it->second;
}

// Top-level folders that hold notes or a sub-folder with notes, each with
// those sub-folders; the root's notes first, named by |root_name|, which is
// asked only when the root holds notes.
bool BuildMoveTargetFolders(const std::vector<FolderRow>& folders, const NotesByFolder& notes,
                            const FolderIdInfoType& root,
                            const std::function<bool(std::u16string*)>& root_name,
                            std::vector<MoveTargetFolderInfo>* out) {
  std::vector<const FolderRow*> kept;
  std::set<FolderIdInfoType, FolderKeyLess> has_sub_with_notes;
  for (const FolderRow& folder : folders) {
    if (!folder.has_parent) {
      kept.push_back(&folder);
    } else if (notes.count(folder.key)) {
      kept.push_back(&folder);
      has_sub_with_notes.insert(folder.parent);
    }
  }
  std::map<FolderIdInfoType, std::vector<const FolderRow*>, FolderKeyLess> subs;
  std::vector<const FolderRow*> tops;
  for (const FolderRow* folder : kept) {
    if (folder->has_parent) {
      subs[folder->parent].push_back(folder);
    } else if (notes.count(folder->key) || has_sub_with_notes.count(folder->key)) {
      tops.push_back(folder);
    }
  }
  std::vector<MoveTargetFolderInfo> tree;
  if (notes.count(root)) {
    MoveTargetFolderInfo& node = tree.emplace_back();
    if (!root_name(&node.folder_name)) return false;
    node.folder = root;
    node.notes = NotesOf(notes, root);
  }
  for (const FolderRow* top : tops) {
    MoveTargetFolderInfo& node = tree.emplace_back();
    node.folder_name = top->name;
    node.folder = top->key;
    node.notes = NotesOf(notes, top->key);
    for (const FolderRow* sub : subs[top->key]) {
      node.sub_folders.push_back({sub->name, sub->key, NotesOf(notes, sub->key), {}});
    }
  }
  *out = std::move(tree);
  return true;
}

bool BuildPersonalMoveTargetFolders(const NotesByFolder& notes,
                                    std::vector<MoveTargetFolderInfo>* out) {
  std::vector<UserFolderRecord> rows;
  if (!Db().GetUserFolders(&rows, false)) return false;
  std::vector<FolderRow> folders;
  for (const UserFolderRecord& row : rows) {
    folders.push_back({UserFolderKey(row.local_folder_id),
                       UserFolderKey(row.parent_local_folder_id),
                       !row.parent_local_folder_id.empty(), row.folder_name});
  }
  return BuildMoveTargetFolders(
      folders, notes, UserFolderKey(u""),
      [](std::u16string* name) {
        PersonalRecord personal;
        if (!Db().GetPersonal(&personal)) return false;
        *name = personal.default_folder_name;
        return true;
      },
      out);
}

bool BuildTeamMoveTargetFolders(const TeamRecord& team, const NotesByFolder& notes,
                                std::vector<MoveTargetFolderInfo>* out) {
  std::vector<TeamFolderRecord> rows;
  if (!Db().GetTeamFoldersOfTeam(team.team_id, &rows)) return false;
  std::vector<FolderRow> folders;
  for (const TeamFolderRecord& row : rows) {
    folders.push_back({TeamFolderKey(team.team_id, row.remote_folder_id),
                       TeamFolderKey(team.team_id, row.parent_remote_folder_id),
                       !row.parent_remote_folder_id.empty(), row.folder_name});
  }
  return BuildMoveTargetFolders(
      folders, notes, TeamFolderKey(team.team_id, u""),
      [&](std::u16string* name) {
        *name = team.default_folder_name;
        return true;
      },
      out);
}

const std::u16string kInboxName = u"收集箱";

}  // namespace

bool IsMoveTargetTeamEmpty(const MoveTargetTeamInfo& team) {
  return !team.has_inbox && team.folders.empty();
}

bool IsMoveTargetNotesEmpty(const MoveTargetNotesInfo& targets) {
  const bool personal_empty =
      !targets.has_personal || (!targets.personal.has_inbox && targets.personal.folders.empty());
  if (!personal_empty) return false;
  for (const MoveTargetTeamInfo& team : targets.teams) {
    if (!IsMoveTargetTeamEmpty(team)) return false;
  }
  return true;
}

bool GetMoveTargetNotes(const std::u16string& kind_key, MoveTargetNotesInfo* out) {
  if (!HasItems(kind_key)) return false;
  NotesByFolder personal_notes;
  std::map<std::u16string, NotesByFolder> team_notes;
  if (!CollectMoveTargetNotes(kind_key, &personal_notes, &team_notes)) return false;
  const bool has_inbox = kind_key == gAppConstants->note_type_todo;

  MoveTargetNotesInfo result;
  MoveTargetPersonalInfo& personal = result.personal;
  personal.name = u"个人";
  if (has_inbox) {
    personal.has_inbox = true;
    personal.inbox_name = kInboxName;
    MakeTodoInboxNoteIdInfoEx(u"", &personal.inbox);
  }
  if (!BuildPersonalMoveTargetFolders(personal_notes, &personal.folders)) return false;
  result.has_personal = personal.has_inbox || !personal.folders.empty();
  if (!result.has_personal) result.personal = {};

  if (!Runtime::GetInstance().IsGuest()) {
    std::vector<TeamRecord> teams;
    if (!Db().GetTeams(&teams)) return false;
    for (const TeamRecord& row : teams) {
      MoveTargetTeamInfo team;
      team.team_id = row.team_id;
      team.team_name = row.team_name;
      team.my_team_role = row.my_team_role;
      if (has_inbox) {
        team.has_inbox = true;
        team.inbox_name = kInboxName;
        MakeTodoInboxNoteIdInfoEx(row.team_id, &team.inbox);
      }
      const auto notes = team_notes.find(row.team_id);
      if (notes != team_notes.end() &&
          !BuildTeamMoveTargetFolders(row, notes->second, &team.folders)) {
        return false;
      }
      if (!IsMoveTargetTeamEmpty(team)) result.teams.push_back(std::move(team));
    }
  }
  if (IsMoveTargetNotesEmpty(result)) return false;
  *out = std::move(result);
  return true;
}

}  // namespace zettrapad
