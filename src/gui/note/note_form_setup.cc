// The note window's set-up: the controls it works with, found by name and
// kind, the ones it makes itself, and their handlers.
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_form_mask.h"
#include "src/gui/note/note_todo_rows.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/rich/note_font.h"

namespace zettrapad {
namespace {

enum class Kind { kBox, kButton, kButtonBox, kLabel, kRichEdit, kCheckBox, kListBox, kElement };

// The name points to a string literal, so the whole table is a compile-time constant and owns
// nothing.
struct Expected {
  const char16_t* name;
  Kind kind;
};

// Every control the window works with; the layout must hold each, of this
// kind (boxes of any layout count as boxes).
constexpr Expected kControls[] = {
    {u"hbox_collection_operations", Kind::kBox},
    {u"bb_collection", Kind::kButtonBox},
    {u"bb_note_type", Kind::kButtonBox},
    {u"hbox_note_info_for_header", Kind::kBox},
    {u"btn_team_for_header", Kind::kButton},
    {u"btn_locked_for_header", Kind::kButton},
    {u"btn_unlocked_for_header", Kind::kButton},
    {u"label_name_for_header", Kind::kLabel},
    {u"hbox_blank_note_info_for_header", Kind::kBox},
    {u"btn_theme", Kind::kButton},
    {u"hbox_header_buttons", Kind::kBox},
    {u"btn_pro_mode", Kind::kButton},
    {u"btn_attach_note", Kind::kButton},
    {u"btn_new_container", Kind::kButton},
    {u"btn_fix_container", Kind::kButton},
    {u"btn_cancel_fix_container", Kind::kButton},
    {u"btn_min", Kind::kButton},
    {u"btn_delete", Kind::kButton},
    {u"btn_main_menu", Kind::kButton},
    {u"btn_search_container", Kind::kButton},
    {u"hbox_header_search", Kind::kBox},
    {u"re_search", Kind::kRichEdit},
    {u"btn_clear_search_text", Kind::kButton},
    {u"vbox_search_result", Kind::kBox},
    {u"label_search_no_result", Kind::kLabel},
    {u"vlb_search_result", Kind::kListBox},
    {u"vbox_left", Kind::kBox},
    {u"vbox_left_tab_panel", Kind::kBox},
    {u"vbox_left_tabs", Kind::kBox},
    {u"hbox_left_new_button", Kind::kBox},
    {u"bb_left_new_combined_container", Kind::kButtonBox},
    {u"vbox_right", Kind::kBox},
    {u"vbox_right_tab_panel", Kind::kBox},
    {u"vbox_right_tabs", Kind::kBox},
    {u"hbox_right_new_button", Kind::kBox},
    {u"bb_right_new_combined_container", Kind::kButtonBox},
    {u"box_header", Kind::kBox},
    {u"box_body", Kind::kBox},
    {u"box_content_for_normal_note", Kind::kBox},
    {u"re_content_for_normal_note", Kind::kRichEdit},
    {u"hbox_edit_for_normal_note", Kind::kBox},
    {u"btn_add_image_for_normal_note", Kind::kButton},
    {u"btn_bold_for_normal_note", Kind::kButton},
    {u"btn_strikeout_for_normal_note", Kind::kButton},
    {u"btn_italic_for_normal_note", Kind::kButton},
    {u"btn_underline_for_normal_note", Kind::kButton},
    {u"btn_font_size_for_normal_note", Kind::kButton},
    {u"bb_font_color", Kind::kButtonBox},
    {u"bb_select_font_color", Kind::kButtonBox},
    {u"bb_font_bkcolor", Kind::kButtonBox},
    {u"bb_select_font_bkcolor", Kind::kButtonBox},
    {u"btn_undo_for_normal_note", Kind::kButton},
    {u"btn_redo_for_normal_note", Kind::kButton},
    {u"hbox_tail", Kind::kBox},
    {u"label_title", Kind::kLabel},
    {u"hbox_note_info_for_tail", Kind::kBox},
    {u"btn_team_for_tail", Kind::kButton},
    {u"btn_locked_for_tail", Kind::kButton},
    {u"btn_unlocked_for_tail", Kind::kButton},
    {u"label_name_for_tail", Kind::kLabel},
    {u"hbox_blank_note_info_for_tail", Kind::kBox},
    {u"btn_create_item", Kind::kButton},
    {u"btn_size", Kind::kButton},
    {u"hbox_draft_for_normal_note", Kind::kBox},
    {u"bb_draft_for_normal_note", Kind::kButtonBox},
    {u"hbox_normal_text_info_for_normal_note", Kind::kBox},
    {u"hbox_editting_text_info_for_normal_note", Kind::kBox},
    {u"hbox_editting_text_info_for_todo_note", Kind::kBox},
    {u"box_private_mask", Kind::kBox},
    {u"re_password", Kind::kRichEdit},
    {u"btn_clear_password", Kind::kButton},
    {u"btn_show_password", Kind::kButton},
    {u"btn_hide_password", Kind::kButton},
    {u"ckb_unlock_others", Kind::kCheckBox},
    {u"btn_forget_password", Kind::kButton},
    {u"label_private_err_msg", Kind::kLabel},
    {u"bb_unlock", Kind::kButtonBox},
    {u"lce_double_click_to_new_for_todo_note", Kind::kElement},
    {u"lce_double_click_to_new_for_remind_note", Kind::kElement},
    {u"lce_double_click_to_new_for_timeaxis_note", Kind::kElement},
    {u"hbox_tip", Kind::kBox},
    {u"label_tip", Kind::kLabel},
    {u"vbox_loading", Kind::kBox},
    {u"label_loading", Kind::kLabel},
    {u"label_loading_tip", Kind::kLabel},
    {u"box_none_mask", Kind::kBox},
    {u"box_guide_mask", Kind::kBox},
    {u"btn_lock_again_confirm_for_single_note", Kind::kButton},
    {u"btn_lock_again_confirm_for_combined_note", Kind::kButton},
};

// The casts also accept derived classes, so a more special control in the layout still passes. A
// null pointer matches no kind.
bool IsOfKind(ui::Control* c, Kind kind) {
  switch (kind) {
    case Kind::kBox:
      return dynamic_cast<ui::Box*>(c) != nullptr;
    case Kind::kButton:
      return dynamic_cast<ui::Button*>(c) != nullptr;
    case Kind::kButtonBox:
      return dynamic_cast<ui::ButtonBox*>(c) != nullptr;
    case Kind::kLabel:
      return dynamic_cast<ui::LabelTemplate<ui::Control>*>(c) != nullptr;
    case Kind::kRichEdit:
      return dynamic_cast<ui::RichEdit*>(c) != nullptr;
    case Kind::kCheckBox:
      return dynamic_cast<ui::CheckBox*>(c) != nullptr;
    case Kind::kListBox:
      return dynamic_cast<ui::ListBox*>(c) != nullptr;
    case Kind::kElement:
      return dynamic_cast<ui::ListContainerElement*>(c) != nullptr;
  }
  return false;
}

// The list's selection goes when its blank space is pressed.
bool ClearSelectionOnBlankPress(ui::MultiSelectListBox* list, ui::EventArgs* args) {
  // Presses on a row can arrive here too, so the sender is compared with the list itself. Index -1
  // selects nothing, and the qualified name calls the base version even where the list's class
  // overrides it.
  if (args->pSender == list) list->ui::MultiSelectListBox::SelectItem(-1, false, true);
  return true;
}

void DoubleScrollStep(ui::ScrollableBox* box) {
  // Works on the present value, so a second call on the same box would double it again: 30 becomes
  // 60, then 120. Each list is passed here once.
  box->SetVerScrollUnitPixels(box->GetVerScrollUnitPixels() * 2, false);
}

}  // namespace

bool NoteForm::FindControls() {
  bool all = true;
  for (const Expected& e : kControls) {
    ui::Control* c = FindControl(e.name);
    if (!c || !IsOfKind(c, e.kind)) {
      ZLOG_ERR(u"便签窗口缺少控件: {0}") << std::u16string(e.name);
      // The loop goes on after a failure, so a single run logs every control that is missing or of
      // the wrong kind.
      all = false;
    }
  }
  return all;
}

void NoteForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  // The code after this uses FindControl results without null tests and relies on this check. On
  // failure initialised_ stays false, so size changes skip the layout, and no handlers are
  // attached.
  if (!FindControls()) {
    setup_failed_ = true;
    return;
  }
  // These plain pointers are looked up once, before the steps below that need them: the mask goes
  // into box_content_, the lists into box_body_, and the handlers onto re_search_ and
  // search_list_.
  box_header_ = dynamic_cast<ui::Box*>(FindControl(u"box_header"));
  box_body_ = dynamic_cast<ui::Box*>(FindControl(u"box_body"));
  box_content_ = dynamic_cast<ui::Box*>(FindControl(u"box_content_for_normal_note"));
  content_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_content_for_normal_note"));
  re_search_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"));
  search_list_ = dynamic_cast<ui::ListBox*>(FindControl(u"vlb_search_result"));
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  tip_bar_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_tip"));
  left_tabs_ = dynamic_cast<ui::ScrollableBox*>(FindControl(u"vbox_left_tabs"));
  right_tabs_ = dynamic_cast<ui::ScrollableBox*>(FindControl(u"vbox_right_tabs"));
  InstallTabStrips();
  FindControl(u"btn_team_for_header")->SetVisible(false);
  FindControl(u"btn_team_for_tail")->SetVisible(false);
  tip_bar_->SetVisible(false);
  // This label is not in the table of checked controls, so it may be missing and is tested here.
  // It is looked for inside the to-do box only.
  if (auto* max = dynamic_cast<ui::Label*>(FindSubControlByName(
          dynamic_cast<ui::Box*>(FindControl(u"hbox_editting_text_info_for_todo_note")),
          u"label_max_text_count"))) {
    max->SetText(u"2000");
  }
  InstallPasteOnlyOleCallback(content_);
  // The editor lives as long as the window.
  content_->SetDropHandler(
      [this](const ui::RichEdit::Drop& drop) { return DropIntoContent(drop); });
  // The mask and the lists are created before BindHandlers, and the timer starts last, when
  // everything it could reach is in place.
  CreateContentMask();
  CreateItemLists();
  BindHandlers();
  // Must be set before RelayoutContent, which otherwise paints the margins and returns without
  // setting the resize borders.
  initialised_ = true;
  RelayoutContent();
  LayoutLockAgainGuides();
  ApplyTheme();
  StartTicking();
}

void NoteForm::CreateContentMask() {
  content_mask_ = new ContentMaskBox;
  // If the layout cannot be loaded the mask simply has no children; it still takes presses, menus
  // and the wheel.
  if (ui::Box* children = ui::CreateBoxFromLayout(u"note_form/note_normal/vqx_active_mask.xml", {},
                                                  GetScalePercent())) {
    content_mask_->Add(children);
  }
  content_mask_->AttachButtonDown([this](ui::EventArgs*) {
    OnMaskButtonDown();
    return true;
  });
  content_mask_->AttachButtonUp([this](ui::EventArgs* args) {
    OnMaskButtonUp(*args);
    return true;
  });
  content_mask_->AttachMenu([this](ui::EventArgs* args) {
    OnMaskMenu(*args);
    return true;
  });
  // ContentMaskBox calls this from its own HandleMessage, so a wheel turn over the mask gets to
  // the form.
  content_mask_->SetWheelTarget([this](ui::EventArgs* args) { return ForwardMaskWheel(args); });
  // The box becomes a child of box_content_, and the form keeps only a plain pointer to it.
  box_content_->Add(content_mask_);
}

void NoteForm::CreateItemLists() {
  const int scale = GetScalePercent();
  todo_list_ = new ItemsTreeView;
  // Inserting at 0 puts each new list ahead of the children already there. The order ends as time
  // axis, reminder, to-do, then what the layout brought.
  box_body_->AddAt(todo_list_, 0);
  // The statistics row is optional: if it cannot be made, the tree starts without it.
  if (ui::MultiSelectTreeNode* row = CreateStatisticTodoSettingRow(scale)) {
    todo_list_->GetRootNode()->AddChildNode(row);
  }
  remind_list_ = new ItemsVListBox;
  box_body_->AddAt(remind_list_, 0);
  timeaxis_box_ =
      ui::CreateBoxFromLayout(u"note_form/note_timeaxis/vqx_timeaxis_note_bk.xml", {}, scale);
  // A plain box stands in when the layout fails to load, so timeaxis_box_ is never null and the
  // list always has a parent.
  if (!timeaxis_box_) timeaxis_box_ = new ui::Box;
  timeaxis_list_ = new ItemsVListBox;
  box_body_->AddAt(timeaxis_box_, 0);
  timeaxis_box_->Add(timeaxis_list_);
  timeaxis_list_->SetAttribute(u"padding", u"0,12,0,0");
  for (ItemsVListBox* list : {remind_list_, timeaxis_list_}) {
    // The list is captured by value because the loop variable is gone by the time a press arrives.
    list->AttachButtonDown(
        [list](ui::EventArgs* args) { return ClearSelectionOnBlankPress(list, args); });
    // A double click on the blank list adds an item.
    list->AttachDoubleClick([this](ui::EventArgs*) {
      ShowItemCreateForm();
      return true;
    });
    DoubleScrollStep(list);
  }
  // The to-do tree is of another class than the two lists and cannot share their loop. Double
  // clicks on its blank part are not bound here either.
  todo_list_->AttachButtonDown(
      [this](ui::EventArgs* args) { return ClearSelectionOnBlankPress(todo_list_, args); });
  DoubleScrollStep(todo_list_);
  BindItemListMenus();
  BindTodoListBlank();
  // The element type is spelled out because the three pointers have different types. The time axis
  // list is hidden through the box around it.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{todo_list_, remind_list_, timeaxis_box_}) {
    c->SetVisible(false);
  }
}

// Attaching adds a handler and does not replace one, so this must run once per window; a second
// run would make each click act twice.
void NoteForm::BindHandlers() {
  FindControl(u"btn_min")->AttachClick([this](ui::EventArgs*) {
    // The window is hidden, not closed, and user_hidden_ records that this came from the user's
    // click.
    ShowWindow(false, false);
    user_hidden_ = true;
    return true;
  });
  for (const char16_t* name : {u"btn_team_for_header", u"btn_team_for_tail"}) {
    FindControl(name)->AttachClick([this](ui::EventArgs*) {
      OnTeamButtonClick();
      return true;
    });
  }
  for (const char16_t* name :
       {u"lce_double_click_to_new_for_remind_note", u"lce_double_click_to_new_for_timeaxis_note"}) {
    // These hint elements do the same as a double click on the blank part of the two lists.
    FindControl(name)->AttachDoubleClick([this](ui::EventArgs*) {
      ShowItemCreateForm();
      return true;
    });
  }
  // Ctrl+F also comes through here, as HandleMessage sends this button a click.
  FindControl(u"btn_search_container")->AttachClick([this](ui::EventArgs*) {
    OnSearchButtonClick();
    return true;
  });
  // Every event of the search box passes through OnSearchKey, besides the handlers for lost focus
  // and changed text attached below.
  re_search_->AttachAllEvents([this](ui::EventArgs* args) { return OnSearchKey(args); });
  // Scrolled to within a screen of its end, the result list reads the next page.
  search_list_->AttachScrollChange([this](ui::EventArgs*) {
    // With a scroll range of 1000, a position of 640 and a list height of 400, 360 is left, which
    // is within 400, so more results are read. A hidden list is left out, since with a range of 0
    // it would pass this test at once.
    if (search_list_->IsVisible() &&
        search_list_->GetScrollRange().cy - search_list_->GetScrollPos().cy <=
            search_list_->GetPos().GetHeight()) {
      ShowMoreSearchResults();
    }
    return true;
  });
  re_search_->AttachKillFocus([this](ui::EventArgs*) {
    OnSearchKillFocus();
    return true;
  });
  re_search_->AttachTextChange([this](ui::EventArgs*) {
    OnSearchTextChanged();
    return true;
  });
  FindControl(u"btn_clear_search_text")->AttachClick([this](ui::EventArgs*) {
    OnClearSearchClick();
    return true;
  });
  for (const char16_t* name :
       {u"btn_lock_again_confirm_for_single_note", u"btn_lock_again_confirm_for_combined_note"}) {
    FindControl(name)->AttachClick([this](ui::EventArgs*) {
      // The mask is what SetLockAgainGuideVisible switched on, and this is where it goes. The
      // guide's own visible flag is not changed.
      FindControl(u"box_guide_mask")->SetVisible(false);
      return true;
    });
  }
  BindContentHandlers();
  BindToolbar();
  BindTabHandlers();
  BindMenuHandlers();
  BindUnlockHandlers();
}

}  // namespace zettrapad
