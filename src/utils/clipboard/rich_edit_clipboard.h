// Copy, cut and paste of the program's rich edits: the selection goes out in
// every clipboard format, a paste comes in through the field's limits.
// UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/richedit/rich_edit.h"
#include "platform/clipboard/clipboard.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/paste_inserters.h"
#include "src/utils/rich/note_font.h"

namespace zettrapad {

// Places the selection's payloads on |clipboard|. False when the clipboard
// could not be taken.
bool CopyRichEditSelection(platform::Clipboard& clipboard, ui::RichEdit* edit);
// The same, with styles in the own JSON, measured at |dpi_y| and the
// window's |scale_percent|.
bool CopyRichEditSelectionWithStyles(platform::Clipboard& clipboard, ui::RichEdit* edit, int dpi_y,
                                     int scale_percent);
// Copies, then deletes the selection as one undoable step; a selection that
// could not be copied is kept.
bool CutRichEditSelection(platform::Clipboard& clipboard, ui::RichEdit* edit);

// Puts the clipboard installed at the time behind every rich edit's own copy,
// cut and paste (its keys and WM_COPY, WM_CUT, WM_PASTE): a copy places the
// selection as CopyRichEditSelection does, a paste takes the text.
void InstallRichEditClipboard();

// What a window adds to a paste into one of its edits.
struct RichEditPasteHooks {
  // A paste whose pictures come late goes in only while this answers true
  // (the window's own checks: the same note shown, the field still open).
  std::function<bool()> still_wanted;
  // Runs after a late paste went in: a field that hands its content over
  // when it loses the focus does so when it no longer has it.
  std::function<void()> after_late;
  // Some pasted picture was refused (both at once and late), told with
  // |text|: its size when that was refused ("STRING_TIP_IMAGE_OVER_SIZE"),
  // else "粘贴图片失败".
  std::function<void(const std::u16string& text)> picture_refused;
  // Asked before any picture of the paste is stored, with its elements (the
  // pictures' not yet taken in): false when the field's limits refuse the
  // paste (having said so), which then stores nothing. Unset: all are stored.
  std::function<bool(const std::vector<PasteElement>& elements)> fits;
};

// Reads the clipboard (with styles or without) and inserts into |edit| by
// |insert|, which goes at the selection. A paste holding pictures returns at
// once when the picture thread takes them: their check, copy and thumbnail
// run there, and the paste goes in when they are done, in place of the
// selection it was asked for; text typed meanwhile stays after it, and the
// caret where the user left it. A late paste is dropped with |edit| (and
// the window), when the edit's text was replaced meanwhile, or when
// |hooks.still_wanted| says no. Without a picture thread, or without
// pictures, all of it runs here. True when anything was inserted, or is to
// come.
bool PasteIntoRichEdit(platform::Clipboard& clipboard, ui::RichEdit* edit,
                       const PastedImageIntake& intake, bool styled, PasteInsertCallback insert,
                       RichEditPasteHooks hooks = {});

// A rich edit as a paste target. The edit, and the folder and callback it is
// given, must outlive it.
class RichEditPasteTarget : public PasteTarget {
 public:
  struct Options {
    int dpi_y = 96;               // for styled text sizes
    int scale_percent = 100;      // the window's scale
    NoteFontSetting font;         // styled text without a size takes this one
    std::u16string image_folder;  // the account image folder, with a trailing '/'
    std::function<void(const std::u16string&)> image_callback;  // kept with each picture
  };
  RichEditPasteTarget(ui::RichEdit* edit, Options options)
      : edit_(edit), options_(std::move(options)) {}

  int TextLength() const override;
  int ImageCount() const override;
  void ReplaceSelection(const std::u16string& text) override;
  void InsertStyledText(const PasteElement& element) override;
  bool InsertImage(const std::u16string& path) override;

 private:
  ui::RichEdit* edit_;
  Options options_;
};

// A field's inserter: the elements into the target, within the field's
// limits (told through the context); false when nothing went in.
using RichEditPasteInserter =
    std::function<bool(const std::vector<PasteElement>&, PasteTarget&, const LimitCheckContext&)>;

// The one paste of the program's fields (a note's editor, an item window's
// content): PasteIntoRichEdit through |insert| at |edit|'s selection, the
// field's limits asked by |insert| on a target that counts and inserts
// nothing before any picture is stored (a paste they refuse stores none), a
// picture the editor could not take told by |hooks.picture_refused| as
// "粘贴图片失败". |hooks.fits| is this function's own.
bool PasteIntoField(platform::Clipboard& clipboard, ui::RichEdit* edit,
                    const RichEditPasteTarget::Options& options, bool styled,
                    const LimitCheckContext& context, RichEditPasteInserter insert,
                    RichEditPasteHooks hooks);

}  // namespace zettrapad
