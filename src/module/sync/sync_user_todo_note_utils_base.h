// The personal to-do sync: its note and item downloads and its uploads.
#pragma once

#include "src/module/sync/sync_user_item_note_kinds.h"

namespace zettrapad {

class SyncUserTodoNoteUtilsBase : public virtual SyncUserTodoNoteDownloads,
                                  public virtual SyncUserTodoItemDownloads {
 public:
  // The to-do note and item uploads (22 keys).
  void RegisterUploadSyncs();
};

}  // namespace zettrapad
