// The main window with its item panels over a real account database: notes
// and items of the three kinds stored as rows, the item menus recorded as
// events (each keeps its choice callbacks to be answered), and helpers that
// find a panel's rows and press them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/main/items/item_note_panels.h"
#include "src/gui/main/items/item_panel_frame.h"
#include "tests/src/gui/main/main_note_fixture.h"

namespace zettrapad::test {

// Lets a test drive the remind and time-axis panels from stored rows to the menu that a press
// would open. A test stores a note and its items, opens the window with OpenWith, finds rows with
// Rows and presses them with CtrlClick or RightClick. The panel then calls a recorder in place of
// a real menu; it adds a line to events_ and keeps the callbacks in choice_ and move_. The test
// reads the lines with TakeMenuEvents and calls a kept callback to act as the user's choice.
class MainItemsTest : public MainNoteTest {
 protected:
  void SetUp() override {
    MainNoteTest::SetUp();
    GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
    // Both kinds start empty, so the rows a test finds are those it stored.
    for (const char* table :
         {"user_remind_notes", "user_remind_items", "user_timeaxis_notes", "user_timeaxis_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    InstallMainItemPanels();
    RecordItemMenus();
  }
  void TearDown() override {
    // The recorders capture this. Left installed, they would point to a destroyed fixture once the
    // test is over.
    SetItemPanelMenus(ItemPanelMenus());
    // Locked again so that a note unlocked by one test is not open in the next.
    LockAllPrivateNotes();
    MainNoteTest::TearDown();
  }

  // Each recorder overwrites the callbacks kept before, so only the latest menu can be answered.
  void RecordItemMenus() {
    ItemPanelMenus menus;
    auto single = [this](const char* kind) {
      // The generic item parameter lets one lambda serve both item types, which share
      // item.local_item_id. The return type is spelled out because nullptr alone would not give a
      // MenuCloser. The kind is kept as a bare pointer, which is fine for the string literals
      // passed below.
      return [this, kind](ui::UiPoint, int, const auto& item, const NoteIdInfoType& note,
                          const MoveTargetNotesInfo&, ItemMenuChoice choice, ItemMoveChoice move,
                          MenuHook, MenuHook) -> MenuCloser {
        events_.push_back(std::string(kind) + " item menu " + Text(item.item.local_item_id) +
                          " of " + Text(note.local_note_id));
        choice_ = std::move(choice);
        move_ = std::move(move);
        return nullptr;
      };
    };
    // Only the number of items is recorded, not their ids: three remind items give "remind items
    // menu 3".
    auto several = [this](const char* kind) {
      return [this, kind](ui::UiPoint, int, const std::vector<ItemIdInfoType>& items,
                          const MoveTargetNotesInfo&, ItemMenuChoice choice, ItemMoveChoice move,
                          MenuHook, MenuHook) -> MenuCloser {
        events_.push_back(std::string(kind) + " items menu " + std::to_string(items.size()));
        choice_ = std::move(choice);
        move_ = std::move(move);
        return nullptr;
      };
    };
    // A blank menu has no move callback, so move_ keeps whatever an earlier item menu left. For
    // note n1 with the flag set, the line is "timeaxis blank menu n1 on".
    auto blank = [this](const char* kind) {
      return [this, kind](ui::UiPoint, int, const NoteIdInfoType& note, bool flag,
                          ItemMenuChoice choice, MenuHook, MenuHook) {
        events_.push_back(std::string(kind) + " blank menu " + Text(note.local_note_id) +
                          (flag ? " on" : " off"));
        choice_ = std::move(choice);
      };
    };
    menus.ShowRemindItemPopupMenu = single("remind");
    menus.ShowTimeAxisItemPopupMenu = single("timeaxis");
    menus.ShowRemindItemsPopupMenu = several("remind");
    menus.ShowTimeAxisItemsPopupMenu = several("timeaxis");
    menus.ShowRemindNoteBlankMenu = blank("remind");
    menus.ShowTimeAxisNoteBlankMenu = blank("timeaxis");
    // The move is only recorded; the stored items stay in their note.
    menus.MoveItems = [this](const NoteIdInfoExType& target,
                             const std::vector<ItemIdInfoExType>& items) {
      events_.push_back("move " + std::to_string(items.size()) + " to " +
                        Text(target.note.local_note_id));
    };
    SetItemPanelMenus(std::move(menus));
  }

  static void StoreRemindNote(const std::u16string& id, const std::u16string& privacy = u"off",
                              int64_t top_at = 0) {
    UserRemindNoteRecord row = UserRow(UserRemindNoteTable(), id);
    row.user_id = kAccount;
    row.title = u"提醒" + id;
    row.privacy = privacy;
    row.top_at = top_at;
    // A failed ASSERT leaves only this helper; the test itself goes on with the failure recorded.
    ASSERT_TRUE(Db().InsertUserRemindNote(row));
  }
  // Items list newest first: |order| is the creation time.
  static UserRemindItemRecord RemindItem(const std::u16string& id, const std::u16string& note,
                                         int64_t order) {
    UserRemindItemRecord item = UserItemRow(UserRemindItemTable(), id, note);
    item.content = StyledTextContent(u"text-" + id);
    item.create_at = order;
    // A daily reminder at 8:30 with all three ways of reminding off.
    item.remind_pattern = u"every_day";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.remind_hour = 8;
    item.remind_minute = 30;
    return item;
  }
  using MainNoteTest::Store;
  // Declaring Store in this class hides the base's overloads; the using-declaration above keeps
  // them callable.
  static void Store(const UserRemindItemRecord& item) {
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  // r<first> ... r<count - 1>.
  static void StoreRemindItems(const std::u16string& note, int count, int first = 0) {
    // The count is an end index and not a number of items: count 5 with first 3 stores r3 and r4.
    // The creation time falls as i rises, 1000 for r0 and 999 for r1, so the newest-first list
    // shows them in id order, and a later batch lands below the earlier one.
    for (int i = first; i < count; ++i) {
      Store(RemindItem(u"r" + nbase::Utf8ToWide(std::to_string(i)), note, 1000 - i));
    }
  }

  static void StoreTimeAxisNote(const std::u16string& id, const std::u16string& reversed = u"off") {
    UserTimeAxisNoteRecord row = UserRow(UserTimeAxisNoteTable(), id);
    row.user_id = kAccount;
    row.title = u"时间轴" + id;
    row.reversed = reversed;
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(row));
  }
  static UserTimeAxisItemRecord TimeAxisItem(const std::u16string& id, const std::u16string& note,
                                             int64_t complete_at) {
    UserTimeAxisItemRecord item = UserItemRow(UserTimeAxisItemTable(), id, note);
    item.content = StyledTextContent(u"text-" + id);
    item.complete_at = complete_at;
    // The creation time follows complete_at, while the reminder date below is the same for every
    // item, whatever complete_at is.
    item.create_at = complete_at;
    item.priority = u"nuni";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.remind_year = 2023;
    item.remind_month = 11;
    item.remind_day = 14;
    item.remind_hour = item.remind_minute = 0;
    return item;
  }
  static void Store(const UserTimeAxisItemRecord& item) {
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }

  // Only builds the id; the note has to be stored separately under the same id.
  static NoteIdInfoExType RemindNote(const std::u16string& id) {
    NoteIdInfoExType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_remind, id, &note.note);
    return note;
  }
  static NoteIdInfoExType TimeAxisNote(const std::u16string& id) {
    NoteIdInfoExType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_timeaxis, id, &note.note);
    return note;
  }

  MainForm* OpenWith(const NoteIdInfoExType& note) {
    MainForm* form = OpenMainForm();
    // ASSERT cannot be used in a function that returns a value, so a failed opening is recorded
    // and null is returned; callers check it before use.
    EXPECT_NE(form, nullptr);
    if (form) ShowItems(form, note);
    return form;
  }
  void ShowItems(MainForm* form, const NoteIdInfoExType& note) {
    form->ShowNoteInPanel(NoteRefInfoType{false, note});
    RunUi();
    form->PaintNow();
  }

  static ItemsTreeView* Tree(MainForm* form, const char16_t* panel) {
    return FindItemsTreeOf(form, panel);
  }
  // The rows of the panel's first group that are shown.
  static std::vector<ui::MultiSelectTreeNode*> Rows(MainForm* form, const char16_t* panel) {
    // Hidden rows are left out, so an index here is a place among the shown rows and may differ
    // from the node's own index. Without a tree or a group the list is empty.
    std::vector<ui::MultiSelectTreeNode*> rows;
    ItemsTreeView* tree = Tree(form, panel);
    ui::MultiSelectTreeNode* group = tree ? tree->GetRootNode()->GetChildNode(0) : nullptr;
    for (int i = 0; group && i < group->GetChildNodeCount(); ++i) {
      if (group->GetChildNode(i)->IsVisibleFlag()) rows.push_back(group->GetChildNode(i));
    }
    return rows;
  }
  static std::string RowId(ui::Control* row) {
    const ItemIdInfoType* id = RowItemId(row);
    // A row that carries no item id reads as "-", so it still appears in a joined list of ids.
    return id ? Text(id->local_item_id) : "-";
  }
  // Ids are joined in display order, for example "r0,r2"; with nothing selected the string is
  // empty.
  static std::string SelectedIds(MainForm* form, const char16_t* panel) {
    std::string ids;
    for (ui::MultiSelectTreeNode* row : Rows(form, panel)) {
      if (row->IsSelected()) ids += (ids.empty() ? "" : ",") + RowId(row);
    }
    return ids;
  }
  static std::u16string SubLabel(ui::Box* row, const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(row->FindSubControl(name));
    // A missing label gives a text of its own, so it cannot be taken for an empty one.
    return label ? label->GetText() : u"<missing>";
  }
  static bool SubVisible(ui::Box* row, const char16_t* name) {
    ui::Control* control = row->FindSubControl(name);
    return control && control->IsVisibleFlag();
  }
  // A missing panel or control counts as hidden.
  static bool PanelVisible(MainForm* form, const char16_t* panel, const char16_t* name) {
    ui::Box* box = FindItemPanel(form, panel);
    ui::Control* control = box ? box->FindSubControl(name) : nullptr;
    return control && control->IsVisibleFlag();
  }

  void CtrlClick(MainForm* form, ui::Control* row) {
    // Ctrl is down only while the click is notified. Work that RunUi runs afterwards finds it
    // released, and so does the next click.
    backend_->SetKeyDown(VK_CONTROL, true);
    form->SendNotify(row, ui::kEventClick);
    backend_->SetKeyDown(VK_CONTROL, false);
    RunUi();
  }
  // The cursor on |row| (or |dx| pixels below its bottom), then its context menu.
  void RightClick(MainForm* form, ui::Control* row, int dy = 0) {
    // The notification is sent without a point, so the cursor is placed first for a menu that
    // opens at the mouse.
    PointAt(form, row, dy);
    form->SendNotify(row, ui::kEventMouseMenu);
    RunUi();
  }
  void PointAt(MainForm* form, ui::Control* control, int dy = 0) {
    const ui::UiRect rect = control->GetPosWithScrollOffset();
    const ui::UiRect window = form->GetPos();
    // The window's position turns the control's rectangle into screen coordinates. The offset
    // counts from 4 pixels below the top: for a row 30 high, dy 0 lands inside it and dy 30 lands
    // 4 pixels below its bottom.
    backend_->SetCursorPos({window.left + rect.left + 4, window.top + rect.top + 4 + dy});
  }
  std::vector<std::string> TakeMenuEvents() {
    std::vector<std::string> menus;
    for (const std::string& event : events_) {
      // Menu lines are found by "menu" anywhere in the text, moves by "move" at the very start, as
      // in "move 2 to n1".
      if (event.find("menu") != std::string::npos || event.rfind("move", 0) == 0) {
        menus.push_back(event);
      }
    }
    // All events are cleared, including those not returned, so each call covers only what came
    // after the last one.
    events_.clear();
    return menus;
  }

  // Filled by the recorders and called by the test in place of a user's choice; empty until a menu
  // has been recorded.
  ItemMenuChoice choice_;
  ItemMoveChoice move_;
};

}  // namespace zettrapad::test
