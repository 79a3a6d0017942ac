#include "src/gui/menu/member_rows.h"

#include "kit/base/thread_checker.h"

namespace zettrapad {

std::map<std::u16string, AvatarData::AvatarDataInfo> AvatarsByUser(
    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::map<std::u16string, AvatarData::AvatarDataInfo> by_user;
  for (const AvatarData::AvatarDataInfo& avatar : avatars) by_user.emplace(avatar.user_id, avatar);
  return by_user;
}

void ShowMemberAvatar(ui::Box* row, const AvatarData::AvatarDataInfo& avatar,
                      const std::u16string& builtin, const std::u16string& custom) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* builtin_header = row->FindSubControl(builtin);
  ui::Control* custom_header = row->FindSubControl(custom);
  if (!builtin_header || !custom_header) return;
  const bool own = !avatar.is_default && !avatar.thumbnail_path.empty();
  builtin_header->SetVisible(!own);
  custom_header->SetVisible(own);
  if (own) custom_header->SetBkImage(u"file='" + avatar.thumbnail_path + u"'");
}

}  // namespace zettrapad
