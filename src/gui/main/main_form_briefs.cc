/*
 * Shows the briefs list of the main window, a tree whose root holds the to-do statistics rows
 * first, then an optional inbox row, then the notes. ShowNoteBriefs wraps a collection's entries
 * in a NoteRows and hands them to a TreeRowWindow, which calls Bind to fill tree rows for a
 * stretch of entries. A BriefsFill carries the scale, the selection and the themes built so far
 * through one refresh. What a row shows is also kept in its bind data, because its inner controls
 * may be made later and a next refresh compares against it. Row handlers find the main form and
 * the bind data anew on every event and do nothing when either is gone.
 */
#include "src/gui/main/main_form_briefs.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <typeinfo>

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_entry_records.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_colors.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/main/tree_row_window.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_themes.h"
#include "src/module/data/todo_note_data/virtual_todo_lists.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The wait between two tries at scrolling a row into view. With 20 retries after the first try
// there are at most 21 tries, and the waits add up to at least 1000 microseconds.
constexpr int64_t kEnsureVisibleRetryMicros = 50;
constexpr int kEnsureVisibleMaxRetries = 20;

std::u16string BaseFolder() { return GetThemeFreeFolder() + u"main/note_brief/"; }

// The bind data of a filled row, with what the row shows, so that a refresh
// that changes nothing leaves the row alone, and a row made later shows it.
class NoteRowBindData : public MainFormNoteNodeBindData {
 public:
  using MainFormNoteNodeBindData::MainFormNoteNodeBindData;
  // The title is kept here because the labels may not exist yet when the row is filled;
  // ShowMadeNoteRow copies it into them later.
  std::u16string title;
  bool has_look = false;  // |kind|, |theme|, |scale| and |look| are the look shown
  std::u16string kind;
  NoteThemeInfo theme;
  int scale = 0;
  // Shared with the other rows of the same kind and theme, so a row keeps its look after the
  // BriefsFill that built it is gone.
  std::shared_ptr<const NoteRowTheme> look;
  bool selected = false;
  uint64_t serial = 0;  // of the entry filled in, 0 when it had none
};

// Null for a null row and for a row whose user data is empty or of another type, such as a hidden
// statistics row. Callers take null to mean that the row stands for no note.
MainFormNoteNodeBindData* BindDataOf(ui::Control* row) {
  return row ? dynamic_cast<MainFormNoteNodeBindData*>(row->GetUserDataBase()) : nullptr;
}

ui::TreeView* FindBriefsTree(MainForm* form) {
  auto* box = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_briefs")) : nullptr;
  return box ? dynamic_cast<ui::TreeView*>(box->FindSubControl(u"tv_briefs")) : nullptr;
}

// Only the half of the id that |is_virtual| points to is read.
std::u16string KindOfNote(const NoteIdInfoExType& id) {
  return id.is_virtual ? id.virtual_note.note_type : id.note.note_type;
}

// --- Menu choices ---

void OnBriefNoteMenuChoice(int choice, const NoteIdInfoExType& id) {
  // The form is looked up when the choice arrives, not when the menu opens, since the two happen
  // at different times. A choice with no case here is ignored.
  MainForm* form = FindMainForm();
  if (!form) return;
  switch (choice) {
    case kMenuNoteTheme:
      form->ShowThemeMenu(id, false, false, ui::GetCursorPos());
      break;
    case kMenuNoteTop:
      form->SetNoteTop(id, true);
      break;
    case kMenuNoteCancelTop:
      form->SetNoteTop(id, false);
      break;
    case kMenuNoteRename:
      form->ShowNoteRenameForm(id);
      break;
    case kMenuNoteShare:
      form->ShowNoteShareForm(id);
      break;
    case kMenuNoteSetPrivate:
      form->SetNotePrivate(id, true);
      break;
    case kMenuNoteSetNotPrivate:
      form->SetNotePrivate(id, false);
      break;
    case kMenuNoteCreateCopy:
      form->CreateNoteCopy(id);
      break;
    case kMenuNoteExport:
      form->ExportNote(id);
      break;
    case kMenuNoteHistory:
      form->ShowNoteBackups(id);
      break;
    case kMenuNoteHide:
      form->HideNote(id);
      break;
    case kMenuNoteCancelHide:
      form->UnhideNote(id);
      break;
    case kMenuNoteDelete:
      form->RemoveNote(id);
      break;
    case kMenuNoteHideTodoBox:
      form->CloseTodoBoxDisplay();
      break;
    default:
      break;
  }
}

// The answer points into gAppConstants, so nothing is copied and the caller must not free it. Null
// means the choice creates no note.
const std::u16string* CreateKindOfChoice(int choice) {
  const AppConstants& c = *gAppConstants;
  switch (choice) {
    case kMenuCreateNormal:
      return &c.note_type_normal;
    case kMenuCreateTodo:
      return &c.note_type_todo;
    case kMenuCreateRemind:
      return &c.note_type_remind;
    case kMenuCreateTimeAxis:
      return &c.note_type_timeaxis;
    default:
      return nullptr;
  }
}

void OnBriefCreateMenuChoice(int choice) {
  MainForm* form = FindMainForm();
  const std::u16string* kind = CreateKindOfChoice(choice);
  if (form && kind) form->CreateNote(*kind, false, false);
}

// --- Row handlers ---

bool OnBriefRowSelected(ui::EventArgs* args) {
  MainForm* form = FindMainForm();
  MainFormNoteNodeBindData* data = BindDataOf(args->pSender);
  if (!form || !data) return true;
  NoteRefInfoType ref;
  WrapNoteIdInfoEx(data->id, &ref);
  form->ShowNoteInPanel(ref);
  return true;
}

// The row of the shown note takes its stored theme again when the panel's
// differs (a preview that was not kept).
void RecheckShownRowTheme(MainForm* form, ui::TreeNode* row, const MainFormNoteNodeBindData& data) {
  // A row other than the shown note's has no preview to undo, so it leaves here before the stored
  // theme is read.
  if (!NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteSelection(), data.id)) return;
  NoteThemeInfo stored;
  if (!GetNoteIdInfoExAppearance(data.id, &stored) || stored == form->shown_theme()) return;
  // This also writes the stored theme into the row's bind data, so controls made later and the
  // comparison in FillRow see it too.
  ApplyNoteRowTheme(row, KindOfNote(data.id), stored, form->GetScalePercent());
}

// Both selection changes: the shown note's row checks its theme and the
// padlocks follow the selection; a selected row also becomes the combined
// windows' choice and resets the mask.
void OnNoteRowSelectionChanged(ui::EventArgs* args, bool selected) {
  MainForm* form = FindMainForm();
  auto* row = dynamic_cast<ui::TreeNode*>(args->pSender);
  MainFormNoteNodeBindData* data = BindDataOf(row);
  if (!form || !data) return;
  RecheckShownRowTheme(form, row, *data);
  if (selected) {
    NoteRefInfoType ref;
    WrapNoteIdInfoEx(data->id, &ref);
    NoteWindowKey key;
    // The chosen note is recorded twice, once for the window that combines the notes of all kinds
    // and once for the window of this note's kind. |key| is reused, so each call has to follow the
    // key made for it.
    MakeSuperCombinedWindowKey(&key);
    SetCombinedWindowSelectedNote(key, ref);
    MakeTypeCombinedWindowKey(KindOfNote(data->id), &key);
    SetCombinedWindowSelectedNote(key, ref);
  }
  // The padlock icons come in a default and a selected version, picked by row->IsSelected(), so
  // they have to be chosen again on unselecting as well.
  UpdateNoteRowLockIcons(row, data->is_private, data->is_locked);
  if (selected) ResetPrivateMask();
}

bool OnNoteRowSelect(ui::EventArgs* args) {
  OnNoteRowSelectionChanged(args, true);
  return true;
}

bool OnNoteRowUnselect(ui::EventArgs* args) {
  OnNoteRowSelectionChanged(args, false);
  return true;
}

// A right click is passed on as a click on the row's menu button, so both ways end in
// OnNoteRowMenuClick. While the row's content is not made there is no such button to find, and
// nothing opens.
bool OnNoteRowRightClick(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::Box*>(args->pSender);
  ui::Control* menu = row ? row->FindSubControl(u"bb_menu") : nullptr;
  if (menu && BindDataOf(row) && row->GetWindow()) {
    row->GetWindow()->SendNotify(menu, ui::kEventClick);
  }
  return true;
}

// The to-do statistics rows use this handler too; their virtual lists have no name to change, so
// they are passed over.
bool OnBriefRowDoubleClick(ui::EventArgs* args) {
  MainForm* form = FindMainForm();
  MainFormNoteNodeBindData* data = BindDataOf(args->pSender);
  if (form && data && !IsVirtualTodoListNote(data->id)) form->ShowNoteRenameForm(data->id);
  return true;
}

// Both padlock buttons end here. The row is selected first, then every private note is locked, and
// the refresh comes last so that the rows are filled with the new lock state.
void OnNoteRowLockClick(ui::TreeNode* row) {
  if (!FindMainForm() || !BindDataOf(row)) return;
  row->Selected(true, true);
  LockAllPrivateNotes();
  RefreshMainWindowCollectionsAndNotes();
}

void OnNoteRowMenuClick(ui::TreeNode* row) {
  MainForm* form = FindMainForm();
  MainFormNoteNodeBindData* data = BindDataOf(row);
  if (!form || !data) return;
  // The note clicked, taken before selecting: the selection tells the
  // windows, and a list they show again may bind this row to another note
  // (a personal note's team copy).
  const NoteIdInfoExType id = data->id;
  // Selecting the row runs handlers that may rebuild the list and destroy the row. The weak flag
  // tells whether that happened, and then no menu is opened.
  auto alive = row->GetWeakFlag();
  row->Selected(true, true);
  if (alive.expired()) return;
  NoteEntryInfo selection;
  if (!LoadBriefNoteMenuTarget(id, &selection)) {
    form->ShowTip(u"获取数据失败");
    return;
  }
  // The menu answers later, so its three callbacks hold their own copies of |id| and none of them
  // refers to the row, which may show another note by then.
  ZP_OPEN(ShowBriefNoteMenu, form->GetScalePercent(), ui::GetCursorPos(), id,
          WindowOpeners::MenuChoice([id](int choice) { OnBriefNoteMenuChoice(choice, id); }),
          WindowOpeners::FolderChoice(
              [id](const FolderIdInfoType& target) { MoveNoteToPickedFolder(target, id); }),
          WindowOpeners::FolderChoice(
              [id](const FolderIdInfoType& target) { CopyNoteToPickedFolder(target, id); }));
}

void UpdateStatisticsExpandButtons(ui::TreeNode* row) { UpdateTreeNodeExpandButtons(row); }

void AttachStatisticsExpandButtons(ui::TreeNode* row) {
  // Double click must not expand the row, since expanding belongs to the two buttons. Each button
  // handler updates the buttons afterwards, so that they match the new state.
  row->SetExpandOnDoubleClick(false);
  UpdateStatisticsExpandButtons(row);
  if (ui::Control* expand = row->FindSubControl(u"bb_expand")) {
    expand->AttachClick([row](ui::EventArgs*) {
      row->SetExpand(true);
      UpdateStatisticsExpandButtons(row);
      return true;
    });
  }
  if (ui::Control* collapse = row->FindSubControl(u"bb_collapse")) {
    collapse->AttachClick([row](ui::EventArgs*) {
      if (row->IsExpand()) row->SetExpand(false);
      UpdateStatisticsExpandButtons(row);
      return true;
    });
  }
}

void AttachNoteRowButtons(ui::TreeNode* row) {
  ui::Control* lock = row->FindSubControl(u"bb_lock");
  ui::Control* unlock = row->FindSubControl(u"bb_unlock");
  // The padlocks are taken as a pair: if one is missing from the row's layout, neither gets a
  // handler. The menu button below does not depend on them.
  if (lock && unlock) {
    for (ui::Control* button : {lock, unlock}) {
      button->AttachClick([row](ui::EventArgs*) {
        OnNoteRowLockClick(row);
        return false;
      });
    }
  }
  if (ui::Control* menu = row->FindSubControl(u"bb_menu")) {
    menu->AttachClick([row](ui::EventArgs*) {
      OnNoteRowMenuClick(row);
      return true;
    });
  }
}

void AttachNoteRowHandlers(ui::TreeNode* row) {
  // Two select handlers share the work: OnNoteRowSelect brings the row and the combined windows up
  // to date, OnBriefRowSelected shows the note in the panel.
  row->AttachSelect(OnNoteRowSelect);
  row->AttachUnSelect(OnNoteRowUnselect);
  row->AttachSelect(OnBriefRowSelected);
  row->AttachMenu(OnNoteRowRightClick);
  row->AttachDoubleClick(OnBriefRowDoubleClick);
  // The buttons are part of the row's content, which may be made long after the row, so their
  // handlers are attached when that content appears.
  row->WhenContentMade([row](ui::Box*) { AttachNoteRowButtons(row); });
}

bool OnShowCollectionsClick(ui::EventArgs*) {
  if (MainForm* form = FindMainForm()) form->SetCollectionColumnShown(true);
  return true;
}

bool OnCreateNoteClick(ui::EventArgs*) {
  MainForm* form = FindMainForm();
  if (!form) return true;
  const std::u16string module = form->GetCurrentNoteType();
  const AppConstants& c = *gAppConstants;
  // With all kinds listed together the user has to pick one from a menu. In a module of one kind
  // the note is created at once, and a module that matches no key in the table creates nothing.
  if (module == u"all") {
    ZP_OPEN(ShowBriefCreateNoteMenu, form->GetScalePercent(), ui::GetCursorPos(),
            form->GetCurrentCollectionId(), WindowOpeners::MenuChoice(OnBriefCreateMenuChoice));
    return true;
  }
  const std::pair<const char16_t*, const std::u16string*> kinds[] = {
      {u"normal", &c.note_type_normal},
      {u"todo", &c.note_type_todo},
      {u"remind", &c.note_type_remind},
      {u"timeaxis", &c.note_type_timeaxis}};
  for (const auto& [key, kind] : kinds) {
    if (module == key) form->CreateNote(*kind, false, false);
  }
  return true;
}

// --- Themes ---

const std::map<std::u16string, NoteRowTheme>& BuiltinRowThemes() {
  // Built on the first call and kept until the program ends, so references to the table stay
  // valid. The folder fields are left empty here; BuildNoteRowTheme fills them in, since they
  // depend on the note's kind.
  static const auto* table = [] {
    auto* themes = new std::map<std::u16string, NoteRowTheme>;
    for (int n = 1; n <= 16; ++n) {
      const std::u16string number = nbase::Utf8ToWide(std::to_string(n));
      NoteRowTheme theme;
      theme.normal_bk = u"white";
      theme.hot_bk = u"gray_200";
      // For n = 3 the entry "theme3" gets the selected background "theme_3_note_brief_bkcolor" and
      // the selected icon "icon_note_type_select_3". Text colour and padlocks are the same whether
      // the row is selected or not.
      theme.selected_bk = u"theme_" + number + u"_note_brief_bkcolor";
      theme.text_color = theme.selected_text_color = u"textcolor_note_brief_text_black";
      theme.kind_icon = u"icon_note_type_default";
      theme.kind_icon_select = u"icon_note_type_select_" + number;
      theme.lock_icon = theme.lock_icon_select = u"icon_lock";
      theme.unlock_icon = theme.unlock_icon_select = u"icon_unlock";
      (*themes)[u"theme" + number] = theme;
    }
    return themes;
  }();
  return *table;
}

// An unknown kind answers false and leaves |*folder| as it was, which makes BuildNoteRowTheme fail
// as a whole.
bool KindFolder(const std::u16string& kind, std::u16string* folder) {
  const AppConstants& c = *gAppConstants;
  if (kind == c.note_type_normal) {
    *folder = u"normal_note/";
  } else if (kind == c.note_type_todo) {
    *folder = u"todo_note/";
  } else if (kind == c.note_type_remind) {
    *folder = u"remind_note/";
  } else if (kind == c.note_type_timeaxis) {
    *folder = u"timeaxis_note/";
  } else {
    return false;
  }
  return true;
}

// The look of the controls inside a made row.
void ApplyRowThemeContent(ui::TreeNode* row, const NoteRowTheme& theme, int scale) {
  // Title and icons exist as two sets of controls, one for the unselected and one for the selected
  // row. Both are dressed here, so a change of selection only has to switch which set is visible.
  SetSubLabelTextColor(row, u"label_content_default", theme.text_color);
  SetSubLabelTextColor(row, u"label_content_select", theme.selected_text_color);
  SetSubControlBkImage(row, u"control_icon_note_type_default", scale, theme.kind_folder,
                       theme.kind_icon);
  SetSubControlBkImage(row, u"control_icon_note_type_select", scale, theme.kind_folder,
                       theme.kind_icon_select);
  SetSubControlBkImage(row, u"control_icon_lock_default", scale, theme.lock_folder,
                       theme.lock_icon);
  SetSubControlBkImage(row, u"control_icon_lock_select", scale, theme.lock_folder,
                       theme.lock_icon_select);
  SetSubControlBkImage(row, u"control_icon_unlock_default", scale, theme.lock_folder,
                       theme.unlock_icon);
  SetSubControlBkImage(row, u"control_icon_unlock_select", scale, theme.lock_folder,
                       theme.unlock_icon_select);
  SetSubButtonStateImages(row, u"bb_menu", scale, theme.menu_folder, theme.menu_prefix);
}

// A row not made yet takes the look of its content once it is, from its
// bind data.
void ApplyBuiltRowTheme(ui::TreeNode* row, const NoteRowTheme& theme, int scale) {
  if (!row->IsContentDeferred()) ApplyRowThemeContent(row, theme, scale);
  // The background colours belong to the row itself, not to its content, so they are set even
  // while the content is still to be made.
  row->SetStateColor(ui::kControlStateNormal, theme.normal_bk);
  row->SetStateColor(ui::kControlStateHot, theme.hot_bk);
  row->SetSelectedStateColor(ui::kControlStateNormal, theme.selected_bk);
  row->Invalidate();
}

void ShowRowTitle(ui::TreeNode* row, const std::u16string& title) {
  SetSubLabelText(row, u"label_content_default", title);
  SetSubLabelText(row, u"label_content_select", title);
}

// What a note row's bind data says, shown by its controls once they are made.
void ShowMadeNoteRow(ui::TreeNode* row) {
  // A row with no note row data, for example one whose user data was cleared, has nothing to show
  // and is left as made.
  auto* data = dynamic_cast<NoteRowBindData*>(row->GetUserDataBase());
  if (!data) return;
  ShowRowTitle(row, data->title);
  // |look| is null when no theme could be read or built for the row so far. The title and padlocks
  // are shown all the same.
  if (data->look) ApplyRowThemeContent(row, *data->look, data->scale);
  ShowNoteRowSelectionLook(row, row->IsSelected());
  UpdateNoteRowLockIcons(row, data->is_private, data->is_locked);
}

// --- Filling ---

// One refresh: the window, its scale and selection, and the row themes built
// so far (each kind and theme once).
class BriefsFill {
 public:
  // |selection| is the note this refresh is meant to select, while |shown_| is the note the panel
  // shows at this moment. The two can differ during a reload, and they are used for different
  // things: one selects rows, the other decides whose theme comes from the panel.
  BriefsFill(MainForm* form, const NoteRefInfoType& selection)
      : form_(form),
        scale_(form->GetScalePercent()),
        selection_(selection),
        shown_(form->GetCurrentNoteSelection()) {}

  int scale() const { return scale_; }
  // Rows bound later select and dress the note the window shows then.
  void Follow(const NoteRefInfoType& shown) { selection_ = shown_ = shown; }
  bool Designates(const NoteIdInfoExType& id) const {
    return NoteRefEqualsNoteIdInfoEx(selection_, id);
  }
  bool DesignatesNote(const NoteIdInfoType& note) const {
    return NoteRefEqualsNoteId(selection_, note);
  }
  // The themes of the entries: those that came with the entries, the others
  // read together.
  void ReadEntryThemes(const std::vector<NoteListEntry>& entries) {
    // The pointer is kept for ReadTheme and FillRow, which index into the same vector, so the list
    // must outlive this object.
    entries_ = &entries;
    std::vector<NoteIdInfoType> notes;
    std::vector<size_t> positions;
    for (size_t i = 0; i < entries.size(); ++i) {
      // A brief not read yet brings its look when it is.
      if (entries[i].look || !entries[i].brief_read) continue;
      notes.push_back(entries[i].note);
      positions.push_back(i);
    }
    if (notes.empty()) return;
    std::vector<std::optional<NoteThemeInfo>> read;
    ReadNoteThemes(notes, &read);
    // |positions| leads from the batch back to the list. If entries 1 and 3 of four have no look,
    // |positions| is {1, 3} and the second theme read is stored under 3.
    for (size_t i = 0; i < positions.size(); ++i) read_themes_[positions[i]] = std::move(read[i]);
  }

  // A row filled from the same read of |entry| with the same selection, lock
  // and scale, whose theme is the entry's: nothing to do.
  bool ShowsUnchanged(ui::TreeNode* row, const NoteListEntry& entry) const {
    ui::UserDataBase* data = row->GetUserDataBase();
    // The exact type is compared, so the static_cast below holds without a dynamic_cast for each
    // row. Serial 0 means that the row or entry cannot vouch for its state, so it never counts as
    // unchanged.
    if (entry.serial == 0 || !data || typeid(*data) != typeid(NoteRowBindData)) return false;
    const auto* old = static_cast<const NoteRowBindData*>(data);
    // The shown note is filled every time, because its theme comes from the panel and may change
    // while the entry's serial stays the same.
    if (old->serial != entry.serial || NoteRefEqualsNoteId(shown_, entry.note)) return false;
    const bool selected = NoteRefEqualsNoteId(selection_, entry.note);
    // The row's real selection is checked beside the recorded one, since a click changes the first
    // without touching the bind data.
    return old->is_locked == entry.is_locked && old->scale == scale_ && old->selected == selected &&
           row->IsSelected() == selected;
  }

  // The theme of a row's note: the note panel's for the shown note, else the
  // entry's read before (|entry| its position) or the list's own; null when
  // it cannot be read.
  const NoteThemeInfo* ReadTheme(const NoteIdInfoExType& id, int entry) {
    if (NoteRefEqualsNoteIdInfoEx(shown_, id)) return &form_->shown_theme();
    // |own_theme_| is a member so that the pointer answered outlives this call. The next call with
    // a negative |entry| overwrites it, so the caller must be done with it by then.
    if (entry < 0) return GetNoteIdInfoExAppearance(id, &own_theme_) ? &own_theme_ : nullptr;
    const NoteListEntry& listed = (*entries_)[static_cast<size_t>(entry)];
    if (listed.look) return &*listed.look;
    auto read = read_themes_.find(static_cast<size_t>(entry));
    // An entry that was not in the batch and one whose theme could not be read both give null
    // here, and FillRow then keeps the old look.
    return read != read_themes_.end() && read->second ? &*read->second : nullptr;
  }

  // The rows of one kind and theme share a single look: a hundred plain notes in "theme1" build it
  // once. A failed build is stored as null too, so it is not tried again for every row of this
  // refresh.
  std::shared_ptr<const NoteRowTheme> Built(const std::u16string& kind,
                                            const NoteThemeInfo& theme) {
    auto key = std::make_tuple(kind, theme.custom_theme, theme.custom_bg_color, theme.custom_style,
                               theme.theme);
    auto it = built_.find(key);
    if (it == built_.end()) {
      auto row_theme = std::make_shared<NoteRowTheme>();
      if (!BuildNoteRowTheme(kind, theme, row_theme.get())) row_theme.reset();
      it = built_.emplace(key, std::move(row_theme)).first;
    }
    return it->second;
  }

  // Title, look, lock icons, bind data, selection and tooltip of a note or
  // inbox row. A theme that cannot be read or built keeps the row's look
  // only: the rest always follows the entry, so the row never acts on the
  // note it showed before.
  void FillRow(ui::TreeNode* row, const NoteIdInfoExType& id, int entry,
               const std::u16string& title, bool is_private, bool is_locked,
               const std::u16string& tooltip) {
    const bool selected = Designates(id);
    const NoteThemeInfo* theme = ReadTheme(id, entry);
    // Only a row dressed from its entry's own look may skip the next fill.
    const NoteListEntry* listed = entry < 0 ? nullptr : &(*entries_)[static_cast<size_t>(entry)];
    // Addresses are compared here, not values. The panel's theme may equal the entry's at this
    // moment, yet it can change without a new serial, so such a row gets serial 0 and is checked
    // in full next time.
    const uint64_t serial = listed && listed->look && theme == &*listed->look ? listed->serial : 0;
    auto* old = dynamic_cast<NoteRowBindData*>(row->GetUserDataBase());
    // The slower comparison, for rows that ShowsUnchanged could not pass over. When everything
    // shown is equal, the controls stay untouched and only the serial is renewed, which may let
    // the next refresh skip the row sooner.
    if (old && theme && old->has_look && old->title == title && IsSameNoteIdInfoEx(old->id, id) &&
        old->id.is_virtual == id.is_virtual && old->is_private == is_private &&
        old->is_locked == is_locked && old->theme == *theme && old->scale == scale_ &&
        old->selected == selected && row->IsSelected() == selected) {
      old->serial = serial;
      return;
    }
    // Content still to be made gets its title from the bind data through ShowMadeNoteRow.
    if (!row->IsContentDeferred()) ShowRowTitle(row, title);
    auto* data = new NoteRowBindData(id, is_private, is_locked);
    data->title = title;
    data->selected = selected;
    const std::u16string kind = KindOfNote(id);
    std::shared_ptr<const NoteRowTheme> built = theme ? Built(kind, *theme) : nullptr;
    if (built) {
      ApplyBuiltRowTheme(row, *built, scale_);
      data->has_look = true;
      data->serial = serial;
      data->kind = kind;
      data->theme = *theme;
      data->scale = scale_;
      data->look = std::move(built);
    } else if (old) {
      // The old look is copied before SetUserDataBase puts the new data in the old one's place.
      // The serial stays 0, so the next refresh tries the theme again.
      data->has_look = old->has_look;
      data->kind = old->kind;
      data->theme = old->theme;
      data->scale = old->scale;
      data->look = old->look;
    }
    row->SetUserDataBase(data);
    // Selection comes before the padlocks, because UpdateNoteRowLockIcons reads row->IsSelected()
    // to pick the icon version.
    SetNoteRowSelected(row, selected);
    UpdateNoteRowLockIcons(row, is_private, is_locked);
    row->SetToolTipText(tooltip);
  }

 private:
  MainForm* form_;
  int scale_;
  NoteRefInfoType selection_;
  NoteRefInfoType shown_;  // the note of the note panel
  const std::vector<NoteListEntry>* entries_ = nullptr;
  std::map<size_t, std::optional<NoteThemeInfo>> read_themes_;  // of entries without a look
  NoteThemeInfo own_theme_;
  // The key holds the kind and the theme fields that tell one look from another: custom theme,
  // background colour, custom style and theme name. The scale is not part of it, as it is fixed
  // for one refresh.
  std::map<std::tuple<std::u16string, std::u16string, int64_t, std::u16string, std::u16string>,
           std::shared_ptr<const NoteRowTheme>>
      built_;
};

void SetUpStatisticsRow(ui::TreeNode* row, const char16_t* icon, const std::u16string& key,
                        int scale) {
  // Called only for a row just made. A second call on the same row would attach its handlers
  // twice.
  SetOptionStateImages3(row, scale, BaseFolder(), u"bk_node_");
  SetSubControlBkImage(row, u"control_icon", scale, BaseFolder(), icon);
  row->SetToolTipText(GetVirtualTodoListDescription(key));
  row->AttachSelect(OnBriefRowSelected);
  row->AttachDoubleClick(OnBriefRowDoubleClick);
}

void BindStatisticsRow(ui::TreeNode* row, const NoteIdInfoExType& id, bool shown,
                       const BriefsFill& fill) {
  if (!shown) {
    // Without bind data the row's handlers do nothing and FindMadeNoteRow cannot match it, so a
    // hidden statistics row stands for no note.
    row->SetUserDataBase(nullptr);
    row->SetVisible(false);
    SetNoteRowSelected(row, false);
    return;
  }
  row->SetUserDataBase(new MainFormNoteNodeBindData(id, false, false));
  row->SetVisible(true);
  SetNoteRowSelected(row, fill.Designates(id));
}

void BuildTodoStatisticsRows(ui::TreeNode* today, const CollectionContent& info,
                             const BriefsFill& fill) {
  today->SetVisible(false);
  BindStatisticsRow(today, info.today, info.todo_lists_shown, fill);
  const AppConstants& c = *gAppConstants;
  // The references point into gAppConstants and |info|, so a Child is good only for the length of
  // this call.
  struct Child {
    TreeNodeFactory factory;
    const char16_t* icon;
    const std::u16string& key;
    const NoteIdInfoExType& id;
    bool shown;
  };
  const Child children[] = {
      {CreateYestodayStatisticsNode, u"icon_todo_yestoday", c.virtual_key_expired, info.expired,
       info.todo_lists_shown},
      {CreateFutureStatisticsNode, u"icon_todo_future", c.virtual_key_future, info.future,
       info.todo_lists_shown},
      {CreateAssignMeStatisticsNode, u"icon_todo_assign_me", c.virtual_key_assign_me,
       info.assign_me, info.todo_lists_shown && info.assign_me_shown},
      {CreateDoneStatisticsNode, u"icon_todo_done", c.virtual_key_done, info.done,
       info.todo_lists_shown},
  };
  // The four rows keep fixed places whether shown or not. With |assign_me_shown| false the row at
  // position 2 is still made but hidden, and the done row stays at 3, so a row is never reused for
  // another list.
  for (int position = 0; position < 4; ++position) {
    const Child& child = children[position];
    ui::TreeNode* row = nullptr;
    bool made = false;
    if (!GetOrCreateChildNode(today, position, child.factory, &row, &made)) return;
    row->SetVisible(false);
    if (made) SetUpStatisticsRow(row, child.icon, child.key, fill.scale());
    BindStatisticsRow(row, child.id, child.shown, fill);
  }
}

// A note or inbox row at |position|, shown, with its handlers when made.
ui::TreeNode* FetchNoteRow(ui::TreeNode* root, int position) {
  ui::TreeNode* row = nullptr;
  bool made = false;
  if (!GetOrCreateChildNode(root, position, CreateNoteBriefNode, &row, &made)) return nullptr;
  if (!row->IsOwnVisible()) row->SetVisible(true);
  // Handlers are attached once, when the row is made. A reused row already has them, and attaching
  // again would run each one twice per event.
  if (made) {
    AttachNoteRowHandlers(row);
    AttachRowMenuButtonBehaviour(row);
    // Set up after AttachNoteRowHandlers; this one fills the content from whatever bind data the
    // row has at that moment, not from the data it had when it was made.
    row->WhenContentMade([row](ui::Box*) { ShowMadeNoteRow(row); });
  }
  return row;
}

// Fills the rows from root position |*position| up to |end| with the
// entries from |next| on, making the rows missing; answers the entry after
// the last one filled, |*position| its row's. The briefs of those entries not
// read yet are read first.
size_t FillNoteRows(ui::TreeNode* root, CollectionContent* list, size_t next, int* position,
                    int end, BriefsFill* fill, NoteIdInfoExType* id) {
  const std::vector<NoteListEntry>& entries = list->entries;
  // The entries to fill are limited by both the rows and the list. With 100 entries, |next| 40,
  // |*position| 12 and |end| 32, |last| is 60; with |next| 90 it is 100. The max keeps a negative
  // room from turning into a huge unsigned number.
  const size_t last =
      std::min(entries.size(), next + static_cast<size_t>(std::max(0, end - *position)));
  // A failed read is only logged. The rows are still made and bound to their notes, with the
  // titles the entries have.
  if (!ReadNoteListBriefs(list, next, last)) {
    ZLOG_WAR(u"便签列表的标题读取失败");
  }
  for (; next < last; ++next) {
    const NoteListEntry& entry = entries[next];
    ui::TreeNode* row = FetchNoteRow(root, *position);
    // Answering the size tells the caller that nothing is left to fill, and |*position| stays at
    // the row that could not be made.
    if (!row) return entries.size();
    // Counted before the check below, since an unchanged row takes up its place too.
    ++*position;
    if (fill->ShowsUnchanged(row, entry)) continue;
    // Only the plain note part is replaced; the one id object serves every row and keeps the rest
    // as it was.
    id->note = entry.note;
    fill->FillRow(row, *id, static_cast<int>(next), entry.title, entry.is_private, entry.is_locked,
                  u"双击修改名称");
  }
  return next;
}

// The height of a note row with its margins, 0 when it has no fixed one.
int NoteRowStep(ui::TreeView* tree, ui::Control* row) {
  // With a height of 36, top and bottom margins of 2 and a child margin of 1, the step from one
  // row to the next is 41.
  const int height = row->GetFixedHeight();
  if (height <= 0) return 0;
  const ui::UiRect& margin = row->GetMargin();
  return height + margin.top + margin.bottom + tree->GetLayout()->GetChildMargin();
}

// The entries of the list's rows: the window's own list, which only a
// reload (showing the list again, which starts the rows again) changes, or a
// copy of a list given from elsewhere.
class NoteRows : public TreeRowWindow::Rows {
 public:
  // |at| is a position among the root's children, |first| an index into the entries. If 50 entries
  // are read, 100 are left and entries 40 to 59 are wanted, 60 exceeds 50 and the whole list is
  // read first.
  int Bind(int at, int first, int count) override {
    // Rows past a first page are bound from the whole list, which starts
    // with the page's entries.
    if (list->entries_left > 0 && static_cast<size_t>(first + count) > list->entries.size() &&
        complete) {
      complete();
    }
    // The first binding selects the note that the reload asked for. Later ones come while the user
    // works with the list, so they follow the note shown now; otherwise scrolling would bring the
    // old selection back.
    if (bound_once) fill->Follow(form->GetCurrentNoteSelection());
    bound_once = true;
    int position = at;
    FillNoteRows(root, list, static_cast<size_t>(first), &position, at + count, fill.get(), &id);
    // The root's rows after the last one filled would still show earlier notes, so they are
    // retired. The answer is the number of rows really bound, which can be less than |count|.
    RetireChildNodesFrom(root, position);
    return position - at;
  }
  // Entries not read yet are counted too, so the rows are reckoned for the whole list from the
  // start.
  int Count() const override { return static_cast<int>(list->entries.size() + list->entries_left); }
  int Selected() const override { return EntryOf(form->GetCurrentNoteSelection()); }
  int EntryOf(const NoteRefInfoType& note) const {
    // -1 stands for no note, for a virtual list, which has no entry, and for a note not among the
    // entries read so far.
    if (note.is_none || note.note_ex.is_virtual) return -1;
    for (size_t i = 0; i < list->entries.size(); ++i) {
      if (NoteRefEqualsNoteId(note, list->entries[i].note)) return static_cast<int>(i);
    }
    return -1;
  }

  MainForm* form = nullptr;
  ui::TreeNode* root = nullptr;
  std::unique_ptr<BriefsFill> fill;
  std::unique_ptr<CollectionContent> own;
  CollectionContent* list = nullptr;  // the window's own or |own|
  std::function<void()> complete;     // reads the whole of a first page
  bool bound_once = false;            // the first binding selects what the reload chose
  NoteIdInfoExType id;                // one for all rows: its texts keep their buffers
};

void BuildNoteBriefRows(ui::TreeView* tree, std::shared_ptr<NoteRows> rows) {
  // |info| and |fill| belong to |rows|, so they must not be used once |rows| is moved into the
  // window at the end.
  CollectionContent& info = *rows->list;
  BriefsFill* fill = rows->fill.get();
  ui::TreeNode* root = tree->GetRootNode();
  // The rows of the list before are bound no more.
  TreeRowWindow* window = TreeRowWindow::Of(tree);
  // Stopped before any row is touched, so the old NoteRows does not bind rows while the new list
  // is being laid out.
  window->Stop();
  if (!root || IsCollectionContentEmpty(info)) return;
  const int scale = fill->scale();
  ui::TreeNode* today = nullptr;
  bool made = false;
  // The today row is always root child 0 and the divider child 1, hidden if need be.
  // FindMadeNoteRow relies on these places.
  if (!GetOrCreateChildNode(root, 0, CreateTodayStatisticsNode, &today, &made)) return;
  if (made) {
    SetOptionStateImages3(today, scale, BaseFolder(), u"bk_node_");
    SetSubControlBkImage(today, u"control_icon", scale, BaseFolder(), u"icon_todo_today");
    SetSubButtonStateImages(today, u"bb_expand", scale, BaseFolder(), u"btn_expand_");
    SetSubButtonStateImages(today, u"bb_collapse", scale, BaseFolder(), u"btn_collapse_");
    AttachStatisticsExpandButtons(today);
    today->SetToolTipText(GetVirtualTodoListDescription(gAppConstants->virtual_key_today));
    today->AttachSelect(OnBriefRowSelected);
    today->AttachDoubleClick(OnBriefRowDoubleClick);
  }
  BuildTodoStatisticsRows(today, info, *fill);

  ui::TreeNode* spliter = nullptr;
  if (!GetOrCreateChildNode(root, 1, CreateBriefSpliterNode, &spliter, &made)) return;
  spliter->SetVisible(info.todo_lists_shown);

  // Notes start at position 3 when the inbox row is shown and at 2 when it is not.
  int position = 2;
  if (info.inbox_shown) {
    ui::TreeNode* row = FetchNoteRow(root, position);
    if (!row) return;
    // The entry index -1 says that this row has no list entry, so its theme is read on its own.
    fill->FillRow(row, info.inbox, -1, info.inbox_name, false, false,
                  GetVirtualTodoListDescription(gAppConstants->virtual_key_todo_box));
    ++position;
  }
  // Has to run before the first note row is filled, as FillRow looks into the entries that are set
  // here.
  fill->ReadEntryThemes(info.entries);
  if (info.entries.empty()) {
    RetireChildNodesFrom(root, position);
    return;
  }
  // One row is made ahead to measure the height; it is the first row the window binds afterwards.
  ui::TreeNode* first = FetchNoteRow(root, position);
  if (!first) return;
  const int row_height = NoteRowStep(tree, first);
  if (row_height <= 0) {
    // Rows of no fixed height cannot stand for one another: each is made.
    FillNoteRows(root, &info, 0, &position, INT_MAX, fill, &rows->id);
    RetireChildNodesFrom(root, position);
    return;
  }
  rows->root = root;
  window->Start(position, row_height, std::move(rows));
}

bool RowDataShows(const MainFormNoteNodeBindData& data, const NoteIdInfoExType& id) {
  // The flags are compared first, since the ids can be compared only when both are of the same
  // sort.
  return data.id.is_virtual == id.is_virtual &&
         (id.is_virtual ? IsSameVirtualNoteId(data.id.virtual_note, id.virtual_note)
                        : IsSameNoteId(data.id.note, id.note));
}

// The row of |id| among the rows made.
bool FindMadeNoteRow(ui::TreeView* tree, const NoteIdInfoExType& id, ui::TreeNode** row) {
  ui::TreeNode* root = tree ? tree->GetRootNode() : nullptr;
  if (!root) return false;
  if (IsVirtualTodoListNote(id)) {
    // The today list is the root's first child and the other to-do lists are that row's children,
    // so this search never reaches the note rows.
    ui::TreeNode* today = root->GetChildNode(0);
    if (!today) return false;
    if (GetVirtualNoteKey(id) == gAppConstants->virtual_key_today) {
      MainFormNoteNodeBindData* data = BindDataOf(today);
      if (!data || !IsVirtualTodoListNote(data->id) ||
          GetVirtualNoteKey(data->id) != gAppConstants->virtual_key_today) {
        return false;
      }
      *row = today;
      return true;
    }
    for (int i = 0; i < today->GetChildNodeCount(); ++i) {
      MainFormNoteNodeBindData* data = BindDataOf(today->GetChildNode(i));
      if (data && data->id.is_virtual &&
          IsSameVirtualNoteId(data->id.virtual_note, id.virtual_note)) {
        *row = today->GetChildNode(i);
        return true;
      }
    }
    return false;
  }
  // Starts after the today row and the divider; the inbox row, if shown, is found here as well.
  // The first row without bind data ends the search.
  for (int i = 2; i < root->GetChildNodeCount(); ++i) {
    MainFormNoteNodeBindData* data = BindDataOf(root->GetChildNode(i));
    if (!data) return false;
    if (RowDataShows(*data, id)) {
      *row = root->GetChildNode(i);
      return true;
    }
  }
  return false;
}

// The row of |id|'s entry, bound (and scrolled to) when no row shows it.
ui::TreeNode* BindNoteEntry(ui::TreeView* tree, const NoteIdInfoExType& id) {
  TreeRowWindow* window = TreeRowWindow::Find(tree);
  auto* rows = window ? dynamic_cast<NoteRows*>(window->rows()) : nullptr;
  // Virtual lists have no entry to scroll to, and a tree whose window has no NoteRows has nothing
  // to bind.
  if (!rows || id.is_virtual) return nullptr;
  NoteRefInfoType ref;
  WrapNoteIdInfoEx(id, &ref);
  // EntryOf turns away a reference marked as none, so the mark is cleared before the search.
  ref.is_none = false;
  int entry = rows->EntryOf(ref);
  // The note may lie past the first page. The rest of the list is read only when the entries at
  // hand do not contain it.
  if (entry < 0 && rows->list->entries_left > 0 && rows->complete) {
    rows->complete();
    entry = rows->EntryOf(ref);
  }
  return window->ShowEntry(entry);
}

void EnsureNoteRowVisibleTry(const NoteIdInfoExType& id, int retries) {
  // Everything is looked up again on each try, since the form, the tree or the row may have
  // changed since the task was posted.
  MainForm* form = FindMainForm();
  auto* box = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_briefs")) : nullptr;
  auto* tree = box ? dynamic_cast<ui::TreeView*>(box->FindSubControl(u"tv_briefs")) : nullptr;
  if (!tree || !tree->IsVisible() || !box->FindSubControl(u"vbox_no_note_briefs")) return;
  ui::TreeNode* row = nullptr;
  // A row already made is preferred; binding an entry is the fallback for a note that is in the
  // list but has no row at present.
  if (!FindNoteRow(tree, id, &row) && !(row = BindNoteEntry(tree, id))) return;
  if (!row->IsVisible()) return;
  std::vector<ui::TreeNode*> ancestors;
  ui::TreeNode* up = row->GetParentNode();
  // For a to-do list below the today row this gathers the today row; for a note row directly under
  // the root it gathers nothing. If the climb ends without meeting the root, the row is not part
  // of this tree and the try is given up.
  for (; up && up != tree->GetRootNode(); up = up->GetParentNode()) ancestors.push_back(up);
  if (up != tree->GetRootNode()) return;
  for (ui::TreeNode* ancestor : ancestors) {
    ancestor->SetExpand(true);
    UpdateStatisticsExpandButtons(ancestor);
  }
  // Expanding may leave the tree without a final layout, so a scroll that does not succeed is
  // tried again in a later task of the UI thread.
  if (ScrollTreeRowIntoView(tree, row) || retries >= kEnsureVisibleMaxRetries) return;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, [id, retries] { EnsureNoteRowVisibleTry(id, retries + 1); },
      nbase::TimeDelta::FromMicroseconds(kEnsureVisibleRetryMicros));
}

}  // namespace

// |*out| is written only when the name is found. The folder fields come back empty, so the result
// needs BuildNoteRowTheme before its images can be shown.
bool GetBuiltinNoteRowTheme(const std::u16string& theme, NoteRowTheme* out) {
  const auto& table = BuiltinRowThemes();
  auto it = table.find(theme);
  if (it == table.end()) return false;
  *out = it->second;
  return true;
}

bool BuildNoteRowTheme(const std::u16string& note_kind, const NoteThemeInfo& theme,
                       NoteRowTheme* out) {
  // Built in a local first, so that |*out| stays unchanged when the style, the theme name or the
  // note's kind is unknown.
  NoteRowTheme built;
  if (theme.custom_theme == u"on") {
    const bool black = theme.custom_style == u"black";
    // A custom theme has to name one of two styles; any other text fails instead of falling back
    // to one of them.
    if (!black && theme.custom_style != u"white") return false;
    const std::u16string style = black ? u"black" : u"white";
    // The row refers to the colour by name, so the colour is registered under that name before a
    // row uses it.
    RegisterCustomThemeColor(theme.custom_bg_color);
    built.normal_bk = u"white";
    built.hot_bk = u"gray_200";
    built.selected_bk = CustomThemeColorName(theme.custom_bg_color);
    built.text_color = u"textcolor_note_brief_text_black";
    // The style affects the selected row alone: "white" gives the text colour
    // "textcolor_note_brief_text_white" and the padlock "icon_lock_select_white", while the
    // unselected row stays black on white.
    built.selected_text_color = u"textcolor_note_brief_text_" + style;
    built.kind_icon = u"icon_note_type_default";
    built.kind_icon_select = u"icon_note_type_select_" + style;
    built.lock_icon = u"icon_lock";
    built.lock_icon_select = u"icon_lock_select_" + style;
    built.unlock_icon = u"icon_unlock";
    built.unlock_icon_select = u"icon_unlock_select_" + style;
  } else if (!GetBuiltinNoteRowTheme(theme.theme, &built)) {
    return false;
  }
  std::u16string kind_folder;
  if (!KindFolder(note_kind, &kind_folder)) return false;
  built.kind_folder = BaseFolder() + kind_folder;
  built.lock_folder = BaseFolder() + u"private/";
  built.menu_folder = BaseFolder();
  built.menu_prefix = u"btn_menu_";
  *out = std::move(built);
  return true;
}

bool ApplyNoteRowTheme(ui::TreeNode* row, const std::u16string& note_kind,
                       const NoteThemeInfo& theme, int scale) {
  auto built = std::make_shared<NoteRowTheme>();
  if (!row || !BuildNoteRowTheme(note_kind, theme, built.get())) return false;
  ApplyBuiltRowTheme(row, *built, scale);
  // The look is recorded so that content made later is dressed in it and the next FillRow compares
  // against it. The statistics rows have simpler bind data and are passed over.
  if (auto* data = dynamic_cast<NoteRowBindData*>(row->GetUserDataBase())) {
    data->has_look = true;
    data->kind = note_kind;
    data->theme = theme;
    data->scale = scale;
    data->look = std::move(built);
  }
  return true;
}

void UpdateNoteRowLockIcons(ui::TreeNode* row, bool is_private, bool is_locked) {
  // Content still to be made gets its padlocks from ShowMadeNoteRow, which calls this again once
  // the controls exist.
  if (!row || row->IsContentDeferred()) return;
  const char16_t* names[] = {u"bb_lock",
                             u"bb_unlock",
                             u"control_icon_lock_default",
                             u"control_icon_lock_select",
                             u"control_icon_unlock_default",
                             u"control_icon_unlock_select"};
  ui::Control* controls[6];
  for (int i = 0; i < 6; ++i) {
    // All six controls are found before any is changed, so a row lacking one is left as it is, not
    // half updated.
    if (!(controls[i] = row->FindSubControl(names[i]))) return;
  }
  const bool selected = row->IsSelected();
  controls[0]->SetVisible(is_private && is_locked);
  controls[1]->SetVisible(is_private && !is_locked);
  if (!is_private) return;
  // Index 2 starts the locked icons and 4 the unlocked ones, each as default then selected. A
  // private, locked and selected row shows bb_lock, hides control 2 and shows control 3; the
  // unlocked pair is left alone.
  const int first = is_locked ? 2 : 4;
  controls[first]->SetVisible(!selected);
  controls[first + 1]->SetVisible(selected);
}

// Finds only rows made and bound at present. False does not mean that the note is missing from the
// list; EnsureNoteRowVisible goes on to look through the entries.
bool FindNoteRow(ui::TreeView* tree, const NoteIdInfoExType& id, ui::TreeNode** row) {
  return FindMadeNoteRow(tree, id, row);
}

void EnsureNoteRowVisible(const NoteIdInfoExType& id) { EnsureNoteRowVisibleTry(id, 0); }

void InitNoteListPanel(MainForm* form) {
  auto* box = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_briefs"));
  if (!box) return;
  if (ui::Control* show = box->FindSubControl(u"bb_show_collections")) {
    show->AttachClick(OnShowCollectionsClick);
  }
  ui::Control* create = box->FindSubControl(u"bb_create_note");
  ui::Control* create_disabled = box->FindSubControl(u"bb_create_note_disabled");
  if (!create || !create_disabled) return;
  // The enabled and the disabled button stand in for each other, and ShowNoteBriefs decides which
  // one is visible. Both get the same look and click handler.
  for (ui::Control* button : {create, create_disabled}) {
    AttachStateButtonLooks(button);
    button->AttachClick(OnCreateNoteClick);
  }
}

void ShowNoteBriefs(MainForm* form, const CollectionContent& info,
                    const CollectionIdInfoType& collection, const NoteRefInfoType& selection) {
  auto* box = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_briefs")) : nullptr;
  auto* tree = FindBriefsTree(form);
  auto* empty = box ? dynamic_cast<ui::Box*>(box->FindSubControl(u"vbox_no_note_briefs")) : nullptr;
  // A null |form| ends here as well, because the lookups above then give null, so |form| and |box|
  // can be used freely below.
  if (!tree || !empty) return;
  const int scale = form->GetScalePercent();
  if (IsCollectionContentEmpty(info)) {
    // The row window is stopped before the tree is hidden, so that it no longer works on rows of a
    // list that is gone.
    if (TreeRowWindow* window = TreeRowWindow::Find(tree)) window->Stop();
    tree->SetVisible(false);
    empty->SetVisible(true);
    SetSubControlBkImage(empty, u"control_icon_empty", scale, BaseFolder(), u"icon_empty");
  } else {
    // Showing a shown tree would pass the visibility down every row again.
    if (!tree->IsVisibleFlag()) tree->SetVisible(true);
    empty->SetVisible(false);
    auto rows = std::make_shared<NoteRows>();
    rows->form = form;
    rows->fill = std::make_unique<BriefsFill>(form, selection);
    // The window's own list, which only a reload (showing the list again)
    // changes, or a copy of another.
    if (form->IsOwnBriefs(&info)) {
      // The rows use the window's live list instead of a copy, so that the entries
      // CompleteNoteList adds are seen by the next binding.
      rows->list = form->briefs_for_rows();
      rows->complete = [form] { form->CompleteNoteList(); };
    } else {
      // A list from elsewhere may not live as long as the rows, so the NoteRows keeps a copy. It
      // has no |complete|, and its rows are limited to the entries copied.
      rows->own = std::make_unique<CollectionContent>(info);
      rows->list = rows->own.get();
    }
    BuildNoteBriefRows(tree, std::move(rows));
    // A new list starts at its top, whatever the scroll position of the one before.
    tree->HomeUp();
  }
  ui::Control* create = box->FindSubControl(u"bb_create_note");
  ui::Control* create_disabled = box->FindSubControl(u"bb_create_note_disabled");
  if (!create || !create_disabled) return;
  const bool allowed =
      LimitData::CanCreateNoteInCollection(collection, gAppConstants->note_type_normal);
  // Exactly one of the two buttons is visible, so the place of the button is never empty.
  create->SetVisible(allowed);
  create_disabled->SetVisible(!allowed);
}

void MoveNoteToPickedFolder(const FolderIdInfoType& target, const NoteIdInfoExType& note) {
  MainForm* form = FindMainForm();
  // A virtual list has no stored note behind it, so there is nothing to move and the choice is
  // dropped.
  if (form && !note.is_virtual) form->MoveNoteToCollection(target, note.note);
}

void CopyNoteToPickedFolder(const FolderIdInfoType& target, const NoteIdInfoExType& note) {
  MainForm* form = FindMainForm();
  if (form && !note.is_virtual) form->CopyNoteToCollection(target, note.note);
}

}  // namespace zettrapad
