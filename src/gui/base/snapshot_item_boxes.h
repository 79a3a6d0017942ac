// The item boxes of the recycle bin's and the backup window's detail pages:
// one box per item of a snapshot, reused from one selection to the next, with
// the item's content and, for remind and time-axis items, the repeat, the
// dates and the remind ways in words.
//
// A page holds nothing but item boxes. Boxes are never removed: a page keeps
// as many as its longest entry needed, a shorter entry hides the surplus, and
// a box is built (by the window's factory) only when an entry has more items
// than any before. Numbers are shown as their low 32 bits.
//
// A remind item of a pattern none of the seven keys shows an empty pattern
// and empty detail lines, but its ways and content like any item, so a
// reused box never shows what the item before it held.
//
// Thread: UI thread only. Nothing is reported: a box without its controls,
// a factory that builds nothing or a page that refuses a box leaves the item
// unshown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/core/item_fields.h"

namespace ui {
class Box;
class RichEdit;
class VBox;
}  // namespace ui

namespace zettrapad {

// Builds one new item box at the scale percent; nullptr when it cannot.
using ItemBoxFactory = std::function<ui::VBox*(int scale)>;

// A new box of |layout| with the background "bk_item_content" of the
// theme-free |folder|; nullptr when the layout's root is no vertical box.
ui::VBox* CreateItemDetailBox(const std::u16string& layout, const std::u16string& folder,
                              int scale);

// "弹窗", "短信", "通知" for the ways that are exactly "on", joined by "+".
std::u16string BuildRemindWayText(const std::u16string& desktop_popup, const std::u16string& sms,
                                  const std::u16string& mobile_popup);
template <class Item>
std::u16string BuildRemindWayText(const Item& item) {
  return BuildRemindWayText(item.remind_desktop_popup, item.remind_sms, item.remind_mobile_popup);
}

// |content| (a note content text) into |edit| with the item editors' font
// at |scale|, pictures from the account's folder.
void LoadSnapshotContent(ui::RichEdit* edit, const std::u16string& content, int scale);

// The shape-free part of the fillers.
void FillTodoContentBox(ui::Box* box, const std::u16string& content, int scale);
void FillRemindContentBox(ui::Box* box, const RemindItemRemindData& remind,
                          const std::u16string& content, int scale);
void FillTimeAxisContentBox(ui::Box* box, const TimeAxisItemRemindData& remind,
                            const std::u16string& content, int scale);

// One box per kind over every record shape (note item, recycled item, backup
// item; personal or team).
template <class Item>
void FillTodoItemBox(ui::Box* box, const Item& item, int scale) {
  FillTodoContentBox(box, item.content, scale);
}
template <class Item>
void FillRemindItemBox(ui::Box* box, const Item& item, int scale) {
  FillRemindContentBox(box, item, item.content, scale);
}
template <class Item>
void FillTimeAxisItemBox(ui::Box* box, const Item& item, int scale) {
  FillTimeAxisContentBox(box, item, item.content, scale);
}

// Makes |page| show |count| items: child i (a vertical box) is handed to
// |fill| with item i, missing boxes are built, surplus boxes hidden.
void FillItemPage(ui::Box* page, size_t count, int scale, const ItemBoxFactory& factory,
                  const std::function<void(ui::Box* box, size_t index)>& fill);

template <class Item, class Fill>
void FillItemBoxes(ui::Box* page, const std::vector<Item>& items, int scale,
                   const ItemBoxFactory& factory, Fill fill) {
  FillItemPage(page, items.size(), scale, factory,
               [&](ui::Box* box, size_t i) { fill(box, items[i], scale); });
}

// The detail lines of a remind item: pattern, three lines and which of the
// second and third rows show; false for a pattern none of the seven keys.
struct RemindPatternText {
  std::u16string pattern;
  std::u16string detail1;
  std::u16string detail2{};
  std::u16string detail3{};
  bool show2 = false;
  bool show3 = false;
};
bool DescribeRemindItem(const RemindItemRemindData& remind, RemindPatternText* text);

}  // namespace zettrapad
