// RemindItemModifyForm: the create window pointed at a stored remind item.
// Its content and confirmation ask the team rights of the item; confirming
// writes the change through the data layer and closes on success, or, when
// the opener gave |on_done|, writes nothing and hands the values to on_done
// after the close (every close reports once: confirmed or not).
//
// Thread: UI thread; results and on_done are weak or posted closures.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/item_modify_window.h"
#include "src/gui/base/remind_item_form_base.h"

namespace zettrapad {

class RemindItemModifyForm
    : public ItemModifyWindow<RemindItemFormBase, RemindItemFormArgs, RemindItemModifyInfo> {
 public:
  std::u16string GetSkinFile() override { return u"vqx_remind_item_modify.xml"; }
  std::u16string GetWindowId() const override { return u"zettrapad_remind_item_modify_window_id"; }

 protected:
  void Save(const ItemIdInfoType& item, const RemindItemModifyInfo& values) override {
    ModifyRemindItem(item, values, WeakSaveDone());
  }
};

// The stored item's values and, for a team item, its team's members and the
// user's role; false when any of them cannot be read.
bool LoadRemindItemFormArgs(const ItemIdInfoType& item, RemindItemFormArgs* args);

RemindItemModifyForm* ShowRemindItemModifyFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
