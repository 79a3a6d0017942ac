// The looks, labels and availability of notes and virtual lists.
#include <map>

#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_note_data/virtual_todo_lists.h"
#include "src/module/db/team_record.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"

namespace zettrapad {
namespace {

// The columns of one list's look in the personal and team settings.
template <class Looks>
struct ListLook {
  const std::u16string* key;
  std::u16string Looks::*theme;
  std::u16string Looks::*custom_theme;
  int64_t Looks::*custom_bg_color;
  std::u16string Looks::*custom_style;
};

#define ZP_LIST_LOOK(Looks, key, list)                                        \
  ListLook<Looks> {                                                           \
    &c.key, &Looks::list##_todo_theme, &Looks::list##_todo_custom_theme,      \
        &Looks::list##_todo_custom_bg_color, &Looks::list##_todo_custom_style \
  }

template <class Looks>
std::vector<ListLook<Looks>> ListLooks() {
  const AppConstants& c = *gAppConstants;
  std::vector<ListLook<Looks>> looks = {ZP_LIST_LOOK(Looks, virtual_key_today, today),
                                        ZP_LIST_LOOK(Looks, virtual_key_expired, expired),
                                        ZP_LIST_LOOK(Looks, virtual_key_future, coming),
                                        ZP_LIST_LOOK(Looks, virtual_key_done, done),
                                        ZP_LIST_LOOK(Looks, virtual_key_todo_box, default)};
  // Only a team has an assigned-to-me list.
  if constexpr (std::is_same_v<Looks, TeamRecord>) {
    looks.push_back(ZP_LIST_LOOK(TeamRecord, virtual_key_assign_me, assigned));
  }
  return looks;
}
#undef ZP_LIST_LOOK

// The stored look of the list |key| in |looks|; false for a key with none.
template <class Looks>
bool LookOfList(const Looks& looks, const std::u16string& key, NoteAppearanceInfo* look) {
  for (const ListLook<Looks>& list : ListLooks<Looks>()) {
    if (*list.key != key) continue;
    *look = {looks.*list.custom_theme, looks.*list.custom_bg_color, looks.*list.custom_style,
             looks.*list.theme};
    // A list whose look was never set (a team the service made, whose record
    // names none) has the to-do lists' default: without a theme its rows
    // were white on white.
    if (look->theme.empty()) look->theme = gAppConstants->default_theme_todo_note;
    return true;
  }
  return false;
}

bool OwnerText(bool is_team, const std::u16string& team_id, std::u16string* owner) {
  if (!is_team) {
    *owner = u"个人";
    return true;
  }
  return ReadTeamName(team_id, owner);
}

}  // namespace

bool GetVirtualNoteAppearance(const VirtualNoteIdInfoType& list, NoteAppearanceInfo* look) {
  if (list.is_team) {
    TeamDataRecord team;
    return GetTeamRecord(list.team_id, &team) && LookOfList(team, list.virtual_key, look);
  }
  PersonalRecord personal;
  return Runtime::GetInstance().data_db().GetPersonal(&personal) &&
         LookOfList(personal, list.virtual_key, look);
}

bool GetNoteIdInfoExAppearance(const NoteIdInfoExType& note, NoteAppearanceInfo* look) {
  return note.is_virtual ? GetVirtualNoteAppearance(note.virtual_note, look)
                         : GetNoteAppearance(note.note, look);
}

bool GetNoteRefWindowInfo(const NoteRefInfoType& ref, NoteAppearanceInfo* look) {
  if (ref.is_none) {
    const AppConstants& c = *gAppConstants;
    *look = {c.setting_off, 0xFF000000, c.default_custom_style, c.default_theme_normal_note};
    return true;
  }
  return GetNoteIdInfoExAppearance(ref.note_ex, look);
}

bool GetNoteRefWindowState(const NoteRefInfoType& ref, NoteWindowState* out) {
  bool on = false;
  int32_t percent = 0;
  NoteAppearanceInfo look;
  if (!ReadTransparencySetting(&on, &percent) || !GetNoteRefWindowInfo(ref, &look)) return false;
  static_cast<NoteAppearanceInfo&>(*out) = look;
  out->transparent = on ? gAppConstants->setting_on : gAppConstants->setting_off;
  out->transparence = percent;
  return true;
}

bool GetNoteIdInfoExWindowState(const NoteIdInfoExType& note, NoteWindowState* out) {
  return GetNoteRefWindowState(NoteRefInfoType{false, note}, out);
}

bool IsSameNoteWindowState(const NoteWindowState& a, const NoteWindowState& b) {
  if (a.transparent != b.transparent || a.transparence != b.transparence) return false;
  const bool a_custom = IsSettingOn(a.custom_theme);
  if (a_custom != IsSettingOn(b.custom_theme)) return false;
  return a_custom ? a.custom_bg_color == b.custom_bg_color && a.custom_style == b.custom_style
                  : a.theme == b.theme;
}

bool GetFolderLabel(const FolderIdInfoType& folder, std::u16string* label) {
  std::u16string owner;
  std::u16string name;
  if (!OwnerText(folder.is_team, folder.team_id, &owner) || !GetFolderName(folder, &name)) {
    return false;
  }
  *label = owner + u"-" + name;
  return true;
}

bool GetNoteLabel(const NoteIdInfoType& note, std::u16string* label) {
  NoteDataRecord record;
  FolderIdInfoType folder;
  std::u16string folder_label;
  if (!GetNoteDataAndFolder(note, &record, &folder) || !GetFolderLabel(folder, &folder_label)) {
    return false;
  }
  *label = folder_label + u"-" + record.title;
  return true;
}

bool GetVirtualTodoListNameIfTodo(const VirtualNoteIdInfoType& list, bool with_owner,
                                  std::u16string* name) {
  return list.note_type == gAppConstants->note_type_todo &&
         GetVirtualTodoListName(list, with_owner, name);
}

bool GetVirtualListLabel(const VirtualNoteIdInfoType& list, std::u16string* label) {
  std::u16string owner;
  std::u16string name;
  if (!OwnerText(list.is_team, list.team_id, &owner) ||
      !GetVirtualTodoListNameIfTodo(list, false, &name)) {
    return false;
  }
  *label = owner + u"-" + name;
  return true;
}

bool GetNoteIdInfoExLabel(const NoteIdInfoExType& note, std::u16string* label) {
  return note.is_virtual ? GetVirtualListLabel(note.virtual_note, label)
                         : GetNoteLabel(note.note, label);
}

bool IsFolderAvailable(const FolderIdInfoType& folder) { return FolderExists(folder); }

bool NormalizeCollectionId(CollectionIdInfoType* collection) {
  if (collection->is_team) {
    if (!TeamExists(collection->team_id)) {
      MakeAllNotesCollectionId(collection);
      return false;
    }
    FolderIdInfoType folder;
    if (CollectionIdToFolderId(*collection, &folder) && !IsFolderAvailable(folder)) {
      MakeTeamCollectionId(collection->team_id, collection);
      return false;
    }
    return true;
  }
  FolderIdInfoType folder;
  if (CollectionIdToFolderId(*collection, &folder) && !IsFolderAvailable(folder)) {
    MakeAllNotesCollectionId(collection);
    return false;
  }
  return true;
}

bool IsNoteAvailable(const NoteIdInfoType& note) {
  CollectionIdInfoType collection;
  if (!GetNoteIdCollectionId(note, &collection) || !NormalizeCollectionId(&collection)) {
    return false;
  }
  FolderIdInfoType folder;
  if (!GetNoteFolderId(note, &folder) || !IsFolderAvailable(folder)) return false;
  NoteDataRecord record;
  return GetNoteData(note, &record);
}

bool IsVirtualNoteAvailable(const VirtualNoteIdInfoType& list) {
  TeamDataRecord team;
  return !list.is_team || GetTeamRecord(list.team_id, &team);
}

bool IsNoteIdInfoExAvailable(const NoteIdInfoExType& note) {
  return note.is_virtual ? IsVirtualNoteAvailable(note.virtual_note) : IsNoteAvailable(note.note);
}

}  // namespace zettrapad
