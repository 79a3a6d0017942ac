/*
 * Fits the shared rename dialog to notes, with its layout, texts and length limit, and saves the
 * confirmed name as the title of the note set on the form.
 */
#include "src/gui/note_rename/note_rename_form.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/note_data/note_operations.h"

namespace zettrapad {

NoteRenameForm::NoteRenameForm()
    : RenameFormBase({u"note_rename", u"vqx_note_rename.xml", u"zettrapad_note_rename_window_id",
                      u"re_note_name", u"btn_clear_note_name_text", u"便签名不能为空",
                      u"便签名过长", static_cast<size_t>(gAppConstants->max_note_name_length),
                      u"NOTE_NAME_CONTENT_MENU"}) {}

void NoteRenameForm::Rename(const std::u16string& name, Done done) {
  ModifyNoteTitle(note_, name, std::move(done));
}

void OpenNoteRenameForm(HMONITOR monitor, const NoteIdInfoType& note, const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The same id as in the constructor; the two must stay equal.
  auto* form = ShowFormOnMonitor<NoteRenameForm>(monitor, u"zettrapad_note_rename_window_id");
  if (!form) return;
  // Rename works on note_, so the note goes in along with its title.
  form->SetNote(note);
  form->SetName(title);
  MakeFormTopMost(form);
}

}  // namespace zettrapad
