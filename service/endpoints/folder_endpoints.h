// Personal and team folders: lists, create, disband (sub-folders and notes go
// to the parent), delete (the folder, the folders under it and their notes),
// rename, move, and the batches whose folders name parents of the same request
// by local id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "service/endpoints/endpoint_helpers.h"
#include "service/endpoints/note_store.h"

namespace zettrapad::standin {

class StandInServer;

// Personal folders belong to their user; team folders need membership, and a
// change of one needs the team's creator, a manager or the folder's creator.
// A foreign or unknown id gets "OperationFailed".
void RegisterFolderEndpoints(StandInServer& server);

// One folder of a batch: its parent by service id, by the local id of another
// folder of the batch, or neither (top level).
struct BatchFolder {
  std::string local_folder_id;
  std::string parent_folder_id;
  std::string local_parent_folder_id;
  std::string folder_name;
  std::string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
};

// The batch's folders, created for |owner|. Every local id gets its service id
// first, so that elements may come in any order; |ids| receives local id →
// service id and |created| the folders in batch order. False (nothing to keep;
// the caller rolls back) when a parent is neither the owner's nor of the batch.
bool CreateBatchFolders(StandInState& state, const Owner& owner,
                        const std::vector<BatchFolder>& folders, int64_t now,
                        std::map<std::string, std::string>* ids,
                        std::vector<StoredFolder>* created);

// A folder id of a note or folder in a batch: the service id (the owner's), or a
// local id created by the batch; "" stays "" (no folder). False when neither.
bool ResolveFolder(StandInState& state, const Owner& owner, const std::string& remote_id,
                   const std::string& local_id, const std::map<std::string, std::string>& ids,
                   std::string* folder_id);

// A stored folder as a folder answer record (personal or team).
template <class Entry>
Entry EntryOf(const StoredFolder& folder) {
  Entry entry;
  entry.parent_folder_id = W(folder.parent_folder_id);
  entry.folder_id = W(folder.folder_id);
  entry.folder_name = W(folder.folder_name);
  entry.folder_icon = W(folder.folder_icon);
  entry.create_at = folder.create_at;
  entry.fold_at = folder.fold_at;
  if constexpr (requires { entry.user_id; }) {
    entry.user_id = W(folder.user_id);
  } else {
    entry.team_id = W(folder.team_id);
  }
  return entry;
}

// The created folders with the local ids their request gave them.
template <class Entry>
std::vector<Entry> EntriesWithLocalIds(const std::vector<StoredFolder>& created,
                                       const std::vector<BatchFolder>& batch) {
  std::vector<Entry> entries;
  for (size_t i = 0; i < created.size(); ++i) {
    Entry entry = EntryOf<Entry>(created[i]);
    entry.local_folder_id = W(batch[i].local_folder_id);
    entries.push_back(std::move(entry));
  }
  return entries;
}

template <class Record>
BatchFolder BatchOf(const Record& record) {
  return {U(record.local_folder_id),
          // Personal records name a remote parent by their flag, team ones by the key.
          record.parent_is_remote || !record.parent_folder_id.empty() ? U(record.parent_folder_id)
                                                                      : std::string(),
          U(record.local_parent_folder_id), U(record.folder_name), U(record.folder_icon),
          record.create_at, record.fold_at};
}

template <class Record>
std::vector<BatchFolder> BatchOf(const std::vector<Record>& records) {
  std::vector<BatchFolder> batch;
  for (const Record& record : records) batch.push_back(BatchOf(record));
  return batch;
}

// Runs |act| inside a transaction under the state's lock; rolled back when it
// answers false.
template <class Act>
bool InTransaction(StandInState& state, Act&& act) {
  state.Exec("BEGIN");
  if (act()) {
    state.Exec("COMMIT");
    return true;
  }
  state.Exec("ROLLBACK");
  return false;
}

}  // namespace zettrapad::standin
