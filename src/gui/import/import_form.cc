/*
 * Lets the user pick an archive, reads it on the import/export thread and stores the result in the
 * target collection, with tips and a loading overlay for progress. The chosen path is kept only as
 * the text of a label, which is read back when import is clicked. From there control goes from the
 * click to the worker job, back to the UI thread with what was read, then to the store step and
 * its answer. Those answers come through weak callbacks, so closing the window midway is harmless
 * to them. The target has to be set before a read finishes, which the opener does right after
 * showing the form.
 */
#include "src/gui/import/import_form.h"

#include <sys/stat.h>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The success tip stays up this long, one second, before the window closes itself.
constexpr int kCloseAfterMillis = 1000;

}  // namespace

// Touches no window, so it can run on the worker thread. An import that fails normally returns
// false with the message the importer wrote; one that is cut short by an exception gets the
// general message and an emptied data set instead.
bool RunImportJob(const std::u16string& path, ExportDataSet* data, std::u16string* message,
                  const std::atomic<bool>* cancel) {
  bool ok = false;
  const bool ran = nbase::RunTaskCatching([&] {
    // The folder lookup sits inside the caught task too, so a failure there is also answered
    // rather than ending the thread.
    const std::u16string folder =
        nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
    ok = ImportArchiveFile(path, folder, data, message, nullptr, cancel);
  });
  if (ran) return ok;
  // Logged; the window still gets its answer and what was read is not imported.
  *data = ExportDataSet();
  *message = u"导入数据失败";
  return false;
}

void ImportForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [](ui::EventArgs*) { return true; });
    root->AttachBubbledEvent(ui::kEventClick, [](ui::EventArgs*) { return true; });
  }
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"bb_select", [this] { OnSelectClicked(); });
  OnWindowControlClick(this, u"bb_import", [this] { OnImportClicked(); });
  // These start hidden, so IsLoading() is false and GetTipText() is empty until something is
  // shown.
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"label_mask_tip", u"vbox_loading"}) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(false);
  }
  ApplyTheme();
}

// Scale and folders are read anew on each call, so calling it again picks up a changed theme or
// scale.
void ImportForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"import/";
  const int scale = GetScalePercent();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_caption_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_caption_close_");
  const ui::UiRect corner(4, 4, 4, 4);
  SetWindowButtonStateImages(this, u"bb_select", scale, folder, u"btn_select_import_file_", false,
                             corner);
  SetWindowButtonStateImages(this, u"bb_import", scale, folder, u"btn_import_", false, corner);
}

void ImportForm::OnSelectClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* dialog = new nim_comp::CFileDialogEx;
  dialog->SetParentWnd(GetHWND());
  dialog->SetMultiSel(false);
  const AppConstants& c = *gAppConstants;
  const std::u16string& language = Runtime::GetInstance().app_config().dialog_language;
  // With any other language the dialog keeps its own title and gets no filter.
  if (language == c.language_simplified_chinese) {
    dialog->SetTitle(u"选择加密文件");
    dialog->SetFilter({{u"加密文件(*.zeto)", u"*.zeto"}});
  } else if (language == c.language_english) {
    dialog->SetTitle(u"Select Zeto File");
    dialog->SetFilter({{u"Zeto(*.zeto)", u"*.zeto"}});
  }
  auto chosen = ToWeakCallback(
      [this](bool ok, const std::vector<std::u16string>& paths) { OnFileChosen(ok, paths); });
  // The dialog must outlive this method, so it is on the heap and deleted in its own callback. The
  // delete stands outside the weak callback: if the form is gone, the choice is dropped but the
  // dialog is still freed.
  dialog->ShowOpenFileDlg([dialog, chosen](bool ok, const std::vector<std::u16string>& paths) {
    chosen(ok, paths);
    delete dialog;
  });
}

// A cancelled dialog leaves the earlier choice in place.
void ImportForm::OnFileChosen(bool ok, const std::vector<std::u16string>& paths) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok || paths.empty()) return;
  SetWindowControlText(this, u"label_import_filepath", paths.front());
  if (ui::Control* label = FindControl(u"label_import_filepath")) {
    label->SetToolTipText(paths.front());
  }
}

// A missing label gives an empty path, which OnImportClicked treats as no file chosen.
std::u16string ImportForm::GetPath() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label =
      dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(u"label_import_filepath"));
  return label ? label->GetText() : std::u16string();
}

void ImportForm::OnImportClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string path = GetPath();
  if (path.empty()) return ShowTip(u"请选择导入文件");
  struct stat st {};
  // This only shows that something exists at the path; whether it can be read is found out by the
  // job.
  if (stat(nbase::WideToUtf8(path).c_str(), &st) != 0) return ShowTip(u"无法找到导入文件");
  ShowLoading(true);
  // Set after ShowLoading() so that this text is the one left in the label.
  SetWindowControlText(this, u"label_loading", u"正在导入中，请稍后");
  // Made here: the weak binding belongs to this thread.
  auto read =
      ToWeakCallback([this](bool ok, const ExportDataSet& data, const std::u16string& message) {
        OnImportRead(ok, data, message);
      });
  // The task captures no form pointer, and its own copy of cancel_ keeps the flag alive if the
  // window goes first. The data and message are shared pointers, so the hop back to the UI thread
  // passes them on without copying the data set.
  nbase::PostTaskToThread(kImportExportThreadNumber, [path, read, cancel = cancel_] {
    auto data = std::make_shared<ExportDataSet>();
    auto message = std::make_shared<std::u16string>();
    const bool ok = RunImportJob(path, data.get(), message.get(), cancel.get());
    nbase::PostTaskToThread(kUiThreadNumber,
                            [read, ok, data, message] { read(ok, *data, *message); });
  });
}

// The overlay goes away on success and failure alike, before any tip is shown. A good read is only
// half the import: success is reported once the store step answers.
void ImportForm::OnImportRead(bool ok, const ExportDataSet& data, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetFadeVisible(false);
  if (!ok) return ShowTip(message);
  ImportIntoCollection(ToWeakCallback([this](bool stored, const std::u16string& text) {
                         OnImportStored(stored, text);
                       }),
                       target_, data);
}

// After a failure the window stays open with the import button as it was, so the user can try
// again.
void ImportForm::OnImportStored(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) return ShowTip(message);
  ShowTip(u"导入成功");
  SetLastImportTime(WindowWallSeconds());
  // Keeps a second click from importing the same file again during the delay before closing.
  if (ui::Control* button = FindControl(u"bb_import")) button->SetEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { Close(1); }),
                                 nbase::TimeDelta::FromMilliseconds(kCloseAfterMillis));
}

// The label keeps its last text when the tip is hidden, so visibility decides whether there is a
// tip at all.
std::u16string ImportForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(u"label_tip"));
  ui::Control* tip = FindControl(u"hbox_tip");
  return label && tip && tip->IsVisible() ? label->GetText() : std::u16string();
}

bool ImportForm::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

// Failed checks, failed reads, failed stores and success all end here. The mask is hidden first,
// so the tip replaces it.
void ImportForm::ShowTip(const std::u16string& text) {
  for (const char16_t* name : {u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = FindControl(name)) control->SetFadeVisible(false);
  }
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetFadeVisible(true);
  SetWindowControlText(this, u"label_tip", text);
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetFocus();
}

void ImportForm::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

void FillImportOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowImportForm = [](HMONITOR monitor, const CollectionIdInfoType& target) {
    auto* form = ShowFormOnMonitor<ImportForm>(monitor, kImportWindowId);
    // No form means nothing to fill, and the request is dropped.
    if (!form) return;
    form->SetTarget(target);
    MakeFormTopMost(form);
  };
}

}  // namespace zettrapad
