// The note manager's list of hidden notes: only the rows that show exist,
// reused as the list scrolls, their look by note kind, and the note
// operations they start, each behind the window's private-note check.
#include <string>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/virtual_list_box.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"
#include "src/gui/base/collection_note_rows.h"
#include "src/gui/base/note_entry_records.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tree_rows.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note_manage/note_manage_form.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {
namespace {

const char16_t kRowLayout[] = u"note_manage/brief/vqx_node_item_note.xml";
// The row layout's height.
constexpr int kRowHeight = 40;

struct BriefRowLook {
  std::u16string image_folder;
  std::u16string kind_icon_folder;
};

// False for a note whose look does not read or whose kind is unknown; a
// look that came with the list's read counts as read.
bool MakeBriefRowLook(const NoteListEntry& brief, BriefRowLook* out) {
  const NoteIdInfoType& note = brief.note;
  NoteAppearanceInfo look;
  if (!brief.look && !GetNoteAppearance(note, &look)) return false;
  const AppConstants& c = *gAppConstants;
  const char16_t* kind = nullptr;
  if (note.note_type == c.note_type_normal) kind = u"note_brief/normal_note/";
  if (note.note_type == c.note_type_todo) kind = u"note_brief/todo_note/";
  if (note.note_type == c.note_type_remind) kind = u"note_brief/remind_note/";
  if (note.note_type == c.note_type_timeaxis) kind = u"note_brief/timeaxis_note/";
  if (!kind) return false;
  out->image_folder = GetThemeFreeFolder() + u"note_manage/";
  out->kind_icon_folder = out->image_folder + kind;
  return true;
}

// False, the row untouched, when the look cannot be made. Only the kind
// icons differ between kinds: a row skinned at |scale| before
// (|scale_kept|) has only them set again.
bool SkinBriefRow(ui::TreeNode* row, const NoteListEntry& brief, int scale, bool scale_kept) {
  BriefRowLook look;
  if (!MakeBriefRowLook(brief, &look)) return false;
  SetSubControlBkImage(row, u"control_icon_note_type_default", scale, look.kind_icon_folder,
                       u"icon_note_type_default");
  SetSubControlBkImage(row, u"control_icon_note_type_select", scale, look.kind_icon_folder,
                       u"icon_note_type_select");
  if (scale_kept) return true;
  if (row->FindSubControl(u"label_content_default") &&
      row->FindSubControl(u"label_content_select")) {
    SetSubLabelTextColor(row, u"label_content_default", u"textcolor_note_brief_text_black");
    SetSubLabelTextColor(row, u"label_content_select", u"textcolor_note_brief_text_black");
  }
  SetSubButtonStateImages(row, u"btn_show", scale, look.image_folder, u"btn_show_");
  SetSubButtonStateImages(row, u"btn_delete", scale, look.image_folder, u"btn_delete_");
  row->SetStateImage(ui::kControlStateNormal, look.image_folder + u"bk_brief_node_default.png");
  row->SetStateImage(ui::kControlStateHot, look.image_folder + u"bk_brief_node_hover.png");
  row->SetSelectedStateImage(ui::kControlStateNormal,
                             look.image_folder + u"bk_brief_node_select.png");
  return true;
}

NoteManageFormNoteNodeBindData* BindDataOf(ui::Control* row) {
  return row ? dynamic_cast<NoteManageFormNoteNodeBindData*>(row->GetUserDataBase()) : nullptr;
}

// The window and the row's note when both are there and the note may be
// worked on now.
bool Admit(ui::Control* row, NoteManageForm** form, NoteIdInfoType* note) {
  *form = FindNoteManageForm();
  NoteManageFormNoteNodeBindData* data = BindDataOf(row);
  if (!*form || !data) return false;
  *note = data->note;
  return (*form)->CheckNoteAccess(*note);
}

NoteIdInfoExType Ex(const NoteIdInfoType& note) {
  NoteIdInfoExType ex;
  ex.note = note;
  return ex;
}

bool OnBriefRowSelected(ui::EventArgs* args) {
  NoteManageForm* form = FindNoteManageForm();
  NoteManageFormNoteNodeBindData* data = BindDataOf(args->pSender);
  if (form && data && dynamic_cast<ui::TreeNode*>(args->pSender)) form->SetCurrentNote(data->note);
  return true;
}

bool OnBriefRowDoubleClick(ui::EventArgs* args) {
  NoteManageForm* form = nullptr;
  NoteIdInfoType note;
  if (Admit(args->pSender, &form, &note)) form->UnhideNote(Ex(note));
  return true;
}

// Selects the row with its event, then runs |act| on its note when admitted.
// The note is taken first: selecting may scroll the list, and the row then
// shows another note.
void OnRowButton(ui::TreeNode* row, void (AppFormAllBusinessBase::*act)(const NoteIdInfoExType&)) {
  NoteManageFormNoteNodeBindData* data = BindDataOf(row);
  if (!FindNoteManageForm() || !data) return;
  const NoteIdInfoType note = data->note;
  row->Selected(true, true);
  NoteManageForm* form = FindNoteManageForm();
  if (form && form->CheckNoteAccess(note)) (form->*act)(Ex(note));
}

void OnBriefTarget(const FolderIdInfoType& target, const NoteIdInfoType& note, bool copy) {
  NoteManageForm* form = FindNoteManageForm();
  if (!form || !form->CheckNoteAccess(note)) return;
  if (copy) {
    form->CopyNoteToCollection(target, note);
  } else {
    form->MoveNoteToCollection(target, note);
  }
}

bool OnBriefRowMenu(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::TreeNode*>(args->pSender);
  NoteManageFormNoteNodeBindData* data = row ? BindDataOf(row) : nullptr;
  if (!data || !FindNoteManageForm()) return true;
  // Taken before the selection, which may scroll another note into the row.
  const NoteIdInfoType note = data->note;
  row->Selected(true, true);
  NoteManageForm* form = FindNoteManageForm();
  if (!form) return true;
  const ui::UiPoint point = ui::GetCursorPos();
  NoteEntryInfo target;
  if (!LoadBriefNoteMenuTarget(Ex(note), &target)) {
    form->ShowTip(u"获取数据失败");
    return true;
  }
  ZP_OPEN(ShowBriefNoteMenu, form->GetScalePercent(), point, Ex(note),
          WindowOpeners::MenuChoice([note](int choice) { OnBriefMenuChoice(choice, note); }),
          WindowOpeners::FolderChoice(
              [note](const FolderIdInfoType& target) { OnBriefTarget(target, note, false); }),
          WindowOpeners::FolderChoice(
              [note](const FolderIdInfoType& target) { OnBriefTarget(target, note, true); }));
  return true;
}

void AttachBriefRowEvents(ui::TreeNode* row) {
  row->AttachSelect(OnBriefRowSelected);
  row->AttachDoubleClick(OnBriefRowDoubleClick);
  row->AttachMenu(OnBriefRowMenu);
  if (ui::Control* show = row->FindSubControl(u"btn_show")) {
    show->AttachClick([row](ui::EventArgs*) {
      OnRowButton(row, &AppFormAllBusinessBase::UnhideNote);
      return true;
    });
  }
  if (ui::Control* remove = row->FindSubControl(u"btn_delete")) {
    remove->AttachClick([row](ui::EventArgs*) {
      OnRowButton(row, &AppFormAllBusinessBase::RemoveNote);
      return true;
    });
  }
}

void SetBriefRowData(ui::TreeNode* row, int scale, const NoteListEntry& brief, bool is_current) {
  auto* normal = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content_default"));
  auto* selected = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content_select"));
  if (normal && selected) {
    normal->SetText(brief.title);
    selected->SetText(brief.title);
  }
  // A row keeps the look of its kind at its scale ("scale@kind"), hidden
  // rows too; it is skinned again only when either changes.
  const std::u16string scale_mark = nbase::Utf8ToWide(std::to_string(scale)) + u"@";
  const std::u16string look_mark = scale_mark + brief.note.note_type;
  const std::u16string& mark = row->GetDataID();
  if (mark != look_mark && SkinBriefRow(row, brief, scale, mark.starts_with(scale_mark))) {
    row->SetDataID(look_mark);
  }
  row->SetUserDataBase(new NoteManageFormNoteNodeBindData(brief.note));
  SetNoteRowSelected(row, is_current);
}

// The rows of the list, made and filled as they scroll into view. Held by
// the list box it fills, as its user data.
class BriefRows : public ui::VirtualListInterface, public ui::UserDataBase {
 public:
  explicit BriefRows(ui::VirtualListBox* box) : box_(box) {}
  ui::Control* CreateElement() override {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kRowLayout, scale_);
    if (row) AttachBriefRowEvents(row);
    return row;
  }
  void FillElement(ui::Control* element, int index) override {
    auto* row = dynamic_cast<ui::TreeNode*>(element);
    if (!row || index < 0 || index >= GetElementCount()) return;
    SetBriefRowData(row, scale_, notes_[static_cast<size_t>(index)], index == box_->GetCurSel());
  }
  int GetElementCount() override { return static_cast<int>(notes_.size()); }

  // The notes shown from now on, and the row of |current| (-1 for none).
  int Set(int scale, std::vector<NoteListEntry> notes, const NoteRefInfoType& current) {
    scale_ = scale;
    notes_ = std::move(notes);
    for (size_t i = 0; i < notes_.size(); ++i) {
      if (NoteRefEqualsNoteId(current, notes_[i].note)) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  ui::VirtualListBox* box_;
  int scale_ = 100;
  std::vector<NoteListEntry> notes_;
};

void FillBriefList(int scale, ui::VirtualListBox* box, BriefListData list) {
  if (list.notes.empty()) return;
  auto* rows = dynamic_cast<BriefRows*>(box->GetUserDataBase());
  if (!rows) {
    rows = new BriefRows(box);
    box->SetUserDataBase(rows);
    box->SetDataProvider(rows);
  }
  const int current = rows->Set(scale, std::move(list.notes), list.current_note);
  box->SetElementHeight(kRowHeight);
  box->Refresh();
  // The current row marked without its events.
  box->SelectItem(current, false, false);
}

}  // namespace

void OnBriefMenuChoice(int choice, const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteManageForm* form = FindNoteManageForm();
  if (!form || !form->CheckNoteAccess(note)) return;
  const NoteIdInfoExType ex = Ex(note);
  switch (choice) {
    case kMenuNoteTheme:
      form->ShowThemeMenu(ex, false, false, ui::GetCursorPos());
      break;
    case kMenuNoteTop:
      form->SetNoteTop(ex, true);
      break;
    case kMenuNoteCancelTop:
      form->SetNoteTop(ex, false);
      break;
    case kMenuNoteRename:
      form->ShowNoteRenameForm(ex);
      break;
    case kMenuNoteShare:
      form->ShowNoteShareForm(ex);
      break;
    case kMenuNoteSetPrivate:
      form->SetNotePrivate(ex, true);
      break;
    case kMenuNoteSetNotPrivate:
      form->SetNotePrivate(ex, false);
      break;
    case kMenuNoteCreateCopy:
      form->CreateNoteCopy(ex);
      break;
    case kMenuNoteExport:
      form->ExportNote(ex);
      break;
    case kMenuNoteHistory:
      form->ShowNoteBackups(ex);
      break;
    case kMenuNoteHide:
      form->HideNote(ex);
      break;
    case kMenuNoteCancelHide:
      form->UnhideNote(ex);
      break;
    case kMenuNoteDelete:
      form->RemoveNote(ex);
      break;
    default:
      break;  // set single, tab setting, hide the to-do box: not offered here
  }
}

void ShowBriefList(BriefListData list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteManageForm* form = FindNoteManageForm();
  auto* box = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_briefs")) : nullptr;
  auto* tree = box ? dynamic_cast<ui::VirtualListBox*>(box->FindSubControl(u"tv_briefs")) : nullptr;
  auto* empty = box ? dynamic_cast<ui::Box*>(box->FindSubControl(u"vbox_no_note_briefs")) : nullptr;
  if (!tree || !empty) return;
  if (list.notes.empty()) {
    tree->SetVisible(false);
    empty->SetVisible(true);
    SetSubControlBkImage(empty, u"control_icon_empty", form->GetScalePercent(),
                         GetThemeFreeFolder() + u"note_manage/note_brief/", u"icon_empty");
    return;
  }
  tree->SetVisible(true);
  empty->SetVisible(false);
  FillBriefList(form->GetScalePercent(), tree, std::move(list));
  tree->SetScrollPosY(0);
}

}  // namespace zettrapad
