// The personal remind-note sync: its note and item downloads and its uploads.
#pragma once

#include "src/module/sync/sync_user_item_note_kinds.h"

namespace zettrapad {

class SyncUserRemindNoteUtilsBase : public virtual SyncUserRemindNoteDownloads,
                                    public virtual SyncUserRemindItemDownloads {
 public:
  // The remind-note and remind-item uploads (17 keys).
  void RegisterUploadSyncs();
};

}  // namespace zettrapad
