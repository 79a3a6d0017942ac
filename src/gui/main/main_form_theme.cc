// The images of the main window at its scale: the function column, the
// headers of the collection tree and the note list, the calendar and
// quadrant headers, the calendar cells and the privacy mask; then the view
// that is shown is drawn again.
#include "kit/base/thread_checker.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/main/calendar_cells.h"
#include "src/gui/main/main_form.h"

namespace zettrapad {
namespace {

// Passed as the corner argument for the calendar cells' "more" and "create" buttons; the privacy
// mask's images take kCorner8 instead.
const ui::UiRect kCorner4{4, 4, 4, 4};
using gui_shortcuts::kCorner8;
// A check box's picture at its left, where its text padding leaves room;
// without a destination the picture is stretched under the whole text.
const ui::UiRect kCheckPicture20{0, 0, 20, 20};

// Carries what the image setters need: the window, its scale and the folder the pictures come
// from. ApplyTheme reassigns the folder between its blocks, so a call means whatever folder was
// set last before it. The helpers that take a parent do nothing when it is null, which lets
// callers pass on the result of a lookup unchecked.
struct Painter {
  MainForm* form;
  int scale;
  std::u16string folder;

  // Null both when no control has this name and when the control is not a ui::Box.
  ui::Box* Box(const char16_t* name) const {
    return dynamic_cast<ui::Box*>(form->FindControl(name));
  }
  void Button(const char16_t* name, const char16_t* prefix) const {
    SetWindowButtonStateImages(form, name, scale, folder, prefix);
  }
  void SubButton(ui::Control* parent, const char16_t* name, const char16_t* prefix,
                 const ui::UiRect& corner = {}) const {
    if (parent) SetSubButtonStateImages(parent, name, scale, folder, prefix, corner);
  }
  void Icon(ui::Control* parent, const char16_t* name, const char16_t* image,
            const ui::UiRect& corner = {}) const {
    if (parent) SetSubControlBkImage(parent, name, scale, folder, image, corner);
  }
  void CheckBox(ui::Control* parent, const char16_t* name, const char16_t* prefix,
                const ui::UiRect& dest) const {
    if (parent) SetSubCheckBoxStateImages(parent, name, scale, folder, prefix, false, dest);
  }
  // The icons of a button's or an option's three looks; all three boxes or
  // none is set.
  void ThreeBoxIcons(const char16_t* owner, const char16_t* third,
                     const std::u16string (&images)[3]) const {
    // The owner's third look is named by the caller because the two kinds of owner differ: an
    // option has "hbox_select", a button "hbox_click".
    ui::Box* box = Box(owner);
    if (!box) return;
    // Same order as the images array: index 0 is the default look, 1 the hover look, 2 the third.
    const char16_t* names[] = {u"hbox_default", u"hbox_hover", third};
    ui::Control* looks[3];
    // All three boxes are looked up before the first picture is set. Setting them in this loop
    // would leave an owner that lacks its third box with two new icons and one old one.
    for (int i = 0; i < 3; ++i) {
      if (!(looks[i] = box->FindSubControl(names[i]))) return;
    }
    // Each look has its own child called "control_icon", so the name is searched inside that
    // look's box and not in the owner.
    for (int i = 0; i < 3; ++i) Icon(looks[i], u"control_icon", images[i].c_str());
  }
  void StateIcons(const char16_t* owner, const char16_t* third, const std::u16string& stem,
                  const char16_t* third_state) const {
    // Builds the three image names from one stem: "icon_recycle" with the third state "_click"
    // gives "icon_recycle_default", "icon_recycle_hover" and "icon_recycle_click". The temporary
    // strings live until ThreeBoxIcons returns, so their c_str pointers stay valid while the
    // images are set.
    ThreeBoxIcons(owner, third, {stem + u"_default", stem + u"_hover", stem + third_state});
  }
};

// The team and member selectors of the calendar and the quadrant headers.
void PaintSelectors(const Painter& p, ui::Box* view) {
  if (!view) return;
  ui::Control* teams = view->FindSubControl(u"bb_team_list");
  // Pairs of control name and image name. The two differ here, unlike in the title bar below: the
  // gray icons take the default pictures and the light ones the hover pictures.
  const std::pair<const char16_t*, const char16_t*> team_icons[] = {
      {u"control_icon_all_gray", u"icon_all_default"},
      {u"control_icon_all_light", u"icon_all_hover"},
      {u"control_icon_user_gray", u"icon_user_default"},
      {u"control_icon_user_light", u"icon_user_hover"},
      {u"control_icon_team_gray", u"icon_team_default"},
      {u"control_icon_team_light", u"icon_team_hover"},
      {u"control_icon_creater", u"icon_creater"},
      {u"control_icon_manager", u"icon_manager"},
      {u"control_icon_member", u"icon_member"},
      {u"control_icon_expand_default", u"icon_expand_default"},
      {u"control_icon_expand_hover", u"icon_expand_hover"},
      {u"control_icon_collapse_default", u"icon_collapse_default"}};
  // A view without the team list leaves teams null, and Icon then skips every pair; the member
  // list below is handled the same way.
  for (const auto& [name, image] : team_icons) p.Icon(teams, name, image);
  ui::Control* members = view->FindSubControl(u"bb_team_members_list");
  p.Icon(members, u"control_default_header", u"icon_default_user_header");
  p.Icon(members, u"control_icon_expand_default", u"icon_expand_default");
  p.Icon(members, u"control_icon_expand_hover", u"icon_expand_hover");
}

// The setting button has its own name in each view ("btn_calendar_setting",
// "btn_quadrant_setting") but both use the pictures that start with "btn_set_". The images come
// from the folder the caller has set, so that must be done before the call.
void PaintViewTitleBar(const Painter& p, ui::Box* view, const char16_t* setting) {
  if (!view) return;
  p.CheckBox(view, u"cb_other_user_items", u"cb_other_user_items_", kCheckPicture20);
  p.CheckBox(view, u"cb_private_items", u"cb_private_items_", kCheckPicture20);
  p.SubButton(view, setting, u"btn_set_");
  // The picture prefix of these buttons is their name with an underscore: "btn_min" uses
  // "btn_min_". The temporary string lasts to the end of the call that uses its pointer.
  for (const char16_t* name :
       {u"btn_simplify", u"btn_min", u"btn_max", u"btn_restore", u"btn_close"}) {
    p.SubButton(view, name, (std::u16string(name) + u"_").c_str());
  }
}

}  // namespace

void MainForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string root = GetThemeFreeFolder();

  Painter p{this, scale, root + u"main/function/"};
  p.Button(u"bb_user", u"btn_user_");
  ui::Box* user = p.Box(u"bb_user");
  p.Icon(user, u"control_icon_default_header", u"icon_default_header");
  p.Icon(user, u"control_icon_expand_default", u"icon_expand_default");
  p.Icon(user, u"control_icon_expand_hover", u"icon_expand_hover");
  for (const char16_t* module :
       {u"all", u"normal", u"todo", u"remind", u"timeaxis", u"calendar", u"quadrant"}) {
    const std::u16string option = std::u16string(u"ob_note_type_") + module;
    SetWindowOptionStateImages(this, option, scale, p.folder, u"ob_");
    p.StateIcons(option.c_str(), u"hbox_select", std::u16string(u"icon_note_type_") + module,
                 u"_select");
  }
  // As with the options, but the third look is "hbox_click": "my_share" gives the button
  // "bb_my_share" and the icon stem "icon_my_share".
  for (const char16_t* tool : {u"recycle", u"note_manage", u"my_share", u"contact_manage"}) {
    const std::u16string button = std::u16string(u"bb_") + tool;
    p.Button(button.c_str(), u"btn_function_");
    p.StateIcons(button.c_str(), u"hbox_click", std::u16string(u"icon_") + tool, u"_click");
  }
  p.Button(u"bb_help1", u"btn_help_");
  p.Button(u"bb_help2", u"btn_help_");
  p.Button(u"bb_functions_collapse", u"btn_collapse_");
  p.Button(u"bb_functions_expand", u"btn_expand_");

  p.folder = root + u"main/collection/";
  p.Button(u"bb_create_or_join_team", u"btn_create_or_join_team_");
  p.Button(u"bb_hide_collections", u"btn_hide_collections_");

  p.folder = root + u"main/note_brief/";
  p.Button(u"bb_show_collections", u"btn_show_collections_");
  p.Button(u"bb_create_note", u"btn_create_note_");
  // Shares the background pictures of the enabled button; the two differ in their icons, set next.
  p.Button(u"bb_create_note_disabled", u"btn_create_note_");
  p.StateIcons(u"bb_create_note", u"hbox_click", u"icon_create_note", u"_click");
  // The disabled button shows one icon in every look.
  p.ThreeBoxIcons(
      u"bb_create_note_disabled", u"hbox_click",
      {u"icon_create_note_default", u"icon_create_note_default", u"icon_create_note_default"});

  // The calendar header takes its pictures from the quadrant folder, since both headers are
  // painted by the same helpers.
  p.folder = root + u"main/quadrant/";
  ui::Box* calendar = p.Box(u"vbox_calendar_view");
  PaintSelectors(p, calendar);
  ui::Box* view_type = p.Box(u"bb_calendar_view_type");
  p.Icon(view_type, u"control_icon_expand_default", u"icon_expand_default");
  p.Icon(view_type, u"control_icon_expand_hover", u"icon_expand_hover");
  ui::Box* dates = p.Box(u"hbox_date_setting_for_calendar_view");
  p.SubButton(dates, u"btn_prev", u"btn_prev_");
  p.SubButton(dates, u"btn_next", u"btn_next_");
  PaintViewTitleBar(p, calendar, u"btn_calendar_setting");

  p.folder = root + u"main/calendar/";
  std::vector<ui::Box*> cells;
  if (CollectCalendarDateCells(this, u"month", &cells)) {
    for (ui::Box* cell : cells) {
      // A month cell without the "more" button is skipped whole, its two icons included.
      if (!cell->FindSubControl(u"bb_more_calendar_date_more")) continue;
      p.SubButton(cell, u"bb_more_calendar_date_more", u"btn_calendar_date_more_", kCorner4);
      p.Icon(cell, u"control_icon_default", u"icon_calendar_date_more_default");
      p.Icon(cell, u"control_icon_hover", u"icon_calendar_date_more_hover");
    }
  }
  // Reaches the date cells beyond the month view as well; the "today" icon and the create button
  // are set on each cell collected.
  if (CollectAllCalendarDateCells(this, &cells)) {
    for (ui::Box* cell : cells) {
      p.Icon(cell, u"control_icon_today", u"icon_today");
      p.SubButton(cell, u"btn_create", u"btn_create_", kCorner4);
    }
  }

  p.folder = root + u"main/calendar/privacy_mask/";
  if (ui::Box* mask = p.Box(u"box_calendar_privacy_mask")) {
    p.SubButton(mask, u"btn_close", u"btn_close_");
    p.Icon(mask, u"control_icon_privacy", u"icon_privacy");
    p.Icon(mask, u"box_bk_default", u"box_password_bk_default", kCorner8);
    p.Icon(mask, u"box_bk_hot", u"box_password_bk_hot", kCorner8);
    p.SubButton(mask, u"btn_clear_password", u"btn_clear_password_");
    p.SubButton(mask, u"btn_show_password", u"btn_show_password_");
    p.SubButton(mask, u"btn_hide_password", u"btn_hide_password_");
    p.SubButton(mask, u"bb_unlock", u"btn_unlock_", kCorner8);
    p.Icon(mask, u"control_icon_lock", u"icon_lock");
  }

  // The folder has to be set back here: the calendar blocks above changed it twice, and the
  // quadrant's selectors and title bar would otherwise look in the privacy mask's folder.
  p.folder = root + u"main/quadrant/";
  ui::Box* quadrant = p.Box(u"vbox_quadrant_view");
  PaintSelectors(p, quadrant);
  if (quadrant) {
    ui::Control* range = quadrant->FindSubControl(u"bb_calendar");
    p.Icon(range, u"control_icon_calendar_default", u"icon_calendar_default");
    p.Icon(range, u"control_icon_calendar_hover", u"icon_calendar_hover");
  }
  PaintViewTitleBar(p, quadrant, u"btn_quadrant_setting");
  // One row for each quadrant: the box's name, its mark icon, then the picture prefixes of its add
  // and more buttons. The loop below relies on this order.
  const std::array<const char16_t*, 4> boxes[] = {
      {u"vbox_important_and_urgent", u"icon_important_urgent", u"btn_add_ui_", u"btn_more_ui_"},
      {u"vbox_important_and_not_urgent", u"icon_important_not_urgent", u"btn_add_nui_",
       u"btn_more_nui_"},
      {u"vbox_not_important_and_urgent", u"icon_not_important_urgent", u"btn_add_uni_",
       u"btn_more_uni_"},
      {u"vbox_not_important_and_not_urgent", u"icon_not_important_not_urgent", u"btn_add_nuni_",
       u"btn_more_nuni_"}};
  for (const auto& entry : boxes) {
    auto* box = dynamic_cast<ui::VBox*>(FindControl(entry[0]));
    if (!box) continue;
    p.Icon(box, u"control_icon_mark", entry[1]);
    p.SubButton(box, u"btn_add", entry[2]);
    p.SubButton(box, u"btn_more", entry[3]);
  }

  // Comes last, so that the redrawn view is built after the new pictures are set. At most one view
  // is reloaded, the first that reports itself shown.
  if (IsNoteListShown()) {
    ReloadAllNoteViews();
  } else if (IsCalendarViewShown()) {
    ReloadCalendarView();
  } else if (IsQuadrantViewShown()) {
    ReloadQuadrantView();
  }
}

}  // namespace zettrapad
