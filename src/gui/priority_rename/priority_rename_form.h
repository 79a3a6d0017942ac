// The rename dialog of a quadrant priority ("ui", "nui", "uni" or "nuni").
#pragma once

#include <string>

#include "src/gui/base/rename_form_base.h"

namespace zettrapad {

class PriorityRenameForm : public RenameFormBase {
 public:
  PriorityRenameForm();
  void SetPriority(const std::u16string& key) { key_ = key; }

 protected:
  void Rename(const std::u16string& name, Done done) override;

 private:
  std::u16string key_;
};

// The quadrant's rename: |name| in the box, top-most, on |monitor|.
void OpenPriorityRenameForm(HMONITOR monitor, const std::u16string& key,
                            const std::u16string& name);

}  // namespace zettrapad
