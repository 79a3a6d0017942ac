// The content editor over the plain tip base: the base of the item windows
// that show their limits in their own tip bar.
#pragma once

#include <string>
#include <utility>

#include "src/gui/base/notify_select_form_base.h"
#include "src/gui/base/rich_item_setting_form_base.h"

namespace zettrapad {

class RichNotifyLimitFormBusinessBase : public RichItemSettingFormBase<NotifyLimitFormBase> {
 public:
  explicit RichNotifyLimitFormBusinessBase(std::u16string kind)
      : RichItemSettingFormBase<NotifyLimitFormBase>(std::move(kind)) {}
};

}  // namespace zettrapad
