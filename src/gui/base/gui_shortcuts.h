// Small helpers and texts that many window files use alike. A file takes them
// with using-declarations (in its unnamed namespace), so that files compiled in
// one batch share them.
//
// Thread: UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "kit/backend/win_types.h"
#include "kit/base/string_util.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "src/config/app_config.h"
#include "src/core/app_constants.h"
#include "src/runtime/runtime.h"
#include "src/utils/rich/note_font.h"

namespace zettrapad::gui_shortcuts {

inline constexpr char16_t kReadFailed[] = u"获取数据失败";
inline constexpr char16_t kInternalError[] = u"内部错误";

// Item operation kinds of a note window's edits: the item, its content.
inline constexpr int32_t kChangeItem = 1;
inline constexpr int32_t kChangeContent = 2;

// How far below its button a drop-down menu opens.
inline constexpr int kMenuDrop = 2;
inline const ui::UiRect kCorner8{8, 8, 8, 8};

// The child of |parent| named |name| as a T; null when there is none, it is
// no T, or |parent| is null.
template <class T = ui::Control>
T* Sub(ui::Box* parent, const char16_t* name) {
  return parent ? dynamic_cast<T*>(parent->FindSubControl(name)) : nullptr;
}
inline ui::Box* SubBox(ui::Box* parent, const char16_t* name) { return Sub<ui::Box>(parent, name); }
inline ui::Label* SubLabel(ui::Box* parent, const char16_t* name) {
  return Sub<ui::Label>(parent, name);
}
// An item row's rich edit.
inline ui::RichEdit* ContentOf(ui::Box* row) { return Sub<ui::RichEdit>(row, u"re_content"); }

// True for a visible control whose place (scrolling counted) holds |point|.
inline bool PointIn(ui::Control* control, ui::UiPoint point) {
  return control && control->IsVisible() && control->GetPosWithScrollOffset().IsPointIn(point);
}

// The focused rich edit's selection; {-1, -1} when |edit| is null or unfocused.
inline CHARRANGE SelectionOf(ui::RichEdit* edit) {
  CHARRANGE range{-1, -1};
  if (edit && edit->IsFocused())
    edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

inline bool CtrlDown() { return ui::GetKeyState(VK_CONTROL) < 0; }
inline bool IsOn(const std::u16string& value) { return value == gAppConstants->setting_on; }

// The signed-in account's note font and the folder of its note images.
inline NoteFontSetting AccountNoteFont() {
  const AppConfig& config = Runtime::GetInstance().app_config();
  return NoteFontSetting{config.font_name, config.font_size};
}
inline std::u16string ImageFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
}

}  // namespace zettrapad::gui_shortcuts
