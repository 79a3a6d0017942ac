/*
 * Finds avatar pictures in the signed-in account's folder and fetches the absent ones, answering
 * through tasks posted to the UI thread. A request sorts its members by whether a thumbnail
 * exists, and only the absent ones become transfer keys. The transfer runs on the image download
 * thread; a UI-thread step then checks the account again, makes the thumbnails still needed and
 * answers. The path and session helpers are shared with the upload, so both agree on where a
 * picture lies and whom it belongs to.
 */
#include "src/module/data/avatar_data/avatar_data.h"

#include <utility>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/module/client/api_client.h"
#include "src/module/data/avatar_data/avatar_files.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/image_file.h"
#include "src/utils/file_names.h"

namespace zettrapad::AvatarData {
namespace {

constexpr std::u16string_view kAvatarPrefix = u"avatar/";

const AvatarTransfers* g_test_transfers = nullptr;

// Keeps the starter in a function-local static, created on first use, so registration works
// whatever order global objects are initialised in. The setter assigns through the returned
// reference.
std::function<void()>& CrewSyncStarter() {
  static std::function<void()> starter;
  return starter;
}

AvatarDataInfo DefaultPicture(const std::u16string& user_id, const std::u16string& avatar) {
  return {user_id, avatar, true, {}};
}

// Posts even when the caller is already on the UI thread, so a callback cannot run inside the
// request that asked. A null callback is dropped here, which lets callers pass theirs on
// unchecked.
void PostAvatarsResult(const AvatarListCallback& callback, bool ok, const std::u16string& message,
                       std::vector<AvatarDataInfo> avatars) {
  if (!callback) return;
  nbase::PostTaskToThread(kUiThreadNumber, [callback, ok, message, avatars = std::move(avatars)] {
    callback(ok, message, avatars);
  });
}

void PostAvatarResult(const AvatarResultCallback& callback, bool ok, const std::u16string& message,
                      AvatarDataInfo avatar) {
  if (!callback) return;
  nbase::PostTaskToThread(kUiThreadNumber, [callback, ok, message, avatar = std::move(avatar)] {
    callback(ok, message, avatar);
  });
}

// Members whose picture is known now (the default one, or a thumbnail on
// disk) go to |found|, in order; the others to |missing|.
void SortByThumbnail(const std::vector<GetAvatarParam>& members, const std::u16string& folder,
                     std::vector<AvatarDataInfo>* found, std::vector<GetAvatarParam>* missing) {
  for (const GetAvatarParam& member : members) {
    std::u16string name;
    // No usable name means no file to look for, so the default picture counts as found and the
    // member is not sent to a download.
    if (!AvatarFileName(member.avatar, &name)) {
      found->push_back(DefaultPicture(member.user_id, member.avatar));
      continue;
    }
    const std::u16string thumbnail = ThumbnailPathOf(folder, name);
    if (FileExists(thumbnail)) {
      found->push_back({member.user_id, member.avatar, false, thumbnail});
    } else {
      missing->push_back(member);
    }
  }
}

// Turns a list answer into a single one. A success with an empty list becomes an internal error,
// because there is no first element to hand on; a failure keeps its own message.
void ForwardFirstAvatarResult(bool ok, const std::u16string& message,
                              const std::vector<AvatarDataInfo>& avatars,
                              const AvatarResultCallback& callback) {
  if (ok && !avatars.empty()) return PostAvatarResult(callback, true, message, avatars.front());
  PostAvatarResult(callback, false, ok ? kInternalError : message, {});
}

// Makes the thumbnail of a downloaded picture unless it is there; false when
// the picture does not load or the tool fails.
bool EnsureThumbnail(const std::u16string& folder, const std::u16string& name,
                     const std::u16string& thumbnail) {
  if (FileExists(thumbnail)) return true;
  const int format = DetectLoadableImageFormat(nbase::WideToUtf8(folder + name));
  if (format < 0) {
    ZLOG_APP(u"头像图片无法读取：{0}") << name;
    return false;
  }
  return RunImageToolIntoPlace(folder + name, thumbnail, gAppConstants->thumbnail_width,
                               gAppConstants->thumbnail_height, format == kImageFormatGif, true);
}

// A member whose picture did not come, or does not load, is left out: its
// row keeps the default picture while the others show theirs.
void OnAvatarsDownloaded(bool ok, const std::vector<GetAvatarParam>& members,
                         const std::u16string& user_id, const AvatarListCallback& callback) {
  // Must come before AvatarFolder is read: that folder belongs to whoever is signed in now, so
  // after an account change the files looked at would be another account's.
  if (!IsStillSignedIn(user_id)) return PostAvatarsResult(callback, false, kInternalError, {});
  const std::u16string folder = AvatarFolder();
  std::vector<AvatarDataInfo> avatars;
  bool missed = false;
  // Goes through the whole original list, not just the transferred keys, so members whose
  // thumbnail was already on disk stay in the answer and in their order.
  for (const GetAvatarParam& member : members) {
    std::u16string name;
    if (!AvatarFileName(member.avatar, &name)) {
      avatars.push_back(DefaultPicture(member.user_id, member.avatar));
      continue;
    }
    const std::u16string thumbnail = ThumbnailPathOf(folder, name);
    // A picture whose transfer failed is not there; the transfer logged why.
    const bool arrived = FileExists(thumbnail) || FileExists(folder + name);
    // The arrival test comes first, so a failed transfer is not logged a second time as an
    // unreadable picture.
    if (!arrived || !EnsureThumbnail(folder, name, thumbnail)) {
      missed = true;
      continue;
    }
    avatars.push_back({member.user_id, member.avatar, false, thumbnail});
  }
  // A partial result is a success: with three members and one missed, the other two are answered
  // with ok set, even if the transfer as a whole reported failure. Only an answer with nobody in
  // it fails, and |ok| then picks the text.
  if (missed && avatars.empty()) {
    return PostAvatarsResult(callback, false, ok ? kInternalError : u"下载失败", {});
  }
  PostAvatarsResult(callback, true, kSuccess, std::move(avatars));
}

}  // namespace

std::u16string AvatarFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->avatar_folder);
}

// "a.jpg" and "a.png" both lead to "thumbnail_a.png", so two pictures in one folder must differ in
// more than their extension; ChooseFreeName sees to that for uploads.
std::u16string ThumbnailPathOf(const std::u16string& folder, const std::u16string& name) {
  return folder + u"thumbnail_" + ToPngFileName(name);
}

bool FileExists(const std::u16string& path) {
  return nbase::FilePathIsExist(nbase::WideToUtf8(path), false);
}

// A guest session answers false even when its id equals |user_id|, so work begun under an account
// stops at its next check after a logout.
bool IsStillSignedIn(const std::u16string& user_id) {
  const auto session = Runtime::GetInstance().GetSession();
  return !session->guest && session->account_id == user_id;
}

// The test pointer is read on each call, also from the transfer threads, so its object must stay
// alive and unchanged while a transfer is under way.
const AvatarTransfers& Transfers() {
  static const AvatarTransfers api{
      [](const std::vector<std::u16string>& keys, const std::u16string& folder) {
        return ApiClient::GetInstance().DownloadAvatarImages(keys, folder);
      },
      [](const std::u16string& key, const std::u16string& file_name, const std::u16string& folder) {
        return ApiClient::GetInstance().UploadAvatarImage(key, file_name, folder);
      }};
  return g_test_transfers ? *g_test_transfers : api;
}

void StartCrewSync() {
  if (CrewSyncStarter()) CrewSyncStarter()();
}

void SetAvatarTransfersForTesting(const AvatarTransfers* transfers) {
  g_test_transfers = transfers;
}

void SetCrewSyncStarter(std::function<void()> starter) { CrewSyncStarter() = std::move(starter); }

bool AvatarFileName(const std::u16string& avatar, std::u16string* name) {
  if (avatar.compare(0, kAvatarPrefix.size(), kAvatarPrefix) != 0) return false;
  std::u16string rest = avatar.substr(kAvatarPrefix.size());
  // "avatar/u1.png" leaves "u1.png". The rest is later appended to a folder path as it stands, so
  // anything but a plain name is refused here.
  if (!nbase::IsPlainFileName(rest)) return false;
  *name = std::move(rest);
  return true;
}

std::u16string ToPngFileName(const std::u16string& name) { return MakePngFileName(name); }

std::u16string GetAvatarThumbnailPath(const std::u16string& avatar) {
  std::u16string name;
  if (!AvatarFileName(avatar, &name)) return {};
  const std::u16string thumbnail = ThumbnailPathOf(AvatarFolder(), name);
  std::u16string extension;
  const int format = DetectLoadableImageFormat(nbase::WideToUtf8(thumbnail));
  if (!IsSupportedImageFormat(format) || !GetImageExtensionForFormat(format, &extension)) {
    return {};
  }
  return thumbnail;
}

void GetUserAvatar(AvatarResultCallback callback) {
  const auto session = Runtime::GetInstance().GetSession();
  const std::u16string& user_id = session->account_id;
  std::u16string name;
  // The order decides the answer: first a value without a usable name, then a thumbnail on disk,
  // then the guest check. A guest therefore still sees a picture that is already local, and gets
  // the default one only in place of a download.
  if (!AvatarFileName(session->avatar, &name)) {
    return PostAvatarResult(callback, true, kSuccess, DefaultPicture(user_id, session->avatar));
  }
  const std::u16string thumbnail = GetAvatarThumbnailPath(session->avatar);
  if (!thumbnail.empty()) {
    return PostAvatarResult(callback, true, kSuccess, {user_id, session->avatar, false, thumbnail});
  }
  if (session->guest) {
    return PostAvatarResult(callback, true, kSuccess, DefaultPicture(user_id, session->avatar));
  }
  DownloadMemberAvatar(std::move(callback), {user_id, session->avatar});
}

void GetMembersAvatars(const std::vector<GetAvatarParam>& members, AvatarListCallback on_local,
                       AvatarListCallback on_downloaded) {
  std::vector<AvatarDataInfo> local;
  std::vector<GetAvatarParam> missing;
  SortByThumbnail(members, AvatarFolder(), &local, &missing);
  // One call may answer twice: with five members and three thumbnails on disk, |on_local| gets
  // three and |on_downloaded| gets the other two after the transfer.
  if (!local.empty()) PostAvatarsResult(on_local, true, kSuccess, std::move(local));
  if (!missing.empty()) DownloadAvatars(missing, std::move(on_downloaded));
}

void GetCrewsAvatars(const std::vector<TeamCrewData>& members, AvatarListCallback on_local,
                     AvatarListCallback on_downloaded) {
  std::vector<GetAvatarParam> params;
  params.reserve(members.size());
  for (const TeamCrewData& member : members) params.push_back({member.user_id, member.avatar});
  GetMembersAvatars(params, std::move(on_local), std::move(on_downloaded));
}

void DownloadMemberAvatar(AvatarResultCallback callback, const GetAvatarParam& member) {
  // Sent as a list of one, so a missed picture leaves that list empty and reaches the callback as
  // a failure.
  DownloadAvatars({member},
                  [callback = std::move(callback)](bool ok, const std::u16string& message,
                                                   const std::vector<AvatarDataInfo>& avatars) {
                    ForwardFirstAvatarResult(ok, message, avatars, callback);
                  });
}

void DownloadAvatars(const std::vector<GetAvatarParam>& members, AvatarListCallback callback) {
  const auto session = Runtime::GetInstance().GetSession();
  if (session->guest || members.empty()) {
    return PostAvatarsResult(callback, false, kInternalError, {});
  }
  const std::u16string folder = nbase::Utf8ToWide(session->avatar_folder);
  std::vector<AvatarDataInfo> avatars;
  std::vector<GetAvatarParam> missing;
  // Sorts for itself, since not every caller has looked on disk before; with nothing missing it
  // answers without a transfer.
  SortByThumbnail(members, folder, &avatars, &missing);
  std::vector<std::u16string> keys;
  for (const GetAvatarParam& member : missing) keys.push_back(member.avatar);
  if (keys.empty()) return PostAvatarsResult(callback, true, kSuccess, std::move(avatars));

  const bool posted = nbase::PostTaskToThread(
      kDownloadImageThreadNumber, [keys, folder, members, user_id = session->account_id, callback] {
        const bool ok = Transfers().download(keys, folder);
        nbase::PostTaskToThread(kUiThreadNumber, [ok, members, user_id, callback] {
          OnAvatarsDownloaded(ok, members, user_id, callback);
        });
      });
  // A refused post means the final step will not run, so without this answer the callback would
  // never be called.
  if (!posted) PostAvatarsResult(callback, false, kInternalError, {});
}

}  // namespace zettrapad::AvatarData
