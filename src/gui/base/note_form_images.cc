// Pictures and emoji into note content and to-do item editors: every picture
// is stored once in the account image folder under the digest of its bytes,
// and its thumbnail is what the editor shows.
#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/core/validation.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/rich_item_setting_steps.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/image_file.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/late_insert.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kChangeContent;
using gui_shortcuts::kChangeItem;
// DetachEvent and SendEvent take this number while AttachKillFocus attaches the handler, so both
// must mean the same event; otherwise a detach would miss the handler that is attached.
constexpr int kEventKillFocusType = 37;

// Needs a live session, since the pointer is used unchecked. InsertEmoji joins a bare file name
// straight onto this folder, so the configured path must end in a separator.
std::u16string AccountImageFolder() {
  return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
}

std::u16string StoreFailureText(ImageStoreResult result) {
  // There is no default case, so a compiler's enum warning can point here when a new result is
  // added. kStored is no failure and falls out to the return below.
  switch (result) {
    case ImageStoreResult::kNotFound:
      return u"无法找到图片";
    case ImageStoreResult::kTooLarge:
      return ImageOverSizeText();
    case ImageStoreResult::kUnknownFormat:
      return u"无法识别图片的类型";
    case ImageStoreResult::kUnreadable:
      return u"无法解析图片数据";
    case ImageStoreResult::kNoName:
      return u"产生图像名称失败";
    case ImageStoreResult::kCopyFailed:
      return u"产生图像失败";
    case ImageStoreResult::kStored:
      break;
  }
  return u"";
}

// Carries over the prompt flag, the monitor and the message callback; whatever else
// LimitMessageContext holds keeps its default.
LimitMessageContext ToLimitContext(const MessageContext& context) {
  LimitMessageContext out;
  out.show_prompts = context.prompt;
  out.monitor = context.monitor;
  out.on_message = context.show_message;
  return out;
}

// Works for any selection, not just one around a picture. Equal ends mean a bare caret.
CHARRANGE ImageSelectionRange(ui::RichEdit* edit) {
  CHARRANGE range;
  edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

void SetSelection(ui::RichEdit* edit, CHARRANGE range) {
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// A late picture that came after the focus left goes over as at that loss.
std::function<void()> HandOverWhenUnfocused(ui::RichEdit* edit) {
  // The edit is held as a raw pointer, so the returned function may run only while that edit
  // exists.
  return [edit] {
    if (!edit->IsFocused()) edit->SendEvent(static_cast<ui::EventType>(kEventKillFocusType));
  };
}

// The error_code overload does not throw: a missing path, a folder or an unreadable location all
// come back as false.
bool FileThere(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(nbase::WideToUtf8(path), ec);
}

}  // namespace

void NoteFormBusinessBase::OnInsertImageFailed() { ShowTip(u"插入图像失败"); }

// Inserts the outcomes in order and stops at the first that fails. Of three pictures whose second
// is too large, the first stays in the text and the third is not tried. |wanted| tells "nothing
// came back" from "nothing was asked": an empty |stored| is a failure only when |wanted| is above
// 0.
bool NoteFormBusinessBase::InsertStoredImages(ui::RichEdit* edit,
                                              const std::vector<ImageStoreOutcome>& stored,
                                              size_t wanted, bool break_before) {
  if (stored.empty() && wanted > 0) {
    OnInsertImageFailed();
    return false;
  }
  bool first = true;
  for (const ImageStoreOutcome& outcome : stored) {
    // The first picture goes in at the selection the caller has set. Before each later one the
    // selection is collapsed to its end, so that a picture left selected is not replaced by the
    // next.
    if (!first) {
      CHARRANGE at = ImageSelectionRange(edit);
      SetSelection(edit, CHARRANGE{at.cpMax, at.cpMax});
    }
    if (!InsertOneImage(edit, outcome, break_before)) return false;
    first = false;
  }
  return true;
}

// Turns one outcome into either a tip or a picture in the text, and leaves the caret behind the
// picture so that InsertStoredImages can go on from there.
bool NoteFormBusinessBase::InsertOneImage(ui::RichEdit* edit, const ImageStoreOutcome& stored,
                                          bool break_before) {
  if (stored.result != ImageStoreResult::kStored) {
    ShowTip(StoreFailureText(stored.result));
    return false;
  }
  // Runs before the insertion, and stays done even if the insertion then fails.
  MapStoredImage(stored.image);
  if (break_before && edit->SendMessage(EM_GETTEXTLENGTHEX) > 0) {
    // The break replaces whatever is selected, and the 1 makes the replacement undoable. |at| must
    // be read after this, because the break moves the caret.
    edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u"\r"));
  }
  LONG at = ImageSelectionRange(edit).cpMin;
  if (!InsertImageWithDpiScale(edit, stored.image.shown, nullptr)) {
    OnInsertImageFailed();
    return false;
  }
  // The next picture follows this one.
  if (ImageSelectionRange(edit).cpMax <= at) SetSelection(edit, CHARRANGE{at + 1, at + 1});
  return true;
}

// The note and the selection are taken before the dialog opens and travel with it, because by the
// time it closes the form may show another note and the edit has lost its focus.
void NoteFormBusinessBase::InsertImagesAtSelection() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  if (!CanEditContent()) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  ShowInsertImagesDialog(GetCurrentNoteRef().note_ex.note, ImageSelectionRange(edit));
}

// Same path as InsertImagesAtSelection, but the caller supplies the range instead of it being read
// from the edit.
void NoteFormBusinessBase::InsertImagesAtRange(const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  if (!CanEditContent()) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  ShowInsertImagesDialog(GetCurrentNoteRef().note_ex.note, range);
}

void NoteFormBusinessBase::ShowImagesDialog(
    std::function<void(bool, const std::vector<std::u16string>&)> on_done) {
  // The dialog outlives this call and is deleted by its own callback, on OK and on cancel alike.
  auto* dialog = new nim_comp::CFileDialogEx;
  ScaleFormBase* owner = GetOwnerWindow();
  dialog->SetParentWnd(owner ? owner->GetHWND() : nullptr);
  SetInsertImagesDialogTexts(dialog, Runtime::GetInstance().app_config().dialog_language);
  dialog->SetMultiSel(true);
  std::function<void()> opened = MakeMenuOpenedCallback();
  std::function<void()> closed = MakeMenuClosedCallback();
  if (opened) opened();
  dialog->ShowOpenFileDlg(
      [dialog, closed, on_done](bool ok, const std::vector<std::u16string>& files) {
        // The closed callback runs before |on_done|, so it is paired with the opened one even if
        // |on_done| does nothing. The delete stays last because |files| comes in by reference and
        // |on_done| still reads it.
        if (closed) closed();
        on_done(ok, files);
        delete dialog;
      });
}

void NoteFormBusinessBase::ShowInsertImagesDialog(const NoteIdInfoType& note,
                                                  const CHARRANGE& range) {
  if (!PassesContentGuard() || !IsSameNoteId(GetCurrentNoteRef().note_ex.note, note)) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  // Asks for room for a single picture, so that a full note is refused before the user picks
  // files. The real number is checked once it is known: for three chosen files this call asks
  // about 1 and OnInsertImagesDialogClosed about 3.
  if (!LimitData::CheckNormalNoteImageLimit(edit, 1, ToLimitContext(MakeMessageContext()))) return;
  // Only the inner callback is weak. If the form goes away while the dialog is open, nothing is
  // inserted, yet the outer callback still deletes the dialog.
  ShowImagesDialog(
      ToWeakCallback([this, note, range](bool ok, const std::vector<std::u16string>& paths) {
        OnInsertImagesDialogClosed(ok, paths, note, range);
      }));
}

void NoteFormBusinessBase::OnInsertImagesDialogClosed(bool ok,
                                                      const std::vector<std::u16string>& paths,
                                                      const NoteIdInfoType& note,
                                                      const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) return;
  // The dialog may have been open for long, so the guard and the note are checked again. Focus is
  // not required here, as the dialog had it; InsertImageFiles gives it back.
  if (!PassesContentGuard() || !IsSameNoteId(GetCurrentNoteRef().note_ex.note, note)) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit) return;
  if (!LimitData::CheckNormalNoteImageLimit(edit, static_cast<uint32_t>(paths.size()),
                                            ToLimitContext(MakeMessageContext()))) {
    return;
  }
  InsertImageFiles(paths, note, range);
}

// Stores the files and inserts their pictures by one of two routes. InsertWhenMade may take the
// job and deliver the outcomes later; if it returns false, the same work is done right here before
// returning.
void NoteFormBusinessBase::InsertImageFiles(const std::vector<std::u16string>& paths,
                                            const NoteIdInfoType& note, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard() || !IsSameNoteId(GetCurrentNoteRef().note_ex.note, note)) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit) return;
  // Read once up front and copied into the maker, so the maker itself does not have to reach for
  // the session.
  const std::u16string folder = AccountImageFolder();
  LateInsertHooks hooks;
  // As a paste's: the edit's read-only mode after a loss of the focus does not count.
  hooks.still_wanted = ToWeakCallback([this, note] {
    return PassesContentGuard() && IsSameNoteId(GetCurrentNoteRef().note_ex.note, note);
  });
  hooks.after = HandOverWhenUnfocused(edit);
  const bool late = InsertWhenMade<std::vector<ImageStoreOutcome>>(
      edit, range, [paths, folder] { return StoreImageFiles(paths, folder); },
      ToWeakCallback([this, edit, wanted = paths.size()](std::vector<ImageStoreOutcome> stored) {
        InsertStoredImages(edit, stored, wanted, false);
      }),
      std::move(hooks));
  if (!late) {
    // The late route was given |range| itself; here the selection must be set by hand, or the
    // pictures would land wherever the caret is now.
    SetSelection(edit, range);
    InsertStoredImages(edit, StoreImageFiles(paths, folder), paths.size(), false);
  }
  if (!edit->IsFocused()) edit->SetFocus();
}

void NoteFormBusinessBase::OnContentMenuEmoji(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  // The read-only check is made here and not in InsertEmoji, so a direct caller of InsertEmoji has
  // to make it first.
  if (CanEditContent()) InsertEmoji(name);
}

void NoteFormBusinessBase::InsertEmoji(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseOpenContentMenu();
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  // Names come from the emoji menu's layout: only a plain file name of the
  // emoji folder is taken.
  std::u16string source = nbase::Utf8ToWide(GetAppInfo().emoji_folder) + name;
  if (!nbase::IsPlainFileName(name) || !FileThere(source)) {
    ShowTip(u"获取表情数据失败");
    return;
  }
  // A file passes only if its format is recognised, supported and has a known extension. Just the
  // success of the extension lookup counts, since the copy keeps |name|.
  int format = DetectImageFormat(nbase::WideToUtf8(source));
  std::u16string extension;
  if (format < 0 || !IsSupportedImageFormat(format) ||
      !GetImageExtensionForFormat(format, &extension)) {
    ShowTip(u"不支持该表情格式");
    return;
  }
  const std::u16string folder = AccountImageFolder();
  // An emoji is kept under its own file name rather than a digest, so inserting it again finds the
  // earlier copy and copies nothing.
  std::u16string stored = folder + name;
  std::error_code ec;
  if (!FileThere(stored) &&
      !std::filesystem::copy_file(nbase::WideToUtf8(source), nbase::WideToUtf8(stored), ec)) {
    ShowTip(u"插入表情失败");
    return;
  }
  // Its thumbnail is made and read on the thumbnail thread, as a note's
  // pictures are when it opens: this thread waits for no tool.
  InsertContentImageElement(name, edit, folder, ToWeakCallback([this](const std::u16string&) {
                              OnInsertImageFailed();
                            }));
}

// Entry point for pictures in a to-do item. The row must hold a focused editor and belong to an
// item; the checks then depend on whether that item exists yet.
void NoteFormBusinessBase::InsertImagesIntoTodoItem(ui::Control* row, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesTodoListGuard()) return;
  CloseOpenItemMenu();
  ui::RichEdit* editor = FindContentRichEditIn(row);
  if (!editor || !editor->IsFocused()) return;
  ItemIdInfoType item;
  bool is_new = false;
  if (!GetTodoItemOfRow(row, &item, &is_new)) return;
  const NoteIdInfoExType list = GetCurrentNoteRef().note_ex;
  // An item not yet saved is checked as a change to the list note's content, an existing one as a
  // change to that item.
  if (is_new) {
    NoteMoveTargetInfoType request;
    MakeNoteMoveTarget(&request, kChangeContent, list);
    if (!GetWindowLimitChecks().CheckNoteOperation(request, MakeMessageContext())) return;
  } else {
    ItemOperationInfoType request;
    MakeItemOperation(&request, kChangeItem, ItemIdInfoExType{gAppConstants->note_type_todo, item});
    if (!GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext())) return;
  }
  ShowTodoItemInsertImagesDialog(row, list, item, range);
}

void NoteFormBusinessBase::ShowTodoItemInsertImagesDialog(ui::Control* row,
                                                          const NoteIdInfoExType& list,
                                                          const ItemIdInfoType& item,
                                                          const CHARRANGE& range) {
  // The limit checks just made can show messages, so the list and the focus are looked at again
  // before the dialog opens.
  NoteRefInfoType ref = GetCurrentNoteRef();
  if (!PassesTodoListGuard() || !IsSameNoteIdInfoEx(ref.note_ex, list)) return;
  ui::RichEdit* editor = FindContentRichEditIn(row);
  if (!editor || !editor->IsFocused()) return;
  if (!LimitData::CheckItemImageLimit(editor, gAppConstants->note_type_todo, 1,
                                      ToLimitContext(MakeMessageContext()))) {
    return;
  }
  // The dialog takes the focus; that must not end the item's editing.
  editor->DetachEvent(static_cast<ui::EventType>(kEventKillFocusType));
  // The item's id is captured and not |row|, because the row control may be replaced while the
  // dialog is open.
  ShowImagesDialog(
      ToWeakCallback([this, list, item, range](bool ok, const std::vector<std::u16string>& paths) {
        OnTodoItemInsertImagesDialogClosed(ok, paths, list, item, range);
      }));
}

// Finds the row again by item id, restores the focus-loss handler that was detached for the
// dialog, and inserts the pictures if the list and item are still the same.
void NoteFormBusinessBase::OnTodoItemInsertImagesDialogClosed(
    bool ok, const std::vector<std::u16string>& paths, const NoteIdInfoExType& list,
    const ItemIdInfoType& item, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* row = FindTodoItemRow(item);
  if (!row) return;
  ItemIdInfoType row_item;
  bool is_new = false;
  if (!GetTodoItemOfRow(row, &row_item, &is_new)) return;
  // Built before |ok| is looked at, because cancel, refusal and success all need it. A new item
  // and an existing one end their editing through different handlers.
  ui::EventCallback handler =
      is_new ? MakeNewItemFocusLostHandler(row, list, false) : MakeItemFocusLostHandler(row);
  if (!handler) return;
  ui::RichEdit* editor = FindContentRichEditIn(row);
  if (!editor) return;
  // Detaching first keeps a second copy from piling up if a handler is already attached. |handler|
  // is captured by reference, so this lambda must not outlive the function.
  auto reattach = [editor, &handler] {
    editor->DetachEvent(static_cast<ui::EventType>(kEventKillFocusType));
    editor->AttachKillFocus(handler);
  };
  if (!ok) {
    // The handler goes back before the focus does, so the next loss of focus ends the editing as
    // usual.
    reattach();
    if (!editor->IsFocused()) editor->SetFocus();
    return;
  }
  NoteRefInfoType ref = GetCurrentNoteRef();
  if (!PassesTodoListGuard() || !IsSameNoteIdInfoEx(ref.note_ex, list) ||
      !IsSameItemId(row_item, item) ||
      !LimitData::CheckItemImageLimit(editor, gAppConstants->note_type_todo,
                                      static_cast<uint32_t>(paths.size()),
                                      ToLimitContext(MakeMessageContext()))) {
    reattach();
    return;
  }
  LateInsertHooks hooks;
  // Comparing the editor pointer catches a row that was rebuilt for the same item: the pictures
  // were meant for the old control and are then dropped.
  hooks.still_wanted = ToWeakCallback([this, list, item, editor] {
    ui::Control* now = FindTodoItemRow(item);
    return now && FindContentRichEditIn(now) == editor && PassesTodoListGuard() &&
           IsSameNoteIdInfoEx(GetCurrentNoteRef().note_ex, list);
  });
  hooks.after = HandOverWhenUnfocused(editor);
  const std::u16string folder = AccountImageFolder();
  if (InsertWhenMade<std::vector<ImageStoreOutcome>>(
          editor, range, [paths, folder] { return StoreImageFiles(paths, folder); },
          ToWeakCallback(
              [this, editor, wanted = paths.size()](std::vector<ImageStoreOutcome> stored) {
                if (!InsertStoredImages(editor, stored, wanted, true)) ShowTip(u"插入失败");
              }),
          std::move(hooks))) {
    // The pictures are still to come, but editing resumes now. Should the focus leave before they
    // arrive, the |after| hook sends the focus loss again so that they are handed over too.
    reattach();
    if (!editor->IsFocused()) editor->SetFocus();
    return;
  }
  // The handler stays detached while the files are stored and inserted, so a focus event in
  // between does not end the editing halfway.
  bool inserted = InsertImageFilesIntoTodoItem(paths, editor, range);
  reattach();
  if (inserted) {
    // After success editing resumes with the caret behind the last picture; after a failure the
    // editor just gets the focus back.
    if (!editor->IsFocused()) ResumeItemEditing(row, ImageSelectionRange(editor));
  } else {
    if (!editor->IsFocused()) editor->SetFocus();
    ShowTip(u"插入失败");
  }
}

// The route used when nothing is made late. With "ab" in the item and the caret at 2, two pictures
// give break, picture, break, picture, and the caret ends at 6. In an empty item the first picture
// gets no break, the second does.
bool NoteFormBusinessBase::InsertImageFilesIntoTodoItem(const std::vector<std::u16string>& paths,
                                                        ui::RichEdit* editor,
                                                        const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!editor) return false;
  SetSelection(editor, range);
  // Every picture of a to-do item starts a line of its own.
  return InsertStoredImages(editor, StoreImageFiles(paths, AccountImageFolder()), paths.size(),
                            true);
}

}  // namespace zettrapad
