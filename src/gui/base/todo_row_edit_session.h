// TodoRowEditSession: the edit of the to-do row being edited in a list of
// either window, held by the list rather than by a row, so rows can be made
// and dropped around it. Its timing is the edit session's (edit_session.h).
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/edit_session.h"

namespace zettrapad {

class TodoRowEditSession {
 public:
  // The caret came into the row of |item|, which shows |shown|.
  void Focused(const ItemIdInfoType& item, const std::u16string& shown);
  // A key in the row of |item|; |journal| writes that row's journal now.
  void Typed(const ItemIdInfoType& item, std::function<void()> journal);
  // The row let go of the caret (before its save): the waits are dropped.
  void Stop() { session_.Stop(); }
  // Whether the row of |item| holds keys not stored yet.
  bool HoldsKeys(const ItemIdInfoType& item) const {
    return Holds(item) && (session_.typed() || session_.saving());
  }
  // |fill| redraws the row's |edit| (its look), the caret kept, no key counted.
  void Repaint(ui::RichEdit* edit, const std::function<void()>& fill) {
    session_.Repaint(edit, fill);
  }
  // Saves |json| as |item|'s text when the row holds an edit of its own, or
  // drops its journal: a row left untouched sends nothing back over what
  // came down meanwhile. |failed| hears a failed save's message.
  void Save(const ItemIdInfoType& item, const std::u16string& json,
            std::function<void(const std::u16string&)> failed);

 private:
  bool Holds(const ItemIdInfoType& item) const;

  EditSession session_;
  bool has_item_ = false;
  ItemIdInfoType item_;
};

}  // namespace zettrapad
