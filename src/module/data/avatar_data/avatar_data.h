// Avatars as local pictures: the signed-in user's own and team members'.
//
// An avatar is known by its avatar value, the object key the service keeps
// for a user. Only "avatar/" followed by a plain file name is ever used; any
// other value (empty, a path, a bare name) shows the default picture and
// touches no file, download or tool. The account's avatar folder holds the
// full-size picture under that file name and its 128 x 128 thumbnail under
// "thumbnail_" + ToPngFileName(name), the one name every lookup, download and
// upload uses. Files on disk are the only cache.
//
// Answers always reach the callbacks in later tasks of the UI thread, never
// inside the call. Downloads run on the Download Image thread (10), uploads
// and the upload's thumbnail on the Upload Image thread (9); the UI-thread
// continuations answer (false, "内部错误") when the account that started the
// work is no longer signed in, without touching data.
//
// Thread: the UI thread (thread 0) for every function but ToPngFileName,
// AvatarFileName and MakeAvatarUploadInfo, which any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/data/team_data/team_members.h"

namespace zettrapad {
namespace AvatarData {

struct GetAvatarParam {
  std::u16string user_id;
  std::u16string avatar;  // the value the service gives; may be empty

  bool operator==(const GetAvatarParam&) const = default;
};

struct AvatarDataInfo {
  std::u16string user_id;
  std::u16string avatar;
  bool is_default = false;        // show the built-in picture
  std::u16string thumbnail_path;  // empty with is_default, or when nothing was found

  bool operator==(const AvatarDataInfo&) const = default;
};

using AvatarResultCallback =
    std::function<void(bool ok, const std::u16string& message, const AvatarDataInfo& avatar)>;
using AvatarListCallback = std::function<void(bool ok, const std::u16string& message,
                                              const std::vector<AvatarDataInfo>& avatars)>;
// On success |picture| is the file windows show: the thumbnail when one was
// made, else the full-size copy. Empty on failure.
using AvatarUploadCallback =
    std::function<void(bool ok, const std::u16string& message, const std::u16string& picture)>;

struct AvatarUploadInfo {
  std::u16string base_name;  // "<user id>_<seconds>"
  std::u16string extension;  // of the detected format, with its dot
  int64_t size = 0;          // bytes
};

// The object-storage transfers; by default the API client's. They run on the
// transfer threads and answer true when every object is where it belongs.
struct AvatarTransfers {
  std::function<bool(const std::vector<std::u16string>& keys, const std::u16string& folder)>
      download;
  std::function<bool(const std::u16string& key, const std::u16string& file_name,
                     const std::u16string& folder)>
      upload;
};
// nullptr restores the API client's. Set before any transfer runs.
void SetAvatarTransfersForTesting(const AvatarTransfers* transfers);

// Queues the download of the teams and their members after a new avatar
// (registered by the business core; nothing runs while none is set).
void SetCrewSyncStarter(std::function<void()> starter);

// The file name of a usable avatar value ("avatar/<plain file name>"); false,
// |name| untouched, for any other value.
bool AvatarFileName(const std::u16string& avatar, std::u16string* name);
// |name| with its last extension other than ".png" replaced by ".png".
std::u16string ToPngFileName(const std::u16string& name);
// The thumbnail of |avatar| when it is there and loads as a picture (BMP,
// ICO, JPEG, PNG, GIF or WebP); empty otherwise.
std::u16string GetAvatarThumbnailPath(const std::u16string& avatar);

// The signed-in user's avatar: the thumbnail, the default picture (no avatar,
// or none found while logged out), or else a download.
void GetUserAvatar(AvatarResultCallback callback);
// |on_local| with the members found locally, |on_downloaded| with the others
// once downloaded; neither for an empty list.
void GetMembersAvatars(const std::vector<GetAvatarParam>& members, AvatarListCallback on_local,
                       AvatarListCallback on_downloaded);
void GetCrewsAvatars(const std::vector<TeamCrewData>& members, AvatarListCallback on_local,
                     AvatarListCallback on_downloaded);
void DownloadMemberAvatar(AvatarResultCallback callback, const GetAvatarParam& member);
// Fails with "内部错误" while logged out or for an empty list. A member whose
// transfer failed, whose picture does not load or whose thumbnail cannot be
// made is left out of the answer, the others are answered; when that leaves
// none, it fails with "下载失败" after a failed transfer, else "内部错误".
void DownloadAvatars(const std::vector<GetAvatarParam>& members, AvatarListCallback callback);

// Whether |path| is a picture the user may take as the avatar: a regular file
// (after links) that holds a loadable BMP, JPEG, PNG or WebP. |out| is filled
// only then, its base name from the signed-in user and the current time.
bool MakeAvatarUploadInfo(const std::u16string& path, AvatarUploadInfo* out);
// Copies the picked picture into the avatar folder under a name no other
// file has, makes its thumbnail and uploads it, tells the service, then
// updates the account, the windows and the members. One callback later.
void UploadAvatar(const std::u16string& path, AvatarUploadCallback callback);

}  // namespace AvatarData
}  // namespace zettrapad
