/*
 * Compares the stored text with each known reason's message in turn and returns the first status
 * that matches.
 */
#include "src/module/sync/sync_refusals.h"

#include <string>

namespace zettrapad::refusal {

Status Stored(std::u16string_view reason) {
  for (Status (*make)() :
       {&AllExist, &FoldersNotNeeded, &ItemsCreateNotNeeded, &ItemsDeleteNotNeeded,
        &ItemsModifyNotNeeded, &NeverUploaded, &NoteExists, &FolderExists, &ItemExists, &NoteGone,
        &ItemGone, &FolderGone, &ParentFolderGone}) {
    Status known = make();
    if (known.message() == reason) return known;
  }
  // FolderDeletedHere's text also ends here, and gets back the kFailed it was made with.
  return Status::Failed(std::u16string(reason));
}

}  // namespace zettrapad::refusal
