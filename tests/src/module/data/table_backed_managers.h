// Personal managers for the tests that write through the personal note
// tables' own writers (the change and its operation-log row in one
// transaction) and report on thread 0, as the real managers do.
#pragma once

#include "src/module/data/note_data/decision_ports.h"
#include "src/runtime/runtime.h"

namespace zettrapad::test {

class TableBackedUserNormalManager : public DecisionManagerForUserNormalNotePort {
 public:
  void ModifyTitle(const ResultCallbackList& list,
                   const UserNoteModifyTitleDetails& details) override {
    Report(list, Db().UserNormalNoteModifyTitle(details, Me()));
  }
  void ModifyContent(const ResultCallbackList& list,
                     const UserNormalNoteModifyContentDetails& details) override {
    Report(list, Db().UserNormalNoteModifyContent(details, Me()));
  }
  void RestoreOriginalContent(const ResultCallbackList& list,
                              const UserNormalNoteRestoreInfo& info) override {
    Report(list, Db().RestoreUserNormalNoteOriginalContent(info.local_note_id));
  }
  void NoteNew(const NoteResultCallbackList& list, const NormalNoteBundle& bundle) override {
    NoteIdInfoType note;
    MakeUserNoteIdInfo(u"normal_note", bundle.local_note_id, &note);
    const bool ok = Db().UserNormalNoteNew(bundle, Me());
    PostNoteResultToList(list, ok, ok ? u"操作成功" : u"创建失败", ok ? note : NoteIdInfoType{});
  }

 private:
  static DataDB& Db() { return Runtime::GetInstance().data_db(); }
  static std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }
  static void Report(const ResultCallbackList& list, bool ok) {
    PostResultToList(list, ok, ok ? u"操作成功" : u"修改数据失败");
  }
};

// Completion and content changes through the personal item table's writers.
class TableBackedUserTodoManager : public DecisionManagerForUserTodoNotePort {
 public:
  void DoItem(const ResultCallbackList& list, const UserTodoItemDoDetails& details) override {
    const bool ok = Runtime::GetInstance().data_db().UserTodoItemDo(
        details, Runtime::GetInstance().GetAccountId());
    PostResultToList(list, ok, ok ? u"操作成功" : u"修改数据失败");
  }
  void ModifyItemContent(const ResultCallbackList& list,
                         const UserTodoItemModifyContentDetails& details) override {
    const bool ok = Runtime::GetInstance().data_db().UserTodoItemModifyContent(
        details, Runtime::GetInstance().GetAccountId());
    PostResultToList(list, ok, ok ? u"操作成功" : u"修改数据失败");
  }
};

}  // namespace zettrapad::test
