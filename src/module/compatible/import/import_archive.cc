#include "src/module/compatible/import/import_archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/client/object_store_client.h"
#include "src/module/compatible/export/archive_format.h"
#include "src/module/compatible/import/archive_readers.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/runtime/runtime.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/note_content.h"
#include "src/utils/unit_blocks.h"

namespace zettrapad {
namespace {

constexpr char16_t kUnreadable[] = u"无法读取文件数据";
constexpr char16_t kReadFailed[] = u"读取文件%s失败";
constexpr char16_t kUnknownVersion[] = u"无法识别数据的版本号";
constexpr char16_t kImportFailed[] = u"导入数据失败";
constexpr char16_t kUnparsable[] = u"无法解析便签数据";

bool Fail(std::u16string* message, const std::u16string& text) {
  *message = text;
  return false;
}

template <class Record, class Read, class Normalize>
void Append(const JsonValue& element, Read read, const Normalize& normalize,
            std::vector<Record>* out) {
  Record record;
  read(element, &record);
  normalize(&record);
  out->push_back(std::move(record));
}

// Reads the elements of the root's lists into the set's personal members,
// each repaired and owned by |owner|, in the layout of one data version.
class ImportRecordReader {
 public:
  ImportRecordReader(bool v101, const ImportOwner& owner, ExportDataSet* data)
      : v101_(v101), owner_(owner), data_(data), today_(GetTodayDate()) {}

  // Whether the import reads the list named |list| (v101 has no folders).
  bool Reads(std::u16string_view list) const {
    return !(v101_ && list == u"folders") &&
           std::find(std::begin(kLists), std::end(kLists), list) != std::end(kLists);
  }

  // One element of |list| into its record; one that is no object is
  // skipped. The record added, if any, is the last of its member.
  void Read(std::u16string_view list, const JsonValue& element) {
    if (!element.IsObject() || !Reads(list)) return;
    const ImportOwner& o = owner_;
    const DateIdInfo& today = today_;
    if (list == u"folders") {
      Append(
          element, ReadArchiveFolder, [&](auto* r) { NormalizeImportedFolder(o, r); },
          &data_->user_folders);
    } else if (list == u"common_notes") {
      Append(
          element, v101_ ? ReadArchiveNormalNoteV101 : ReadArchiveNormalNote,
          [&](auto* r) { NormalizeImportedNormalNote(o, r); }, &data_->user_normal_notes);
    } else if (list == u"todo_notes" || list == u"remind_notes") {
      Append(
          element, v101_ ? ReadArchiveTodoNoteV101 : ReadArchiveTodoNote,
          [&](auto* r) { NormalizeImportedTodoNote(o, r); },
          list == u"todo_notes" ? &data_->user_todo_notes : &data_->user_remind_notes);
    } else if (list == u"timeline_notes") {
      Append(
          element, v101_ ? ReadArchiveTimeAxisNoteV101 : ReadArchiveTimeAxisNote,
          [&](UserTimeAxisNoteRecord* r) {
            NormalizeImportedTimeAxisNote(o, r);
            if (!IsSettingOn(r->reversed) && !IsSettingOff(r->reversed)) {
              r->reversed = gAppConstants->setting_on;
            }
          },
          &data_->user_timeaxis_notes);
    } else if (list == u"todo_chunks") {
      Append(
          element, v101_ ? ReadArchiveTodoItemV101 : ReadArchiveTodoItem,
          [&](auto* r) { NormalizeImportedTodoItem(o, today, r); }, &data_->user_todo_items);
    } else if (list == u"remind_chunks") {
      Append(
          element, v101_ ? ReadArchiveRemindItemV101 : ReadArchiveRemindItem,
          [&](auto* r) { NormalizeImportedRemindItem(o, today, r); }, &data_->user_remind_items);
    } else {
      Append(
          element, v101_ ? ReadArchiveTimeAxisItemV101 : ReadArchiveTimeAxisItem,
          [&](auto* r) { NormalizeImportedTimeAxisItem(o, today, r); },
          &data_->user_timeaxis_items);
    }
  }

  static constexpr std::u16string_view kLists[] = {
      u"folders",        u"common_notes", u"todo_notes",    u"remind_notes",
      u"timeline_notes", u"todo_chunks",  u"remind_chunks", u"timeline_chunks"};

 private:
  bool v101_;
  const ImportOwner& owner_;
  ExportDataSet* data_;
  DateIdInfo today_;
};

bool HasTeamRecords(const ExportDataSet& data) {
  return !data.team_folders.empty() || !data.team_normal_notes.empty() ||
         !data.team_todo_notes.empty() || !data.team_remind_notes.empty() ||
         !data.team_timeaxis_notes.empty() || !data.team_todo_items.empty() ||
         !data.team_remind_items.empty() || !data.team_timeaxis_items.empty();
}

using IdMap = std::map<std::u16string, std::u16string>;

const std::u16string& Renew(const std::u16string& old_id, IdMap* map) {
  auto [it, added] = map->try_emplace(old_id);
  if (added) it->second = CreateUuidString();
  return it->second;
}

template <class Note>
bool RenewNotes(const IdMap& folders, std::vector<Note>* notes, IdMap* map) {
  for (Note& note : *notes) {
    if (map->count(note.local_note_id)) return false;
    const std::u16string fresh = CreateUuidString();
    map->emplace(note.local_note_id, fresh);
    note.local_note_id = fresh;
    if (!note.local_folder_id.empty()) {
      auto it = folders.find(note.local_folder_id);
      note.local_folder_id = it == folders.end() ? std::u16string() : it->second;
    }
  }
  return true;
}

template <class Item>
bool RenewItems(const IdMap& notes, std::vector<Item>* items) {
  std::set<std::u16string> seen;
  for (Item& item : *items) {
    if (!seen.insert(item.local_item_id).second) return false;
    item.local_item_id = CreateUuidString();
    if (item.local_note_id.empty()) continue;
    auto it = notes.find(item.local_note_id);
    if (it == notes.end()) return false;
    item.local_note_id = it->second;
  }
  return true;
}

template <class Note>
bool NoteFoldersKnown(const std::vector<Note>& notes, const std::set<std::u16string>& folders) {
  for (const Note& note : notes) {
    if (!note.local_folder_id.empty() && !folders.count(note.local_folder_id)) return false;
  }
  return true;
}

template <class Note, class Item>
bool ItemNotesKnown(const std::vector<Note>& notes, const std::vector<Item>& items) {
  std::set<std::u16string> ids;
  for (const Note& note : notes) {
    if (!note.local_note_id.empty()) ids.insert(note.local_note_id);
  }
  for (const Item& item : items) {
    if (!item.local_note_id.empty() && !ids.count(item.local_note_id)) return false;
  }
  return true;
}

// A picture already here is written now, so that a start's removal of old
// pictures no note names keeps the one the import's notes will name.
bool Exists(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return true;
}

// The names the set's contents use, each once, in the order met.
std::vector<std::string> ContentImageNames(const ExportDataSet& data) {
  std::vector<std::u16string> paths;
  for (const auto& note : data.user_normal_notes) GetContentImagePaths(note.content, &paths);
  for (const auto& item : data.user_todo_items) GetContentImagePaths(item.content, &paths);
  for (const auto& item : data.user_remind_items) GetContentImagePaths(item.content, &paths);
  for (const auto& item : data.user_timeaxis_items) GetContentImagePaths(item.content, &paths);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const std::u16string& path : paths) {
    std::string name = nbase::WideToUtf8(path);
    if (IsPlainImportName(name) && seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

class ImageFolder {
 public:
  explicit ImageFolder(const std::string& path) : path_(path) {
    nbase::CreateDirectoryRecursively(path);
    fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~ImageFolder() {
    if (fd_ >= 0) close(fd_);
  }
  ImageFolder(const ImageFolder&) = delete;
  ImageFolder& operator=(const ImageFolder&) = delete;

  // Extracts entry |index| as |name| when no file of that name is there yet;
  // true when a new file was moved in. Every byte written is taken from
  // |budget|; |stopped| tells a stop at the free-space floor or past the
  // budget from any other failure.
  bool Extract(const nbase::ZipReader& archive, uint64_t index, const std::string& name,
               const std::function<void(size_t)>& advance, uint64_t* budget, bool* stopped) {
    if (fd_ < 0) return false;
    const std::string temp = ".zp_import_" + nbase::WideToUtf8(CreateUuidString());
    const int out =
        openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) return false;
    bool ok = archive.ReadAt(index, [&](const char* bytes, size_t n) {
      if (n > *budget) {
        *stopped = true;
        return false;
      }
      *budget -= n;
      struct statvfs fs {};
      if (fstatvfs(out, &fs) != 0) return false;
      const uint64_t free_bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
      if (free_bytes < n + import_limits::kKeepFreeBytes) {
        *stopped = true;
        return false;
      }
      while (n > 0) {
        const ssize_t written = write(out, bytes, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        n -= static_cast<size_t>(written);
        advance(static_cast<size_t>(written));
      }
      return true;
    });
    if (close(out) != 0) ok = false;
    if (ok) ok = MoveInWithoutReplacing(temp, name);
    if (!ok) unlinkat(fd_, temp.c_str(), 0);
    return ok;
  }

 private:
  bool MoveInWithoutReplacing(const std::string& temp, const std::string& name) {
    if (renameat2(fd_, temp.c_str(), fd_, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link never replaces either.
    if (linkat(fd_, temp.c_str(), fd_, name.c_str(), 0) != 0) return false;
    unlinkat(fd_, temp.c_str(), 0);
    return true;
  }

  std::string path_;
  int fd_ = -1;
};

ImportOwner SignedInOwner() {
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  return ImportOwner{session->account_id, session->account_name, session->nickname};
}

// What a content holds as its editor counts it: UTF-16 units of its text
// runs, a line break (CR LF too) one of them, and its picture elements.
struct ContentCounts {
  int64_t chars = 0;
  int64_t pictures = 0;
};

ContentCounts CountContent(const std::u16string& content) {
  ContentCounts counts;
  std::vector<ContentElement> elements;
  // What does not parse shows nothing; its size was bounded as it streamed by.
  if (content.empty() || !ReadContentElements(content, &elements)) return counts;
  for (const ContentElement& e : elements) {
    if (e.kind == ContentElement::Kind::kImage) {
      ++counts.pictures;
      continue;
    }
    counts.chars += static_cast<int64_t>(e.value.size());
    for (size_t i = 1; i < e.value.size(); ++i) {
      if (e.value[i - 1] == u'\r' && e.value[i] == u'\n') --counts.chars;
    }
  }
  return counts;
}

// An emoji is a picture element too, and costs at least one character of
// the text (its tag), so characters left over may stand as emoji.
bool ContentFits(const std::u16string& content, int64_t char_limit, int64_t picture_limit) {
  const ContentCounts counts = CountContent(content);
  return counts.chars <= char_limit && counts.pictures <= picture_limit + char_limit - counts.chars;
}

// Names are held to bytes of their UTF-8 form, as the rename dialogs hold them.
bool NameFits(const std::u16string& name, int64_t max_bytes) {
  return static_cast<int64_t>(nbase::WideToUtf8(name).size()) <= max_bytes;
}

// Holds one record after another to what the editors let a user write; the
// items of one note are counted as they come (the inbox counts as one note).
class ImportLimitCheck {
 public:
  bool Fits(const UserFolderRecord& folder) const {
    return NameFits(folder.folder_name, k_.max_folder_name_length);
  }
  bool Fits(const UserNormalNoteRecord& note) const {
    // A note made before the limit was lowered may keep the older one.
    const int64_t chars = note.create_at < k_.normal_note_limit_cutoff_micros
                              ? k_.max_old_normal_note_text_length
                              : k_.max_normal_note_text_length;
    return TitleFits(note) && ContentFits(note.content, chars, k_.max_normal_note_images);
  }
  bool Fits(const UserTodoNoteRecord& note) const { return TitleFits(note); }
  bool Fits(const UserTimeAxisNoteRecord& note) const { return TitleFits(note); }
  bool Fits(const UserTodoItemRecord& item) {
    return ItemFits(item, k_.max_todo_items_per_note, k_.max_todo_item_text_length,
                    k_.max_todo_item_images, &todo_items_);
  }
  bool Fits(const UserRemindItemRecord& item) {
    return ItemFits(item, k_.max_remind_items_per_note, k_.max_remind_item_text_length,
                    k_.max_remind_item_images, &remind_items_);
  }
  bool Fits(const UserTimeAxisItemRecord& item) {
    return ItemFits(item, k_.max_timeaxis_items_per_note, k_.max_timeaxis_item_text_length,
                    k_.max_timeaxis_item_images, &timeaxis_items_);
  }
  template <class Record>
  bool AllFit(const std::vector<Record>& records) {
    return std::all_of(records.begin(), records.end(),
                       [this](const Record& record) { return Fits(record); });
  }

 private:
  using ItemCounts = std::unordered_map<std::u16string, int64_t>;
  template <class Note>
  bool TitleFits(const Note& note) const {
    return NameFits(note.title, k_.max_note_name_length);
  }
  template <class Item>
  static bool ItemFits(const Item& item, int64_t per_note, int64_t chars, int64_t pictures,
                       ItemCounts* counts) {
    return ++(*counts)[item.local_note_id] <= per_note &&
           ContentFits(item.content, chars, pictures);
  }

  const AppConstants& k_ = *gAppConstants;
  ItemCounts todo_items_;
  ItemCounts remind_items_;
  ItemCounts timeaxis_items_;
};

// Whether the record just read from |list| (the last of its member) fits.
bool LastRecordFits(std::u16string_view list, const ExportDataSet& data, ImportLimitCheck* check) {
  const auto last = [check](const auto& records) {
    return records.empty() || check->Fits(records.back());
  };
  if (list == u"folders") return last(data.user_folders);
  if (list == u"common_notes") return last(data.user_normal_notes);
  if (list == u"todo_notes") return last(data.user_todo_notes);
  if (list == u"remind_notes") return last(data.user_remind_notes);
  if (list == u"timeline_notes") return last(data.user_timeaxis_notes);
  if (list == u"todo_chunks") return last(data.user_todo_items);
  if (list == u"remind_chunks") return last(data.user_remind_items);
  return last(data.user_timeaxis_items);
}

struct EntryPlan {
  uint64_t index = 0;
  std::string name;
  uint64_t size = 0;
};

// The characters and pictures one content of the list may hold: the larger
// of its kind's limits (an older note's), the rest checked once it is read.
std::pair<int64_t, int64_t> ContentLimitsOf(std::string_view key) {
  const AppConstants& k = *gAppConstants;
  if (key == "common_notes") return {k.max_old_normal_note_text_length, k.max_normal_note_images};
  if (key == "todo_chunks") return {k.max_todo_item_text_length, k.max_todo_item_images};
  if (key == "remind_chunks") return {k.max_remind_item_text_length, k.max_remind_item_images};
  if (key == "timeline_chunks")
    return {k.max_timeaxis_item_text_length, k.max_timeaxis_item_images};
  return {0, 0};
}

int HexDigit(char c) { return HexDigitValue(static_cast<char16_t>(static_cast<unsigned char>(c))); }

// What a one-character JSON escape stands for.
char16_t Unescaped(char c) {
  switch (c) {
    case 'n':
      return u'\n';
    case 'r':
      return u'\r';
    case 't':
      return u'\t';
    case 'b':
      return u'\b';
    case 'f':
      return u'\f';
    default:
      return static_cast<char16_t>(static_cast<unsigned char>(c));
  }
}

// A run's "type" as the readers take it: a whole 0 or 1, else neither.
int TypeKindOf(const std::string& token) {
  double value = -1;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return -1;
  return value == 0 ? 0 : value == 1 ? 1 : -1;
}

// The root's lists of records the import reads.
constexpr std::string_view kRecordLists[] = {"folders",       "common_notes",   "todo_notes",
                                             "remind_notes",  "timeline_notes", "todo_chunks",
                                             "remind_chunks", "timeline_chunks"};

uint64_t ElementLimitOf(std::string_view key) {
  if (key == "common_notes") return import_limits::kMaxNormalNoteElementBytes;
  if (key == "todo_chunks" || key == "remind_chunks" || key == "timeline_chunks") {
    return import_limits::kMaxItemElementBytes;
  }
  if (key == "folders" || key == "todo_notes" || key == "remind_notes" || key == "timeline_notes") {
    return import_limits::kMaxRecordElementBytes;
  }
  return 0;
}

}  // namespace

bool ImportContentCounter::Text(int64_t units) {
  run_units_ += units;
  // A run whose type is not known yet may be text: it counts now.
  return (type_seen_ && type_kind_ != 0) || chars_ + run_units_ <= char_limit_;
}

bool ImportContentCounter::Unit(char16_t unit) {
  if (in_key_) {
    if (key_.size() < 16) key_.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
    return true;
  }
  if (!in_text_) return true;
  // CR LF is one line break, as the editors count it.
  const bool second_of_break = last_cr_ && unit == u'\n';
  last_cr_ = unit == u'\r';
  return second_of_break || Text(1);
}

void ImportContentCounter::EndRun() {
  if (type_kind_ == 0) chars_ += run_units_;
  if (type_kind_ == 1) ++pictures_;
  in_run_ = false;
}

bool ImportContentCounter::Fits() const {
  return chars_ <= char_limit_ && pictures_ <= picture_limit_ + char_limit_ - chars_;
}

bool ImportContentCounter::Other(int units) {
  if (!in_string_) return true;  // the parse fails there
  escape_ = 0;
  if (in_key_) return Unit(0x80);
  if (!in_text_) return true;
  last_cr_ = false;
  return Text(units);
}

bool ImportContentCounter::Ascii(char c) {
  if (in_string_) {
    if (escape_ == 1) {
      escape_ = 0;
      if (c != 'u') return Unit(Unescaped(c));
      escape_ = 2;
      hex_ = 0;
      return true;
    }
    if (escape_ >= 2) {
      const int digit = HexDigit(c);
      if (digit < 0) {
        escape_ = 0;  // the parse fails there
        return true;
      }
      hex_ = hex_ * 16 + static_cast<unsigned>(digit);
      if (++escape_ < 6) return true;
      escape_ = 0;
      return Unit(static_cast<char16_t>(hex_));
    }
    if (c == '\\') {
      escape_ = 1;
      return true;
    }
    if (c != '"') return Unit(static_cast<char16_t>(static_cast<unsigned char>(c)));
    in_string_ = false;
    in_key_ = false;
    in_text_ = false;
    return true;
  }
  if (in_type_) {
    if (c != ',' && c != '}' && c != ']' && c != ' ' && c != '\n' && c != '\r' && c != '\t') {
      if (type_.size() < 32) type_.push_back(c);
      return true;
    }
    in_type_ = false;
    type_kind_ = TypeKindOf(type_);
  }
  // A value opens: the first of the members that count is taken.
  const auto open_value = [&](bool array, bool string, bool scalar) {
    if (depth_ == 1 && root_object_ && key_ == "content" && !content_seen_) {
      content_seen_ = true;
      in_runs_ = array;
    } else if (depth_ == 3 && in_run_ && key_ == "type" && !type_seen_) {
      type_seen_ = true;
      in_type_ = scalar;
      type_.clear();
    } else if (depth_ == 3 && in_run_ && key_ == "text" && !text_seen_) {
      text_seen_ = true;
      in_text_ = string;
      last_cr_ = false;
    }
  };
  switch (c) {
    case '{':
    case '[':
      open_value(c == '[', false, false);
      ++depth_;
      if (depth_ == 1) root_object_ = c == '{';
      if (depth_ == 3 && in_runs_ && c == '{') {
        in_run_ = true;
        type_seen_ = text_seen_ = false;
        type_kind_ = -1;
        run_units_ = 0;
      }
      expect_key_ = c == '{';
      return true;
    case '}':
    case ']':
      if (depth_ == 3 && in_run_) EndRun();
      if (depth_ == 2) in_runs_ = false;
      if (depth_ > 0) --depth_;
      expect_key_ = false;
      return chars_ <= char_limit_ && pictures_ <= picture_limit_ + char_limit_;
    case ',':
      // Only objects are met where keys count (the root, a run).
      expect_key_ = depth_ == 1 || (depth_ == 3 && in_run_);
      return true;
    case '"':
      in_string_ = true;
      if (expect_key_) {
        expect_key_ = false;
        in_key_ = true;
        key_.clear();
      } else {
        open_value(false, true, false);
      }
      return true;
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case ':':
      return true;
    default:
      if (!in_type_) {
        open_value(false, false, true);
        if (in_type_) type_.push_back(c);
      }
      return true;
  }
}

void ImportTextScanner::MemberValue(bool is_string) {
  if (member_ != "content" || content_seen_) return;
  content_seen_ = true;
  if (!is_string) return;
  in_content_ = true;
  content_hex_ = 0;
  content_.emplace(char_limit_, picture_limit_);
}

bool ImportTextScanner::DecodedUnit(unsigned unit) {
  if (in_key_) {
    if (key_.size() < 32) key_.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
    return true;
  }
  if (in_member_) {
    if (member_.size() < 16) member_.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
    return true;
  }
  return unit < 0x80 ? content_->Ascii(static_cast<char>(unit)) : content_->Other(1);
}

bool ImportTextScanner::DecodedByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  if (byte < 0x80 || in_key_ || in_member_) return DecodedUnit(byte);
  if ((byte & 0xC0) == 0x80) return true;  // a character's later byte
  return content_->Other(byte >= 0xF0 ? 2 : 1);
}

bool ImportTextScanner::Value() {
  if (++values_ > import_limits::kMaxJsonValues) return false;
  // An element of a list of the root object.
  if (stack_.size() == 2 && stack_[0] == '{' && stack_[1] == '[') {
    ++elements_;
    ++list_elements_;
    if (elements_ > import_limits::kMaxElements ||
        list_elements_ > import_limits::kMaxListElements ||
        elements_ * import_limits::kMinElementBytes > declared_) {
      return false;
    }
    in_element_ = element_limit_ > 0;
    element_bytes_ = 0;
    outside_content_bytes_ = 0;
    member_.clear();
    content_seen_ = false;
  } else if (stack_.size() == 3 && in_element_ && char_limit_ > 0 && stack_[2] == '{') {
    MemberValue(false);
  }
  return true;
}

bool ImportTextScanner::EndElementAt(size_t depth) {
  if (depth == 2) in_element_ = false;
  return true;
}

bool ImportTextScanner::Feed(std::string_view bytes) {
  // A byte order mark before the root is no part of the text.
  if (!fed_ && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  fed_ = true;
  for (const char c : bytes) {
    // The byte belongs to the element open before it or opened by it, except
    // the one that ends a number or literal element.
    const bool was_in_element = in_element_;
    bool scalar_ended = false;
    if (in_string_) {
      const bool decoding = in_key_ || in_member_ || in_content_;
      if (decoding && content_hex_ > 0) {
        const int digit = HexDigit(c);
        content_unit_ = content_unit_ * 16 + static_cast<unsigned>(std::max(digit, 0));
        if (digit < 0) {
          content_hex_ = 0;  // the parse fails there
        } else if (--content_hex_ == 0 && !DecodedUnit(content_unit_)) {
          past_limits_ = true;
          return false;
        }
      } else if (escaped_) {
        escaped_ = false;
        if (decoding && c == 'u') {
          content_hex_ = 4;
          content_unit_ = 0;
        } else if (decoding && !DecodedUnit(Unescaped(c))) {
          past_limits_ = true;
          return false;
        }
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        in_string_ = false;
        if (in_key_) {
          const auto list = std::find(std::begin(kRecordLists), std::end(kRecordLists), key_);
          const unsigned bit = 1u << (list - std::begin(kRecordLists));
          key_first_ = list != std::end(kRecordLists) && (lists_seen_ & bit) == 0;
          if (list != std::end(kRecordLists)) lists_seen_ |= bit;
        }
        in_key_ = false;
        in_member_ = false;
        if (in_content_) {
          in_content_ = false;
          const bool fits = content_->Fits();
          content_.reset();
          if (!fits) {
            past_limits_ = true;
            return false;
          }
        }
        EndElementAt(stack_.size());
      } else if (decoding && !DecodedByte(c)) {
        past_limits_ = true;
        return false;
      }
    } else {
      if (in_scalar_ &&
          (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
        in_scalar_ = false;
        EndElementAt(stack_.size());
        scalar_ended = was_in_element && !in_element_;
      }
      if (!in_scalar_) {
        switch (c) {
          case ' ':
          case '\n':
          case '\r':
          case '\t':
          case ':':
            break;
          case ',':
            expect_key_ = !stack_.empty() && stack_.back() == '{';
            break;
          case '{':
          case '[':
            if (!Value()) return false;
            if (stack_.size() >= static_cast<size_t>(kJsonMaxDepth)) {
              too_deep_ = true;
              return false;
            }
            if (stack_.size() == 1 && c == '[') {
              list_elements_ = 0;
              element_limit_ = stack_[0] == '{' ? ElementLimitOf(key_) : 0;
              std::tie(char_limit_, picture_limit_) =
                  stack_[0] == '{' ? ContentLimitsOf(key_) : std::pair<int64_t, int64_t>{0, 0};
              list_first_ = stack_[0] == '{' && key_first_ && element_limit_ > 0;
              list_ = key_;
            }
            stack_.push_back(c);
            expect_key_ = c == '{';
            break;
          case '}':
          case ']':
            if (!stack_.empty()) {
              stack_.pop_back();
              root_closed_ = root_closed_ || stack_.empty();
            }
            EndElementAt(stack_.size());
            expect_key_ = false;
            break;
          case '"':
            in_string_ = true;
            if (expect_key_) {
              expect_key_ = false;
              in_key_ = stack_.size() == 1;
              if (in_key_) key_.clear();
              in_member_ = stack_.size() == 3 && in_element_ && char_limit_ > 0 && stack_[2] == '{';
              if (in_member_) member_.clear();
            } else if (stack_.size() == 3 && in_element_ && char_limit_ > 0 && stack_[2] == '{') {
              if (++values_ > import_limits::kMaxJsonValues) return false;
              MemberValue(true);
            } else if (!Value()) {
              return false;
            }
            break;
          default:
            in_scalar_ = true;
            if (!Value()) return false;
            break;
        }
      }
    }
    const bool started = in_element_ && !was_in_element;
    if ((was_in_element && !scalar_ended) || in_element_) {
      if (++element_bytes_ > element_limit_) return false;
      // What a note or item holds besides its content is small: ids, a
      // title, its window.
      if (char_limit_ > 0 && !in_content_ &&
          ++outside_content_bytes_ > import_limits::kMaxRecordElementBytes) {
        return false;
      }
      if (keep_skeleton_ && started) skeleton_.push_back('0');
    } else {
      if (++slack_bytes_ > import_limits::kMaxTextSlackBytes) return false;
      if (keep_skeleton_) skeleton_.push_back(c);
    }
    if (sink_) {
      if (started && list_first_ && !root_closed_) {
        capturing_ = true;
        element_text_.clear();
      }
      if (capturing_ && !scalar_ended) element_text_.push_back(c);
      if (capturing_ && !in_element_) {
        capturing_ = false;
        if (!sink_(list_, element_text_)) return false;
      }
    }
  }
  return true;
}

bool IsPlainImportName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > import_limits::kMaxNameBytes) {
    return false;
  }
  if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) return false;
  return nbase::IsValidUtf8(name) && nbase::IsPlainFileName(name);
}

bool OpenImportArchive(const std::u16string& path, nbase::ZipReader* reader) {
  return reader->Open(nbase::WideToUtf8(path), gAppConstants->export_archive_password);
}

bool ImportArchiveFile(const std::u16string& path, const std::u16string& image_folder,
                       ExportDataSet* data, std::u16string* message, const ExportProgress& progress,
                       const std::atomic<bool>* cancel) {
  nbase::ZipReader reader;
  if (!OpenImportArchive(path, &reader)) return Fail(message, u"文件格式错误");
  return ImportArchive(image_folder, reader, data, message, progress, cancel);
}

bool ParseImportJson(const JsonValue& document, bool v101, const ImportOwner& owner,
                     ExportDataSet* data, const ImportElementProgress& progress) {
  ImportRecordReader reader(v101, owner, data);
  std::vector<const JsonValue*> arrays;
  size_t count = 0;
  for (std::u16string_view list : ImportRecordReader::kLists) {
    const JsonValue* array = nullptr;
    if (reader.Reads(list) && GetJsonArray(document, list, &array)) count += array->Size();
    arrays.push_back(array);
  }
  size_t done = 0;
  for (size_t i = 0; i < arrays.size(); ++i) {
    if (arrays[i] == nullptr) continue;
    for (const JsonValue& element : arrays[i]->GetArray()) {
      if (progress) progress(++done, count);
      reader.Read(ImportRecordReader::kLists[i], element);
    }
  }
  return RenewImportIds(data);
}

bool RenewImportIds(ExportDataSet* data) {
  if (HasTeamRecords(*data)) return false;
  IdMap folders;
  for (UserFolderRecord& folder : data->user_folders) {
    if (folder.parent_local_folder_id.empty()) {
      folder.local_folder_id = Renew(folder.local_folder_id, &folders);
    }
  }
  for (UserFolderRecord& folder : data->user_folders) {
    if (folder.parent_local_folder_id.empty()) continue;
    folder.local_folder_id = Renew(folder.local_folder_id, &folders);
    auto parent = folders.find(folder.parent_local_folder_id);
    if (parent == folders.end()) return false;
    folder.parent_local_folder_id = parent->second;
  }
  IdMap normal, todo, remind, timeaxis;
  return RenewNotes(folders, &data->user_normal_notes, &normal) &&
         RenewNotes(folders, &data->user_todo_notes, &todo) &&
         RenewNotes(folders, &data->user_remind_notes, &remind) &&
         RenewNotes(folders, &data->user_timeaxis_notes, &timeaxis) &&
         RenewItems(todo, &data->user_todo_items) && RenewItems(remind, &data->user_remind_items) &&
         RenewItems(timeaxis, &data->user_timeaxis_items);
}

bool CheckImportDataSet(const ExportDataSet& data) {
  if (HasTeamRecords(data)) return false;
  std::map<std::u16string, const UserFolderRecord*> index;
  for (const UserFolderRecord& folder : data.user_folders) {
    if (folder.local_folder_id.empty() || !index.emplace(folder.local_folder_id, &folder).second) {
      return false;
    }
  }
  std::set<std::u16string> folder_ids;
  for (const auto& [id, folder] : index) {
    folder_ids.insert(id);
    if (folder->parent_local_folder_id.empty()) continue;
    auto parent = index.find(folder->parent_local_folder_id);
    if (parent == index.end() || !parent->second->parent_local_folder_id.empty()) return false;
  }
  return NoteFoldersKnown(data.user_normal_notes, folder_ids) &&
         NoteFoldersKnown(data.user_todo_notes, folder_ids) &&
         NoteFoldersKnown(data.user_remind_notes, folder_ids) &&
         NoteFoldersKnown(data.user_timeaxis_notes, folder_ids) &&
         ItemNotesKnown(data.user_todo_notes, data.user_todo_items) &&
         ItemNotesKnown(data.user_remind_notes, data.user_remind_items) &&
         ItemNotesKnown(data.user_timeaxis_notes, data.user_timeaxis_items);
}

bool FitsImportLimits(const ExportDataSet& data) {
  ImportLimitCheck check;
  return check.AllFit(data.user_folders) && check.AllFit(data.user_normal_notes) &&
         check.AllFit(data.user_todo_notes) && check.AllFit(data.user_remind_notes) &&
         check.AllFit(data.user_timeaxis_notes) && check.AllFit(data.user_todo_items) &&
         check.AllFit(data.user_remind_items) && check.AllFit(data.user_timeaxis_items);
}

bool ReadImportText(const ImportTextSource& read, uint64_t size, const ImportOwner& owner,
                    ExportDataSet* data, std::u16string* message) {
  const std::u16string read_failed = nbase::FormatWideString(kReadFailed, archive::kTextEntry);
  // No exception crosses the reader (the archive's entry stays open in it):
  // memory that runs out while feeding stops the read.
  bool out_of_memory = false;
  const auto feed = [&out_of_memory](ImportTextScanner* scanner, const char* bytes, size_t n) {
    try {
      return scanner->Feed(std::string_view(bytes, n));
    } catch (const std::exception& e) {
      ZLOG_ERR(u"解析便签数据失败: {0}") << e.what();
      out_of_memory = true;
      return false;
    }
  };
  std::u16string version;
  {
    ImportTextScanner scanner(size);
    scanner.KeepSkeleton();
    bool refused = false;
    if (!read([&](const char* bytes, size_t n) {
          refused = !feed(&scanner, bytes, n);
          return !refused;
        })) {
      if (out_of_memory) return Fail(message, kUnparsable);
      if (scanner.too_deep()) return Fail(message, kUnknownVersion);
      if (scanner.past_limits()) return Fail(message, kImportFailed);
      return Fail(message, refused ? kUnparsable : read_failed);
    }
    // The root without its records: its shape and its version.
    JsonDocument root;
    const bool parsed = ParseJsonUtf8(scanner.skeleton(), root);
    if (!parsed && LastJsonParseRanOutOfMemory()) return Fail(message, kUnparsable);
    if (!parsed || !GetJsonString(root, u"data_version", &version) || version.empty()) {
      return Fail(message, kUnknownVersion);
    }
  }
  // The records one at a time as the text streams by again, each held to
  // the editors' limits as it is read: the text is never held whole.
  try {
    ImportRecordReader reader(version == archive::kOldDataVersion, owner, data);
    ImportLimitCheck check;
    bool unreadable = false;
    bool past_limits = false;
    bool refused = false;
    ImportTextScanner records(size);
    records.HandElementsTo([&](std::string_view list_utf8, std::string_view element) {
      const std::u16string list = nbase::Utf8ToWide(list_utf8);
      if (!reader.Reads(list)) return true;
      JsonDocument document;
      // What is no record is skipped, but it must read as JSON as the rest.
      const bool object = element.front() == '{';
      if (!ParseJsonUtf8(object ? std::string(element) : "{\"e\":" + std::string(element) + "}",
                         document)) {
        // Memory that ran out is no fault of the text.
        (LastJsonParseRanOutOfMemory() ? out_of_memory : unreadable) = true;
        return false;
      }
      if (!object) return true;
      reader.Read(list, document);
      past_limits = !LastRecordFits(list, *data, &check);
      return !past_limits;
    });
    if (!read([&](const char* bytes, size_t n) {
          refused = !feed(&records, bytes, n);
          return !refused;
        })) {
      if (out_of_memory) return Fail(message, kUnparsable);
      if (unreadable || records.too_deep()) return Fail(message, kUnknownVersion);
      if (past_limits || records.past_limits()) return Fail(message, kImportFailed);
      // The text counted once may not pass again: it changed between the reads.
      return Fail(message, refused ? kUnparsable : read_failed);
    }
    if (!RenewImportIds(data) || !CheckImportDataSet(*data)) return Fail(message, kImportFailed);
  } catch (const std::exception& e) {
    ZLOG_ERR(u"解析便签数据失败: {0}") << e.what();
    return Fail(message, kUnparsable);
  }
  return true;
}

namespace {

bool ImportArchiveUnguarded(const std::u16string& image_folder, const nbase::ZipReader& archive,
                            ExportDataSet* data, std::u16string* message,
                            const ExportProgress& progress, const std::atomic<bool>* cancel) {
  const int64_t count = archive.EntryCount();
  if (count < 0 || count > import_limits::kMaxEntries) return Fail(message, kUnreadable);
  // Entries that share their stored bytes would unpack them again and again.
  int64_t bad_entry = -1;
  if (!archive.CheckEntriesApart(&bad_entry)) {
    if (bad_entry < 0) return Fail(message, kUnreadable);
    nbase::ZipEntryInfo info;
    archive.EntryAt(static_cast<uint64_t>(bad_entry), &info);
    return Fail(message, nbase::FormatWideString(kReadFailed, info.name));
  }

  // The directory first: the data entry and the pictures worth extracting.
  std::vector<EntryPlan> texts;
  std::vector<EntryPlan> pictures;
  const uint64_t max_picture = 4 * static_cast<uint64_t>(gAppConstants->max_upload_image_bytes);
  for (int64_t i = 0; i < count; ++i) {
    nbase::ZipEntryInfo info;
    if (!archive.EntryAt(static_cast<uint64_t>(i), &info)) {
      return Fail(message, nbase::FormatWideString(kReadFailed, info.name));
    }
    if (!info.regular) continue;
    EntryPlan plan{static_cast<uint64_t>(i), info.name, info.size};
    if (info.name == archive::kTextEntry) {
      // A second one would be parsed again for nothing; an export writes one.
      if (info.size > import_limits::kMaxTextBytes || !texts.empty()) {
        return Fail(message, nbase::FormatWideString(kReadFailed, archive::kTextEntry));
      }
      texts.push_back(std::move(plan));
    } else if (info.size > 0 && info.size <= max_picture && IsPlainImportName(info.name)) {
      pictures.push_back(std::move(plan));
    }
  }
  uint64_t total = 0;
  for (const EntryPlan& plan : texts) total += 2 * plan.size;  // counted, read
  for (const EntryPlan& plan : pictures) total += plan.size;
  ExportProgressThrottle throttle(progress, static_cast<int64_t>(total));
  uint64_t done = 0;
  const auto advance = [&](size_t n) {
    done += n;
    throttle.Report(static_cast<int64_t>(done));
  };

  const ImportOwner owner = SignedInOwner();
  for (const EntryPlan& plan : texts) {
    const auto read = [&](const std::function<bool(const char*, size_t)>& sink) {
      return archive.ReadAt(plan.index, [&](const char* bytes, size_t n) {
        advance(n);
        return sink(bytes, n);
      });
    };
    if (!ReadImportText(read, plan.size, owner, data, message)) return false;
  }

  const std::vector<std::string> names = ContentImageNames(*data);
  const std::set<std::string> wanted(names.begin(), names.end());
  const std::string folder_path = nbase::WideToUtf8(image_folder);
  // What a content names is all that is written; checked whole before the first write.
  std::vector<const EntryPlan*> extract;
  uint64_t unpacked = 0;
  // From the archive's real size: what its directory declares may be anything.
  const uint64_t allowed =
      std::min(import_limits::kMaxPictureBytes,
               import_limits::kMaxPictureRatio * std::max<uint64_t>(archive.ArchiveBytes(), 1));
  std::set<std::string> planned;  // a later entry of the same name could not be moved in
  for (const EntryPlan& plan : pictures) {
    if (!wanted.count(plan.name) || Exists(folder_path + plan.name) ||
        !planned.insert(plan.name).second) {
      continue;
    }
    unpacked += plan.size;
    if (unpacked > allowed) return Fail(message, nbase::FormatWideString(kReadFailed, plan.name));
    extract.push_back(&plan);
  }
  if (!extract.empty()) {
    ImageFolder folder(folder_path);
    std::vector<std::string> written;
    // Counted again as the bytes come out, whatever the entries declared.
    uint64_t budget = allowed;
    for (const EntryPlan* plan : extract) {
      if (cancel && cancel->load()) return Fail(message, kImportFailed);
      const std::string path = folder_path + plan->name;
      bool stopped = false;
      if (folder.Extract(archive, plan->index, plan->name, advance, &budget, &stopped)) {
        written.push_back(path);
      } else if (stopped) {
        // A disk filled, or a bound passed, by the import keeps none of it.
        for (const std::string& file : written) unlink(file.c_str());
        return Fail(message, nbase::FormatWideString(kReadFailed, plan->name));
      }
    }
  }
  throttle.Finish();

  // What neither the archive nor this computer has comes from the storage,
  // one at a time with the image download's time-outs, a bounded number,
  // and not at all once it keeps failing (no storage to reach). The pictures
  // already here or extracted get their thumbnails when a note first shows
  // them (a run of the image tool each would take the import minutes); the
  // few fetched get theirs on the thumbnail thread.
  std::unique_ptr<ObjectStoreClient> store;
  size_t asked = 0;
  size_t failed_in_a_row = 0;
  for (const std::string& name : names) {
    if (cancel && cancel->load()) return Fail(message, kImportFailed);
    const std::string path = folder_path + name;
    const std::u16string thumbnail = nbase::Utf8ToWide(folder_path + "thumbnail_" + name);
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !(S_ISREG(st.st_mode) && st.st_size == 0)) continue;
    if (asked == import_limits::kMaxFetchedNames ||
        failed_in_a_row == import_limits::kMaxFetchFailuresInARow) {
      continue;
    }
    ++asked;
    if (!store) store = std::make_unique<ObjectStoreClient>();
    std::string error;
    if (store->Get(name, path, &error)) {
      failed_in_a_row = 0;
      PostMakeThumbnail(nbase::Utf8ToWide(path), thumbnail, false);
    } else {
      ++failed_in_a_row;
    }
  }
  return true;
}

}  // namespace

bool ImportArchive(const std::u16string& image_folder, const nbase::ZipReader& archive,
                   ExportDataSet* data, std::u16string* message, const ExportProgress& progress,
                   const std::atomic<bool>* cancel) {
  // Memory may run out anywhere (a set of many large records): the import is
  // then refused, and nothing it wrote is kept by the caller.
  try {
    return ImportArchiveUnguarded(image_folder, archive, data, message, progress, cancel);
  } catch (const std::exception& e) {
    ZLOG_ERR(u"导入失败: {0}") << e.what();
    return Fail(message, kImportFailed);
  }
}

}  // namespace zettrapad
