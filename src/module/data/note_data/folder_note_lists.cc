#include "src/module/data/note_data/folder_note_lists.h"

#include <utility>

#include "src/module/data/note_data/note_kind_reads.h"

namespace zettrapad {
namespace {

using FolderLister = bool (*)(const std::vector<FolderIdInfoType>&, std::vector<NoteViewRecord>*);

struct KindLister {
  const std::u16string& (*key)();
  FolderLister list;
};

constexpr KindLister kListers[] = {
    {&NormalNoteKind::Key, &note_kind::ListOfFolders<NormalNoteKind, NoteViewRecord>},
    {&TodoNoteKind::Key, &note_kind::ListOfFolders<TodoNoteKind, NoteViewRecord>},
    {&RemindNoteKind::Key, &note_kind::ListOfFolders<RemindNoteKind, NoteViewRecord>},
    {&TimeAxisNoteKind::Key, &note_kind::ListOfFolders<TimeAxisNoteKind, NoteViewRecord>},
};

// |kind_key| null: every kind.
bool Collect(const std::vector<FolderIdInfoType>& folders, const std::u16string* kind_key,
             std::vector<NoteViewRecord>* out) {
  std::vector<NoteViewRecord> all;
  bool known = false;
  for (const KindLister& lister : kListers) {
    if (kind_key && *kind_key != lister.key()) continue;
    known = true;
    std::vector<NoteViewRecord> part;
    if (!lister.list(folders, &part)) return false;
    all.insert(all.end(), std::make_move_iterator(part.begin()),
               std::make_move_iterator(part.end()));
  }
  if (!known) return false;
  *out = std::move(all);
  return true;
}

}  // namespace

bool CollectNotesOfFolders(const std::vector<FolderIdInfoType>& folders,
                           std::vector<NoteViewRecord>* out) {
  return Collect(folders, nullptr, out);
}

bool CollectNotesOfFoldersOfKind(const std::vector<FolderIdInfoType>& folders,
                                 const std::u16string& kind_key, std::vector<NoteViewRecord>* out) {
  return Collect(folders, &kind_key, out);
}

}  // namespace zettrapad
