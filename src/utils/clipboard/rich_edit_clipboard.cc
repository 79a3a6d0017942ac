/*
 * Carries a rich edit's selection out to the clipboard and pastes back in. Copies share one helper
 * that gathers the selection's elements and text and places their payloads; a cut is a copy
 * followed by a deletion. A field's paste with pictures first runs its inserter on a target that
 * only counts, then has the pictures stored, on the picture thread or at once here, and last runs
 * the same inserter on the real edit. The selection's ends are kept in the edit across these
 * waits, and its weak flag tells whether it outlived the clipboard read.
 */
#include "src/utils/clipboard/rich_edit_clipboard.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/late_insert.h"
#include "src/utils/rich/rich_content_writer.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

// A null |style| means a copy without styles.
bool CopySelection(platform::Clipboard& clipboard, ui::RichEdit* edit,
                   const CopyStyleScale* style) {
  std::vector<RichEditElement> elements;
  GetRichEditSelectionElements(edit, &elements);
  const std::u16string text = edit ? edit->GetSelText() : std::u16string();
  return PutClipboardFormats(clipboard,
                             MakeSelectionPayloads(SelectionCopyRuns(elements), text, style));
}

class InstalledClipboard : public ui::RichEditClipboard {
 public:
  bool CopySelection(ui::RichEdit* edit) override {
    // Looked up at each call, so the clipboard installed at that moment is the one used; with none
    // the copy answers false.
    platform::Clipboard* clipboard = platform::Clipboard::Get();
    return clipboard && CopyRichEditSelection(*clipboard, edit);
  }
  bool ReadText(std::u16string* text) override {
    platform::Clipboard* clipboard = platform::Clipboard::Get();
    std::string utf8;
    // |text| is written only after a successful read, so a failure leaves the caller's string as
    // it was.
    if (!clipboard || !clipboard->ReadText(&utf8)) return false;
    *text = PastedText(utf8);
    return true;
  }
};

}  // namespace

void InstallRichEditClipboard() {
  // SetClipboard gets a bare pointer, so the object has to outlast this call; a second call passes
  // the same one.
  static InstalledClipboard clipboard;
  ui::RichEdit::SetClipboard(&clipboard);
}

bool CopyRichEditSelection(platform::Clipboard& clipboard, ui::RichEdit* edit) {
  return CopySelection(clipboard, edit, nullptr);
}

bool CopyRichEditSelectionWithStyles(platform::Clipboard& clipboard, ui::RichEdit* edit, int dpi_y,
                                     int scale_percent) {
  const CopyStyleScale style{dpi_y, scale_percent};
  return CopySelection(clipboard, edit, &style);
}

bool CutRichEditSelection(platform::Clipboard& clipboard, ui::RichEdit* edit) {
  // A selection the clipboard did not take stays where it is.
  const bool copied = CopyRichEditSelection(clipboard, edit);
  if (copied && edit) edit->ReplaceSel(u"", true);
  return copied;
}

int RichEditPasteTarget::TextLength() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetRichEditTextLength(edit_);
}

int RichEditPasteTarget::ImageCount() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CountLocalContentImages(edit_, options_.image_folder);
}

void RichEditPasteTarget::ReplaceSelection(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  edit_->ReplaceSel(text, true);
}

void RichEditPasteTarget::InsertStyledText(const PasteElement& element) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  InsertStyledTextWithDpiScale(edit_, options_.dpi_y, options_.scale_percent, element,
                               options_.font);
}

bool RichEditPasteTarget::InsertImage(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return InsertImageWithDpiScale(edit_, path, options_.image_callback);
}

bool PasteIntoRichEdit(platform::Clipboard& clipboard, ui::RichEdit* edit,
                       const PastedImageIntake& intake, bool styled, PasteInsertCallback insert,
                       RichEditPasteHooks hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return false;
  // Kept before the read: a clipboard another program holds is read while
  // the loop runs on, and keys typed meanwhile go in before the paste does.
  LONG from = 0;
  LONG to = 0;
  edit->GetSel(from, to);
  // Each kept position is owed an end: ForgetPosition when the paste is refused, otherwise the ids
  // are handed on to the insertion.
  const int from_id = edit->KeepPosition(from);
  const int to_id = edit->KeepPosition(to);
  const nbase::WeakFlag alive = edit->GetWeakFlag();
  // Shared, because the late work, its result and the fallback below all use this one paste.
  auto paste = std::make_shared<ClipboardPaste>();
  const bool read = ReadClipboardPaste(clipboard, styled, paste.get());
  // |edit| may not be touched once it is gone, so the kept positions are not forgotten on this
  // path.
  if (alive.expired()) return false;  // its window closed during the read
  // The limits are asked ahead only for a paste with pictures, before any file is stored; a paste
  // of text alone meets them in |insert|.
  if (!read || (!paste->pictures.empty() && hooks.fits && !hooks.fits(paste->elements))) {
    edit->ForgetPosition(from_id);
    edit->ForgetPosition(to_id);
    return false;
  }
  // |insert| over the pictures taken in; nullptr: the work failed.
  auto finish = [insert,
                 refused_hook = hooks.picture_refused](std::shared_ptr<ClipboardPaste> taken) {
    int refused = 0;
    int over_size = 0;
    bool inserted = false;
    // A null |taken| skips |insert|, leaves the answer false and is still reported below.
    if (taken) inserted = insert(FinishClipboardPaste(std::move(*taken), &refused, &over_size));
    if ((!taken || refused > 0) && refused_hook) {
      // One message covers the whole paste, and size wins: three refused pictures of which one was
      // too large give the size text once.
      refused_hook(over_size > 0 ? ImageOverSizeText() : std::u16string(u"粘贴图片失败"));
    }
    return inserted;
  };
  if (!paste->pictures.empty() &&
      InsertWhenMadeAt<std::shared_ptr<ClipboardPaste>>(
          edit, from_id, to_id,
          [paste, intake] {
            // Works on copies of |intake| and the shared pointer, so it needs nothing of this
            // stack frame, and it leaves |edit| alone.
            StorePastedPictures(intake, paste.get());
            return paste;
          },
          [finish](std::shared_ptr<ClipboardPaste> taken) { finish(std::move(taken)); },
          LateInsertHooks{std::move(hooks.still_wanted), std::move(hooks.after_late)})) {
    // Here true means the paste is on its way; whether anything goes in is not known yet.
    return true;
  }
  // Reached without pictures, or when the late insertion was not accepted. |hooks.still_wanted|
  // and |hooks.after_late| may have been moved from by then and are not used below.
  StorePastedPictures(intake, paste.get());
  bool inserted = false;
  // The lambda writes |inserted| on this stack frame, so it has to run before the call returns.
  InsertAtKeptRange(
      edit, from_id, to_id, [&] { inserted = finish(std::move(paste)); }, LateInsertHooks{});
  return inserted;
}

namespace {

// A paste target that notes a picture the editor could not take.
class ImageFailureTarget : public PasteTarget {
 public:
  // |inner| is held by reference and must outlive this target.
  explicit ImageFailureTarget(PasteTarget& inner) : inner_(inner) {}
  int TextLength() const override { return inner_.TextLength(); }
  int ImageCount() const override { return inner_.ImageCount(); }
  void ReplaceSelection(const std::u16string& text) override { inner_.ReplaceSelection(text); }
  void InsertStyledText(const PasteElement& element) override { inner_.InsertStyledText(element); }
  bool InsertImage(const std::u16string& path) override {
    const bool inserted = inner_.InsertImage(path);
    // Once set it stays set: results of true, false, true still leave the failure noted.
    image_failed_ = image_failed_ || !inserted;
    return inserted;
  }
  HMONITOR Monitor() const override { return inner_.Monitor(); }
  bool image_failed() const { return image_failed_; }

 private:
  PasteTarget& inner_;
  bool image_failed_ = false;
};

// The field's counts for the limits, inserting nothing: what a paste would
// meet before its pictures are stored.
class LimitProbeTarget : public PasteTarget {
 public:
  explicit LimitProbeTarget(const PasteTarget& inner) : inner_(inner) {}
  int TextLength() const override { return inner_.TextLength(); }
  int ImageCount() const override { return inner_.ImageCount(); }
  void ReplaceSelection(const std::u16string&) override {}
  void InsertStyledText(const PasteElement&) override {}
  // Answers true so that the inserter goes on as if the picture went in, and is not stopped by a
  // failed insertion.
  bool InsertImage(const std::u16string&) override { return true; }
  HMONITOR Monitor() const override { return inner_.Monitor(); }

 private:
  const PasteTarget& inner_;
};

}  // namespace

bool PasteIntoField(platform::Clipboard& clipboard, ui::RichEdit* edit,
                    const RichEditPasteTarget::Options& options, bool styled,
                    const LimitCheckContext& context, RichEditPasteInserter insert,
                    RichEditPasteHooks hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return false;
  // Both run while |edit| lives: at once, or late only while it does.
  auto insert_here = [edit, options, context, insert,
                      refused = hooks.picture_refused](const std::vector<PasteElement>& elements) {
    // Both targets are built anew for each run, so the failure mark covers this paste alone.
    RichEditPasteTarget editor_target(edit, options);
    ImageFailureTarget target(editor_target);
    const bool inserted = insert(elements, target, context);
    // Told once after the whole insertion, however many pictures failed.
    if (target.image_failed() && refused) refused(u"粘贴图片失败");
    return inserted;
  };
  hooks.fits = [edit, options, context, insert](const std::vector<PasteElement>& elements) {
    const RichEditPasteTarget editor_target(edit, options);
    // The same inserter and context give the verdict, so the probe and the paste follow the same
    // limits. The real insertion asks them again, as the field can change while pictures are being
    // stored.
    LimitProbeTarget probe(editor_target);
    return insert(elements, probe, context);
  };
  // The lambdas hold their own copies of the options, context and inserter, since a late insertion
  // runs after this function has returned.
  return PasteIntoRichEdit(clipboard, edit, PastedImageIntake(options.image_folder), styled,
                           std::move(insert_here), std::move(hooks));
}

}  // namespace zettrapad
