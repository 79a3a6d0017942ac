// The main window's refresh hooks: what is shown, the verdicts on a change,
// the reloads of the note modules and of the calendar and quadrant views,
// and finding a note or an item for the user.
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/window/windows_manager.h"
#include "src/core/app_constants.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// What an open shows before the whole list is read: more than two views of
// rows on the largest screens.
constexpr size_t kFirstPageEntries = 160;

const char16_t* const kQuadrantBoxes[] = {
    u"vbox_important_and_urgent", u"vbox_important_and_not_urgent",
    u"vbox_not_important_and_urgent", u"vbox_not_important_and_not_urgent"};

std::u16string RefreshKindOf(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

// The keys and ids of a long list are enough for the verdicts and the
// selection; the rows read the briefs they show.

bool IsVisible(ui::Window* window, const char16_t* name) {
  ui::Control* control = window->FindControl(name);
  return control && control->IsVisible();
}

std::vector<int> ListScrolls(const std::vector<ui::ListBox*>& lists) {
  std::vector<int> scrolls;
  for (ui::ListBox* list : lists) scrolls.push_back(list->GetScrollPos().cy);
  return scrolls;
}

void RestoreListScrolls(const std::vector<ui::ListBox*>& lists, const std::vector<int>& scrolls) {
  for (size_t i = 0; i < lists.size() && i < scrolls.size(); ++i) {
    lists[i]->SetScrollPosY(scrolls[i]);
  }
}

}  // namespace

// The keys and ids of a long list are enough for the verdicts and the
// selection; the rows read the briefs they show.
bool MainForm::GetContent(const CollectionIdInfoType& collection, const std::u16string& type_key,
                          CollectionContent* out) {
  ++note_list_reads_;
  return GetCollectionContentKeys(MakeNoteListRequest(collection, type_key), out);
}

bool MainForm::IsNoteListShown() { return !IsCalendarViewShown() && !IsQuadrantViewShown(); }

bool MainForm::IsCalendarViewShown() { return IsVisible(this, u"vbox_calendar_view"); }

bool MainForm::IsQuadrantViewShown() { return IsVisible(this, u"vbox_quadrant_view"); }

void MainForm::RefreshUserHeader() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto& refresh = GetMainFormAreaHooks().refresh_user_header;
  if (refresh) refresh(this);
}

int MainForm::GetListScroll(const char16_t* parent, const char16_t* list) {
  ui::Control* found = FindControl(parent);
  auto* box = dynamic_cast<ui::Box*>(found);
  auto* scroll = dynamic_cast<ui::ScrollableBox*>(box ? box->FindSubControl(list) : nullptr);
  return scroll ? scroll->GetScrollPos().cy : 0;
}

void MainForm::SetListScroll(const char16_t* parent, const char16_t* list, int pos) {
  auto* box = dynamic_cast<ui::Box*>(FindControl(parent));
  auto* scroll = dynamic_cast<ui::ScrollableBox*>(box ? box->FindSubControl(list) : nullptr);
  if (scroll) scroll->SetScrollPosY(pos);
}

void MainForm::ReloadCollectionTree() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scroll = GetListScroll(u"vbox_collections", u"tv_collections");
  CollectionsData data;
  if (!LoadCollectionsData(&data)) {
    ShowTip(u"获取数据失败");
    return;
  }
  CollectionIdInfoType checked = collection_;
  const bool survived = NormalizeCollectionId(&checked);
  if (!survived) MakeAllNotesCollectionId(&collection_);
  const auto& rebuild = GetMainFormAreaHooks().rebuild_collection_tree;
  if (rebuild) rebuild(this, data, collection_);
  if (survived) SetListScroll(u"vbox_collections", u"tv_collections", scroll);
}

void MainForm::GetShownNoteState(NoteRefInfoType* ref, bool* still_listed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *ref = current_;
  *still_listed = !current_.is_none && CollectionContentContains(current_.note_ex, briefs_);
  if (*still_listed || current_.is_none || briefs_.entries_left == 0) return;
  CompleteNoteList();
  *still_listed = CollectionContentContains(current_.note_ex, briefs_);
}

void MainForm::CompleteNoteList() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (briefs_.entries_left == 0) return;
  CollectionContent whole;
  if (!GetContent(collection_, module_key_, &whole)) {
    ZLOG_WAR(u"便签列表读取失败, 只有前 {0} 条") << static_cast<int>(briefs_.entries.size());
    return;
  }
  // The page's entries keep what was read of them; a page that is no longer
  // the list's start (a change between the reads) is shown again.
  bool same = whole.entries.size() >= briefs_.entries.size();
  for (size_t i = 0; same && i < briefs_.entries.size(); ++i) {
    same = IsSameNoteId(whole.entries[i].note, briefs_.entries[i].note);
    if (same) whole.entries[i] = std::move(briefs_.entries[i]);
  }
  briefs_ = std::move(whole);
  if (!same) nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] { ReloadNoteList(); }));
}

bool MainForm::ReadShownNoteList() {
  // A list the window does not hold yet (its first, another collection or
  // kind, the order turned) is shown from its first page, as a click waits
  // for it; what needs the rest reads it then. A list held is given to the
  // read: only its changed notes are read again.
  const NoteListRequest request = MakeNoteListRequest(collection_, module_key_);
  if (!IsCollectionContentReadFor(request, briefs_) &&
      GetCollectionContentFirstPage(request, kFirstPageEntries, &briefs_)) {
    return true;
  }
  return GetContent(collection_, module_key_, &briefs_);
}

void MainForm::ReloadNoteList() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scroll = GetListScroll(u"vbox_briefs", u"tv_briefs");
  if (!ReadShownNoteList()) {
    ShowTip(u"获取数据失败");
    return;
  }
  NoteRefInfoType ref;
  bool listed = false;
  GetShownNoteState(&ref, &listed);
  const NoteRefInfoType selected = listed ? ref : GetContentDefaultSelection(briefs_);
  const auto& show = GetMainFormAreaHooks().show_note_briefs;
  if (show) show(this, briefs_, collection_, module_key_, selected);
  if (listed) {
    SetListScroll(u"vbox_briefs", u"tv_briefs", scroll);
  } else {
    ShowNoteInPanel(selected);
  }
}

void MainForm::ReloadNoteListAndSelectDefault() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* briefs_box = dynamic_cast<ui::Box*>(FindControl(u"vbox_briefs"));
  if (!briefs_box || !briefs_box->FindSubControl(u"tv_briefs")) return;
  if (!ReadShownNoteList()) {
    ShowTip(u"获取数据失败");
    return;
  }
  const NoteRefInfoType selected = GetContentDefaultSelection(briefs_);
  const auto& show = GetMainFormAreaHooks().show_note_briefs;
  if (show) show(this, briefs_, collection_, module_key_, selected);
  ShowNoteInPanel(selected);
}

void MainForm::ReloadCurrentNote() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref;
  bool listed = false;
  GetShownNoteState(&ref, &listed);
  if (!listed) {
    ShowNoteInPanel(GetContentDefaultSelection(briefs_));
    return;
  }
  NoteViewStateInfo state;
  if (!CaptureNoteViewState(&state)) {
    ShowTip(u"获取当前便签状态失败");
    return;
  }
  NoteThemeInfo theme;
  if (!GetNoteRefWindowInfo(ref, &theme)) {
    ShowTip(u"获取数据失败");
    return;
  }
  // A load anew would take the focus from an editor the caret rests in.
  const MainNoteKindPanel* panel = ShownKindPanel();
  // The panel reads the look it shows until it took the new one.
  if (panel && panel->reload_in_place && panel->reload_in_place(this, theme)) {
    theme_ = theme;
    return;
  }
  theme_ = theme;
  if (!LoadNoteIntoPanel(ref, theme)) {
    ShowTip(u"加载便签失败");
    return;
  }
  RestoreNoteViewState(state);
}

bool MainForm::CaptureNoteViewState(NoteViewStateInfo* state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* panel = ShownKindPanel();
  if (!panel || !panel->capture_view) return false;
  state->kind = RefreshKindOf(current_.note_ex);
  return panel->capture_view(this, state);
}

void MainForm::RestoreNoteViewState(const NoteViewStateInfo& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* panel = FindMainNoteKindPanel(state.kind);
  if (panel && panel->restore_view) panel->restore_view(this, state);
}

const MainNoteKindPanel* MainForm::ShownKindPanel() {
  if (current_.is_none) return nullptr;
  return FindMainNoteKindPanel(RefreshKindOf(current_.note_ex));
}

bool MainForm::ReadListAgain(const CollectionIdInfoType& collection, CollectionContent* read,
                             const CollectionContent** fresh) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *fresh = &briefs_;
  const NoteListRequest request = MakeNoteListRequest(collection, module_key_);
  // A save of listed notes that keeps their places (typing, a rename) reads
  // those notes into the list shown: a long list, or its first page, is
  // neither read whole nor copied for it.
  if (IsSameCollectionId(collection, collection_) &&
      ReadCollectionContentInPlace(request, &briefs_)) {
    return true;
  }
  CompleteNoteList();
  // Changes that none of its notes is among and that bring none into its
  // folders leave the list shown as it is: a long one is neither copied nor
  // read then.
  if (IsCollectionContentCurrent(request, briefs_)) return true;
  *fresh = read;
  // A copy of the list shown costs less than a whole read of a long list.
  if (IsSameCollectionId(collection, collection_)) *read = briefs_;
  return GetContent(collection, module_key_, read);
}

bool MainForm::CheckCollectionChange(const CollectionIdInfoType& collection,
                                     ReloadVerdict* verdict) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionContent read;
  const CollectionContent* read_again = nullptr;
  if (!ReadListAgain(collection, &read, &read_again)) return false;
  const CollectionContent& fresh = *read_again;
  *verdict = {true, false, false};
  if (&fresh == &briefs_ || IsSameCollectionContent(fresh, briefs_)) return true;
  verdict->list = true;
  if (!current_.is_none) {
    verdict->note = !CollectionContentContains(current_.note_ex, fresh) ||
                    IsVirtualTodoListNote(current_.note_ex);
  } else {
    verdict->note = !IsCollectionContentEmpty(fresh);
  }
  return true;
}

bool MainForm::CheckNotesChange(const std::vector<NoteIdInfoExType>& notes,
                                ReloadVerdict* verdict) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Notes of another space or kind were never listed here and cannot come
  // in: a change of those alone leaves the list as it is, unread (a sync of
  // a team, another account's window), whatever its length.
  std::vector<const NoteIdInfoExType*> touched;
  for (const NoteIdInfoExType& note : notes) {
    if (MayCollectionListNote(collection_, module_key_, note)) touched.push_back(&note);
  }
  CollectionContent read;
  const CollectionContent* read_again = &briefs_;
  if (!touched.empty() && !ReadListAgain(collection_, &read, &read_again)) return false;
  const CollectionContent& fresh = *read_again;
  *verdict = {};
  const bool empty = IsCollectionContentEmpty(fresh);
  if (current_.is_none || empty) {
    verdict->list = verdict->note = !(current_.is_none && empty);
    return true;
  }
  for (const NoteIdInfoExType* changed : touched) {
    const NoteIdInfoExType& note = *changed;
    if (!CollectionContentContains(note, briefs_) && !CollectionContentContains(note, fresh)) {
      continue;
    }
    verdict->list = true;
    if (IsSameNoteIdInfoEx(note, current_.note_ex)) {
      verdict->note = true;
      break;
    }
  }
  return true;
}

bool MainForm::CheckItemsChange(const std::vector<ItemIdInfoExType>& items,
                                ReloadVerdict* verdict) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  verdict->note = false;
  if (current_.is_none) return true;
  const NoteIdInfoExType& shown = current_.note_ex;
  const std::u16string kind = RefreshKindOf(shown);
  if (IsVirtualTodoListNote(shown)) {
    for (const ItemIdInfoExType& item : items) {
      if (item.note_type != kind) continue;
      const bool fits = shown.virtual_note.is_team
                            ? item.item.is_team && item.item.team_id == shown.virtual_note.team_id
                            : !item.item.is_team;
      if (fits) return verdict->note = true;
    }
    return true;
  }
  std::vector<ItemIdInfoType> gone;
  for (const ItemIdInfoExType& item : items) {
    if (item.note_type != kind) continue;
    NoteIdInfoExType owner;
    if (!GetItemNoteIdInfoEx(item, &owner)) {
      gone.push_back(item.item);
    } else if (IsSameNoteIdInfoEx(owner, shown)) {
      return verdict->note = true;
    }
  }
  // A deleted item still listed in the shown note.
  const MainNoteKindPanel* panel = ShownKindPanel();
  if (panel && panel->has_item_row) {
    for (const ItemIdInfoType& item : gone) {
      if (panel->has_item_row(this, item)) return verdict->note = true;
    }
  }
  return true;
}

bool MainForm::TakeItemContent(const NoteIdInfoExType& note, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The note list shows nothing of an item's text; the panel of its kind
  // may show its row.
  const MainNoteKindPanel* panel = ShownKindPanel();
  return panel && panel->take_item_content && RefreshKindOf(current_.note_ex) == item.note_type &&
         panel->take_item_content(this, note, item.item);
}

bool MainForm::IsShownNoteBusy() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* panel = ShownKindPanel();
  return panel && panel->is_busy && panel->is_busy(this);
}

void MainForm::RefreshCalendarFilter() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarFilterState& filter = calendar_filter_;
  if (!IsCalendarFilterValid(filter)) {
    ResetCalendarFilter(&filter);
    SaveCalendarFilter(filter);
    return;
  }
  if (filter.is_all || filter.is_user) return;
  TeamRecord team;
  if (!Runtime::GetInstance().data_db().GetTeam(filter.team_id, &team)) return;
  filter.team_name = team.team_name;
  if (filter.all_crews || filter.not_assigned) return;
  TeamCrewData crew;
  if (!GetTeamCrew(filter.team_id, filter.crew_user_id, &crew)) {
    ResetCalendarMemberFilter(&filter);
    return;
  }
  filter.crew_avatar = crew.avatar;
  filter.crew_display_name = crew.nickname.empty() ? crew.username : crew.nickname;
}

void MainForm::RefreshQuadrantFilter() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsQuadrantFilterValid(quadrant_filter_)) ResetQuadrantFilter(&quadrant_filter_);
}

bool MainForm::CollectQuadrantItemLists(std::vector<ui::ListBox*>* lists) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ui::ListBox*> found;
  for (const char16_t* name : kQuadrantBoxes) {
    auto* box = dynamic_cast<ui::Box*>(FindControl(name));
    auto* list = dynamic_cast<ui::ListBox*>(box ? box->FindSubControl(u"lb_items") : nullptr);
    if (!list) return false;
    found.push_back(list);
  }
  *lists = std::move(found);
  return true;
}

// Reloads the calendar (or quadrant) keeping each list's scroll position;
// an invalid filter is reset first and nothing is kept.
void MainForm::ReloadCalendarView() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (!IsCalendarFilterValid(calendar_filter_)) {
    RefreshCalendarFilter();
    if (areas.reload_calendar) areas.reload_calendar(this);
    return;
  }
  std::vector<ui::ListBox*> lists;
  if (!areas.collect_calendar_item_lists || !areas.collect_calendar_item_lists(this, &lists)) {
    return;
  }
  const std::vector<int> scrolls = ListScrolls(lists);
  if (areas.reload_calendar) areas.reload_calendar(this);
  if (areas.collect_calendar_item_lists(this, &lists)) RestoreListScrolls(lists, scrolls);
}

void MainForm::ReloadQuadrantView() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (!IsQuadrantFilterValid(quadrant_filter_)) {
    RefreshQuadrantFilter();
    if (areas.reload_quadrant) areas.reload_quadrant(this);
    return;
  }
  std::vector<ui::ListBox*> lists;
  if (!CollectQuadrantItemLists(&lists)) return;
  const std::vector<int> scrolls = ListScrolls(lists);
  if (areas.reload_quadrant) areas.reload_quadrant(this);
  if (CollectQuadrantItemLists(&lists)) RestoreListScrolls(lists, scrolls);
}

void MainForm::LocateNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType collection = collection_;
  if (!IsNoteIdInfoExInCollection(note, collection_, module_key_)) {
    if (!GetNoteCollectionId(note, &collection)) {
      ShowTip(u"获取数据失败");
      return;
    }
    if (!IsNoteIdInfoExInCollection(note, collection, module_key_)) return;
  }
  NoteRefInfoType ref;
  WrapNoteIdInfoEx(note, &ref);
  ref.is_none = false;
  NoteThemeInfo theme;
  if (!GetNoteRefWindowInfo(ref, &theme)) {
    ShowTip(u"获取数据失败");
    return;
  }
  collection_ = collection;
  current_ = ref;
  theme_ = theme;
  ReloadAllNoteViews();
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (areas.ensure_collection_visible) areas.ensure_collection_visible(this, collection_);
  if (areas.ensure_note_row_visible) areas.ensure_note_row_visible(this, note);
}

void MainForm::SelectItemOfShownNote(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (current_.is_none || RefreshKindOf(current_.note_ex) != item.note_type) return;
  NoteIdInfoExType owner;
  if (!GetItemNoteIdInfoEx(item, &owner) || !NoteRefEqualsNoteIdInfoEx(current_, owner)) return;
  const MainNoteKindPanel* panel = ShownKindPanel();
  if (panel && panel->select_item) panel->select_item(this, owner, item);
}

}  // namespace zettrapad
