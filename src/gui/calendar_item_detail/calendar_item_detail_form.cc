/*
 * Edits one to-do item in a window, either a new one for a target note or a stored one.
 * ShowNewItem and ShowExistingItem copy the data into item_ and set create_, which decides later
 * which fields identify the item, which check applies and which save runs. The setting buttons
 * open menus or an editor whose results change item_ in memory and redraw the window; the item is
 * written when it is confirmed. OnConfirmClick checks content, permission and length in turn, then
 * saves, and OnSaveDone closes the window on success. Alongside this, a journal keyed by item or
 * target note can hand back text left from before.
 */
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kReadFailed;

// Every field of the item a whole-item record carries.
template <class Record>
void CopyItemFields(const TodoItemData::ItemCommonExData& item, Record* out) {
  // Each cast picks one base part of the record, so the assignment copies that part and nothing
  // else. Fields outside these parts, such as ids, team and assignees, keep what the record
  // already had; the save methods set or preserve them themselves.
  static_cast<TodoItemDoneData&>(*out) = item;
  static_cast<TodoItemCreaterData&>(*out) = item;
  static_cast<TodoItemNotifyData&>(*out) = item;
  static_cast<ItemOrderTimesData&>(*out) = item;
  out->content = item.content;
  out->priority = item.priority;
}

// Sets each named icon by its own flag, so several or none may end up visible; the caller has to
// pass flags that exclude each other. Names the box does not contain are skipped.
void ShowOneOf(ui::Box* box, std::initializer_list<std::pair<const char16_t*, bool>> icons) {
  for (const auto& [name, visible] : icons) {
    if (ui::Control* icon = box->FindSubControl(name)) icon->SetVisible(visible);
  }
}

void SetButtonLabel(ui::Box* box, const std::u16string& text, const std::u16string& color) {
  if (auto* label = dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content"))) {
    label->SetText(text);
    label->SetStateTextColor(ui::kControlStateNormal, color);
  }
}

}  // namespace

// Reads gAppConstants, which therefore has to be set before a form is constructed.
CalendarItemDetailForm::CalendarItemDetailForm()
    : CalendarItemDetailFormBase(gAppConstants->note_type_todo) {}

void CalendarItemDetailForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailFormBase::InitWindow();
  SetAppIcon();
  tip_box_ = FindControl(u"hbox_tip");
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  BindClick(u"bb_constant", &CalendarItemDetailForm::OnConstantClick);
  BindClick(u"bb_remind", &CalendarItemDetailForm::OnRemindClick);
  BindClick(u"bb_assign", &CalendarItemDetailForm::OnAssignClick);
  BindClick(u"bb_priority", &CalendarItemDetailForm::OnPriorityClick);
  BindClick(u"btn_more", &CalendarItemDetailForm::OnMoreClick);
  BindClick(u"btn_close", &CalendarItemDetailForm::OnCloseClick);
  // Bound apart from the others because OnConfirmClick takes the event arguments and returns a
  // bool, which does not fit BindClick's handler type.
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    confirm->AttachClick(
        ToWeakCallback([this](ui::EventArgs* args) { return OnConfirmClick(args); }));
  }
  // Ties the journal to this window and its editor once. Which item the text belongs to is set
  // later, by PointAt, whenever an item is shown.
  journal_.Watch(this, GetContentEdit());
  if (tip_box_) tip_box_->SetVisible(false);
  ApplyTheme();
}

LRESULT CalendarItemDetailForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  // The journal is told before the base class handles the close, while the editor is still there.
  journal_.OnWindowClose();
  return CalendarItemDetailFormBase::OnClose(msg, wparam, lparam, handled);
}

// Ties a click on the named control to a member that receives the control itself, which the menu
// handlers need to place their menu. A name missing from the skin is passed over, so a misspelt
// one shows up as a button that does nothing.
void CalendarItemDetailForm::BindClick(const char16_t* name,
                                       void (CalendarItemDetailForm::*action)(ui::Control*)) {
  ui::Control* control = FindControl(name);
  if (!control) return;
  control->AttachClick(ToWeakCallback([this, action, control](ui::EventArgs*) {
    (this->*action)(control);
    return true;
  }));
}

void CalendarItemDetailForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailFormBase::ApplyTheme();
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"main/calendar_item_setting/";
  // Sets the images of several icons inside one box. Default and disabled variants are separate
  // controls that all get their image here; UpdateSettingButtons then only switches which are
  // visible.
  auto icons = [&](const char16_t* box,
                   std::initializer_list<std::pair<const char16_t*, const char16_t*>> images) {
    ui::Control* parent = FindControl(box);
    for (const auto& [control, image] : images) {
      SetSubControlBkImage(parent, control, scale, folder, image);
    }
  };
  icons(u"bb_constant", {{u"control_icon_calendar_default", u"icon_constant_calendar_default"},
                         {u"control_icon_calendar_disabled", u"icon_constant_calendar_disabled"},
                         {u"control_icon_repeat_default", u"icon_constant_repeat_default"},
                         {u"control_icon_repeat_disabled", u"icon_constant_repeat_disabled"}});
  icons(u"bb_remind", {{u"control_icon_default", u"icon_remind_default"},
                       {u"control_icon_disabled", u"icon_remind_disabled"}});
  icons(u"bb_assign", {{u"control_icon_default", u"icon_assign_default"},
                       {u"control_icon_disabled", u"icon_assign_disabled"}});
  icons(u"bb_priority", {{u"control_icon_ui", u"icon_priority_ui"},
                         {u"control_icon_nui", u"icon_priority_nui"},
                         {u"control_icon_uni", u"icon_priority_uni"},
                         {u"control_icon_nuni", u"icon_priority_nuni"}});
  SetWindowButtonStateImages(this, u"bb_priority", scale, folder, u"btn_priority_");
  SetWindowButtonStateImages(this, u"btn_more", scale, folder, u"btn_more_");
  SetWindowButtonStateImages(this, u"btn_close", scale, folder, u"btn_close_");
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_undo", scale, folder, u"btn_undo_", true, corner);
  SetWindowButtonStateImages(this, u"btn_redo", scale, folder, u"btn_redo_", true, corner);
  for (const char16_t* name : {u"btn_insert_image", u"btn_expand", u"btn_collapse"}) {
    // The image prefix is the control's name plus an underscore, as in u"btn_expand_", so control
    // and image names have to stay in step.
    SetWindowButtonStateImages(this, name, scale, folder, std::u16string(name) + u"_", false,
                               corner);
  }
  SetWindowButtonStateImages(this, u"btn_confirm", scale, GetThemeFreeCommonFolder(),
                             u"btn_confirm_", false, corner);
  if (ui::Control* content = FindControl(u"re_content")) content->SetBkImage(u"");
}

void CalendarItemDetailForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tip_box_ || !tip_) return;
  tip_box_->SetFadeVisible(true);
  SetFocus(tip_box_);
  tip_->SetText(text);
}

// create_, target_, create_time_ and item_ must all be set before the load at the end, because
// LoadItem reads them. date_ is not set: it matters for stored items only.
void CalendarItemDetailForm::ShowNewItem(const NoteIdInfoExType& target,
                                         const CalendarItemDetailData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_name_ = data.team_name;
  team_members_ = data.team_members;
  create_ = true;
  target_ = target;
  create_time_ = data.create_time;
  item_ = data.item;
  // The note id for the journal key. A virtual target contributes no note of its own, just its
  // team flag and team id, so two virtual targets of the same team give equal ids here and share
  // one key.
  NoteIdInfoType inbox = target.is_virtual ? NoteIdInfoType{} : target.note;
  inbox.is_team = IsTeamNoteIdInfoEx(target);
  inbox.team_id = GetTeamIdOfNoteIdInfoEx(target);
  LoadItemJournalledUnder(NewItemEditJournalKey(kCalendarNewItemKind, inbox));
}

// Leaves target_ and create_time_ as they were; with create_ false, the code that depends on them
// takes the item's own id and date_ instead.
void CalendarItemDetailForm::ShowExistingItem(const CalendarItemDetailData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_name_ = data.team_name;
  team_members_ = data.team_members;
  create_ = false;
  date_ = data.date;
  item_ = data.item;
  // The item's own row, which its to-do row in the note shows as well.
  LoadItemJournalledUnder(TodoItemEditJournalKey(data.item.item));
}

void CalendarItemDetailForm::LoadItemJournalledUnder(const std::u16string& key) {
  // The key is set before the editor is filled, so the change made by loading is not met under the
  // key of the item shown before.
  journal_.PointAt(key);
  LoadItem();
  std::u16string left;
  // The item is loaded with its stored content first, so the journal is asked with an editor that
  // already holds it. Text it hands back replaces the content in item_, and a second load shows
  // it; the stored item stays unchanged until confirmed.
  if (journal_.TakeLeftText(GetContentEdit(), &left)) {
    item_.content = left;
    LoadItem();
  }
}

// Redraws buttons, editor and detail from item_. The editor's text is replaced by item_.content,
// so text typed but not yet handed to item_ would be lost; call this only when the content in
// item_ is current.
void CalendarItemDetailForm::LoadItem() {
  UpdateSettingButtons();
  if (ui::RichEdit* edit = GetContentEdit()) {
    ContentJsonToRichEdit(edit, item_.content, 96, GetScalePercent(), ItemEditorFont(),
                          ItemEditorImageFolder(), WeakContentImageError());
    // Loading the content counts as an edit to the control. Emptying the undo buffer keeps the
    // user from undoing back to an empty editor or the text of another item, and the undo and redo
    // buttons are updated to match.
    edit->SendMessage(EM_EMPTYUNDOBUFFER);
    UpdateUndoRedoButtons();
  }
  TodoItemDetailInfo detail;
  DateIdInfo created = kNoDateChosen;
  // A new item needs its creation time turned into a date first; if that fails, the && stops
  // before the detail is built. In either case a failure leaves out the detail part alone, since
  // buttons and editor are already loaded.
  const bool built = create_ ? UnixTimeToDate(&created, create_time_) &&
                                   BuildTodoItemDetailInfo(true, target_, item_, created, &detail)
                             : BuildTodoItemDetailInfoOfItem(item_, date_, &detail);
  if (built) ShowItemDetail(detail);
}

bool CalendarItemDetailForm::IsTeamItem() const {
  // A new item has no stored id to tell, so the target note decides.
  return create_ ? IsTeamNoteIdInfoEx(target_) : item_.item.is_team;
}

// Derives all button texts, colours and icons from item_, so it has to run after each change of
// the settings.
void CalendarItemDetailForm::UpdateSettingButtons() {
  const ItemSettingButtonsInfo info = ComputeItemSettingButtons(item_, IsTeamItem());
  auto box = [this](const char16_t* name) { return dynamic_cast<ui::Box*>(FindControl(name)); };
  if (ui::Box* constant = box(u"bb_constant")) {
    const bool on = info.constant_enabled;
    SetButtonLabel(constant, info.constant_text, info.constant_color);
    // Two choices are combined: calendar or repeat, and enabled or disabled. With constant_enabled
    // false and only constant_repeat_icon true, control_icon_repeat_disabled is the one icon
    // shown.
    ShowOneOf(constant, {{u"control_icon_calendar_default", on && info.constant_calendar_icon},
                         {u"control_icon_calendar_disabled", !on && info.constant_calendar_icon},
                         {u"control_icon_repeat_default", on && info.constant_repeat_icon},
                         {u"control_icon_repeat_disabled", !on && info.constant_repeat_icon}});
  }
  if (ui::Box* remind = box(u"bb_remind")) {
    SetButtonLabel(remind, info.remind_text, info.remind_color);
    ShowOneOf(remind, {{u"control_icon_default", info.remind_enabled},
                       {u"control_icon_disabled", !info.remind_enabled}});
  }
  if (ui::Box* assign = box(u"bb_assign")) {
    // Hidden first and shown again after label and icons are set, so the button never appears with
    // the former item's text, and stays hidden when assigning does not apply.
    assign->SetVisible(false);
    if (info.assign_visible) {
      SetButtonLabel(assign, info.assign_text, info.assign_color);
      ShowOneOf(assign, {{u"control_icon_default", info.assign_enabled},
                         {u"control_icon_disabled", !info.assign_enabled}});
      assign->SetVisible(true);
    }
  }
  if (ui::Box* priority = box(u"bb_priority")) {
    // A priority other than these four keys hides all the icons.
    ShowOneOf(priority, {{u"control_icon_ui", info.priority == u"ui"},
                         {u"control_icon_nui", info.priority == u"nui"},
                         {u"control_icon_uni", info.priority == u"uni"},
                         {u"control_icon_nuni", info.priority == u"nuni"}});
  }
}

MessageContext CalendarItemDetailForm::MakeMessageContext() {
  MessageContext context;
  context.monitor = GetWindowMonitor(this);
  // A weak callback, because a check may report its message when the window is already gone.
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  return context;
}

ItemIdInfoExType CalendarItemDetailForm::ItemEx() const {
  return ItemIdInfoExType{gAppConstants->note_type_todo, item_.item};
}

bool CalendarItemDetailForm::CheckItemOperation(int32_t kind) {
  ItemOperationInfoType request;
  MakeItemOperation(&request, kind, ItemEx());
  return GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext());
}

// A new item passes without a check at this point, as there is no stored item to ask about;
// OnConfirmClick checks the target note before it is saved. For a stored item the check reports a
// refusal through the message context, so callers simply return.
bool CalendarItemDetailForm::CanEditItem() {
  return create_ || CheckItemOperation(kItemOprEditItem);
}

// Gives the point just below the button's left edge. The button's position does not include
// scrolling, so the offsets of all its parents are subtracted. With the window at 100, 200, the
// button's left at 40 and bottom at 60, and a parent scrolled down by 10, the result is 140 and
// 200 + 60 - 10 + 8 = 258.
ui::UiPoint CalendarItemDetailForm::MenuAnchor(ui::Control* button) {
  ui::UiRect rc = button->GetPos();
  ui::UiSize scroll;
  for (ui::Box* parent = button->GetParent(); parent; parent = parent->GetParent()) {
    const ui::UiSize offset = parent->GetScrollPos();
    scroll.cx += offset.cx;
    scroll.cy += offset.cy;
  }
  const ui::UiRect window = GetPos();
  return {window.left + rc.left - scroll.cx, window.top + rc.bottom - scroll.cy + 8};
}

// Date and reminder share one editor; the flag tells it whether to start on the reminder page.
void CalendarItemDetailForm::OnConstantClick(ui::Control*) {
  if (CanEditItem()) ShowConstantForm(false);
}
void CalendarItemDetailForm::OnRemindClick(ui::Control*) {
  if (CanEditItem()) ShowConstantForm(true);
}
void CalendarItemDetailForm::OnAssignClick(ui::Control* button) {
  // No check here, because ShowAssignMenu makes its own before it reads the users.
  ShowAssignMenu(MenuAnchor(button));
}
void CalendarItemDetailForm::OnPriorityClick(ui::Control* button) {
  if (!CanEditItem()) return;
  ZP_OPEN(ShowItemPriorityMenu, MenuAnchor(button), GetScalePercent(), item_.priority,
          ToWeakCallback([this](const std::u16string& key) { OnPriorityChosen(key); }));
}
void CalendarItemDetailForm::OnMoreClick(ui::Control* button) {
  // Read before the menu opens, so the menu works with the selection as the user left it in the
  // editor.
  const CHARRANGE selection = GetSelection();
  if (IsTodoItemOpen(item_)) {
    ShowUndoneItemMenu(MenuAnchor(button), selection);
  } else {
    ShowDoneItemMenu(MenuAnchor(button), selection);
  }
}
void CalendarItemDetailForm::OnCloseClick(ui::Control*) { Close(1); }

void CalendarItemDetailForm::OnPriorityChosen(const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Changes the copy in memory; the priority reaches the database on confirming. A full LoadItem
  // is not needed, so the editor keeps its undo history.
  item_.priority = priority;
  UpdateSettingButtons();
}

void CalendarItemDetailForm::ShowConstantForm(bool remind_page) {
  TodoConstantEditorRequest request;
  MakeConstantData(item_, item_.notify_user_ids, &request.data);
  // Team members are passed for team items only; otherwise the editor gets an empty list.
  if (IsTeamItem()) request.members = team_members_;
  request.has_create_time = create_;
  request.create_time = create_time_;
  request.remind_page = remind_page;
  const ItemIdInfoType id = item_.item;
  request.on_closed = ToWeakCallback([this, id](bool confirmed, const ConstantData& data) {
    OnConstantFormClosed(id, confirmed, data);
  });
  ZP_OPEN(ShowTodoConstantEditor, GetWindowMonitor(this), request);
  // The window is hidden while the editor is open, and OnConstantFormClosed shows it again. The
  // editor must therefore report its closing on cancel too, or this window would stay hidden.
  ShowWindow(false, false);
}

void CalendarItemDetailForm::OnConstantFormClosed(const ItemIdInfoType& /*item*/, bool confirmed,
                                                  const ConstantData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Comes before the test of |confirmed|, so cancelling brings the window back as well.
  ShowWindow(true, true);
  if (!confirmed) return;
  // A finished item that gets a new date or reminder is reopened first, and the chosen settings
  // are copied after that, so reopening cannot undo them.
  if (!IsTodoItemOpen(item_)) ReopenTodoItemCopy(&item_);
  CopyTodoConstantAndNotifyInfo(data, &item_);
  item_.notify_user_ids = data.notify_user_ids;
  // The list in over_user_ids belongs to the former settings and starts again empty. The extra
  // data is made from constant_at as it stands after the copy, so these lines must follow it.
  item_.over_user_ids.clear();
  item_.assignment_extra_data = MakeAssignmentExtraDataJson(item_.constant_at);
  LoadItem();
}

void CalendarItemDetailForm::ShowAssignMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CanEditItem()) return;
  // The team comes from the target for a new item and from the item's own id for a stored one, the
  // same split as in IsTeamItem.
  const std::u16string team_id = create_ ? GetTeamIdOfNoteIdInfoEx(target_) : item_.item.team_id;
  AssignUsersData users;
  if (!BuildAssignUsersData(team_id, item_.notify_user_ids, &users)) {
    ShowTip(kReadFailed);
    return;
  }
  ZP_OPEN(ShowAssignUsersMenu, point, users,
          ToWeakCallback([this](const std::u16string& ids) { OnAssignUsersChosen(ids); }),
          std::function<void()>(), std::function<void()>());
}

// New assignees start with an empty over_user_ids, as they do after the constant editor. The
// change stays in item_ until the user confirms.
void CalendarItemDetailForm::OnAssignUsersChosen(const std::u16string& ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  item_.notify_user_ids = ids;
  item_.over_user_ids.clear();
  item_.assignment_extra_data = MakeAssignmentExtraDataJson(item_.constant_at);
  LoadItem();
}

// The tests run in a fixed order: empty content, permission, text length. The first that fails
// ends the handler with the window open and the text intact. The result is true on every path.
bool CalendarItemDetailForm::OnConfirmClick(ui::EventArgs*) {
  // The content is handed over when the editor loses the focus; a click or
  // Enter may leave it there.
  MoveFocusOffContent();
  ui::RichEdit* edit = GetContentEdit();
  if (!edit) return true;
  std::u16string shown;
  RichEditToContentJson(edit, &shown);
  // Tests the editor's current content rather than item_.content, so what is judged is what the
  // user sees.
  if (!IsContentJsonNonEmpty(shown, ItemEditorImageFolder())) {
    ShowTip(u"内容不能为空");
    return true;
  }
  const MessageContext context = MakeMessageContext();
  ItemOperationInfoType request;
  std::u16string kind = gAppConstants->note_type_todo;
  if (create_) {
    // A new item is checked against the note that will receive it, and the length check uses that
    // note's type; a stored one is checked as an edit and measured as a to-do item.
    MakeItemOperationForNote(&request, target_);
    kind = target_.is_virtual ? target_.virtual_note.note_type : target_.note.note_type;
  } else {
    MakeItemOperation(&request, kItemOprEditItem, ItemEx());
  }
  if (!GetWindowLimitChecks().CheckTodoItemOperation(request, context)) return true;
  LimitMessageContext limit;
  limit.show_prompts = true;
  limit.monitor = context.monitor;
  limit.on_message = context.show_message;
  if (!LimitData::CheckItemTextLength(edit, kind, limit)) return true;
  // Computed from the final settings right before saving, so both save paths store the same next
  // reminder time.
  const int64_t next_remind_at = ComputeTodoNotifyTime(item_);
  create_ ? SaveNewItem(next_remind_at) : SaveStoredItem(next_remind_at);
  return true;
}

// A team item carries assignees and the remote note id; a personal one carries the local note id
// and gets its own id here. A virtual target gives an empty note id in both cases. The window
// stays open until OnSaveDone reports the outcome.
void CalendarItemDetailForm::SaveNewItem(int64_t next_remind_at) {
  auto done = WeakResult(&CalendarItemDetailForm::OnSaveDone);
  if (IsTeamNoteIdInfoEx(target_)) {
    TeamTodoItemInfo record;
    CopyItemFields(item_, &record);
    record.next_remind_at = next_remind_at;
    record.notify_user_ids = item_.notify_user_ids;
    record.over_user_ids = item_.over_user_ids;
    record.assignment_extra_data = item_.assignment_extra_data;
    record.remote_note_id = target_.is_virtual ? u"" : target_.note.remote_note_id;
    record.team_id = GetTeamIdOfNoteIdInfoEx(target_);
    CreateTeamTodoItemFromInfo(record, done);
    return;
  }
  TodoItemInfo record;
  CopyItemFields(item_, &record);
  record.next_remind_at = next_remind_at;
  record.local_note_id = target_.is_virtual ? u"" : target_.note.local_note_id;
  record.local_item_id = CreateUuidString();
  CreateUserTodoItems({record}, done);
}

void CalendarItemDetailForm::SaveStoredItem(int64_t next_remind_at) {
  TodoItemData::ItemCommonExData item = item_;
  // Works on a copy, so a failed save leaves item_ as the window shows it. Reopening has to come
  // before |whole| is computed: a finished item with a repeat pattern counts as open from here on
  // and is written whole, while one without a pattern stays finished and has just content and
  // priority written.
  if (!item.constant_pattern.empty()) ReopenTodoItemCopy(&item);
  // A finished item came without its reminder, repeat and assignees; only
  // what the window can change of it is written.
  const bool whole = IsTodoItemOpen(item);
  // Generic over the two record types. It changes a record that was read from the database first,
  // so fields it does not name keep their stored values.
  auto write = [&](auto* record) {
    if (!whole) {
      record->content = item.content;
      record->priority = item.priority;
      return;
    }
    CopyItemFields(item, record);
    record->next_remind_at = next_remind_at;
  };
  auto done = WeakResult(&CalendarItemDetailForm::OnSaveDone);
  DataDB& db = Runtime::GetInstance().data_db();
  if (item.item.is_team) {
    TeamTodoItemRecord record;
    // Without the stored record there is nothing to lay the changes over, so the save stops here
    // with the tip and the window stays open.
    if (!db.GetTeamTodoItem(item.item.remote_item_id, &record, false)) return ShowTip(kReadFailed);
    write(&record);
    // The assignee fields exist in the team record only, which is why they are set outside
    // |write|; for a finished item the stored ones are kept.
    if (whole) {
      record.notify_user_ids = item.notify_user_ids;
      record.over_user_ids = item.over_user_ids;
      record.assignment_extra_data = item.assignment_extra_data;
    }
    ModifyTeamTodoItemAll(record, done);
    return;
  }
  UserTodoItemRecord record;
  if (!db.GetUserTodoItem(item.item.local_item_id, &record, false)) return ShowTip(kReadFailed);
  write(&record);
  ModifyUserTodoItemAll(record, done);
}

// Wraps a member as a plain result callback that is weak on the window, so a save that ends after
// the window is destroyed does not reach a dead object.
std::function<void(bool, const std::u16string&)> CalendarItemDetailForm::WeakResult(
    void (CalendarItemDetailForm::*handler)(bool, const std::u16string&)) {
  return ToWeakCallback(
      [this, handler](bool ok, const std::u16string& message) { (this->*handler)(ok, message); });
}

// Closes on success only; after a failure the window keeps the user's text and shows the message,
// so confirming can be tried again.
void CalendarItemDetailForm::OnSaveDone(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ok) {
    Close(1);
  } else {
    ShowTip(message);
  }
}

// Returns the window without loading an item into it; the caller has to go on with ShowNewItem or
// ShowExistingItem.
CalendarItemDetailForm* ShowCalendarItemDetailFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailForm* form =
      ShowFormOnMonitor<CalendarItemDetailForm>(monitor, kCalendarItemDetailWindowId);
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
