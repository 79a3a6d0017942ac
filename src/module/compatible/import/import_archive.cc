#include "src/module/compatible/import/import_archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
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
#include "src/tool/media/image_file.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

constexpr char16_t kUnreadable[] = u"无法读取文件数据";
constexpr char16_t kReadFailed[] = u"读取文件%s失败";
constexpr char16_t kUnknownVersion[] = u"无法识别数据的版本号";
constexpr char16_t kImportFailed[] = u"导入数据失败";
constexpr char16_t kUnparsable[] = u"无法解析便签数据";
constexpr int kGifFormat = 25;

bool Fail(std::u16string* message, const std::u16string& text) {
  *message = text;
  return false;
}

// Counts the elements read for the progress.
struct ElementCounter {
  const ImportElementProgress& progress;
  size_t count = 0;
  size_t done = 0;
  void Step() {
    if (progress) progress(++done, count);
  }
};

// Fills one member from its array: read, array step, repair, append.
template <class Record, class Read, class Normalize>
void ReadArray(const JsonValue& document, const char16_t* key, Read read, Normalize normalize,
               ElementCounter* counter, std::vector<Record>* out) {
  std::vector<Record> records;
  const JsonValue* array = nullptr;
  if (GetJsonArray(document, key, &array)) {
    records.reserve(array->Size());
    for (const JsonValue& element : array->GetArray()) {
      counter->Step();
      if (!element.IsObject()) continue;
      Record record;
      read(element, &record);
      normalize(&record);
      records.push_back(std::move(record));
    }
  }
  *out = std::move(records);
}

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

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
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

// True when it made the thumbnail.
bool MakeThumbnailNow(const std::string& image, const std::string& thumbnail) {
  if (Exists(thumbnail)) return false;
  const int format = DetectLoadableImageFormat(image);
  if (format < 0 || !IsSupportedImageFormat(format)) return false;
  RunImageToolIntoPlace(nbase::Utf8ToWide(image), nbase::Utf8ToWide(thumbnail),
                        gAppConstants->thumbnail_width, gAppConstants->thumbnail_height,
                        format == kGifFormat, false);
  return Exists(thumbnail);
}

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

template <class Note>
bool TitlesFit(const std::vector<Note>& notes) {
  return std::all_of(notes.begin(), notes.end(), [](const Note& note) {
    return NameFits(note.title, gAppConstants->max_note_name_length);
  });
}

// At most |per_note| items name one note (the inbox counts as one), each
// content within the kind's characters and pictures.
template <class Item>
bool ItemsFit(const std::vector<Item>& items, int64_t per_note, int64_t chars, int64_t pictures) {
  std::map<std::u16string, int64_t> counts;
  for (const Item& item : items) {
    if (++counts[item.local_note_id] > per_note || !ContentFits(item.content, chars, pictures)) {
      return false;
    }
  }
  return true;
}

struct EntryPlan {
  uint64_t index = 0;
  std::string name;
  uint64_t size = 0;
};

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
  }
  return true;
}

void ImportTextScanner::EndElementAt(size_t depth) {
  if (depth == 2) in_element_ = false;
}

bool ImportTextScanner::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    // The byte belongs to the element open before it or opened by it.
    const bool was_in_element = in_element_;
    if (in_string_) {
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        in_string_ = false;
        in_key_ = false;
        EndElementAt(stack_.size());
      } else if (in_key_ && key_.size() < 32) {
        key_.push_back(c);
      }
    } else {
      if (in_scalar_ &&
          (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
        in_scalar_ = false;
        EndElementAt(stack_.size());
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
            }
            stack_.push_back(c);
            expect_key_ = c == '{';
            break;
          case '}':
          case ']':
            if (!stack_.empty()) stack_.pop_back();
            EndElementAt(stack_.size());
            expect_key_ = false;
            break;
          case '"':
            in_string_ = true;
            if (expect_key_) {
              expect_key_ = false;
              in_key_ = stack_.size() == 1;
              if (in_key_) key_.clear();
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
    if (was_in_element || in_element_) {
      if (++element_bytes_ > element_limit_) return false;
    } else if (++slack_bytes_ > import_limits::kMaxTextSlackBytes) {
      return false;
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
  const DateIdInfo today = GetTodayDate();
  ElementCounter counter{progress};
  for (const char16_t* key :
       {u"folders", u"common_notes", u"todo_notes", u"remind_notes", u"timeline_notes",
        u"todo_chunks", u"remind_chunks", u"timeline_chunks"}) {
    const JsonValue* array = nullptr;
    if ((!v101 || key != std::u16string_view(u"folders")) && GetJsonArray(document, key, &array)) {
      counter.count += array->Size();
    }
  }
  const auto folder = [&](UserFolderRecord* r) { NormalizeImportedFolder(owner, r); };
  const auto normal = [&](UserNormalNoteRecord* r) { NormalizeImportedNormalNote(owner, r); };
  const auto todo = [&](UserTodoNoteRecord* r) { NormalizeImportedTodoNote(owner, r); };
  const auto timeaxis = [&](UserTimeAxisNoteRecord* r) {
    NormalizeImportedTimeAxisNote(owner, r);
    if (!IsSettingOn(r->reversed) && !IsSettingOff(r->reversed)) {
      r->reversed = gAppConstants->setting_on;
    }
  };
  const auto todo_item = [&](UserTodoItemRecord* r) { NormalizeImportedTodoItem(owner, today, r); };
  const auto remind_item = [&](UserRemindItemRecord* r) {
    NormalizeImportedRemindItem(owner, today, r);
  };
  const auto timeaxis_item = [&](UserTimeAxisItemRecord* r) {
    NormalizeImportedTimeAxisItem(owner, today, r);
  };
  if (v101) {
    ReadArray(document, u"common_notes", ReadArchiveNormalNoteV101, normal, &counter,
              &data->user_normal_notes);
    ReadArray(document, u"todo_notes", ReadArchiveTodoNoteV101, todo, &counter,
              &data->user_todo_notes);
    ReadArray(document, u"remind_notes", ReadArchiveTodoNoteV101, todo, &counter,
              &data->user_remind_notes);
    ReadArray(document, u"timeline_notes", ReadArchiveTimeAxisNoteV101, timeaxis, &counter,
              &data->user_timeaxis_notes);
    ReadArray(document, u"todo_chunks", ReadArchiveTodoItemV101, todo_item, &counter,
              &data->user_todo_items);
    ReadArray(document, u"remind_chunks", ReadArchiveRemindItemV101, remind_item, &counter,
              &data->user_remind_items);
    ReadArray(document, u"timeline_chunks", ReadArchiveTimeAxisItemV101, timeaxis_item, &counter,
              &data->user_timeaxis_items);
  } else {
    ReadArray(document, u"folders", ReadArchiveFolder, folder, &counter, &data->user_folders);
    ReadArray(document, u"common_notes", ReadArchiveNormalNote, normal, &counter,
              &data->user_normal_notes);
    ReadArray(document, u"todo_notes", ReadArchiveTodoNote, todo, &counter, &data->user_todo_notes);
    ReadArray(document, u"remind_notes", ReadArchiveTodoNote, todo, &counter,
              &data->user_remind_notes);
    ReadArray(document, u"timeline_notes", ReadArchiveTimeAxisNote, timeaxis, &counter,
              &data->user_timeaxis_notes);
    ReadArray(document, u"todo_chunks", ReadArchiveTodoItem, todo_item, &counter,
              &data->user_todo_items);
    ReadArray(document, u"remind_chunks", ReadArchiveRemindItem, remind_item, &counter,
              &data->user_remind_items);
    ReadArray(document, u"timeline_chunks", ReadArchiveTimeAxisItem, timeaxis_item, &counter,
              &data->user_timeaxis_items);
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
  const AppConstants& k = *gAppConstants;
  for (const UserFolderRecord& folder : data.user_folders) {
    if (!NameFits(folder.folder_name, k.max_folder_name_length)) return false;
  }
  for (const UserNormalNoteRecord& note : data.user_normal_notes) {
    // A note made before the limit was lowered may keep the older one.
    const int64_t chars = note.create_at < k.normal_note_limit_cutoff_micros
                              ? k.max_old_normal_note_text_length
                              : k.max_normal_note_text_length;
    if (!ContentFits(note.content, chars, k.max_normal_note_images)) return false;
  }
  return TitlesFit(data.user_normal_notes) && TitlesFit(data.user_todo_notes) &&
         TitlesFit(data.user_remind_notes) && TitlesFit(data.user_timeaxis_notes) &&
         ItemsFit(data.user_todo_items, k.max_todo_items_per_note, k.max_todo_item_text_length,
                  k.max_todo_item_images) &&
         ItemsFit(data.user_remind_items, k.max_remind_items_per_note,
                  k.max_remind_item_text_length, k.max_remind_item_images) &&
         ItemsFit(data.user_timeaxis_items, k.max_timeaxis_items_per_note,
                  k.max_timeaxis_item_text_length, k.max_timeaxis_item_images);
}

bool ImportArchive(const std::u16string& image_folder, const nbase::ZipReader& archive,
                   ExportDataSet* data, std::u16string* message, const ExportProgress& progress,
                   const std::atomic<bool>* cancel) {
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
  for (const EntryPlan& plan : texts) total += 3 * plan.size;  // counted, read, parsed
  for (const EntryPlan& plan : pictures) total += plan.size;
  ExportProgressThrottle throttle(progress, static_cast<int64_t>(total));
  uint64_t done = 0;
  const auto advance = [&](size_t n) {
    done += n;
    throttle.Report(static_cast<int64_t>(done));
  };

  const ImportOwner owner = SignedInOwner();
  for (const EntryPlan& plan : texts) {
    ImportTextScanner scanner(plan.size);
    bool refused = false;
    if (!archive.ReadAt(plan.index, [&](const char* bytes, size_t n) {
          advance(n);
          refused = !scanner.Feed(std::string_view(bytes, n));
          return !refused;
        })) {
      if (scanner.too_deep()) return Fail(message, kUnknownVersion);
      return Fail(message, refused ? kUnparsable
                                   : nbase::FormatWideString(kReadFailed, archive::kTextEntry));
    }
    try {
      std::string buffer;
      buffer.reserve(plan.size);
      if (!archive.ReadAt(plan.index, [&](const char* bytes, size_t n) {
            buffer.append(bytes, n);
            advance(n);
            return true;
          })) {
        return Fail(message, nbase::FormatWideString(kReadFailed, archive::kTextEntry));
      }
      std::string_view text(buffer);
      if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
      JsonDocument document;
      std::u16string version;
      const bool parsed_ok = ParseJsonUtf8(text, document);
      std::string().swap(buffer);
      if (!parsed_ok || !GetJsonString(document, u"data_version", &version) || version.empty()) {
        return Fail(message, kUnknownVersion);
      }
      const uint64_t parsed_from = done;
      const auto parsed = [&](size_t n, size_t count) {
        const uint64_t reached = parsed_from + plan.size * n / std::max<size_t>(count, 1);
        if (reached > done) advance(static_cast<size_t>(reached - done));
      };
      if (!ParseImportJson(document, version == archive::kOldDataVersion, owner, data, parsed) ||
          !CheckImportDataSet(*data) || !FitsImportLimits(*data)) {
        return Fail(message, kImportFailed);
      }
      if (parsed_from + plan.size > done)
        advance(static_cast<size_t>(parsed_from + plan.size - done));
    } catch (const std::exception& e) {
      ZLOG_ERR(u"解析便签数据失败: {0}") << e.what();
      return Fail(message, kUnparsable);
    }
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
        const std::string thumbnail = folder_path + "thumbnail_" + plan->name;
        if (MakeThumbnailNow(path, thumbnail)) written.push_back(thumbnail);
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
  // and not at all once it keeps failing (no storage to reach).
  std::unique_ptr<ObjectStoreClient> store;
  size_t asked = 0;
  size_t failed_in_a_row = 0;
  for (const std::string& name : names) {
    if (cancel && cancel->load()) return Fail(message, kImportFailed);
    const std::string path = folder_path + name;
    const std::u16string thumbnail = nbase::Utf8ToWide(folder_path + "thumbnail_" + name);
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !(S_ISREG(st.st_mode) && st.st_size == 0)) {
      if (S_ISREG(st.st_mode)) PostMakeThumbnail(nbase::Utf8ToWide(path), thumbnail, false);
      continue;
    }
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

}  // namespace zettrapad
