// ui::Combo: a box showing the text of the chosen item of a drop-down list.
// The items are list elements, given by the layout as the combo's children
// or added in code; a click opens the list in a popup below the combo, and
// choosing an item closes it. Choosing raises kEventSelect on the combo
// (wParam: the new index, lParam: the old one). "dropboxsize" sets the
// popup's size (width 0: the combo's width), "textpadding" and "font" the
// shown text. The normal, hot and pushed images are the control's own.
//
// Thread: UI thread. The combo owns its list; the popup lives only while
// open.
#pragma once

#include <memory>
#include <string>

#include "kit/ui/controls/list_box.h"

namespace ui {

class ComboDropWindow;

class Combo : public Box {
 public:
  Combo();
  ~Combo() override;
  std::u16string GetType() const override { return u"Combo"; }
  bool IsTabStop() const override { return true; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  ListBox* GetListBox() const { return list_.get(); }
  int GetItemCount() const { return list_->GetCount(); }
  // Items go to the drop-down list at the combo's scale.
  bool Add(Control* control) override {
    return AddAt(control, static_cast<size_t>(list_->GetCount()));
  }
  bool AddAt(Control* control, size_t index) override;
  bool Remove(Control* control) override { return list_->Remove(control); }
  bool RemoveAt(size_t index) override { return list_->RemoveAt(index); }
  void RemoveAll() override { list_->RemoveAll(); }

  int GetCurSel() const { return list_->GetCurSel(); }
  // False for an index that names no selectable item.
  bool SelectItem(int index, bool trigger = true);
  // The shown text: the chosen item's.
  std::u16string GetText() const;

  // Around the shown text.
  const UiRect& GetTextPadding() const { return text_padding_; }
  void SetTextPadding(const UiRect& padding, bool need_dpi_scale = true);
  UiSize GetDropBoxSize() const { return drop_size_; }
  void SetDropBoxSize(UiSize size, bool need_dpi_scale = true);
  bool IsDropped() const { return drop_ != nullptr; }
  // Opens the list below the combo (above it when the screen ends first).
  void ShowDropBox();
  void CloseDropBox();

  bool Activate() override;
  void HandleMessage(EventArgs& args) override;
  bool HandlesPointer() const override { return true; }
  void PaintStatusImage(RenderContext& render) override;
  void PaintText(RenderContext& render) override;

 private:
  // The skin gives the combo no picture: the kit draws its arrow.
  bool ShowsDefaultArrow() const;
  friend class ComboDropWindow;
  void OnDropClosed();

  std::unique_ptr<ListBox> list_;
  ComboDropWindow* drop_ = nullptr;
  UiSize drop_size_{0, 150};
  UiRect text_padding_;
  std::u16string font_;
  bool selecting_ = false;
};

}  // namespace ui
