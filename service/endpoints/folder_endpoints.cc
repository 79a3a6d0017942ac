#include "service/endpoints/folder_endpoints.h"

#include <utility>

#include "service/endpoints/endpoint_helpers.h"
#include "service/endpoints/team_endpoints.h"
#include "service/standin_server.h"
#include "src/module/client/folder_records.h"

namespace zettrapad::standin {
namespace {

// An unknown folder, a foreign one, a team the caller is not in, a loop and too deep a tree all
// get this same refusal, so the answer does not tell which rule was broken.
void RefuseFolder(StandInAnswer& answer) {
  answer.Fail(u"OperationFailed", u"文件夹不存在或没有权限");
}

// Whether |candidate| is |folder_id| or lies under it.
bool IsWithin(StandInState& state, const std::string& folder_id, std::string candidate) {
  // Walks from the candidate up through its parents. With B under A, asking whether B is within A
  // compares B, loads its parent A and finds the match. An empty candidate (top level) skips the
  // loop and is within nothing. The step bound ends the walk should the parents form a loop.
  for (int depth = 0; !candidate.empty() && depth < 1000; ++depth) {
    if (candidate == folder_id) return true;
    std::vector<SqlRow> rows;
    // There is no condition on delete_at, so the walk also climbs through deleted folders.
    state.Select("SELECT parent_folder_id FROM folders WHERE folder_id=?", {candidate}, &rows);
    if (rows.empty()) return false;
    candidate = rows[0][0];
  }
  // Still holding an id here means the step bound was reached; that counts as within, so a move
  // into such a chain is refused.
  return !candidate.empty();
}

// How many folders |folder_id| lies in, itself counted (1: a top folder).
int FolderLevel(StandInState& state, std::string folder_id) {
  int level = 0;
  // The level grows only after a row was found: an unknown id gives 0, a top folder 1, a folder
  // under it 2. Parents that form a loop give 1000, which WithinTwoLevels rejects like other
  // depths over 2.
  for (; !folder_id.empty() && level < 1000; ++level) {
    std::vector<SqlRow> rows;
    state.Select("SELECT parent_folder_id FROM folders WHERE folder_id=?", {folder_id}, &rows);
    if (rows.empty()) break;
    folder_id = rows[0][0];
  }
  return level;
}

// Folders are two levels deep: a sub-folder is under a top folder and holds none.
bool WithinTwoLevels(StandInState& state, const std::string& folder_id) {
  // Reads the stored rows, so a move must be saved before this is asked. Example: A holds B and is
  // moved under C; A is now at level 2 and still counts one live child, so the answer is false.
  const int level = FolderLevel(state, folder_id);
  if (level <= 1) return true;
  if (level > 2) return false;
  std::vector<SqlRow> rows;
  // Only live children count; a folder whose sub-folders are all deleted may itself become a
  // sub-folder.
  state.Select("SELECT COUNT(*) FROM folders WHERE parent_folder_id=? AND delete_at=0", {folder_id},
               &rows);
  return !rows.empty() && rows[0][0] == "0";
}

// A folder call: the body read by its table, the caller's owner (personal, or
// the body's team, whose creator or manager the caller must be: no member
// makes, changes or removes team folders), under the lock.
template <class Request, class Act>
StandInHandler FolderCall(StandInServer* self, Act act) {
  // The handler outlives this function, so it holds copies of the server pointer and of the act
  // rather than references to them.
  return [self, act](StandInRequest& request, StandInAnswer& answer) {
    Request body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    // Held until the act has returned, so that the role checks, lookups and writes of one call see
    // the same state. The acts rely on this and do not lock.
    auto lock = state.Lock();
    Owner owner{request.user_id, {}};
    // Decided at compile time by the request type: a body without a team_id member leaves the team
    // empty, which makes the owner personal.
    if constexpr (requires { body.team_id; }) {
      owner.team_id = U(body.team_id);
      // Membership comes before the content right: an outsider gets the plain folder refusal,
      // while a member without the right is told about the right. An empty team id must stop here,
      // as it would otherwise read as a personal owner.
      if (owner.team_id.empty() || TeamRoleOf(state, owner.team_id, request.user_id).empty()) {
        return RefuseFolder(answer);
      }
      if (!ManagesTeamContent(state, owner.team_id, owner.user_id)) {
        return answer.Fail(u"OperationFailed", kNoContentRight);
      }
    }
    act(state, owner, body, request.now, answer);
  };
}

// No role is checked here, because FolderCall has done so for this owner. An empty result means
// that the owner has no such folder, and the caller must refuse.
std::optional<StoredFolder> ChangeableFolder(StandInState& state, const Owner& owner,
                                             const std::u16string& folder_id) {
  return FolderOf(state, owner, U(folder_id));
}

// Create, disband, delete and rename: one form per side.
template <class Create, class Created, class Disband, class Delete, class Rename>
void RegisterSingleChanges(StandInServer& server, std::u16string_view area) {
  // The registered handlers keep this pointer, so the server has to outlive them.
  StandInServer* self = &server;
  // For the area /api/v1/user and the call create this gives /api/v1/user/folder/create.
  auto path = [area](std::u16string_view call) {
    return std::u16string(area) + u"/folder/" + std::u16string(call);
  };
  server.Handle(path(u"create"), FolderCall<Create>(self, [](StandInState& state,
                                                             const Owner& owner, const Create& body,
                                                             int64_t now, StandInAnswer& answer) {
                  // The first member, the folder id, starts empty here, unlike in a batch, where
                  // the ids are handed out before any folder is inserted.
                  StoredFolder folder{{},
                                      owner.user_id,
                                      owner.team_id,
                                      U(body.parent_folder_id),
                                      U(body.folder_name),
                                      U(body.folder_icon),
                                      body.create_at,
                                      body.fold_at};
                  // A parent must belong to the same owner and be a top folder; under a parent at
                  // level 2 the new folder would be at level 3. Testing before the insert leaves
                  // nothing to undo.
                  if (!folder.parent_folder_id.empty() &&
                      (!FolderOf(state, owner, folder.parent_folder_id) ||
                       FolderLevel(state, folder.parent_folder_id) != 1)) {
                    return RefuseFolder(answer);
                  }
                  InsertFolder(state, folder, now);
                  Created out;
                  // The entry type is taken from the response, which lets one body serve the
                  // personal and the team side.
                  out.folder = EntryOf<decltype(out.folder)>(folder);
                  answer.SetData(out);
                }));
  server.Handle(
      path(u"disband"),
      FolderCall<Disband>(self, [](StandInState& state, const Owner& owner, const Disband& body,
                                   int64_t now, StandInAnswer& answer) {
        auto folder = ChangeableFolder(state, owner, body.folder_id);
        if (!folder) return RefuseFolder(answer);
        DisbandFolder(state, *folder, now);
      }));
  server.Handle(path(u"delete"), FolderCall<Delete>(self, [](StandInState& state,
                                                             const Owner& owner, const Delete& body,
                                                             int64_t now, StandInAnswer& answer) {
                  auto folder = ChangeableFolder(state, owner, body.folder_id);
                  if (!folder) return RefuseFolder(answer);
                  DeleteFolderTree(state, *folder, now);
                }));
  server.Handle(path(u"rename"), FolderCall<Rename>(self, [](StandInState& state,
                                                             const Owner& owner, const Rename& body,
                                                             int64_t now, StandInAnswer& answer) {
                  auto folder = ChangeableFolder(state, owner, body.folder_id);
                  if (!folder) return RefuseFolder(answer);
                  // The folder was loaded whole, so saving it keeps the icon, parent and fold
                  // time. The parent does not change, so no depth check is needed.
                  folder->folder_name = U(body.folder_name);
                  SaveFolder(state, *folder, now);
                }));
}

void RegisterUserFolders(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/user/folders", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    GetUserFoldersResponse out;
    for (const StoredFolder& folder : ListFolders(state, Owner{request.user_id, {}})) {
      out.folders.push_back(EntryOf<UserFolderEntry>(folder));
    }
    answer.SetData(out);
  });
  auto create_all = [](StandInState& state, const Owner& owner, const auto& body, int64_t now,
                       StandInAnswer& answer) {
    const std::vector<BatchFolder> batch = BatchOf(body.folders);
    // Local ids mean something only within one request, so the map starts empty for each call.
    std::map<std::string, std::string> ids;
    std::vector<StoredFolder> created;
    if (!InTransaction(
            state, [&] { return CreateBatchFolders(state, owner, batch, now, &ids, &created); })) {
      return RefuseFolder(answer);
    }
    PostUserFoldersWithLocalIdResponse out;
    out.folders = EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch);
    answer.SetData(out);
  };
  server.Handle(u"/api/v1/user/windows/folders/create",
                FolderCall<PostUserFolderDatasRecursiveCreateRequest>(self, create_all));
  server.Handle(
      u"/api/v1/user/folders/ops",
      FolderCall<PostUserFoldersOpsRequest>(self, [](StandInState& state, const Owner& owner,
                                                     const PostUserFoldersOpsRequest& body,
                                                     int64_t now, StandInAnswer& answer) {
        const std::vector<BatchFolder> batch = BatchOf(body.create_folders);
        std::map<std::string, std::string> ids;
        std::vector<StoredFolder> created;
        // The four steps run in this order for a reason: new folders come first so that a change
        // can name one as its parent, and changes precede deletions so that a sub-folder moved out
        // is no longer in the tree being deleted. Any false undoes them all.
        const bool done = InTransaction(state, [&] {
          if (!CreateBatchFolders(state, owner, batch, now, &ids, &created)) return false;
          for (const auto& change : body.modify_folders) {
            auto folder = FolderOf(state, owner, U(change.folder_id));
            std::string parent;
            // The parent is resolved before the loop test, which needs the final service id. A
            // folder named as its own parent, or put under one of its sub-folders, fails at
            // IsWithin.
            if (!folder ||
                !ResolveFolder(state, owner,
                               change.parent_is_remote ? U(change.parent_folder_id) : "",
                               U(change.local_parent_folder_id), ids, &parent) ||
                IsWithin(state, folder->folder_id, parent)) {
              return false;
            }
            folder->parent_folder_id = parent;
            folder->folder_name = U(change.folder_name);
            folder->folder_icon = U(change.folder_icon);
            folder->fold_at = change.fold_at;
            // Depth is checked after each change, not at the end, so the order sent matters. With
            // B in A, sending A under C and then B to the top fails at the first change; sending B
            // first lets both pass.
            if (!SaveFolder(state, *folder, now) || !WithinTwoLevels(state, folder->folder_id)) {
              return false;
            }
          }
          for (const std::u16string& id : body.delete_folder_ids) {
            auto folder = FolderOf(state, owner, U(id));
            if (!folder) return false;
            DeleteFolderTree(state, *folder, now);
          }
          for (const std::u16string& id : body.disband_folder_ids) {
            auto folder = FolderOf(state, owner, U(id));
            if (!folder) return false;
            DisbandFolder(state, *folder, now);
          }
          return true;
        });
        if (!done) return RefuseFolder(answer);
        PostUserFoldersWithLocalIdResponse out;
        out.folders = EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch);
        answer.SetData(out);
      }));
  server.Handle(
      u"/api/v1/user/folder/move_to_user_ex",
      FolderCall<PostUserFolderMoveToUserExRequest>(
          self,
          [](StandInState& state, const Owner& owner, const PostUserFolderMoveToUserExRequest& body,
             int64_t now, StandInAnswer& answer) {
            // Holds no folder or one, so the same batch code serves a move with a new parent and
            // one without.
            std::vector<BatchFolder> batch;
            if (body.has_parent_folder) batch.push_back(BatchOf(body.parent_folder));
            std::map<std::string, std::string> ids;
            std::vector<StoredFolder> created;
            // Declared outside the transaction's lambda because the answer is built from it after
            // the commit.
            std::optional<StoredFolder> folder;
            const bool done = InTransaction(state, [&] {
              if (!CreateBatchFolders(state, owner, batch, now, &ids, &created)) return false;
              folder = FolderOf(state, owner, U(body.folder.folder_id));
              std::string parent;
              if (!folder ||
                  !ResolveFolder(
                      state, owner,
                      body.folder.parent_is_remote ? U(body.folder.parent_folder_id) : "",
                      U(body.folder.local_parent_folder_id), ids, &parent) ||
                  IsWithin(state, folder->folder_id, parent)) {
                return false;
              }
              folder->parent_folder_id = parent;
              folder->fold_at = body.folder.fold_at;
              return SaveFolder(state, *folder, now) && WithinTwoLevels(state, folder->folder_id);
            });
            if (!done) return RefuseFolder(answer);
            PostUserFolderMoveToUserExResponse out;
            // At most one folder was created, so the first entry is the parent that came with the
            // request.
            out.has_parent_folder = !created.empty();
            if (out.has_parent_folder) {
              out.parent_folder =
                  EntriesWithLocalIds<APIResponseUserFolderInfoWithLocalId>(created, batch)[0];
            }
            out.folder = EntryOf<APIResponseUserFolderInfoWithLocalId>(*folder);
            out.folder.local_folder_id = body.folder.local_folder_id;
            answer.SetData(out);
          }));
  RegisterSingleChanges<PostUserFolderCreateRequest, PostUserFolderCreateResponse,
                        PostUserFolderDisbandRequest, PostUserFolderDeleteRequest,
                        PostUserFolderRenameRequest>(server, u"/api/v1/user");
}

void RegisterTeamFolders(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/team/folders", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    const std::string team_id = request.QueryValue("team_id");
    // Without a team in the query the owner stands for all the caller's teams, and there is no
    // single membership to test. Listing needs membership only, not the right to change folders.
    const Owner owner{request.user_id, team_id, team_id.empty()};
    if (!owner.all_teams && TeamRoleOf(state, owner.team_id, owner.user_id).empty()) {
      return RefuseFolder(answer);
    }
    GetTeamFoldersResponse out;
    for (const StoredFolder& folder : ListFolders(state, owner)) {
      out.folders.push_back(EntryOf<TeamFolderEntry>(folder));
    }
    answer.SetData(out);
  });
  server.Handle(
      u"/api/v1/team/folders/ops",
      FolderCall<PostTeamFoldersOpcsRequest>(
          self, [](StandInState& state, const Owner& owner, const PostTeamFoldersOpcsRequest& body,
                   int64_t now, StandInAnswer& answer) {
            const std::vector<BatchFolder> batch = BatchOf(body.folders);
            std::map<std::string, std::string> ids;
            std::vector<StoredFolder> created;
            if (!InTransaction(state, [&] {
                  return CreateBatchFolders(state, owner, batch, now, &ids, &created);
                })) {
              return RefuseFolder(answer);
            }
            PostTeamFoldersOpcsResponse out;
            out.folders = EntriesWithLocalIds<APIResponseTeamFolderInfoWithLocalId>(created, batch);
            answer.SetData(out);
          }));
  server.Handle(
      u"/api/v1/team/folder/move",
      FolderCall<PostTeamFolderMoveRequest>(self, [](StandInState& state, const Owner& owner,
                                                     const PostTeamFolderMoveRequest& body,
                                                     int64_t now, StandInAnswer& answer) {
        auto folder = ChangeableFolder(state, owner, body.folder_id);
        const std::string parent = body.has_to_folder ? U(body.to_folder.folder_id) : std::string();
        // An empty parent moves the folder to the top level; it needs no lookup, and IsWithin
        // answers false for it.
        if (!folder || (!parent.empty() && !FolderOf(state, owner, parent)) ||
            IsWithin(state, folder->folder_id, parent)) {
          return RefuseFolder(answer);
        }
        // Copied before the edit, because this call has no transaction: if the saved move breaks
        // the depth rule, this copy is saved over it.
        const StoredFolder before = *folder;
        folder->parent_folder_id = parent;
        folder->fold_at = body.fold_at;
        SaveFolder(state, *folder, now);
        if (!WithinTwoLevels(state, folder->folder_id)) {
          SaveFolder(state, before, now);
          return RefuseFolder(answer);
        }
        PostTeamFolderResponse out;
        out.folder = EntryOf<TeamFolderEntry>(*folder);
        answer.SetData(out);
      }));
  RegisterSingleChanges<PostTeamFolderCreateRequest, PostTeamFolderCreateResponse,
                        PostTeamFolderDisbandRequest, PostTeamFolderDeleteRequest,
                        PostTeamFolderRenameRequest>(server, u"/api/v1/team");
}

}  // namespace

// A service id wins over a local one when both are given. With an empty service id, local id L1
// and a map from L1 to f9, the result is f9; with both empty it is the top level.
bool ResolveFolder(StandInState& state, const Owner& owner, const std::string& remote_id,
                   const std::string& local_id, const std::map<std::string, std::string>& ids,
                   std::string* folder_id) {
  if (!remote_id.empty()) {
    *folder_id = remote_id;
    // The output already holds the id even when the lookup fails, so a caller must not use it
    // after false.
    return FolderOf(state, owner, remote_id).has_value();
  }
  if (local_id.empty()) {
    folder_id->clear();
    return true;
  }
  auto it = ids.find(local_id);
  if (it == ids.end()) return false;
  *folder_id = it->second;
  return true;
}

// Works in passes: ids for all folders, then the inserts, then the depth check. If the child b is
// listed before its parent a, a already has its service id when b is inserted.
bool CreateBatchFolders(StandInState& state, const Owner& owner,
                        const std::vector<BatchFolder>& folders, int64_t now,
                        std::map<std::string, std::string>* ids,
                        std::vector<StoredFolder>* created) {
  for (const BatchFolder& folder : folders) {
    // A repeated local id would replace the first folder's mapping, leaving later references
    // ambiguous. Ids already in the caller's map count as repeats too.
    if (folder.local_folder_id.empty() || ids->count(folder.local_folder_id) != 0) return false;
    (*ids)[folder.local_folder_id] = NewId();
  }
  for (const BatchFolder& folder : folders) {
    StoredFolder stored{(*ids)[folder.local_folder_id],
                        owner.user_id,
                        owner.team_id,
                        {},
                        folder.folder_name,
                        folder.folder_icon,
                        folder.create_at,
                        folder.fold_at};
    // A folder naming its own local id resolves to its own service id and is refused here. A
    // longer loop, a under b under a, gets through the inserts and is caught by the depth check.
    if (!ResolveFolder(state, owner, folder.parent_folder_id, folder.local_parent_folder_id, *ids,
                       &stored.parent_folder_id) ||
        stored.parent_folder_id == stored.folder_id || !InsertFolder(state, stored, now)) {
      return false;
    }
    // Exactly one record is added per batch element and in the same order; EntriesWithLocalIds
    // pairs the two lists by index.
    created->push_back(std::move(stored));
  }
  // Checked once all are in: an element may name a parent that follows it.
  for (const StoredFolder& folder : *created) {
    if (!WithinTwoLevels(state, folder.folder_id)) return false;
  }
  return true;
}

void RegisterFolderEndpoints(StandInServer& server) {
  AddNoteStoreSchema(server);
  RegisterUserFolders(server);
  RegisterTeamFolders(server);
}

}  // namespace zettrapad::standin
