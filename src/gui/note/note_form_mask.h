// NoteForm::ContentMaskBox: lies over a normal note's text while it is not
// being edited. A double click raises kEventMouseDoubleClick (22) on the box,
// and each wheel turn is offered to the wheel target first (the note window
// sends it on to the text, so the text scrolls under the mask).
//
// Thread: UI thread. Owned by the box it is added to.
#pragma once

#include <functional>

#include "kit/ui/core/box.h"
#include "src/gui/note/note_form.h"

namespace zettrapad {

class NoteForm::ContentMaskBox : public ui::Box {
 public:
  // The mask takes every press itself, whatever its children are.
  ContentMaskBox() { SetMouseChildEnabled(false); }
  std::u16string GetType() const override { return u"ContentMaskBox"; }
  void SetWheelTarget(std::function<bool(ui::EventArgs*)> target) {
    wheel_target_ = std::move(target);
  }
  void HandleMessage(ui::EventArgs& args) override;
  bool HandlesPointer() const override { return true; }

 private:
  std::function<bool(ui::EventArgs*)> wheel_target_;
};

}  // namespace zettrapad
