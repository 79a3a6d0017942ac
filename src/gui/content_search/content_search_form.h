// The find window: finds a text in the normal note shown by the main window
// ("pro" mode) or by the note window holding the bound note, one hit at a
// time, as the editor's selection. A view that is missing, or a note window
// shrunk at the screen edge, is opened first and the find runs 500 ms later;
// that find after an opening never opens again.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class ContentSearchForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"content_search"; }
  std::u16string GetSkinFile() override { return u"vqx_content_search.xml"; }
  std::u16string GetWindowId() const override;
  void InitWindow() override;
  void ApplyTheme() override;

  // Binds the window to |note|: the find starts again at the first hit.
  void SetNote(const NoteIdInfoExType& note);
  // SetNote, |text| in the search box, then a press of the find button.
  void SearchFor(const NoteIdInfoExType& note, const std::u16string& text);

  std::u16string GetTipText() const;
  // The result line's text while it shows.
  std::u16string GetResultText() const;

 private:
  // Whether the view may be opened first when it cannot be searched.
  void Find(bool may_open);
  void FindInView(const std::u16string& text, bool may_open);
  void OpenNoteThenFind(const NoteIdInfoExType& note, const std::u16string& text);
  void FindAgain(const NoteIdInfoExType& note, const std::u16string& text);
  // The personal note's lock; false after a tip.
  bool CheckSearchable(const NoteRefInfoType& ref);
  void OnFound(bool found, int current, int next);
  void OnTextChanged();
  void SetFindText(const char16_t* text);
  void ShowTip(const std::u16string& text);
  void ShowResultTip(const std::u16string& text);
  void HideResultTip();

  NoteIdInfoExType note_;
  int position_ = 0;
  ui::RichEdit* edit_ = nullptr;
};

// Opened from the text search: topmost on |monitor|, finding |text| in |note|.
void OpenContentSearchForm(HMONITOR monitor, const NoteIdInfoExType& note,
                           const std::u16string& text);
// The note an open find window searches from now on.
void SetContentSearchNote(const NoteIdInfoExType& note);

}  // namespace zettrapad
