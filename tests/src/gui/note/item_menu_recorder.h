// A recorder of the item operations that menu choices start, one line per
// call ("edit remind_note:i1 2026", "tip 获取数据失败").
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/note/note_item_menus.h"

namespace zettrapad::test {

inline std::string Utf8(const std::u16string& text) { return nbase::WideToUtf8(text); }

inline std::string ItemText(const ItemIdInfoExType& item) {
  // Type "remind_note" and id "i1" give "remind_note:i1".
  return Utf8(item.note_type + u":" + item.item.local_item_id);
}

// Each override appends exactly one line to calls and does nothing else, so comparing the whole
// vector checks the arguments, the order and the number of calls together.
class RecordingActions : public ItemMenuActions {
 public:
  void EditItem(const ItemIdInfoExType& item, const DateIdInfo& date) override {
    // Of the date only the year is written, so a wrong month or day would not show in a
    // comparison.
    calls.push_back("edit " + ItemText(item) + " " + std::to_string(date.year));
  }
  void TopItem(const ItemIdInfoExType& item) override { calls.push_back("top " + ItemText(item)); }
  void ShowItemSortForm() override { calls.push_back("sort"); }
  void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) override {
    // Reads the text through edit, which must not be null; a menu whose row has no text has to
    // show its tip instead of coming here.
    calls.push_back("copy " + ItemText(item) + " " + Utf8(edit->GetText()));
  }
  void RemoveItem(const ItemIdInfoExType& item) override {
    calls.push_back("remove " + ItemText(item));
  }
  void RemoveItems(const std::vector<ItemIdInfoExType>& items) override {
    // One line for the whole batch, so a single call with two items can't be mistaken for two
    // RemoveItem calls. An empty batch would still leave "remove all".
    std::string text = "remove all";
    for (const auto& item : items) text += " " + ItemText(item);
    calls.push_back(text);
  }
  void ShowItemCreateForm() override { calls.push_back("create"); }
  void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority) override {
    calls.push_back("priority " + ItemText(item) + " " + Utf8(priority));
  }
  void ShowItemRemindSettings(const ItemIdInfoExType& item) override {
    calls.push_back("remind " + ItemText(item));
  }
  void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed) override {
    calls.push_back("reversed " + Utf8(note.local_note_id) + (reversed ? " on" : " off"));
  }
  void MoveItems(const std::vector<ItemIdInfoExType>& items,
                 const NoteIdInfoType& target) override {
    std::string text = "move";
    for (const auto& item : items) text += " " + ItemText(item);
    // Items a and b moved to n2 as timeline notes give "move timeline_note:a timeline_note:b to
    // n2".
    calls.push_back(text + " to " + Utf8(target.local_note_id));
  }
  void ShowTip(const std::u16string& text) override { calls.push_back("tip " + Utf8(text)); }

  std::vector<std::string> calls;
};

}  // namespace zettrapad::test
