// Why an upload's preparation refused its row, as a status: the reasons that
// find nothing left to send (the objects deleted here, or on the service
// already) carry kNotFound or kAlreadyDone, every other reason kFailed. The
// text is what the row keeps after kPrepareFailedMark and what the log shows.
//
// Thread: any; plain values.
#pragma once

#include <string_view>

#include "src/core/status.h"

namespace zettrapad::refusal {

inline Status AllExist() { return Status::AlreadyDone(u"所有数据都已经存在"); }
inline Status FoldersNotNeeded() { return Status::AlreadyDone(u"这些文件夹已经不需要创建了"); }
inline Status ItemsCreateNotNeeded() { return Status::AlreadyDone(u"这些事项已经不需要创建了"); }
inline Status ItemsDeleteNotNeeded() { return Status::AlreadyDone(u"这些事项已经不需要删除了"); }
inline Status ItemsModifyNotNeeded() { return Status::AlreadyDone(u"这些事项已经不需要修改了"); }
inline Status NeverUploaded() { return Status::AlreadyDone(u"未上传的数据，所以不用网络请求了"); }
inline Status NoteExists() { return Status::AlreadyDone(u"便签已经存在了"); }
inline Status FolderExists() { return Status::AlreadyDone(u"文件夹已经存在了"); }
inline Status ItemExists() { return Status::AlreadyDone(u"事项已经存在了"); }
inline Status NoteGone() { return Status::NotFound(u"便签已经不存在"); }
inline Status ItemGone() { return Status::NotFound(u"事项已经不存在"); }
inline Status FolderGone() { return Status::NotFound(u"文件夹已经不存在"); }
inline Status ParentFolderGone() { return Status::NotFound(u"父文件夹已经不存在"); }
// A live note whose folder, or the folder's parent, is deleted here with the
// delete still to go up: its create waits for that delete to lift it to the
// top level, which sends it again.
inline Status FolderDeletedHere() {
  return Status::Failed(u"便签所在的文件夹已在本机删除，等删除上传后从顶层上传");
}

// The status of |reason| as a row keeps it (without the mark): a row of an
// earlier run has only the text, so it is looked up among the reasons above;
// any other text is kFailed.
Status Stored(std::u16string_view reason);

}  // namespace zettrapad::refusal

namespace zettrapad {

// Whether a change refused before sending with |reason| had nothing left to
// send: no change is lost.
inline bool NothingLeftToSend(const Status& reason) {
  return reason.code() == StatusCode::kNotFound || reason.code() == StatusCode::kAlreadyDone;
}

}  // namespace zettrapad
