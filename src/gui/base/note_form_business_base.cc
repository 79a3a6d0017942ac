/*
 * Carries out the editing commands and menus of the note a desktop window shows, and of its to-do
 * rows. A command passes a guard on the note's kind, a permission check if it changes something,
 * and then sends messages to the focused rich edit. A menu works in two steps: a Show method packs
 * weak callbacks into closures for the one registered NoteContentMenus, and the choice comes back
 * later to a handler, which often guards again because the window may show another note by then.
 * With no menus registered, nothing opens.
 */
#include "src/gui/base/note_form_business_base.h"

#include <utility>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/window/monitor.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/display_text_utils.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/pasted_image_intake.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"

namespace zettrapad {
namespace {

// Note operation kind: change the note's content.
using gui_shortcuts::kChangeContent;
// Item operation kind: change the item's content.
using gui_shortcuts::kChangeItem;
constexpr UINT kMenuCloseCode = 1;
using gui_shortcuts::kReadFailed;

// The one holder that all windows share. Being a local static, it is built at its first use and
// does not depend on the order in which other globals start.
std::unique_ptr<NoteContentMenus>& ContentMenus() {
  static std::unique_ptr<NoteContentMenus> menus;
  return menus;
}

// 0xAARRGGBB to the rich edit's 0x00BBGGRR.
COLORREF ToColorRef(uint32_t argb) {
  // The alpha byte is dropped and red and blue change places: 0xFF112233 gives 0x11 | 0x2200 |
  // 0x330000, which is 0x00332211.
  return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// With only a caret and nothing selected, cpMin equals cpMax.
CHARRANGE GetSelection(ui::RichEdit* edit) {
  CHARRANGE range;
  edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

}  // namespace

bool HasNoteContentMenus() { return ContentMenus() != nullptr; }

// The former set is destroyed here. An empty pointer leaves the windows without content menus, and
// HasNoteContentMenus then answers false.
void SetNoteContentMenus(std::unique_ptr<NoteContentMenus> menus) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ContentMenus() = std::move(menus);
}

// Starts from the application's default text colour and replaces it only when the theme yields a
// choice. The text counts as light when that choice is the dark theme's text colour.
NotePasteColors PickNoteDefaultTextColor(int scale, const NoteThemeInput& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NotePasteColors colors;
  colors.theme_text_color = gAppConstants->default_content_text_color;
  std::u16string chosen;
  if (ChooseNoteDefaultTextColor(scale, theme.custom_theme, theme.custom_bg_color,
                                 theme.custom_style, theme.theme, &chosen)) {
    colors.theme_color = true;
    colors.light_text = chosen == gAppConstants->theme_text_color_dark;
    colors.theme_text_color = chosen;
  }
  return colors;
}

// The name is looked up through the window but below |box|, so the box must already be attached to
// one. A detached box, a control that is no box, or a child of another type gives null.
ui::RichEdit* NoteFormBusinessBase::FindContentRichEditIn(ui::Control* box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* parent = dynamic_cast<ui::Box*>(box);
  if (!parent || !parent->GetWindow()) return nullptr;
  return dynamic_cast<ui::RichEdit*>(
      parent->GetWindow()->FindSubControlByName(parent, u"re_content"));
}

// The gate of the note content commands: a real note of the normal kind. A virtual entry is
// refused whatever its kind, and is_none is tested first because the other fields mean nothing
// without a note.
bool NoteFormBusinessBase::PassesContentGuard() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref = GetCurrentNoteRef();
  return !ref.is_none && !ref.note_ex.is_virtual &&
         ref.note_ex.note.note_type == gAppConstants->note_type_normal;
}

// Unlike the content guard this lets virtual entries in, so the kind is taken from whichever of
// the two ids the entry uses.
bool NoteFormBusinessBase::PassesTodoListGuard() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref = GetCurrentNoteRef();
  if (ref.is_none) return false;
  const std::u16string& kind =
      ref.note_ex.is_virtual ? ref.note_ex.virtual_note.note_type : ref.note_ex.note.note_type;
  return kind == gAppConstants->note_type_todo;
}

// The limit check gets a message context and may tell the user why it refuses, so call this when a
// change is really being attempted, not to find out quietly whether one would be allowed.
bool NoteFormBusinessBase::CanEditContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return false;
  NoteMoveTargetInfoType request;
  MakeNoteMoveTarget(&request, kChangeContent, GetCurrentNoteRef().note_ex);
  return GetWindowLimitChecks().CheckNoteOperation(request, MakeMessageContext());
}

// A personal note may always be coloured; in a team note the role must be creator or manager. A
// role that cannot be read counts as a refusal.
bool NoteFormBusinessBase::CanSetSelectionColor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return false;
  const NoteIdInfoType note = GetCurrentNoteRef().note_ex.note;
  if (!note.is_team) return true;
  std::u16string role;
  if (!GetMyTeamRole(note.team_id, &role)) return false;
  return role == gAppConstants->team_role_creater || role == gAppConstants->team_role_manager;
}

bool NoteFormBusinessBase::IsContentFocused() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = GetContentRichEdit();
  return edit && edit->IsFocused();
}

// The common entry of the content commands; null means the command should do nothing. Permission
// is checked before the focus, so a refusal can be reported even while the caret is elsewhere.
ui::RichEdit* NoteFormBusinessBase::FocusedContentEditor(bool need_edit) {
  if (!PassesContentGuard()) return nullptr;
  if (need_edit && !CanEditContent()) return nullptr;
  ui::RichEdit* edit = GetContentRichEdit();
  return edit && edit->IsFocused() ? edit : nullptr;
}

void NoteFormBusinessBase::TakeCaretInContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = GetContentRichEdit()) edit->SetFocus();
}

void NoteFormBusinessBase::Undo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = FocusedContentEditor(true)) {
    // The toolbar is refreshed after the message, since the text and formats it reflects may have
    // changed.
    edit->SendMessage(EM_UNDO);
    UpdateEditToolbar();
  }
}

void NoteFormBusinessBase::Redo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = FocusedContentEditor(true)) {
    edit->SendMessage(EM_REDO);
    UpdateEditToolbar();
  }
}

// Asks for the focus but not for the right to edit, so copying also works in a note the user may
// only read.
void NoteFormBusinessBase::CopyContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = FocusedContentEditor(false);
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  if (edit && clipboard) CopyRichEditSelectionWithStyles(*clipboard, edit, 96, GetOwnerScale());
}

void NoteFormBusinessBase::CutContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = FocusedContentEditor(true);
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  // Without a clipboard nothing is deleted either, so a cut cannot lose the text that way.
  if (!edit || !clipboard) return;
  CopyRichEditSelectionWithStyles(*clipboard, edit, 96, GetOwnerScale());
  // Deletes the selection after it was copied; the other order would leave nothing to copy. The 1
  // makes the deletion undoable.
  edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u""));
}

void NoteFormBusinessBase::PasteContent(const NoteThemeInput& theme, int text_limit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = FocusedContentEditor(true)) PasteContentFrom(edit, theme, text_limit);
}

// Makes no checks of its own: the caller must already have passed the guard and the permission
// check. Colours and limit are captured by value, so the inserter does not depend on this call's
// arguments.
void NoteFormBusinessBase::PasteContentFrom(ui::RichEdit* edit, const NoteThemeInput& theme,
                                            int text_limit, platform::Clipboard* from) {
  const NotePasteColors colors = PickNoteDefaultTextColor(GetOwnerScale(), theme);
  PasteInto(
      edit, true,
      [colors, text_limit](const std::vector<PasteElement>& elements, PasteTarget& target,
                           const LimitCheckContext& context) {
        return InsertPastedNoteContent(elements, target, colors, text_limit, context);
      },
      from);
}

bool NoteFormBusinessBase::DropIntoContent(const ui::RichEdit::Drop& drop) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = GetContentRichEdit();
  // The checks of a key typed: a locked or read-only note says why.
  if (!edit || !CanEditContent()) return false;
  int limit = 0;
  // Read before the focus or the caret moves, so a failed read leaves the editor as it was.
  if (!GetContentTextLimit(&limit)) {
    ShowTip(kReadFailed);
    return false;
  }
  // Taken as a paste of what it carries: a file list, else its text.
  platform::ClipboardContent carried;
  // A drop that carries both files and text is taken as files alone.
  if (drop.uris.empty()) {
    carried.text = drop.text;
  } else {
    carried.uris = drop.uris;
  }
  // A clipboard held in memory sends the drop down the ordinary paste path while the user's own
  // clipboard keeps its contents.
  platform::MemoryClipboard dropped;
  if (!dropped.Write(carried)) return false;
  edit->SetFocus();
  // An empty selection at the drop point: the paste goes in there and does not replace what was
  // selected before.
  edit->SetSel(drop.at, drop.at);
  PasteContentFrom(edit, GetShownNoteTheme(), limit, &dropped);
  return true;
}

// Serves the menus' paste commands. The limit is read first, and a failed read shows a tip instead
// of pasting without one.
void NoteFormBusinessBase::PasteIntoShownNote() {
  int limit = 0;
  if (!GetContentTextLimit(&limit)) return ShowTip(kReadFailed);
  PasteContent(GetShownNoteTheme(), limit);
}

// The paste path that note content and to-do rows share; they differ in |with_styles| and in
// |insert|. A null |from| means the system clipboard. No guard runs here, so callers check first.
void NoteFormBusinessBase::PasteInto(ui::RichEdit* editor, bool with_styles,
                                     const PasteInserter& insert, platform::Clipboard* from) {
  platform::Clipboard* clipboard = from ? from : platform::Clipboard::Get();
  if (!clipboard) return;
  const std::u16string folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  const AppConfig& config = Runtime::GetInstance().app_config();
  RichEditPasteTarget::Options options;
  options.scale_percent = GetOwnerScale();
  options.image_folder = folder;
  options.font = NoteFontSetting{config.font_name, config.font_size};
  const LimitCheckContext context{
      true, GetOwnerMonitor(),
      ToWeakCallback([this](const std::u16string& text) { ShowTip(text); })};
  // A paste whose pictures come late goes into the note or item it was asked
  // for, and is handed over as at a loss of the focus when that came first.
  RichEditPasteHooks hooks;
  // Copied now, so the later check compares with the note shown when the paste was asked for. If
  // the user pastes into note A and turns to B before the picture arrives, the ids differ and it
  // is not wanted; back on A it is.
  const NoteIdInfoExType note = GetCurrentNoteRef().note_ex;
  // Not the edit's read-only mode: the note leaves its editing at the loss of
  // the focus, and a picture that comes after goes in all the same.
  hooks.still_wanted = ToWeakCallback([this, note] {
    const NoteRefInfoType ref = GetCurrentNoteRef();
    return !ref.is_none && IsSameNoteIdInfoEx(ref.note_ex, note);
  });
  hooks.after_late = [editor] {
    if (!editor->IsFocused()) editor->SendEvent(ui::kEventKillFocus);
  };
  hooks.picture_refused = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  PasteIntoField(*clipboard, editor, options, with_styles, context, insert, std::move(hooks));
}

// Reads the selection's format, lets |change| alter it and writes it back. The mask read marks the
// attributes that are uniform over the selection, so mixed ones stay untouched on the way back.
// |change| must therefore set the mask bit of whatever it alters, or the control ignores the new
// value.
void NoteFormBusinessBase::ApplyCharFormat(ui::RichEdit* edit,
                                           const std::function<void(CHARFORMAT2W*)>& change) {
  CHARFORMAT2W format;
  edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  change(&format);
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void NoteFormBusinessBase::ToggleEffect(uint32_t effect) {
  ui::RichEdit* edit = FocusedContentEditor(true);
  if (!edit) return;
  // One value serves as mask and effect, because the rich edit gives bold, italic, underline and
  // strikeout the same bit in both. With bold 1 and italic 2 both on, toggling bold gives 3 ^ 1 =
  // 2, and italic stays.
  ApplyCharFormat(edit, [effect](CHARFORMAT2W* f) {
    f->dwMask |= effect;
    f->dwEffects ^= effect;
  });
}

void NoteFormBusinessBase::ToggleLink() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = FocusedContentEditor(true);
  if (!edit) return;
  ApplyCharFormat(edit, [](CHARFORMAT2W* f) {
    f->dwMask |= CFM_LINK;
    f->dwEffects ^= CFE_LINK;
  });
  // Without ENM_LINK the control reports no mouse events over links. It is added to the current
  // mask, as setting it alone would switch off the other notifications, and it stays set when the
  // link is toggled off again.
  LRESULT mask = edit->SendMessage(EM_GETEVENTMASK);
  edit->SendMessage(EM_SETEVENTMASK, 0, mask | ENM_LINK);
}

void NoteFormBusinessBase::SetFontSize(int size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A size row whose label holds no number gives 0.
  if (size < 1) return;
  ui::RichEdit* edit = FocusedContentEditor(true);
  if (!edit) return;
  // The kit works in logical pixels: 96 per inch before the window's scale.
  int twips = PixelsToTwips(GetOwnerScale(), 96, size + 4);
  // yHeight takes twips, twentieths of a point, hence the conversion from pixels above.
  ApplyCharFormat(edit, [twips](CHARFORMAT2W* f) {
    f->dwMask |= CFM_SIZE;
    f->yHeight = twips;
  });
}

void NoteFormBusinessBase::SetTextColor(const std::u16string& name, bool close_menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  // Done before the permission and focus checks, so the menu goes away even when the colour is
  // then not applied.
  if (close_menu) CloseOpenContentMenu();
  ui::RichEdit* edit = FocusedContentEditor(true);
  if (!edit) return;
  COLORREF color = ToColorRef(ui::GlobalManager::GetTextColor(name));
  // Automatic colour has to be cleared along with setting the new one: while CFE_AUTOCOLOR is on,
  // the control uses the system text colour and ignores crTextColor.
  ApplyCharFormat(edit, [color](CHARFORMAT2W* f) {
    f->dwMask |= CFM_COLOR;
    f->dwEffects &= ~CFE_AUTOCOLOR;
    f->crTextColor = color;
  });
}

void NoteFormBusinessBase::SetBackColor(const std::u16string& name, bool close_menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  if (close_menu) CloseOpenContentMenu();
  ui::RichEdit* edit = FocusedContentEditor(true);
  if (!edit) return;
  // An empty |name| asks for no highlight. The name can be captured by reference because
  // ApplyCharFormat runs the change before it returns.
  ApplyCharFormat(edit, [&name](CHARFORMAT2W* f) {
    f->dwMask |= CFM_BACKCOLOR;
    if (name.empty()) {
      // Automatic: no highlight, never a black one.
      f->dwEffects |= CFE_AUTOBACKCOLOR;
      f->crBackColor = 0;
    } else {
      // As with the text colour, the automatic flag would override crBackColor if it stayed set.
      f->dwEffects &= ~CFE_AUTOBACKCOLOR;
      f->crBackColor = ToColorRef(ui::GlobalManager::GetTextColor(name));
    }
  });
}

// The least a menu needs, telling the window when it opened and when it closed. The draft menus
// and the item detail use just this pair.
NoteContentMenuClosures NoteFormBusinessBase::ShownClosedClosures() {
  NoteContentMenuClosures closures;
  closures.on_closed = MakeMenuClosedCallback();
  closures.on_shown = MakeMenuOpenedCallback();
  return closures;
}

// Adds to that pair the hook that hands over the created menu, so the window keeps a way of
// closing it later.
NoteContentMenuClosures NoteFormBusinessBase::MenuClosures() {
  NoteContentMenuClosures closures = ShownClosedClosures();
  closures.on_created = ToWeakCallback([this](ui::CMenuWnd* menu) { RememberMenuCloser(menu); });
  return closures;
}

// These colours go straight to the selection. The closures from PickTextColor and PickBackColor
// differ: they also store the colour as the user's default.
void NoteFormBusinessBase::AddFormatClosures(NoteContentMenuClosures* closures) {
  closures->apply_text_color =
      ToWeakCallback([this](const std::u16string& name, bool close) { SetTextColor(name, close); });
  closures->apply_back_color =
      ToWeakCallback([this](const std::u16string& name, bool close) { SetBackColor(name, close); });
  closures->font_size =
      ToWeakCallback([this](int size, bool close) { OnFontSizeChosen(size, close); });
}

NoteContentMenuClosures::ColorCallback NoteFormBusinessBase::PickTextColor() {
  return ToWeakCallback(
      [this](const std::u16string& name, bool close) { OnTextColorChosen(name, close); });
}

NoteContentMenuClosures::ColorCallback NoteFormBusinessBase::PickBackColor() {
  return ToWeakCallback(
      [this](const std::u16string& name, bool close) { OnBackColorChosen(name, close); });
}

// Callers have already closed the open menu by now, so with none registered the result is simply
// no menu.
void NoteFormBusinessBase::ShowContentMenuOf(NoteContentMenus::Kind kind, ui::UiPoint point,
                                             NoteContentMenuClosures closures) {
  if (ContentMenus()) ContentMenus()->Open(kind, point, GetOwnerScale(), closures);
}

bool NoteFormBusinessBase::GetQuickMenuAnchor(ui::UiPoint* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit) return false;
  LRESULT type = edit->SendMessage(EM_SELECTIONTYPE);
  // An embedded object selected alone carries neither flag, so it gets no quick menu.
  if (!(type & (SEL_TEXT | SEL_MULTICHAR))) return false;
  CHARRANGE range = GetSelection(edit);
  if (range.cpMin >= range.cpMax) return false;
  // Looks for the rightmost point of the selection. cpMax is included because its position is the
  // right edge of the last selected character. The strict comparison keeps the first of equal
  // points: (10, 20), (60, 20), (60, 40) gives (60, 20).
  ui::UiPoint best{0, 0};
  for (LONG cp = range.cpMin; cp <= range.cpMax; ++cp) {
    POINTL pt;
    edit->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), cp);
    if (pt.x > best.x) best = ui::UiPoint{static_cast<int>(pt.x), static_cast<int>(pt.y)};
  }
  ScaleFormBase* owner = GetOwnerWindow();
  // Character positions are relative to the window, while the menu wants a screen point: (60, 20)
  // in a window at (300, 100) becomes (360, 120). Without an owner the point stays relative.
  if (owner) {
    ui::UiRect pos = owner->GetPos();
    best.x += pos.left;
    best.y += pos.top;
  }
  *out = best;
  return true;
}

void NoteFormBusinessBase::ShowDraftMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  const NoteIdInfoType note = GetCurrentNoteRef().note_ex.note;
  NoteContentMenuClosures closures = ShownClosedClosures();
  // The note is bound in at opening time, which lets OnDraftMenuChoice compare it with the note
  // shown when the choice arrives.
  closures.on_choice =
      ToWeakCallback([this, note](int choice) { OnDraftMenuChoice(choice, note); });
  ShowContentMenuOf(NoteContentMenus::Kind::kDraft, point, closures);
}

void NoteFormBusinessBase::OnDraftMenuChoice(int choice, const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A choice that arrives after the window moved to another note is stale.
  if (!PassesContentGuard() || !IsSameNoteId(GetCurrentNoteRef().note_ex.note, note)) return;
  switch (choice) {
    case kDraftShowOriginal:
      ShowNoteOriginal(note);
      break;
    case kDraftDiscard:
      DiscardNoteDraft(note);
      break;
    case kDraftRetryUpload:
      RetryNoteDraftUpload(note);
      break;
    default:
      break;
  }
}

void NoteFormBusinessBase::ShowSelectionQuickMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  // Closed before the settings and the selection are looked at, so a bar left from an earlier
  // selection goes away even when no new one opens.
  CloseOpenContentMenu();
  // Both switches must be on: the stored setting, which the hide-forever choice turns off, and the
  // armed flag, which hiding until restart clears.
  if (GlobalConfig::GetInstance().normal_note_quickly_menu_onoff != gAppConstants->setting_on ||
      !IsQuickMenuArmed()) {
    return;
  }
  ui::UiPoint anchor;
  if (!GetQuickMenuAnchor(&anchor)) return;
  NoteContentMenuClosures closures = MenuClosures();
  // The selection is read when the choice comes, since the bar can stay open while the selection
  // changes. If the editor is gone by then, a default range is passed.
  closures.on_choice = ToWeakCallback([this](int choice) {
    ui::RichEdit* edit = GetContentRichEdit();
    OnQuickMenuChoice(choice, edit ? GetSelection(edit) : CHARRANGE());
  });
  AddFormatClosures(&closures);
  closures.pick_text_color = PickTextColor();
  closures.pick_back_color = PickBackColor();
  ShowContentMenuOf(NoteContentMenus::Kind::kQuick, anchor, closures);
}

void NoteFormBusinessBase::ShowContentMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  CloseOpenContentMenu();
  // Taken before the menu opens and bound by value into the choice callback, so that inserting
  // images still knows where the user asked for them.
  CHARRANGE selection = GetSelection(edit);
  NoteContentMenuClosures closures = MenuClosures();
  closures.on_choice =
      ToWeakCallback([this, selection](int choice) { OnContentMenuChoice(choice, selection); });
  AddFormatClosures(&closures);
  closures.emoji = ToWeakCallback([this](const std::u16string& name) { OnContentMenuEmoji(name); });
  ShowContentMenuOf(NoteContentMenus::Kind::kContent, point, closures);
}

void NoteFormBusinessBase::ShowEmojiMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The right to edit is checked before opening, so a refusal comes before the user has picked an
  // emoji. The colour and size menus open without it and leave the check to the choice.
  if (!PassesContentGuard() || !CanEditContent()) return;
  CloseOpenContentMenu();
  NoteContentMenuClosures closures = MenuClosures();
  closures.emoji = ToWeakCallback([this](const std::u16string& name) { InsertEmoji(name); });
  ShowContentMenuOf(NoteContentMenus::Kind::kEmoji, point, closures);
}

void NoteFormBusinessBase::ShowTextColorMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  NoteContentMenuClosures closures = MenuClosures();
  // Opens even for someone who may not colour the selection, because the choice still sets the
  // default text colour.
  closures.pick_text_color = PickTextColor();
  ShowContentMenuOf(NoteContentMenus::Kind::kTextColor, point, closures);
}

void NoteFormBusinessBase::ShowHighlightMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  NoteContentMenuClosures closures = MenuClosures();
  closures.pick_back_color = PickBackColor();
  ShowContentMenuOf(NoteContentMenus::Kind::kHighlight, point, closures);
}

void NoteFormBusinessBase::ShowFontSizeMenu(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  CloseOpenContentMenu();
  NoteContentMenuClosures closures = MenuClosures();
  // The close flag is dropped, so a size chosen here changes the selection without asking for the
  // menu to be closed.
  closures.font_size = ToWeakCallback([this](int size, bool) { SetFontSize(size); });
  ShowContentMenuOf(NoteContentMenus::Kind::kFontSize, point, closures);
}

void NoteFormBusinessBase::RememberMenuCloser(ui::CMenuWnd* menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!menu) return;
  // The callback is tied to the menu's lifetime, not the window's: once the menu is destroyed, a
  // kept closer does nothing, so a menu that closes by itself need not be unregistered.
  SetOpenContentMenuCloser(menu->ToWeakCallback([menu] { menu->Close(kMenuCloseCode); }));
}

void NoteFormBusinessBase::OnQuickMenuChoice(int choice, const CHARRANGE&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  // Clipboard and format choices leave the bar open so that several can follow each other; only
  // the two hide choices close it.
  switch (choice) {
    case kQuickCopy:
      CopyContent();
      break;
    case kQuickCut:
      CutContent();
      break;
    case kQuickPaste:
      PasteIntoShownNote();
      break;
    case kQuickLink:
      ToggleLink();
      break;
    case kQuickBold:
      ToggleBold();
      break;
    case kQuickStrikeout:
      ToggleStrikeout();
      break;
    case kQuickItalic:
      ToggleItalic();
      break;
    case kQuickUnderline:
      ToggleUnderline();
      break;
    case kQuickHideUntilRestart:
      CloseOpenContentMenu();
      // Changes the flag for this run only; the stored setting stays on, so the bar can return
      // after a restart.
      SetQuickMenuArmed(false);
      break;
    case kQuickHideForever:
      CloseOpenContentMenu();
      HideQuickMenuForever();
      break;
    default:
      break;
  }
}

void NoteFormBusinessBase::HideQuickMenuForever() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowCommonReconfirm(u"您可以在设置中重新显示该窗口", u"知道了", false, nullptr);
  // Saved at once: the notice does not wait for the user.
  GlobalConfig::GetInstance().SetNormalNoteQuickMenu(false);
}

void NoteFormBusinessBase::OnContentMenuChoice(int choice, const CHARRANGE& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesContentGuard()) return;
  // Formatting keeps the quick bar or sub-menu that may be open.
  bool keeps_menu = choice >= kContentSelectAll && choice <= kContentUnderline;
  // The test above relies on the order of the enum: each value from kContentSelectAll to
  // kContentUnderline keeps the menu, so an entry added between them would keep it too.
  if (!keeps_menu) CloseOpenContentMenu();
  // Answered before the focus test, because the help page needs no editor.
  if (choice == kContentAboutHotkey) return OpenHelpPage();
  ui::RichEdit* edit = GetContentRichEdit();
  if (!edit || !edit->IsFocused()) return;
  switch (choice) {
    case kContentCopy:
      CopyContent();
      break;
    case kContentCut:
      CutContent();
      break;
    case kContentPaste:
      PasteIntoShownNote();
      break;
    case kContentSelectAll: {
      // From 0 to -1 is the rich edit's way of naming the whole text, whatever its length.
      CHARRANGE all{0, -1};
      edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
      break;
    }
    case kContentBold:
      ToggleBold();
      break;
    case kContentStrikeout:
      ToggleStrikeout();
      break;
    case kContentItalic:
      ToggleItalic();
      break;
    case kContentUnderline:
      ToggleUnderline();
      break;
    case kContentInsertImages:
      // At the selection the menu opened on, not the one the pointer left.
      InsertImagesAtRange(selection);
      break;
    case kContentLink:
      ToggleLink();
      break;
    default:
      break;
  }
}

void NoteFormBusinessBase::OnFontSizeChosen(int size, bool close_menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Closes even if the size is then refused, as SetFontSize does with 0.
  if (close_menu) CloseOpenContentMenu();
  SetFontSize(size);
}

void NoteFormBusinessBase::OnTextColorChosen(const std::u16string& name, bool close_menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (close_menu) CloseOpenContentMenu();
  // The role decides only about colouring the selection. The default colour is changed in either
  // case, so a plain member of a team who picks red gets a new default while the shared text keeps
  // its colour.
  if (CanSetSelectionColor()) SetTextColor(name, close_menu);
  ModifySelectedTextDefaultColor(
      ToWeakCallback([this, name](bool ok, const std::u16string& message) {
        // The shown default follows only a successful save; after a failure the old one stays and
        // the message is shown.
        ok ? ShowDefaultTextColor(name) : ShowTip(message);
      }),
      name);
}

void NoteFormBusinessBase::OnBackColorChosen(const std::u16string& name, bool close_menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (close_menu) CloseOpenContentMenu();
  // Split as for the text colour: the highlight on the selection depends on the role, the saved
  // default does not.
  if (CanSetSelectionColor()) SetBackColor(name, close_menu);
  ModifySelectedTextDefaultBgColor(
      ToWeakCallback([this, name](bool ok, const std::u16string& message) {
        ok ? ShowDefaultBackColor(name) : ShowTip(message);
      }),
      name);
}

// The gate of the to-do row commands, the counterpart of FocusedContentEditor. The open item menu
// closes once the list guard has passed, even if the command is then refused. With |change| false
// the permission check is skipped and |item| is not looked at, which is why copying and selecting
// all pass an empty id.
bool NoteFormBusinessBase::PrepareItemEdit(ui::RichEdit* editor, const ItemIdInfoType& item,
                                           bool change) {
  if (!PassesTodoListGuard()) return false;
  CloseOpenItemMenu();
  if (!editor || !editor->IsFocused()) return false;
  if (!change) return true;
  ItemIdInfoExType ex{gAppConstants->note_type_todo, item};
  ItemOperationInfoType request;
  MakeItemOperation(&request, kChangeItem, ex);
  return GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext());
}

void NoteFormBusinessBase::UndoItem(ui::RichEdit* editor, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (PrepareItemEdit(editor, item, true)) editor->SendMessage(EM_UNDO);
}

void NoteFormBusinessBase::RedoItem(ui::RichEdit* editor, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (PrepareItemEdit(editor, item, true)) editor->SendMessage(EM_REDO);
}

void NoteFormBusinessBase::CopyItem(ui::RichEdit* editor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  if (PrepareItemEdit(editor, ItemIdInfoType(), false) && clipboard) {
    CopyRichEditSelection(*clipboard, editor);
  }
}

void NoteFormBusinessBase::CutItem(ui::RichEdit* editor, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  if (PrepareItemEdit(editor, item, true) && clipboard) CutRichEditSelection(*clipboard, editor);
}

void NoteFormBusinessBase::PasteItem(ui::RichEdit* editor, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Pasted without styles, and through an inserter that gets no theme colours or text limit from
  // here, unlike a paste into note content.
  if (PrepareItemEdit(editor, item, true)) PasteInto(editor, false, &InsertPastedTodoContent);
}

void NoteFormBusinessBase::SelectAllItem(ui::RichEdit* editor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PrepareItemEdit(editor, ItemIdInfoType(), false)) return;
  CHARRANGE all{0, -1};
  editor->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
}

void NoteFormBusinessBase::ShowTodoItemDraftMenu(const ItemIdInfoType& item, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!PassesTodoListGuard()) return;
  NoteIdInfoExType owner;
  // The owner's id is not used further: the read tests that the item still leads to a note, and a
  // failure gives a tip in place of the menu.
  if (!GetTodoItemNoteIdEx(item, &owner)) return ShowTip(kReadFailed);
  CloseOpenContentMenu();
  NoteContentMenuClosures closures = ShownClosedClosures();
  closures.on_choice =
      ToWeakCallback([this, item](int choice) { OnTodoItemDraftMenuChoice(choice, item); });
  ShowContentMenuOf(NoteContentMenus::Kind::kTodoItemDraft, point, closures);
}

void NoteFormBusinessBase::OnTodoItemDraftMenuChoice(int choice, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Works on the item bound in when the menu opened, whichever note the window shows by now.
  // Choices other than these three are ignored.
  switch (choice) {
    case kDraftShowOriginal:
      ShowTodoItemOriginal(item);
      break;
    case kDraftDiscard:
      DiscardTodoItemDraft(item);
      break;
    case kDraftRetryUpload:
      RetryTodoItemDraftUpload(item);
      break;
    default:
      break;
  }
}

void NoteFormBusinessBase::ShowTodoItemDetailMenu(ui::Control* row, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* parent = dynamic_cast<ui::Box*>(row);
  if (!parent || !parent->GetWindow()) return;
  ui::Control* description =
      parent->GetWindow()->FindSubControlByName(parent, u"hbox_description_info");
  // A row whose description line is hidden has no detail to open, so the click passes without a
  // tip.
  if (!description || !description->IsVisible()) return;
  const ui::UiPoint cursor = ui::GetCursorPos();
  ui::UiPoint client = cursor;
  ui::UiRect line = description->GetPosWithScrollOffset();
  // The two points move in opposite directions: the cursor into window coordinates for the hit
  // test, the line onto the screen for placing the popup. With the window at (300, 100), a cursor
  // at (360, 120) is tested as (60, 20).
  if (ScaleFormBase* owner = GetOwnerWindow()) {
    const ui::UiRect pos = owner->GetPos();
    client.x -= pos.left;
    client.y -= pos.top;
    line.Offset(pos.left, pos.top);
  }
  // The rectangle is asked for again because |line| may already have been shifted onto the screen.
  if (!description->GetPosWithScrollOffset().IsPointIn(client)) return;
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item, &data)) return ShowTip(kReadFailed);
  DateIdInfo date = GetTodayDate();
  // The detail is built for today unless the item repeats, is neither done nor closed, and has
  // people to notify; then the date of the user's own assignment is used.
  if (HasTodoItemRepeat(data) && !IsSettingOn(data.done) && !IsSettingOn(data.closed) &&
      !data.notify_user_ids.empty()) {
    date = GetMyAssignmentDate(data);
  }
  TodoItemDetailInfo detail;
  if (!BuildTodoItemDetailInfoOfItem(data, date, &detail)) return ShowTip(kReadFailed);
  // By now the data and the detail have both been read, so a popup never opens on an item that
  // failed to load.
  if (ContentMenus()) {
    ContentMenus()->OpenTodoItemDetail(cursor, line, GetOwnerScale(), data, detail,
                                       ShownClosedClosures());
  }
}

}  // namespace zettrapad
