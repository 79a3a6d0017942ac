// ItemCreateWindow<Base, Args, Values>: an item window pointed at the note
// that receives a new item. Confirming checks that the note takes an item,
// the content's length and the input, then hands the values to the window's
// Save, whose answer (WeakSaveDone) closes the window or keeps the input.
//
// The text typed into the editor is journalled under the note and the
// window's kind (item_editor_journal.h): a new item has no id yet.
//
// Base is an item window base with ShowValues(Args) and CollectInput(Values*).
// Thread: UI thread.
#pragma once

#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/operation_records.h"
#include "src/gui/base/item_editor_journal.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/rich_notify_select_form_business_base.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

// Whether |note| can be read; for a team note also its team's members and
// the user's role in it (both empty for a personal note). Team reads fail
// while no account is signed in.
bool ReadItemTargetNote(const NoteIdInfoType& note, std::vector<TeamCrewData>* members,
                        std::u16string* my_team_role);

template <class Base, class Args, class Values>
class ItemCreateWindow : public Base {
 public:
  bool IsTeamItem() override { return note_.is_team; }
  bool IsContentEditable() override { return true; }
  void InitWindow() override {
    Base::InitWindow();
    journal_.Watch(this, this->GetContentEdit());
  }
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override {
    journal_.OnWindowClose();
    return Base::OnClose(msg, wparam, lparam, handled);
  }

  // Shows the note's new-item values, with the text a crash left in the
  // journal of this kind and note; unsaved input of another note stays in
  // its journal.
  void SetData(const NoteIdInfoType& note, const Args& args) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    note_ = note;
    this->team_id_ = note.is_team ? note.team_id : u"";
    journal_.PointAt(NewItemEditJournalKey(note.note_type, note));
    this->ShowValues(args);
    std::u16string left;
    if (journal_.TakeLeftText(this->GetContentEdit(), &left)) this->LoadContentWithoutUndo(left);
  }

 protected:
  // Checks what only this kind refuses and writes the item; false after a
  // refusal it has shown.
  virtual bool Save(const NoteIdInfoType& note, const Values& values) = 0;

  bool OnConfirmClick(ui::EventArgs*) override {
    this->MoveFocusOffContent();
    ItemOperationInfoType request;
    MakeItemOperationForNote(&request, NoteIdInfoExType{false, {}, note_});
    if (!this->CheckItemRequest(request) || !this->CheckContentLength(note_.note_type)) return true;
    Values values;
    if (this->CollectInput(&values)) Save(note_, values);
    return true;
  }

 private:
  NoteIdInfoType note_;
  ItemEditorJournal journal_;
};

}  // namespace zettrapad
