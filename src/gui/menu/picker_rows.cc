#include "src/gui/menu/picker_rows.h"

#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "src/gui/theme/theme_image.h"

namespace zettrapad {
namespace {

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

ui::TreeNode* MakeTreeRow(const std::u16string& layout, int scale) {
  ui::Box* box = ui::CreateBoxFromLayout(layout, {}, scale);
  auto* row = dynamic_cast<ui::TreeNode*>(box);
  if (!row) delete box;
  return row;
}

bool AppendTreeRow(ui::TreeNode* parent, ui::TreeNode* row) {
  if (!row) return false;
  if (!parent || !parent->AddChildNodeAt(row, static_cast<size_t>(parent->GetChildNodeCount()))) {
    delete row;
    return false;
  }
  return true;
}

void SetRowText(ui::TreeNode* row, const std::u16string& name, const std::u16string& text) {
  SetLabel(row->FindSubControl(name), text);
}

void SetRowTexts(ui::TreeNode* row, const std::u16string& text) {
  ui::Control* live = row->FindSubControl(u"label_content");
  ui::Control* grey = row->FindSubControl(u"label_content_disabled");
  if (!live || !grey) return;
  SetLabel(live, text);
  SetLabel(grey, text);
}

void SetRowAllowed(ui::TreeNode* row, bool allowed) {
  ui::Control* live = row->FindSubControl(u"hbox_abled");
  ui::Control* grey = row->FindSubControl(u"hbox_disabled");
  if (!live || !grey) return;
  live->SetVisible(allowed);
  grey->SetVisible(!allowed);
}

void SetRowRoleIcons(ui::TreeNode* row, const std::u16string& role,
                     const std::u16string& manager) {
  ui::Control* creater = row->FindSubControl(u"control_icon_creater");
  ui::Control* leader = row->FindSubControl(manager);
  ui::Control* member = row->FindSubControl(u"control_icon_member");
  if (!creater || !leader || !member) return;
  creater->SetVisible(role == u"team_creater");
  leader->SetVisible(role == u"team_manager");
  member->SetVisible(role == u"team_member");
}

void SetRowImage(ui::TreeNode* row, const std::u16string& slot, int scale,
                 const std::u16string& area, const std::u16string& image) {
  SetSubControlBkImage(row, slot, scale, GetThemeFreeFolder() + area, image);
}

}  // namespace zettrapad
