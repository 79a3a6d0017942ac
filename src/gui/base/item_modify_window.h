// ItemModifyWindow<Base, Args, Values>: an item window pointed at a stored
// item. Its content and confirmation ask the item's team rights (a change,
// kind 1); confirming checks the content's length and the input, then either
// hands the values to the opener's on_done after the close (nothing written)
// or saves them through the window's Save and closes on success.
//
// The text typed into the editor is journalled under the item's own key
// (item_editor_journal.h), as a saved to-do row's typing is.
//
// Base is an item window base with ShowValues(Args) and CollectInput(Values*).
// Thread: UI thread.
#pragma once

#include <string>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/operation_records.h"
#include "src/gui/base/item_editor_journal.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/rich_notify_select_form_business_base.h"

namespace zettrapad {

template <class Base, class Args, class Values>
class ItemModifyWindow : public Base {
 public:
  using ItemDataInfoType = Values;
  using OnDone = typename ItemModifyReport<Values>::OnDone;

  bool IsTeamItem() override { return item_.is_team; }
  bool IsContentEditable() override {
    ItemOperationInfoType request;
    MakeItemOperation(&request, kItemOprEditItem, {this->GetItemKind(), item_});
    return this->CheckItemRequest(request);
  }
  void InitWindow() override {
    Base::InitWindow();
    journal_.Watch(this, this->GetContentEdit());
  }
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override {
    journal_.OnWindowClose();
    report_.PostOnClose(item_);
    return Base::OnClose(msg, wparam, lparam, handled);
  }

  // Shows |item|; unsaved input and an earlier on_done are dropped.
  void SetItemData(const ItemIdInfoType& item, const Args& args, OnDone on_done) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    report_.Reset(std::move(on_done));
    item_ = item;
    this->team_id_ = item.is_team ? item.team_id : u"";
    journal_.PointAt(TodoItemEditJournalKey(item));
    this->ShowValues(args);
    // A journal left by a crash replaces the loaded text.
    std::u16string left;
    if (journal_.TakeLeftText(this->GetContentEdit(), &left)) this->LoadContentWithoutUndo(left);
  }
  const ItemIdInfoType& GetItem() const { return item_; }

 protected:
  // Writes the change; its answer goes to WeakSaveDone.
  virtual void Save(const ItemIdInfoType& item, const Values& values) = 0;

  bool OnConfirmClick(ui::EventArgs*) override {
    this->MoveFocusOffContent();
    if (!IsContentEditable() || !this->CheckContentLength(this->GetItemKind())) return true;
    Values values;
    if (!this->CollectInput(&values)) return true;
    if (report_.Wanted()) {
      report_.Confirm(values);
      this->Close(1);
      return true;
    }
    this->ShowLoading(true);
    Save(item_, values);
    return true;
  }

 private:
  ItemIdInfoType item_;
  ItemModifyReport<Values> report_;
  ItemEditorJournal journal_;
};

}  // namespace zettrapad
