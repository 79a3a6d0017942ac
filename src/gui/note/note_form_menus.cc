// The menus of a NoteForm: the note menu of a tab.
#include "src/gui/note/note_form.h"

namespace zettrapad {

void NoteForm::ShowNoteMenuAt(const NoteIdInfoExType& note) {
  if (no_note_) return;
  CloseOpenItemMenu();
  ZP_OPEN(ShowNoteFormNoteMenu, GetScalePercent(), note,
          ToWeakCallback([this, note](int choice) { OnNoteMenuChoice(choice, note); }),
          ToWeakCallback([this, note](const FolderIdInfoType& target) {
            if (!note.is_virtual) MoveNoteToCollection(target, note.note);
          }),
          ToWeakCallback([this, note](const FolderIdInfoType& target) {
            if (!note.is_virtual) CopyNoteToCollection(target, note.note);
          }),
          MenuHooks());
}

void NoteForm::OnNoteMenuChoice(int /*choice*/, const NoteIdInfoExType& /*note*/) {}

}  // namespace zettrapad
