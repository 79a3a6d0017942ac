// The window of a slow open of an account's database (the open runs on the
// database thread): the logo, what the open does ("正在更新搜索索引，请稍候…"
// for a search index filled again, "正在升级旧版本数据，请稍候…" for an older
// version's data converted), and how far that step has come as a bar and a
// percentage. Shown only once the open has taken a moment; closed when it is
// over. The open cannot be stopped: a window closed by hand comes back with
// the next percentage. In note-window mode the same window shows "正在加载…"
// from an accepted sign-in until the account's notes show, as the main
// window's loading state does in main-window mode.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/scale_form_base.h"
#include "src/module/db/open_progress_pace.h"

namespace zettrapad {

inline constexpr char16_t kOpenProgressWindowId[] = u"zettrapad_open_progress_window_id";

class OpenProgressForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"open_progress"; }
  std::u16string GetSkinFile() override { return u"vqx_open_progress.xml"; }
  std::u16string GetWindowId() const override { return kOpenProgressWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetProgress(OpenProgressStep step, int percent);
  // "正在加载…" with no bar: the signed-in account's data is being opened.
  void SetLoading();
};

// Opens the window (or finds the open one) and shows |step| at |percent|.
void ShowOpenProgress(OpenProgressStep step, int percent);
void CloseOpenProgress();
// Opens the window (or finds the open one) in its loading state.
void ShowAccountLoading();

}  // namespace zettrapad
