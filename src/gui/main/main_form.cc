#include "src/gui/main/main_form.h"

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/language_table.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/note/note_form.h"

namespace zettrapad {

void MainForm::InitWindow() {
  SetAppIcon();
  SetText(u"ZettraPad");
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  if (ui::Control* close = FindControl(u"btn_close")) {
    close->AttachClick([this](ui::EventArgs*) {
      Close(1);
      return true;
    });
  }
  if (ui::Control* minimise = FindControl(u"btn_min")) {
    minimise->AttachClick([this](ui::EventArgs*) {
      Minimize();
      return true;
    });
  }
  if (ui::Control* maximise = FindControl(u"btn_max")) {
    maximise->AttachClick([this](ui::EventArgs*) {
      if (IsMaximized()) {
        Restore();
      } else {
        Maximize();
      }
      return true;
    });
  }
  const std::pair<const char16_t*, const char16_t*> views[] = {
      {u"ob_note_type_list", u"STRID_MAIN_NOTES"},
      {u"ob_note_type_calendar", u"STRID_MAIN_CALENDAR"},
      {u"ob_note_type_quadrant", u"STRID_MAIN_QUADRANT"}};
  for (const auto& [name, text_id] : views) {
    if (ui::Control* option = FindControl(name)) {
      option->AttachSelect([this, text_id = std::u16string(text_id)](ui::EventArgs*) {
        OnViewSelected(text_id);
        return true;
      });
    }
  }
}

bool MainForm::IsOptionSelected(const std::u16string& name) {
  auto* option = dynamic_cast<ui::OptionGroupMember*>(FindControl(name));
  return option && option->IsSelected();
}

bool MainForm::IsNoteListShown() {
  return !IsCalendarViewShown() && !IsQuadrantViewShown();
}

bool MainForm::IsCalendarViewShown() { return IsOptionSelected(u"ob_note_type_calendar"); }

bool MainForm::IsQuadrantViewShown() { return IsOptionSelected(u"ob_note_type_quadrant"); }

void MainForm::SelectNote(const NoteIdInfoExType& note) {
  current_.is_none = false;
  current_.note_ex = note;
  SelectViewOption(u"ob_note_type_list");
  ShowTip(GetNoteEntryTitle(note));
}

void MainForm::SelectCollection(const CollectionIdInfoType& collection) {
  collection_ = collection;
}

void MainForm::SelectViewOption(const std::u16string& option) {
  auto* member = dynamic_cast<ui::OptionGroupMember*>(FindControl(option));
  if (member) member->Selected(true, true);
}

void MainForm::ShowTip(const std::u16string& text) {
  if (tip_) tip_->SetText(text);
}

void MainForm::OnViewSelected(const std::u16string& text_id) {
  if (auto* name = dynamic_cast<ui::Label*>(FindControl(u"label_view_name"))) {
    name->SetTextId(text_id);
  }
  // The views change the tracked-editor rule: only one item editor is kept
  // open beside the calendar and the quadrant.
  SetClosePreviousEditor(text_id != u"STRID_MAIN_NOTES");
}

void CreateMainFormOnMonitor(HMONITOR monitor) {
  if (MainForm* form = ShowFormOnMonitor<MainForm>(monitor, kMainWindowId)) {
    form->ShowWindow(true, true);
  }
}

}  // namespace zettrapad
