// TimeAxisItemCreateForm: a new entry of a time-axis note, personal or team:
// content, priority, date and time, channels and, in a team note, whom to
// remind. A personal entry is written locally, a team entry goes to the
// service at once; success closes the window, a failure shows its message and
// keeps the input. One window: opening it again replaces what it shows.
//
// Thread: UI thread; results are weak callbacks of the window.
#pragma once

#include "src/core/id_info.h"
#include "src/gui/base/item_create_window.h"
#include "src/gui/base/timeaxis_item_form_base.h"

namespace zettrapad {

class TimeAxisItemCreateForm
    : public ItemCreateWindow<TimeAxisItemFormBase, TimeAxisItemFormArgs, TimeAxisItemModifyInfo> {
 public:
  std::u16string GetSkinFile() override { return u"vqx_timeaxis_item_create.xml"; }
  std::u16string GetWindowId() const override {
    return u"zettrapad_timeaxis_item_create_window_id";
  }

 protected:
  bool Save(const NoteIdInfoType& note, const TimeAxisItemModifyInfo& values) override;
};

// A new entry's values (priority "nuni", no channel, now) and, for a team
// note, its members and the user's role; false when the note is no time-axis
// note or cannot be read.
bool LoadTimeAxisItemCreateArgs(const NoteIdInfoType& note, TimeAxisItemFormArgs* args);

TimeAxisItemCreateForm* ShowTimeAxisItemCreateFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
