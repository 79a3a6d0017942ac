// The object-storage transfers of note images and avatars.
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/module/client/api_client.h"
#include "src/module/client/object_store_client.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/utils/file_names.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

constexpr std::u16string_view kAvatarPrefix = u"avatar/";

// Removes the prefix wherever it occurs, not only at the start. The search resumes at the place
// just erased, so "avatar/avatar/a.png" also becomes "a.png". Callers put the result through
// RefuseName before building a path from it.
std::u16string WithoutAvatarPrefix(std::u16string key) {
  for (size_t at = key.find(kAvatarPrefix); at != std::u16string::npos;
       at = key.find(kAvatarPrefix, at)) {
    key.erase(at, kAvatarPrefix.size());
  }
  return key;
}

// An empty file counts as absent, so a zero-length leftover is fetched again.
bool PresentLocally(const std::string& path) { return nbase::GetFileSize(path) > 0; }

// Uploads |local| under |key| unless the bucket has it; logs as the transfers do.
bool UploadOne(ObjectStoreClient& store, const std::u16string& name, const std::string& key,
               const std::string& local, const std::string& acl) {
  // Existence is judged by key alone. A local image changed under the same name is not uploaded
  // again.
  if (store.Exists(key)) return true;
  std::string error;
  if (store.Put(key, local, acl, &error)) {
    ZLOG_PRO(u"上传图片{0}成功") << name;
    return true;
  }
  ZLOG_APP(u"{0}") << nbase::Utf8ToWide(error);
  ZLOG_APP(u"上传图片{0}失败") << name;
  return false;
}

// Fetches |key| into |local| unless a non-empty copy is there; the thumbnail
// job follows either way.
bool DownloadOne(ObjectStoreClient& store, const std::u16string& name, const std::string& key,
                 const std::string& local, const std::string& thumbnail, bool avatar) {
  if (PresentLocally(local)) {
    ZLOG_PRO(u"图片{0}已经在本地电脑，不再重复下载") << name;
  } else {
    std::string error;
    if (!store.Get(key, local, &error)) {
      ZLOG_APP(u"{0}") << nbase::Utf8ToWide(error);
      ZLOG_APP(u"下载图片失败，图片为{0}") << name;
      return false;
    }
    ZLOG_PRO(u"下载图片{0}成功") << name;
  }
  // Also requested for an image that was already here, which gives a missing thumbnail another
  // chance. The return value speaks for the image only, not for the thumbnail.
  PostMakeThumbnail(nbase::Utf8ToWide(local), nbase::Utf8ToWide(thumbnail), avatar);
  return true;
}

// True means skip this image. The name goes into keys and local paths, so callers must ask before
// building either.
bool RefuseName(const std::u16string& name) {
  if (nbase::IsPlainFileName(name)) return false;
  ZLOG_APP(u"图片名不是普通文件名，不传输：{0}") << name;
  return true;
}

}  // namespace

bool ApiClient::UploadNoteImages(const std::u16string& content,
                                 const std::u16string& image_folder) {
  std::vector<std::u16string> names;
  GetContentImagePaths(content, &names);
  if (names.empty()) return true;
  ObjectStoreClient store;
  const std::string folder = nbase::WideToUtf8(image_folder);
  bool result = true;
  for (const std::u16string& name : names) {
    if (RefuseName(name)) {
      result = false;
      continue;
    }
    const std::string key = nbase::WideToUtf8(name);
    // The upload stands left of && so that it runs even after an earlier failure; swapped, the
    // first failure would skip the remaining images. The name serves as both key and file name,
    // and the folder is joined without a separator, so it must end with '/'.
    result = UploadOne(store, name, key, folder + key, {}) && result;
  }
  return result;
}

bool ApiClient::DownloadNoteImages(const std::u16string& content,
                                   const std::u16string& image_folder) {
  std::vector<std::u16string> names;
  GetContentImagePaths(content, &names);
  if (names.empty()) return true;
  ObjectStoreClient store;
  const std::string folder = nbase::WideToUtf8(image_folder);
  bool result = true;
  for (const std::u16string& name : names) {
    if (RefuseName(name)) {
      result = false;
      continue;
    }
    const std::string file = nbase::WideToUtf8(name);
    // For "a.png" the image lands at folder + "a.png" and its thumbnail at folder +
    // "thumbnail_a.png".
    result = DownloadOne(store, name, file, folder + file, folder + "thumbnail_" + file, false) &&
             result;
  }
  return result;
}

bool ApiClient::UploadAvatarImage(const std::u16string& key, const std::u16string& file_name,
                                  const std::u16string& avatar_folder) {
  // Both names are checked because they are independent arguments: one becomes the local path, the
  // other the object key. The key is tested without its prefix but uploaded with it.
  if (RefuseName(file_name) || RefuseName(WithoutAvatarPrefix(key))) return false;
  ObjectStoreClient store;
  return UploadOne(store, file_name, nbase::WideToUtf8(key),
                   nbase::WideToUtf8(avatar_folder + file_name), "public-read");
}

bool ApiClient::DownloadAvatarImages(const std::vector<std::u16string>& keys,
                                     const std::u16string& avatar_folder) {
  if (keys.empty()) return true;
  ObjectStoreClient store;
  bool result = true;
  for (const std::u16string& key : keys) {
    const std::u16string name = WithoutAvatarPrefix(key);
    if (RefuseName(name)) {
      result = false;
      continue;
    }
    // The prefix is dropped only on disk: key "avatar/u1.png" is stored as "u1.png" in the folder,
    // while the bucket is asked for the full key.
    const std::string local = nbase::WideToUtf8(avatar_folder + name);
    // Unlike a note image's thumbnail, the name passes through MakePngFileName first, so code
    // looking for an avatar thumbnail has to build its name the same way.
    const std::string thumbnail =
        nbase::WideToUtf8(avatar_folder + u"thumbnail_" + MakePngFileName(name));
    result = DownloadOne(store, name, nbase::WideToUtf8(key), local, thumbnail, true) && result;
  }
  return result;
}

}  // namespace zettrapad
