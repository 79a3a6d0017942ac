/*
 * Makes a NoteContentMenus that opens the to-do item detail popup and, for every other menu, only
 * writes the kind's number to the log.
 */
#include "src/gui/menu/note_content_menus.h"

#include "kit/base/log.h"
#include "src/gui/menu/todo_item_detail_menu.h"

namespace zettrapad {
namespace {

class ProgramNoteContentMenus : public NoteContentMenus {
 public:
  void Open(Kind kind, ui::UiPoint, int, const NoteContentMenuClosures&) override {
    // None of the closures is called, so a caller must not wait for on_shown or on_closed after
    // this.
    ZLOG_APP(u"窗口未接入: NoteContentMenus {0}") << static_cast<int>(kind);
  }
  void OpenTodoItemDetail(ui::UiPoint point, int, const TodoItemData::ItemCommonExData&,
                          const TodoItemDetailInfo& detail,
                          const NoteContentMenuClosures& closures) override {
    ShowTodoItemDetailMenu(point, detail, closures.on_shown, closures.on_closed);
  }
};

}  // namespace

std::unique_ptr<NoteContentMenus> MakeNoteContentMenus() {
  return std::make_unique<ProgramNoteContentMenus>();
}

}  // namespace zettrapad
