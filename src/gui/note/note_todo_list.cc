/*
 * Runs the rows of a note window's to-do tree: filling them from stored items, editing, creating,
 * saving and removing them, and opening their menus. Bind data on a row carries its item id, and
 * posted or answered callbacks find the row again by that id, since rows are reused and removed. A
 * new row passes from InsertNewRow through CommitRow and OnCreated to TurnIntoSaved. A saved row
 * records its text on focus, journals while typed in, and is saved when the focus leaves.
 * Refreshes enter through FillGroupRange and TakeStoredRows, which keep the row under the caret in
 * place.
 */
#include "src/gui/note/note_todo_list.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_rows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

constexpr char16_t kMask[] = u"lce_active_mask_for_todo_item";
constexpr int32_t kUndoFinished = 7;
constexpr int32_t kCompleteItem = 6;

bool On(const std::u16string& value) { return value == gAppConstants->setting_on; }

using gui_shortcuts::AccountNoteFont;

using gui_shortcuts::ImageFolder;

// Accepts a null row and gives null back, so the result of a failed row lookup can be passed
// straight in. CheckOf does the same.
ui::RichEdit* Editor(ui::Box* row) {
  return row ? dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content")) : nullptr;
}

ui::CheckBox* CheckOf(ui::Box* row) {
  return row ? dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete")) : nullptr;
}

// Null means that the control is no live row: a title, a part inside a row, or a row that
// RetireRow has emptied. Handlers look this up when they run, because a refill replaces the bind
// data.
TodoItemNodeBindData* Bind(ui::Control* row) { return BindingOf<TodoItemNodeBindData>(row); }

std::u16string Serialize(ui::RichEdit* edit) {
  std::u16string json;
  RichEditToContentJson(edit, &json);
  return json;
}

using gui_shortcuts::SelectionOf;

void SetSelection(ui::RichEdit* edit, CHARRANGE range) {
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Whether the check box of |item| can be clicked: completing an open item
// today, or undoing a finished one.
bool CanToggle(const TodoItemData::ItemCommonExData& item) {
  ItemOperationInfoType request;
  const bool finished = IsTodoItemFinished(item);
  MakeItemOperation(&request, finished ? kUndoFinished : kCompleteItem,
                    ItemIdInfoExType{gAppConstants->note_type_todo, item.item});
  if (!finished) request.date = GetTodayDate();
  MessageContext silent;
  // The answer here just sets the look of a check box, so a refusal must not put a prompt before
  // the user.
  silent.prompt = false;
  return GetWindowLimitChecks().CheckTodoItemOperation(request, silent);
}

// The whole text in |color|, struck out or not; the selection is cleared.
void SetRichEditStrikeColor(ui::RichEdit* edit, const std::u16string& color, bool strike) {
  if (!edit->HasTextServices()) return;
  const uint32_t argb =
      ui::GlobalManager::FindTextColor(color) ? ui::GlobalManager::GetTextColor(color) : 0;
  // SCF_SELECTION formats what is selected, so the whole text is selected for the change.
  edit->SetSel(0, -1);
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof(cf);
  // The mask names two attributes, so font, size and the other formats of the text stay as they
  // are.
  cf.dwMask = CFM_COLOR | CFM_STRIKEOUT;
  cf.dwEffects = strike ? CFE_STRIKEOUT : 0;
  // A COLORREF has red in its lowest byte, the reverse of the ARGB value. 0xFF336699 is taken
  // apart into RGB(0x33, 0x66, 0x99), and the alpha is dropped.
  cf.crTextColor = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  edit->SetSel(-1, 0);
}

// Labels under |control| get |color| as their normal text colour.
void SetLabelColors(ui::Control* control, const std::u16string& color) {
  if (auto* label = dynamic_cast<ui::Label*>(control)) {
    label->SetStateTextColor(ui::kControlStateNormal, color);
    return;
  }
  if (auto* box = dynamic_cast<ui::Box*>(control)) {
    for (int i = 0; i < box->GetCount(); ++i) {
      SetLabelColors(box->GetItemAt(static_cast<size_t>(i)), color);
    }
  }
}

// What the last fill put into a row's editor, kept on the editor. A fill
// that would put the same into an editor untouched since (same revision and
// selection, not focused) leaves it alone, so its lines stay laid out.
// Pictures are always put in again: a file may have arrived since.
class ShownRowText : public ui::UserDataBase {
 public:
  // Made on first use and left on the editor, apart from the bind data on the row. It therefore
  // survives a refill that gives the row new bind data.
  static ShownRowText* Of(ui::RichEdit* edit) {
    auto* shown = dynamic_cast<ShownRowText*>(edit->GetUserDataBase());
    if (!shown) edit->SetUserDataBase(shown = new ShownRowText);
    return shown;
  }
  // Nothing but these fills changed the editor since the last one.
  bool Untouched(ui::RichEdit* edit) const {
    LONG start = 0;
    LONG end = 0;
    edit->GetSel(start, end);
    // A focused editor counts as touched even if its text is the same, since the user may be about
    // to type in it.
    return !edit->IsFocused() && revision_ == edit->GetContentRevision() && start == start_ &&
           end == end_;
  }
  bool Holds(ui::RichEdit* edit, const std::u16string& text, const std::u16string& strike) const {
    // An empty key stands for "not known", so it does not match even another empty key. This is
    // how pictures get put in again.
    return !text.empty() && text_ == text && strike_ == strike && Untouched(edit);
  }
  // After the text was put in: it has the automatic look.
  void TextShown(ui::RichEdit* edit, std::u16string text) {
    text_ = std::move(text);
    // Fresh text has lost the old colour and strike-out. Forgetting them makes ApplyRowTheme put
    // them on again.
    strike_.clear();
    Seen(edit);
  }
  // After the look was put on; text changed before it is no longer known.
  void StrikeShown(ui::RichEdit* edit, std::u16string strike, bool untouched_before) {
    // Seen() below accepts the present revision. Had the text been edited before the look was put
    // on, keeping the old key would pass that edited text off as the filled one.
    if (!untouched_before) text_.clear();
    strike_ = std::move(strike);
    Seen(edit);
  }
  const std::u16string& text() const { return text_; }
  const std::u16string& strike() const { return strike_; }
  // After a whole fill of the row: what it was filled from.
  void RecordShown(ui::RichEdit* edit, const TodoItemData::ItemCommonExData& item, int number,
                   const NoteThemeInput& theme) {
    record_ = item;
    number_ = number;
    theme_ = theme;
    // Taken after the whole fill, so changes that the fill made itself do not count as touching
    // the editor.
    Seen(edit);
  }
  // Whether a fill from |item| would show what the row shows already; the
  // caret may have moved in a |held| row.
  bool ShowsRecord(ui::RichEdit* edit, const TodoItemData::ItemCommonExData& item, int number,
                   const NoteThemeInput& theme, bool held = false) const {
    // |record_| is empty until the first whole fill, so a row not yet filled fails here.
    return record_ && number_ == number && theme_ == theme && IsSameRecord(*record_, item) &&
           (held ? revision_ == edit->GetContentRevision() : Untouched(edit));
  }

 private:
  // Every field of the two records; the id by the ids' own rule.
  static bool IsSameRecord(const TodoItemData::ItemCommonExData& a,
                           const TodoItemData::ItemCommonExData& b) {
    using Done = TodoItemDoneData;
    using Creater = TodoItemCreaterData;
    using Notify = TodoItemNotifyData;
    using Times = ItemOrderTimesData;
    // A field added to the record has to be compared here as well. Otherwise a refresh that
    // changes just that field is taken for nothing new and the row keeps showing the old value.
    return IsSameItemId(a.item, b.item) && a.content == b.content &&
           a.original_content == b.original_content &&
           a.original_content_save_at == b.original_content_save_at && a.priority == b.priority &&
           static_cast<const Done&>(a) == static_cast<const Done&>(b) &&
           static_cast<const Creater&>(a) == static_cast<const Creater&>(b) &&
           static_cast<const Notify&>(a) == static_cast<const Notify&>(b) &&
           static_cast<const Times&>(a) == static_cast<const Times&>(b) &&
           a.notify_user_ids == b.notify_user_ids && a.over_user_ids == b.over_user_ids &&
           a.assignment_extra_data == b.assignment_extra_data;
  }
  // Remembers the state that Untouched later compares with, so it has to run after the last change
  // a fill makes to the editor.
  void Seen(ui::RichEdit* edit) {
    revision_ = edit->GetContentRevision();
    edit->GetSel(start_, end_);
  }
  std::u16string text_;    // content and how it was shown; empty: nothing to keep
  std::u16string strike_;  // colour and strike-out put on the whole text
  std::optional<TodoItemData::ItemCommonExData> record_;
  int number_ = 0;
  NoteThemeInput theme_;
  uint64_t revision_ = 0;
  LONG start_ = 0;
  LONG end_ = 0;
};

// The key of |content| shown as FillRow shows it; empty when it holds a
// picture.
std::u16string ShownTextKey(const std::u16string& content, bool numbers, int number, int scale,
                            const NoteFontSetting& font, const std::u16string& folder) {
  std::vector<ContentElement> elements;
  // Content that cannot be read as elements skips the picture test and still gets a key.
  if (ReadContentElements(content, &elements)) {
    for (const ContentElement& element : elements) {
      if (element.kind == ContentElement::Kind::kImage) return {};
    }
  }
  // With numbers off the row number goes in as 0, so moving a row does not force a new fill. Row 7
  // at scale 100 begins with "7|100|1|" when numbers are on and with "0|100|0|" when they are off.
  return nbase::FormatWideString(u"%d|%d|%d|", numbers ? number : 0, scale, numbers ? 1 : 0) +
         font.face + u"|" + font.size + u"|" + folder + u"|" + content;
}

using gui_shortcuts::PointIn;

}  // namespace

NoteTodoList::NoteTodoList(NoteForm* form) : form_(form), actions_(form) {}

NoteTodoList::~NoteTodoList() = default;

ItemsTreeView* NoteTodoList::Tree() { return form_->todo_list_; }

TodoItemActions& NoteTodoList::Actions() { return test_actions_ ? *test_actions_ : actions_; }

void NoteTodoList::ShowItemTip(const std::u16string& text) { form_->ShowTip(text); }

void NoteTodoList::CloseOpenItemMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!menu_closer_) return;
  // The member is emptied before the call, since closing a menu may lead back here; a second pass
  // then finds no closer.
  auto closer = std::move(menu_closer_);
  menu_closer_ = nullptr;
  closer();
}

// Answers and deferred actions ask this first, because the window may show another note by the
// time they run.
bool NoteTodoList::IsShowingTodoNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return !form_->no_note_ && IsSameNoteIdInfoEx(form_->current_note_, note);
}

ui::Control* NoteTodoList::FindTodoRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindTodoItemRowIn(Tree(), item);
}

void NoteTodoList::FocusTodoList() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Tree()) Tree()->SetFocus();
}

ui::MultiSelectTreeNode* NoteTodoList::GroupRow(int index) {
  ui::MultiSelectTreeNode* root = Tree() ? Tree()->GetRootNode() : nullptr;
  // Child 0 is the header, 1 the open group and 2 the done group. An index past the last child
  // gives null, which also ends the loop in UpdateHover.
  return root && index < root->GetChildNodeCount() ? root->GetChildNode(index) : nullptr;
}

ui::MultiSelectTreeNode* NoteTodoList::OpenGroup() { return GroupRow(1); }

bool NoteTodoList::LineNumbersOn() const {
  // A virtual list shows no line numbers, whatever the setting says.
  return !form_->current_note_.is_virtual &&
         On(Runtime::GetInstance().app_config().show_todo_item_line_num);
}

bool NoteTodoList::IsEditing() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* focus = form_->GetFocus();
  // Climbs from the focused control to the first one with bind data. Focus on the row itself or on
  // a part of it counts, not just focus in the text.
  for (ui::Control* c = focus; c; c = c->GetParent()) {
    if (Bind(c)) return true;
  }
  return false;
}

// Reading and building.

void NoteTodoList::SetDoneRange(const DateIdInfo& from, const DateIdInfo& to) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Stored without a reload, so the rows on show do not change by this call alone.
  done_from_ = from;
  done_to_ = to;
}

void NoteTodoList::RetireMultiSelectChildRows(ui::MultiSelectTreeNode* group, int first) {
  // Starts at |first|, so the rows before it stay live.
  for (int i = first; i < group->GetChildNodeCount(); ++i) RetireRow(group->GetChildNode(i));
}

// Hides the row and clears its bind data without removing it from the tree. Lookups by item no
// longer match it, and a later fill can use it again without building a new one.
void NoteTodoList::RetireRow(ui::MultiSelectTreeNode* row) {
  row->SetVisible(false);
  row->SetUserDataBase(nullptr);
}

// Lays |items| over the rows of |group| in order, using the rows that are there and building more
// where they run out. |first| is how many items of the group come before the first one given.
void NoteTodoList::FillGroupRange(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                  int first, bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int count = static_cast<int>(items.size());
  // Has to come before the refill, which hands out rows by place: the held row must already stand
  // where its item is in the list.
  PlaceHeldRow(group, items);
  TodoGroupRefill refill(group, items, keep_new_rows_);
  for (int k = 0; k < count; ++k) {
    const TodoItemData::ItemCommonExData& item = items[static_cast<size_t>(k)];
    ui::MultiSelectTreeNode* row = refill.Next();
    // The row the caret rests in is no other item's, and is taken in apart.
    if (row && row == held_row_) continue;
    if (row) {
      // A new row whose item the list now holds becomes its saved row.
      if (const TodoItemNodeBindData* old = Bind(row); old && old->is_new) {
        // The row still has the handlers of a new row, whose loss of focus would ask for the item
        // once more. Its check box was disabled by InsertNewRow and is enabled again here.
        BindSavedRow(row);
        CheckOf(row)->SetEnabled(true);
      }
    } else {
      row = CreateItemRow();
      if (!row || !group->AddChildNodeAt(row, static_cast<size_t>(refill.Place()))) return;
      refill.Added();
      BindSavedRow(row);
    }
    row->SetVisible(true);
    // Fresh bind data replaces the old, so flags such as |is_new| and |creating| start over for
    // the item now shown.
    auto* bind = new TodoItemNodeBindData;
    bind->item_id = item.item;
    // Numbers count from 1 across the group. With |first| 100, the item at k = 0 gets number 101.
    bind->row_number = first + k + 1;
    bind->top_at = item.top_at;
    bind->sort = item.sort;
    row->SetUserDataBase(bind);
    FillRow(row, item, numbers, first + k + 1);
  }
  // Rows beyond the last item are hidden and kept for the next fill.
  refill.RetireRest([this](ui::MultiSelectTreeNode* row) { RetireRow(row); });
}

// Shows the tree, the add row or neither, with the first matching case deciding. A virtual list
// shows the tree even when it is empty. A locked note shows neither. A note without rows shows the
// add row, and one with rows shows the tree.
void NoteTodoList::UpdateEmptyState() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (form_->no_note_) return;
  ui::Control* add = form_->FindControl(u"lce_double_click_to_new_for_todo_note");
  ui::Control* mask = form_->FindControl(u"box_private_mask");
  auto show = [&](bool tree, bool add_row) {
    Tree()->SetVisible(tree);
    if (add) add->SetVisible(add_row);
  };
  if (form_->current_note_.is_virtual) return show(true, false);
  // Asked before the rows are counted, so a locked note does not offer its add row.
  if (mask && mask->IsVisible()) return show(false, false);
  ui::MultiSelectTreeNode* open = GroupRow(1);
  ui::MultiSelectTreeNode* done = GroupRow(2);
  if (!open || !done) return;
  if (!HasTodoItemRows(open) && !HasTodoItemRows(done)) return show(false, true);
  show(true, false);
  // The done group shows just while finished items are arranged apart.
  done->SetVisible(On(Runtime::GetInstance().app_config().auto_arrange_todo_item));
}

// Rows.

void NoteTodoList::FillRow(ui::Box* row, const TodoItemData::ItemCommonExData& item, bool numbers,
                           int number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = Editor(row);
  if (!edit || !CheckOf(row) || !row->FindSubControl(u"bb_draft")) return;
  ShownRowText* shown = ShownRowText::Of(edit);
  // The waiting refresh comes every half second: a row that shows its
  // stored item already is left as it is.
  if (taking_ && shown->ShowsRecord(edit, item, numbers ? number : 0, form_->note_theme_)) return;
  std::u16string content = item.content;
  std::u16string journal;
  // A journal left by a killed program is the text the user last saw.
  const bool may_have_journal =
      !list_journals_ || list_journals_->contains(TodoItemEditJournalKey(item.item));
  if (may_have_journal && TakeTodoItemEditJournal(item.item, item.content, &journal)) {
    content = journal;
    // The recovered text is shown right away and also sent to be stored, since the item still
    // holds the older text. A failure is reported by a tip.
    ModifyTodoItem(ToWeakCallback([this](bool ok, const std::u16string& message) {
                     if (!ok) form_->ShowTip(message);
                   }),
                   item.item, journal, true);
  }
  const NoteFontSetting font = AccountNoteFont();
  const std::u16string folder = ImageFolder();
  std::u16string key =
      ShownTextKey(content, numbers, number, form_->GetScalePercent(), font, folder);
  // Comparing the strike with itself leaves just the text key and the untouched state to decide.
  // ApplyRowTheme judges the look on its own.
  if (!shown->Holds(edit, key, shown->strike())) {
    auto failed =
        ToWeakCallback([this](const std::u16string&) { form_->ShowTip(u"解析图片失败"); });
    ShowItemContentWithNumber(row, content, 96, numbers, number, form_->GetScalePercent(), font,
                              folder, failed);
    edit->Arrange();
    // Without this, the user's undo could take back the filling itself.
    edit->SendMessage(EM_EMPTYUNDOBUFFER);
    shown->TextShown(edit, std::move(key));
  }
  // Passes false so that showing the state does not act as a user's tick. OnMaskButtonUp passes
  // true where OnCheck is meant to run.
  CheckOf(row)->SetCheck(IsTodoItemFinished(item), false);
  ShowTodoItemDescriptions(row, item, form_->current_note_);
  SetTodoCheckBoxTip(row, item);
  // Both controls are set on purpose. ShowEditTail hides box_draft while the row is edited and
  // reads the flag of bb_draft to know whether it may come back.
  row->FindSubControl(u"box_draft")->SetVisible(!item.original_content.empty());
  row->FindSubControl(u"bb_draft")->SetVisible(!item.original_content.empty());
  // Comes after the text, because putting text in drops its colour and strike-out.
  RefreshRowThemeOf(row, item);
  // A journal's text is no stored record: the next fill shows it again.
  if (journal.empty()) shown->RecordShown(edit, item, numbers ? number : 0, form_->note_theme_);
}

// Puts the theme's colours and pictures on a row. It can run alone, without a fill, and leaves the
// row unchanged when the elements cannot be read.
void NoteTodoList::ApplyRowTheme(ui::Box* row, const std::u16string& priority, bool enabled,
                                 bool done, bool abandoned) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemRowElementSet t;
  if (!GetTodoItemRowElements(form_->GetScalePercent(), form_->note_theme_, &t)) return;
  ApplyTodoCheckBoxLook(row, form_->GetScalePercent(), priority, enabled, done, abandoned);
  auto* number = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_line_num"));
  ui::RichEdit* edit = Editor(row);
  if (!number || !edit) return;
  number->SetStateTextColor(ui::kControlStateNormal, t[3]);
  ui::SetTranslucent(edit, form_->note_theme_.transparent == gAppConstants->setting_on);
  // A closed item looks the same as a done one in text and prompt colour; just the check box is
  // told the two apart.
  const bool finished = done || abandoned;
  edit->SetAttribute(u"promptcolor", finished ? t[5] : t[2]);
  const std::u16string& color = finished ? t[4] : t[1];
  // Colour and strike-out form one key, such as the colour's name followed by "|struck", so a
  // change of either puts the look on again.
  std::u16string strike = color + (finished ? u"|struck" : u"|plain");
  ShownRowText* shown = ShownRowText::Of(edit);
  if (!shown->Holds(edit, shown->text(), strike)) {
    // Asked before the recolouring, which may itself move the revision. StrikeShown needs to know
    // whether the text was still the filled one.
    const bool untouched = shown->Untouched(edit);
    SetRichEditStrikeColor(edit, color, finished);
    shown->StrikeShown(edit, std::move(strike), untouched);
  }
  for (const auto& [name, image] :
       {std::pair{u"control_constant", t[20]}, std::pair{u"control_remind", t[21]}}) {
    if (ui::Control* c = row->FindSubControl(name)) c->SetBkImage(image);
  }
  if (ui::Control* mark = row->FindSubControl(u"control_mark")) mark->SetBkColor(t[22]);
  if (auto* info = dynamic_cast<ui::Box*>(row->FindSubControl(u"hbox_description_info"))) {
    // The number beside a name is its index in the element set |t|, so the pairs must follow any
    // change in the order of that set.
    const std::pair<const char16_t*, int> icons[] = {{u"control_note_icon_for_user", 23},
                                                     {u"control_note_icon_for_privacy", 24},
                                                     {u"control_note_icon_for_team", 25},
                                                     {u"control_icon_remind_users", 26},
                                                     {u"control_icon_creater", 27}};
    for (const auto& [name, index] : icons) {
      if (ui::Control* c = info->FindSubControl(name)) c->SetBkImage(t[static_cast<size_t>(index)]);
    }
    SetLabelColors(info, t[6]);
  }
  row->SetStateColor(ui::kControlStateHot, t[8]);
  if (auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row)) {
    // A selected row has its own normal colour but shares the hot colour of a plain row.
    node->SetSelectedStateColor(ui::kControlStateNormal, t[9]);
    node->SetSelectedStateColor(ui::kControlStateHot, t[8]);
  }
}

void NoteTodoList::RefreshRowThemeOf(ui::Box* row, const TodoItemData::ItemCommonExData& item) {
  // The enabled state is worked out afresh by CanToggle, so it follows the item's state and
  // today's date.
  ApplyRowTheme(row, item.priority, CanToggle(item), On(item.done), On(item.closed));
}

// Gives the rows from |index| on new numbers beginning with |first|. Saved rows are filled again
// so the number shows; a new row just has it noted in its bind data, because its text is not
// stored yet.
void NoteTodoList::RenumberFrom(ui::MultiSelectTreeNode* group, int index, int first) {
  if (form_->no_note_) return;
  const bool numbers = LineNumbersOn();
  RenumberTodoRows(group, index, first, [&](ui::MultiSelectTreeNode* row, int n) {
    TodoItemNodeBindData* bind = Bind(row);
    // A retired row has no item to number and answers false.
    if (!bind) return false;
    bind->row_number = n;
    TodoItemData::ItemCommonExData item;
    if (!bind->is_new && GetTodoItemData(bind->item_id, &item)) {
      FillRow(row, item, numbers, n);
    }
    return true;
  });
}

// Brings stored changes into the list while the user may be working in it. If the held row allows
// it, the groups are read and laid out anew around it. Otherwise the rows stay where they are and
// just the ones with nothing pending are filled from their items.
void NoteTodoList::TakeStoredRows() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = Tree();
  ui::MultiSelectTreeNode* root = tree ? tree->GetRootNode() : nullptr;
  std::unordered_set<std::u16string> journals;
  // Without the journal keys it is not known which rows have text waiting to be stored, so nothing
  // is touched.
  if (form_->no_note_ || !root || !ReadTodoItemEditJournalKeys(&journals)) return;
  std::vector<ui::MultiSelectTreeNode*> rows;
  root->GetDescendants(&rows);
  ui::MultiSelectTreeNode* held = HeldRow();
  // Lets FillRow leave a row that already shows its record. Both this and the key set last for
  // this call alone.
  taking_ = true;
  // A row's journal holds a save of it not stored yet.
  list_journals_ = journals;
  TodoItemGroups groups;
  // The order matters: the cheap tests on the rows come before the groups are read, and
  // HoldsInPlace needs the groups that ReadGroups has filled.
  if (held && MayRefillAround(held, rows, journals) && ReadGroups(&groups) &&
      HoldsInPlace(held, groups)) {
    // Set just around FillGroups, so that FillGroupRange steps over the row there and in no other
    // fill.
    held_row_ = held;
    FillGroups(groups);
    held_row_ = nullptr;
    // The groups' titles were put in again, in the font's colour.
    form_->ApplyThemeToTodoTitleRows(form_->note_theme_);
    form_->FitTodoRowWidths();
  } else {
    const bool numbers = LineNumbersOn();
    for (ui::MultiSelectTreeNode* row : rows) {
      TodoItemNodeBindData* bind = Bind(row);
      TodoItemData::ItemCommonExData item;
      // Skips the rows whose text on the screen may be newer than the store: the held one, new
      // ones, edited ones and those with a journal.
      if (row == held || !bind || bind->is_new || bind->editing ||
          journals.contains(TodoItemEditJournalKey(bind->item_id)) ||
          !GetTodoItemData(bind->item_id, &item)) {
        continue;
      }
      FillRow(row, item, numbers, bind->row_number);
    }
  }
  // Comes last, when the rows around it are settled and its number is known.
  if (held) TakeHeldRow(held, journals);
  list_journals_.reset();
  taking_ = false;
}

ui::MultiSelectTreeNode* NoteTodoList::HeldRow() {
  for (ui::Control* c = form_->GetFocus(); c; c = c->GetParent()) {
    // Climbs as IsEditing does, but returns the row itself; null when the focus is outside the
    // rows.
    if (Bind(c)) return dynamic_cast<ui::MultiSelectTreeNode*>(c);
  }
  return nullptr;
}

// Only the rows around a saved row with nothing typed are made anew: new
// rows and saves not stored yet keep their places as a load keeps them, and
// a long group's window is left where it is.
bool NoteTodoList::MayRefillAround(ui::MultiSelectTreeNode* held,
                                   const std::vector<ui::MultiSelectTreeNode*>& rows,
                                   const std::unordered_set<std::u16string>& journals) {
  const TodoItemNodeBindData* bind = Bind(held);
  const NoteIdInfoExType& note = form_->current_note_;
  if (!bind || bind->is_new || row_session_.HoldsKeys(bind->item_id) ||
      (note.is_virtual && note.virtual_note.virtual_key == u"done") ||
      window_.IsLong(GroupRow(1)) || window_.IsLong(GroupRow(2))) {
    return false;
  }
  // One new or journalled row anywhere in the tree is enough to refuse the refill, for it would
  // have no place in the groups as stored.
  return std::none_of(rows.begin(), rows.end(), [&](ui::MultiSelectTreeNode* row) {
    const TodoItemNodeBindData* b = Bind(row);
    return b && (b->is_new || journals.contains(TodoItemEditJournalKey(b->item_id)));
  });
}

// The held row's item stays in its group: a row cannot move under its caret.
bool NoteTodoList::HoldsInPlace(ui::MultiSelectTreeNode* held, const TodoItemGroups& groups) {
  ui::MultiSelectTreeNode* root = Tree()->GetRootNode();
  // The header is child 0, so one is taken off: a row under the done group, child 2, gives index 1
  // into |groups|. A parent that is not found gives a negative number and is refused below.
  const int group = root->GetChildNodeIndex(held->GetParentNode()) - 1;
  if (groups.size() != 2 || group < 0 || group > 1) return false;
  for (const TodoItemGroup& g : groups) {
    // A group that has grown past this size would have to be shown as a window, which this refill
    // does not do.
    if (g.items.size() > TodoRowWindow::kWholeGroupRows) return false;
  }
  const TodoItemList& items = groups[static_cast<size_t>(group)].items;
  // False when the item was removed or went to the other group in the meantime.
  return std::any_of(items.begin(), items.end(), [&](const auto& item) {
    return IsSameItemId(item.item, Bind(held)->item_id);
  });
}

// As many rows before the held one as its item has items before it, so the
// refill by place leaves it where it is.
void NoteTodoList::PlaceHeldRow(ui::MultiSelectTreeNode* group, const TodoItemList& items) {
  const int at = held_row_ ? group->GetChildNodeIndex(held_row_) : -1;
  const TodoItemNodeBindData* bind = Bind(held_row_);
  if (at < 0 || !bind) return;
  const auto it = std::find_if(items.begin(), items.end(), [bind](const auto& item) {
    return IsSameItemId(item.item, bind->item_id);
  });
  if (it == items.end()) return;
  const int wanted = static_cast<int>(it - items.begin());
  // A row at place 1 whose item is now at place 3 gets two blank rows put in at the front.
  // FillGroupRange fills them afterwards, so their content does not matter here.
  for (int i = at; i < wanted; ++i) {
    ui::MultiSelectTreeNode* row = CreateItemRow();
    if (!row || !group->AddChildNodeAt(row, 0)) return;
    // Needed because FillGroupRange takes these for existing rows and attaches handlers just to
    // the rows it builds itself.
    BindSavedRow(row);
  }
  // The other direction: from place 4 to place 2, two rows go from the front. Their items are
  // shown again by the refill that follows.
  for (int i = wanted; i < at; ++i) group->RemoveChildNodeAt(0);
}

// The row the caret rests in takes what came down while nothing was typed,
// the caret kept; its version is then what it shows.
void NoteTodoList::TakeHeldRow(ui::MultiSelectTreeNode* row,
                               const std::unordered_set<std::u16string>& journals) {
  const TodoItemNodeBindData* bind = Bind(row);
  ui::RichEdit* edit = Editor(row);
  TodoItemData::ItemCommonExData item;
  // Typed keys, a waiting journal or an item that cannot be read each leave the row as it is, so a
  // refresh does not replace the user's text.
  if (!bind || !edit || bind->is_new || row_session_.HoldsKeys(bind->item_id) ||
      journals.contains(TodoItemEditJournalKey(bind->item_id)) ||
      !GetTodoItemData(bind->item_id, &item)) {
    return;
  }
  const bool numbers = LineNumbersOn();
  const int number = bind->row_number;
  if (ShownRowText::Of(edit)->ShowsRecord(edit, item, numbers ? number : 0, form_->note_theme_,
                                          true)) {
    return;
  }
  // The fill runs inside the session's Repaint, not directly, because the editor has the caret and
  // the change is not the user's typing.
  row_session_.Repaint(edit, [&] { FillRow(row, item, numbers, number); });
  // The same call the focus handler makes: the text now shown becomes the starting point for the
  // next save.
  row_session_.Focused(bind->item_id, Serialize(edit));
}

void NoteTodoList::SelectAlone(ui::Control* row) {
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (element && Tree())
    Tree()->ui::MultiSelectListBox::SelectItem(element->GetIndex(), false, true);
}

void NoteTodoList::ClearSelection() {
  std::vector<int> selected;
  // The indexes are copied out first, since each toggle changes the selection being walked.
  Tree()->GetSelectedItems(selected);
  for (int i : selected) Tree()->ToggleSelection(i, false);
}

void NoteTodoList::UpdateTextCount(ui::RichEdit* edit) {
  auto* box = dynamic_cast<ui::Box*>(form_->FindControl(u"hbox_editting_text_info_for_todo_note"));
  auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_text_count")) : nullptr;
  // The counter leaves out blanks, so it can stay the same while spaces are typed.
  if (label) label->SetText(nbase::FormatWideString(u"%d", GetRichEditNonBlankLength(edit)));
}

// Opens a row for typing, with the caret at |point| or, without a point, at the selection {-1,
// -1}. Giving the editor the focus also runs the row's focus handler, which notes the text as it
// was before the edit.
void NoteTodoList::EnterEdit(ui::Box* row, bool at_point, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* mask = row->FindSubControl(kMask);
  ui::RichEdit* edit = Editor(row);
  if (!mask || !edit) return;
  // The mask lies over the text and takes its mouse clicks, so it has to go before the editor can
  // be used.
  mask->SetVisible(false);
  edit->SetFocus();
  if (at_point) {
    // The editor is asked in unscrolled coordinates, so the scroll position is added: a click at y
    // = 120 in a list scrolled by 300 asks for y = 420.
    POINTL p{point.x, point.y + Tree()->GetScrollPos().cy};
    const auto index =
        static_cast<LONG>(edit->SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
    SetSelection(edit, {index, index});
  } else {
    SetSelection(edit, {-1, -1});
  }
  ShowEditTail(row, true);
  UpdateTextCount(edit);
}

// Like EnterEdit, but puts back a selection read earlier. Menus use it, because opening one can
// cost the editor its focus and selection.
void NoteTodoList::EnterEditWithSelection(ui::Box* row, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* mask = row->FindSubControl(kMask);
  ui::RichEdit* edit = Editor(row);
  if (!mask || !edit) return;
  mask->SetVisible(false);
  edit->SetFocus();
  SetSelection(edit, range);
  ShowEditTail(row, true);
  UpdateTextCount(edit);
}

void NoteTodoList::LeaveEdit(ui::Box* row) { ShowEditTail(row, false); }

// Switches a row and the form's tail between reading and editing. Mask, draft box and create
// button show while reading, and the text counter shows while editing.
void NoteTodoList::ShowEditTail(ui::Box* row, bool editing) {
  if (ui::Control* mask = row->FindSubControl(kMask)) mask->SetVisible(!editing);
  if (ui::Control* draft = row->FindSubControl(u"box_draft")) {
    const TodoItemNodeBindData* bind = Bind(row);
    // A new row has no draft. For a saved one, the button's own flag, set by FillRow, tells
    // whether there is a draft to show again.
    draft->SetVisible(!editing && bind && !bind->is_new &&
                      row->FindSubControl(u"bb_draft")->IsVisibleFlag());
  }
  if (ui::Control* tail = form_->FindControl(u"hbox_editting_text_info_for_todo_note")) {
    tail->SetVisible(editing);
  }
  if (ui::Control* create = form_->FindControl(u"btn_create_item")) create->SetVisible(!editing);
}

void NoteTodoList::UpdateHover(ui::UiPoint p) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Tree() || !Tree()->IsVisible() || !Tree()->GetPos().IsPointIn(p)) return;
  // Starts at 1 to pass over the header and ends when GroupRow gives null.
  for (int g = 1; ui::MultiSelectTreeNode* group = GroupRow(g); ++g) {
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(r);
      if (!row->IsVisible() || !Bind(row)) continue;
      ui::Control* menu = row->FindSubControl(u"btn_menu");
      if (!menu) continue;
      // The row's position is taken with the scroll offset, so it can be compared with the
      // pointer's position in the window.
      menu->SetVisible(row->GetPosWithScrollOffset().IsPointIn(p));
      if (ui::Control* mask = row->FindSubControl(kMask)) {
        // The mask covers the check box, so the hand cursor has to be set on the mask when the
        // pointer is over the box.
        mask->SetCursorType(PointIn(CheckOf(row), p) ? ui::CursorType::kHand
                                                     : ui::CursorType::kArrow);
      }
    }
  }
}

ui::UiPoint NoteTodoList::CursorPoint() { return form_->GetCursorPosition(); }

// Saved rows.

void NoteTodoList::BindSavedRow(ui::Box* row) {
  // The row may come from a new item, whose focus-lost and return handlers must be gone before the
  // saved ones are attached.
  UnbindRow(row);
  ui::Control* mask = row->FindSubControl(kMask);
  ui::RichEdit* edit = Editor(row);
  ui::CheckBox* check = CheckOf(row);
  if (!mask || !edit || !check) return;
  mask->AttachButtonDown([this, row](ui::EventArgs*) {
    CloseOpenItemMenu();
    // Kept for OnMaskButtonUp, which opens the editor just when the pointer is still about where
    // it was pressed.
    press_point_ = CursorPoint();
    OnRowClick(row);
    return true;
  });
  mask->AttachButtonUp([this, row](ui::EventArgs* args) {
    OnMaskButtonUp(row, *args);
    return true;
  });
  mask->AttachMenu([this, row](ui::EventArgs*) {
    RowMenu(row);
    return true;
  });
  row->AttachClick([this, row](ui::EventArgs*) {
    OnRowClick(row);
    return true;
  });
  row->AttachMenu([this, row](ui::EventArgs*) {
    RowMenu(row);
    return true;
  });
  row->AttachDoubleClick([this, row](ui::EventArgs*) {
    CloseOpenItemMenu();
    if (Bind(row) && !Bind(row)->is_new) EnterEdit(row, false, {});
    return true;
  });
  check->AttachSelect([this, row](ui::EventArgs*) {
    OnCheck(row, true);
    return true;
  });
  check->AttachUnSelect([this, row](ui::EventArgs*) {
    OnCheck(row, false);
    return true;
  });
  edit->AttachSetFocus([this, row, edit](ui::EventArgs*) {
    CloseOpenItemMenu();
    if (const TodoItemNodeBindData* bind = Bind(row); bind && !bind->is_new) {
      // Notes the text the edit starts from, which the session has at hand when the row is saved.
      row_session_.Focused(bind->item_id, Serialize(edit));
    }
    return true;
  });
  // Leaving the editor is what saves the row; there is no separate save step.
  edit->AttachKillFocus(SavedRowFocusLostHandler(row));
  edit->AttachTextChange([this, row](ui::EventArgs*) {
    OnContentTextChanged(row);
    return true;
  });
  edit->AttachAllEvents([this, row, edit](ui::EventArgs* args) {
    const TodoItemNodeBindData* bind = Bind(row);
    return !bind || FilterTodoContentKey(*this, edit, bind->item_id, *args);
  });
  edit->AttachReturn([this, row](ui::EventArgs*) {
    OnContentReturn(row);
    return true;
  });
  edit->AttachButtonDown([this, row](ui::EventArgs*) {
    CloseOpenItemMenu();
    OnRowClick(row);
    return true;
  });
  // A right click in the edited text is the row's too, with the selection.
  edit->AttachMenu([this, row](ui::EventArgs*) {
    RowMenu(row);
    return true;
  });
  edit->AttachDoubleClick([this, row](ui::EventArgs* args) {
    OnContentDoubleClick(row, args->ptMouse);
    return true;
  });
  if (ui::Control* menu = row->FindSubControl(u"btn_menu")) {
    menu->AttachClick([this, row](ui::EventArgs*) {
      CloseOpenItemMenu();
      const TodoItemNodeBindData* bind = Bind(row);
      if (!bind) return true;
      if (bind->is_new) {
        RequestNewRowMenu(row, form_->current_note_, CursorPoint());
      } else {
        // True means that the menu came from the row's button, so it is for this row alone even
        // when several are selected.
        ShowItemMenuAt(row, SelectionOf(Editor(row)), CursorPoint(), true);
      }
      return true;
    });
  }
  if (ui::Control* draft = row->FindSubControl(u"bb_draft")) {
    draft->AttachClick([this, row, draft](ui::EventArgs*) {
      const TodoItemNodeBindData* bind = Bind(row);
      if (!bind || bind->is_new) return true;
      const ui::UiRect frame = form_->GetFrameRect();
      const ui::UiRect r = draft->GetPosWithScrollOffset();
      // The button's place is relative to the window, and adding the frame gives a screen point.
      // With the frame's left at 200 and the button's right edge at 340, the menu opens at x =
      // 540.
      form_->ShowTodoItemDraftMenu(bind->item_id, {frame.left + r.right, frame.top + r.top});
      return true;
    });
  }
}

// Detaches by event type, so it need not know whether the row was bound as new or saved. Parts
// that the row lacks are passed over.
void NoteTodoList::UnbindRow(ui::Box* row) {
  for (ui::EventType t : {ui::kEventClick, ui::kEventMouseMenu, ui::kEventMouseDoubleClick}) {
    row->DetachEvent(t);
  }
  if (ui::Control* mask = row->FindSubControl(kMask)) {
    for (ui::EventType t :
         {ui::kEventMouseButtonDown, ui::kEventMouseButtonUp, ui::kEventMouseMenu}) {
      mask->DetachEvent(t);
    }
  }
  if (ui::CheckBox* check = CheckOf(row)) {
    check->DetachEvent(ui::kEventSelect);
    check->DetachEvent(ui::kEventUnSelect);
  }
  if (ui::RichEdit* edit = Editor(row)) {
    for (ui::EventType t :
         {ui::kEventSetFocus, ui::kEventKillFocus, ui::kEventTextChange, ui::kEventAll,
          ui::kEventReturn, ui::kEventMouseButtonDown, ui::kEventMouseDoubleClick}) {
      edit->DetachEvent(t);
    }
  }
  for (const char16_t* name : {u"btn_menu", u"bb_draft"}) {
    if (ui::Control* c = row->FindSubControl(name)) c->DetachEvent(ui::kEventClick);
  }
}

void NoteTodoList::OnRowClick(ui::Box* row) {
  CloseOpenItemMenu();
  const TodoItemNodeBindData* bind = Bind(row);
  if (!bind || !Tree()) return;
  // GetKeyState sets the high bit while a key is down, which makes the value negative.
  if (ui::GetKeyState(VK_CONTROL) < 0) {
    ToggleSelection(row, true);
  } else {
    SelectAlone(row);
  }
  // A new row has no stored item yet, so there are no details to show.
  if (!bind->is_new) form_->ShowTodoItemDetailMenu(row, bind->item_id);
}

void NoteTodoList::ToggleSelection(ui::Control* row, bool capped) {
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row);
  if (!node) return;
  if (node->IsSelected()) {
    Tree()->ToggleSelection(node->GetIndex(), true);
  } else {
    // Without the cap the limit is 1 << 30, about a thousand million rows, which in practice is no
    // limit.
    SelectTodoRowCapped(Tree(), node, capped ? kItemSelectionLimit : 1 << 30);
  }
}

// The mask hides the parts below it from the mouse, so this finds out which one was meant and acts
// for it: check box, menu button, text, or the rest of the row.
void NoteTodoList::OnMaskButtonUp(ui::Box* row, const ui::EventArgs& args) {
  auto* info = row->FindSubControl(u"hbox_description_info");
  ui::RichEdit* edit = Editor(row);
  ui::Control* menu = row->FindSubControl(u"btn_menu");
  ui::CheckBox* check = CheckOf(row);
  if (!info || !edit || !menu || !check) return;
  // Press and release too far apart are taken for a drag and do nothing.
  if (!IsTodoMaskClick(press_point_, CursorPoint())) return;
  const ui::UiPoint p = args.ptMouse;
  if (PointIn(check, p)) {
    // True raises the select event, and OnCheck takes over from there.
    check->SetCheck(!check->IsChecked(), true);
  } else if (PointIn(edit, p)) {
    // The menu button can lie over the text, so it is tested before the click is used to place the
    // caret.
    if (PointIn(menu, p)) {
      form_->SendNotify(menu, ui::kEventClick);
    } else {
      EnterEdit(row, true, p);
    }
  } else if (!PointIn(info, p)) {
    EnterEdit(row, false, {});
  }
}

void NoteTodoList::OnCheck(ui::Box* row, bool selected) {
  // Moving the focus first makes an edited row save its text before the item is completed or
  // undone.
  row->SetFocus();
  const TodoItemNodeBindData* bind = Bind(row);
  if (!bind || bind->is_new) return;
  const ItemIdInfoExType item{gAppConstants->note_type_todo, bind->item_id};
  ClearSelection();
  // Puts the box back to its old state. The operation may still be refused or cancelled, and the
  // tick follows when the row is filled from the changed item.
  CheckOf(row)->SetCheck(!selected, false);
  if (selected) {
    Actions().CompleteTodoItem(item, false);
  } else {
    Actions().RunDoneItemOperation(item);
  }
}

// Ends the edit of a saved row: closes the menu, restores the reading look, drops the selection
// and saves. A new row gets the reading look and stops there, as its saving goes through
// OnNewContentKillFocus.
bool NoteTodoList::OnContentKillFocus(ui::Box* row) {
  CloseOpenItemMenu();
  LeaveEdit(row);
  ui::RichEdit* edit = Editor(row);
  TodoItemNodeBindData* bind = Bind(row);
  if (!edit || !bind || bind->is_new) return true;
  SetSelection(edit, {-1, 0});
  SaveRowContent(row);
  return true;
}

void NoteTodoList::SaveRowContent(ui::Box* row) {
  ui::RichEdit* edit = Editor(row);
  TodoItemNodeBindData* bind = Bind(row);
  if (!edit || !bind || bind->is_new) return;
  // The session gets the id and the text and not the row, so the save does not depend on the row
  // staying. OnImageRotationStored calls this too, since a turned picture changes the text without
  // a loss of focus.
  row_session_.Save(
      bind->item_id, Serialize(edit),
      ToWeakCallback([this](const std::u16string& message) { form_->ShowTip(message); }));
}

void NoteTodoList::OnContentDoubleClick(ui::Box* row, ui::UiPoint point) {
  ui::RichEdit* edit = Editor(row);
  const TodoItemNodeBindData* bind = Bind(row);
  if (!edit || !bind) return;
  // A stored turn goes into the saved item; a new row has none to keep it.
  DecisionManagerForMisc::ReplaceImageCallback save;
  if (!bind->is_new) {
    // Carries the item id, because the picture viewer can stay open while the rows are refilled or
    // removed.
    save =
        ToWeakCallback([this, item = bind->item_id](const std::u16string& old_file, int occurrence,
                                                    const std::u16string& new_file) {
          OnImageRotationStored(item, old_file, occurrence, new_file);
        });
  }
  DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(form_->GetOwnerMonitor(), edit,
                                                                point.x, point.y, std::move(save));
}

void NoteTodoList::OnImageRotationStored(const ItemIdInfoType& item, const std::u16string& old_file,
                                         int occurrence, const std::u16string& new_file) {
  // With the list hidden or the row gone, the editor is null. ReplaceTurnedTodoPicture is still
  // called with it, together with the item id.
  auto* row = Tree() && Tree()->IsVisible() ? dynamic_cast<ui::Box*>(FindTodoRow(item)) : nullptr;
  ui::RichEdit* edit = Editor(row);
  std::u16string error;
  if (!ReplaceTurnedTodoPicture(edit, item, old_file, occurrence, new_file, &error)) {
    // False with an empty error ends quietly; just a real message is shown.
    if (!error.empty()) form_->ShowTip(error);
    return;
  }
  edit->ArrangeAncestor();  // the turned picture's height
  SaveRowContent(row);
}

void NoteTodoList::OnContentTextChanged(ui::Box* row) {
  ui::RichEdit* edit = Editor(row);
  const TodoItemNodeBindData* bind = Bind(row);
  if (!edit || !bind) return;
  // Runs for a change from a fill as well, since the new text may need another row height.
  edit->ArrangeAncestor();
  // Text put in by a fill while the focus is elsewhere is not typing, so it starts no journal and
  // leaves the counter alone.
  if (!edit->IsFocused()) return;
  UpdateTextCount(edit);
  // A new row grows as it is typed in and could slip out of view below.
  if (bind->is_new) ScrollRowIntoView(row);
  // The journal is written through a callback with the id, so the row is looked up again when it
  // runs.
  row_session_.Typed(bind->item_id,
                     ToWeakCallback([this, id = bind->item_id] { WriteJournal(id); }));
}

void NoteTodoList::WriteJournal(const ItemIdInfoType& item) {
  auto* row = dynamic_cast<ui::Box*>(FindTodoRow(item));
  ui::RichEdit* edit = Editor(row);
  const TodoItemNodeBindData* bind = Bind(row);
  // Without the focus the row's own focus-lost handler has already dealt with the text, so a late
  // call writes nothing.
  if (!edit || !bind || !edit->IsFocused()) return;
  if (!bind->is_new) {
    WriteTodoItemEditJournal(item, Serialize(edit));
    return;
  }
  // Its loss of focus journals what it asks the item for.
  if (bind->creating) return;
  // A new row has no stored item to hang the text on, so the journal also gets its note and its
  // place in the order. With those the item can still be asked for later.
  NewTodoRowEdit edit_of_row =
      NewTodoRowEditOf(form_->current_note_, bind->new_top_at, bind->new_sort);
  edit_of_row.content = Serialize(edit);
  WriteNewTodoRowEditJournal(item, edit_of_row);
}

// Return in a saved row opens a new row below it. The current row is saved on the way, since
// entering the new editor takes the focus from this one.
void NoteTodoList::OnContentReturn(ui::Box* row) {
  CloseOpenItemMenu();
  const TodoItemNodeBindData* bind = Bind(row);
  if (!bind || bind->is_new || form_->no_note_) return;
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData(bind->item_id, &item)) return;
  const NoteIdInfoExType note = form_->current_note_;
  const bool arrange = On(Runtime::GetInstance().app_config().auto_arrange_todo_item);
  if (note.is_virtual && !IsTodoInboxNote(note)) return;
  // A finished item that sits in its own group gets no new open row after it. Return then just
  // ends the edit by moving the focus.
  if ((note.is_virtual || arrange) && item.done_at != 0) {
    row->SetFocus();
    return;
  }
  // Return in an empty row adds nothing, so holding the key does not pile up blank rows.
  if (!HasTodoItemContent(Serialize(Editor(row)))) return;
  ClearSelection();
  if (auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row)) {
    // The new row takes its place in the order from this item's stored values.
    InsertRowAfter(node, item.top_at, item.sort);
  }
}

void NoteTodoList::PostRemoveEmptyTodoRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Posted so that the row is not removed while an event of its own editor is still running.
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, item] { RemoveEmptyRow(item); }));
}

void NoteTodoList::RemoveEmptyRow(const ItemIdInfoType& item) {
  CloseOpenItemMenu();
  auto* row =
      Tree()->IsVisible() ? dynamic_cast<ui::MultiSelectTreeNode*>(FindTodoRow(item)) : nullptr;
  const TodoItemNodeBindData* bind = Bind(row);
  // A new row's loss of focus would make it an item.
  if (bind && bind->is_new) {
    UnbindRow(row);
    // Without this the journal of the dropped row would remain and bring its text back.
    DropNewTodoRowEditJournal(item);
  }
  FocusTodoList();
  if (!bind) return;
  if (!bind->is_new) {
    // A saved row is not taken out here. Its item is removed through the actions, and the row
    // follows the stored change.
    Actions().RemoveItem(ItemIdInfoExType{gAppConstants->note_type_todo, item}, false);
    return;
  }
  ui::MultiSelectTreeNode* group = row->GetParentNode();
  // Place and number are read before the removal, because the bind data goes with the row. After
  // row number 4 at index 3 is removed, the row that moves up to index 3 gets number 4.
  const int index = group->GetChildNodeIndex(row);
  const int number = bind->row_number;
  if (!group->RemoveChildNode(row)) return;
  RenumberFrom(group, index, number);
  // Told after the numbers are set, so the window of a long group can follow the changed count.
  window_.RowsChanged(group);
  UpdateEmptyState();
}

// New rows.

ui::MultiSelectTreeNode* NoteTodoList::InsertNewRow(ui::MultiSelectTreeNode* group, int index,
                                                    const NewTodoRowValues& values) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* row = CreateItemRow();
  if (!row) return nullptr;
  if (!CheckOf(row) || !Editor(row) ||
      !group->AddChildNodeAt(row, static_cast<size_t>(std::max(index, 0)))) {
    // The group has not taken the row, so it is still owned here and has to be deleted.
    delete row;
    return nullptr;
  }
  const NoteIdInfoExType note = form_->current_note_;
  // The rows of a long group number on from its window's first item.
  const int offset = window_.FirstOf(group);
  row->SetVisible(true);
  // There is no item to complete yet. TurnIntoSaved enables the box once there is one.
  CheckOf(row)->SetEnabled(false);
  ApplyNoteFontToRichEdit(Editor(row), 96, form_->GetScalePercent(), AccountNoteFont());
  auto* bind = new TodoItemNodeBindData;
  if (IsTeamNoteIdInfoEx(note)) {
    // A fresh random id lets the row be found before anything is stored. For a team item,
    // OnCreated sets the remote id that comes with the answer.
    bind->item_id = ItemIdInfoType{true, u"", GetTeamIdOfNoteIdInfoEx(note), CreateUuidString()};
  } else {
    bind->item_id = ItemIdInfoType{false, CreateUuidString(), u"", u""};
  }
  bind->is_new = true;
  // With the window starting at item 100 and |index| 2, the row gets number 103 and the rows after
  // it go on from 104.
  bind->row_number = offset + index + 1;
  bind->new_top_at = values.top_at;
  bind->new_reserved = values.reserved;
  bind->new_sort = values.sort;
  // The bind data has to be in place before the steps below, which read the row's number and id
  // through it.
  row->SetUserDataBase(bind);
  RenumberFrom(group, index + 1, offset + index + 2);
  window_.RowsChanged(group);
  // The handlers are attached before EnterEdit gives the focus, so the first loss of focus is
  // already handled.
  BindNewRow(row, note, false);
  SelectAlone(row);
  ScrollRowIntoView(row);
  ApplyRowTheme(row, gAppConstants->default_item_quadrant, false, false, false);
  UpdateEmptyState();
  // Last, since the focus leaves the row edited before and runs that row's save. By then the new
  // row is placed, numbered and visible.
  EnterEdit(row, false, {});
  return row;
}

// Attaches the handlers of a row without a stored item. |note| is fixed at this point, so the item
// goes to the note the row was made for. |next| is handed to the focus-lost handler and asks for a
// further row after the save.
void NoteTodoList::BindNewRow(ui::Box* row, const NoteIdInfoExType& note, bool next) {
  UnbindRow(row);
  // The menu button and the editor work as in a saved row, but there is no mask, check box or
  // draft handler, since these need a stored item.
  ui::RichEdit* edit = Editor(row);
  if (!edit) return;
  row->AttachMenu([this, row, note](ui::EventArgs*) {
    RequestNewRowMenu(row, note, CursorPoint());
    return true;
  });
  // A new row is edited at once: its text takes the right click.
  edit->AttachMenu([this, row, note](ui::EventArgs*) {
    RequestNewRowMenu(row, note, CursorPoint());
    return true;
  });
  edit->AttachKillFocus(NewRowFocusLostHandler(row, note, next));
  edit->AttachTextChange([this, row](ui::EventArgs*) {
    OnContentTextChanged(row);
    return true;
  });
  edit->AttachReturn([this, row, note](ui::EventArgs*) {
    OnNewContentReturn(row, note);
    return true;
  });
  edit->AttachButtonDown([this](ui::EventArgs*) {
    CloseOpenItemMenu();
    return true;
  });
  edit->AttachDoubleClick([this, row](ui::EventArgs* args) {
    OnContentDoubleClick(row, args->ptMouse);
    return true;
  });
  edit->AttachAllEvents([this, row, edit](ui::EventArgs* args) {
    const TodoItemNodeBindData* bind = Bind(row);
    return !bind || FilterTodoContentKey(*this, edit, bind->item_id, *args);
  });
  if (ui::Control* menu = row->FindSubControl(u"btn_menu")) {
    menu->AttachClick([this, row](ui::EventArgs*) {
      CloseOpenItemMenu();
      if (!form_->no_note_) RequestNewRowMenu(row, form_->current_note_, CursorPoint());
      return true;
    });
  }
}

ui::EventCallback NoteTodoList::NewRowFocusLostHandler(ui::Box* row, const NoteIdInfoExType& note,
                                                       bool next) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Captures the bare row pointer, so it is to be attached to an editor inside that same row.
  return [this, row, note, next](ui::EventArgs*) { return OnNewContentKillFocus(row, note, next); };
}

ui::EventCallback NoteTodoList::SavedRowFocusLostHandler(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [this, row](ui::EventArgs*) { return OnContentKillFocus(row); };
}

bool NoteTodoList::OnNewContentKillFocus(ui::Box* row, const NoteIdInfoExType& note, bool next) {
  CloseOpenItemMenu();
  TodoItemNodeBindData* bind = Bind(row);
  // |creating| stops a second request for the same row when the focus is lost again before the
  // answer. A row that became saved in the meantime is passed over too.
  if (!IsNoteIdInfoExAvailable(note) || !bind || !bind->is_new || bind->creating) return true;
  LeaveEdit(row);
  CommitRow(row, note, next, false);
  // The rows left before whose create was refused (a full disk) are asked
  // for again with this one.
  ui::MultiSelectTreeNode* group = OpenGroup();
  for (int i = 0; group && i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* other = group->GetChildNode(i);
    const TodoItemNodeBindData* b = Bind(other);
    ui::RichEdit* edit = Editor(other);
    // Takes rows that are new, not waiting for an answer, not being edited and not empty. They are
    // committed with |retry| set, so their answers leave focus and selection alone.
    if (other != row && b && b->is_new && !b->creating && edit && !edit->IsFocused() &&
        HasTodoItemContent(Serialize(edit))) {
      CommitRow(other, note, false, true);
    }
  }
  return true;
}

// Freezes what the row holds into a record and asks for its item. OnCreated later works from the
// record and does not need the row to have stayed.
void NoteTodoList::CommitRow(ui::Box* row, const NoteIdInfoExType& note, bool next, bool retry) {
  TodoItemNodeBindData* bind = Bind(row);
  CommitRecord record;
  record.note = note;
  record.item = bind->item_id;
  record.content = Serialize(Editor(row));
  record.values = NewTodoRowValues{bind->new_top_at, bind->new_reserved, bind->new_sort};
  record.next = next;
  record.retry = retry;
  // Set before Commit, because the answer clears it. The other way round, an early answer could
  // leave the row marked as waiting for good.
  bind->creating = true;
  // Not inside the handler that is running now.
  nbase::PostTaskToThread(kUiThreadNumber,
                          ToWeakCallback([this, record] { UnbindCommittedRow(record); }));
  Commit(record);
}

void NoteTodoList::OnNewContentReturn(ui::Box* row, const NoteIdInfoExType& note) {
  if (!IsNoteIdInfoExAvailable(note)) return;
  // Return in an empty new row does nothing, so the row stays open for typing.
  if (!HasTodoItemContent(Serialize(Editor(row)))) return;
  ui::RichEdit* edit = Editor(row);
  edit->DetachEvent(ui::kEventKillFocus);
  // Replaces the focus-lost handler by one with |next| true. That flag is the sole difference
  // between leaving the row by Return and leaving it by a click elsewhere.
  edit->AttachKillFocus(NewRowFocusLostHandler(row, note, true));
  // The keys typed on wait for the next row.
  form_->HoldKeys(kNextTodoRowKeysMs);
  // Losing the focus runs the handler just attached, and that commits the row. No item is created
  // by this method directly.
  row->SetFocus();
}

// The menu works on a stored item, which a new row lacks. The request is kept in the bind data,
// the row is committed, and OnCreated opens the menu once the item exists.
void NoteTodoList::RequestNewRowMenu(ui::Box* row, const NoteIdInfoExType& note,
                                     ui::UiPoint point) {
  CloseOpenItemMenu();
  TodoItemNodeBindData* bind = Bind(row);
  if (!IsShowingTodoNote(note) || !bind || !bind->is_new) return;
  // Read before the focus moves, since the selection would be lost with it.
  const CHARRANGE range = SelectionOf(Editor(row));
  bind->deferred_menu_action = ToWeakCallback([this, note, range, point](const ItemIdInfoType& id) {
    // The note is checked again at the time of opening, and the row is looked up by the final id.
    // If either has changed, no menu appears.
    if (!IsShowingTodoNote(note)) return;
    CloseOpenItemMenu();
    auto* saved = dynamic_cast<ui::Box*>(FindTodoRow(id));
    const TodoItemNodeBindData* b = Bind(saved);
    if (b && !b->is_new) ShowItemMenuAt(saved, range, point, true);
  });
  // Starts the commit through the focus-lost handler, so the action above has to be stored before
  // this line.
  row->SetFocus();
}

void NoteTodoList::UnbindCommittedRow(const CommitRecord& record) {
  if (!IsShowingTodoNote(record.note)) return;
  auto* row = dynamic_cast<ui::Box*>(FindTodoRow(record.item));
  const TodoItemNodeBindData* bind = Bind(row);
  // If the answer came before this task, |creating| is already false and the row has its next
  // handlers. They must then stay.
  if (bind && bind->is_new && bind->creating) UnbindRow(row);
}

void NoteTodoList::Commit(const CommitRecord& record) {
  const NoteIdInfoExType& note = record.note;
  // A virtual list other than the inbox has no note to create the item in.
  if (note.is_virtual && !IsTodoInboxNote(note)) return;
  NewTodoRowEdit edit = NewTodoRowEditOf(note, record.values.top_at, record.values.sort);
  edit.content = record.content;
  // The answer finds the row again, if the window still shows it.
  CreateNewTodoRowItem(record.item, edit,
                       ToWeakCallback([this, record](bool ok, const std::u16string& message,
                                                     const std::u16string& remote_id) {
                         OnCreated(record, ok, message, remote_id);
                       }));
}

// Finishes what Commit began. The row is looked up afresh, and depending on the answer it is
// reopened as a new row, turned into a saved one, or dropped for a row that already shows the
// item. A held keyboard is released on each path that still shows the note.
void NoteTodoList::OnCreated(const CommitRecord& record, bool ok, const std::u16string& message,
                             const std::u16string& remote_id) {
  if (!IsShowingTodoNote(record.note)) {
    // The row went with its note; its text is kept for the next start.
    if (!ok) form_->ShowTip(message);
    return;
  }
  ItemIdInfoType id = record.item;
  // For a team item the stored id differs from the one the row was made with. The change is made
  // on a copy, so |record| still finds the row under its first id.
  if (ok && id.is_team && !remote_id.empty()) id.remote_item_id = remote_id;
  auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(FindTodoRow(record.item));
  // The change may have reloaded the list first: the row shows the item.
  if (!row) row = dynamic_cast<ui::MultiSelectTreeNode*>(FindTodoRow(id));
  TodoItemNodeBindData* bind = Bind(row);
  // Either the row is gone, or the request failed although the row already shows a saved item. In
  // both cases there is nothing left to change.
  if (!bind || (!ok && !bind->is_new)) {
    if (record.next) form_->ReleaseKeys();
    return;
  }
  // Cleared on success and failure alike, so a refused row can be committed again.
  bind->creating = false;
  if (!ok) {
    // The row keeps its text apart, not stored, and is asked for again when
    // it is left again; the keys typed for the next row go into one.
    BindNewRow(row, record.note, false);
    // Asked for again beside another row, it leaves the caret where it is.
    const bool next_made = record.next && !record.retry &&
                           InsertRowAfter(row, record.values.top_at, record.values.sort);
    if (!record.retry && !next_made) EnterEdit(row, false, {});
    if (record.next) form_->ReleaseKeys();
    // Once the focus has settled: the tip goes when it loses the focus.
    form_->ShowTip(message);
    return;
  }
  if (bind->is_new && !IsSameItemId(id, record.item)) {
    // A reload showed the stored team item first: its row stands for this.
    if (auto* shown = dynamic_cast<ui::MultiSelectTreeNode*>(FindTodoRow(id))) {
      ui::MultiSelectTreeNode* group = row->GetParentNode();
      const int index = group->GetChildNodeIndex(row);
      const int number = bind->row_number;
      // The waiting menu moves to the row that stays. It must be taken out before the removal,
      // which ends this bind data.
      auto deferred = std::move(bind->deferred_menu_action);
      if (group->RemoveChildNode(row)) RenumberFrom(group, index, number);
      window_.RowsChanged(group);
      row = shown;
      bind = Bind(shown);
      bind->deferred_menu_action = std::move(deferred);
    }
  }
  // From here on lookups find the row under the id of the stored item.
  bind->item_id = id;
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData(id, &item)) {
    if (record.next) form_->ReleaseKeys();
    return;
  }
  // Taken out before the row is changed further, so the action runs once at most.
  auto deferred = std::move(bind->deferred_menu_action);
  bind->deferred_menu_action = nullptr;
  if (bind->is_new) TurnIntoSaved(row, item);
  if (record.next) {
    ToggleSelection(row, false);
    // The next row takes its order from the stored item, whose values may differ from the ones
    // asked for.
    InsertRowAfter(row, item.top_at, item.sort);
  } else if (!record.retry) {
    // Saved beside another row, it leaves the selection as it is.
    SelectAlone(row);
  }
  // Released after the next row has the focus, so the keys typed meanwhile land in that row.
  if (record.next) form_->ReleaseKeys();
  if (deferred) {
    // Posted, so the menu opens when this answer is fully handled. The action was made as a weak
    // callback, so it does not run for a window that is gone.
    nbase::PostTaskToThread(kUiThreadNumber, [deferred, id] { deferred(id); });
  }
}

// Opens a new row right below |row|. False when the row is in no group, when the create check
// refuses, or when the row cannot be made; OnCreated uses this to decide where the caret goes.
bool NoteTodoList::InsertRowAfter(ui::MultiSelectTreeNode* row, int64_t top_at, int64_t sort) {
  ui::MultiSelectTreeNode* group = row->GetParentNode();
  const int index = group ? group->GetChildNodeIndex(row) : -1;
  if (index < 0 || !Actions().CheckItemCreate(form_->current_note_)) return false;
  return InsertNewRow(
             group, index + 1,
             NewTodoRowAfter(top_at, sort,
                             On(GlobalConfig::GetInstance().create_todo_item_in_front_onoff))) !=
         nullptr;
}

// Makes a new row a saved one in place, so the caret and the text being typed are not disturbed by
// building another row. It does nothing for a row that is already saved.
void NoteTodoList::TurnIntoSaved(ui::Box* row, const TodoItemData::ItemCommonExData& item) {
  TodoItemNodeBindData* bind = Bind(row);
  ui::RichEdit* edit = Editor(row);
  if (!CheckOf(row) || !edit || !row->FindSubControl(kMask) || !bind || !bind->is_new) return;
  BindSavedRow(row);
  CheckOf(row)->SetEnabled(true);
  // The row may have been entered again while the item was created. Then the mask stays off so
  // that typing can go on; otherwise the row gets its reading look.
  if (edit->IsFocused()) {
    row->FindSubControl(kMask)->SetVisible(false);
  } else {
    LeaveEdit(row);
  }
  // Cleared before the fill, after which the handlers and RenumberFrom treat the row as stored.
  bind->is_new = false;
  bind->top_at = item.top_at;
  bind->sort = item.sort;
  FillRow(row, item, LineNumbersOn(), bind->row_number);
  SetTodoCheckBoxTip(row, item);
}

// Makes a new row at the front or the end of the open group, as the setting says. Every test that
// can refuse comes before a row is built, so a refusal leaves the list with its rows unchanged.
void NoteTodoList::CreateTodoItem() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (form_->no_note_) return;
  const NoteIdInfoExType note = form_->current_note_;
  if (note.is_virtual && !IsTodoInboxNote(note)) return;
  ui::Control* lock = form_->FindControl(u"box_private_mask");
  // A visible lock mask means that the note's items are hidden, so the user is told to unlock
  // first.
  if (lock && lock->IsVisible()) {
    form_->ShowTip(u"请先解锁");
    return;
  }
  ClearSelection();
  // New items sort after every item the note ever had.
  int64_t next_sort = 0;
  if (!IsNoteIdInfoExAvailable(note) || !GetTodoNoteNextSort(note, &next_sort)) {
    form_->ShowTip(u"获取数据失败");
    return;
  }
  // The limits are checked after the reads, when it is clear that an item could be made.
  if (!Actions().CheckItemCreate(note)) return;
  ui::MultiSelectTreeNode* group = OpenGroup();
  if (!group) return;
  NewTodoItemSlot slot;
  const bool in_front = On(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
  // The slot is found among the rows made.
  window_.ShowEdge(group, in_front);
  if (!FindNewTodoItemSlot(group, in_front, next_sort, &slot)) return;
  // The open group shows even while the list is empty.
  Tree()->SetVisible(true);
  // The first two values, |top_at| and |reserved|, start at 0. The slot supplies the place and the
  // order value together, so the row shows where the stored item will sort.
  InsertNewRow(group, slot.index, NewTodoRowValues{0, 0, slot.order});
}

void NoteTodoList::ScrollRowIntoView(ui::Control* row, int retries) {
  if (!row || !Tree()) return;
  // A row just added may not be laid out yet, so a failed attempt is tried again a little later,
  // up to kScrollRetries times.
  if (ScrollTreeRowIntoView(Tree(), row) || retries >= kScrollRetries) return;
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row);
  const TodoItemNodeBindData* bind = Bind(row);
  if (!node || !bind) return;
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 ToWeakCallback([this, id = bind->item_id, retries] {
                                   // The row is found again by its id. If it has gone meanwhile,
                                   // the lookup gives null and the retries end.
                                   ScrollRowIntoView(FindTodoRow(id), retries + 1);
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kScrollRetryMs));
}

// Menus.

void NoteTodoList::RowMenu(ui::Box* row) {
  CloseOpenItemMenu();
  const TodoItemNodeBindData* bind = Bind(row);
  if (!bind) return;
  if (bind->is_new) {
    RequestNewRowMenu(row, form_->current_note_, CursorPoint());
  } else {
    // False keeps a selection of several rows when the click falls on one of them.
    ShowItemMenuAt(row, SelectionOf(Editor(row)), CursorPoint(), false);
  }
}

void NoteTodoList::KeepMenu(std::function<void()> closer) { menu_closer_ = std::move(closer); }

bool NoteTodoList::OpenMenu(TodoItemMenuRequest request) {
  // One row menu at a time: the open one is closed before the new request is filled in.
  CloseOpenItemMenu();
  // Scale, owner and the opened and closed callbacks are the same for each kind of menu, so
  // callers set just the note, point, items and choices.
  request.scale = form_->GetScalePercent();
  request.owner = form_->GetHWND();
  request.on_shown = form_->MakeMenuOpenedCallback();
  request.on_closed = form_->MakeMenuClosedCallback();
  std::function<void()> closer;
  switch (ZP_OPEN(ShowTodoItemMenu, request, &closer)) {
    case TodoItemMenuResult::kShown:
      // The closer is kept when a menu is really on show, so CloseOpenItemMenu has something to
      // close just then.
      KeepMenu(std::move(closer));
      return true;
    case TodoItemMenuResult::kNoData:
      form_->ShowTip(u"获取数据失败");
      return false;
    case TodoItemMenuResult::kNotOpened:
      return false;
  }
  return false;
}

// Settles which items the menu is for, puts the row back into editing with its selection, and
// opens the menu for one or several items. |point| is in screen coordinates.
void NoteTodoList::ShowItemMenuAt(ui::Box* row, const CHARRANGE& range, ui::UiPoint point,
                                  bool from_button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row);
  const TodoItemNodeBindData* bind = Bind(row);
  if (!node || !bind || bind->is_new) return;
  const ItemIdInfoType id = bind->item_id;
  std::vector<ItemIdInfoType> ids;
  CollectSelectedTodoItemIds(Tree(), &ids);
  const bool among = std::any_of(ids.begin(), ids.end(),
                                 [&](const ItemIdInfoType& i) { return IsSameItemId(i, id); });
  // With rows A, B and C selected, a right click on B gives a menu for all three, while B's button
  // gives one for B alone. A click on an unselected row selects that row first.
  if (from_button || !among) {
    SelectAlone(row);
    ids = {id};
  }
  if (ids.empty()) ids = {id};
  EnterEditWithSelection(row, range);
  const ui::UiRect frame = form_->GetFrameRect();
  // Screen to window: the point (540, 300) with the frame at (200, 100) becomes (340, 200).
  const ui::UiPoint client{point.x - frame.left, point.y - frame.top};
  // Entering the edit can move the rows. If the row is no longer under the point, the menu would
  // seem to belong to another one, so it is not opened.
  if (!row->GetPosWithScrollOffset().IsPointIn(client)) return;
  const NoteIdInfoExType note = form_->current_note_;
  if (form_->no_note_) return;
  TodoItemMenuRequest request;
  request.point = point;
  request.note = note;
  request.items = ids;
  request.virtual_list = note.is_virtual;
  // The callbacks hold copies of the note and the ids, so a choice acts on what the menu was
  // opened for, even if the window shows something else by then.
  request.on_move = ToWeakCallback([this, note, ids](const NoteIdInfoExType& target) {
    OnTodoItemsMoveChoice(*this, note, target, ids);
  });
  if (ids.size() > 1) {
    request.kind = TodoItemMenuRequest::Kind::kSeveralItems;
    request.on_choice = ToWeakCallback(
        [this, note, ids](int choice) { OnTodoItemsMenuChoice(*this, choice, note, ids); });
    OpenMenu(std::move(request));
    return;
  }
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData(id, &item)) {
    form_->ShowTip(u"获取数据失败");
    return;
  }
  // Fixed when the menu opens and captured below. The choice is then read by the table of the menu
  // shown, even if the item's state changes while it is open.
  const bool finished = IsTodoItemFinished(item);
  request.kind =
      finished ? TodoItemMenuRequest::Kind::kDoneItem : TodoItemMenuRequest::Kind::kUndoneItem;
  // The inbox lists items of real notes: their real-note menus.
  request.virtual_list = IsVirtualTodoListNote(note);
  const TodoItemMenuTarget target{note, id, range};
  request.on_choice = ToWeakCallback([this, target, finished](int choice) {
    if (finished) {
      OnDoneTodoItemMenuChoice(*this, choice, target);
    } else {
      OnUndoneTodoItemMenuChoice(*this, choice, target);
    }
  });
  OpenMenu(std::move(request));
}

// Opens the menu of the empty area, which belongs to the note and carries no items. The caller has
// already cleared the selection.
void NoteTodoList::ShowBlankMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (form_->no_note_) return;
  const NoteIdInfoExType note = form_->current_note_;
  TodoItemMenuRequest request;
  request.kind = TodoItemMenuRequest::Kind::kBlank;
  request.point = point;
  request.note = note;
  request.virtual_list = note.is_virtual;
  request.on_choice =
      ToWeakCallback([this, note](int choice) { OnTodoNoteBlankMenuChoice(*this, choice, note); });
  OpenMenu(std::move(request));
}

}  // namespace zettrapad
