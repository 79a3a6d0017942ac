/*
 * Moves the account's personal settings between the service and the one personal row of the local
 * database. Downwards, a queued request hands its answer to ApplyGetUserResponse, which checks the
 * account and lets HandleDownloadPage run SaveUserData; that merges the answer with the stored row
 * before it touches the session or the crew rows. Upwards, RegisterUploadSyncs files one prototype
 * per operation key, and the upload loop clones it, calls Prepare to read the row and build the
 * request, then Execute to send it. Both directions go through the same table of lists, so a
 * list's look is mapped in one place.
 */
#include "src/module/sync/sync_user_utils_base.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/user_data/todo_list_look.h"
#include "src/module/sync/sync_user_uploads.h"

namespace zettrapad {
namespace {

// The five personal lists in the order their windows are told.
constexpr const char16_t* kPersonalLists[] = {u"today", u"yestoday", u"future", u"done",
                                              u"todo_box"};

// Ties a list key to the members that hold its look in the account record and in the full settings
// request, so one loop can serve all the lists.
struct ListSetting {
  const char16_t* list;
  VirtualNoteSetting APIUserInfo::*user;
  VirtualNoteSetting UserSettings::*all;
};
// Each key here must be one FindPersonalTodoLook knows, because its result is dereferenced at
// once.
constexpr ListSetting kListSettings[] = {
    {u"today", &APIUserInfo::today_todo_setting, &UserSettings::today_todo_setting},
    {u"yestoday", &APIUserInfo::expired_todo_setting, &UserSettings::expired_todo_setting},
    {u"future", &APIUserInfo::coming_todo_setting, &UserSettings::coming_todo_setting},
    {u"done", &APIUserInfo::done_todo_setting, &UserSettings::done_todo_setting},
    {u"todo_box", &APIUserInfo::default_todo_setting, &UserSettings::default_todo_setting},
};

void SetLook(const VirtualNoteSetting& setting, const TodoListLook<TodoListLooksData>& look,
             PersonalRecord* row) {
  // The dot binds tighter than the arrow-star: look.theme yields a member pointer, which then
  // picks this list's column in the row.
  row->*look.theme = setting.theme;
  row->*look.custom_theme = setting.custom_theme;
  row->*look.custom_bg_color = setting.custom_bg_color;
  row->*look.custom_style = setting.custom_style;
}

// The reverse of SetLook: gathers one list's columns from the row into a setting that can be sent.
VirtualNoteSetting LookOf(const PersonalRecord& row, const char16_t* list) {
  VirtualNoteSetting setting;
  CopyVirtualNoteSetting<TodoListLooksData>(row, *FindPersonalTodoLook(list), &setting);
  return setting;
}

// The name of a priority class; a key outside the four names the last class.
std::u16string PriorityName(const PersonalRecord& row, const std::u16string& key) {
  if (key == u"ui") return row.ui_name;
  if (key == u"nui") return row.nui_name;
  if (key == u"uni") return row.uni_name;
  if (key == u"nuni") return row.nuni_name;
  return u"nuni";
}

// The base of the settings uploads: the row read by Prepare; the answer only
// marks the operation.
template <class Derived>
class SettingUpload : public UserUploadBase<Derived> {
 public:
  using UserUploadBase<Derived>::UserUploadBase;

  // Must succeed before Execute, which sends only what Take has built here. When the read fails,
  // the loop takes the reason and does not call Execute for this row.
  bool Prepare(const OperationRecord& row, Status* reason) override {
    if (!this->db().GetPersonal(&personal_)) {
      *reason = Status::Failed(u"获取数据失败");
      return false;
    }
    // Take is not virtual; it is found at compile time, so each derived class needs a public Take
    // that accepts the operation row.
    static_cast<Derived*>(this)->Take(row);
    return true;
  }

 protected:
  // Request is deduced from both the client method and the argument, so a request that does not
  // fit the call fails to compile.
  template <class Request>
  int64_t SendSetting(int64_t row_id,
                      int32_t (ApiClientForUser::*call)(Request,
                                                        ApiCallback<Request, BaseResponse>),
                      Request request) {
    return this->Send(ApiClientForUser::GetInstance(), call, std::move(request),
                      this->template Answer<BaseResponse>(row_id, nullptr));
  }

  // A snapshot filled by Prepare; it holds nothing useful before that.
  PersonalRecord personal_;
};

// The operation row supplies only the class key; the name comes from the personal row. If "ui" is
// renamed to A and then to B before either change is sent, both uploads carry B.
class UploadSyncUserModifyPriorityName : public SettingUpload<UploadSyncUserModifyPriorityName> {
 public:
  using SettingUpload::SettingUpload;
  void Take(const OperationRecord& row) {
    // The key has to be set first, as the name is looked up by it.
    request_.priority = ReadUploadPayload<UserModifyPriorityNameDetails>(row).priority;
    request_.name = PriorityName(personal_, request_.priority);
  }
  int64_t Execute(const OperationRecord& row) override {
    return SendSetting(row.id, &ApiClientForUser::PostUserModifyPriorityName, request_);
  }

 private:
  PostUserModifyPriorityNameRequest request_;
};

// One list's look; |kList| names it.
template <const char16_t* const* kList,
          int32_t (ApiClientForUser::*kCall)(
              PostUserModifyTodoSettingRequest,
              ApiCallback<PostUserModifyTodoSettingRequest, BaseResponse>)>
class UploadSyncUserModifyTodoSetting
    : public SettingUpload<UploadSyncUserModifyTodoSetting<kList, kCall>> {
 public:
  using SettingUpload<UploadSyncUserModifyTodoSetting<kList, kCall>>::SettingUpload;
  void Take(const OperationRecord&) {
    // Assigns only the look part of the request and leaves its other members as they were.
    static_cast<VirtualNoteSetting&>(request_) = LookOf(this->personal_, *kList);
  }
  int64_t Execute(const OperationRecord& row) override {
    return this->SendSetting(row.id, kCall, request_);
  }

 private:
  PostUserModifyTodoSettingRequest request_;
};

class UploadSyncUserModifyDefaultFolderSetting
    : public SettingUpload<UploadSyncUserModifyDefaultFolderSetting> {
 public:
  using SettingUpload::SettingUpload;
  // Sends the folder name alone; the icon goes up only with the full settings upload.
  void Take(const OperationRecord&) { request_.folder_name = personal_.default_folder_name; }
  int64_t Execute(const OperationRecord& row) override {
    return SendSetting(row.id, &ApiClientForUser::PostUserModifyDefaultFolderSetting, request_);
  }

 private:
  PostUserModifyDefaultFolderSettingRequest request_;
};

// Sends priority names, list looks and the default folder together, all taken from a single read
// of the row.
class UploadSyncUserSettingsFullModify : public SettingUpload<UploadSyncUserSettingsFullModify> {
 public:
  using SettingUpload::SettingUpload;
  void Take(const OperationRecord&) {
    // The braces fill the members by position, so this order has to follow the declaration in the
    // request.
    request_.priority_setting = {personal_.ui_name, personal_.nui_name, personal_.uni_name,
                                 personal_.nuni_name};
    for (const ListSetting& list : kListSettings) {
      request_.*list.all = LookOf(personal_, list.list);
    }
    request_.default_folder_setting = {personal_.default_folder_name,
                                       personal_.default_folder_icon};
  }
  int64_t Execute(const OperationRecord& row) override {
    return SendSetting(row.id, &ApiClientForUser::PostUserSettingsFullModify, request_);
  }

 private:
  PostUserSettingsFullModifyRequest request_;
};

// Named constants are needed because a string literal cannot be a template argument, while the
// address of such a constant can. The values must match the keys in kListSettings.
constexpr const char16_t* kToday = u"today";
constexpr const char16_t* kComing = u"future";
constexpr const char16_t* kDone = u"done";
constexpr const char16_t* kExpired = u"yestoday";
constexpr const char16_t* kDefault = u"todo_box";

}  // namespace

PersonalRecord PersonalRecordFromUserInfo(const APIUserInfo& user) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PersonalRecord row;
  row.idx = 1;
  row.default_folder_name = user.default_folder_setting.folder_name;
  row.default_folder_icon = user.default_folder_setting.folder_icon;
  for (const ListSetting& list : kListSettings) {
    SetLook(user.*list.user, *FindPersonalTodoLook(list.list), &row);
  }
  row.ui_name = user.priority_setting.ui_name;
  row.nui_name = user.priority_setting.nui_name;
  row.uni_name = user.priority_setting.uni_name;
  row.nuni_name = user.priority_setting.nuni_name;
  // Only a starting value: SaveUserData replaces it with the stored state.
  row.expand_onoff = u"on";
  return row;
}

void SyncUserUtilsBase::StartUserDataDownload(DownloadCompletion completion,
                                              const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Logged out, the completion is told false and nothing is queued.
  if (FailWhenLoggedOut(completion)) return;
  // The key holds the user id, for example user_info_42 for user 42. AddDownload compares keys
  // within a list, so a repeated request does not queue the same download twice.
  AddDownload(
      MakeCallDownload<ApiClientForUser, GetUserRequest, GetUserResponse>(
          u"user_info_" + session().user_id(), ApiClientForUser::GetInstance(),
          &ApiClientForUser::GetUser, GetUserRequest(), nullptr,
          [this, completion, params](const GetUserRequest&, const GetUserResponse& response) {
            ApplyGetUserResponse(response, completion, params);
          }),
      params.to_second_list, params.insert_at_front);
}

void SyncUserUtilsBase::ApplyGetUserResponse(const GetUserResponse& response,
                                             const DownloadCompletion& completion,
                                             const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A copy, so that the check below can replace the code.
  std::u16string code = response.code;
  // Another account's record must not become this one's: the answer is
  // refused as a whole, nothing written.
  if (code == kCodeOperationSuccess && response.user_info.user_id != session().user_id()) {
    LogSyncMessage(u"同步个人数据：服务返回的不是当前账号的数据");
    // This code is not a transient one, but what follows depends on the params: with
    // report_failure the download is removed and its completion gets false, without it the
    // download stays queued and is asked for again on a later tick.
    code = u"UserMismatch";
  }
  // Capturing by reference is enough, since the function is called, if at all, before
  // HandleDownloadPage returns.
  HandleDownloadPage(params, code, completion, [&] { return SaveUserData(response.user_info); });
}

SyncUtilsBase::PageOutcome SyncUserUtilsBase::SaveUserData(const APIUserInfo& user) {
  PageOutcome outcome;
  // Failure is preset so that every early return reports it; HandleDownloadPage then logs the
  // text, tells the completion false and stops the loop.
  outcome.kind = PageOutcome::kWriteFailed;
  outcome.failure = u"同步个人数据：读写数据出现错误";
  const std::u16string user_id = session().user_id();
  DataDB& db = *session().data_db();
  // The stored row is read first because the update writes a whole row, and some of its values
  // exist only here.
  PersonalRecord stored;
  if (!db.GetPersonal(&stored)) {
    outcome.failure = u"操作记录：获取数据出现错误";
    return outcome;
  }
  PersonalRecord row = PersonalRecordFromUserInfo(user);
  row.expand_onoff = stored.expand_onoff;
  // A list the service keeps no look for (an account that never chose one)
  // keeps the one stored here: an empty theme is no theme, and the list
  // would lose its colour and its pictures.
  for (const ListSetting& list : kListSettings) {
    const TodoListLook<TodoListLooksData>& look = *FindPersonalTodoLook(list.list);
    // An empty theme with the custom theme on is a real choice and stays as the service sent it.
    // With both unset, all four columns are taken from the stored row together, so that no look is
    // mixed from two sources.
    if (!(row.*look.theme).empty() || IsSettingOn(row.*look.custom_theme)) continue;
    row.*look.theme = stored.*look.theme;
    row.*look.custom_theme = stored.*look.custom_theme;
    row.*look.custom_bg_color = stored.*look.custom_bg_color;
    row.*look.custom_style = stored.*look.custom_style;
  }
  // The session is changed only after this write, so a failed update leaves it as it was.
  if (!db.UpdatePersonal(row)) return outcome;
  if (session().apply_user_info) session().apply_user_info(user);
  std::vector<CrewRecord> crews;
  // The crew rows are secondary: when they cannot be read or there are none, the step still
  // succeeds.
  if (db.GetCrewsOfUser(user_id, &crews) && !crews.empty()) {
    for (CrewRecord& crew : crews) {
      // The names cross over here: username takes the fuzzy form, and the full one goes to
      // raw_username.
      crew.username = user.fuzzy_username;
      crew.raw_username = user.username;
      crew.nickname = user.nickname;
      crew.avatar = user.avatar;
    }
    db.UpdateCrew(crews);  // all or nothing; a failure is logged by the database
  }
  // Clears the preset failure, both kind and text.
  outcome = PageOutcome{};
  outcome.data.user_changed = true;
  // Every list is reported, even one whose look did not change.
  for (const char16_t* list : kPersonalLists) {
    NoteIdInfoExType note;
    note.is_virtual = true;
    note.virtual_note.note_type = u"todo_note";
    note.virtual_note.virtual_key = list;
    outcome.data.notes.push_back(std::move(note));
  }
  return outcome;
}

// An operation whose key is not registered here or by another part of the class is marked failed
// by the loop instead of being sent. Registering a key again replaces the earlier prototype.
void SyncUserUtilsBase::RegisterUploadSyncs() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // Takes ownership of the raw pointer.
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  using U = ApiClientForUser;
  add(c.opr_user_modify_priority_name, new UploadSyncUserModifyPriorityName(this));
  // The list constant and the client method must belong to the same list. All five methods share
  // one signature, so the compiler accepts a mismatched pair, which would send one list's look as
  // another's.
  add(c.opr_user_modify_today_todo_setting,
      new UploadSyncUserModifyTodoSetting<&kToday, &U::PostUserModifyTodayTodoSetting>(this));
  add(c.opr_user_modify_coming_todo_setting,
      new UploadSyncUserModifyTodoSetting<&kComing, &U::PostUserModifyComingTodoSetting>(this));
  add(c.opr_user_modify_done_todo_setting,
      new UploadSyncUserModifyTodoSetting<&kDone, &U::PostUserModifyDoneTodoSetting>(this));
  add(c.opr_user_modify_expired_todo_setting,
      new UploadSyncUserModifyTodoSetting<&kExpired, &U::PostUserModifyExpiredTodoSetting>(this));
  add(c.opr_user_modify_default_todo_setting,
      new UploadSyncUserModifyTodoSetting<&kDefault, &U::PostUserModifyDefaultTodoSetting>(this));
  add(c.opr_user_modify_default_folder_setting, new UploadSyncUserModifyDefaultFolderSetting(this));
  add(c.opr_user_settings_full_modify, new UploadSyncUserSettingsFullModify(this));
}

}  // namespace zettrapad
