// Fakes of the user, public-data and team managers for the account and team
// tests: each call is recorded as an event with a copy of what it was handed,
// and its callbacks wait until the test answers them (so a test can change
// the session in between); window hooks that record the account refreshes.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad::test {

// Holds what one fake manager was asked. A call leaves its operation name in the shared event
// list, its argument in last_ under that name, and a closure in answers_ that runs when the test
// calls AnswerAll.
class ManagerCalls {
 public:
  // The list belongs to the test and has to outlive this object. Handing one list to several fakes
  // keeps their events in a single order, so a test can compare the sequence across managers and
  // hooks.
  explicit ManagerCalls(std::vector<std::string>* events) : events_(events) {}

  // T is deduced from the argument, and that exact type is what Last must name later. A joined
  // phone and code is stored as std::u16string, a devices.size() as std::size_t.
  template <class T>
  void Record(const std::string& operation, const T& handed, std::function<void()> answer) {
    events_->push_back(operation);
    // A repeated operation overwrites the earlier value, so only the newest argument can be read
    // back, while the events and the waiting answers keep one entry per call.
    last_[operation] = handed;
    answers_.push_back(std::move(answer));
  }
  template <class T>
  const T& Last(const std::string& operation) const {
    // Throws std::out_of_range if the operation was not recorded and std::bad_any_cast if T
    // differs from the stored type. The reference stays valid until the same operation is recorded
    // again.
    return std::any_cast<const T&>(last_.at(operation));
  }
  // Nothing removes entries from last_, so this stays true after the call was answered. A check
  // that something was not called has to come before any step that does call it.
  bool Called(const std::string& operation) const { return last_.count(operation) != 0; }
  // Answers every waiting call with the outcome set now.
  void AnswerAll(bool ok, std::u16string message) {
    // The outcome is set before the closures run because they read ok() and message() when
    // answering, not when recorded.
    ok_ = ok;
    message_ = std::move(message);
    std::vector<std::function<void()>> answers;
    // The list is emptied before the loop, so a callback that calls the manager again adds to
    // answers_ without disturbing the iteration. That new call waits for the next AnswerAll.
    answers.swap(answers_);
    for (auto& answer : answers) answer();
  }
  bool ok() const { return ok_; }
  const std::u16string& message() const { return message_; }

 private:
  std::vector<std::string>* events_;
  std::map<std::string, std::any> last_;
  std::vector<std::function<void()>> answers_;
  bool ok_ = true;
  std::u16string message_ = u"操作成功";
};

// Answers a plain callback list with the outcome of the test's AnswerAll.
#define ZP_FAKE_ANSWER(calls, name, handed, callbacks)                              \
  (calls).Record(name, handed, [this, callbacks] {                                  \
    for (const auto& callback : callbacks) callback(calls_.ok(), calls_.message()); \
  })

// Event names start with "user " here and "team " in the team fake, which keeps
// ModifyDefaultFolderSetting of the two apart in a shared list.
class FakeAccountUserManager : public DecisionManagerForUserPort {
 public:
  explicit FakeAccountUserManager(std::vector<std::string>* events) : calls_(events) {}
  void ModifyPriorityName(const ResultCallbackList& callbacks,
                          const UserModifyPriorityNameDetails& details) override {
    // The closure copies the callback list, so the caller's list may be gone by the time of the
    // answer. It also holds this, so the fake must stay in place while calls wait.
    ZP_FAKE_ANSWER(calls_, "user ModifyPriorityName", details, callbacks);
  }
  void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                  const UserModifyDefaultFolderSettingDetails& details) override {
    ZP_FAKE_ANSWER(calls_, "user ModifyDefaultFolderSetting", details, callbacks);
  }
  void ModifyVirtualNoteSettings(const ResultCallbackList& callbacks,
                                 const UserModifyVirtualNoteSettingDetails& details) override {
    ZP_FAKE_ANSWER(calls_, "user ModifyVirtualNoteSettings", details, callbacks);
  }
  void SetPersonalExpand(const ResultCallbackList& callbacks,
                         const PersonalExpandChange& change) override {
    ZP_FAKE_ANSWER(calls_, "user SetPersonalExpand", change, callbacks);
  }
  void ModifyNickname(const ResultCallbackList& callbacks,
                      const std::u16string& nickname) override {
    ZP_FAKE_ANSWER(calls_, "user ModifyNickname", nickname, callbacks);
  }
  void ModifyAvatar(const ResultCallbackList& callbacks, const std::u16string& avatar) override {
    ZP_FAKE_ANSWER(calls_, "user ModifyAvatar", avatar, callbacks);
  }
  void ModifySmsPhoneNumber(const ResultCallbackList& callbacks, const std::u16string& phone,
                            const std::u16string& code) override {
    // The two strings are stored as one value: phone 123 with code 45 is read back as "123/45".
    ZP_FAKE_ANSWER(calls_, "user ModifySmsPhoneNumber", phone + u"/" + code, callbacks);
  }
  void DeleteLoginDevices(const ResultCallbackList& callbacks,
                          const std::vector<LoginDeviceDeleteInfo>& devices) override {
    // Only the number of devices is kept, so Last cannot show which ones were to be deleted.
    ZP_FAKE_ANSWER(calls_, "user DeleteLoginDevices", devices.size(), callbacks);
  }
  void GetLoginDevices(const LoginDevicesCallback& callback) override {
    // There is no argument to keep, so 0 fills the place. The closure reads devices when it
    // answers, so a test may still fill the list after the request, and the list is passed on
    // failure too.
    calls_.Record("user GetLoginDevices", 0,
                  [this, callback] { callback(calls_.ok(), calls_.message(), devices); });
  }

  // Public, so that a test can reach AnswerAll, Last and Called directly.
  ManagerCalls calls_;
  std::vector<LoginDeviceInfo> devices;
};

// Replies through its return value at once, so it needs no ManagerCalls and AnswerAll has no
// effect on it.
class FakePublicDataManager : public DecisionManagerForPublicDataPort {
 public:
  explicit FakePublicDataManager(std::vector<std::string>* events) : events_(events) {}
  bool DeleteLoginHistory(const std::u16string& user_id) override {
    // The user id is part of the event text, since no argument is stored apart from it.
    events_->push_back("public DeleteLoginHistory " + nbase::WideToUtf8(user_id));
    return true;
  }

 private:
  std::vector<std::string>* events_;
};

class FakeTeamExManager : public DecisionManagerForTeamExPort {
 public:
  explicit FakeTeamExManager(std::vector<std::string>* events) : calls_(events) {}
  void CreateTeam(const std::vector<CreateTeamCallback>& callbacks, const std::u16string& name,
                  const std::u16string& role) override {
    calls_.Record("team CreateTeam", name + u"/" + role, [this, callbacks] {
      // The new team's id and code are fixed and are passed even when the outcome is a failure.
      for (const auto& c : callbacks) c(calls_.ok(), calls_.message(), u"t-new", u"code");
    });
  }
  void JoinTeam(const std::vector<JoinTeamCallback>& callbacks,
                const std::u16string& code) override {
    calls_.Record("team JoinTeam", code, [this, callbacks] {
      for (const auto& c : callbacks) {
        // The outcome at answer time picks the result: a success brings team t9, a failure a
        // default-constructed JoinResult.
        c(calls_.ok(), calls_.message(), calls_.ok() ? JoinResult{u"t9", u"九"} : JoinResult{});
      }
    });
  }
  void ModifyTeamName(const ResultCallbackList& callbacks,
                      const TeamValueChangeParam& param) override {
    ZP_FAKE_ANSWER(calls_, "team ModifyTeamName", param, callbacks);
  }
  void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                  const TeamValueChangeParam& param) override {
    ZP_FAKE_ANSWER(calls_, "team ModifyDefaultFolderSetting", param, callbacks);
  }
  void ModifyTodoSetting(const ResultCallbackList& callbacks,
                         const TeamTodoSettingChangeParam& param) override {
    ZP_FAKE_ANSWER(calls_, "team ModifyTodoSetting", param, callbacks);
  }
  void ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                             const TeamValueChangeParam& param) override {
    ZP_FAKE_ANSWER(calls_, "team ModifyDefaultTeamRole", param, callbacks);
  }
  void ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                     const TeamValueChangeParam& param) override {
    calls_.Record("team ResetTeamCode", param, [this, callbacks] {
      for (const auto& c : callbacks) c(calls_.ok(), calls_.message(), u"new-code");
    });
  }
  void DeleteTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override {
    ZP_FAKE_ANSWER(calls_, "team DeleteTeam", team_id, callbacks);
  }
  void BreakTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override {
    ZP_FAKE_ANSWER(calls_, "team BreakTeam", team_id, callbacks);
  }
  void TransferTeam(const ResultCallbackList& callbacks, const std::u16string& team_id,
                    const std::u16string& crew_id) override {
    // Team t1 and crew c1 are stored as "t1/c1", so the order of the two ids can be checked.
    ZP_FAKE_ANSWER(calls_, "team TransferTeam", team_id + u"/" + crew_id, callbacks);
  }
  void LeaveTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override {
    ZP_FAKE_ANSWER(calls_, "team LeaveTeam", team_id, callbacks);
  }
  void SetTeamExpand(const ResultCallbackList& callbacks,
                     const TeamValueChangeParam& param) override {
    ZP_FAKE_ANSWER(calls_, "team SetTeamExpand", param, callbacks);
  }

  ManagerCalls calls_;
};

#undef ZP_FAKE_ANSWER

// The account hooks, recorded as events; note events are not looked at here.
class AccountHooks : public DataWindowHooks {
 public:
  explicit AccountHooks(std::vector<std::string>* events) : events_(events) {}
  void RefreshAllWindows() override { events_->push_back("refresh all"); }
  void ShowSettingForm() override { events_->push_back("show settings"); }
  void SelectCollectionInWindows(const CollectionIdInfoType& collection) override {
    // Only the team id reaches the event; other parts of the collection are not recorded.
    events_->push_back("select " + nbase::WideToUtf8(collection.team_id));
  }
  void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    // One event per note, in list order, so an empty list leaves no trace.
    for (const NoteIdInfoExType& note : notes) {
      events_->push_back("notify " + nbase::WideToUtf8(note.note.local_note_id));
    }
  }

 private:
  std::vector<std::string>* events_;
};

}  // namespace zettrapad::test
