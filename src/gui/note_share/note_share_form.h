// NoteShareForm: shares one note by a link, or changes or cancels a share.
// Page 0 chooses the period, the mode and (private) a four-character
// password; page 1 shows a public share's link, page 2 a private share's
// link and password, each with copy, change and cancel.
//
// Every request goes to the share manager, posted to the UI thread; the
// window takes no input while one runs (its loading cover is up), so a
// second click cannot make a second share. A cancel is confirmed first and
// closes the window a second after it succeeded.
//
// One window at most. Thread: UI thread only; results, the confirmation
// and the delayed close are bound weakly to the window.
#pragma once

#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/decision/decision_manager_for_share_note.h"

namespace ui {
class RichEdit;
class TabBox;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;

// The share manager's operation, posted to the UI thread and dropped with it.
void PostToShareManager(std::function<void(DecisionManagerForShareNote&)> call);

// The password as typed made half-width and trimmed; false when that is not
// four ASCII letters or digits.
bool NormalizeSharePassword(const std::u16string& typed, std::u16string* password);

class NoteShareForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"note_share"; }
  std::u16string GetSkinFile() override { return u"vqx_note_share.xml"; }
  std::u16string GetWindowId() const override { return kNoteShareWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void InitNewShare(const std::u16string& note_kind, const std::u16string& team_id,
                    const std::u16string& remote_note_id, const std::u16string& title);
  void InitModifyShare(const DecisionManagerForShareNote::NoteShareInfoType& share);

  void ShowTip(const std::u16string& text);
  void ShowLoading(bool show);
  bool IsLoading() const;
  std::u16string GetTipText() const;
  int GetPage() const;
  const std::u16string& GetShareId() const { return share_id_; }

  void OnCreateClick();
  void OnModifyClick();
  void OnEditShareClick();
  void OnCancelShareConfirmed();
  void OnCopyPublicClick();
  void OnCopyPrivateClick();
  void OnContentMenuCopy(ui::RichEdit* box);

 private:
  void SelectPeriodOption(const std::u16string& period);
  void SetModeAndPassword(bool private_mode, const std::u16string& password);
  void ShowCreateButton(bool create);
  // False (after the tip or the error label) when the choices cannot be sent.
  bool ReadChoices(std::u16string* period, bool* private_mode, std::u16string* password);
  void ShowResult(const std::u16string& link, bool private_mode, const std::u16string& password);
  void ConfirmCancelShare();
  void OnCopyResult(bool ok, const std::u16string& message);
  void ShowCopyMenu(ui::RichEdit* box);
  std::u16string BoxText(const char16_t* name) const;
  void SetBoxText(const char16_t* name, const std::u16string& text);

  ui::TabBox* pages_ = nullptr;
  std::u16string note_kind_;
  std::u16string team_id_;
  std::u16string remote_note_id_;
  std::u16string share_id_;
  std::u16string share_link_;
};

NoteShareForm* ShowNoteShareFormOnMonitor(HMONITOR monitor, const std::u16string& id);

// The share window's entry of the window openers.
void FillNoteShareOpeners(WindowOpeners* openers);

}  // namespace zettrapad
