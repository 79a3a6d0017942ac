// NoteShareManageForm: every link under which the user's notes are shared,
// one page of 20 at a time as the service lists them. A type filter narrows
// the loaded page (valid, expired, note deleted) without a request; each row
// changes, copies or cancels its share or opens its note, and the checked
// rows are cancelled together after a confirmation.
//
// The go-to box is clamped to the pages there are, so a page number beyond
// the last asks for the last page.
//
// One window at most. Thread: UI thread only; results and confirmations are
// bound weakly to the window, so late answers are dropped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/decision/decision_manager_for_share_note.h"

namespace ui {
class Box;
class Control;
class ListBox;
class TabBox;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;

inline constexpr char16_t kNoteShareManageWindowId[] = u"zettrapad_note_share_manage_window_id";
inline constexpr int kSharePageSize = 20;

enum class ShareFilter { kAll = 0, kValid = 1, kExpired = 2, kNoteDeleted = 3 };

// Whether |share| is kept under |filter|; an unknown validity counts as valid.
bool ShareMatchesFilter(const DecisionManagerForShareNote::NoteShareInfoType& share,
                        ShareFilter filter);
// The page index (from 0) the go-to box asks for: text that is no whole
// number, or a number below 1, is page 1; beyond |page_count| the last page.
int GotoPageIndex(const std::u16string& text, int page_count);

class NoteShareManageForm : public PopupFormBase {
 public:
  using ShareInfo = DecisionManagerForShareNote::NoteShareInfoType;

  std::u16string GetSkinFolder() override { return u"note_share"; }
  std::u16string GetSkinFile() override { return u"vqx_note_share_manage.xml"; }
  std::u16string GetWindowId() const override { return kNoteShareManageWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT OnMouseMove(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  // Shows the loading cover and asks for page |page_index| (from 0).
  void LoadPage(int page_index);
  // The first page again, as every opening does.
  void Restart();
  // The page shown, asked for again.
  void Reload() { LoadPage(page_index_); }
  void OnLoadPageResult(int page_index, bool ok, const std::u16string& message,
                        const std::vector<ShareInfo>& shares, int count);

  void OnTypeFilterSelect();
  void OnSelectAllSelect();
  void OnSelectAllUnselect();
  void OnPrevPageClick();
  void OnNextPageClick();
  void OnGotoPageClick();
  void OnBatchCancelClick();
  void OnBatchCancelConfirmed(const std::vector<std::u16string>& share_ids);
  void OnCancelShareClick(const std::u16string& share_id);
  void OnCancelShareConfirmed(const std::u16string& share_id);
  void OnCancelSharesResult(bool ok, const std::u16string& message);
  void OnCopyShareClick(const std::u16string& share_id);
  void OnModifyShareClick(const std::u16string& share_id);
  void OnViewNoteClick(const std::u16string& share_id);

  void ShowTip(const std::u16string& text);
  std::u16string GetTipText() const;
  void ShowLoading(bool show);
  bool IsLoading() const;
  int GetPageIndex() const { return page_index_; }
  int GetContentPage() const;
  ui::ListBox* GetRows() const { return rows_; }
  // The visible rows' share ids in order.
  std::vector<std::u16string> VisibleShareIds() const;
  ui::Control* FindRow(const std::u16string& share_id) const;

 private:
  ShareFilter CurrentFilter() const;
  void StoreShares(const std::vector<ShareInfo>& shares);
  void RebuildRows();
  void FillRow(ui::Box* row, const ShareInfo& share);
  void BindRowHandlers(ui::Box* row, const std::u16string& share_id);
  void ApplyRowTheme(ui::Control* row);
  void UpdateSelectAllState();
  void UpdatePagingLabels(int page_index, int count);
  int PageCount() const { return (total_count_ + kSharePageSize - 1) / kSharePageSize; }
  const ShareInfo* FindShare(const std::u16string& share_id) const;
  void ConfirmCancel(std::function<void()> confirmed);
  void ClickGotoButton();

  ui::TabBox* pages_ = nullptr;
  ui::ListBox* rows_ = nullptr;
  std::map<std::u16string, ShareInfo> shares_;
  std::vector<std::u16string> share_ids_;
  int page_index_ = 0;
  int total_count_ = 0;
};

NoteShareManageForm* ShowNoteShareManageFormOnMonitor(HMONITOR monitor, const std::u16string& id);
// An open share list reloads its page; nothing when none is open.
void RefreshNoteShareManageWindow();

// The share list's entries of the window openers.
void FillNoteShareManageOpeners(WindowOpeners* openers);

}  // namespace zettrapad
