// The avatars of the member menus' rows: the default header until an
// answer brings a picture, then the member's own.
//
// Thread: UI thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/ui/core/box.h"
#include "src/module/data/avatar_data/avatar_data.h"

namespace zettrapad {

// The answers by user id; the first answer for a user counts.
std::map<std::u16string, AvatarData::AvatarDataInfo> AvatarsByUser(
    const std::vector<AvatarData::AvatarDataInfo>& avatars);

// Shows |avatar|'s picture in the row's |custom| control and hides |builtin|,
// or the other way round for a default avatar or one without a picture;
// nothing when the row lacks either control.
void ShowMemberAvatar(ui::Box* row, const AvatarData::AvatarDataInfo& avatar,
                      const std::u16string& builtin, const std::u16string& custom);

}  // namespace zettrapad
