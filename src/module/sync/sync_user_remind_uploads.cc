// The personal remind-note uploads: the note handlers every kind with items
// has, and the remind items' whole change, content-and-reminder change, pins
// and order.
#include "src/module/sync/sync_user_item_uploads.h"
#include "src/module/sync/sync_user_remind_note_utils_base.h"

namespace zettrapad {

void SyncUserRemindNoteUtilsBase::RegisterUploadSyncs() {
  using K = UserRemindNoteUploads;
  using Client = ApiClientForUserRemindNote;
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  RegisterItemNoteUploads<K>(*this);
  add(c.opr_user_remind_item_modify_all,
      new UploadSyncUserChunk<K, UserRemindItemModifyAllDetails, K::kChunkModify>(this));
  add(c.opr_user_remind_item_modify_content_and_remind,
      new UploadSyncUserChunk<K, UserRemindItemModifyContentAndRemindDetails,
                              &Client::PostUserRemindChunkModifyContentAndRemind>(this));
  add(c.opr_user_remind_items_modify_top,
      new UploadSyncUserChunks<K, UserItemsModifyTopDetails,
                               &Client::PostUserRemindChunksModifyTop>(this));
  add(c.opr_user_remind_items_modify_tsort,
      new UploadSyncUserChunks<K, UserItemsModifyTsortDetails,
                               &Client::PostUserRemindChunksModifyTSort>(this));
}

}  // namespace zettrapad
