// The geometry of a control: name, place in the tree, rectangle, sizes with
// auto and stretch, min/max, margin, alignment, float, visibility and scale.
//
// Thread: UI thread. A placeholder does not own its parent or window.
#pragma once

#include <cstdint>
#include <string>

#include "kit/backend/geometry.h"
#include "kit/base/callback.h"

namespace ui {

class Box;
class Window;

inline constexpr int DUI_LENGTH_STRETCH = -1;  // share what the parent has left
inline constexpr int DUI_LENGTH_AUTO = -2;     // fit the content

enum HorAlignType { kHorAlignLeft, kHorAlignCenter, kHorAlignRight };
enum VerAlignType { kVerAlignTop, kVerAlignCenter, kVerAlignBottom };

class PlaceHolder : public virtual nbase::SupportWeakCallback {
 public:
  PlaceHolder();
  ~PlaceHolder() override;
  PlaceHolder(const PlaceHolder&) = delete;
  PlaceHolder& operator=(const PlaceHolder&) = delete;

  const std::u16string& GetName() const { return name_; }
  void SetName(const std::u16string& name);
  Box* GetParent() const { return parent_; }
  Window* GetWindow() const { return window_; }
  // Moves on whenever a control is named, joins or leaves a window, or is
  // destroyed, or children change order: a name lookup made before holds
  // while it stays the same.
  static uint64_t GetTreeGeneration();
  static void OnTreeChanged();
  // Sets the window and parent; boxes pass them on to their children.
  virtual void SetWindow(Window* window, Box* parent, bool init = true);

  // Rectangle in window client coordinates, before scroll offsets.
  const UiRect& GetPos() const { return rc_item_; }
  virtual void SetPos(UiRect rc);
  // The rectangle as it shows: less the scroll offsets of every ancestor.
  UiRect GetPosWithScrollOffset() const;
  // The sum of the scroll positions of the ancestors.
  UiPoint GetScrollOffset() const;

  // Fixed sizes are stored scaled; DUI_LENGTH_AUTO and DUI_LENGTH_STRETCH are
  // markers and never scaled.
  int GetFixedWidth() const { return cx_fixed_; }
  int GetFixedHeight() const { return cy_fixed_; }
  void SetFixedWidth(int cx, bool arrange = true, bool need_dpi_scale = true);
  void SetFixedHeight(int cy, bool need_dpi_scale = true);
  int GetMinWidth() const { return cx_min_; }
  int GetMaxWidth() const { return cx_max_; }
  int GetMinHeight() const { return cy_min_; }
  int GetMaxHeight() const { return cy_max_; }
  void SetMinWidth(int cx, bool need_dpi_scale = true);
  void SetMaxWidth(int cx, bool need_dpi_scale = true);
  void SetMinHeight(int cy, bool need_dpi_scale = true);
  void SetMaxHeight(int cy, bool need_dpi_scale = true);
  const UiRect& GetMargin() const { return rc_margin_; }
  void SetMargin(const UiRect& rc, bool need_dpi_scale = true);
  HorAlignType GetHorAlignType() const { return hor_align_; }
  VerAlignType GetVerAlignType() const { return ver_align_; }
  void SetHorAlignType(HorAlignType t);
  void SetVerAlignType(VerAlignType t);
  bool IsFloat() const { return float_; }
  void SetFloat(bool f);

  virtual bool IsVisible() const { return visible_ && intern_visible_; }
  // The control's own flag, whatever its ancestors say.
  bool IsVisibleFlag() const { return visible_; }
  virtual void SetVisible(bool visible);
  virtual void SetInternVisible(bool visible);

  // The scale percent the control was built with (100 for a new control).
  int GetScalePercent() const { return scale_percent_; }
  void SetScalePercent(int percent) { scale_percent_ = percent; }
  // |value| (given at scale 100) at this control's scale.
  int DpiScale(int value) const;
  UiRect DpiScale(const UiRect& rc) const;

  // The size this control wants when |available| is left for it; stretch
  // dimensions come back as DUI_LENGTH_STRETCH.
  virtual UiSize EstimateSize(UiSize available);
  // Clamps a measured width or height to min/max.
  int ClampWidth(int cx) const;
  int ClampHeight(int cy) const;

  // Marks the window's layout stale and asks for a repaint.
  void Arrange();
  void ArrangeAncestor();
  virtual void Invalidate();

 protected:
  // After SetName changed the name from |old_name|.
  virtual void OnNameChanged(const std::u16string& old_name) { (void)old_name; }
  // Size of the content for auto dimensions (text, children); zero here.
  virtual UiSize EstimateContentSize(UiSize available);

  UiRect rc_item_;
  Window* window_ = nullptr;
  Box* parent_ = nullptr;

 private:
  std::u16string name_;
  int cx_fixed_ = DUI_LENGTH_STRETCH;
  int cy_fixed_ = DUI_LENGTH_STRETCH;
  int cx_min_ = -1;
  int cx_max_ = 9999999;
  int cy_min_ = -1;
  int cy_max_ = 9999999;
  UiRect rc_margin_;
  HorAlignType hor_align_ = kHorAlignLeft;
  VerAlignType ver_align_ = kVerAlignTop;
  bool float_ = false;
  bool visible_ = true;
  bool intern_visible_ = true;
  int scale_percent_ = 100;
};

}  // namespace ui
