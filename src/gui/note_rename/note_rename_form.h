// The rename dialog of a note.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/gui/base/rename_form_base.h"

namespace zettrapad {

class NoteRenameForm : public RenameFormBase {
 public:
  NoteRenameForm();
  void SetNote(const NoteIdInfoType& note) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    note_ = note;
  }

 protected:
  void Rename(const std::u16string& name, Done done) override;

 private:
  NoteIdInfoType note_;
};

// Opened by the note menus: the note's current title in the box, top-most,
// on |monitor|.
void OpenNoteRenameForm(HMONITOR monitor, const NoteIdInfoType& note, const std::u16string& title);

}  // namespace zettrapad
