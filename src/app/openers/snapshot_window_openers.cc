/*
 * Fills the recycle bin, backup and export entries of the window opener table with lambdas that
 * capture nothing and pass their arguments straight to the matching open function. The two export
 * entries differ in their input: one takes a note and its title, the other a collection preset.
 */
#include "src/app/openers/snapshot_window_openers.h"

#include "src/gui/backup/backup_form.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/export/export_form.h"
#include "src/gui/recycle/recycle_form.h"

namespace zettrapad {

void FillSnapshotWindowOpeners(WindowOpeners* openers) {
  openers->ShowRecycleForm = [](HMONITOR monitor) { OpenRecycleForm(monitor); };
  openers->ShowNoteBackups = [](HMONITOR monitor, const NoteIdInfoType& note) {
    return OpenBackupForm(monitor, note);
  };
  openers->ShowExportFormForNote = [](HMONITOR monitor, const NoteIdInfoType& note,
                                      const std::u16string& title) {
    OpenExportFormForNote(monitor, note, title);
  };
  openers->ShowExportFormForCollection = [](HMONITOR monitor,
                                            const CollectionExportPreset& preset) {
    OpenExportFormForCollection(monitor, preset);
  };
}

}  // namespace zettrapad
