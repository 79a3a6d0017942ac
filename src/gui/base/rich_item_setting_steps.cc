#include "src/gui/base/rich_item_setting_steps.h"

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "src/core/app_constants.h"
#include "src/gui/base/editor_control_chars.h"
#include "src/utils/rich/dpi_scale_insert.h"

namespace zettrapad {
namespace {

constexpr int64_t kEnterConfirmGapMicros = 2'000'000;

ItemContentKeyAction EnterAction(const std::u16string& kind, bool ctrl,
                                 const TimeAxisEnterOptions& options) {
  const AppConstants& k = *gAppConstants;
  if (kind == k.note_type_todo) {
    return ctrl ? ItemContentKeyAction::kNewLine : ItemContentKeyAction::kConsume;
  }
  if (kind == k.note_type_remind) {
    return ctrl ? ItemContentKeyAction::kNewLine : ItemContentKeyAction::kConfirm;
  }
  if (kind == k.note_type_timeaxis) {
    switch (ctrl ? options.ctrl_enter : options.enter) {
      case 1:
        return ItemContentKeyAction::kNewLine;
      case 2:
        return ItemContentKeyAction::kConfirm;
      default:
        return ItemContentKeyAction::kConsume;
    }
  }
  return ItemContentKeyAction::kConsume;
}

ItemContentKeyAction CtrlKeyAction(int key, bool editable) {
  switch (key) {
    case 'V':
      return ItemContentKeyAction::kPaste;
    case 'C':
      return ItemContentKeyAction::kCopy;
    case 'X':
      return editable ? ItemContentKeyAction::kCut : ItemContentKeyAction::kConsume;
    case 'A':
      return ItemContentKeyAction::kSelectAll;
    case 'Z':
      return ItemContentKeyAction::kUndo;
    case 'Y':
      return ItemContentKeyAction::kRedo;
    default:
      return ItemContentKeyAction::kPass;
  }
}

}  // namespace

bool IsItemKind(const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  return kind == k.note_type_todo || kind == k.note_type_remind || kind == k.note_type_timeaxis;
}

ItemContentKeyAction DecideItemContentKeyDown(const std::u16string& kind, const ItemContentKey& key,
                                              const TimeAxisEnterOptions& options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key.key == VK_INSERT) return ItemContentKeyAction::kConsume;
  if (!key.focused) return ItemContentKeyAction::kPass;
  if (key.key == VK_RETURN) {
    if (!key.editable) return ItemContentKeyAction::kConsume;
    return EnterAction(kind, key.ctrl, options);
  }
  if (key.ctrl) {
    const ItemContentKeyAction action = CtrlKeyAction(key.key, key.editable);
    if (action != ItemContentKeyAction::kPass) return action;
  }
  if (key.key == VK_BACK || key.key == VK_DELETE) {
    return key.editable ? ItemContentKeyAction::kPass : ItemContentKeyAction::kConsume;
  }
  return ItemContentKeyAction::kPass;
}

bool PassItemContentChar(char16_t ch, bool focused, bool editable) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return !focused || IsEditorControlCharacter(ch) || editable;
}

int ItemContentMaxLength(const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  if (kind == k.note_type_todo) return k.max_todo_item_text_length;
  if (kind == k.note_type_remind) return k.max_remind_item_text_length;
  if (kind == k.note_type_timeaxis) return k.max_timeaxis_item_text_length;
  return 0;
}

bool EnterConfirmGuard::TryConfirm(int64_t now_micros) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (confirmed_ && now_micros - last_micros_ < kEnterConfirmGapMicros) return false;
  confirmed_ = true;
  last_micros_ = now_micros;
  return true;
}

std::u16string ItemImageStoreMessage(ImageStoreResult result) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (result) {
    case ImageStoreResult::kStored:
      return u"";
    case ImageStoreResult::kNotFound:
      return u"图片不存在";
    case ImageStoreResult::kTooLarge:
      return ImageOverSizeText();
    case ImageStoreResult::kUnknownFormat:
      return u"图片格式不支持";
    case ImageStoreResult::kUnreadable:
    case ImageStoreResult::kNoName:
    case ImageStoreResult::kCopyFailed:
      break;
  }
  return u"获取图像数据失败";
}

std::u16string InsertStoredItemImages(
    ui::RichEdit* edit, const std::vector<std::u16string>& paths,
    const std::vector<ImageStoreOutcome>& stored,
    const std::function<void(const std::u16string&)>& on_insert_error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (stored.empty() && !paths.empty()) return u"插入图片失败";
  for (size_t i = 0; i < stored.size() && i < paths.size(); ++i) {
    if (paths[i].empty()) return u"插入图片失败";
    if (stored[i].result != ImageStoreResult::kStored)
      return ItemImageStoreMessage(stored[i].result);
    MapStoredImage(stored[i].image);
    if (i > 0) {
      CHARRANGE at;
      edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&at));
      at.cpMin = at.cpMax;
      edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
    }
    InsertImageWithDpiScale(edit, stored[i].image.shown, on_insert_error);
  }
  return u"";
}

std::u16string InsertItemImageFiles(
    ui::RichEdit* edit, const std::vector<std::u16string>& paths, const CHARRANGE& range,
    const std::u16string& image_folder,
    const std::function<void(const std::u16string&)>& on_insert_error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CHARRANGE at = range;
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
  return InsertStoredItemImages(edit, paths, StoreImageFiles(paths, image_folder), on_insert_error);
}

void SetInsertImagesDialogTexts(nim_comp::CFileDialogEx* dialog, const std::u16string& language) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  const bool chinese = language == k.language_simplified_chinese;
  if (!chinese && language != k.language_english) return;
  dialog->SetTitle(chinese ? u"插入图片" : u"Insert Images");
  dialog->SetFilter({{chinese ? u"图片文件" : u"Images", u"*.png;*.jpg;*.jpeg;*.bmp;*.gif"},
                     {chinese ? u"位图文件(*.bmp)" : u"Bitmap(*.bmp)", u"*.bmp"},
                     {u"PNG(*.png)", u"*.png"},
                     {u"JPEG(*.jpg;*.jpeg)", u"*.jpg;*.jpeg"},
                     {u"GIF(*.gif)", u"*.gif"}});
}

}  // namespace zettrapad
