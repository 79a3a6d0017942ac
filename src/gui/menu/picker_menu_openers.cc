/*
 * Adapts the functions that show the picker menus to the signatures held by WindowOpeners, so that
 * a window can open a menu through that struct. FillPickerMenuOpeners stores the three adapters,
 * and each one forwards its arguments to the builder of its menu. An unnamed int parameter is
 * there to fit the signature and is dropped.
 */
#include "src/gui/menu/picker_menu_openers.h"

#include "src/gui/menu/note_form_collection_menu.h"
#include "src/gui/menu/note_form_new_menu.h"
#include "src/gui/menu/picker_menus.h"

namespace zettrapad {
namespace {

void OpenNoteFormCollectionMenu(ui::UiPoint point, int,
                                const NoteFormCollectionMenuRequest& request) {
  ShowNoteFormCollectionMenu(point, request);
}

void OpenNoteFormNewMenu(ui::UiPoint point, int scale, const std::u16string& kind,
                         WindowOpeners::MenuChoice choice, NoteFormMenuHooks hooks) {
  ShowNoteFormHeaderNewMenu(
      scale, point, kind,
      [choice = std::move(choice)](NoteFormHeaderNewMenuItemOpr value) {
        // An opener may come without a choice; the picked item is then ignored.
        if (choice) choice(value);
      },
      std::move(hooks.on_shown), std::move(hooks.on_closed));
}

void OpenNoteMoveMenu(ui::UiPoint point, int, const NoteIdInfoType& note,
                      const FolderTrees& targets,
                      std::function<void(const FolderIdInfoType&)> on_choice) {
  ShowCollectionSelectChildMenu(point, note, targets, std::move(on_choice));
}

}  // namespace

void FillPickerMenuOpeners(WindowOpeners* openers) {
  openers->ShowNoteFormCollectionMenu = OpenNoteFormCollectionMenu;
  openers->ShowNoteFormNewMenu = OpenNoteFormNewMenu;
  openers->ShowNoteMoveMenu = OpenNoteMoveMenu;
}

}  // namespace zettrapad
