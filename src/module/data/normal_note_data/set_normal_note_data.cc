/*
 * Changes the content of normal notes and reports how it went. A save reads the stored row, hands
 * the manager the old and new values, and ends in OnNormalNoteContentSaved, which deals with
 * backups, tells the windows and posts the outcome. A refused text can be kept as a draft: it is
 * the body while original_content holds the fallback, and a discard asks the manager to restore
 * that. Replacing an image rewrites one path in the content JSON and then takes the same way as a
 * save. The rest builds the JSON of new content and reads or writes the default colours of
 * selected text.
 */
#include "src/module/data/normal_note_data/set_normal_note_data.h"

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/db/user_note_change_records.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

// The completion of a content save: the text it replaced kept when a download
// had brought it (another computer's save, which this one's now replaces), a
// backup when asked, the notice, then the outcome to the caller.
ResultCallback OnNormalNoteContentSaved(const ResultCallback& callback, const NoteIdInfoType& note,
                                        bool backup, const std::u16string& replaced,
                                        int64_t replaced_at) {
  // Everything is captured by value, since the completion may run after the function that started
  // the save has returned.
  return [callback, note, backup, replaced, replaced_at](bool ok, const std::u16string& message) {
    if (ok) {
      if (!NoteBackups().KeepTextASaveReplaces(note, replaced, replaced_at)) {
        ZLOG_ERR(u"被替换的便签内容备份失败");
      }
      if (backup && !NoteBackups().BackupNote(note)) ZLOG_ERR(u"便签备份失败");
      NotifyNoteChanged(note);
    }
    // A file gone under the program is what the window must say.
    const std::u16string refusal = ok ? std::u16string() : Db().WriteRefusal();
    // A refusal of the database takes the place of the manager's message. On success |refusal| is
    // left empty, so the message passes through unchanged.
    PostResultToUi(callback, ok, refusal.empty() ? message : refusal);
  };
}

ResultCallback OnNormalNoteDraftDiscarded(const ResultCallback& callback,
                                          const NoteIdInfoType& note) {
  // The windows are told before the outcome is posted and only when the restore succeeded, so a
  // failed discard causes no redraw.
  return [callback, note](bool ok, const std::u16string& message) {
    if (ok) NotifyNoteChanged(note);
    PostResultToUi(callback, ok, message);
  };
}

// The content before the oldest content change of the note that is still
// waiting for (or failed) its upload; false when there is none.
bool OldestPendingPreviousContent(const std::u16string& local_note_id, std::u16string* content) {
  std::vector<OperationRecord> operations;
  if (!Db().GetPendingOperations(Runtime::GetInstance().GetAccountId(), -1, &operations)) {
    return false;
  }
  for (const OperationRecord& operation : operations) {  // id order: the oldest first
    if (operation.operation != gAppConstants->opr_user_normal_note_modify_content) continue;
    UserNormalNoteModifyContentDetails details;
    // Details that do not parse are passed over instead of ending the search, so a later change of
    // the same note can still give the answer.
    if (!details.FromJson(operation.operation_details)) continue;
    // The pending operations are those of the whole account, so a change has to match the note as
    // well as the operation type.
    if (details.local_note_id != local_note_id) continue;
    *content = details.pre_modify_info.content;
    return true;
  }
  return false;
}

void ShowTrayText(const std::u16string& text) { GetDataWindowHooks().ShowTrayBalloon(text); }

// Serves as the callback of the image save: a success stays silent, because the save itself tells
// the windows.
void ShowContentSaveFailure(bool ok, const std::u16string& message) {
  if (!ok) ShowTrayText(message);
}

// The database write has already run when the callers pass |stored|, so this only turns a known
// result into a message.
void ModifySelectedTextColor(const ResultCallback& callback, bool stored) {
  PostResultToUi(callback, stored, stored ? u"修改成功" : u"修改失败");
}

}  // namespace

void ModifyNormalNoteContent(const ResultCallback& callback, const NoteIdInfoType& note,
                             const std::u16string& content, bool backup) {
  // Even a note without text has a JSON document as its content (see BuildNormalNoteContentJson).
  // An empty string is therefore refused and not taken as a wish to clear the note.
  if (content.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // One reading of the clock serves both update_at and the new content's own time, so the two
  // agree.
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamNormalNoteDataRecord row;
    if (!GetTeamNormalNoteData(note.remote_note_id, &row)) {
      PostResultToUi(callback, false, kMsgNoteReadFailed);
      return;
    }
    // With A stored and B saved, the completion gets A as the replaced text together with the time
    // A was stored. With A saved over A it gets an empty text, so an unchanged body is not
    // reported as replaced.
    const ResultCallbackList list{OnNormalNoteContentSaved(
        callback, note, backup, row.content == content ? std::u16string() : row.content,
        row.local_at)};
    TeamNormalNoteModifyContentInfo info;
    info.team_id = row.team_id;
    info.remote_note_id = note.remote_note_id;
    info.update_at = now;
    info.old_value = {row.content, row.local_at};
    info.new_value = {content, now};
    TeamNormalNoteManager().ModifyContent(list, info);
    return;
  }
  UserNormalNoteDataRecord row;
  if (!GetUserNormalNoteData(note.local_note_id, &row)) {
    PostResultToUi(callback, false, kMsgNoteReadFailed);
    return;
  }
  const ResultCallbackList list{OnNormalNoteContentSaved(
      callback, note, backup, row.content == content ? std::u16string() : row.content,
      row.local_at)};
  UserNormalNoteModifyContentDetails details;
  details.local_note_id = note.local_note_id;
  details.update_at = now;
  details.pre_modify_info = {row.content, row.local_at};
  details.modify_info = {content, now};
  UserNormalNoteManager().ModifyContent(list, details);
}

// Say the service last had A, and a personal save wrote B over it and was refused.
// original_content is empty, the pending change names A as the text before B, so B stays the body
// and A is kept. When a further text C is refused, original_content already holds A and A is kept
// again: the fallback does not drift to a draft.
bool KeepNormalNoteDraft(const NoteIdInfoType& note, const std::u16string& content) {
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(note, &record)) return false;
  // A personal save empties the kept content at once, before the service has
  // seen it, so the body may already be the refused text: the content before
  // the oldest change still waiting is what the service last had.
  std::u16string keep = record.original_content;
  // The search fills |keep| itself when it finds a change, so the line below runs only for a team
  // note or when no such change is waiting.
  if (keep.empty() && (note.is_team || !OldestPendingPreviousContent(note.local_note_id, &keep))) {
    keep = record.content;
  }
  const int64_t now = GetCurrentTimeMicros();
  bool stored = false;
  if (note.is_team) {
    TeamNormalNoteOriginalContentChange change;
    change.team_id = note.team_id;
    change.remote_note_id = note.remote_note_id;
    change.update_at = now;
    change.old_value = {record.content, record.original_content, record.original_content_save_at};
    change.new_value = {content, keep, now};
    stored = Db().SaveTeamNormalNoteOriginalContent(change);
  } else {
    UserNormalNoteOriginalContentChange change{
        note.local_note_id,
        now,
        {record.content, record.original_content, record.original_content_save_at},
        {content, keep, now}};
    stored = Db().SaveUserNormalNoteOriginalContent(change);
  }
  // This write goes straight to the database and not through a note manager, so no completion will
  // tell the windows; it has to happen here.
  if (stored) NotifyNoteChanged(note);
  return stored;
}

// The row is read first so that an unreadable note is reported from here. The manager gets ids and
// the time but no text: which content to restore is not decided in this function.
void DiscardNormalNoteDraft(const ResultCallback& callback, const NoteIdInfoType& note) {
  const ResultCallbackList list{OnNormalNoteDraftDiscarded(callback, note)};
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamNormalNoteDataRecord row;
    if (!GetTeamNormalNoteData(note.remote_note_id, &row)) {
      PostResultToUi(callback, false, kMsgDataReadFailed);
      return;
    }
    TeamNormalNoteManager().RestoreOriginalContent(list, {row.team_id, note.remote_note_id, now});
    return;
  }
  UserNormalNoteDataRecord row;
  if (!GetUserNormalNoteData(note.local_note_id, &row)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  UserNormalNoteManager().RestoreOriginalContent(list, {note.local_note_id, now});
}

// Paths are cut down to file names before they are compared or stored, so two paths in different
// folders with the same last part name the same image.
void ReplaceNormalNoteImage(const std::u16string& old_path, int index,
                            const std::u16string& new_path, const NoteIdInfoType& note) {
  std::u16string old_name;
  if (!ExtractFileName(old_path, &old_name)) return ShowTrayText(u"获取原图像名称失败");
  std::u16string new_name;
  if (!ExtractFileName(new_path, &new_name)) return ShowTrayText(u"获取新图像名称失败");
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(note, &record)) return ShowTrayText(kMsgDataReadFailed);
  std::u16string content;
  std::u16string message;
  if (!ReplaceContentImagePath(record.content, old_name, index, new_name, &content, &message)) {
    return ShowTrayText(message);
  }
  // The save runs as a task of its own on the UI thread. |note| and |content| are copied into it
  // because this call has ended by then; the last argument asks for a backup.
  nbase::PostTaskToThread(kUiThreadNumber, [note, content] {
    ModifyNormalNoteContent(&ShowContentSaveFailure, note, content, true);
  });
}

std::u16string BuildNormalNoteContentJson(const std::u16string& text) {
  std::u16string cleaned;
  for (char16_t c : text) {
    // Only the carriage return goes: "a\r\nb" is stored as "a\nb", so line breaks survive.
    if (c != u'\r') cleaned.push_back(c);
  }
  JsonDocument document;
  document.SetObject();
  auto& a = document.GetAllocator();
  const std::u16string& version = gAppConstants->data_version;
  // Strings are made with the document's allocator, so the JSON holds its own copies and does not
  // point into |cleaned| or the constants.
  document.AddMember(JsonValue(u"version", a), JsonValue(version.c_str(), version.size(), a), a);
  JsonValue elements(rapidjson::kArrayType);
  // The test is on the cleaned text: a text of nothing but carriage returns also gives an empty
  // content list.
  if (!cleaned.empty()) {
    const std::u16string& color = gAppConstants->default_content_text_color;
    JsonValue element(rapidjson::kObjectType);
    element.AddMember(JsonValue(u"type", a), JsonValue(0), a);
    element.AddMember(JsonValue(u"text", a), JsonValue(cleaned.c_str(), cleaned.size(), a), a);
    element.AddMember(JsonValue(u"font_size", a), JsonValue(GetContentFontSize()), a);
    element.AddMember(JsonValue(u"color", a), JsonValue(color.c_str(), color.size(), a), a);
    elements.PushBack(element, a);
  }
  // RapidJSON moves values that are added, so neither |element| nor |elements| may be used again
  // once it is in the document.
  document.AddMember(JsonValue(u"content", a), elements, a);
  return SerializeJson(document);
}

// Parsed by hand: leading blanks and tabs and one sign are allowed, then digits up to the very end
// of the text. "12" gives 14 and " +9" gives 11, while "12px" is no number, keeps the default 14
// and gives 16.
int GetContentFontSize() {
  const std::u16string& text = Runtime::GetInstance().app_config().font_size;
  // A setting that is no number takes the default size, 14.
  int64_t size = 14;
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i < text.size()) {
    int64_t value = 0;
    size_t digits = 0;
    // At most nine digits are taken, which keeps the value below 1,000,000,000, so the result fits
    // an int after the 2 is added. A tenth digit stops the loop before the end of the text and the
    // default is used.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 9; ++i, ++digits) {
      value = value * 10 + (text[i] - u'0');
    }
    if (digits > 0 && i == text.size()) size = negative ? -value : value;
  }
  return static_cast<int>(size + 2);
}

// The words are picked by comparison and not computed from |limit|, so they do not follow when the
// configured limit changes.
std::u16string GetNormalNoteMaxLengthText(int limit) {
  return limit == gAppConstants->max_normal_note_text_length ? u"1万" : u"3万";
}

bool GetNormalNoteSetting(NormalNoteSetting* out) {
  // Read into a local row, so |out| keeps its colours when the read fails.
  NormalNoteSettingRecord row;
  if (!Db().GetNormalNoteSetting(&row)) return false;
  *out = {row.selected_text_default_color, row.selected_text_default_bgcolor};
  return true;
}

void ModifySelectedTextDefaultColor(const ResultCallback& callback, const std::u16string& color) {
  ModifySelectedTextColor(callback, Db().SetSelectedTextDefaultColor(color));
}

void ModifySelectedTextDefaultBgColor(const ResultCallback& callback, const std::u16string& color) {
  ModifySelectedTextColor(callback, Db().SetSelectedTextDefaultBgColor(color));
}

// "C:\img\a.png" gives "a.png" and "img/a.png" does too. The slash is looked for only when there
// is no backslash at all, so "a\b/c" gives "b/c".
bool ExtractFileName(const std::u16string& path, std::u16string* name) {
  if (path.empty()) return false;
  size_t separator = path.rfind(u'\\');
  if (separator == std::u16string::npos) separator = path.rfind(u'/');
  if (separator == std::u16string::npos) {
    *name = path;
    return true;
  }
  if (separator + 1 == path.size()) return false;
  *name = path.substr(separator + 1);
  return true;
}

bool ReplaceContentImagePath(const std::u16string& content, const std::u16string& old_name,
                             int index, const std::u16string& new_name, std::u16string* out,
                             std::u16string* message) {
  JsonDocument document;
  if (content.empty() || !ParseJson(content, document)) {
    *message = u"便签内容解析错误";
    return false;
  }
  JsonValue* elements = FindJsonMember(document, u"content");
  int seen = 0;
  if (elements && elements->IsArray()) {
    for (JsonValue& element : elements->GetArray()) {
      if (!element.IsObject()) continue;
      const JsonValue* type = FindJsonMember(element, u"type");
      JsonValue* path = FindJsonMember(element, u"filepath");
      // An element counts as an image only with an integer type of 1 and a string path. The others
      // are passed over without raising |seen|.
      if (!type || !type->IsInt() || type->GetInt() != 1 || !path || !path->IsString()) continue;
      if (std::u16string(path->GetString(), path->GetStringLength()) != old_name) continue;
      // |index| counts from 0 over the matches alone. For images a.png, b.png, a.png, the old name
      // a.png and index 1, the first match compares 0 and is passed, the third element compares 1
      // and is changed. An index that no match reaches ends in the message below the loop.
      if (seen++ != index) continue;
      // The allocator makes the document copy the name. The whole document is then written out
      // again, so members this function does not know stay in it.
      path->SetString(new_name.c_str(), static_cast<rapidjson::SizeType>(new_name.size()),
                      document.GetAllocator());
      *out = SerializeJson(document);
      message->clear();
      return true;
    }
  }
  *message = u"原图像已不存在，本次保存失败";
  return false;
}

}  // namespace zettrapad
