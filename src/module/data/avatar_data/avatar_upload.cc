// The upload of a new avatar picked by the user.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/avatar_data/avatar_files.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/image_file.h"
#include "src/utils/note_content.h"

namespace zettrapad::AvatarData {
namespace {

// More suffixes than one user can upload in one second.
constexpr int kMaxNameSuffix = 1000;

// Neither GIF nor ICO is taken. The same list drives the free-name search, so a format added here
// is covered there too.
constexpr int kUploadFormats[] = {kImageFormatBmp, kImageFormatJpeg, kImageFormatPng,
                                  kImageFormatWebp};

bool IsAcceptedUploadFormat(int format) {
  return std::find(std::begin(kUploadFormats), std::end(kUploadFormats), format) !=
         std::end(kUploadFormats);
}

void PostUploadResult(const AvatarUploadCallback& callback, bool ok, const std::u16string& message,
                      const std::u16string& picture) {
  if (!callback) return;
  nbase::PostTaskToThread(kUiThreadNumber,
                          [callback, ok, message, picture] { callback(ok, message, picture); });
}

// The first of "<base>", "<base>_1", ... that no picture of any accepted
// format and no thumbnail uses yet, followed by the extension. The copies are
// made at once but the thumbnails later on thread 9, so a JPEG and a PNG of
// one second must not share a base: their thumbnails would share a name.
bool ChooseFreeName(const std::u16string& folder, const AvatarUploadInfo& info,
                    std::u16string* name) {
  // For the base "7_1700000000" the names tried are "7_1700000000", then "7_1700000000_1" and so
  // on up to "_999". After 1000 taken names the search gives up and the upload is refused.
  for (int suffix = 0; suffix < kMaxNameSuffix; ++suffix) {
    std::u16string base = info.base_name;
    if (suffix > 0) base += nbase::FormatWideString(u"_%d", suffix);
    bool taken = FileExists(ThumbnailPathOf(folder, base + u".png"));
    for (int format : kUploadFormats) {
      std::u16string extension;
      if (GetImageExtensionForFormat(format, &extension)) {
        taken = taken || FileExists(folder + base + extension);
      }
    }
    if (!taken) {
      *name = base + info.extension;
      return true;
    }
  }
  return false;
}

// Copies |source| to |target|, which must not exist yet; a partial copy is removed.
bool CopyToNewFile(const std::string& source, const std::string& target) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL makes the creation fail if the name was taken after ChooseFreeName looked, so an
  // existing picture is not overwritten. The early return skips the unlink below, because the file
  // at |target| would then not be this copy's.
  const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof(buffer));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than offered, so the rest is offered again: 65536 read and 40000
    // written leaves 25536 for the next pass. A result of zero counts as a failure, because
    // repeating it could loop forever.
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0)
        ok = false;
      else
        done += put;
    }
    if (!ok) break;
  }
  close(in);
  // close stands first in the expression so that it runs even after an earlier failure. Its result
  // counts too, because a delayed write error may show up only there.
  ok = close(out) == 0 && ok;
  if (!ok) unlink(target.c_str());
  return ok;
}

// Built once on the UI thread and copied into each task, so the upload keeps the account, folder
// and names it began with even when the session changes.
struct UploadJob {
  std::u16string user_id;
  std::u16string folder;
  std::u16string name;
  std::u16string key;        // "avatar/<name>"
  std::u16string copy;       // folder + name
  std::u16string thumbnail;  // its thumbnail path
};

// The account is checked again because another sign-in may have happened during the service
// request. The stored avatar changes first, before the settings form and the crew sync are asked
// for; a refusal by the service leaves all three alone.
void OnAvatarModified(bool ok, const std::u16string& message, const UploadJob& job,
                      const std::u16string& picture, const AvatarUploadCallback& callback) {
  if (!IsStillSignedIn(job.user_id)) return PostUploadResult(callback, false, kInternalError, {});
  if (!ok) return PostUploadResult(callback, false, message, {});
  UserData::SetUserAvatar(job.user_id, job.key);
  GetDataWindowHooks().ShowSettingForm();
  StartCrewSync();
  PostUploadResult(callback, true, kSuccess, picture);
}

// The two results weigh differently: a failed transfer ends the upload, while a failed thumbnail
// only makes the full-size copy the picture shown. The service hears of the key only after the
// transfer succeeded, so it is not pointed at an object that did not arrive.
void OnAvatarImageUploaded(bool ok, bool thumbnail_made, const UploadJob& job,
                           const AvatarUploadCallback& callback) {
  // The viewer finds the full picture behind the thumbnail whatever follows.
  if (thumbnail_made) ThumbnailSourceMap::GetInstance().Set(job.thumbnail, job.copy);
  if (!IsStillSignedIn(job.user_id)) return PostUploadResult(callback, false, kInternalError, {});
  if (!ok) return PostUploadResult(callback, false, u"上传失败", {});
  const std::u16string picture = thumbnail_made ? job.thumbnail : job.copy;
  UserManager().ModifyAvatar(
      {[job, picture, callback](bool modified, const std::u16string& message) {
        OnAvatarModified(modified, message, job, picture, callback);
      }},
      job.key);
}

// Thread 9: the thumbnail (a failed one is no failure), then the transfer.
void RunUpload(const UploadJob& job, const AvatarUploadCallback& callback) {
  // The GIF argument is false because GIF files are refused before a job exists. The thumbnail is
  // made ahead of the transfer, so it is on disk by the time the UI step is posted.
  const bool thumbnail_made =
      RunImageToolIntoPlace(job.copy, job.thumbnail, gAppConstants->thumbnail_width,
                            gAppConstants->thumbnail_height, false, true);
  const bool ok = Transfers().upload(job.key, job.name, job.folder);
  nbase::PostTaskToThread(kUiThreadNumber, [ok, thumbnail_made, job, callback] {
    OnAvatarImageUploaded(ok, thumbnail_made, job, callback);
  });
}

}  // namespace

bool MakeAvatarUploadInfo(const std::u16string& path, AvatarUploadInfo* out) {
  if (path.empty()) return false;
  const std::string file = nbase::WideToUtf8(path);
  // The format comes from the contents, not the name: a JPEG saved as "a.png" is accepted and gets
  // the JPEG extension.
  const int format = DetectLoadableImageFormat(file);
  std::u16string extension;
  if (!IsAcceptedUploadFormat(format) || !GetImageExtensionForFormat(format, &extension)) {
    return false;
  }
  // Whole seconds: 1700000000123456 gives 1700000000. Two uploads within one second thus share a
  // base name, which ChooseFreeName then tells apart.
  const int64_t seconds = nbase::NowMicros() / 1000000;
  out->base_name =
      nbase::FormatWideString(u"%s_%lld", Runtime::GetInstance().GetAccountId(), seconds);
  out->extension = std::move(extension);
  out->size = nbase::GetFileSize(file);
  return true;
}

void UploadAvatar(const std::u16string& path, AvatarUploadCallback callback) {
  const auto session = Runtime::GetInstance().GetSession();
  if (session->guest) return PostUploadResult(callback, false, kInternalError, {});
  AvatarUploadInfo info;
  if (!MakeAvatarUploadInfo(path, &info)) {
    return PostUploadResult(callback, false, u"无法识别该图像", {});
  }
  // Checked before anything is written to the avatar folder; a file of exactly the limit passes.
  if (info.size > gAppConstants->max_upload_image_bytes) {
    return PostUploadResult(callback, false, u"不支持上传超过4M的图片", {});
  }
  UploadJob job;
  job.user_id = session->account_id;
  job.folder = nbase::Utf8ToWide(session->avatar_folder);
  if (!ChooseFreeName(job.folder, info, &job.name)) {
    return PostUploadResult(callback, false, u"产生图像路径失败", {});
  }
  job.copy = job.folder + job.name;
  job.thumbnail = ThumbnailPathOf(job.folder, job.name);
  job.key = u"avatar/" + job.name;
  // Copied before the task is posted, so later changes to the picked file do not affect the
  // upload, and the viewer has a full-size source inside the account's folder.
  if (!CopyToNewFile(nbase::WideToUtf8(path), nbase::WideToUtf8(job.copy))) {
    ZLOG_APP(u"复制头像图片失败：{0}") << job.name;
    return PostUploadResult(callback, false, u"产生图像失败", {});
  }
  const bool posted = nbase::PostTaskToThread(kUploadImageThreadNumber,
                                              [job, callback] { RunUpload(job, callback); });
  if (!posted) PostUploadResult(callback, false, kInternalError, {});
}

}  // namespace zettrapad::AvatarData
