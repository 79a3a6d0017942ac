// Dragging the tabs of a combined NoteForm: out as a floating drag window,
// and within a strip to put the notes in another order.
#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/monitor.h"
#include "src/app/runtime/runtime.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_tab_drops.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"

namespace zettrapad {

void NoteForm::OnTabMouseEvent(const ui::EventArgs& args, const NoteIdInfoExType& note, bool left) {
  if (args.Type == ui::kEventMouseButtonDown) {
    tab_press_ = ui::GetCursorPos();
    return;
  }
  if (args.Type != ui::kEventMouseMove || args.wParam != MK_LBUTTON || tab_dragging_) return;
  if (!IsBeyondTabDragThreshold(tab_press_, ui::GetCursorPos()) || !args.pSender) return;
  // Virtual lists keep their places.
  if (note.is_virtual) return;
  ui::Control* tab = args.pSender;
  DragTabRequest request;
  request.note = note;
  request.width = tab->GetPos().GetWidth();
  request.height = tab->GetPos().GetHeight();
  if (auto* label = dynamic_cast<ui::Label*>(tab)) request.title = label->GetText();
  request.bk_color = tab->GetBkColor();
  request.drop = ToWeakCallback([this, left](int x, int y, const NoteIdInfoExType& dropped) {
    OnStripDrop(left, x, y, dropped);
  });
  tab_dragging_ = ZP_OPEN(ShowDragTabForm, request);
}

void NoteForm::OnLeftStripDrop(int x, int y, const NoteIdInfoExType& note) {
  OnStripDrop(true, x, y, note);
}

void NoteForm::OnRightStripDrop(int x, int y, const NoteIdInfoExType& note) {
  OnStripDrop(false, x, y, note);
}

// Both strips show the window's note list, so the list is reordered and the
// strips are built from it again.
void NoteForm::OnStripDrop(bool left, int x, int y, const NoteIdInfoExType& note) {
  tab_dragging_ = false;
  if (note.is_virtual || notes_.size() <= 1) return;
  auto* list = dynamic_cast<ui::ScrollableBox*>(FindControl(left ? u"vbox_left_tabs" : u"vbox_right_tabs"));
  ui::Control* panel = FindControl(left ? u"vbox_left_tab_panel" : u"vbox_right_tab_panel");
  if (!list || !panel || list->GetCount() != static_cast<int>(notes_.size())) return;
  const ui::UiRect window = GetPos();
  const ui::UiPoint p{x - window.left, y - window.top};
  const ui::UiRect strip = panel->GetPos();
  if (!strip.IsPointIn(p)) return;
  std::vector<DropTab> tabs;
  for (size_t i = 0; i < notes_.size(); ++i) {
    ui::Control* tab = list->GetItemAt(i);
    DropTab drop;
    drop.rect = tab->GetPos();
    drop.visible = tab->IsVisible();
    drop.is_virtual = notes_[i].is_virtual;
    drop.passable = IsVirtualTodoListNote(notes_[i]) || IsTodoInboxNote(notes_[i]);
    tabs.push_back(drop);
  }
  const ui::UiRect shown = list->GetPos();
  const int index =
      FindTabDropIndex(tabs, strip, list->GetScrollPos().cy, shown.top, shown.bottom, p);
  if (index < 0) return;
  int from = -1;
  for (size_t i = 0; i < notes_.size(); ++i) {
    if (IsSameNoteEntry(notes_[i], note)) from = static_cast<int>(i);
  }
  if (from < 0) return;
  const int count = static_cast<int>(notes_.size());
  int final_index = from;
  const TabMove move = PlanTabMove(from, index, count, &final_index);
  if (move == TabMove::kNone) return;
  const NoteIdInfoExType target = index < count ? notes_[index] : NoteIdInfoExType();
  ApplyTabMove(&notes_, from, final_index, move);
  RebuildNoteTabs();
  const bool in_front =
      Runtime::GetInstance().app_config().new_note_in_front == gAppConstants->setting_on;
  if (index == count) {
    MoveNoteToLocalSortEdge(note.note, !in_front);
    return;
  }
  NoteDataRecord record;
  if (!target.is_virtual && GetNoteData(target.note, &record)) {
    PlaceNoteInLocalSort(note.note, !in_front, record.local_sort);
  }
}

}  // namespace zettrapad
