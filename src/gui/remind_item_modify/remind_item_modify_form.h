// RemindItemModifyForm: the create window pointed at a stored remind item.
// Its content and confirmation ask the team rights of the item; confirming
// writes the change through the data layer and closes on success, or, when
// the opener gave |on_done|, writes nothing and hands the values to on_done
// after the close (every close reports once: confirmed or not).
//
// Thread: UI thread; results and on_done are weak or posted closures.
#pragma once

#include <functional>
#include <string>

#include "src/core/id_info.h"
#include "src/gui/remind_item_create/remind_item_form_base.h"

namespace zettrapad {

class RemindItemModifyForm : public RemindItemFormBase {
 public:
  using ItemDataInfoType = RemindItemModifyInfo;
  using OnDone = ItemModifyReport<ItemDataInfoType>::OnDone;

  std::u16string GetSkinFile() override { return u"vqx_remind_item_modify.xml"; }
  std::u16string GetWindowId() const override { return u"zettrapad_remind_item_modify_window_id"; }
  bool IsTeamItem() override { return item_.is_team; }
  bool IsContentEditable() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void SetItemData(const ItemIdInfoType& item, const RemindItemFormArgs& args, OnDone on_done);
  const ItemIdInfoType& GetItem() const { return item_; }

 protected:
  bool OnConfirmClick(ui::EventArgs* args) override;

 private:
  ItemIdInfoType item_;
  ItemModifyReport<ItemDataInfoType> report_;
};

// The stored item's values and, for a team item, its team's members and the
// user's role; false when any of them cannot be read.
bool LoadRemindItemFormArgs(const ItemIdInfoType& item, RemindItemFormArgs* args);

RemindItemModifyForm* ShowRemindItemModifyFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
