// The openers of the recycle bin, the backup history and the export window.
#pragma once

namespace zettrapad {

struct WindowOpeners;

// ShowRecycleForm, ShowNoteBackups, ShowExportFormForNote and
// ShowExportFormForCollection.
void FillSnapshotWindowOpeners(WindowOpeners* openers);

}  // namespace zettrapad
