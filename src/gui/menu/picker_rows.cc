/*
 * Builds and dresses the tree rows of the move pickers. AddGroupRow makes a row from its layout,
 * hands it to the tree through AppendTreeRow, then sets pictures, name, role icon, row data and
 * hover handler; the smaller setters also serve other kinds of row. Lookups that find nothing are
 * mostly skipped, so one setter can work with layouts that lack a part.
 */
#include "src/gui/menu/picker_rows.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

// A layout may base its label on a plain control or on a box, and these are unrelated template
// instances, so both casts are tried. A null |control| fails both and gives false.
bool SetLabel(ui::Control* control, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(control)) {
    label->SetText(text);
    return true;
  }
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(control)) {
    label->SetText(text);
    return true;
  }
  return false;
}

}  // namespace

bool AppendTreeRow(ui::TreeNode* parent, ui::TreeNode* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return false;
  // The child count is the index just past the last child: with 3 children the row goes in at 3. A
  // row that was not taken has no parent to delete it, so it is deleted here and the caller must
  // not touch it again.
  if (!parent || !parent->AddChildNodeAt(row, static_cast<size_t>(parent->GetChildNodeCount()))) {
    delete row;
    return false;
  }
  return true;
}

void SetRowText(ui::TreeNode* row, const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetLabel(row->FindSubControl(name), text);
}

void SetRowTexts(ui::TreeNode* row, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* live = row->FindSubControl(u"label_content");
  ui::Control* grey = row->FindSubControl(u"label_content_disabled");
  // Checked before either is written, so the live and the grey label cannot end up with different
  // texts.
  if (!live || !grey) return;
  SetLabel(live, text);
  SetLabel(grey, text);
}

void SetRowAllowed(ui::TreeNode* row, bool allowed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* live = row->FindSubControl(u"hbox_abled");
  ui::Control* grey = row->FindSubControl(u"hbox_disabled");
  if (!live || !grey) return;
  live->SetVisible(allowed);
  grey->SetVisible(!allowed);
}

void SetRowImage(ui::TreeNode* row, const std::u16string& slot, int scale,
                 const std::u16string& area, const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetSubControlBkImage(row, slot, scale, GetThemeFreeFolder() + area, image);
}

ui::TreeNode* TreeRootOf(ui::Window* menu, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* view = menu ? dynamic_cast<ui::TreeView*>(menu->FindControl(name)) : nullptr;
  return view ? view->GetRootNode() : nullptr;
}

bool AddGroupRow(ui::TreeNode* root, const GroupRowLook& look, int scale, bool team,
                 const std::u16string& team_id, const std::u16string& name,
                 const std::u16string& role, const ui::EventCallback& on_enter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::TreeNode* row = CreateTreeNodeFromLayout(look.layout, scale);
  // On false the row is already deleted or was never made, so nothing below may run.
  if (!AppendTreeRow(root, row)) return false;
  // The stem is completed below: a team gets "icon_team_default" and "icon_team_hover".
  const std::u16string stem = team ? u"icon_team_" : look.personal;
  SetRowImage(row, u"control_icon_default", scale, look.icons, stem + u"default");
  SetRowImage(row, u"control_icon_hover", scale, look.icons, stem + u"hover");
  SetRowImage(row, u"control_icon_creater", scale, look.icons, u"icon_creater");
  SetRowImage(row, u"control_icon_manager", scale, look.icons, look.manager);
  SetRowImage(row, u"control_icon_member", scale, look.icons, u"icon_member");
  SetRowImage(row, u"control_icon_sub_menu_arrow", scale, look.arrow, u"icon_sub_menu_arrow");
  SetRowText(row, u"label_content", name);
  ShowTeamRoleIcon(row, role, u"control_icon_manager");
  // This is what RowData<CollectionBindData> finds when a handler asks which group the row stands
  // for.
  row->SetUserDataBase(new CollectionBindData(team, team_id));
  row->AttachMouseEnter(on_enter);
  return true;
}

}  // namespace zettrapad
