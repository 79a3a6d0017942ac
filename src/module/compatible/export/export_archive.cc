/*
 * Turns an ExportDataSet into one JSON document and packs it, together with the pictures its
 * contents mention, into a zip file. BuildText walks the records in the fixed order of the archive
 * format, writes them through a single JsonOut and collects picture names on the way.
 * ExportToArchive then adds the document as the first entry, adds each usable picture once, closes
 * the zip and only after that commits the temporary file under its final name. Personal and team
 * records share the same writer templates, which choose at compile time by the fields a record
 * type has. Progress is driven by one tick per record and then by the closing of the zip.
 */
#include "src/module/compatible/export/export_archive.h"

#include <sys/stat.h>

#include <unordered_set>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/archive_format.h"
#include "src/module/compatible/export/record_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/note_content.h"

namespace zettrapad {

namespace {

// Compact JSON straight into UTF-8, with the escapes the archive keeps.
class JsonOut {
 public:
  // Keeps a reference to the caller's string, which must outlive this object. Output is appended,
  // so clearing the string beforehand is the caller's part.
  explicit JsonOut(std::string* out) : out_(*out) {}

  // Writes no comma itself: a nested bracket needs a Key or an Element before it, and only the
  // root is opened bare. The new level starts with its first-member flag set.
  void Open(char bracket) {
    out_ += bracket;
    first_.push_back(true);
  }
  // The bracket is not checked against the one that was opened. Popping brings back the outer
  // level's flag, which the Key or Element before the nested value has already cleared.
  void Close(char bracket) {
    out_ += bracket;
    first_.pop_back();
  }
  // The key is copied without escaping, so it must be plain ASCII with no quote, backslash or
  // control character.
  void Key(const char* key) {
    Separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  void Element() { Separate(); }
  void Str(const char* key, const std::u16string& value) {
    Key(key);
    String(value);
  }
  void Num(const char* key, int64_t value) {
    Key(key);
    out_ += std::to_string(value);
  }
  void String(const std::u16string& text) {
    out_ += '"';
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
      uint32_t c = text[i];
      if (c < 0x80) {
        Ascii(static_cast<char>(c));
        continue;
      }
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF) {
        // Joins a surrogate pair and skips its second half. D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600, written as F0 9F 98 80.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        // Half a pair on its own has no valid UTF-8 form, so the replacement character U+FFFD
        // takes its place and the document stays decodable.
        c = 0xFFFD;
      }
      if (c < 0x800) {
        out_ += static_cast<char>(0xC0 | (c >> 6));
      } else if (c < 0x10000) {
        out_ += static_cast<char>(0xE0 | (c >> 12));
        out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      } else {
        out_ += static_cast<char>(0xF0 | (c >> 18));
        out_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      }
      // The last byte is the same for every multi-byte length, so the branches above write only
      // what comes before it. U+4E2D gets E4 B8 there and AD here.
      out_ += static_cast<char>(0x80 | (c & 0x3F));
    }
    out_ += '"';
  }

 private:
  // Puts a comma before every member but the first of the current level. It reads first_.back(),
  // so at least one bracket must be open.
  void Separate() {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
  void Ascii(char c) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        return;
      case '\\':
        out_ += "\\\\";
        return;
      case '\b':
        out_ += "\\b";
        return;
      case '\t':
        out_ += "\\t";
        return;
      case '\n':
        out_ += "\\n";
        return;
      case '\f':
        out_ += "\\f";
        return;
      case '\r':
        out_ += "\\r";
        return;
      default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
      static const char kHex[] = "0123456789ABCDEF";
      out_ += "\\u00";
      out_ += kHex[(c >> 4) & 0xF];
      out_ += kHex[c & 0xF];
      return;
    }
    out_ += c;
  }

  std::string& out_;
  // One flag per open bracket, true until that level gets its first member.
  std::vector<bool> first_;
};

// Derives the on/off text from the time stamp, so "top" and "top_at" cannot disagree in the
// archive. Zero and negative values count as off.
const std::u16string& Switch(int64_t top_at) {
  return top_at > 0 ? gAppConstants->setting_on : gAppConstants->setting_off;
}

// "title" … "fold_at" of every note.
template <class Note>
void WriteNoteHeader(const Note& note, JsonOut& j) {
  j.Str("title", note.title);
  j.Str("theme", note.theme);
  j.Str("custom_theme", note.custom_theme);
  j.Num("custom_bg_color", note.custom_bg_color);
  j.Str("custom_style", note.custom_style);
  j.Str("display", note.display);
  j.Str("visibility", note.visibility);
  j.Str("top", Switch(note.top_at));
  j.Num("top_at", note.top_at);
  j.Num("create_at", note.create_at);
  j.Num("update_at", note.update_at);
  j.Num("fold_at", note.fold_at);
}

// The extras up to "privacy".
template <class Note>
void WriteNoteExtras(const Note& note, const std::u16string& privacy, JsonOut& j) {
  j.Num("delete_at", note.delete_at);
  j.Num("pos_left", note.pos_left);
  j.Num("pos_top", note.pos_top);
  j.Num("pos_width", note.pos_width);
  j.Num("pos_height", note.pos_height);
  j.Str("edge_hide", note.edge_hide);
  j.Str("fixed", note.fixed);
  j.Str("single_show", note.single_show);
  j.Num("local_sort", note.local_sort);
  j.Str("privacy", privacy);
}

// The field test runs at compile time. If a personal note type lost or renamed its privacy member,
// this would still compile and write "off" for its notes, so take care when renaming.
template <class Note>
const std::u16string& PrivacyOf(const Note& note) {
  if constexpr (requires { note.privacy; }) {
    return note.privacy;
  } else {
    return gAppConstants->setting_off;  // team notes have none
  }
}

// A type with local_folder_id gives the local id and any other must have remote_folder_id. This
// has to match the ids WriteFolder is given, or notes would point at folders the archive does not
// contain.
template <class Note>
const std::u16string& NoteFolderOf(const Note& note) {
  if constexpr (requires { note.local_folder_id; }) {
    return note.local_folder_id;
  } else {
    return note.remote_folder_id;
  }
}

// Selects the extra fields of a note: kNormal adds the content and its view state, kTimeAxis adds
// "reversed", and kPlain, used for to-do and remind notes, adds neither.
enum class NoteShape { kPlain, kNormal, kTimeAxis };

// The shape is a template argument so that if constexpr can drop whole branches. A plain note type
// therefore need not have content or reversed at all.
template <NoteShape shape, class Note>
void WriteNote(const Note& note, JsonOut& j) {
  j.Element();
  j.Open('{');
  j.Str("note_id", ExportNoteIdOf(note));
  j.Str("folder_id", NoteFolderOf(note));
  WriteNoteHeader(note, j);
  if constexpr (shape == NoteShape::kNormal) {
    j.Str("content", note.content);
    j.Num("local_at", note.local_at);
    j.Num("vscroll_pos", note.vscroll_pos);
  }
  j.Key(archive::kExtras);
  j.Open('{');
  WriteNoteExtras(note, PrivacyOf(note), j);
  if constexpr (shape == NoteShape::kTimeAxis) j.Str("reversed", note.reversed);
  j.Close('}');
  j.Close('}');
}

// The ids are passed in separately because personal and team folders name those members
// differently. The remaining fields have the same names in both types.
void WriteFolder(const std::u16string& parent, const std::u16string& id, const auto& folder,
                 JsonOut& j) {
  j.Element();
  j.Open('{');
  j.Str("parent_folder_id", parent);
  j.Str("folder_id", id);
  j.Str("folder_name", folder.folder_name);
  j.Str("folder_icon", folder.folder_icon);
  j.Num("create_at", folder.create_at);
  j.Num("fold_at", folder.fold_at);
  j.Key(archive::kExtras);
  j.Open('{');
  j.Num("delete_at", folder.delete_at);
  j.Str("expand_onoff", folder.expand_onoff);
  j.Close('}');
  j.Close('}');
}

// The extras of an item, and the end of its element.
template <class Item>
void CloseItem(const Item& item, JsonOut& j) {
  j.Key(archive::kExtras);
  j.Open('{');
  j.Num("delete_at", item.delete_at);
  j.Num("next_remind_at", item.next_remind_at);
  // Written only for item types that have the field. To-do and remind items share this function
  // and simply go without the key.
  if constexpr (requires { item.complete_at; }) j.Num("complete_at", item.complete_at);
  j.Close('}');
  j.Close('}');
}

template <class Item>
void WriteTodoItem(const Item& item, JsonOut& j) {
  static const std::u16string kNone;
  // The presence of assignment_extra_data is what marks a team item here, there being no flag in
  // the data.
  constexpr bool kTeam = requires { item.assignment_extra_data; };
  j.Element();
  j.Open('{');
  j.Str("note_id", ExportNoteIdOf(item));
  j.Str("chunk_id", ExportItemIdOf(item));
  if constexpr (kTeam) {
    j.Str("notify_user_ids", item.notify_user_ids);
    j.Str("over_user_ids", item.over_user_ids);
    j.Str("assignment_extra_data", item.assignment_extra_data);
  } else {
    // Personal items still write both user lists, as empty text, but leave out
    // assignment_extra_data altogether.
    j.Str("notify_user_ids", kNone);
    j.Str("over_user_ids", kNone);
  }
  j.Str("content", item.content);
  j.Num("sort", item.sort);
  j.Str("priority", item.priority);
  j.Num("create_at", item.create_at);
  j.Num("update_at", item.update_at);
  j.Str("top", Switch(item.top_at));
  j.Num("top_at", item.top_at);
  j.Str("notify_sms", item.notify_sms);
  j.Str("notify_desktop_popup", item.notify_desktop_popup);
  j.Str("notify_mobile_popup", item.notify_mobile_popup);
  j.Num("notify_year", item.notify_year);
  j.Num("notify_month", item.notify_month);
  j.Num("notify_day", item.notify_day);
  j.Num("notify_hour", item.notify_hour);
  j.Num("notify_minute", item.notify_minute);
  j.Str("notify_predefined_aheads", item.notify_predefined_aheads);
  j.Str("notify_custom_aheads", item.notify_custom_aheads);
  j.Str("constant_pattern", item.constant_pattern);
  j.Num("constant_days_of_week", item.constant_days_of_week);
  j.Num("constant_days_of_month", item.constant_days_of_month);
  j.Num("constant_months_of_year", item.constant_months_of_year);
  j.Str("constant_days_of_year", item.constant_days_of_year);
  j.Str("constant_dates", item.constant_dates);
  j.Num("constant_year_from", item.constant_year_from);
  j.Num("constant_month_from", item.constant_month_from);
  j.Num("constant_day_from", item.constant_day_from);
  j.Num("constant_year_to", item.constant_year_to);
  j.Num("constant_month_to", item.constant_month_to);
  j.Num("constant_day_to", item.constant_day_to);
  j.Str("constant_over_pattern", item.constant_over_pattern);
  j.Num("constant_times", item.constant_times);
  j.Str("constant_at", item.constant_at);
  j.Str("creater_id", item.creater_id);
  j.Str("creater_nickname", item.creater_nickname);
  j.Str("creater_username", item.creater_username);
  j.Str("done", item.done);
  j.Str("closed", item.closed);
  j.Num("done_at", item.done_at);
  j.Str("doer_id", item.doer_id);
  j.Str("doer_nickname", item.doer_nickname);
  j.Str("doer_username", item.doer_username);
  CloseItem(item, j);
}

template <class Item>
const std::u16string& RemindUsersOf(const Item& item) {
  // Static because the function returns a reference; a local string would be gone by the time the
  // caller read it.
  static const std::u16string kNone;
  if constexpr (requires { item.remind_user_ids; }) {
    return item.remind_user_ids;
  } else {
    return kNone;
  }
}

template <class Item>
void WriteRemindItem(const Item& item, JsonOut& j) {
  j.Element();
  j.Open('{');
  j.Str("note_id", ExportNoteIdOf(item));
  j.Str("chunk_id", ExportItemIdOf(item));
  j.Str("remind_user_ids", RemindUsersOf(item));
  j.Str("content", item.content);
  j.Num("sort", item.sort);
  j.Str("top", Switch(item.top_at));
  j.Num("top_at", item.top_at);
  j.Str("remind_sms", item.remind_sms);
  j.Str("remind_desktop_popup", item.remind_desktop_popup);
  j.Str("remind_mobile_popup", item.remind_mobile_popup);
  j.Str("remind_pattern", item.remind_pattern);
  j.Num("remind_year", item.remind_year);
  j.Num("remind_month", item.remind_month);
  j.Num("remind_day", item.remind_day);
  j.Num("remind_hour", item.remind_hour);
  j.Num("remind_minute", item.remind_minute);
  j.Num("remind_days_of_month", item.remind_days_of_month);
  j.Num("remind_days_of_week", item.remind_days_of_week);
  j.Num("remind_hour_from", item.remind_hour_from);
  j.Num("remind_hour_to", item.remind_hour_to);
  j.Num("remind_minute_from", item.remind_minute_from);
  j.Num("remind_minute_to", item.remind_minute_to);
  j.Num("remind_interval", item.remind_interval);
  j.Num("create_at", item.create_at);
  j.Num("update_at", item.update_at);
  CloseItem(item, j);
}

// Close to WriteRemindItem, but with a priority and without sort, top or a repeat pattern, so the
// two cannot be merged by field name alone.
template <class Item>
void WriteTimeAxisItem(const Item& item, JsonOut& j) {
  j.Element();
  j.Open('{');
  j.Str("note_id", ExportNoteIdOf(item));
  j.Str("chunk_id", ExportItemIdOf(item));
  j.Str("remind_user_ids", RemindUsersOf(item));
  j.Str("content", item.content);
  j.Str("priority", item.priority);
  j.Str("remind_sms", item.remind_sms);
  j.Str("remind_desktop_popup", item.remind_desktop_popup);
  j.Str("remind_mobile_popup", item.remind_mobile_popup);
  j.Num("remind_year", item.remind_year);
  j.Num("remind_month", item.remind_month);
  j.Num("remind_day", item.remind_day);
  j.Num("remind_hour", item.remind_hour);
  j.Num("remind_minute", item.remind_minute);
  j.Num("create_at", item.create_at);
  j.Num("update_at", item.update_at);
  CloseItem(item, j);
}

// One array: the personal records, then the team ones.
template <class A, class B, class Write>
void WriteArray(const char* key, const std::vector<A>& user, const std::vector<B>& team, JsonOut& j,
                Write write) {
  // The key and brackets are written even when both lists are empty, giving "key":[]. The writer
  // is called with two record types, so it has to be a generic callable.
  j.Key(key);
  j.Open('[');
  for (const A& record : user) write(record);
  for (const B& record : team) write(record);
  j.Close(']');
}

// Must cover exactly the lists BuildText ticks for. A list written there but not counted here
// would push the document's progress beyond its share.
int64_t RecordCount(const ExportDataSet& d) {
  return static_cast<int64_t>(
      d.user_folders.size() + d.team_folders.size() + d.user_normal_notes.size() +
      d.team_normal_notes.size() + d.user_todo_notes.size() + d.team_todo_notes.size() +
      d.user_todo_items.size() + d.team_todo_items.size() + d.user_remind_notes.size() +
      d.team_remind_notes.size() + d.user_remind_items.size() + d.team_remind_items.size() +
      d.user_timeaxis_notes.size() + d.team_timeaxis_notes.size() + d.user_timeaxis_items.size() +
      d.team_timeaxis_items.size());
}

// Clears json but not images, and the names collected may repeat; the caller removes duplicates.
// tick is called once after each record, folders included.
void BuildText(const ExportDataSet& d, std::string* json, std::vector<std::u16string>* images,
               const std::function<void()>& tick) {
  json->clear();
  JsonOut j(json);
  auto pictures = [images](const std::u16string& content) {
    GetContentImagePaths(content, images);  // a content that does not parse adds none
  };
  j.Open('{');
  j.Str(archive::kDataVersionKey, gAppConstants->export_data_version);
  j.Str(archive::kAppKey, gAppConstants->client_agent);
  j.Key(archive::kFolders);
  j.Open('[');
  // Folders are looped by hand and not through WriteArray, since the two types take their ids from
  // different members.
  for (const UserFolderRecord& f : d.user_folders) {
    WriteFolder(f.parent_local_folder_id, f.local_folder_id, f, j);
    tick();
  }
  for (const TeamFolderRecord& f : d.team_folders) {
    WriteFolder(f.parent_remote_folder_id, f.remote_folder_id, f, j);
    tick();
  }
  j.Close(']');
  WriteArray(archive::kCommonNotes, d.user_normal_notes, d.team_normal_notes, j,
             [&](const auto& note) {
               WriteNote<NoteShape::kNormal>(note, j);
               pictures(note.content);
               tick();
             });
  // Shared by to-do and remind notes. It collects no pictures, as the content of these notes lives
  // in their items.
  auto plain_note = [&](const auto& note) {
    WriteNote<NoteShape::kPlain>(note, j);
    tick();
  };
  WriteArray(archive::kTodoNotes, d.user_todo_notes, d.team_todo_notes, j, plain_note);
  WriteArray(archive::kTodoChunks, d.user_todo_items, d.team_todo_items, j, [&](const auto& item) {
    WriteTodoItem(item, j);
    pictures(item.content);
    tick();
  });
  WriteArray(archive::kRemindNotes, d.user_remind_notes, d.team_remind_notes, j, plain_note);
  WriteArray(archive::kRemindChunks, d.user_remind_items, d.team_remind_items, j,
             [&](const auto& item) {
               WriteRemindItem(item, j);
               pictures(item.content);
               tick();
             });
  WriteArray(archive::kTimelineNotes, d.user_timeaxis_notes, d.team_timeaxis_notes, j,
             [&](const auto& note) {
               WriteNote<NoteShape::kTimeAxis>(note, j);
               tick();
             });
  WriteArray(archive::kTimelineChunks, d.user_timeaxis_items, d.team_timeaxis_items, j,
             [&](const auto& item) {
               WriteTimeAxisItem(item, j);
               pictures(item.content);
               tick();
             });
  j.Close('}');
}

// A picture worth an entry: a plain name of a non-empty regular file, the
// name itself no link.
bool UsablePicture(const std::u16string& name, const std::string& path) {
  // The name is tested before the file system is touched, because it comes out of note content and
  // is joined to a folder path. lstat looks at the link itself and not at its target, so a link
  // fails the regular-file test.
  if (!nbase::IsPlainFileName(name)) return false;
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// Progress in thousandths: the document takes the first tenth, the write the rest.
constexpr int64_t kProgressTotal = 1000;
// A share of 0.5 while closing the zip reports 100 + 0.5 * 900 = 550.
constexpr int64_t kDocumentShare = 100;

}  // namespace

// Gives the same document and picture list as the full export, but touches no file and reports no
// progress.
void BuildArchiveText(const ExportDataSet& data, std::string* json,
                      std::vector<std::u16string>* images) {
  BuildText(data, json, images, [] {});
}

// Returns true only once the file is committed. On failure message gets a text for the user, and
// on success it is left alone. Pictures are found by appending the name straight to image_folder,
// so that path must end with a separator.
bool ExportToArchive(const std::u16string& output_folder, const std::u16string& image_folder,
                     const ExportDataSet& data, std::u16string* message,
                     const ExportProgress& progress, std::string* written) {
  ExportProgressThrottle report(progress, kProgressTotal);
  report.Report(0);
  // Keeps the divisor below at 1 or more, even for an empty data set.
  const int64_t records = std::max<int64_t>(RecordCount(data), 1);
  int64_t done = 0;
  std::string json;
  std::vector<std::u16string> images;
  // Multiplies before dividing, since integer division the other way round would stay at 0 until
  // the last record. The third of 40 records reports 3 * 100 / 40 = 7, and the last one exactly
  // 100.
  BuildText(data, &json, &images, [&] { report.Report(++done * kDocumentShare / records); });

  const std::u16string stem = ExportTimeStem(ExportWallSeconds());
  // Declared before zip, so on every return the zip writer is destroyed first and the temporary
  // file after it.
  ExportTempFile file;
  nbase::ZipWriter zip;
  // The order matters: the zip is created at file.path(), which is only asked for once the
  // temporary file exists.
  if (!file.Create(output_folder) ||
      !zip.Create(file.path(), gAppConstants->export_archive_password)) {
    ZLOG_ERR(u"导出压缩包创建失败");
    *message = u"创建导出文件失败";
    return false;
  }
  // The document goes in before any picture, as the format requires. json is moved from here and
  // must not be used afterwards.
  bool ok = zip.AddBuffer(archive::kTextEntry, std::move(json));
  std::unordered_set<std::u16string> met;
  const std::string folder = nbase::WideToUtf8(image_folder);
  for (const std::u16string& name : images) {
    if (!ok) break;
    // The same picture may occur in several notes. Only its first occurrence gets this far, so
    // entry names stay unique and keep the order of the document.
    if (!met.insert(name).second) continue;
    const std::string path = folder + nbase::WideToUtf8(name);
    // A missing, empty or unsuitable picture is skipped and the export goes on. A picture that
    // passes but cannot be added fails the whole export.
    if (!UsablePicture(name, path)) continue;
    ok = zip.AddFile(nbase::WideToUtf8(name), path);
  }
  ok = ok && zip.Close([&](double share) {
    report.Report(
        kDocumentShare +
        static_cast<int64_t>(share * static_cast<double>(kProgressTotal - kDocumentShare)));
  });
  // Runs only after a successful Close, so a half-written zip never receives the final name.
  ok = ok && file.Commit(stem, archive::kExtension, written);
  if (!ok) {
    // Also reached when the zip closed well but the commit failed.
    zip.Discard();
    ZLOG_ERR(u"导出压缩包写入失败");
    *message = u"写入数据失败";
    return false;
  }
  // Reported only on success, so a failed export never shows as complete.
  report.Finish();
  return true;
}

}  // namespace zettrapad
