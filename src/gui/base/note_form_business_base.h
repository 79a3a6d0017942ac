// NoteFormBusinessBase: the business base of the windows that edit note
// content (the main window's note panel, the desktop note window, the note
// manager). It reaches the window's content editor, toolbar, to-do rows and
// open menus through hooks 7 to 25, and offers the operations the windows
// call from their toolbars, keys and menus: formatting of a normal note's
// rich text, its content menus and selection quick bar, editing in a to-do
// item row, and the note search.
//
// Every content operation first checks the current note: a real (not
// virtual) normal note; the to-do row operations check for a to-do list.
// A failed check, a refused permission check or an editor without the focus
// ends an operation silently (the permission check tells the user itself).
//
// Hooks default to what a window without a content editor answers (null,
// false, nothing), so a window overrides only what it has.
//
// Thread: UI thread only. Closures handed to menus and the data layer are
// weak callbacks of the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/utils/clipboard/paste_inserters.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {

// The look as the data layer reads it, for the windows.
NoteThemeInput ToThemeInput(const NoteWindowState& state);

// What a content menu hands back; each menu uses the fields it needs.
struct NoteContentMenuClosures {
  using ColorCallback = std::function<void(const std::u16string&, bool)>;
  std::function<void()> on_shown;
  std::function<void()> on_closed;
  std::function<void(ui::CMenuWnd*)> on_created;
  std::function<void(int)> on_choice;
  ColorCallback apply_text_color;
  ColorCallback apply_back_color;
  ColorCallback pick_text_color;
  ColorCallback pick_back_color;
  std::function<void(int, bool)> font_size;
  std::function<void(const std::u16string&)> emoji;
};

// The menus of the note editor, opened at a screen point by the menu layer.
class NoteContentMenus {
 public:
  enum class Kind {
    kDraft,          // "main/normal_note/vqx_normal_note_draft_menu.xml"
    kQuick,          // "main/normal_note/vqx_normal_note_content_quickly_menu.xml"
    kContent,        // "main/normal_note/vqx_normal_note_content_menu.xml"
    kEmoji,          // "main/normal_note/vqx_normal_note_content_emoji_menu.xml"
    kTextColor,      // "main/normal_note/vqx_normal_note_content_text_color_menu.xml"
    kHighlight,      // "main/normal_note/vqx_normal_note_content_high_light_menu.xml"
    kFontSize,       // "main/normal_note/vqx_normal_note_content_font_size_menu.xml"
    kTodoItemDraft,  // "todo_note/vqx_todo_item_draft_menu.xml"
  };
  virtual ~NoteContentMenus() = default;
  virtual void Open(Kind kind, ui::UiPoint point, int scale_percent,
                    const NoteContentMenuClosures& closures) = 0;
  // The to-do item detail menu ("todo_note/vqx_todo_item_detail_menu.xml")
  // with what it shows, beside |line| (the screen rectangle of the line that
  // opened it) from |point|'s x; it uses the shown and closed closures only.
  virtual void OpenTodoItemDetail(ui::UiPoint point, const ui::UiRect& line, int scale_percent,
                                  const TodoItemData::ItemCommonExData& item,
                                  const TodoItemDetailInfo& detail,
                                  const NoteContentMenuClosures& closures) = 0;
};
// Installed once by the menu layer; nullptr opens nothing.
void SetNoteContentMenus(std::unique_ptr<NoteContentMenus> menus);
bool HasNoteContentMenus();

// What the theme menu hands back.
struct NoteThemeMenuClosures {
  std::function<void()> on_shown;
  std::function<void()> on_closed;
  // custom, colour (0xRRGGBB or ARGB), style, built-in theme name
  std::function<void(bool, int64_t, const std::u16string&, const std::u16string&)> on_theme;
  // colour, style
  std::function<void(int64_t, const std::u16string&)> on_custom_color;
  // switch, percent
  std::function<void(bool, int)> on_transparency;
};
// What the colour palette hands back.
struct ColorPaletteClosures {
  std::function<void()> on_shown;
  std::function<void(int64_t, const std::u16string&)> on_preview;
  std::function<void(bool, int64_t, const std::u16string&)> on_closed;
};
// The theme menu ("main/note/vqx_note_theme_menu.xml") and the colour
// palette window ("zettrapad_color_palette_window_id"), opened by the
// windows layer; nullptr opens nothing.
class NoteThemeWindows {
 public:
  virtual ~NoteThemeWindows() = default;
  // |theme| is the note's look with the transparency; its custom colour is
  // given as 0xRRGGBB.
  virtual void OpenThemeMenu(ui::UiPoint point, bool show_transparency, bool centre,
                             const NoteThemeInput& theme, const NoteThemeMenuClosures& c) = 0;
  virtual void OpenColorPalette(HMONITOR monitor, const std::u16string& style, int rgb,
                                const ColorPaletteClosures& c) = 0;
};
void SetNoteThemeWindows(std::unique_ptr<NoteThemeWindows> windows);
bool HasNoteThemeWindows();

// Choices of the draft menus of a normal note and of a to-do item.
enum DraftMenuItemOpr {
  kDraftShowOriginal = 0,
  kDraftDiscard = 1,
  kDraftRetryUpload = 2,
};
using NormalNoteDraftMenuItemOpr = DraftMenuItemOpr;
using TodoItemDraftMenuItemOpr = DraftMenuItemOpr;

// How pasted text is coloured in a note of |theme|: the default text colour
// of its look ("#000000" when the look names none).
NotePasteColors PickNoteDefaultTextColor(int scale, const NoteThemeInput& theme);

// Choices of the selection quick bar.
enum NormalNoteContentQuicklyMenuItemOpr {
  kQuickCopy = 0,
  kQuickCut = 1,
  kQuickPaste = 2,
  kQuickIndent = 3,
  kQuickLink = 4,
  kQuickBold = 5,
  kQuickStrikeout = 6,
  kQuickItalic = 7,
  kQuickUnderline = 8,
  kQuickFontSizeAdd = 9,
  kQuickFontSizeMinus = 10,
  kQuickHideUntilRestart = 11,
  kQuickHideForever = 12,
};

// Choices of the content menu.
enum NormalNoteContentMenuItemOpr {
  kContentCopy = 0,
  kContentCut = 1,
  kContentPaste = 2,
  kContentSelectAll = 3,
  kContentBold = 4,
  kContentStrikeout = 5,
  kContentItalic = 6,
  kContentUnderline = 7,
  kContentInsertImages = 8,
  kContentLink = 9,
  kContentInsertSheet = 10,
  kContentInsertSpliter = 11,
  kContentInsertIndent = 12,
  kContentAboutHotkey = 13,
};

class NoteFormBusinessBase : public AppFormAllBusinessBase {
 public:
  // Hooks.
  // 7: the content rich edit, or null.
  virtual ui::RichEdit* GetContentRichEdit() { return nullptr; }
  // The caret into the shown note's text, which begins its editing.
  virtual void TakeCaretInContent();
  // 8, 9: the closer of the window's open content menu.
  virtual void CloseOpenContentMenu() {}
  virtual void SetOpenContentMenuCloser(std::function<void()> closer) { (void)closer; }
  // 10: the content length limit of the shown normal note.
  virtual bool GetContentTextLimit(int* out) {
    (void)out;
    return false;
  }
  // 11-13: the look shown now, showing another, and back to the stored one.
  virtual NoteThemeInput GetShownNoteTheme() { return NoteThemeInput(); }
  virtual void ShowNoteTheme(const NoteThemeInput& theme) { (void)theme; }
  virtual void RestoreNoteTheme() {}
  // 14, 15: closures a menu runs when it opens and closes.
  virtual std::function<void()> MakeMenuOpenedCallback() { return nullptr; }
  virtual std::function<void()> MakeMenuClosedCallback() { return nullptr; }
  // 16, 17: the toolbar's default colours.
  virtual void ShowDefaultTextColor(const std::u16string& name) { (void)name; }
  virtual void ShowDefaultBackColor(const std::u16string& name) { (void)name; }
  // 18: the undo and redo buttons.
  virtual void UpdateEditToolbar() {}
  // 19-21: to-do rows.
  virtual ui::Control* FindTodoItemRow(const ItemIdInfoType& item) {
    (void)item;
    return nullptr;
  }
  virtual bool GetTodoItemOfRow(ui::Control* row, ItemIdInfoType* item, bool* is_new) {
    (void)row, (void)item, (void)is_new;
    return false;
  }
  virtual ui::RichEdit* FindContentRichEditIn(ui::Control* box);
  // 22: the closer of the open to-do item menu.
  virtual void CloseOpenItemMenu() {}
  // 23, 24: the focus-lost handlers of a to-do row's editor.
  virtual ui::EventCallback MakeNewItemFocusLostHandler(ui::Control* row,
                                                        const NoteIdInfoExType& list, bool flag) {
    (void)row, (void)list, (void)flag;
    return nullptr;
  }
  virtual ui::EventCallback MakeItemFocusLostHandler(ui::Control* row) {
    (void)row;
    return nullptr;
  }
  // 25: back into editing with |selection|.
  virtual void ResumeItemEditing(ui::Control* row, const CHARRANGE& selection) {
    (void)row, (void)selection;
  }

  // Guards.
  bool PassesContentGuard();
  bool PassesTodoListGuard();
  bool CanEditContent();
  // Personal notes always; team notes for the team's creator and managers.
  bool CanSetSelectionColor();
  bool IsContentFocused();

  // Content editing.
  void Undo();
  void Redo();
  void CopyContent();
  void CutContent();
  // The clipboard at the selection, coloured for |theme|, within |text_limit|
  // characters and the picture limit.
  void PasteContent(const NoteThemeInput& theme, int text_limit);
  // Another program's data dropped on the content editor at its character
  // |drop.at|: pasted there as the clipboard would be, the caret put there
  // first. False when the note's text may not change.
  bool DropIntoContent(const ui::RichEdit::Drop& drop);
  void ToggleBold() { ToggleEffect(0x1); }
  void ToggleItalic() { ToggleEffect(0x2); }
  void ToggleUnderline() { ToggleEffect(0x4); }
  void ToggleStrikeout() { ToggleEffect(0x8); }
  void ToggleLink();
  // A height of |size| + 4 pixels at the owner's scale; sizes below 1 are
  // ignored.
  void SetFontSize(int size);
  void SetTextColor(const std::u16string& name, bool close_menu);
  // An empty name clears the highlight.
  void SetBackColor(const std::u16string& name, bool close_menu);

  // Content menus.
  void ShowDraftMenu(ui::UiPoint point);
  void ShowSelectionQuickMenu();
  void ShowContentMenu(ui::UiPoint point);
  void ShowEmojiMenu(ui::UiPoint point);
  void ShowTextColorMenu(ui::UiPoint point);
  void ShowHighlightMenu(ui::UiPoint point);
  void ShowFontSizeMenu(ui::UiPoint point);
  // The screen point the quick bar opens at: the right-most character of
  // the selection; false when there is no text selection.
  bool GetQuickMenuAnchor(ui::UiPoint* out);

  // Menu answers.
  void RememberMenuCloser(ui::CMenuWnd* menu);
  // Ignored unless |note| is still the one shown.
  void OnDraftMenuChoice(int choice, const NoteIdInfoType& note);
  void OnQuickMenuChoice(int choice, const CHARRANGE& selection);
  void OnContentMenuChoice(int choice, const CHARRANGE& selection);
  void OnFontSizeChosen(int size, bool close_menu);
  void OnTextColorChosen(const std::u16string& name, bool close_menu);
  void OnBackColorChosen(const std::u16string& name, bool close_menu);
  void HideQuickMenuForever();

  // To-do row editors.
  void UndoItem(ui::RichEdit* editor, const ItemIdInfoType& item);
  void RedoItem(ui::RichEdit* editor, const ItemIdInfoType& item);
  void CopyItem(ui::RichEdit* editor);
  void CutItem(ui::RichEdit* editor, const ItemIdInfoType& item);
  void PasteItem(ui::RichEdit* editor, const ItemIdInfoType& item);
  void SelectAllItem(ui::RichEdit* editor);
  void ShowTodoItemDraftMenu(const ItemIdInfoType& item, ui::UiPoint point);
  void OnTodoItemDraftMenuChoice(int choice, const ItemIdInfoType& item);
  // At the cursor, only while it is over the row's description.
  void ShowTodoItemDetailMenu(ui::Control* row, const ItemIdInfoType& item);

  // The look of a note or list: the theme menu, the custom colour with a
  // live preview, and the transparency of the note windows.
  void ShowThemeMenu(const NoteIdInfoExType& note, bool show_transparency, bool centre,
                     ui::UiPoint point);
  // Stores the look; a custom colour always with alpha 0xFF.
  void ApplyNoteTheme(bool custom, int64_t colour, const std::u16string& style,
                      const std::u16string& theme, const NoteIdInfoExType& note);
  void SetTransparency(bool on, int percent);
  void OpenCustomColorPalette(int64_t colour, const NoteIdInfoExType& note,
                              const std::u16string& style);
  void OnCustomColorPreview(int64_t colour, const std::u16string& style,
                            const NoteIdInfoExType& note);
  void OnCustomColorPaletteClosed(bool ok, int64_t colour, const std::u16string& style,
                                  const NoteIdInfoExType& note);

  // Pictures and emoji. Failures show their text through ShowTip and stop
  // the rest of the request; pictures inserted before stay. With a picture
  // thread the pictures are checked, copied and thumbnailed there and go in
  // when they come, where they were asked for.
  void InsertImagesAtSelection();
  void InsertImagesAtRange(const CHARRANGE& range);
  void OnInsertImagesDialogClosed(bool ok, const std::vector<std::u16string>& paths,
                                  const NoteIdInfoType& note, const CHARRANGE& range);
  void InsertImageFiles(const std::vector<std::u16string>& paths, const NoteIdInfoType& note,
                        const CHARRANGE& range);
  void OnContentMenuEmoji(const std::u16string& name);
  void InsertEmoji(const std::u16string& name);
  void InsertImagesIntoTodoItem(ui::Control* row, const CHARRANGE& range);
  void OnTodoItemInsertImagesDialogClosed(bool ok, const std::vector<std::u16string>& paths,
                                          const NoteIdInfoExType& list, const ItemIdInfoType& item,
                                          const CHARRANGE& range);
  // Each picture on a line of its own; false at the first failure.
  bool InsertImageFilesIntoTodoItem(const std::vector<std::u16string>& paths, ui::RichEdit* editor,
                                    const CHARRANGE& range);

 protected:
  // The content rich edit when the guard passes, editing is allowed
  // (|need_edit|) and it has the focus; else null.
  ui::RichEdit* FocusedContentEditor(bool need_edit);
  // The to-do row checks: guard, item menu closed, focused editor and, for
  // changes (|change|), the item-operation check.
  bool PrepareItemEdit(ui::RichEdit* editor, const ItemIdInfoType& item, bool change);
  void ShowContentMenuOf(NoteContentMenus::Kind kind, ui::UiPoint point,
                         NoteContentMenuClosures closures);
  // The shown and closed closures only.
  NoteContentMenuClosures ShownClosedClosures();
  NoteContentMenuClosures MenuClosures();
  // Paste of the quick bar and the content menu: the shown note's limit.
  void PasteIntoShownNote();
  using PasteInserter = RichEditPasteInserter;
  // The clipboard into |editor| through |insert|; a picture refused shows
  // why (its size, or "粘贴图片失败"), as does one the editor could not take.
  void PasteInto(ui::RichEdit* editor, bool with_styles, const PasteInserter& insert,
                 platform::Clipboard* from = nullptr);
  // The note content's paste into |edit|, from |from| (the clipboard when
  // none).
  void PasteContentFrom(ui::RichEdit* edit, const NoteThemeInput& theme, int text_limit,
                        platform::Clipboard* from = nullptr);
  // Colours and font size applied to the selection.
  void AddFormatClosures(NoteContentMenuClosures* closures);
  // Colours picked as the toolbar's defaults.
  NoteContentMenuClosures::ColorCallback PickTextColor();
  NoteContentMenuClosures::ColorCallback PickBackColor();
  void ToggleEffect(uint32_t effect);
  void ApplyCharFormat(ui::RichEdit* edit, const std::function<void(CHARFORMAT2W*)>& change);
  void ShowInsertImagesDialog(const NoteIdInfoType& note, const CHARRANGE& range);
  void ShowTodoItemInsertImagesDialog(ui::Control* row, const NoteIdInfoExType& list,
                                      const ItemIdInfoType& item, const CHARRANGE& range);
  // The file dialog for pictures, its title and filter in the dialog
  // language; |on_done| gets the chosen paths.
  void ShowImagesDialog(std::function<void(bool, const std::vector<std::u16string>&)> on_done);
  // What StoreImageFiles answered for |wanted| files, at the selection, each
  // after the one before; false when not all went in (none came: the work
  // failed).
  bool InsertStoredImages(ui::RichEdit* edit, const std::vector<ImageStoreOutcome>& stored,
                          size_t wanted, bool break_before);
  bool InsertOneImage(ui::RichEdit* edit, const ImageStoreOutcome& stored, bool break_before);
  void OnInsertImageFailed();
};

}  // namespace zettrapad
