// RemindItemCreateForm: a new item of a remind note, personal or team: its
// content, channels, repeat pattern and, in a team note, whom to remind.
// Confirming checks the input and hands the item to the data layer (a
// personal item is written locally, a team item goes to the service);
// success closes the window, a failure shows its message and keeps the
// input. One window: opening it again for a note replaces what it shows.
//
// Thread: UI thread; results are weak callbacks of the window.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/item_create_window.h"
#include "src/gui/base/remind_item_form_base.h"

namespace zettrapad {

class RemindItemCreateForm
    : public ItemCreateWindow<RemindItemFormBase, RemindItemFormArgs, RemindItemModifyInfo> {
 public:
  std::u16string GetSkinFile() override { return u"vqx_remind_item_create.xml"; }
  std::u16string GetWindowId() const override { return u"zettrapad_remind_item_create_window_id"; }

 protected:
  bool Save(const NoteIdInfoType& note, const RemindItemModifyInfo& values) override;
};

// The note's new-item values and, for a team note, its members and the
// user's role; false when the note is no remind note or cannot be read.
bool LoadRemindItemCreateArgs(const NoteIdInfoType& note, RemindItemFormArgs* args);

RemindItemCreateForm* ShowRemindItemCreateFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
