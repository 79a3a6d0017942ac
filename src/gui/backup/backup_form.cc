#include "src/gui/backup/backup_form.h"

#include <utility>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/default_window_operations.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "src/gui/base/snapshot_item_boxes.h"
#include "src/gui/base/snapshot_window_parts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/tool/time/time_format.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

constexpr int32_t kCheckMoveTarget = 2;
const std::u16string kQuestion = u"恢复该便签内容吗？";

enum class BackupKind { kNormal, kTodo, kRemind, kTimeAxis };

struct BackupOperation {
  BackupKind kind;
  bool team;
  const char16_t* page;
};

const BackupOperation* FindBackupOperation(const std::u16string& key) {
  const AppConstants& c = *gAppConstants;
  static const std::map<std::u16string, BackupOperation> table = {
      {c.backup_user_normal_note, {BackupKind::kNormal, false, u"vbox_backup_normal_note_detail"}},
      {c.backup_team_normal_note, {BackupKind::kNormal, true, u"vbox_backup_normal_note_detail"}},
      {c.backup_user_todo_note, {BackupKind::kTodo, false, u"vbox_backup_todo_note_detail"}},
      {c.backup_team_todo_note, {BackupKind::kTodo, true, u"vbox_backup_todo_note_detail"}},
      {c.backup_user_remind_note, {BackupKind::kRemind, false, u"vbox_backup_remind_note_detail"}},
      {c.backup_team_remind_note, {BackupKind::kRemind, true, u"vbox_backup_remind_note_detail"}},
      {c.backup_user_timeaxis_note,
       {BackupKind::kTimeAxis, false, u"vbox_backup_timeaxis_note_detail"}},
      {c.backup_team_timeaxis_note,
       {BackupKind::kTimeAxis, true, u"vbox_backup_timeaxis_note_detail"}},
  };
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

// A backup that does not read has no items and no content.
template <class Backup>
Backup ReadBackup(const std::u16string& text) {
  Backup backup;
  backup.FromJson(text);
  return backup;
}

template <class User, class Team, class Factory, class Fill>
void FillPage(const BackupOperation& op, const std::u16string& text, ui::Box* page, int scale,
              Factory factory, Fill fill) {
  if (op.team) {
    FillItemBoxes(page, ReadBackup<Team>(text).items, scale, factory, fill);
  } else {
    FillItemBoxes(page, ReadBackup<User>(text).items, scale, factory, fill);
  }
}

std::u16string BackupFolder() { return GetThemeFreeFolder() + u"backup/"; }

// The UTF-8 length of the code point starting at |text[i]|, and its units.
size_t CodePointAt(const std::u16string& text, size_t i, size_t* units) {
  const char16_t c = text[i];
  const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] < 0xE000;
  *units = pair ? 2 : 1;
  if (pair) return 4;
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  return 3;
}

}  // namespace

bool GetNoteBackupsAndTitle(const NoteIdInfoType& note, std::vector<BackupV1Record>* records,
                            std::u16string* title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& id = note.is_team ? note.remote_note_id : note.local_note_id;
  std::u16string name;
  if (note.note_type == gAppConstants->note_type_todo && id.empty()) {
    name = u"收集箱";
  } else if (!GetNoteTitle(note, &name)) {
    return false;
  }
  std::vector<BackupV1Record> found;
  if (!BackupData::ListNoteBackups(note, &found)) return false;
  *records = std::move(found);
  *title = std::move(name);
  return true;
}

std::u16string MakeBackupWindowTitle(const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string shown;
  if (!title.empty()) {
    const size_t limit = static_cast<size_t>(gAppConstants->backup_title_display_length);
    size_t bytes = 0;
    size_t end = 0;
    bool cut = false;
    while (end < title.size()) {
      size_t units = 0;
      const size_t size = CodePointAt(title, end, &units);
      if (bytes + size > limit) {
        cut = true;
        break;
      }
      bytes += size;
      end += units;
    }
    shown = u"(" + title.substr(0, end) + (cut ? u"..." : u"") + u")";
  }
  return nbase::FormatWideString(u"便签%s备份记录", shown);
}

ui::VBox* CreateBackupTodoItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"backup/vqx_backup_todo_note_item_detail.xml", BackupFolder(), scale);
}
ui::VBox* CreateBackupRemindItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"backup/vqx_backup_remind_note_item_detail.xml", BackupFolder(),
                             scale);
}
ui::VBox* CreateBackupTimeAxisItemDetailBox(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateItemDetailBox(u"backup/vqx_backup_timeaxis_note_item_detail.xml", BackupFolder(),
                             scale);
}

void BackupForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  AttachInertRootHandlers(this);
  BindFrameButtons(this);
  tree_ = dynamic_cast<ui::TreeView*>(FindControl(u"tv_backup"));
  pages_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
}

void BackupForm::LoadRecords(const std::vector<BackupV1Record>& records) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (tree_) {
    tree_->SelectItem(-1, false, false);
    tree_->GetRootNode()->RemoveAllChildNode();
  }
  if (pages_) pages_->SelectItem(u"vbox_backup_empty_detail");
  if (ui::Control* recover = FindControl(u"bb_recover")) recover->DetachEvent(ui::kEventClick);
  ids_.clear();
  records_.clear();
  ui::Control* none = FindControl(u"vbox_no_records");
  ui::Control* list = FindControl(u"hbox_records");
  if (none) none->SetFadeVisible(records.empty());
  if (list) list->SetFadeVisible(!records.empty());
  if (records.empty() || !tree_) return;
  for (const BackupV1Record& record : records) {
    if (records_.emplace(record.backup_id, record).second) ids_.push_back(record.backup_id);
  }
  ui::TreeNode* root = tree_->GetRootNode();
  for (const std::u16string& id : ids_) {
    auto* row = dynamic_cast<ui::TreeNode*>(
        ui::CreateBoxFromLayout(u"backup/vqx_backup_item.xml", {}, GetScalePercent()));
    if (!row) continue;
    if (!root->AddChildNodeAt(row, root->GetChildNodeCount())) {
      delete row;
      continue;
    }
    FillRow(row, records_[id]);
  }
  tree_->HomeUp();
  tree_->SelectItem(0, false, true);
}

void BackupForm::FillRow(ui::Control* row, const BackupV1Record& record) {
  auto* box = dynamic_cast<ui::Box*>(row);
  auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content")) : nullptr;
  if (!label) return;
  label->SetText(FormatSecondsAsDateTime(record.backup_at));
  row->DetachEvent(ui::kEventSelect);
  if (!FindBackupOperation(record.operation)) return;
  row->AttachSelect(ToWeakCallback(
      [this, id = record.backup_id](ui::EventArgs*) { return OnBackupSelected(id); }));
}

bool BackupForm::OnBackupSelected(const std::u16string& backup_id) {
  auto it = records_.find(backup_id);
  if (it == records_.end()) return true;
  const BackupOperation& op = *FindBackupOperation(it->second.operation);
  const std::u16string& text = it->second.object_details;
  auto* page = dynamic_cast<ui::Box*>(FindControl(op.page));
  const int scale = GetScalePercent();
  if (pages_ && page) pages_->SelectItem(page);
  if (page) {
    switch (op.kind) {
      case BackupKind::kNormal:
        if (auto* edit = dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"))) {
          LoadSnapshotContent(edit, ReadBackup<NormalNoteBackupContent>(text).content, scale);
        }
        break;
      case BackupKind::kTodo:
        FillPage<TodoItemsBackup, TeamTodoItemsBackup>(
            op, text, page, scale, CreateBackupTodoItemDetailBox,
            [](ui::Box* b, const auto& item, int s) { FillTodoItemBox(b, item, s); });
        break;
      case BackupKind::kRemind:
        FillPage<RemindItemsBackup, TeamRemindItemsBackup>(
            op, text, page, scale, CreateBackupRemindItemDetailBox,
            [](ui::Box* b, const auto& item, int s) { FillRemindItemBox(b, item, s); });
        break;
      case BackupKind::kTimeAxis:
        FillPage<TimeAxisItemsBackup, TeamTimeAxisItemsBackup>(
            op, text, page, scale, CreateBackupTimeAxisItemDetailBox,
            [](ui::Box* b, const auto& item, int s) { FillTimeAxisItemBox(b, item, s); });
        break;
    }
  }
  if (ui::Control* recover = FindControl(u"bb_recover")) {
    recover->DetachEvent(ui::kEventClick);
    recover->AttachClick(ToWeakCallback([this, backup_id](ui::EventArgs*) {
      OnRecoverClicked(backup_id, kQuestion);
      return true;
    }));
  }
  return true;
}

void BackupForm::OnRecoverClicked(const std::u16string& backup_id, const std::u16string& question) {
  NoteIdInfoExType note;
  if (!BackupData::GetBackupNoteIdInfo(backup_id, &note)) {
    ShowTip(u"获取数据失败");
    return;
  }
  MessageContext context;
  context.monitor = GetWindowMonitor(this);
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  WindowLimitChecks& checks = GetWindowLimitChecks();
  if (!checks.CheckFeatureNeedsLogin(gAppConstants->feature_backup_recover, context)) return;
  NoteMoveTargetInfoType request;
  MakeNoteMoveTarget(&request, kCheckMoveTarget, note);
  if (!checks.CheckNoteOperation(request, context)) return;
  AskOver(this, question, u"确定", [this, backup_id] { OnRecoverConfirmed(backup_id); });
}

void BackupForm::OnRecoverConfirmed(const std::u16string& backup_id) {
  ShowLoading(true);
  BackupData::RestoreNoteFromBackup(ToWeakCallback([this](bool ok, const std::u16string& message) {
                                      OnRecoverResult(ok, message);
                                    }),
                                    backup_id);
}

void BackupForm::OnRecoverResult(bool ok, const std::u16string& message) {
  ShowLoading(false);
  ShowWindowTip(this, ok ? u"恢复成功" : message, ok);
}

void BackupForm::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

void BackupForm::ShowTip(const std::u16string& text) { ShowWindowTip(this, text); }

void BackupForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  SetSubControlBkImage(FindControl(u"vbox_no_records"), u"control_icon_empty", scale, common,
                       u"icon_empty");
  SetWindowButtonStateImages(this, u"bb_recover", scale, common, u"btn_confirm_", false,
                             ui::UiRect{8, 8, 8, 8});
  ReselectShownRow(this, tree_);
}

bool OpenBackupForm(HMONITOR monitor, const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<BackupV1Record> records;
  std::u16string title;
  if (!GetNoteBackupsAndTitle(note, &records, &title)) return false;
  auto* form = ShowFormOnMonitor<BackupForm>(monitor, kBackupWindowId);
  if (!form) return true;
  form->LoadRecords(records);
  SetWindowControlText(form, u"label_title", MakeBackupWindowTitle(title));
  MakeFormTopMost(form);
  return true;
}

}  // namespace zettrapad
