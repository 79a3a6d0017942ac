// Fake decision managers for the data-layer tests: each call is recorded as
// an event ("<manager> <operation>") with a copy of what it was handed, and
// answered on thread 0 with the outcome the test set (success by default),
// the way the real managers answer.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/thread_manager.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad::test {

struct FakeOutcome {
  bool ok = true;
  std::u16string message = u"操作成功";
  NoteIdInfoType note{};  // what note operations report
  std::u16string text{};  // the third text of the team to-do creates
};

class FakeCalls {
 public:
  explicit FakeCalls(std::vector<std::string>* events) : events_(events) {}

  // The outcome |operation| (as in the events) answers from now on.
  void SetOutcome(const std::string& operation, FakeOutcome outcome) {
    outcomes_[operation] = std::move(outcome);
  }
  // What the last call of |operation| was handed.
  template <class T>
  const T& Last(const std::string& operation) const {
    return std::any_cast<const T&>(last_.at(operation));
  }
  bool Called(const std::string& operation) const { return last_.count(operation) != 0; }

  // A batch create answers as the service does: each entry's local id maps
  // to "t-" and that id, except the ids in |left_out|; none on failure.
  template <class Param>
  void AnswerIds(const std::string& operation, const Param& param,
                 const IdsResultCallbackList& list) {
    const FakeOutcome outcome = Record(operation, param);
    ImportIdMap ids;
    if (outcome.ok) {
      for (const auto& entry : param.entries) {
        const std::u16string& id = LocalIdOf(entry);
        if (!left_out.count(id)) ids[id] = u"t-" + id;
      }
    }
    for (const IdsResultCallback& callback : list) {
      nbase::PostTaskToThread(
          0, [callback, outcome, ids] { callback(outcome.ok, outcome.message, ids); });
    }
  }
  std::set<std::u16string> left_out;

  template <class T>
  void Answer(const std::string& operation, const T& record, const ResultCallbackList& list) {
    const FakeOutcome& outcome = Record(operation, record);
    PostResultToList(list, outcome.ok, outcome.message);
  }
  template <class T>
  void Answer(const std::string& operation, const T& record, const ResultTextCallbackList& list) {
    const FakeOutcome& outcome = Record(operation, record);
    PostResultTextToList(list, outcome.ok, outcome.message, outcome.text);
  }
  template <class T>
  void Answer(const std::string& operation, const T& record, const NoteResultCallbackList& list) {
    const FakeOutcome& outcome = Record(operation, record);
    PostNoteResultToList(list, outcome.ok, outcome.message, outcome.note);
  }

 private:
  template <class T>
  const FakeOutcome& Record(const std::string& operation, const T& record) {
    events_->push_back(operation);
    last_[operation] = record;
    return outcomes_[operation];
  }

  template <class Entry>
  static const std::u16string& LocalIdOf(const Entry& entry) {
    if constexpr (requires { entry.local_item_id; }) {
      return entry.local_item_id;
    } else if constexpr (requires { entry.local_note_id; }) {
      return entry.local_note_id;
    } else {
      return entry.local_folder_id;
    }
  }

  std::vector<std::string>* events_;
  std::map<std::string, FakeOutcome> outcomes_;
  std::map<std::string, std::any> last_;
};

struct CreateArgs {
  std::u16string team_id;
  std::u16string folder_id;
  bool is_private = false;
  bool single_show = false;
};

class FakeBackups : public NoteBackupPort {
 public:
  explicit FakeBackups(std::vector<std::string>* events) : events_(events) {}
  bool BackupNote(const NoteIdInfoType&) override;
  bool DeleteNoteBackups(const NoteIdInfoType&) override;
  bool backup_ok = true;

 private:
  std::vector<std::string>* events_;
};

// All of them, registered for one test. The managers compile once, in
// fake_managers.cc: built in each test file, their virtual functions'
// instantiations cost it some ten seconds of compiling.
struct FakeManagers {
  explicit FakeManagers(std::vector<std::string>* events);
  ~FakeManagers();
  void Register();
  void Unregister();

  FakeCalls calls;
  FakeBackups backups;

 private:
  struct Managers;
  std::unique_ptr<Managers> managers_;
};

}  // namespace zettrapad::test
