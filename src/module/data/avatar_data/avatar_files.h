// What the avatar lookups and the upload share: the account's folder, the
// file names, the transfers in force and the check that an answer still
// belongs to the account that asked.
#pragma once

#include <string>

#include "src/module/data/avatar_data/avatar_data.h"

namespace zettrapad::AvatarData {

inline constexpr char16_t kInternalError[] = u"内部错误";
inline constexpr char16_t kSuccess[] = u"操作成功";

// The signed-in account's avatar folder, with its trailing '/'.
std::u16string AvatarFolder();
// "<folder>thumbnail_<ToPngFileName(name)>".
std::u16string ThumbnailPathOf(const std::u16string& folder, const std::u16string& name);
bool FileExists(const std::u16string& path);
// The account signed in now is |user_id|.
bool IsStillSignedIn(const std::u16string& user_id);
const AvatarTransfers& Transfers();
// Queues the crew download when a starter is set.
void StartCrewSync();

}  // namespace zettrapad::AvatarData
