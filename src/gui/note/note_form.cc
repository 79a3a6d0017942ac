/*
 * Runs a note window that shows one entry out of a list of tabs. A window key holds the mode
 * (super-combined, type-combined or single), notes_ holds the tabs, and current_note_ is valid
 * only while no_note_ is false. The paths that change the entry set it first, then reload the
 * theme, then select the tab, since the later steps read what the earlier ones stored. ShowNote
 * draws the result: it hides every content area and then shows the one for the entry's kind. An
 * edited field is made to give up the focus before its note is replaced or the window closes.
 */
#include "src/gui/note/note_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/note_menu_dispatch.h"
#include "src/gui/base/note_tabs.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form_look.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// Which controls each mode shows: super-combined, type-combined, single.
struct ModeRow {
  // The flags are indexed by the mode number ShowModeControls works out, so their order must match
  // it: 0 super-combined, 1 type-combined, 2 single.
  const char16_t* name;
  bool shown[3];
};
// A single window names its note in the header and leaves the tail blank; the combined modes do
// the opposite. Each info box and its blank twin must therefore have opposite flags.
constexpr ModeRow kModeTable[] = {
    {u"hbox_collection_operations", {true, true, false}},
    {u"bb_note_type", {true, false, false}},
    {u"btn_attach_note", {false, false, true}},
    {u"hbox_note_info_for_header", {false, false, true}},
    {u"hbox_blank_note_info_for_header", {true, true, false}},
    {u"hbox_note_info_for_tail", {true, true, false}},
    {u"hbox_blank_note_info_for_tail", {false, false, true}},
    {u"label_title", {false, false, true}},
    {u"vbox_left_tab_panel", {true, true, false}},
    {u"vbox_right_tab_panel", {false, false, false}},
};

// |read| tells a title that could not be read from one that is really empty. For a virtual entry
// the to-do list name is tried first and the general label second.
std::u16string EntryName(const NoteIdInfoExType& note, bool* read) {
  std::u16string name;
  if (note.is_virtual) {
    *read = GetVirtualTodoListNameIfTodo(note.virtual_note, false, &name) ||
            GetVirtualListLabel(note.virtual_note, &name);
  } else {
    *read = GetNoteTitle(note.note, &name);
  }
  return name;
}

}  // namespace

// Local midnight of today, seconds since 1970.
int64_t TodayLocalMidnight() {
  int year = 0, month = 0, day = 0;
  if (!SplitSecondsToDate(GetCurrentSeconds(), &year, &month, &day)) return 0;
  return LocalMidnight(year, month, day);
}

// The read flag is dropped here, so callers get no sign of whether a title was read.
std::u16string GetNoteEntryTitle(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool read = false;
  return EntryName(note, &read);
}

// The random part gives each window its own id, so several note windows can be open at once.
NoteForm::NoteForm()
    : todo_rows_(std::make_unique<NoteTodoList>(this)),
      window_id_(kNoteFormWindowIdPrefix + CreateUuidString()) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Both ends start as not chosen, and the end is tried only after the start converted, so a
  // failed start leaves the range unset.
  export_begin_date_ = kNoDateChosen;
  export_end_date_ = kNoDateChosen;
  // The to-do export range: the seven days ending today.
  const int64_t midnight = TodayLocalMidnight();
  // 518400 is six days of 86400 seconds and 86399 is the last second of a day. If today is the
  // 10th, the range runs from the 4th at 00:00:00 to the 10th at 23:59:59, seven days in all.
  if (UnixTimeToDate(&export_begin_date_, midnight - 518400)) {
    UnixTimeToDate(&export_end_date_, midnight + 86399);
  }
  // Must come before the theme is loaded, which asks GetCurrentNoteRef and would otherwise read an
  // entry that was never set.
  no_note_ = true;
  ReloadNoteTheme();
}

NoteForm::~NoteForm() = default;

LRESULT NoteForm::OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LRESULT result = ScaleFormBase::OnCreate(uMsg, wParam, lParam, bHandled);
  // A layout without the controls the window works with makes no window.
  return setup_failed_ ? -1 : result;
}

// A close goes through only when |closing| is set. Otherwise the message is used up here: the
// window is shown if it was hidden, the user may be asked, and it stays open.
LRESULT NoteForm::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (closing) {
    LeaveEditedField();
    return ScaleFormBase::OnClose(uMsg, wParam, lParam, bHandled);
  }
  if (!IsShown()) ShowWindow(true, true);
  std::u16string never = gAppConstants->setting_off;
  // A setting that cannot be read counts as off, so the question is asked rather than silently
  // dropped.
  if (!Runtime::GetInstance().data_db().GetReconfirmNeverShow(u"note_form_killed", &never)) {
    never = gAppConstants->setting_off;
  }
  if (never == gAppConstants->setting_off) {
    // The answer only stores the setting; it does not close the window.
    ZP_OPEN(ShowNoteFormKilledReconfirm, [](bool store, const std::u16string& value) {
      if (store) Runtime::GetInstance().data_db().SetReconfirmNeverShow(u"note_form_killed", value);
    });
  }
  bHandled = true;
  return 1;
}

LRESULT NoteForm::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Done before the base tears the window down, so the manager no longer holds this form under its
  // key.
  NoteFormManager::GetInstance().ForgetNoteForm(key_, this);
  return ScaleFormBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

void NoteForm::SetSuperCombined() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.is_super_combined) return;
  MakeSuperCombinedWindowKey(&key_);
  ShowModeControls();
}

void NoteForm::SetTypeCombined(const std::u16string& kind_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.is_type_combined) return;
  MakeTypeCombinedWindowKey(kind_key, &key_);
  ShowModeControls();
}

void NoteForm::SetSingleNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A combined window keeps its mode; a single note cannot take it over.
  if (key_.is_super_combined || key_.is_type_combined) return;
  key_.is_super_combined = false;
  key_.is_type_combined = false;
  key_.note_type.clear();
  key_.note = note;
  ShowModeControls();
}

void NoteForm::ShowModeControls() {
  // Super-combined is tested first, so it decides the mode even if the key also has the type flag.
  const int mode = key_.is_super_combined ? 0 : key_.is_type_combined ? 1 : 2;
  for (const ModeRow& row : kModeTable) {
    if (ui::Control* c = FindControl(row.name)) c->SetVisible(row.shown[mode]);
  }
  // Placed after the visibility changes, as the content is laid out around the controls that are
  // now shown.
  RelayoutContent();
  RestorePlacement(false);
}

// With |move| false just the pin state is restored, as after a mode change; with |move| true the
// stored position and size are applied too. If nothing is stored, the first case unpins the window
// and the second may centre it.
void NoteForm::RestorePlacement(bool move) {
  NoteWindowPlacement placement;
  if (!GetNoteWindowPlacement(key_, &placement)) {
    if (!move) ApplyPinState(false);
    if (move && !initialised) CenterWindow();
    return;
  }
  const NotePosition& p = placement.position;
  // A stored size that cannot be a window leaves the layout's size.
  if (move && p.pos_width > 0 && p.pos_height > 0) {
    // Sizes are stored for 100 percent and scaled on use, while the position is taken as it is: a
    // stored width of 300 at 150 percent gives 450.
    const int scale = GetScalePercent();
    MoveWindow(static_cast<int>(p.pos_left), static_cast<int>(p.pos_top),
               ui::MulDiv(static_cast<int>(p.pos_width), scale, 100),
               ui::MulDiv(static_cast<int>(p.pos_height), scale, 100), false);
  }
  ApplyPinState(placement.fixed == gAppConstants->setting_on);
}

void NoteForm::ApplyPinState(bool pinned) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Setting topmost and then clearing it leaves an unpinned window in front of the other normal
  // windows without keeping it there.
  SetTopMost(true);
  if (!pinned) SetTopMost(false);
  // The two containers swap places, so exactly one of pin and unpin is offered.
  if (ui::Control* c = FindControl(u"btn_fix_container")) c->SetVisible(!pinned);
  if (ui::Control* c = FindControl(u"btn_cancel_fix_container")) c->SetVisible(pinned);
}

void NoteForm::SetNotes(const CollectionIdInfoType& collection, const std::u16string& shown_kind,
                        std::vector<NoteIdInfoExType> notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  collection_ = collection;
  note_type_text_ = shown_kind;
  notes_ = std::move(notes);
  // An empty list leaves the old value in current_note_; no_note_ is what marks it as not to be
  // used.
  if (notes_.empty()) {
    no_note_ = true;
  } else {
    SetCurrentNote(notes_.front());
  }
  ReloadNoteTheme();
  RebuildNoteTabs();
  SelectNoteTab();
  // Comes last and moves the window, unlike the call made when the mode was set.
  RestorePlacement(true);
}

// Copies just the half that is_virtual selects and leaves the other half stale, so readers must
// look at is_virtual before they pick a half.
void NoteForm::SetCurrentNote(const NoteIdInfoExType& note) {
  no_note_ = false;
  current_note_.is_virtual = note.is_virtual;
  if (note.is_virtual) {
    current_note_.virtual_note = note.virtual_note;
  } else {
    current_note_.note = note.note;
  }
}

bool NoteForm::IsSameListOrNote(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Two of these lists count as the same even if their filters differ: a's virtual_key is put into
  // a copy of b before comparing, so lists with keys A and B match. Any other virtual entry must
  // match with its key as it is.
  if (IsVirtualTodoListNote(a) && IsVirtualTodoListNote(b)) {
    VirtualNoteIdInfoType other = b.virtual_note;
    other.virtual_key = a.virtual_note.virtual_key;
    return IsSameVirtualNoteId(a.virtual_note, other);
  }
  // A virtual entry never equals a real note, whatever their ids.
  if (a.is_virtual) return b.is_virtual && IsSameVirtualNoteId(a.virtual_note, b.virtual_note);
  return !b.is_virtual && IsSameNoteId(a.note, b.note);
}

bool NoteForm::SelectNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = std::find_if(notes_.begin(), notes_.end(),
                         [&](const NoteIdInfoExType& n) { return IsSameListOrNote(n, note); });
  // An entry that is not among the tabs changes nothing, and the caller is told so.
  if (it == notes_.end()) return false;
  // The tab's select below no longer sees the note change.
  if (no_note_ || !IsSameListOrNote(note, current_note_)) LeaveEditedField();
  // Takes the caller's entry and not the tab found, since the two may differ in virtual_key and
  // the new filter is the one wanted.
  SetCurrentNote(note);
  ReloadNoteTheme();
  // Only a statistic list's new filter changes a tab; selection alone does not.
  if (IsVirtualTodoListNote(note) && IsVirtualTodoListNote(notes_.front()) &&
      notes_.front().virtual_note.virtual_key != note.virtual_note.virtual_key) {
    // The tabs are rebuilt from notes_, so the new key has to be stored there first.
    notes_.front().virtual_note.virtual_key = note.virtual_note.virtual_key;
    RebuildNoteTabs();
  }
  SelectNoteTab();
  return true;
}

void NoteForm::SwitchCollection(const CollectionIdInfoType& collection,
                                const std::u16string& shown_kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A single window has no collection to switch.
  if (!key_.is_super_combined && !key_.is_type_combined) return;
  // NormalizeCollectionId works on its argument, so it is given a copy.
  CollectionIdInfoType checked = collection;
  if (!NormalizeCollectionId(&checked)) {
    // Its folder or team is gone: back to all personal notes, remembered.
    checked = CollectionIdInfoType();
    checked.is_personal_node = true;
    SetCombinedWindowSelectedCollection(key_, checked, shown_kind);
  }
  // Both fields must be set before ReloadNotes, which collects the tabs by them.
  collection_ = checked;
  note_type_text_ = shown_kind;
  SetCombinedWindowSelectedCollection(key_, checked, shown_kind);
  ReloadNotes();
}

bool NoteForm::GetCurrentCollectionEntry(CollectionIdInfoType* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A single window answers false and leaves |out| as it was.
  if (!key_.is_super_combined && !key_.is_type_combined) return false;
  *out = collection_;
  return true;
}

bool NoteForm::CollectNotesOf(const CollectionIdInfoType& collection, const std::u16string& type,
                              bool visible_only, bool with_single,
                              std::vector<NoteIdInfoExType>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  out->clear();
  bool read = true;
  // A single window ignores the collection, type and filters and always yields its one note.
  if (key_.is_super_combined) {
    read = CollectSuperCombinedTabIds(collection, type, visible_only, with_single, out);
  } else if (key_.is_type_combined) {
    read = CollectTypeCombinedTabIds(key_.note_type, collection, visible_only, with_single, out);
  } else {
    NoteIdInfoExType entry;
    entry.note = key_.note;
    out->push_back(entry);
  }
  // The old tabs are handed over so that the filter picked in a statistic list can survive the new
  // collection of entries.
  if (read) KeepStatisticListKey(notes_, out);
  return read;
}

void NoteForm::ReloadNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Collected into a local list, so a failed read leaves the present tabs and note alone.
  std::vector<NoteIdInfoExType> notes;
  if (!CollectNotesOf(collection_, note_type_text_, kVisibleNotesOnly, kWithoutSingleShown, &notes))
    return;
  const bool had_note = !no_note_;
  // A copy, because current_note_ may be overwritten below and is compared with this at the end.
  const NoteIdInfoExType shown = current_note_;
  NoteViewState view;
  // The view is captured while the old content is still shown; once the tabs are rebuilt it would
  // be too late.
  const bool keep_view = had_note && CaptureViewState(false, &view);
  notes_ = std::move(notes);
  // Starts from no note and lets the loop undo that if the shown note is still listed. With tabs
  // A, B, C and B shown, B stays current; if B has gone, the first tab takes over.
  no_note_ = true;
  for (const NoteIdInfoExType& n : notes_) {
    // Sets |shown| and not the listed entry, which keeps the filter the user was looking at.
    if (had_note && IsSameListOrNote(n, shown)) SetCurrentNote(shown);
  }
  if (no_note_ && !notes_.empty()) SetCurrentNote(notes_.front());
  ReloadNoteTheme();
  RebuildNoteTabs();
  SelectNoteTab();
  // Restored only after the content was made anew and only for the same note, since another note's
  // view state would not fit.
  if (keep_view && !no_note_ && IsSameListOrNote(current_note_, shown)) RestoreViewState(view);
}

NoteRefInfoType NoteForm::GetCurrentNoteRef() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref;
  // With no note, the entry in the answer stays at its defaults instead of carrying the last shown
  // note.
  ref.is_none = no_note_;
  if (!no_note_) ref.note_ex = current_note_;
  return ref;
}

bool NoteForm::GetContentTextLimit(int* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // |out| is written only for a normal note; the limit has no meaning for the other kinds.
  if (!IsNormalNoteShown()) return false;
  *out = static_cast<int>(normal_note_text_limit_);
  return true;
}

void NoteForm::ReloadNoteTheme() {
  NoteWindowState state;
  // If the state cannot be read, the theme used so far stays.
  if (GetNoteRefWindowState(GetCurrentNoteRef(), &state)) note_theme_ = ToThemeInput(state);
}

// Does not look at no_note_, so call it only when a note is set.
std::u16string NoteForm::CurrentKind() const {
  return current_note_.is_virtual ? current_note_.virtual_note.note_type
                                  : current_note_.note.note_type;
}

// no_note_ is tested first, as current_note_ may still hold the previous entry.
bool NoteForm::IsNormalNoteShown() const { return !no_note_ && IsNormalNoteKind(current_note_); }

void NoteForm::ShowSelectedNote() {
  // Shown again, the note's rows are made anew: a row typed in saves first.
  LeaveEditedField();
  ShowNote(true);
}

// Giving the focus to the title label takes it from the edited field, which makes that field save.
// With nothing being edited the focus is not moved.
void NoteForm::LeaveEditedField() {
  // Neither a close nor another note shown in the field's place takes the
  // focus by itself.
  if (IsEditingContent() || (todo_rows_ && todo_rows_->IsEditing())) FocusTitleLabel();
}

// |reset_unlock_panel| is true for a newly selected note and false for a mere theme change, which
// must not wipe a password being typed.
void NoteForm::ShowNote(bool reset_unlock_panel) {
  // Shown as soon as this returns: nothing of it waits for another turn.
  tab_note_shown_ = true;
  ShowNoteInfo();
  ApplyThemeToAreas(note_theme_);
  // Everything is hidden first, so that nothing of the previous kind stays visible and each branch
  // below has just its own area to show.
  for (const char16_t* name :
       {u"box_none_mask", u"box_content_for_normal_note", u"lce_double_click_to_new_for_todo_note",
        u"lce_double_click_to_new_for_remind_note", u"lce_double_click_to_new_for_timeaxis_note",
        u"box_private_mask"}) {
    if (ui::Control* c = FindControl(name)) c->SetVisible(false);
  }
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{todo_list_, remind_list_, timeaxis_box_}) {
    if (c) c->SetVisible(false);
  }
  // The lock is looked up only for the user's own real notes; virtual lists and team notes do not
  // get the mask.
  if (!no_note_ && !current_note_.is_virtual && !current_note_.note.is_team &&
      IsNoteLocked(current_note_.note)) {
    FindControl(u"box_private_mask")->SetVisible(true);
    if (reset_unlock_panel) ResetUnlockPanel();
  }
  auto* tail_name = FindControl(u"label_name_for_tail");
  if (no_note_) {
    FindControl(u"box_none_mask")->SetVisible(true);
    ApplyThemeToEmptyMask(note_theme_);
    // Returns here because the kind below would be read from an entry that is not valid.
    if (tail_name) tail_name->SetMouseEnabled(false);
    return;
  }
  const std::u16string kind = CurrentKind();
  // Reads back what was set above, so the lock is not looked up a second time and the mask and
  // list cannot disagree.
  const bool locked = FindControl(u"box_private_mask")->IsVisible();
  if (kind == gAppConstants->note_type_normal) {
    ShowNormalNoteContent(note_theme_);
    ApplyThemeToNormalNote(note_theme_);
  } else if (kind == gAppConstants->note_type_todo) {
    // While the note is locked the list stays hidden and the mask stands in its place; the
    // reminder and time axis branches do the same.
    todo_list_->SetVisible(!locked);
    LoadTodoItems();
    ApplyThemeToTodoList(note_theme_);
  } else if (kind == gAppConstants->note_type_remind) {
    remind_list_->SetVisible(!locked);
    LoadRemindItems();
    ApplyThemeToRemindList(note_theme_);
  } else if (kind == gAppConstants->note_type_timeaxis) {
    timeaxis_box_->SetVisible(!locked);
    LoadTimeAxisItems();
    ApplyThemeToTimeAxisList(note_theme_);
  }
  if (tail_name) tail_name->SetMouseEnabled(!current_note_.is_virtual);
}

// All marks are hidden first and shown again one by one, so each early return below leaves the
// remaining ones hidden.
void NoteForm::ShowNoteInfo() {
  for (const char16_t* name :
       {u"btn_team_for_header", u"btn_locked_for_header", u"btn_unlocked_for_header",
        u"btn_team_for_tail", u"btn_locked_for_tail", u"btn_unlocked_for_tail",
        u"bb_draft_for_normal_note"}) {
    if (ui::Control* c = FindControl(name)) c->SetVisible(false);
  }
  auto* create = FindControl(u"btn_create_item");
  // The tip also decides whether the add button shows: a list that takes no new items leaves it
  // empty. The to-do inbox is the one virtual list that gets a tip.
  std::u16string tip;
  if (!no_note_) {
    const std::u16string kind = CurrentKind();
    if (kind == gAppConstants->note_type_todo &&
        (!current_note_.is_virtual || IsTodoInboxNote(current_note_))) {
      tip = u"添加一条待办事项";
    } else if (kind == gAppConstants->note_type_remind && !current_note_.is_virtual) {
      tip = u"添加一条提醒事项";
    } else if (kind == gAppConstants->note_type_timeaxis && !current_note_.is_virtual) {
      tip = u"添加一条时间轴事项";
    }
  }
  if (create) {
    create->SetVisible(!tip.empty());
    create->SetToolTipText(tip);
  }
  auto* header_name = dynamic_cast<ui::Label*>(FindControl(u"label_name_for_header"));
  auto* tail_name = dynamic_cast<ui::Label*>(FindControl(u"label_name_for_tail"));
  if (no_note_) {
    // Without a note the labels are emptied and the window falls back to the product's name.
    header_name->SetText(u"");
    tail_name->SetText(u"");
    SetText(gAppConstants->product_display_name);
    return;
  }
  bool read = false;
  std::u16string name = EntryName(current_note_, &read);
  // A name that could not be read leaves the previous labels and window title.
  if (!read) return;
  header_name->SetText(name);
  tail_name->SetText(name);
  // The desktop names the window after the note it shows.
  SetText(name.empty() ? gAppConstants->product_display_name : name);
  const bool team =
      current_note_.is_virtual ? current_note_.virtual_note.is_team : current_note_.note.is_team;
  if (team) {
    FindControl(u"btn_team_for_header")->SetVisible(true);
    FindControl(u"btn_team_for_tail")->SetVisible(true);
  }
  if (current_note_.is_virtual) return;
  std::u16string privacy;
  // Privacy is read only for the user's own notes; for a team note the text stays empty and the
  // lock marks are skipped, but the draft check still runs.
  if (!team && !GetUserNotePrivacy(current_note_.note.note_type, current_note_.note.local_note_id,
                                   &privacy)) {
    return;
  }
  if (!team && privacy == gAppConstants->setting_on) {
    const bool locked = IsNoteLocked(current_note_.note);
    // Header and tail get the same mark whatever the mode, as the mode decides which of the two
    // boxes is visible.
    for (const char16_t* name : {u"btn_locked_for_header", u"btn_locked_for_tail"}) {
      FindControl(name)->SetVisible(locked);
    }
    for (const char16_t* name : {u"btn_unlocked_for_header", u"btn_unlocked_for_tail"}) {
      FindControl(name)->SetVisible(!locked);
    }
  }
  if (IsNormalNoteKind(current_note_)) {
    NoteDataRecordEx full;
    // Stored original_content that is not empty is what marks a normal note as having a draft.
    if (GetNormalNoteFullData(current_note_.note, &full) && !full.original_content.empty()) {
      FindControl(u"bb_draft_for_normal_note")->SetVisible(true);
    }
  }
}

void NoteForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A theme change can come before the controls exist, and ShowNote uses several of them without a
  // check.
  if (!initialised_) return;
  ApplyFreeThemeImages();
  ReloadNoteTheme();
  ShowNote(false);
  // Docked at an edge the window has no resize borders, and keeps none.
  const ui::UiRect border = GetSizeBox();
  if (border.left || border.top || border.right || border.bottom) RelayoutContent();
}

void NoteForm::ApplyThemeToAreas(const NoteThemeInput& theme) {
  ApplyNoteLookToWindow(this, GetScalePercent(), theme);
}

void NoteForm::ApplyThemeToNormalNote(const NoteThemeInput& theme) {
  NoteContentColors colors;
  if (!GetNoteContentColors(GetScalePercent(), theme, &colors)) return;
  content_->SetPromptColor(colors.prompt);
  content_->SetBkColor(colors.background);
  // The content is written out and loaded again under the new theme, so text typed since the last
  // save is kept. Colours must be fetched first, as a failure returns before anything is changed.
  LoadNormalNoteContent(SerializeNormalNoteContent(), theme);
}

void NoteForm::OnTeamButtonClick() {
  if (no_note_) return;
  // The team id is taken from the half that is_virtual selects; the other may belong to an earlier
  // note.
  const std::u16string& team =
      current_note_.is_virtual ? current_note_.virtual_note.team_id : current_note_.note.team_id;
  DecisionManagerForMisc::GetInstance().ShowContactsManageWindow(GetOwnerMonitor(), team);
}

// The rows of each kind are built by their own loaders.
void NoteForm::LoadTodoItems() {
  // The done list shows the range last chosen for the export.
  todo_rows_->SetDoneRange(export_begin_date_, export_end_date_);
  // The range has to be set before the load, which builds the rows by it.
  todo_rows_->Load();
}

// Puts the panel back to a masked, empty password, no error and an unticked box. Each control is
// optional, so a layout without one still gets the rest reset.
void NoteForm::ResetUnlockPanel() {
  if (auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"))) {
    password->SetPassword(true);
    password->SetText(u"");
  }
  if (auto* err = dynamic_cast<ui::Label*>(FindControl(u"label_private_err_msg"))) {
    err->SetText(u"");
  }
  if (auto* check = dynamic_cast<ui::CheckBox*>(FindControl(u"ckb_unlock_others"))) {
    check->Selected(false, false);
  }
  // This pair belongs to the masked state set above: whoever changes SetPassword must swap these
  // two as well.
  if (ui::Control* c = FindControl(u"btn_hide_password")) c->SetVisible(true);
  if (ui::Control* c = FindControl(u"btn_show_password")) c->SetVisible(false);
}

}  // namespace zettrapad
