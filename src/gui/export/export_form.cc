/*
 * Exports a note or a collection in one of three formats and keeps the window in step with the
 * work. A setup call stores what to export and shows the formats it can have; the export button
 * then asks for a folder, and the answer gathers the data on the UI thread into a job that owns
 * copies of everything. The job writes on the import-export thread and posts its result back,
 * where the overlay goes and a tip appears. The password path is separate: it only lifts the mask
 * that a setup put up.
 */
#include "src/gui/export/export_form.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/default_window_operations.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/password_mask.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/export/export_text.h"
#include "src/module/compatible/export/export_xlsx.h"
#include "src/module/data/export_data/export_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using Completion = std::function<void(bool, const std::u16string&)>;

// What a job owns: copies of everything it writes, nothing of the window.
struct ExportJob {
  // Ends with "/" once OnSaveFolderChosen has filled it in.
  std::u16string save_folder;
  std::u16string image_folder;
  // Gathered on the UI thread before the job is posted, so the worker reads a fixed snapshot.
  ExportDataSet data;
  // A weak callback of the window; the worker hands it to Complete and does not call it itself.
  Completion completion;
};
// Carries archive and workbook exports as well as text; single_note and note matter to
// RunTxtExport alone, which picks the text layout by them.
struct TxtExportJob : ExportJob {
  bool single_note = true;
  NoteIdInfoType note;
  CollectionIdInfoType collection;
};

// Posts the answer to the UI thread with its own copies of the callback and message, so a worker
// may call it just before its job goes away. Called from the UI thread it still answers later, not
// inside the call.
void Complete(const Completion& completion, bool ok, std::u16string message) {
  nbase::PostTaskToThread(
      kUiThreadNumber, [completion, ok, message = std::move(message)] { completion(ok, message); });
}

// Chooses the text writer by note kind: to-do and time-axis notes have writers of their own,
// anything else takes the general one. The kind counts only for a single note, since the stored
// note may be left from an earlier setup when a collection is exported.
bool RunTxtExport(const TxtExportJob& job, std::u16string* message) {
  const AppConstants& c = *gAppConstants;
  if (job.single_note && job.note.note_type == c.note_type_todo) {
    return ExportTodoNoteToTxt(job.save_folder, job.data, message);
  }
  if (job.single_note && job.note.note_type == c.note_type_timeaxis) {
    return ExportTimeAxisNoteToTxt(job.save_folder, job.data, message);
  }
  return ExportToTxt(job.save_folder, job.data, message);
}

// False also when the control is missing or is no option box. Visibility is not looked at, so a
// hidden option that is still selected counts as selected.
bool IsSelected(ui::Window* window, const char16_t* name) {
  auto* option = dynamic_cast<ui::OptionBox*>(window->FindControl(name));
  return option && option->IsSelected();
}

}  // namespace

std::u16string NoteKindDisplayName(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  const std::u16string& kind = note.note_type;
  if (kind == c.note_type_normal) return u"普通便签";
  if (kind == c.note_type_todo) return u"待办便签";
  if (kind == c.note_type_remind) return u"提醒便签";
  if (kind == c.note_type_timeaxis) return u"时间轴便签";
  return u"未知便签类型";
}

// Team notes and virtual entries do not count, whatever their lock state. The global test comes
// first and spares the walk over the list; an empty list gives false.
bool HasLockedPrivateNote(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (AreAllPrivateNotesUnlocked()) return false;
  for (const NoteIdInfoExType& entry : notes) {
    if (!entry.is_virtual && !entry.note.is_team && IsNoteLocked(entry.note)) return true;
  }
  return false;
}

// Virtual entries are not filtered out here: whatever IsTodoInboxNote rejects adds one to the
// count.
uint64_t CountNotesExceptInbox(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  uint64_t count = 0;
  for (const NoteIdInfoExType& entry : notes) {
    if (!IsTodoInboxNote(entry)) ++count;
  }
  return count;
}

// Wires the controls by name and skips those the skin lacks. The handlers are bound once here,
// while the setups change only state and may run again on the same window.
void ExportForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(
        ui::kEventAll, ToWeakCallback([this](ui::EventArgs* args) { return OnRootEvent(args); }));
    root->AttachBubbledEvent(ui::kEventClick, [](ui::EventArgs*) { return true; });
  }
  BindFrameButtons(this);
  OnWindowControlClick(this, u"bb_export", [this] { OnExportClicked(); });
  for (const char16_t* kind : {u"zeto", u"txt", u"excel"}) {
    // The handlers below outlive this pass of the loop, so they hold a copy of the name and not
    // the loop's variable.
    const std::u16string k = kind;
    ui::Control* option = FindControl(u"ob_" + k);
    if (!option) continue;
    // The mark follows the option's selection.
    const auto mark = [this, k](bool selected) {
      SetFadeVisible(u"control_mark_select_" + k, selected);
      SetFadeVisible(u"control_mark_unselect_" + k, !selected);
    };
    option->AttachSelect(ToWeakCallback([mark](ui::EventArgs*) {
      mark(true);
      return true;
    }));
    option->AttachEvent(ui::kEventUnSelect, ToWeakCallback([mark](ui::EventArgs*) {
                          mark(false);
                          return true;
                        }));
  }
  // Tip and mask start hidden; ShowTip brings the tip back when there is something to say.
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  SetFadeVisible(u"hbox_mask", false);
  SetFadeVisible(u"label_mask_tip", false);
  if (auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"))) {
    password->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      OnPasswordTextChanged();
      return true;
    }));
    BindEditBoxLooks(this, password);
  }
  OnWindowControlClick(this, u"btn_clear_password_text", [this] {
    if (auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"))) {
      password->SetText(u"");
      password->SetFocus();
    }
    // Hidden directly as well, so the button goes even when the password box is not found.
    SetFadeVisible(u"btn_clear_password_text", false);
  });
  OnWindowControlClick(this, u"btn_forget_password",
                       [this] { ZP_OPEN(ShowPasswordWindow, GetWindowMonitor(this)); });
  if (ui::Control* unlock = FindControl(u"bb_unlock")) {
    unlock->AttachClick(ToWeakCallback([this](ui::EventArgs* args) {
      OnUnlockClicked(args->pSender);
      return true;
    }));
  }
  ApplyTheme();
}

void ExportForm::SetFadeVisible(const std::u16string& name, bool visible) {
  if (ui::Control* control = FindControl(name)) control->SetFadeVisible(visible);
}

// Stores the note and shows the formats its kind allows; GatherData and RunTxtExport later work
// from what is stored here. An ordinary note has no workbook, the three list kinds do.
void ExportForm::SetupForNote(const NoteIdInfoType& note, const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetWindowControlText(this, u"label_export_briefs1",
                       nbase::FormatWideString(u"%s-%s", NoteKindDisplayName(note), title));
  SetFadeVisible(u"label_export_briefs2", false);
  const AppConstants& c = *gAppConstants;
  const std::u16string& kind = note.note_type;
  bool excel = false;
  if (kind == c.note_type_normal) {
    excel = false;
  } else if (kind == c.note_type_todo || kind == c.note_type_remind ||
             kind == c.note_type_timeaxis) {
    excel = true;
  } else {
    // Leaves before the mode and note are replaced, so they keep the values of the setup before.
    return;
  }
  SetFadeVisible(u"ob_zeto", true);
  SetFadeVisible(u"ob_txt", true);
  SetFadeVisible(u"ob_excel", excel);
  single_note_ = true;
  note_ = note;
  // Puts the choice back on the archive, which every setup offers. Without it a reused window
  // could keep the workbook chosen for a to-do note after switching to an ordinary note, where
  // that option is hidden.
  if (auto* zeto = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_zeto")))
    zeto->Selected(true, true);
  // The lock test takes list entries, so the note is wrapped as a list of one real entry.
  NoteIdInfoExType entry;
  entry.is_virtual = false;
  entry.note = note;
  if (auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"))) {
    // A password typed for an earlier export does not stay in a window that is set up again.
    password->SetText(u"");
  }
  SetFadeVisible(u"box_private_mask", HasLockedPrivateNote({entry}));
}

// The preset brings its counts and lock state ready made; nothing is walked or tested here. Text
// is hidden, so a collection goes out as archive or workbook.
void ExportForm::SetupForCollection(const CollectionExportPreset& preset) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetWindowControlText(this, u"label_export_briefs1", preset.name);
  SetFadeVisible(u"label_export_briefs2", true);
  SetWindowControlText(this, u"label_export_briefs2",
                       nbase::FormatWideString(u"（共%lld个文件夹、%lld张便签）",
                                               static_cast<long long>(preset.folder_count),
                                               static_cast<long long>(preset.note_count)));
  SetFadeVisible(u"ob_zeto", true);
  SetFadeVisible(u"ob_txt", false);
  SetFadeVisible(u"ob_excel", true);
  single_note_ = false;
  collection_ = preset.collection;
  if (auto* zeto = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_zeto")))
    zeto->Selected(true, true);
  if (auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"))) {
    password->SetText(u"");
  }
  // Written in both directions: a collection without locked notes also takes down a mask left by
  // the setup before.
  SetFadeVisible(u"box_private_mask", preset.locked);
}

void ExportForm::OnExportClicked() {
  nim_comp::SelectFolderEx picker;
  picker.SetParentWnd(GetHWND());
  picker.SetTitle(u"请选择导出文件的保存位置");
  picker.Show(ToWeakCallback(
      [this](bool ok, const std::u16string& folder) { OnSaveFolderChosen(ok, folder); }));
}

// Checks the folder, raises the overlay, gathers the data and posts the job. From the moment the
// overlay is up, each way out has to take it down again, directly or through OnExportFinished.
void ExportForm::OnSaveFolderChosen(bool ok, const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) return;
  std::error_code error;
  // The error_code overload reports a missing or unreadable path as false and does not throw into
  // the picker's callback.
  const bool folder =
      !path.empty() && std::filesystem::is_directory(nbase::WideToUtf8(path), error);
  if (!folder) {
    ShowTip(u"请选择有效的保存位置");
    return;
  }
  std::u16string save_folder = path;
  // The writers get a folder ending in "/": "/home/a" becomes "/home/a/", while "/" stays as it
  // is. The empty path was turned away above, so back() has a character to read.
  if (save_folder.back() != u'/') save_folder += u'/';
  ShowLoading(true);
  // Must follow ShowLoading, which writes the general loading text into the same label.
  SetWindowControlText(this, u"label_loading", u"正在导出中，请稍后");
  Completion completion = ToWeakCallback(
      [this](bool done, const std::u16string& message) { OnExportFinished(done, message); });
  // Read from the session here, on the UI thread, so that the job needs neither session nor
  // window.
  const std::u16string image_folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  // At most one of the three flags is true: the archive wins over text, and text over the
  // workbook.
  const bool archive = IsSelected(this, u"ob_zeto");
  const bool text = !archive && IsSelected(this, u"ob_txt");
  const bool workbook = !archive && !text && IsSelected(this, u"ob_excel");
  if (!archive && !text && !workbook) {
    // Goes through Complete so that OnExportFinished takes the overlay down and shows the message,
    // as for a job that failed.
    Complete(completion, false, u"内部错误");
    return;
  }
  // Shared, so copying the posted task copies a pointer and not the whole data set.
  auto job = std::make_shared<TxtExportJob>();
  job->save_folder = save_folder;
  job->image_folder = image_folder;
  job->completion = completion;
  job->single_note = single_note_;
  job->note = note_;
  job->collection = collection_;
  // No job exists yet when gathering fails, so the overlay is taken down here.
  if (!GatherData(&job->data)) {
    SetFadeVisible(u"vbox_loading", false);
    ShowTip(u"获取数据失败");
    return;
  }
  // Captures the job and two flags but not the window, which may close while the writing runs. The
  // workbook needs no flag: it is what remains when neither archive nor text is set.
  nbase::PostTaskToThread(kImportExportThreadNumber, [job, archive, text] {
    std::u16string message;
    bool done = false;
    // A job that throws is logged and still answers the window.
    const bool ran = nbase::RunTaskCatching([&] {
      if (archive) {
        done = ExportToArchive(job->save_folder, job->image_folder, job->data, &message);
      } else if (text) {
        done = RunTxtExport(*job, &message);
      } else {
        done = ExportToXlsx(job->save_folder, job->data, &message);
      }
    });
    if (!ran) {
      // An exception can leave a half-made message behind, so both results are set afresh.
      done = false;
      message = u"导出失败";
    }
    Complete(job->completion, done, std::move(message));
  });
}

// Starts from an empty set and fills it from the stored collection or note. A single note goes
// through the collection gatherer as one real entry; the name it reports is not needed here.
bool ExportForm::GatherData(ExportDataSet* data) {
  *data = ExportDataSet{};
  if (!single_note_) return GatherExportData(collection_, data);
  NoteIdInfoExType entry;
  entry.is_virtual = false;
  entry.note = note_;
  std::u16string name;
  return GatherCollectionExportData(entry, &name, data);
}

// Takes the overlay down before either outcome. After a failure the export button stays enabled,
// so the user can try again with another folder or format.
void ExportForm::OnExportFinished(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetFadeVisible(u"vbox_loading", false);
  if (!ok) {
    ShowTip(message);
    return;
  }
  ShowTip(u"导出成功");
  // The window stays for a moment so that the tip can be read; the disabled button keeps a second
  // export from being started in that time.
  if (ui::Control* button = FindControl(u"bb_export")) button->SetEnabled(false);
  PostDelayedClose(this);
}

// Clears the mask and its label first, then shows the tip and gives it the focus. Without a tip
// control in the skin the message is dropped.
void ExportForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetFadeVisible(u"hbox_mask", false);
  SetFadeVisible(u"label_mask_tip", false);
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetFadeVisible(true);
  SetWindowControlText(this, u"label_tip", text);
  tip->SetFocus();
}

// Only showing sets the text; callers that want another one write it afterwards.
void ExportForm::ShowLoading(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoadingOverlayWithRandomTip(this, show);
  if (show) {
    SetWindowControlText(this, u"label_loading", ui::LanguageTable::GetText(u"STRING_LOADING_"));
  }
}

// Makes Return in the password box press the unlock button, so the key takes the same way as the
// mouse, click guard included. Return in another control does nothing here.
bool ExportForm::OnRootEvent(ui::EventArgs* args) {
  if (args->Type != ui::kEventReturn || !args->pSender) return true;
  if (args->pSender->GetName() != u"re_password") return true;
  if (ui::Control* unlock = FindControl(u"bb_unlock")) SendNotify(unlock, ui::kEventClick);
  return true;
}

void ExportForm::OnPasswordTextChanged() {
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  SetFadeVisible(u"btn_clear_password_text", password && password->GetTextLength() != 0);
}

// The guard comes first: a click it refuses starts no password check. A missing password box is
// treated as an empty password, and the check decides what to answer.
void ExportForm::OnUnlockClicked(ui::Control* sender) {
  if (!TakeClickGuard(this, sender)) return;
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  // Read with the password display kept on: the typed text never shows.
  const std::u16string typed = password ? password->GetText() : u"";
  RunPrivacyPasswordCheck(typed, ToWeakCallback([this](bool ok, const std::u16string& message) {
                            OnUnlockResult(ok, message);
                          }));
}

// A pass lifts the mask and starts no export; the user still presses the export button. A refusal
// leaves mask and typed text in place and shows the reason.
void ExportForm::OnUnlockResult(bool ok, const std::u16string& message) {
  if (ok) {
    SetFadeVisible(u"box_private_mask", false);
    return;
  }
  SetWindowControlText(this, u"label_private_err_msg", message);
}

// Loads images by name for the window's current scale. Names ending in "_" are prefixes to which
// the helpers add the button or option state.
void ExportForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"export/";
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  for (const char16_t* name : {u"ob_zeto", u"ob_txt", u"ob_excel"}) {
    SetWindowOptionStateImages(this, name, scale, folder, u"ob_export_", ui::UiRect{2, 2, 2, 2},
                               false, true);
  }
  for (const char16_t* kind : {u"zeto", u"txt", u"excel"}) {
    const std::u16string k = kind;
    SetWindowControlBkImage(this, u"control_mark_unselect_" + k, scale, folder,
                            u"icon_option_default");
    SetWindowControlBkImage(this, u"control_mark_select_" + k, scale, folder,
                            u"icon_option_select");
  }
  SetWindowControlBkImage(this, u"control_icon_zeto", scale, folder, u"icon_export_type_encrypt");
  SetWindowControlBkImage(this, u"control_icon_txt", scale, folder, u"icon_export_type_txt");
  SetWindowControlBkImage(this, u"control_icon_excel", scale, folder, u"icon_export_type_excel");
  SetWindowButtonStateImages(this, u"bb_export", scale, folder, u"btn_export_", false,
                             ui::UiRect{4, 4, 4, 4});
  ui::Control* mask = FindControl(u"box_private_mask");
  // What follows is looked up inside the mask, so without a mask nothing is left to do.
  if (!mask) return;
  SetSubControlBkImage(mask, u"control_icon_privacy", scale, common, u"icon_privacy_72_72");
  SetSubControlBkImage(mask, u"control_icon_lock", scale, common, u"icon_lock_16_16");
  SetSubControlBkImage(mask, u"re_password", scale, common, u"re_content_default",
                       ui::UiRect{8, 8, 8, 8});
  SetSubButtonStateImages(mask, u"btn_clear_password_text", scale, common, u"btn_clear_text_");
  SetSubButtonStateImages(mask, u"bb_unlock", scale, common, u"btn_confirm_",
                          ui::UiRect{2, 2, 2, 2});
}

// The setup comes after the form is obtained because it writes into controls found by name. A form
// that was already open is set up again in the same way, and null means no form could be had.
ExportForm* OpenExportFormForNote(HMONITOR monitor, const NoteIdInfoType& note,
                                  const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<ExportForm>(monitor, kExportWindowId);
  if (!form) return nullptr;
  form->SetupForNote(note, title);
  MakeFormTopMost(form);
  return form;
}

ExportForm* OpenExportFormForCollection(HMONITOR monitor, const CollectionExportPreset& preset) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<ExportForm>(monitor, kExportWindowId);
  if (!form) return nullptr;
  form->SetupForCollection(preset);
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
