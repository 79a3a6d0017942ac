// The archive import: a ".zeto" archive (archive_format.h) read back into an
// ExportDataSet whose records all carry new local ids, the signed-in owner
// and repaired values, and the pictures its contents name restored into the
// account's image folder. Writes no database row; the import into a
// collection writes the set afterwards.
//
// Hostile archives are expected: text.json is read and checked before any
// file is written, so a refused archive writes nothing; a picture is only
// extracted when a content names it, by a plain file name, into a temporary
// file that is moved in only when whole and never over an existing file.
//
// The import and export thread.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/base/zip_archive.h"
#include "src/module/compatible/export/export_output.h"
#include "src/module/compatible/import/import_normalize.h"
#include "src/module/data/export_data/export_data.h"
#include "src/utils/json_accessors.h"

namespace zettrapad::import_limits {

inline constexpr int64_t kMaxEntries = 100000;
// The largest text.json a real export writes: 10,000 normal notes at their
// limits (10,000 CJK characters in styled runs, 30 pictures, a title of
// 300 bytes) take 379 MB. A declared size past it is refused before a byte
// is read.
inline constexpr uint64_t kMaxTextBytes = 384ull << 20;
// The most one element of text.json may take as it streams by, by its list:
// a normal note of 30,000 characters (the older notes' limit), each in a
// styled run of its own (170 bytes, 4.9 MB in all), and its pictures; an
// item of 2,000 characters the same way (340 KB); any other record (a
// folder, a note header). Bytes outside the elements of the known lists (the root's other
// members, blanks) are held to the slack.
inline constexpr uint64_t kMaxNormalNoteElementBytes = 6ull << 20;
inline constexpr uint64_t kMaxItemElementBytes = 512ull << 10;
inline constexpr uint64_t kMaxRecordElementBytes = 64ull << 10;
inline constexpr uint64_t kMaxTextSlackBytes = 1ull << 20;
// Extraction stops before less than this would stay free on the disk.
inline constexpr uint64_t kKeepFreeBytes = 64ull << 20;
inline constexpr size_t kMaxNameBytes = 255;
// text.json is counted before it is parsed: the elements of one list and of
// all lists, every JSON value, and the bytes an element takes at least
// (the smallest element a reader gets anything from is about that long).
inline constexpr uint64_t kMaxListElements = 50000;
inline constexpr uint64_t kMaxElements = 100000;
inline constexpr uint64_t kMaxJsonValues = 4000000;
inline constexpr uint64_t kMinElementBytes = 16;
// The pictures extracted in one import: at most this many times the archive's
// own size (pictures hardly compress), and never past the ceiling.
inline constexpr uint64_t kMaxPictureRatio = 32;
inline constexpr uint64_t kMaxPictureBytes = 2ull << 30;
// Names no picture of the archive answers, asked of the storage per import;
// the asking stops after this many failures in a row.
inline constexpr size_t kMaxFetchedNames = 500;
inline constexpr size_t kMaxFetchFailuresInARow = 5;

}  // namespace zettrapad::import_limits

namespace zettrapad {

// Opens |path| with the archive password; false when it is no such archive
// (the caller then reports "文件格式错误").
bool OpenImportArchive(const std::u16string& path, nbase::ZipReader* reader);

// |image_folder| ends with a separator. True with |message| untouched when
// the set is fit to be imported; false with one message and nothing written
// otherwise. A picture that cannot be restored is skipped without a message.
// |progress| gets (bytes done, bytes in all). |cancel| set (by a closing
// window) stops the job before its next picture: false, "导入数据失败".
bool ImportArchive(const std::u16string& image_folder, const nbase::ZipReader& archive,
                   ExportDataSet* data, std::u16string* message,
                   const ExportProgress& progress = nullptr,
                   const std::atomic<bool>* cancel = nullptr);

// OpenImportArchive, then ImportArchive: what the import window runs on the
// import and export thread. "文件格式错误" when the file does not open.
bool ImportArchiveFile(const std::u16string& path, const std::u16string& image_folder,
                       ExportDataSet* data, std::u16string* message,
                       const ExportProgress& progress = nullptr,
                       const std::atomic<bool>* cancel = nullptr);

// The layout's arrays of |document| into the set's personal members, each
// element read, repaired and owned by |owner|; then RenewImportIds. An
// element that is no object is skipped. |progress| gets (elements done, in all).
using ImportElementProgress = std::function<void(size_t done, size_t count)>;
bool ParseImportJson(const JsonValue& document, bool v101, const ImportOwner& owner,
                     ExportDataSet* data, const ImportElementProgress& progress = nullptr);
// text.json into the set as the archive import reads it: |read| hands the
// whole text over in pieces to its sink (false from the sink stops it; false
// from |read| is a failed read), and is called twice: once to count the text
// and keep its skeleton, once to read its records one at a time, each held to
// the editors' limits as it is read. Then RenewImportIds and
// CheckImportDataSet. False with the import's message otherwise.
using ImportTextSource =
    std::function<bool(const std::function<bool(const char* bytes, size_t n)>& sink)>;
bool ReadImportText(const ImportTextSource& read, uint64_t size, const ImportOwner& owner,
                    ExportDataSet* data, std::u16string* message);
// New local ids for every record, references rewritten; false at a repeated
// note or item id of one kind, a sub-folder or item whose parent is not in the
// set, or any team record.
bool RenewImportIds(ExportDataSet* data);
// Whether the set can be written: folders at most two levels deep with unique
// ids, note folders and item notes inside the set (of the item's own kind).
bool CheckImportDataSet(const ExportDataSet& data);

// Counts what one content can show as its text streams by, without holding
// it: the UTF-16 units of its text runs (a line break one, CR LF too) and its
// picture elements, as the editors count them. It is handed the content's
// characters with the outer string's escapes undone (a non-ASCII character as
// its UTF-16 units), and reads the content's own JSON loosely: only the runs
// of the root's "content" array count, of members named alike the first.
// Text it cannot place is counted as a run's (what no editor writes may be
// refused, never let through).
class ImportContentCounter {
 public:
  ImportContentCounter(int64_t char_limit, int64_t picture_limit)
      : char_limit_(char_limit), picture_limit_(picture_limit) {}
  // False once the content holds more than its limits let it.
  bool Ascii(char c);
  bool Other(int units);
  // At the content's end: the pictures against the characters left.
  bool Fits() const;

 private:
  bool Unit(char16_t unit);
  bool Text(int64_t units);
  void EndRun();
  int64_t char_limit_;
  int64_t picture_limit_;
  int64_t chars_ = 0;
  int64_t pictures_ = 0;
  int depth_ = 0;
  bool root_object_ = false;
  bool content_seen_ = false;
  bool in_runs_ = false;  // inside the root's "content" array
  bool in_run_ = false;   // inside one of its objects
  bool type_seen_ = false;
  bool text_seen_ = false;
  bool in_text_ = false;
  bool in_type_ = false;
  bool last_cr_ = false;
  int64_t run_units_ = 0;
  std::string type_;  // the run's "type" as written
  bool in_string_ = false;
  int escape_ = 0;  // 1 after a backslash, 2 to 5 in a \u escape's digits
  unsigned hex_ = 0;
  bool expect_key_ = false;
  bool in_key_ = false;
  std::string key_;     // the member being read (a prefix)
  int type_kind_ = -1;  // 0 a run of text, 1 a picture, -1 neither
};

// Counts text.json as it streams by, so an archive promising millions of
// records, or records no editor could have written, is refused before
// anything is allocated for them. Feed returns false once a bound is passed
// (or the nesting is too deep); |declared| is the entry's uncompressed size.
// A note's or item's content is counted as it goes by (ImportContentCounter)
// against the larger of its kind's limits; past them past_limits() is true.
//
// So that text.json is never held whole, the scanner also gives the import
// what it reads: the root with every element of the records' lists written
// as 0 (KeepSkeleton: the root's shape and other members, which the slack
// bound keeps small), or each element of the first list of each name whole
// as it ends (HandElementsTo; nothing after the root closes).
class ImportTextScanner {
 public:
  // |list| as written in the root (escapes undone); false stops the read.
  using ElementSink = std::function<bool(std::string_view list, std::string_view element)>;

  explicit ImportTextScanner(uint64_t declared) : declared_(declared) {}
  void KeepSkeleton() { keep_skeleton_ = true; }
  void HandElementsTo(ElementSink sink) { sink_ = std::move(sink); }
  bool Feed(std::string_view bytes);
  bool too_deep() const { return too_deep_; }
  bool past_limits() const { return past_limits_; }
  const std::string& skeleton() const { return skeleton_; }

 private:
  bool Value();
  bool EndElementAt(size_t depth);
  void MemberValue(bool is_string);
  bool DecodedUnit(unsigned unit);
  bool DecodedByte(char c);
  uint64_t declared_;
  uint64_t values_ = 0;
  uint64_t elements_ = 0;
  uint64_t list_elements_ = 0;
  std::string stack_;           // '{' and '[' of the open containers
  std::string key_;             // the root member being read, as written (a prefix)
  uint64_t element_limit_ = 0;  // of the open list's elements; 0: slack
  uint64_t element_bytes_ = 0;
  uint64_t slack_bytes_ = 0;
  bool in_element_ = false;
  bool in_key_ = false;
  bool in_string_ = false;
  bool escaped_ = false;
  bool in_scalar_ = false;
  bool expect_key_ = false;
  bool too_deep_ = false;
  bool past_limits_ = false;
  // The open list's contents: their limits (0: none), the element's member
  // being read, its first "content" string as it streams by.
  int64_t char_limit_ = 0;
  int64_t picture_limit_ = 0;
  std::string member_;
  uint64_t outside_content_bytes_ = 0;
  bool in_member_ = false;
  bool content_seen_ = false;
  bool in_content_ = false;
  int content_hex_ = 0;  // \u digits still to come in the content string
  unsigned content_unit_ = 0;
  std::optional<ImportContentCounter> content_;
  // The root's records' lists met so far (a bit each), whether the open one
  // is the first of its name, and the element being handed over.
  unsigned lists_seen_ = 0;
  bool key_first_ = false;
  bool list_first_ = false;
  bool root_closed_ = false;
  bool fed_ = false;
  bool keep_skeleton_ = false;
  bool capturing_ = false;
  std::string skeleton_;
  std::string list_;
  std::string element_text_;
  ElementSink sink_;
};

// Whether every record of the set keeps within what the program's editors
// let a user write: a note's title and a folder's name, a content's
// characters and pictures, the items of one note, a to-do item's dates.
bool FitsImportLimits(const ExportDataSet& data);

// Whether |name| can name a file of the image folder: not empty, "." or "..",
// valid UTF-8 of at most 255 bytes, without "/", "\" or ":".
bool IsPlainImportName(const std::string& name);

}  // namespace zettrapad
