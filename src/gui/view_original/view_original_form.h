// The original-content view: the stored original text of a normal note or a
// to-do item, to look at, copy from (Ctrl+C, the right-click menu) and
// restore over the draft after a confirmation. Its pictures open the image
// viewer without storing. A theme change loads the text again the way the
// opening did (the note's loader and text colour, or the item's loader).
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

class ViewOriginalForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"view_original"; }
  std::u16string GetSkinFile() override { return u"vqx_view_original.xml"; }
  std::u16string GetWindowId() const override;
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

  // The normal note's original with the note's default text colour.
  void SetNote(const NoteIdInfoType& note, const std::u16string& content, bool light_text,
               bool theme_color, const std::u16string& color);
  void SetTodoItem(const ItemIdInfoType& item, const std::u16string& content);
  // The confirmation's answer: the original becomes the content again.
  void RestoreOriginal();
  void OnRestoreDone(bool ok, const std::u16string& message);
  std::u16string GetTipText() const;

 private:
  void LoadContent();
  void OnRecoverClick();
  void ShowContentMenu();
  void CopySelection();
  void ShowTip(const std::u16string& text);

  bool is_item_ = false;
  ItemIdInfoType item_;
  NoteIdInfoType note_;
  std::u16string content_;
  bool light_text_ = false;
  bool theme_color_ = false;
  std::u16string color_;
  ui::RichEdit* edit_ = nullptr;
};

// The openers; a note whose look cannot be read shows the default colour.
void OpenNoteOriginalForm(HMONITOR monitor, const NoteIdInfoType& note,
                          const std::u16string& original);
void OpenTodoItemOriginalForm(HMONITOR monitor, const ItemIdInfoType& item,
                              const std::u16string& original);

}  // namespace zettrapad
