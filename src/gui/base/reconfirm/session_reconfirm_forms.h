// The dialogs of the whole session, each one instance found by its id: the
// fatal data error (closing ends the program), missing program files
// (closing ends the program), clearing the local data for a fresh download,
// and the forced sign-out (closing goes back to signing in).
#pragma once

#include <functional>
#include <string>

#include "src/gui/base/reconfirm/reconfirm_base.h"

namespace zettrapad {

class AbortReconfirmForm : public ReconfirmFormBase {
 public:
  AbortReconfirmForm();
  // The two texts and the closure the close runs (posted); replaces what an
  // open one had. The window grows to show them whole.
  void SetAbortInfo(const std::u16string& briefs, const std::u16string& details,
                    nbase::StdClosure on_closed);
  // A way on in place of the end: the button "btn_offer" shows |label|, and
  // its click closes the window with |on_taken| posted instead of the
  // closure the close runs; an empty |on_taken| hides the button.
  void SetOffer(const std::u16string& label, nbase::StdClosure on_taken);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  void BindControls() override;

 private:
  // Taller by what the texts need beyond their row, about its centre and
  // within the work area of its monitor.
  void GrowToTexts();

  nbase::StdClosure on_closed_;
  nbase::StdClosure on_offer_;
  bool offer_taken_ = false;
};

class AppStartFailedReconfirmForm : public ReconfirmFormBase {
 public:
  AppStartFailedReconfirmForm();
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

  // Set by the opener; both run at once, on_closed with whether the user
  // confirmed.
  std::function<void()> on_contact_us;
  std::function<void(bool confirmed)> on_closed;

 protected:
  void BindControls() override;

 private:
  bool confirmed_ = false;
};

// Confirming while no account is signed in is refused ("内部错误" in the
// log) and the dialog stays.
class ClearAndReloadReconfirmForm : public ReconfirmFormBase {
 public:
  ClearAndReloadReconfirmForm();
  // Changes not uploaded yet are lost with the local data: the question says
  // how many there are.
  void SetUnsyncedCount(size_t count);
  // Posted once confirmed: the opener's clearing and fresh download.
  void SetOnConfirmed(nbase::StdClosure on_confirmed) { on_confirmed_ = std::move(on_confirmed); }

 protected:
  void BindControls() override;

 private:
  nbase::StdClosure on_confirmed_;
};

class ReloginReconfirmForm : public ReconfirmFormBase {
 public:
  ReloginReconfirmForm();
  void SetReason(const std::u16string& reason);
  // Posted at every close: the opener's way back to signing in.
  void SetOnClosed(nbase::StdClosure on_closed) { on_closed_ = std::move(on_closed); }
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  void BindControls() override;

 private:
  nbase::StdClosure on_closed_;
};

}  // namespace zettrapad
