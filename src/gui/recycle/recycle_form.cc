/*
 * Lists the recycle bin and shows, recovers or deletes its entries. Fill puts the rows into the
 * tree, and selecting one runs OnEntrySelected, which finds the record, picks its page through
 * FindOperation and binds the delete and recover buttons to that entry. WithSnapshot turns the
 * stored text into the snapshot type that fits the record's kind and side, for both the privacy
 * check and the detail view. Recover, delete and clear ask first and refill the list on success.
 */
#include "src/gui/recycle/recycle_form.h"

#include <mutex>
#include <unordered_set>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/default_window_operations.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/password_mask.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "src/gui/base/snapshot_item_boxes.h"
#include "src/gui/base/snapshot_window_parts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/time_format.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

const std::u16string kNoteQuestion = u"恢复该便签吗？";
const std::u16string kItemsQuestion = u"恢复这些数据块吗？";

using runtime_shortcuts::Db;

// A normal note has no kind for items, as its snapshot holds one content instead of a list, which
// makes seven kinds rather than eight.
enum class Kind {
  kNormalNote,
  kTodoNote,
  kTodoItems,
  kRemindNote,
  kRemindItems,
  kTimeAxisNote,
  kTimeAxisItems
};

// What a record's operation key stands for: the kind and side choose the snapshot type, header is
// the text for label_type, and page names the detail page to select. Both pointers refer to string
// literals, which live as long as the program.
struct Operation {
  Kind kind;
  bool team;
  const char16_t* header;
  const char16_t* page;
};

// The fourteen keys, by the constants object's texts.
const Operation* FindOperation(const std::u16string& key) {
  // The table is built on the first call from the texts the constants hold at that moment, so
  // gAppConstants has to be set before then. Seven kinds on two sides make the fourteen keys.
  const AppConstants& c = *gAppConstants;
  static const std::map<std::u16string, Operation> table = {
      {c.recycle_user_normal_note,
       {Kind::kNormalNote, false, u"个人普通便签", u"vbox_recycle_normal_note_detail"}},
      {c.recycle_team_normal_note,
       {Kind::kNormalNote, true, u"团队普通便签", u"vbox_recycle_normal_note_detail"}},
      {c.recycle_user_todo_note,
       {Kind::kTodoNote, false, u"个人待办便签", u"vbox_recycle_todo_note_detail"}},
      {c.recycle_team_todo_note,
       {Kind::kTodoNote, true, u"团队待办便签", u"vbox_recycle_todo_note_detail"}},
      {c.recycle_user_todo_items,
       {Kind::kTodoItems, false, u"个人待办数据块", u"vbox_recycle_todo_items_detail"}},
      {c.recycle_team_todo_items,
       {Kind::kTodoItems, true, u"团队待办数据块", u"vbox_recycle_todo_items_detail"}},
      {c.recycle_user_remind_note,
       {Kind::kRemindNote, false, u"个人提醒便签", u"vbox_recycle_remind_note_detail"}},
      {c.recycle_team_remind_note,
       {Kind::kRemindNote, true, u"团队提醒便签", u"vbox_recycle_remind_note_detail"}},
      {c.recycle_user_remind_items,
       {Kind::kRemindItems, false, u"个人提醒数据块", u"vbox_recycle_remind_items_detail"}},
      {c.recycle_team_remind_items,
       {Kind::kRemindItems, true, u"团队提醒数据块", u"vbox_recycle_remind_items_detail"}},
      {c.recycle_user_timeaxis_note,
       {Kind::kTimeAxisNote, false, u"个人时间轴便签", u"vbox_recycle_timeaxis_note_detail"}},
      {c.recycle_team_timeaxis_note,
       {Kind::kTimeAxisNote, true, u"团队时间轴便签", u"vbox_recycle_timeaxis_note_detail"}},
      {c.recycle_user_timeaxis_items,
       {Kind::kTimeAxisItems, false, u"个人时间轴数据块", u"vbox_recycle_timeaxis_items_detail"}},
      {c.recycle_team_timeaxis_items,
       {Kind::kTimeAxisItems, true, u"团队时间轴数据块", u"vbox_recycle_timeaxis_items_detail"}},
  };
  auto it = table.find(key);
  // The pointer refers into the static table, so callers may keep it. An unknown key gives null,
  // which FillRow and OnEntrySelected test for.
  return it == table.end() ? nullptr : &it->second;
}

// Tells whole notes from loose items, which decides the wording of the recovery question.
bool IsNoteKind(Kind kind) {
  return kind == Kind::kNormalNote || kind == Kind::kTodoNote || kind == Kind::kRemindNote ||
         kind == Kind::kTimeAxisNote;
}

// A snapshot that does not read stays as constructed: no title, no items.
template <class Snapshot>
Snapshot ReadSnapshot(const std::u16string& text) {
  Snapshot snapshot;
  snapshot.FromJson(text);
  return snapshot;
}

// Calls |f| with the record's snapshot, read as its kind and side, and a tag
// of the kind's item box.
struct TodoBox {};
struct RemindBox {};
struct TimeAxisBox {};
struct NoBox {};

// The snapshot is a temporary that ends with the call, so f must not keep references into it. Both
// branches are compiled, so f has to accept the user and the team type; in practice it is a
// generic lambda.
template <class User, class Team, class Box, class F>
void ReadSide(bool team, const std::u16string& text, F&& f) {
  if (team) {
    f(ReadSnapshot<Team>(text), Box{});
  } else {
    f(ReadSnapshot<User>(text), Box{});
  }
}

template <class F>
void WithSnapshot(const Operation& op, const std::u16string& text, F&& f) {
  switch (op.kind) {
    case Kind::kNormalNote:
      return ReadSide<UserNormalNoteSnapshot, TeamNormalNoteSnapshot, NoBox>(op.team, text, f);
    case Kind::kTodoNote:
      return ReadSide<UserTodoNoteSnapshot, TeamTodoNoteSnapshot, TodoBox>(op.team, text, f);
    case Kind::kTodoItems:
      return ReadSide<UserTodoItemsSnapshot, TeamTodoItemsSnapshot, TodoBox>(op.team, text, f);
    case Kind::kRemindNote:
      return ReadSide<UserRemindNoteSnapshot, TeamRemindNoteSnapshot, RemindBox>(op.team, text, f);
    case Kind::kRemindItems:
      return ReadSide<UserRemindItemsSnapshot, TeamRemindItemsSnapshot, RemindBox>(op.team, text,
                                                                                   f);
    case Kind::kTimeAxisNote:
      return ReadSide<UserTimeAxisNoteSnapshot, TeamTimeAxisNoteSnapshot, TimeAxisBox>(op.team,
                                                                                       text, f);
    case Kind::kTimeAxisItems:
      return ReadSide<UserTimeAxisItemsSnapshot, TeamTimeAxisItemsSnapshot, TimeAxisBox>(op.team,
                                                                                         text, f);
  }
}

std::u16string RecycleFolder() { return GetThemeFreeFolder() + u"recycle/"; }

// Item kinds give the type of the note they were taken from: kTodoItems and kTodoNote both give
// note_type_todo. IsPrivateEntry needs this to look up the note an item belongs to.
const std::u16string& NoteKindKey(Kind kind) {
  const AppConstants& c = *gAppConstants;
  switch (kind) {
    case Kind::kNormalNote:
      return c.note_type_normal;
    case Kind::kTodoNote:
    case Kind::kTodoItems:
      return c.note_type_todo;
    case Kind::kRemindNote:
    case Kind::kRemindItems:
      return c.note_type_remind;
    case Kind::kTimeAxisNote:
    case Kind::kTimeAxisItems:
      return c.note_type_timeaxis;
  }
  // Reached only by a value outside the enum, as the switch covers all seven kinds.
  return c.note_type_normal;
}

// Whether the entry's text stays behind the privacy mask: a personal private
// note while private notes are locked, or items of a personal note that is
// private and locked now. Team notes are never private.
bool IsPrivateEntry(const Operation& op, const RecycleV1Record& record, bool unlocked_here) {
  // Answered before the snapshot is parsed: a team entry, or any entry once the window has been
  // unlocked, needs no look at its text.
  if (op.team || unlocked_here) return false;
  bool locked = false;
  WithSnapshot(op, record.object_details, [&](const auto& snapshot, auto) {
    // The fields differ by snapshot type, so they are tested at compile time. A snapshot with a
    // privacy field is judged by that field; one with just items is judged by the present state of
    // the notes its items name.
    if constexpr (requires { snapshot.privacy; }) {
      locked = IsMaskedPrivacy(snapshot.privacy, false);
    } else if constexpr (requires { snapshot.items; }) {
      // One locked note masks the whole entry: if the second of three items belongs to a locked
      // note, the third is not looked up.
      for (const auto& item : snapshot.items) {
        if (locked) break;
        if constexpr (requires { item.local_note_id; }) {
          // An item without a note id names no note to look up and so does not lock the entry.
          if (!item.local_note_id.empty() &&
              IsNoteLocked({false, NoteKindKey(op.kind), item.local_note_id, u"", u""})) {
            locked = true;
          }
        }
      }
    }
  });
  return locked;
}

}  // namespace

// The three builders differ in their layout file alone. ShowDetail passes them to FillItemBoxes as
// the maker of item boxes for the matching kind.
ui::VBox* CreateRecycleTodoItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"recycle/vqx_recycle_todo_item_detail.xml", RecycleFolder(), scale);
}
ui::VBox* CreateRecycleRemindItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"recycle/vqx_recycle_remind_item_detail.xml", RecycleFolder(), scale);
}
ui::VBox* CreateRecycleTimeAxisItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"recycle/vqx_recycle_timeaxis_item_detail.xml", RecycleFolder(),
                             scale);
}

void RecycleForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  AttachInertRootHandlers(this);
  BindFrameButtons(this);
  // Both pointers stay null when the layout has no such control, so Fill, ResetView and
  // ShowNoEntry test them before use.
  tree_ = dynamic_cast<ui::TreeView*>(FindControl(u"tv_recycle"));
  pages_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  OnWindowControlClick(this, u"bb_clear", [this] { OnClearClicked(); });
  // A successful unlock leads to OnUnlocked, which shows the entry that was under the mask.
  BindPasswordMask(
      this, dynamic_cast<ui::Box*>(FindControl(u"box_private_mask")), [this] { OnUnlocked(); },
      [this](const std::u16string& message) { ShowTip(message); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  // Comes after the lookups above because ApplyTheme passes tree_ on.
  ApplyTheme();
}

// Brings the window back to nothing selected, nothing shown and no records held. The tree's rows
// stay, as Fill uses them again.
void RecycleForm::ResetView() {
  if (tree_) tree_->SelectItem(-1, false, false);
  ShowNoEntry();
  records_.clear();
}

void RecycleForm::ShowNoEntry() {
  // With no id held, a later unlock does not open the old entry again.
  shown_id_.clear();
  if (ui::Control* mask = FindControl(u"box_private_mask")) mask->SetVisible(false);
  SetWindowControlText(this, u"label_type", u"");
  SetWindowControlText(this, u"label_delete_at", u"");
  if (pages_) pages_->SelectItem(u"vbox_recycle_empty_detail");
  // The click handlers hold the id of the entry shown before; left attached, the buttons would
  // still delete or recover that entry.
  for (const char16_t* name : {u"bb_delete", u"bb_recover"}) {
    if (ui::Control* button = FindControl(name)) button->DetachEvent(ui::kEventClick);
  }
}

// Takes whole records, so a later selection finds its details in memory instead of reading the
// database.
void RecycleForm::LoadRecords(const std::vector<RecycleV1Record>& records) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<RecycleListRow> rows;
  rows.reserve(records.size());
  for (const RecycleV1Record& record : records) {
    rows.push_back(
        {record.recycle_id, record.operation, RecycleRowText(record), record.removed_at});
  }
  std::map<std::u16string, RecycleV1Record> whole;
  // emplace keeps the first record of a repeated id. Fill also keeps the first row of an id, so
  // the row's text and the details belong to the same record.
  for (const RecycleV1Record& record : records) whole.emplace(record.recycle_id, record);
  Fill(rows, std::move(whole));
}

// Without records in hand, each selection reads its own record from the database, and the list
// itself carries just the row texts.
void RecycleForm::LoadRows(const std::vector<RecycleListRow>& rows) { Fill(rows, {}); }

void RecycleForm::Fill(const std::vector<RecycleListRow>& rows,
                       std::map<std::u16string, RecycleV1Record> records) {
  // Has to run before records_ is assigned, because it clears that map.
  ResetView();
  records_ = std::move(records);
  ui::Control* none = FindControl(u"vbox_no_records");
  ui::Control* list = FindControl(u"hbox_records");
  if (none) none->SetFadeVisible(rows.empty());
  if (list) list->SetFadeVisible(!rows.empty());
  if (!tree_) return;
  // These point into the caller's rows and are used during this call alone; FillRow copies the id
  // it needs for later.
  std::vector<const RecycleListRow*> shown;
  std::unordered_set<std::u16string> seen;
  for (const RecycleListRow& row : rows) {
    // insert reports false for an id seen before, so a repeated id gets one row, at its first
    // place.
    if (seen.insert(row.recycle_id).second) shown.push_back(&row);
  }
  ui::TreeNode* root = tree_->GetRootNode();
  for (size_t i = 0; i < shown.size(); ++i) {
    // Existing nodes are refilled before new ones are made: with three nodes and five entries,
    // nodes 0 to 2 are reused and two are created.
    if (static_cast<size_t>(root->GetChildNodeCount()) > i) {
      ui::TreeNode* row = root->GetChildNode(static_cast<int>(i));
      row->SetFadeVisible(true);
      FillRow(row, *shown[i]);
      continue;
    }
    auto* row = dynamic_cast<ui::TreeNode*>(
        ui::CreateBoxFromLayout(u"recycle/vqx_recycle_item.xml", {}, GetScalePercent()));
    if (!row) continue;
    if (!root->AddChildNodeAt(row, root->GetChildNodeCount())) {
      // The tree did not take the node, so it still belongs to this code and is freed here.
      delete row;
      continue;
    }
    FillRow(row, *shown[i]);
  }
  // Rows are hidden, not removed: a later load refills them by position.
  for (int i = static_cast<int>(shown.size()); i < root->GetChildNodeCount(); ++i) {
    root->GetChildNode(i)->SetFadeVisible(false);
    // A hidden row keeps no handler, so it cannot open the entry it once showed.
    root->GetChildNode(i)->DetachEvent(ui::kEventSelect);
  }
  // With no entries the empty page from ResetView is what stays on view.
  if (shown.empty()) return;
  tree_->HomeUp();
  // Done last, when the rows have their handlers, so that selecting the first one can open its
  // entry.
  tree_->SelectItem(0, false, true);
}

void RecycleForm::FillRow(ui::Control* row, const RecycleListRow& entry) {
  auto* box = dynamic_cast<ui::Box*>(row);
  // A reused row of an unknown key shows no text of the record before it.
  if (auto* label =
          box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content")) : nullptr) {
    label->SetText(entry.text);
  }
  // A reused row still has the handler of the record it showed before; without this, selecting it
  // would open both entries.
  row->DetachEvent(ui::kEventSelect);
  // A row with an unknown operation stays in the list with its text but opens nothing when
  // selected.
  if (!FindOperation(entry.operation)) return;
  // The id is copied into the handler because the entry belongs to the list being loaded and may
  // be gone by the time the row is selected.
  row->AttachSelect(ToWeakCallback(
      [this, id = entry.recycle_id](ui::EventArgs*) { return OnEntrySelected(id); }));
}

bool RecycleForm::OnEntrySelected(const std::u16string& recycle_id) {
  RecycleV1Record read;
  auto it = records_.find(recycle_id);
  // The map is asked first and the database is read only when the id is not there, which is the
  // usual way after LoadRows.
  if (it == records_.end() && !Db().GetRecycleRecord(recycle_id, &read)) {
    // Gone since the list was read: nothing of another entry stays shown.
    ShowNoEntry();
    return true;
  }
  // Refers to the local copy or to the map's element, so records_ must not be refilled while this
  // method still uses it.
  const RecycleV1Record& record = it == records_.end() ? read : it->second;
  const Operation* op = FindOperation(record.operation);
  if (!op) return true;
  SetWindowControlText(this, u"label_type", op->header);
  SetWindowControlText(this, u"label_delete_at", FormatSecondsAsDateTime(record.removed_at));
  // Stored even when the entry turns out to be masked, since OnUnlocked needs the id to open it
  // again.
  shown_id_ = recycle_id;
  // A locked private entry's text is not even filled in: the empty page
  // lies under the mask.
  const bool masked = IsPrivateEntry(*op, record, privacy_unlocked_);
  if (ui::Control* mask = FindControl(u"box_private_mask")) mask->SetVisible(masked);
  auto* page =
      dynamic_cast<ui::Box*>(FindControl(masked ? u"vbox_recycle_empty_detail" : op->page));
  if (pages_ && page) pages_->SelectItem(page);
  if (page && !masked) ShowDetail(record, page);
  const std::u16string question = IsNoteKind(op->kind) ? kNoteQuestion : kItemsQuestion;
  if (ui::Control* remove = FindControl(u"bb_delete")) {
    // The old handler holds the previous entry's id. Without the detach, handlers would pile up
    // and one click would ask about several entries.
    remove->DetachEvent(ui::kEventClick);
    remove->AttachClick(ToWeakCallback([this, recycle_id](ui::EventArgs*) {
      OnDeleteClicked(recycle_id);
      return true;
    }));
  }
  if (ui::Control* recover = FindControl(u"bb_recover")) {
    recover->DetachEvent(ui::kEventClick);
    recover->AttachClick(ToWeakCallback([this, recycle_id, question](ui::EventArgs*) {
      OnRecoverClicked(recycle_id, question);
      return true;
    }));
  }
  return true;
}

void RecycleForm::ShowDetail(const RecycleV1Record& record, ui::Box* page) {
  // The result is used without a test, so the record's key must be a known one; OnEntrySelected
  // checks that before calling.
  const Operation* op = FindOperation(record.operation);
  const int scale = GetScalePercent();
  WithSnapshot(*op, record.object_details, [&](const auto& snapshot, auto box) {
    using Box = decltype(box);
    // Just the type of the tag matters, not its value. The choice must be made at compile time: a
    // normal note's snapshot is read through content and the others through items, and a branch
    // not taken is not compiled for that type.
    if constexpr (std::is_same_v<Box, NoBox>) {
      if (auto* edit = dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"))) {
        LoadSnapshotContent(edit, snapshot.content, scale);
      }
    } else if constexpr (std::is_same_v<Box, TodoBox>) {
      FillItemBoxes(page, snapshot.items, scale, CreateRecycleTodoItemDetailBox,
                    [](ui::Box* b, const auto& item, int s) { FillTodoItemBox(b, item, s); });
    } else if constexpr (std::is_same_v<Box, RemindBox>) {
      FillItemBoxes(page, snapshot.items, scale, CreateRecycleRemindItemDetailBox,
                    [](ui::Box* b, const auto& item, int s) { FillRemindItemBox(b, item, s); });
    } else {
      FillItemBoxes(page, snapshot.items, scale, CreateRecycleTimeAxisItemDetailBox,
                    [](ui::Box* b, const auto& item, int s) { FillTimeAxisItemBox(b, item, s); });
    }
  });
}

void RecycleForm::OnUnlocked() {
  // From here on IsPrivateEntry answers false at once, so other private entries opened in this
  // window are not masked either.
  privacy_unlocked_ = true;
  // A copy is passed because OnEntrySelected takes a reference and may clear shown_id_ through
  // ShowNoEntry, which would empty its own argument.
  if (!shown_id_.empty()) OnEntrySelected(std::u16string(shown_id_));
}

void RecycleForm::Ask(const std::u16string& question, const std::u16string& confirm,
                      std::function<void()> on_confirmed) {
  AskOver(this, question, confirm, std::move(on_confirmed));
}

void RecycleForm::OnRecoverClicked(const std::u16string& recycle_id,
                                   const std::u16string& question) {
  // Tells the login check which monitor to use and how to show a message in this window.
  MessageContext context;
  context.monitor = GetWindowMonitor(this);
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  // The check comes before the question, so a user who may not recover is not asked to confirm
  // first.
  if (!GetWindowLimitChecks().CheckFeatureNeedsLogin(gAppConstants->feature_recycle_recover,
                                                     context)) {
    return;
  }
  Ask(question, u"确定", [this, recycle_id] { OnRecoverConfirmed(recycle_id); });
}

void RecycleForm::OnRecoverConfirmed(const std::u16string& recycle_id) {
  // The loading state lasts from here until OnRecoverResult, which ends it for success and failure
  // alike.
  ShowLoading(true);
  RecycleData::RecoverFromRecycleBin(recycle_id,
                                     ToWeakCallback([this](bool ok, const std::u16string& message) {
                                       OnRecoverResult(ok, message);
                                     }));
}

void RecycleForm::OnRecoverResult(bool ok, const std::u16string& message) {
  ShowLoading(false);
  if (!ok) {
    ShowTip(message);
    return;
  }
  ShowWindowTip(this, u"恢复成功", true);
  // Reads the bin again instead of taking out one row, so the list shows what the database holds
  // after the recovery.
  ReloadRecords();
  // The restored note brought the main window forward with the keys; the
  // user is still at the bin, which the question was asked over.
  ActiveWindow();
}

// Refills from the database with rows alone. LoadRows also empties records_, so details loaded
// earlier are not used again and the first entry is selected anew.
void RecycleForm::ReloadRecords() {
  std::vector<RecycleListRow> rows;
  Db().GetRecycleListRows(&rows);
  LoadRows(rows);
}

void RecycleForm::OnDeleteClicked(const std::u16string& recycle_id) {
  Ask(u"删除后无法恢复，确定删除？", u"删除",
      [this, recycle_id] { OnDeleteConfirmed(recycle_id); });
}

void RecycleForm::OnDeleteConfirmed(const std::u16string& recycle_id) {
  // On failure the list and the shown entry stay as they are, and the user can try again.
  if (!Db().DeleteRecycleRecord(recycle_id)) {
    ShowTip(u"删除失败");
    return;
  }
  ReloadRecords();
}

void RecycleForm::OnClearClicked() {
  Ask(u"清空后无法恢复，确定清空？", u"清空", [this] { OnClearConfirmed(); });
}

void RecycleForm::OnClearConfirmed() {
  DataDB& db = Db();
  bool cleared = false;
  {
    // Held over the clearing and the commit, so no other holder of this lock gets in between. It
    // is declared before the transaction and so is released after the transaction has ended.
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    ndb::SQLiteAutoTransaction transaction(&db.db());
    // True only when both steps succeed; a failed clear skips the commit and goes on to the
    // rollback.
    cleared = db.ClearRecycleRecords() && transaction.Commit();
    if (!cleared) transaction.Rollback();
  }
  // The user is told outside the block, after the database lock has been given back.
  if (!cleared) {
    ShowTip(u"清空失败");
    return;
  }
  // An empty list is loaded directly, as the bin was just cleared, and Fill then shows the panel
  // for no records.
  LoadRecords({});
}

void RecycleForm::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

void RecycleForm::ShowTip(const std::u16string& text) { ShowWindowTip(this, text); }

void RecycleForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  SetWindowButtonStateImages(this, u"bb_clear", scale, common, u"btn_confirm_", false, corner);
  SetWindowButtonStateImages(this, u"bb_delete", scale, common, u"btn_gray_text_and_white_bk_",
                             false, corner);
  SetWindowButtonStateImages(this, u"bb_recover", scale, common, u"btn_confirm_", false, corner);
  SetWindowControlBkImage(this, u"control_icon_empty", scale, common, u"icon_empty");
  // Unlike the icon above, this one is looked up inside the empty page and not in the whole
  // window.
  SetSubControlBkImage(FindControl(u"vbox_recycle_empty_detail"), u"control_icon", scale, common,
                       u"icon_empty");
  SetWindowControlBkImage(this, u"vbox_recycle_normal_note_detail", scale, RecycleFolder(),
                          u"bk_normal_note_content", corner);
  ApplyPasswordMaskImages(dynamic_cast<ui::Box*>(FindControl(u"box_private_mask")), scale);
  ReselectShownRow(this, tree_);
}

RecycleForm* OpenRecycleForm(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<RecycleListRow> rows;
  // Read before the window is shown, so the rows are ready to be filled in as soon as it exists.
  Db().GetRecycleListRows(&rows);
  auto* form = ShowFormOnMonitor<RecycleForm>(monitor, kRecycleWindowId);
  if (!form) return nullptr;
  // Runs for a window that was already open as well, which therefore drops its old selection and
  // shows the bin's present rows.
  form->LoadRows(rows);
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
