// ui::SelectableTemplate<T>: a button with a selected flag and its own images
// and text colour for the selected states ("selectednormalimage",
// "selectedhotimage", "selectedpushedimage", "selecteddisabledimage",
// "selectedtextcolor", "selected"). The base of options and check boxes.
//
// ui::OptionTemplate<T>: a selectable button in a group ("group"): selecting
// one unselects the option of the same group selected before it, anywhere in
// the same control tree. A click raises kEventClick and then selects the
// option; clicking a selected option changes nothing.
//
// ui::CheckBoxTemplate<T> (check_box.h) toggles on every click.
//
// A check box or option whose skin gives no picture shows the kit's own box
// or circle at its left, in the theme's colours, with its text beside it.
//
// Selecting with |trigger_event| raises kEventSelect (kEventUnSelect when the
// flag clears) on the control; without it the flag changes silently.
//
// AttachPick: |on_pick| hears every click of an option as a select event,
// also one on the option already selected (a day grid's one-day range is the
// same cell picked twice).
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/render/default_look.h"

namespace ui {

// The non-template face of every option, so a group can reach its members
// whatever their base.
class OptionGroupMember {
 public:
  virtual ~OptionGroupMember() = default;
  virtual const std::u16string& GetGroup() const = 0;
  virtual bool IsSelected() const = 0;
  virtual void Selected(bool selected, bool trigger_event = false) = 0;
};

// Unselects every selected option of |group| in the tree that holds |self|,
// except |self|; each unselect raises kEventUnSelect when |trigger_event|.
void UnselectOtherGroupMembers(Control* self, const std::u16string& group, bool trigger_event);
// The option of |group| after |self| (before it when not |forward|) in the
// tree that holds |self|, among those a user could click now, wrapping
// round at the ends; null when there is none but |self|.
Control* NextGroupMember(Control* self, const std::u16string& group, bool forward);

template <typename T>
class SelectableTemplate : public ButtonTemplate<T> {
 public:
  void SetAttribute(const std::u16string& name, const std::u16string& value) override {
    if (name == u"selected") {
      Selected(ParseBool(value), false);
    } else if (name == u"selectednormalimage") {
      SetSelectedStateImage(kControlStateNormal, value);
    } else if (name == u"selectedhotimage") {
      SetSelectedStateImage(kControlStateHot, value);
    } else if (name == u"selectedpushedimage") {
      SetSelectedStateImage(kControlStatePushed, value);
    } else if (name == u"selecteddisabledimage") {
      SetSelectedStateImage(kControlStateDisabled, value);
    } else if (name == u"selectedtextcolor") {
      SetSelectedTextColor(value);
    } else if (name == u"selectedbkcolor" || name == u"selectednormalcolor") {
      SetSelectedStateColor(kControlStateNormal, value);
    } else if (name == u"selectedhotcolor") {
      SetSelectedStateColor(kControlStateHot, value);
    } else {
      ButtonTemplate<T>::SetAttribute(name, value);
    }
  }

  bool IsSelected() const { return selected_; }
  virtual void Selected(bool selected, bool trigger_event = false) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (selected_ == selected) return;
    selected_ = selected;
    this->Invalidate();
    if (trigger_event) this->SendEvent(selected ? kEventSelect : kEventUnSelect);
  }

  std::u16string GetSelectedStateImage(ControlStateType state) const {
    return selected_images_[state].attr_string;
  }
  void SetSelectedStateImage(ControlStateType state, const std::u16string& image) {
    selected_images_[state].Set(image);
    this->Invalidate();
  }
  void SetSelectedTextColor(const std::u16string& color) {
    selected_text_color_ = color;
    this->Invalidate();
  }
  const std::u16string& GetSelectedStateColor(ControlStateType state) const {
    return selected_colors_[state];
  }
  void SetSelectedStateColor(ControlStateType state, const std::u16string& color) {
    if (selected_colors_[state] == color) return;
    selected_colors_[state] = color;
    this->Invalidate();
  }

  void PaintStatusColor(RenderContext& render) override {
    if (selected_) {
      const std::u16string& color = selected_colors_[this->GetState()].empty()
                                        ? selected_colors_[kControlStateNormal]
                                        : selected_colors_[this->GetState()];
      if (!color.empty()) {
        render.FillRect(this->GetPos(), this->ResolveColor(color));
        return;
      }
    }
    ButtonTemplate<T>::PaintStatusColor(render);
  }

  void PaintStatusImage(RenderContext& render) override {
    if (ShowsDefaultIndicator()) {
      ControlStateType state = this->GetState();
      LookState look;
      look.checked = selected_;
      look.hot = state == kControlStateHot || state == kControlStatePushed;
      look.enabled = this->IsEnabled();
      look.scale_percent = this->GetScalePercent();
      DrawDefaultIndicator(render, this->GetPos(), GetDefaultIndicator(), look);
      return;
    }
    if (selected_) {
      Image& own = selected_images_[this->GetState()];
      if (!own.empty() && this->DrawImage(render, own)) return;
      Image& normal = selected_images_[kControlStateNormal];
      if (!normal.empty() && this->DrawImage(render, normal)) return;
    }
    ButtonTemplate<T>::PaintStatusImage(render);
  }

 protected:
  std::u16string GetPaintTextColor() const override {
    if (selected_ && !selected_text_color_.empty()) return selected_text_color_;
    return ButtonTemplate<T>::GetPaintTextColor();
  }

  // What the kit draws when the skin gives no picture; none for kinds whose
  // look is their background (list items).
  virtual IndicatorKind GetDefaultIndicator() const { return IndicatorKind::kNone; }
  bool ShowsDefaultIndicator() const {
    return GetDefaultIndicator() != IndicatorKind::kNone &&
           this->GetStateImage(kControlStateNormal).empty() &&
           selected_images_[kControlStateNormal].empty() && this->GetBkImage().empty();
  }
  UiRect GetExtraTextPadding() const override {
    if (!ShowsDefaultIndicator()) return UiRect();
    int room = this->DpiScale(kDefaultIndicatorSize + kDefaultIndicatorGap);
    return UiRect(std::max(0, room - this->GetTextPadding().left), 0, 0, 0);
  }

 private:
  bool selected_ = false;
  Image selected_images_[4];
  std::u16string selected_colors_[4];
  std::u16string selected_text_color_;
};

template <typename T>
class OptionTemplate : public SelectableTemplate<T>, public OptionGroupMember {
 public:
  std::u16string GetType() const override { return u"Option"; }

  void SetAttribute(const std::u16string& name, const std::u16string& value) override {
    if (name == u"group") {
      SetGroup(value);
    } else {
      SelectableTemplate<T>::SetAttribute(name, value);
    }
  }

  const std::u16string& GetGroup() const override { return group_; }
  void SetGroup(const std::u16string& group) { group_ = group; }
  bool IsSelected() const override { return SelectableTemplate<T>::IsSelected(); }

  void Selected(bool selected, bool trigger_event = false) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (IsSelected() == selected) return;
    nbase::WeakFlag alive = this->GetWeakFlag();
    SelectableTemplate<T>::Selected(selected, trigger_event);
    if (alive.expired() || !selected || group_.empty()) return;
    UnselectOtherGroupMembers(this, group_, trigger_event);
  }

  // Up and Down move to the group's previous or next option and choose it,
  // as a click there would.
  void HandleMessage(EventArgs& args) override {
    if (args.Type == kEventKeyDown && (args.chKey == VK_UP || args.chKey == VK_DOWN) &&
        !group_.empty()) {
      if (Control* next = NextGroupMember(this, group_, args.chKey == VK_DOWN)) {
        next->SetFocus();
        next->Activate();
      }
      return;
    }
    SelectableTemplate<T>::HandleMessage(args);
  }

  bool Activate() override {
    nbase::WeakFlag alive = this->GetWeakFlag();
    if (!ButtonTemplate<T>::Activate()) return false;
    // Options select on a click and never clear by one; check boxes toggle.
    if (!alive.expired()) Selected(true, true);
    return true;
  }

 private:
  std::u16string group_;
};

template <typename T>
void AttachPick(OptionTemplate<T>* option, const EventCallback& on_pick) {
  option->AttachSelect(on_pick);
  // The click comes before the select; only a selected option hears no select after it.
  option->AttachClick([option, on_pick](EventArgs* args) {
    if (!option->IsSelected() || !args) return true;
    EventArgs pick = *args;
    pick.Type = kEventSelect;
    return on_pick(&pick);
  });
}

class Option : public OptionTemplate<Control> {
 protected:
  IndicatorKind GetDefaultIndicator() const override { return IndicatorKind::kRadio; }
};

class OptionBox : public OptionTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"OptionBox"; }

 protected:
  IndicatorKind GetDefaultIndicator() const override { return IndicatorKind::kRadio; }
};

}  // namespace ui
