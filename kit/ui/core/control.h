// ui::Control: the base of everything a window shows. Adds to PlaceHolder the
// attributes (colours, images, borders, cursor, tooltip, data id, user data,
// enabled/mouse/keyboard flags), the event tables and painting.
//
// Event dispatch (HandleMessageTemplate), for an event the control sent:
//   1. its handlers for the event's number, then those for kEventAll;
//   2. while all returned true, the handlers the layout bound (number, all);
//   3. while all returned true, each ancestor box from the nearest up: its
//      bubbled handlers (number, all), then the layout's bubbled handlers;
//   4. while all returned true, the control's own HandleMessage.
// A handler returning false stops the event. Dispatch stops at once when a
// handler destroyed the control. The internal events (0 to 3) go straight to
// HandleMessage.
//
// Thread: UI thread. A control is owned by its parent box (or by the window,
// for the root); user data set on it is owned by it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/backend/backend.h"
#include "kit/ui/core/event.h"
#include "kit/ui/core/place_holder.h"
#include "kit/ui/core/user_data.h"
#include "kit/ui/render/image.h"

namespace ui {

class RenderContext;
struct NativeDrop;

enum ControlStateType {
  kControlStateNormal = 0,
  kControlStateHot = 1,
  kControlStatePushed = 2,
  kControlStateDisabled = 3,
};

// Observers a test build sets to watch the kit at work; none by default.
struct KitProbes {
  // Before the handlers of |type| that |sender| raised run (its own and its
  // boxes' bubbled ones): false skips them; the control's own handling runs.
  bool (*handlers)(Control* sender, EventType type) = nullptr;
  // A layout's attribute or tag the kit does not know: |what| names the
  // control kind (or "tag"), |name| the attribute (or the tag).
  void (*unknown)(const std::u16string& what, const std::u16string& name) = nullptr;
  // As a backend draws |window|'s picture on the screen.
  void (*presented)(Window* window) = nullptr;
  // A picture an image slot is given: the file as the attribute names it.
  void (*image)(const std::u16string& file) = nullptr;
};
KitProbes& GetKitProbes();

class Control : public PlaceHolder {
 public:
  Control();
  ~Control() override;

  // The layout tag of the control's kind ("Control", "Box", "Label", ...).
  virtual std::u16string GetType() const { return u"Control"; }
  // The control as a box, or nullptr: cheaper than a dynamic_cast on paths
  // that visit every control of a window.
  virtual Box* AsBox() { return nullptr; }

  // Leaving a window clears its focus, hover and capture if they are here.
  void SetWindow(Window* window, Box* parent, bool init = true) override;

  // Attributes, as a layout gives them; unknown names are logged and ignored.
  virtual void SetAttribute(const std::u16string& name, const std::u16string& value);
  // Applies a space-separated list: name="value" name2='value2'.
  void ApplyAttributeList(const std::u16string& list);
  // Applies the attributes of each named global class, in order.
  void SetClass(const std::u16string& classes);

  // Flags.
  bool IsEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled = true);
  bool IsMouseEnabled() const { return mouse_enabled_; }
  void SetMouseEnabled(bool enabled = true) { mouse_enabled_ = enabled; }
  bool IsKeyboardEnabled() const { return keyboard_enabled_; }
  void SetKeyboardEnabled(bool enabled = true) { keyboard_enabled_ = enabled; }
  // Visible and enabled: can raise a click.
  virtual bool IsActivatable() const { return IsVisible() && IsEnabled(); }
  // Whether Tab stops here: kinds a keyboard user works (buttons, lists,
  // combos, sliders, edits) say yes; a tab stop's children are never stops.
  virtual bool IsTabStop() const { return false; }
  // Whether the control takes Tab itself (a multi-line edit) instead of
  // letting it move the focus.
  virtual bool WantsTabKey() const { return false; }
  // Rescales what a kind outside the kit's core keeps at its scale, from
  // |old_percent| to |new_percent| (see rescale.h).
  virtual void RescaleOwnSizes(int /*new_percent*/, int /*old_percent*/) {}
  // Shows or hides; the kit shows it at once (no animation).
  void SetFadeVisible(bool visible) { SetVisible(visible); }
  void SetVisible(bool visible) override;
  bool IsContextMenuUsed() const { return menu_used_; }
  void SetContextMenuUsed(bool used) { menu_used_ = used; }

  // Focus and state.
  bool IsFocused() const;
  void SetFocus();
  // Which control shows the focus mark while this one has the focus: a kind
  // a keyboard user works (a Tab stop) itself, a list its selected element;
  // nullptr for a kind whose caret shows it and for a control that only
  // holds the focus for the window (a tip bar, a title).
  virtual Control* GetFocusMarkTarget() { return IsTabStop() ? this : nullptr; }
  ControlStateType GetState() const { return state_; }
  void SetState(ControlStateType state);

  CursorType GetCursorType() const { return cursor_; }
  void SetCursorType(CursorType cursor) { cursor_ = cursor; }
  const std::u16string& GetToolTipText() const { return tooltip_; }
  void SetToolTipText(const std::u16string& text) { tooltip_ = text; }
  int GetToolTipWidth() const { return tooltip_width_; }
  void SetToolTipWidth(int width, bool need_dpi_scale = true);
  const std::u16string& GetDataID() const { return data_id_; }
  void SetDataID(const std::u16string& id) { data_id_ = id; }
  UserDataBase* GetUserDataBase() const { return user_data_.get(); }
  // Takes ownership; the earlier user data is deleted.
  void SetUserDataBase(UserDataBase* data) { user_data_.reset(data); }

  // Colours are names of the colour table or "#AARRGGBB"/"#RRGGBB".
  const std::u16string& GetBkColor() const { return bk_color_; }
  void SetBkColor(const std::u16string& color);
  std::u16string GetStateColor(ControlStateType state) const;
  void SetStateColor(ControlStateType state, const std::u16string& color);
  // Image attribute strings: "file='…' corner='…' dest='…'" or a plain path.
  std::u16string GetBkImage() const { return bk_image_.attr_string; }
  void SetBkImage(const std::u16string& image);
  std::u16string GetStateImage(ControlStateType state) const;
  void SetStateImage(ControlStateType state, const std::u16string& image);

  // Borders: a size for all sides or one per side; round corners.
  void SetBorderSize(int size, bool need_dpi_scale = true);
  void SetBorderSize(const UiRect& sizes, bool need_dpi_scale = true);
  const UiRect& GetBorderSize() const { return border_size_; }
  void SetBorderColor(const std::u16string& color);
  const std::u16string& GetBorderColor() const { return border_color_; }
  void SetBorderRound(UiSize round, bool need_dpi_scale = true);
  UiSize GetBorderRound() const { return border_round_; }
  // Shifts what the control paints (not where it is hit).
  UiPoint GetRenderOffset() const { return render_offset_; }
  void SetRenderOffset(UiPoint offset, bool need_dpi_scale = true);

  // Events.
  void AttachEvent(EventType type, const EventCallback& callback);
  void DetachEvent(EventType type);
  void AttachXmlEvent(EventType type, const EventCallback& callback);
  // Whether handlers of |type| are attached (by code or by the layout).
  bool HasHandlers(EventType type) const;
  void AttachAllEvents(const EventCallback& cb) { AttachEvent(kEventAll, cb); }
  void AttachMouseEnter(const EventCallback& cb) { AttachEvent(kEventMouseEnter, cb); }
  void AttachMouseLeave(const EventCallback& cb) { AttachEvent(kEventMouseLeave, cb); }
  void AttachButtonDown(const EventCallback& cb) { AttachEvent(kEventMouseButtonDown, cb); }
  void AttachButtonUp(const EventCallback& cb) { AttachEvent(kEventMouseButtonUp, cb); }
  void AttachDoubleClick(const EventCallback& cb) { AttachEvent(kEventMouseDoubleClick, cb); }
  void AttachClick(const EventCallback& cb) { AttachEvent(kEventClick, cb); }
  void AttachSelect(const EventCallback& cb) { AttachEvent(kEventSelect, cb); }
  void AttachUnSelect(const EventCallback& cb) { AttachEvent(kEventUnSelect, cb); }
  void AttachMenu(const EventCallback& cb) { AttachEvent(kEventMouseMenu, cb); }
  void AttachSetFocus(const EventCallback& cb) { AttachEvent(kEventSetFocus, cb); }
  void AttachKillFocus(const EventCallback& cb) { AttachEvent(kEventKillFocus, cb); }
  void AttachTextChange(const EventCallback& cb) { AttachEvent(kEventTextChange, cb); }
  void AttachReturn(const EventCallback& cb) { AttachEvent(kEventReturn, cb); }
  void AttachScrollChange(const EventCallback& cb) { AttachEvent(kEventScrollChange, cb); }

  // Raises |type| from this control with the window's last mouse point and
  // the current tick count.
  void SendEvent(EventType type, WPARAM wparam = 0, LPARAM lparam = 0, char16_t key = 0);
  void SendEvent(EventArgs& args);
  // Runs the dispatch described above.
  virtual void HandleMessageTemplate(EventArgs& args);
  // The control's own handling, last in the dispatch.
  virtual void HandleMessage(EventArgs& args);
  // Raises kEventClick when activatable; false otherwise.
  virtual bool Activate();

  // The deepest visible, mouse-enabled control at |pt| (client coordinates of
  // the control's coordinate space, i.e. after ancestors' scroll offsets).
  virtual Control* FindControlAt(UiPoint pt);
  // Whether the pointer is this control's own business: a kind that acts on
  // it (buttons, options, edits, lists, scroll bars) says so, any other one
  // when it has mouse or click handlers, a tooltip or a cursor of its own.
  // The window hands the pointer over a control that is not to the nearest
  // ancestor that is, so an inner box of a row does not swallow its clicks.
  virtual bool HandlesPointer() const;
  // Whether another program's data may be dropped on the control, and the
  // drop itself at |pt| (client coordinates): true when it was taken.
  virtual bool TakesDrops() const { return false; }
  virtual bool TakeDrop(UiPoint pt, const NativeDrop& drop) {
    (void)pt;
    (void)drop;
    return false;
  }

  // Paints into |render| where it meets |rc_paint| (client coordinates).
  virtual void Paint(RenderContext& render, const UiRect& rc_paint);
  virtual void PaintBkColor(RenderContext& render);
  virtual void PaintBkImage(RenderContext& render);
  virtual void PaintStatusColor(RenderContext& render);
  virtual void PaintStatusImage(RenderContext& render);
  virtual void PaintText(RenderContext& render);
  virtual void PaintBorder(RenderContext& render);
  // The focus mark, when the window says it is this control's. Its box (or
  // the window, for the root) draws it right after the control's Paint, so
  // that it lies over the control's children whatever its kind paints.
  void PaintFocusMark(RenderContext& render);
  // Draws |image| in this control's rectangle (or its dest); false when the
  // image cannot be loaded, or while a large file of the disk is decoded.
  bool DrawImage(RenderContext& render, Image& image, int fade = 255);
  // Fills |image|'s data with the picture |path| at |scale_percent|; a large
  // file of the disk comes from the picture thread and repaints this control
  // then. False while it decodes, and when it cannot be loaded (load_failed).
  bool LoadImageData(Image& image, const std::u16string& path, int scale_percent);

  // A colour name or "#..." to ARGB, 0 when unknown.
  uint32_t ResolveColor(const std::u16string& color) const;

 protected:
  void OnNameChanged(const std::u16string& old_name) override;
  // Runs |list| in order; false as soon as one returns false or the control
  // is destroyed (then |alive| has expired).
  static bool FireList(const EventMap& map, EventType type, EventArgs& args,
                       const nbase::WeakFlag& alive);

  static std::u16string LanguageTableText(const std::u16string& id);

  EventMap on_event_;
  EventMap on_xml_event_;

 private:
  friend class Window;
  // Its place in its window's list of the controls of its name (Window's
  // index by name); kNoNameSlot when not listed.
  static constexpr size_t kNoNameSlot = SIZE_MAX;
  size_t name_slot_ = kNoNameSlot;
  bool enabled_ = true;
  bool mouse_enabled_ = true;
  bool keyboard_enabled_ = true;
  bool menu_used_ = true;
  ControlStateType state_ = kControlStateNormal;
  CursorType cursor_ = CursorType::kArrow;
  std::u16string tooltip_;
  int tooltip_width_ = 300;
  std::u16string data_id_;
  std::unique_ptr<UserDataBase> user_data_;
  std::u16string bk_color_;
  std::u16string state_colors_[4];
  Image bk_image_;
  Image state_images_[4];
  UiRect border_size_;
  std::u16string border_color_;
  UiSize border_round_;
  UiPoint render_offset_;
};

// Attribute value helpers shared by controls and layouts.
bool ParseBool(const std::u16string& value);
int ParseInt(const std::u16string& value);
UiRect ParseRect(const std::u16string& value);
UiSize ParseSize(const std::u16string& value);
// "auto", "stretch" or a number.
int ParseLength(const std::u16string& value);

}  // namespace ui
