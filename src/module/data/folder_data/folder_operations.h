// Folder changes the folder windows and the window bases ask for: create,
// rename, delete, dissolve (the notes and sub-folders move up, the folder
// goes), move a sub-folder under another top-level folder, and the expanded
// state of a folder or a collection node. Each checks the local folder data,
// then hands one change to the personal folder manager (local, with its
// operation-log row) or the team folder manager (the service first).
//
// The callback always runs in a later task of thread 0 with (ok, message):
// "获取父文件夹数据失败", "获取数据失败" or "内部错误" from the checks here, else
// the manager's outcome. A success refreshes every window before the callback
// runs; a refused check changes and refreshes nothing.
//
// Thread: the UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {
namespace FolderData {

// An empty own id in |parent| creates at its space's top level; a folder
// inside a sub-folder is refused (two levels at most).
void CreateFolder(const FolderIdInfoType& parent, const std::u16string& name,
                  ResultCallback callback);
// A default folder is renamed in the personal settings or the team's row.
void RenameFolder(const FolderIdInfoType& folder, const std::u16string& name,
                  ResultCallback callback);
// A folder that is already gone counts as removed: success, no manager call.
void DeleteFolder(const FolderIdInfoType& folder, ResultCallback callback);
void DissolveFolder(const FolderIdInfoType& folder, ResultCallback callback);
// Only a sub-folder, and only into a top-level folder of the same space.
void MoveFolder(const FolderIdInfoType& folder, const FolderIdInfoType& target,
                ResultCallback callback);
// Nobody learns the outcome.
void SetFolderExpand(const FolderIdInfoType& folder, bool expand);

}  // namespace FolderData

// Stores a node's expanded state: the team's or the personal row for the
// nodes, the folder's row for folders; nothing for default folders and the
// private node, which are always expanded.
void SetCollectionExpanded(const CollectionIdInfoType& collection, bool expanded);

}  // namespace zettrapad
