// The personal time-axis sync: its note and item downloads and its uploads.
#pragma once

#include "src/module/sync/sync_user_item_note_kinds.h"

namespace zettrapad {

class SyncUserTimeAxisNoteUtilsBase : public virtual SyncUserTimeAxisNoteDownloads,
                                      public virtual SyncUserTimeAxisItemDownloads {
 public:
  // The time-axis note and item uploads (16 keys).
  void RegisterUploadSyncs();
};

}  // namespace zettrapad
