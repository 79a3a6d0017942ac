// The personal time-axis uploads: the note handlers every kind with items
// has, and the time-axis items' whole, reminder and priority changes.
#include "src/module/sync/sync_user_item_uploads.h"
#include "src/module/sync/sync_user_timeaxis_note_utils_base.h"

namespace zettrapad {

void SyncUserTimeAxisNoteUtilsBase::RegisterUploadSyncs() {
  using K = UserTimeAxisNoteUploads;
  using Client = ApiClientForUserTimeAxisNote;
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  RegisterItemNoteUploads<K>(*this);
  add(c.opr_user_timeaxis_item_modify,
      new UploadSyncUserChunk<K, UserTimeAxisItemModifyDetails, K::kChunkModify>(this));
  add(c.opr_user_timeaxis_item_modify_remind,
      new UploadSyncUserChunk<K, UserTimeAxisItemModifyRemindDetails,
                              &Client::PostUserTimeAxisChunkModifyRemind>(this));
  add(c.opr_user_timeaxis_item_modify_priority,
      new UploadSyncUserChunk<K, UserItemModifyPriorityDetails,
                              &Client::PostUserTimeAxisChunkModifyPriority>(this));
}

}  // namespace zettrapad
