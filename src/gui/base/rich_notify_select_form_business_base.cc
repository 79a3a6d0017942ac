/*
 * Moves content, recipients and limit checks between an item window's controls and the values to
 * be saved, and puts stored content back into the editor. The Read methods and the two checks
 * answer false to refuse. The callbacks given to the checks and loads are weak, so an answer that
 * arrives after the window has gone is dropped. A save ends in OnSaveDone, which either closes the
 * window or leaves it open with the message in the tip bar.
 */
#include "src/gui/base/rich_notify_select_form_business_base.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/runtime/runtime.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {

void RichNotifySelectFormBusinessBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichItemSettingFormBase::InitWindow();
  HideItemEditorTip(this);
}

bool RichNotifySelectFormBusinessBase::ReadContent(std::u16string* content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  // A window of another kind gets false without a tip, and so does one whose editor is missing;
  // only empty content is explained to the user.
  if (GetItemKind() != k.note_type_remind && GetItemKind() != k.note_type_timeaxis) return false;
  if (!GetContentEdit()) return false;
  std::u16string json;
  RichEditToContentJson(GetContentEdit(), &json);
  // The output is written after this check, so a refused read leaves the caller's string as it
  // was.
  if (!IsContentJsonNonEmpty(json, ItemEditorImageFolder())) {
    ShowTip(u"内容不能为空");
    return false;
  }
  *content = json;
  return true;
}

bool RichNotifySelectFormBusinessBase::ReadRemindUsers(std::u16string* remind_user_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsTeamItem()) {
    const std::u16string ids = GetRemindUserIdsText();
    // Recipients matter only while a way is on: with no way and nobody picked the read succeeds
    // with an empty list, with one way and nobody picked it is refused.
    if (!SelectedWays().empty() && ids.empty()) {
      ShowTip(u"请选择提醒的人员");
      return false;
    }
    *remind_user_ids = ids;
    return true;
  }
  *remind_user_ids = SelectedWays().empty() ? u"" : Runtime::GetInstance().GetAccountId();
  return true;
}

ui::Box* RichNotifySelectFormBusinessBase::CreatePatternComboItem(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* row =
      ui::CreateBoxFromLayout(u"combo/vqx_remind_pattern_combo_item.xml", {}, GetScalePercent());
  // A null row, or one whose root is no label box, skips the text and is returned as it is.
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(row)) label->SetText(text);
  return row;
}

ui::Box* RichNotifySelectFormBusinessBase::CreateTimeComboItem(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateTimeComboRow(text, GetScalePercent());
}

void RichNotifySelectFormBusinessBase::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowItemEditorTip(this, text);
}

void RichNotifySelectFormBusinessBase::ShowLoading(bool show) { ShowItemEditorLoading(this, show); }

bool RichNotifySelectFormBusinessBase::CheckItemRequest(const ItemOperationInfoType& request) {
  MessageContext context;
  context.monitor = GetWindowMonitor(this);
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  return GetWindowLimitChecks().CheckTodoItemOperation(request, context);
}

bool RichNotifySelectFormBusinessBase::CheckContentLength(const std::u16string& kind) {
  LimitMessageContext limit;
  limit.show_prompts = true;
  limit.monitor = GetWindowMonitor(this);
  limit.on_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  return LimitData::CheckItemTextLength(GetContentEdit(), kind, limit);
}

void RichNotifySelectFormBusinessBase::LoadContentWithoutUndo(const std::u16string& content) {
  ui::RichEdit* edit = GetContentEdit();
  if (!edit) return;
  ContentJsonToRichEdit(edit, content, 96, GetScalePercent(), ItemEditorFont(),
                        ItemEditorImageFolder(), WeakContentImageError());
  // Filling the editor can leave undo steps, so they are dropped after the load; emptied earlier,
  // the user's first undo could take the loaded text away. The buttons come last because they
  // follow the undo state.
  edit->SendMessage(EM_EMPTYUNDOBUFFER);
  UpdateUndoRedoButtons();
}

void RichNotifySelectFormBusinessBase::ReloadContentLook() {
  ui::RichEdit* edit = GetContentEdit();
  if (!edit) return;
  std::u16string json;
  // The round trip through JSON keeps the content while the load below takes the scale, font and
  // image folder of this moment.
  RichEditToContentJson(edit, &json);
  ContentJsonToRichEdit(edit, json, 96, GetScalePercent(), ItemEditorFont(),
                        ItemEditorImageFolder(), WeakContentImageError());
}

void RichNotifySelectFormBusinessBase::OnSaveDone(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (ok) {
    Close(1);
  } else {
    ShowTip(message);
  }
}

}  // namespace zettrapad
