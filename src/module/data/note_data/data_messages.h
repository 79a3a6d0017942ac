// The fixed result texts of the data layer, and the switch texts.
#pragma once

#include <string>

#include "src/core/app_constants.h"

namespace zettrapad {

inline const std::u16string kMsgSuccess = u"操作成功";
inline const std::u16string kMsgInternalError = u"内部错误";
inline const std::u16string kMsgNoteReadFailed = u"获取便签数据失败";
inline const std::u16string kMsgItemsReadFailed = u"获取便签的所有数据块数据失败";
inline const std::u16string kMsgDataReadFailed = u"获取数据失败";
inline const std::u16string kMsgTeamGone = u"团队已经不存在";
inline const std::u16string kMsgFolderGone = u"文件夹已经不存在";
inline const std::u16string kMsgFolderReadFailed = u"获取文件夹数据失败";

// "on" for true, "off" for false.
inline const std::u16string& OnOff(bool on) {
  return on ? gAppConstants->setting_on : gAppConstants->setting_off;
}

}  // namespace zettrapad
