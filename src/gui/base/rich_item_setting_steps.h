// The rules of the item content editor that do not depend on its window:
// what a key or a character does in the editor of each item kind, the
// limit shown beside the counter, the Enter-confirmation guard, and putting
// picture files into the editor through the account image folder.
//
// Thread: UI thread (the picture steps use the thumbnail map).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/utils/rich/rich_content_writer.h"

namespace nim_comp {
class CFileDialogEx;
}

namespace zettrapad {

enum class ItemContentKeyAction {
  kPass,     // the editor handles the key
  kConsume,  // nobody does
  kNewLine,
  kConfirm,
  kPaste,
  kCopy,
  kCut,
  kSelectAll,
  kUndo,
  kRedo,
};

struct ItemContentKey {
  int key = 0;  // virtual-key code
  bool ctrl = false;
  bool focused = false;  // the editor has the keyboard focus
  bool editable = false;
};

// What Enter and Ctrl+Enter do in a time-axis item: 1 a line break,
// 2 a confirmation, anything else nothing.
struct TimeAxisEnterOptions {
  int enter = 0;
  int ctrl_enter = 0;
};

ItemContentKeyAction DecideItemContentKeyDown(const std::u16string& kind, const ItemContentKey& key,
                                              const TimeAxisEnterOptions& options);
// Whether a typed character reaches the editor.
bool PassItemContentChar(char16_t ch, bool focused, bool editable);
// The maximum shown beside the counter: the kind's text limit, 0 for a kind
// that is not an item kind.
int ItemContentMaxLength(const std::u16string& kind);
bool IsItemKind(const std::u16string& kind);

// Enter confirms at most once in any two seconds of the monotonic clock, so
// a wall clock set back never blocks it.
class EnterConfirmGuard {
 public:
  // True, and remembered, when a confirmation may go out at |now_micros|.
  bool TryConfirm(int64_t now_micros);

 private:
  bool confirmed_ = false;
  int64_t last_micros_ = 0;
};

// The user's text for a picture that could not be stored.
std::u16string ItemImageStoreMessage(ImageStoreResult result);

// Stores each file in |image_folder| and inserts its picture: the first at
// |range|, each later one after the one before. Ends at the first file that
// cannot be stored and answers its message (pictures already in stay);
// empty when every file went in. |on_insert_error| hears of pictures the
// editor could not show; those do not end the batch.
std::u16string InsertItemImageFiles(
    ui::RichEdit* edit, const std::vector<std::u16string>& paths, const CHARRANGE& range,
    const std::u16string& image_folder,
    const std::function<void(const std::u16string&)>& on_insert_error);
// The same at the selection, over what StoreImageFiles answered for |paths|
// (none: the work failed).
std::u16string InsertStoredItemImages(
    ui::RichEdit* edit, const std::vector<std::u16string>& paths,
    const std::vector<ImageStoreOutcome>& stored,
    const std::function<void(const std::u16string&)>& on_insert_error);

// The title and filters of the picture dialog in |language|: simplified
// Chinese, English, or none for any other.
void SetInsertImagesDialogTexts(nim_comp::CFileDialogEx* dialog, const std::u16string& language);

}  // namespace zettrapad
