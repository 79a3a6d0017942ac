// The window of a search index filled again while an account's database
// opens (the fill runs on the database thread): the logo, "正在更新搜索索引，
// 请稍候…", and how far the fill has come as a bar and a percentage. Shown only once the fill has
// taken a moment; closed when the open is over. The fill cannot be stopped:
// a window closed by hand comes back with the next percentage.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/scale_form_base.h"

namespace zettrapad {

inline constexpr char16_t kSearchIndexProgressWindowId[] =
    u"zettrapad_search_index_progress_window_id";

class SearchIndexProgressForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"search_index"; }
  std::u16string GetSkinFile() override { return u"vqx_search_index_progress.xml"; }
  std::u16string GetWindowId() const override { return kSearchIndexProgressWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetPercent(int percent);
};

// Opens the window (or finds the open one) and shows |percent|.
void ShowSearchIndexProgress(int percent);
void CloseSearchIndexProgress();

}  // namespace zettrapad
