// Whether a folder or collection operation may run: adding, renaming,
// moving, deleting and dissolving folders, and importing into or exporting a
// collection. The default folders keep their place, team folders follow the
// team rights, import and export need a signed-in account, and an account
// holds at most its folder cap of live folders (team folders count while
// signed in).
//
// Thread: the UI thread.
#pragma once

#include "src/core/operation_records.h"
#include "src/module/data/limit_data/limit_data.h"

namespace zettrapad::LimitData {

bool CheckFolderOperation(const FolderOperationInfo& info, const LimitMessageContext& context);
bool CanDoFolderOperation(const FolderOperationInfo& info);

// Kind 0 imports into the collection, kind 1 exports it.
bool CheckCollectionFolderOperation(const CollectionOprInfoType& info,
                                    const LimitMessageContext& context);
bool CanDoCollectionFolderOperation(const CollectionOprInfoType& info);

}  // namespace zettrapad::LimitData
