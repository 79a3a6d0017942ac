// The to-do panel: reload, tree fill, looks, width, list state, row search
// and selection, bringing a row into view and the body's visibility.
#include "src/gui/main/items/todo_note_panel.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/base/tree_rows.h"
#include "src/gui/main/items/item_panel_frame.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_collections.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/todo_item_data/todo_item_views.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

constexpr const char16_t* kPanel = u"vbox_todo_note";
// Groups start after the header node.
constexpr int kFirstGroup = 1;
// The skin's font of item texts and the one-line, centred prompt.
constexpr int kContentFontIndex = 1;

// Pairs a virtual list's key with its label in the tail. ShowVirtualList compares the key text
// exactly, so the spelling here is part of the match.
const char16_t* const kTipLabels[][2] = {
    {u"today", u"label_tips_for_today_note"},   {u"yestoday", u"label_tips_for_yestoday_note"},
    {u"future", u"label_tips_for_future_note"}, {u"assign_me", u"label_tips_for_assign_me_note"},
    {u"done", u"label_tips_for_done_note"},
};

using gui_shortcuts::IsOn;

// Completed and abandoned items count alike: both get the check mark, the strike-out and the
// finished text colour.
bool IsFinished(const TodoItemData::TodoItemCommonData& item) {
  return IsOn(item.done) || IsOn(item.closed);
}

// Null both when nothing has that name and when the control found is not a box.
ui::Box* NearestSubBox(ui::Box* parent, const char16_t* name) {
  return dynamic_cast<ui::Box*>(FindNearestSubControl(parent, name));
}

using gui_shortcuts::ContentOf;

bool ShowsTodoList(MainForm* form, NoteIdInfoExType* shown) {
  return GetShownNote(form, shown) && IsTodoNoteKind(*shown);
}

// Numbers belong to the rows of a real note; virtual lists show none even with the setting on.
bool LineNumbersShown(const NoteIdInfoExType& note) {
  return !note.is_virtual && IsOn(Runtime::GetInstance().app_config().show_todo_item_line_num);
}

// What the fill of a whole list reads once for all its rows: the keys of
// the items' edit journals (none: unknown, each row asks) and today.
struct ListFill {
  // An empty set and no set differ: the empty set says that no item has a journal, so no row asks,
  // while a missing one says that the keys could not be read.
  std::optional<std::unordered_set<std::u16string>> journals;
  DateIdInfo today;
};

// Holds a value only while a ListFillScope lives. Its readers must cope with an empty one by
// asking for the data themselves.
std::optional<ListFill>& CurrentListFill() {
  static auto* fill = new std::optional<ListFill>;
  return *fill;
}

// Rows filled while it lives share one ListFill.
class ListFillScope {
 public:
  ListFillScope() {
    ListFill fill;
    std::unordered_set<std::u16string> keys;
    // The keys are taken over only when the read succeeded, so a failed read is not mistaken for a
    // list without journals.
    if (ReadTodoItemEditJournalKeys(&keys)) fill.journals = std::move(keys);
    fill.today = GetTodayDate();
    CurrentListFill() = std::move(fill);
  }
  // Empties the shared value whatever was there before, so scopes must not nest: the end of an
  // inner one would take the data from the outer one. FillWindowRows therefore opens one only when
  // none is open.
  ~ListFillScope() { CurrentListFill().reset(); }
  ListFillScope(const ListFillScope&) = delete;
  ListFillScope& operator=(const ListFillScope&) = delete;
};

// The note whose rows the tree holds: a refill of the same note keeps its
// new rows not stored yet, another note's does not.
bool FillsSameNote(const NoteIdInfoExType& note) {
  // Each call also records |note|, so a second call within the same fill would answer true. Call
  // it once per fill and pass the answer on.
  static auto* filled = new NoteIdInfoExType;
  const bool same = IsSameNoteIdInfoEx(*filled, note);
  *filled = note;
  return same;
}

bool MayHaveEditJournal(const ItemIdInfoType& item) {
  const std::optional<ListFill>& fill = CurrentListFill();
  // Answers false only when the keys are known and this item's is not among them; in all other
  // cases the row has to try the journal itself.
  return !fill || !fill->journals || fill->journals->contains(TodoItemEditJournalKey(item));
}

// Whether the item's check box can be clicked: a finished item may be
// reopened, an open one completed today.
bool IsCheckBoxEnabled(const TodoItemData::ItemCommonExData& item) {
  ItemOperationInfoType request;
  const ItemIdInfoExType id{gAppConstants->note_type_todo, item.item};
  if (IsFinished(item)) {
    MakeItemOperation(&request, kItemOprUndoCompleteItem, id);
  } else {
    const std::optional<ListFill>& fill = CurrentListFill();
    // Inside a list fill the rows share one date, which saves a lookup for each row and judges the
    // whole list by the same day.
    MakeItemOperationWithDate(&request, id, false, false, fill ? fill->today : GetTodayDate());
  }
  return LimitData::CanDoTodoItemOperation(request, item);
}

// Strike-out over the whole text, or none; the selection ends collapsed.
void ApplyRichEditStrikeOut(ui::RichEdit* edit, bool strike) {
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof(cf);
  // The mask names the strike-out alone, so the colour and font of the text stay as they are.
  cf.dwMask = CFM_STRIKEOUT;
  cf.dwEffects = strike ? CFE_STRIKEOUT : 0;
  // SCF_SELECTION formats just the selection, so the whole text has to be selected before the
  // message is sent.
  edit->SetSel(0, -1);
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  edit->SetSel(-1, 0);
}

// The same number for equal row themes, one after the other.
uint64_t TodoRowThemeNumber(const TodoItemRowTheme& theme) {
  static auto* last = new TodoItemRowTheme;
  static uint64_t number = 0;
  // Only the last theme is remembered: themes A, A, B, A give 1, 1, 2, 3. Going back to an earlier
  // theme thus gives a new number, and rows are coloured again. The test for 0 makes the first
  // call count even when its theme equals a default one.
  if (number == 0 || !(theme == *last)) {
    *last = theme;
    ++number;
  }
  return number;
}

// The text's colour and strike-out, which a new text loses.
void ApplyTodoRowTextLook(ui::RichEdit* content, bool finished, const TodoItemRowTheme& t) {
  // Finished rows take the done colour and the strike-out together. Run this after each change of
  // the text, since setting a text drops both.
  ApplyRichEditTextColor(content, finished ? t.done_text : t.undone_text);
  ApplyRichEditStrikeOut(content, finished);
}

using gui_shortcuts::AccountNoteFont;

// The text of a header or group node in the note font.
void SetNodeTitle(MainForm* form, ui::Box* node, const std::u16string& text) {
  ui::RichEdit* title = ContentOf(node);
  if (!title) return;
  ApplyNoteFontToRichEdit(title, 96, form->GetScalePercent(), AccountNoteFont());
  title->SetText(text);
}

void ApplyDoneGroupExpandState(ui::MultiSelectTreeNode* group, const NoteIdInfoExType& note) {
  // The stored state applies to real notes and the inbox. The finished group of other virtual
  // lists keeps the state it has.
  if (note.is_virtual && !IsTodoInboxNote(note)) return;
  std::u16string value = gAppConstants->setting_on;
  {
    DataDB& db = Runtime::GetInstance().data_db();
    // The lock covers the read alone and is released before the tree is touched.
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    if (!db.GetMiscTrigger(gAppConstants->trigger_expand_done_todo_item, &value)) {
      // The failed call may have written to |value|, so the default is set again: without a stored
      // state the group is expanded.
      value = gAppConstants->setting_on;
    }
  }
  group->SetExpand(IsOn(value));
  UpdateExpandMarks(group);
}

// The header node at index 0 of the root, made with its handlers when new.
ui::MultiSelectTreeNode* HeaderNode(ui::MultiSelectTreeNode* root, bool bind_export) {
  ui::MultiSelectTreeNode* header = nullptr;
  bool made = false;
  if (!GetOrCreateMultiSelectChildNode(root, 0, CreateTodoDateSettingItemNode, &header, &made)) {
    return nullptr;
  }
  // The node is reused by later fills, so handlers are attached at its creation only; attaching on
  // each fill would add them again.
  if (made) {
    header->AttachClick(TodoNotePanel::OnDateHeaderClick);
    if (ui::Control* download = header->FindSubControl(u"bb_download"); download && bind_export) {
      download->AttachClick(TodoNotePanel::OnExportButtonClick);
    }
  }
  return header;
}

// Returns the group node at |index|, reusing the one there. The click handler is attached only
// when the node was made by this call. Null means that no node could be had, and callers end their
// fill there.
ui::MultiSelectTreeNode* GroupNode(ui::MultiSelectTreeNode* root, int index) {
  ui::MultiSelectTreeNode* group = nullptr;
  bool made = false;
  if (!GetOrCreateMultiSelectChildNode(root, index, CreateItemSpliterNode, &group, &made)) {
    return nullptr;
  }
  if (made) group->AttachClick(TodoNotePanel::OnGroupNodeClick);
  return group;
}

// Reads the two groups of a real note or of an ordinary virtual list.
bool ReadTwoGroups(const NoteIdInfoExType& note, TodoItemGroups* out) {
  if (note.is_virtual) {
    // The callers use exactly an open and a finished group, so a grouping of any other size counts
    // as a failed read.
    if (!GroupTodoItemsByDate(note, out) || out->size() != 2) return false;
  } else {
    // The first group holds the open items and keeps an empty label; only the finished group is
    // named.
    TodoItemGroups groups(2);
    groups[1].label = u"已完成 / 已放弃";
    // The same setting decides in FillTwoGroups whether a real note's finished group is shown, so
    // both must follow it together.
    const bool split = IsOn(Runtime::GetInstance().app_config().auto_arrange_todo_item);
    if (!GetTodoItemsOfNote(note.note, split, &groups[0].items, &groups[1].items)) return false;
    *out = std::move(groups);
  }
  // Only the open group is filtered; the finished items stay complete.
  FilterOverAssignedTodoItems(&(*out)[0].items);
  return true;
}

// A list whose open or finished items are too many for a row each: its
// order alone, each row's record read as the row is made. A team's list
// whose assignments over are hidden is read whole, as they are told by
// their records.
bool ReadLongNoteIds(const NoteIdInfoExType& note, std::vector<TodoItemIdGroup>* out) {
  const bool team = note.is_virtual ? note.virtual_note.is_team : note.note.is_team;
  // Answering false sends the caller to ReadTwoGroups, which has the records that the filter
  // needs.
  if (team && !IsOn(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff)) return false;
  std::vector<TodoItemIdGroup> ids;
  // One large group is enough. With a limit of N rows, N open and N finished items are read whole,
  // while one open and N + 1 finished items are read by their ids.
  if (!GroupTodoItemIdsOfNote(note, &ids) || ids.size() != 2 ||
      (ids[0].ids.size() <= TodoRowWindow::kWholeGroupRows &&
       ids[1].ids.size() <= TodoRowWindow::kWholeGroupRows)) {
    return false;
  }
  ids[0].label.clear();
  *out = std::move(ids);
  return true;
}

// How one group of a two-group fill gets its rows.
using GroupRowsFiller = std::function<void(size_t g, ui::MultiSelectTreeNode* group, bool numbers)>;

}  // namespace

void FilterOverAssignedTodoItems(TodoItemList* items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With the setting on, assignments that are over are shown and the list stays as it is.
  if (IsOn(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff)) return;
  std::erase_if(*items, [](const auto& item) { return IsOverAssignedTodoItem(item); });
}

// Opens a fill and must be paired with EndFill. In between, FillWindowRows uses the note and the
// keep_new choice stored here; the note is also used afterwards, when the window moves over a
// filled list.
void TodoPanelRowHost::StartFill(ItemsTreeView* tree, const NoteIdInfoExType& note, bool keep_new) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The row window carries over only when the same tree is refilled for the same note; for another
  // tree or note its place in the list means nothing.
  if (tree != filled_tree_ || !keep_new) window_.Reset();
  filled_tree_ = tree;
  filled_note_ = note;
  keep_new_ = keep_new;
  filling_ = true;
}

ui::MultiSelectTreeView* TodoPanelRowHost::WindowTree() { return TodoNotePanel::FindItemsTree(); }

// Serves two callers: a running fill, and a move of the row window later on. |first| is the index
// of the first of |items| within the whole group.
void TodoPanelRowHost::FillWindowRows(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                      int first, bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form) return;
  // Within a fill the surrounding function already holds the ListFillScope, and the theme is not
  // applied here.
  if (filling_) {
    return TodoNotePanel::FillGroupRange(form, group, items, first, filled_note_, numbers,
                                         keep_new_);
  }
  // A window's move: its rows read what a fill reads once, and wear the
  // shown theme.
  std::optional<ListFillScope> list_fill;
  // Opened only when there is none, because the end of a second scope would empty the first.
  if (!CurrentListFill()) list_fill.emplace();
  // A move of the window is no change of note, so new rows not yet saved are kept.
  TodoNotePanel::FillGroupRange(form, group, items, first, filled_note_, numbers, true);
  TodoItemRowTheme theme;
  // The rows just got new texts, which lose their colour and strike-out, and made rows have no
  // colours yet.
  BuildTodoItemRowTheme(form->shown_theme(), &theme);
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    // Rows that are hidden in the group are passed over.
    if (row->IsOwnVisible()) RefreshTodoRowTheme(row, theme);
  }
}

bool TodoPanelRowHost::EditingRows() { return TodoNotePanel::IsEditing(); }

void TodoPanelRowHost::ClearRowSelection() {
  if (ItemsTreeView* tree = TodoNotePanel::FindItemsTree()) ClearItemRowSelection(tree);
}

int TodoPanelRowHost::WindowViewHeight() {
  MainForm* form = FindMainForm();
  // This is the height of the whole main window and not of the tree; 0 when there is no window.
  return form ? form->GetPos().GetHeight() : 0;
}

int TodoPanelRowHost::WindowScalePercent() {
  MainForm* form = FindMainForm();
  return form ? form->GetScalePercent() : 100;
}

ItemsTreeView* TodoNotePanel::FindItemsTree() { return FindItemsTreeOf(FindMainForm(), kPanel); }

int TodoNotePanel::GetPanelWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* panel = FindItemPanel(FindMainForm(), kPanel);
  // A width of 0 tells FillGroupRange to leave the texts of new rows unfitted; Layout fits them
  // once the panel has a size.
  return panel ? panel->GetPos().GetWidth() : 0;
}

void TodoNotePanel::Show(const NoteIdInfoExType& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (selection.is_virtual) {
    ShowVirtualList(selection);
  } else {
    ShowNote(selection);
  }
}

// Checks the parts and reads the data before changing anything visible, so a missing control or a
// failed read leaves the panel as it was.
void TodoNotePanel::ShowNote(const NoteIdInfoExType& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  if (selection.is_virtual || selection.note.note_type != gAppConstants->note_type_todo ||
      !FindItemPanelArea(form, kPanel, &area) || !area.panel->FindSubControl(u"btn_name") ||
      !FindItemsTreeIn(area.panel)) {
    return;
  }
  NoteViewInfo view;
  TodoItemGroups groups;
  std::vector<TodoItemIdGroup> ids;
  if (!GetTodoNoteViewData(selection.note, &view)) return;
  // The list by ids is tried first. False covers a short list as well as a failed read, and the
  // whole read then decides whether there is anything to show.
  const bool long_note = ReadLongNoteIds(selection, &ids);
  if (!long_note && !ReadTwoGroups(selection, &groups)) return;
  area.panel->SetFadeVisible(true);
  const NoteIdInfoType& note = selection.note;
  // The mask is for a personal note that is marked private and locked at present. The lock is
  // asked last, so other notes do not reach that call.
  area.mask->SetFadeVisible(!note.is_team && view.privacy == u"on" && IsNoteLocked(note));
  if (ui::Control* name = area.panel->FindSubControl(u"btn_name")) name->SetFadeVisible(true);
  SetSubButtonText(area.panel, u"btn_name", view.title);
  if (long_note) {
    FillTreeIds(form, selection, std::move(ids));
  } else {
    FillTree(form, selection, groups);
  }
  // Has to follow both the mask and the fill, as it reads the mask's visibility and looks for rows
  // in the tree.
  UpdateBodyVisibility();
  ShowRealNoteTail(area.tail, view.top_at, view.privacy, gAppConstants->note_type_todo);
}

// Shows a list gathered from several notes. The done list has a header, its own date range and one
// group for each entry it gets; the other keys share the layout of an open and a finished group.
// The title button and the privacy mask are hidden, since they belong to a single note.
void TodoNotePanel::ShowVirtualList(const NoteIdInfoExType& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  if (!selection.is_virtual || selection.virtual_note.note_type != gAppConstants->note_type_todo ||
      !FindItemPanelArea(form, kPanel, &area)) {
    return;
  }
  ui::Control* name = area.panel->FindSubControl(u"btn_name");
  if (!name || !FindItemsTreeIn(area.panel)) return;
  area.panel->SetFadeVisible(true);
  area.mask->SetFadeVisible(false);
  name->SetFadeVisible(false);
  const AppConstants& k = *gAppConstants;
  const std::u16string key = GetVirtualNoteKey(selection);
  if (key == k.virtual_key_done) {
    std::u16string header;
    TodoItemGroups groups;
    // The range is the one kept by the form, and only the done list uses it.
    const DateIdInfo begin = form->todo_range_begin();
    const DateIdInfo end = form->todo_range_end();
    if (GetDoneTodoListGroups(selection, &header, DateStartSeconds(begin), DateEndSeconds(end),
                              &groups)) {
      FillDoneTree(form, selection, header, groups);
    }
  } else if (key == k.virtual_key_today || key == k.virtual_key_expired ||
             key == k.virtual_key_future || key == k.virtual_key_assign_me ||
             key == k.virtual_key_todo_box) {
    TodoItemGroups groups;
    std::vector<TodoItemIdGroup> ids;
    if (ReadLongNoteIds(selection, &ids)) {
      FillTreeIds(form, selection, std::move(ids));
    } else if (ReadTwoGroups(selection, &groups)) {
      FillTree(form, selection, groups);
    }
  } else {
    // For an unknown key the rows and the tail keep what they showed.
    return;
  }
  UpdateBodyVisibility();
  ui::Box* tail = area.tail;
  tail->SetFadeVisible(true);
  ui::Box* tips = NearestSubBox(tail, u"hbox_tips");
  ui::Control* functions = tail->FindSubControl(u"hbox_functions");
  ui::Control* more = tail->FindSubControl(u"bb_more");
  ui::Control* program = tail->FindSubControl(u"hbox_zettrapad");
  ui::Box* create = NearestSubBox(tail, u"hbox_create_item");
  if (!tips || !functions || !more || !program || !create) return;
  // The inbox is virtual but takes new items, so its tail has the create area, "more" and the
  // product mark, as a real note's has. Other lists show a tip instead.
  const bool inbox = key == k.virtual_key_todo_box;
  tips->SetFadeVisible(!inbox);
  if (!inbox) {
    for (const auto& [tip_key, label] : kTipLabels) {
      // All labels are looked up before the first one changes, so a missing label does not leave
      // the tips half switched.
      if (!tips->FindSubControl(label)) return;
    }
    for (const auto& [tip_key, label] : kTipLabels) {
      // Each label is set, not just the matching one, so the tip of the list shown before goes
      // away.
      tips->FindSubControl(label)->SetFadeVisible(key == tip_key);
    }
  }
  functions->SetFadeVisible(false);
  more->SetFadeVisible(inbox);
  program->SetFadeVisible(inbox);
  create->SetFadeVisible(inbox);
  SetCreateItemTip(create, k.note_type_todo);
}

namespace {

// The header hidden and the open and finished groups under |labels|, each
// group's rows by |fill|.
void FillTwoGroups(MainForm* form, const NoteIdInfoExType& note,
                   const std::array<std::u16string, 2>& labels, const GroupRowsFiller& fill) {
  // The common frame of both two-group fills. |fill| is called once for each group, between
  // StartFill and EndFill, and has to finish its work during the call.
  ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
  if (!tree) return;
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  ui::MultiSelectTreeNode* header = HeaderNode(root, true);
  if (!header) return;
  // The hidden header keeps index 0, so groups start at kFirstGroup in each kind of list.
  header->SetVisible(false);
  const bool auto_arrange = IsOn(Runtime::GetInstance().app_config().auto_arrange_todo_item);
  // Has to live until the last group is filled, because the rows read today's date and the journal
  // keys through it.
  const ListFillScope list_fill;
  TodoPanelRowHost& host = TodoPanelRowHost::Get();
  // Evaluated here once, since FillsSameNote also records the note. True keeps the new rows that
  // are not saved yet.
  host.StartFill(tree, note, FillsSameNote(note));
  int filled = kFirstGroup;
  for (size_t g = 0; g < labels.size(); ++g, ++filled) {
    ui::MultiSelectTreeNode* group = GroupNode(root, filled);
    if (!group) break;
    // The open group is always visible and expanded. Its node's own content is switched off, so
    // its rows stand without a title line.
    if (g == 0) {
      group->SetVisible(true);
      group->SetExpand(true);
      ShowRowContent(group, false);
    } else {
      // A real note without automatic arranging has no visible finished group; a virtual list
      // shows it regardless of the setting.
      group->SetVisible(note.is_virtual || auto_arrange);
      ShowRowContent(group, true);
      ApplyDoneGroupExpandState(group, note);
    }
    SetNodeTitle(form, group, labels[g]);
    UpdateExpandMarks(group);
    // Only open items of a real note are numbered.
    fill(g, group, g == 0 && LineNumbersShown(note));
  }
  host.EndFill();
  // Removes the groups left by a longer list. After a done list with five groups at 1 to 5, this
  // fill uses 1 and 2, and the nodes from 3 on are retired.
  RetireMultiSelectChildNodesFrom(root, filled);
  tree->Arrange();
}

}  // namespace

void TodoNotePanel::FillTree(MainForm* form, const NoteIdInfoExType& note,
                             const std::vector<TodoItemGroup>& groups) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (groups.size() != 2) return;
  FillTwoGroups(form, note, {groups[0].label, groups[1].label},
                [&](size_t g, ui::MultiSelectTreeNode* group, bool numbers) {
                  // Capturing |groups| by reference is enough, because FillTwoGroups calls this
                  // before it returns.
                  TodoPanelRowHost::Get().Window().FillItems(group, groups[g].items, numbers);
                });
}

void TodoNotePanel::FillTreeIds(MainForm* form, const NoteIdInfoExType& note,
                                std::vector<TodoItemIdGroup> groups) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (groups.size() != 2) return;
  FillTwoGroups(
      form, note, {groups[0].label, groups[1].label},
      [&](size_t g, ui::MultiSelectTreeNode* group, bool numbers) {
        // Each index is visited once, so its ids can be moved out. A failure is reported, and the
        // fill goes on with the next group.
        if (!TodoPanelRowHost::Get().Window().FillIds(group, std::move(groups[g].ids), numbers)) {
          ShowMainFormTip(u"获取数据失败");
        }
      });
}

// Fills the list of finished items: a visible header with |header_text| and one group per entry,
// in the given order and without line numbers. It follows the same order as FillTwoGroups: scope,
// StartFill, groups, EndFill, retiring, arranging.
void TodoNotePanel::FillDoneTree(MainForm* form, const NoteIdInfoExType& note,
                                 const std::u16string& header_text,
                                 const std::vector<TodoItemGroup>& groups) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return;
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  ui::MultiSelectTreeNode* header = HeaderNode(root, false);
  if (!header) return;
  header->SetVisible(true);
  SetNodeTitle(form, header, header_text);
  const ListFillScope fill;
  const bool keep_new = FillsSameNote(note);
  TodoPanelRowHost::Get().StartFill(tree, note, keep_new);
  int filled = kFirstGroup;
  for (const TodoItemGroup& items : groups) {
    ui::MultiSelectTreeNode* group = GroupNode(root, filled);
    // Ending early leaves |filled| at the first index without a filled group, so the retiring
    // below still starts at the right node.
    if (!group) break;
    group->SetVisible(true);
    ShowRowContent(group, true);
    FillGroup(form, group, items, false);
    ++filled;
  }
  TodoPanelRowHost::Get().EndFill();
  RetireMultiSelectChildNodesFrom(root, filled);
  tree->Arrange();
}

void TodoNotePanel::FillGroup(MainForm* form, ui::MultiSelectTreeNode* group,
                              const TodoItemGroup& items, bool line_numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetNodeTitle(form, group, items.label);
  UpdateExpandMarks(group);
  // The rows go through the window, which decides how many are made and calls back into
  // FillWindowRows.
  TodoPanelRowHost::Get().Window().FillItems(group, items.items, line_numbers);
}

// Brings the rows of |group| in line with |items|, a run of the group's list that starts at index
// |first|. Existing rows are reused, missing ones made and the rest retired. With |first| 40 and
// three items, the rows are numbered 41, 42 and 43.
void TodoNotePanel::FillGroupRange(MainForm* form, ui::MultiSelectTreeNode* group,
                                   const TodoItemList& items, int first,
                                   const NoteIdInfoExType& note, bool line_numbers, bool keep_new) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int width = GetPanelWidth();
  TodoGroupRefill refill(group, items, keep_new);
  int index = first;
  for (const TodoItemData::ItemCommonExData& item : items) {
    ui::MultiSelectTreeNode* row = refill.Next();
    // No row left to reuse for this item, so one is made at the place the refill names.
    if (!row) {
      row = CreateTodoItemNode();
      if (!row) break;
      if (!group->AddChildNodeAt(row, static_cast<size_t>(refill.Place()))) {
        // The tree did not take the row, so it is still owned here. The remaining items get no
        // rows in this pass.
        delete row;
        break;
      }
      // The refill keeps count of places, so it must be told of the inserted row before it is
      // asked for the next one.
      refill.Added();
      BindRowEvents(row);
      // Only made rows need fitting here; reused ones were fitted when made or by the last Layout.
      if (width > 0) FitTodoRowTextWidth(row, width);
    } else if (const TodoItemBindData* old = BindingOfRow(row); old && old->is_new) {
      // A new row whose item the list now holds becomes its saved row.
      UnbindNewRowEvents(row);
      BindRowEvents(row);
      if (auto* check = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete"))) {
        check->SetEnabled(true);
      }
    }
    row->SetVisible(true);
    auto* binding = new TodoItemBindData;
    // The record of the applied theme moves to the new binding. Without it a reused row would
    // count as uncoloured and go through the full colouring on each refill.
    if (TodoItemBindData* old = BindingOfRow(row)) binding->themed = old->themed;
    binding->item_id = item.item;
    binding->row_number = index + 1;
    binding->top_at = item.top_at;
    binding->sort = item.sort;
    // Set before FillRow, which stores the row's look in the binding it finds. |old| must not be
    // used after this.
    row->SetUserDataBase(binding);
    FillRow(form, row, item, note, line_numbers, index + 1);
    ++index;
  }
  // Rows that no item claimed are retired; |keep_new| told the refill whether unsaved new rows are
  // among those to keep.
  refill.RetireRest([](ui::MultiSelectTreeNode* row) { RetireTreeRow(row); });
}

// Writes one item's record into a row that already has its binding. The text it sets has neither
// the theme's colour nor the strike-out, so RefreshTodoRowTheme must follow wherever the whole
// tree is not themed afterwards.
void TodoNotePanel::FillRow(MainForm* form, ui::Box* row,
                            const TodoItemData::ItemCommonExData& item,
                            const NoteIdInfoExType& note, bool line_numbers, int line_number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = ContentOf(row);
  if (!content) return;
  const int scale = form->GetScalePercent();
  // Also records priority, enabled, done and abandoned in the binding, which RefreshTodoRowTheme
  // needs later.
  RefreshTodoCheckBox(row, scale, item);
  content->SetFont(u"system_14");
  content->Invalidate();
  auto* check = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete"));
  ui::Control* draft = row->FindSubControl(u"bb_draft");
  if (!check || !draft) return;
  const auto session = Runtime::GetInstance().GetSession();
  // Without a session the folder is empty, and the text is still shown.
  const std::u16string images =
      session ? nbase::Utf8ToWide(session->account_image_folder) : std::u16string();
  std::u16string content_json = item.content;
  std::u16string journal;
  // A journal left by a killed program is the text the user last saw.
  if (MayHaveEditJournal(item.item) && TakeTodoItemEditJournal(item.item, item.content, &journal)) {
    content_json = journal;
    // The journal's text is stored as the item's content too, so the data catches up with what the
    // row shows. If the save fails, the user gets the message and the row keeps the journal's
    // text.
    ModifyTodoItem(
        [](bool ok, const std::u16string& message) {
          if (!ok) ShowMainFormTip(message);
        },
        item.item, journal, true);
  }
  ShowItemContentWithNumber(row, content_json, 96, line_numbers, line_number, scale,
                            AccountNoteFont(), images,
                            [](const std::u16string&) { ShowMainFormTip(u"解析图片失败"); });
  row->Arrange();
  check->SetCheck(IsFinished(item), false);
  // Otherwise undo in this editor could lead back to the text the row held before, which may
  // belong to another item.
  content->SendMessage(EM_EMPTYUNDOBUFFER);
  ShowTodoItemDescriptions(row, item, note);
  SetTodoCheckBoxTip(row, item);
  if (ui::Control* holder = row->FindSubControl(u"box_draft")) {
    // The draft mark stands for an item that still carries an original content beside its current
    // one. Holder and button are set both ways, because a reused row may show the mark of its
    // former item.
    holder->SetVisible(!item.original_content.empty());
  }
  draft->SetVisible(!item.original_content.empty());
}

bool TodoNotePanel::OnGroupNodeClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender);
  if (!node) return true;
  UpdateExpandMarks(node);
  NoteIdInfoExType shown;
  // The state is stored for the same lists for which ApplyDoneGroupExpandState reads it; a click
  // in another virtual list changes only the view.
  if (ShowsTodoList(FindMainForm(), &shown) && (!shown.is_virtual || IsTodoInboxNote(shown))) {
    SetDoneTodoItemsExpanded(node->IsExpand());
  }
  return true;
}

// Gives the rows from |first_index| on the numbers from |first_number| on and refills them. With
// index 2 and number 3, the rows at 2, 3 and 4 become 3, 4 and 5.
void TodoNotePanel::RenumberRows(ui::MultiSelectTreeNode* group, int first_index,
                                 int first_number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  NoteIdInfoExType shown;
  if (!group || !ShowsTodoList(form, &shown)) return;
  TodoItemRowTheme theme;
  BuildTodoItemRowTheme(form->shown_theme(), &theme);
  int number = first_number;
  for (int i = first_index; i < group->GetChildNodeCount(); ++i, ++number) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    TodoItemBindData* binding = BindingOfRow(row);
    // The first child without a binding ends the bound rows of the group.
    if (!binding) break;
    binding->row_number = number;
    TodoItemData::ItemCommonExData item;
    // A row whose record cannot be read keeps its old content, but it has its number already and
    // the count goes on, so the rows after it are still right.
    if (!GetTodoItemData(binding->item_id, &item)) continue;
    RefillRow(form, row, item, shown, theme, number);
  }
}

void TodoNotePanel::RefillRow(MainForm* form, ui::MultiSelectTreeNode* row,
                              const TodoItemData::ItemCommonExData& item,
                              const NoteIdInfoExType& shown, const TodoItemRowTheme& theme,
                              int number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillRow(form, row, item, shown, LineNumbersShown(shown), number);
  // Comes second, because the fill replaces the text and records the look that this call uses.
  RefreshTodoRowTheme(row, theme);
}

// Refreshes one row in place of reloading the list. True means that the change needs nothing more
// here; false leaves it to the ordinary handling of a changed note.
bool TodoNotePanel::TakeItemContent(const NoteIdInfoExType& note, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  NoteIdInfoExType shown;
  if (!tree || !ShowsTodoList(form, &shown)) return false;
  ui::MultiSelectTreeNode* row = FindItemRow(tree, item);
  const TodoItemBindData* binding = BindingOfRow(row);
  // A text shows nowhere else: another list without its row has nothing to
  // take, but the note's own list without it is read again.
  if (!binding) return !IsSameNoteIdInfoEx(shown, note);
  // The row the caret is in, or one whose item is still asked for, goes the
  // way of any change of the note: held back while it is edited.
  ui::RichEdit* content = ContentOf(row);
  if (binding->is_new || binding->creating || !content || content->IsFocused()) return false;
  TodoItemData::ItemCommonExData stored;
  // False here as well: without the record the row cannot be brought up to date alone.
  if (!GetTodoItemData(item, &stored)) return false;
  TodoItemRowTheme theme;
  BuildTodoItemRowTheme(form->shown_theme(), &theme);
  RefillRow(form, row, stored, shown, theme, binding->row_number);
  // The new text may have another height, so the rows below have to be placed again.
  tree->Arrange();
  return true;
}

void TodoNotePanel::ApplyTheme(const NoteIdInfoExType& selection, const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  // |theme| is applied to this panel only for a to-do selection; for other kinds nothing is
  // touched.
  if (!IsTodoNoteKind(selection) || !FindItemPanelArea(form, kPanel, &area)) return;
  ItemsTreeView* tree = FindItemsTreeIn(area.panel);
  auto* tips = dynamic_cast<ui::RichEdit*>(FindNearestSubControl(area.panel, u"re_empty_tips"));
  if (!tree || !tips) return;
  const int scale = form->GetScalePercent();
  TodoNotePanelTheme colors;
  BuildTodoNotePanelTheme(theme, &colors);
  area.panel->SetBkColor(colors.background);
  // An empty name colour leaves both the title and the empty-list prompt in their present colours.
  if (!colors.name_text.empty()) {
    SetSubButtonTextColor(area.panel, u"btn_name", colors.name_text);
    tips->SetTextColor(colors.empty_prompt_text);
  }
  TodoItemRowTheme rows;
  BuildTodoItemRowTheme(theme, &rows);
  // Reaches the header, the groups and their bound rows, so this call also colours rows that a
  // fill has just written.
  ApplyTodoItemTreeTheme(tree, scale, rows);
  ApplyPrivateMaskTheme(dynamic_cast<ui::Box*>(area.mask), theme, scale);
  ApplyNoteHeaderTheme(area.header, scale, false, theme);
  ApplyNoteTailTheme(area.tail, scale, theme);
  ApplyTextCounterColours(NearestSubBox(area.note_area, u"box_todo_item_text_info"), theme);
}

bool TodoNotePanel::Layout() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Box* panel = FindItemPanel(form, kPanel);
  if (!panel) return false;
  const int width = panel->GetPos().GetWidth();
  // The panel has not been laid out yet; false tells the caller that nothing was fitted.
  if (width < 1) return false;
  if (ui::Control* name = panel->FindSubControl(u"btn_name")) {
    // The panel's width is in scaled pixels and the fixed width is given unscaled: 300 pixels at
    // 150 percent become 200.
    const int fixed = ui::MulDiv(width, 100, form->GetScalePercent());
    // Setting the width only when it differs spares needless layout work.
    if (name->GetFixedWidth() != fixed) name->SetFixedWidth(fixed);
  }
  ForEachBoundRow<TodoItemBindData>(FindItemsTreeIn(panel), kFirstGroup,
                                    [width](ui::MultiSelectTreeNode* row, auto*) {
                                      FitTodoRowTextWidth(row, width);
                                      return true;
                                    });
  panel->Arrange();
  return true;
}

bool TodoNotePanel::CaptureListState(ItemListState* state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return false;
  // Filled as a local and moved out at the end, so a failure midway leaves |state| unchanged.
  ItemListState captured;
  captured.kind = gAppConstants->note_type_todo;
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  for (int g = kFirstGroup; g < root->GetChildNodeCount(); ++g) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(g);
    // Stops at the first hidden group, such as the finished group of a note without automatic
    // arranging.
    if (!group->IsVisibleFlag()) break;
    ui::RichEdit* title = ContentOf(group);
    if (!title) return false;
    captured.groups.emplace_back(title->GetText(), group->IsExpand());
  }
  CollectSelectedItems(tree, &captured.selected);
  captured.scroll_x = tree->GetScrollPos().cx;
  captured.scroll_y = tree->GetScrollPos().cy;
  *state = std::move(captured);
  return true;
}

void TodoNotePanel::RestoreListState(const ItemListState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = FindItemsTree();
  // A state captured by another kind of panel is ignored.
  if (state.kind != gAppConstants->note_type_todo || !tree) return;
  // Needed first, because adding a row toggles it: a row still selected would be unselected by the
  // loop below.
  ClearItemRowSelection(tree);
  for (const ItemIdInfoType& item : state.selected) {
    // Items that have gone since the capture are left out, and the limit on the selection holds as
    // it does for the user's own selecting.
    if (IsTodoItemAvailable(item)) AddRowToSelection(tree, item, kItemSelectionLimit);
  }
  tree->SetScrollPos(ui::UiSize{state.scroll_x, state.scroll_y});
}

bool TodoNotePanel::IsEditing() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool editing = false;
  // So does a new row whose item is asked for; one left unsaved (its
  // create refused) holds nothing back: a refill keeps it.
  ForEachBoundRow<TodoItemBindData>(
      FindItemsTree(), kFirstGroup, [&editing](ui::MultiSelectTreeNode* row, auto* binding) {
        ui::RichEdit* content = ContentOf(row);
        editing = binding->creating || (content && content->IsFocused());
        // The first row being edited or created settles the answer and ends the walk.
        return !editing;
      });
  return editing;
}

ui::MultiSelectTreeNode* TodoNotePanel::FindItemRow(ui::MultiSelectTreeView* tree,
                                                    const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Starting at group 0 does no harm: a header without bound rows ends only its own inner loop,
  // and the groups after it are still searched. Null when the item has no row, which in a long
  // group does not mean that the item is missing.
  return FindBoundRow<TodoItemBindData>(tree, 0, item);
}

void TodoNotePanel::CollectSelectedItems(ui::MultiSelectTreeView* tree,
                                         std::vector<ItemIdInfoType>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectSelectedBoundItems<TodoItemBindData>(tree, 0, out);
}

void TodoNotePanel::AddRowToSelection(ui::MultiSelectTreeView* tree, const ItemIdInfoType& item,
                                      int limit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AddBoundRowToSelection<TodoItemBindData>(tree, 0, item, limit);
}

void TodoNotePanel::RevealItem(bool select, const NoteIdInfoExType& note,
                               const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The step may run again after a delay, so it captures copies and looks up the window, tree and
  // row anew each time.
  PostRevealStep([select, note, item] {
    MainForm* form = FindMainForm();
    // Another note is shown by now, so the request has lapsed; false also ends the retries.
    if (!form || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), note)) return false;
    ItemsTreeView* tree = FindItemsTree();
    ui::MultiSelectTreeNode* row = tree ? FindItemRow(tree, item) : nullptr;
    // An item of a long group without a row gets one.
    if (!row && tree && TodoPanelRowHost::Get().Window().MakeRowFor(item)) {
      // The rows have changed, so the lookup is repeated to get the row just made.
      row = FindItemRow(tree, item);
    }
    // Waiting would not help in these cases, so the step ends without a retry.
    if (!row || !tree->IsVisible() || !row->GetParentNode()) return false;
    ui::MultiSelectTreeNode* group = row->GetParentNode();
    // A row in a collapsed group cannot be brought into view, so the group is opened before the
    // scrolling.
    group->SetExpand(true);
    UpdateExpandMarks(group);
    // Only this case asks for another run. Ten retries 50 ms apart allow the layout about half a
    // second.
    if (!ScrollTreeRowIntoView(tree, row)) return true;  // not laid out yet
    if (select) SelectOnlyItemRow(tree, row);
    return false;
  });
}

// Chooses between the list, the entry for a first item and neither. Call it after the mask is set
// and the tree is filled.
void TodoNotePanel::UpdateBodyVisibility() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  NoteIdInfoExType shown;
  if (!FindItemPanelArea(form, kPanel, &area) || !ShowsTodoList(form, &shown)) return;
  ui::Control* body = FindNearestSubControl(area.panel, u"box_todo_body");
  ui::Control* entry = FindNearestSubControl(area.panel, u"lce_new");
  ItemsTreeView* tree = FindItemsTreeIn(area.panel);
  if (!body || !entry || !tree) return;
  // A virtual list shows its body even when empty, and the entry stays away.
  if (shown.is_virtual) {
    body->SetFadeVisible(true);
    entry->SetFadeVisible(false);
    return;
  }
  // Under the privacy mask both parts are hidden, so neither the rows nor the entry shows through.
  if (area.mask->IsVisible()) {
    body->SetFadeVisible(false);
    entry->SetFadeVisible(false);
    return;
  }
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  // The header, the open group and the finished group must exist; with fewer nodes the tree has
  // not been filled, and index 2 below would not be there.
  if (root->GetChildNodeCount() < 3) return;
  bool any = false;
  for (int g = 0; g < root->GetChildNodeCount() && !any; ++g) {
    ui::MultiSelectTreeNode* first = root->GetChildNode(g)->GetChildNode(0);
    // A group counts as filled by its first child alone, which must be visible and bound. One such
    // group is enough.
    any = first && first->IsOwnVisible() && BindingOfRow(first);
  }
  // Exactly one of the two is shown: the list when there are rows, otherwise the entry.
  body->SetFadeVisible(any);
  entry->SetFadeVisible(!any);
  if (any) {
    // Index 2 is the finished group, after the header at 0 and the open group at 1.
    root->GetChildNode(2)->SetVisible(
        IsOn(Runtime::GetInstance().app_config().auto_arrange_todo_item));
  }
}

void TodoNotePanel::UpdateRowMenuButtons(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UpdateRowMenuButtonsIn(FindItemsTree(), point,
                         [](ui::Control* node) { return BindingOfRow(node) != nullptr; });
}

// Looks.

void RefreshTodoCheckBox(ui::Box* row, int dpi_percent,
                         const TodoItemData::ItemCommonExData& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The leading true marks the look as filled, without which RefreshTodoRowTheme passes the row
  // over.
  const TodoRowLookData look{true, item.priority, IsCheckBoxEnabled(item), IsOn(item.done),
                             IsOn(item.closed)};
  ApplyTodoCheckBoxLook(row, dpi_percent, look.priority, look.enabled, look.done, look.abandoned);
  // Kept in the binding so that a later change of theme can colour the row without reading its
  // record.
  if (TodoItemBindData* binding = BindingOfRow(row)) binding->look = look;
}

// Colours a row completely, whatever theme it wore. The parts are checked before the first change,
// but the description part further down ends early if one of its boxes is missing, so the menu
// button and the lines are then not reached.
void ApplyTodoRowTheme(ui::Box* row, const std::u16string& priority, bool enabled, bool done,
                       bool abandoned, const TodoItemRowTheme& t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = ContentOf(row);
  ui::Control* top = row->FindSubControl(u"control_top_line");
  ui::Control* bottom = row->FindSubControl(u"control_bottom_line");
  if (!form || !content || !row->FindSubControl(u"cb_complete") || !top || !bottom) return;
  // The background colours exist only on list elements; any other box still gets the colours of
  // its parts.
  if (auto* element = dynamic_cast<ui::ListContainerElement*>(row)) {
    element->SetStateColor(ui::kControlStateNormal, t.background);
    element->SetStateColor(ui::kControlStateHot, t.hover);
    element->SetSelectedStateColor(ui::kControlStateNormal, t.selected);
  }
  // A direct call bypasses the record of the applied theme, so the record is cleared here;
  // RefreshTodoRowTheme sets it again after its own call.
  if (TodoItemBindData* binding = BindingOfRow(row)) binding->themed = {};
  ApplyTodoRowTextLook(content, done || abandoned, t);
  content->SetPromptColor(t.content_prompt);
  ApplyTodoCheckBoxLook(row, form->GetScalePercent(), priority, enabled, done, abandoned);
  // The line number keeps the colour of open items even in a finished row.
  SetSubLabelTextColor(row, u"label_line_num", t.undone_text);
  ui::Box* info = NearestSubBox(row, u"hbox_description_info");
  if (!info) return;
  const int scale = form->GetScalePercent();
  for (const char16_t* name :
       {u"label_constant_pattern", u"label_notify_time", u"label_begin_at_prefix",
        u"label_begin_at", u"label_end_at_prefix", u"label_end_at", u"label_assign_prefix",
        u"label_assign_user_count_prefix", u"label_assign_user_count", u"label_name",
        u"label_creater", u"label_create_at_prefix", u"label_create_at", u"label_completer"}) {
    SetSubLabelTextColor(info, name, t.description_text);
  }
  SetSubControlBkImage(info, u"control_remind", scale, t.icon_folder, t.icon_remind);
  SetSubControlBkImage(info, u"control_constant", scale, t.icon_folder, t.icon_constant);
  // Holds pointers into |t|, which the caller keeps alive during the call. The box comes first
  // because each icon is looked up inside its own box.
  const std::tuple<const char16_t*, const char16_t*, const std::u16string*> icons[] = {
      {u"hbox_assign_users_info", u"control_icon_remind_users", &t.icon_remind_users},
      {u"hbox_note_name", u"control_note_icon_for_team", &t.icon_note_type_team},
      {u"hbox_note_name", u"control_note_icon_for_user", &t.icon_note_type_user},
      {u"hbox_note_name", u"control_note_icon_for_privacy", &t.icon_note_type_privacy},
      {u"hbox_creater_info", u"control_icon_creater", &t.icon_creater},
      {u"hbox_complete_info", u"control_icon_completer", &t.icon_completer}};
  for (const auto& [box, name, image] : icons) {
    ui::Box* holder = NearestSubBox(info, box);
    if (!holder) return;
    SetSubControlBkImage(holder, name, scale, t.icon_folder, *image);
  }
  SetSubButtonStateImages(row, u"btn_menu", scale, t.menu_folder, t.menu_prefix);
  top->SetBkColor(t.line_color);
  bottom->SetBkColor(t.line_color);
}

// The cheaper way to colour a row: the full colouring runs only when the theme or the scale
// differs from what the row already wears. A row without a binding or a recorded look is skipped.
void RefreshTodoRowTheme(ui::Box* row, const TodoItemRowTheme& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  MainForm* form = FindMainForm();
  if (!binding || !binding->look.filled || !form) return;
  const TodoRowLookData look = binding->look;
  const TodoRowThemed themed{TodoRowThemeNumber(theme), form->GetScalePercent()};
  // Same theme number and same scale, so the colours of the parts still hold. Only the text needs
  // its look again, since a refill may have replaced it.
  if (binding->themed == themed) {
    if (ui::RichEdit* content = ContentOf(row)) {
      ApplyTodoRowTextLook(content, look.done || look.abandoned, theme);
    }
    return;
  }
  ApplyTodoRowTheme(row, look.priority, look.enabled, look.done, look.abandoned, theme);
  // Recorded after the call, because ApplyTodoRowTheme clears the record.
  binding->themed = themed;
}

void ApplyTodoHeaderNodeTheme(ui::Box* node, int dpi_percent, const TodoItemRowTheme& t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* title = ContentOf(node);
  ui::Control* top = node->FindSubControl(u"control_top_line");
  ui::Control* bottom = node->FindSubControl(u"control_bottom_line");
  // All parts are needed; if one is missing, the node keeps its former colours.
  if (!title || !top || !bottom || !node->FindSubControl(u"icon_download")) return;
  node->SetStateColor(ui::kControlStateHot, t.hover);
  ApplyRichEditTextColor(title, t.spliter.text_color);
  SetSubControlBkImage(node, u"icon_mark", dpi_percent, t.spliter.image_folder,
                       t.spliter.icon_calendar);
  SetSubControlBkImage(node, u"icon_download", dpi_percent, t.spliter.image_folder,
                       t.spliter.icon_download);
  top->SetBkColor(t.line_color);
  bottom->SetBkColor(t.line_color);
}

void ApplyTodoGroupNodeTheme(ui::MultiSelectTreeNode* node, int dpi_percent,
                             const TodoItemRowTheme& t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* title = ContentOf(node);
  ui::Control* top = node->FindSubControl(u"control_top_line");
  ui::Control* bottom = node->FindSubControl(u"control_bottom_line");
  if (!title || !top || !bottom) return;
  node->SetStateColor(ui::kControlStateHot, t.hover);
  ApplyRichEditTextColor(title, t.spliter.text_color);
  const std::pair<const char16_t*, const std::u16string*> marks[] = {
      {u"control_mark_done", &t.spliter.icon_done},
      {u"control_mark_expand", &t.spliter.icon_expand},
      {u"control_mark_collapse", &t.spliter.icon_collapse}};
  for (const auto& [name, image] : marks) {
    SetSubControlBkImage(node, name, dpi_percent, t.spliter.image_folder, *image);
  }
  top->SetBkColor(t.line_color);
  bottom->SetBkColor(t.line_color);
  // The group's rows are coloured along with it, through the path that skips what a row already
  // wears. The walk ends at the first child without a binding.
  for (int i = 0; i < node->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = node->GetChildNode(i);
    if (!BindingOfRow(row)) break;
    RefreshTodoRowTheme(row, t);
  }
}

void ApplyTodoItemTreeTheme(ui::MultiSelectTreeView* tree, int dpi_percent,
                            const TodoItemRowTheme& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  for (int i = 0; i < root->GetChildNodeCount(); ++i) {
    // Index 0 is the header, which has a calendar and a download icon; the nodes after it are
    // groups with done, expand and collapse marks. The header is coloured even while hidden.
    if (i == 0) {
      ApplyTodoHeaderNodeTheme(root->GetChildNode(i), dpi_percent, theme);
    } else {
      ApplyTodoGroupNodeTheme(root->GetChildNode(i), dpi_percent, theme);
    }
  }
}

void ApplyTextCounterColours(ui::Box* box, const NoteThemeInfo& note_theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The caller passes the result of a lookup, so null means that the window has no counter box.
  if (!box) return;
  TodoNotePanelTheme colors;
  BuildTodoNotePanelTheme(note_theme, &colors);
  // A theme without a description colour leaves the counter's labels as they are.
  if (colors.description_text.empty()) return;
  for (const char16_t* name :
       {u"label_text_count", u"label_connector", u"label_max_text_count", u"label_suffix"}) {
    SetSubLabelTextColor(box, name, colors.description_text);
  }
}

}  // namespace zettrapad
