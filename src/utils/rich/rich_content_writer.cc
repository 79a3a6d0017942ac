#include "src/utils/rich/rich_content_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/media/emoji_registry.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/image_tool.h"
#include "src/tool/random_ids.h"
#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

constexpr size_t kMaxPathLength = 260;
constexpr int kUiThread = 0;

std::string U8(const std::u16string& s) { return nbase::WideToUtf8(s); }

bool FileExists(const std::u16string& path) { return nbase::FilePathIsExist(U8(path), false); }

std::u16string WithoutCr(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c != u'\r') out.push_back(c);
  }
  return out;
}

std::u16string ColorText(COLORREF color) {
  char buffer[8];
  snprintf(buffer, sizeof(buffer), "#%02X%02X%02X", GetRValue(color), GetGValue(color),
           GetBValue(color));
  return nbase::Utf8ToWide(buffer);
}

// The name content uses for a shown picture: the image behind a thumbnail.
bool ContentImageName(const std::u16string& shown, std::u16string* name) {
  std::u16string image;
  if (!ThumbnailSourceMap::GetInstance().Find(shown, &image)) image = shown;
  return GetImageFileName(image, name);
}

void AppendImageElement(const RichEditElement& e, JsonValue* content, JsonDocument& document) {
  std::u16string name;
  if (e.image_file.empty() || !ContentImageName(e.image_file, &name)) return;
  JsonValue element(rapidjson::kObjectType);
  AddJsonInt64(element, u"type", 1, document);
  AddJsonString(element, u"filepath", name, document);
  content->PushBack(element, document.GetAllocator());
}

// The edit's elements, and |document| started with its "version".
std::vector<RichEditElement> StartContent(ui::RichEdit* edit, JsonDocument* document) {
  std::vector<RichEditElement> elements;
  GetRichEditElements(edit, &elements);
  document->SetObject();
  SetJsonString(*document, u"version", gAppConstants->data_version);
  return elements;
}

std::u16string FinishDocument(JsonDocument& document, JsonValue& content) {
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

// Where pictures are read into before their check: a folder of the image
// folder's own file system (a link gives the copy its digest's name), which
// the folder's scans, looking at its own files only, never take for pictures.
std::string PrivateFolder(const std::u16string& image_folder) {
  const std::string folder = U8(image_folder) + ".incoming";
  std::error_code ec;
  std::filesystem::create_directory(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    ZLOG_ERR(u"无法建立图片暂存目录: {0}") << folder;
    return std::string();
  }
  return folder + "/";
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The private folder goes once no store uses it (one that does keeps it).
void LeavePrivateFolder(const std::u16string& image_folder) {
  rmdir((U8(image_folder) + ".incoming").c_str());
}

// A thumbnail's temporary file (RunImageToolIntoPlace): "<name>.tmp-" and
// six characters, then its extension.
bool IsThumbnailTempName(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0 || name.size() < at + 11) return false;
  const std::string rest = name.substr(at + 11);
  return rest.empty() || (rest[0] == '.' && rest.find('/') == std::string::npos);
}

// |source| read once, at most |max_bytes| of it, into a new private file;
// its path, or empty with the reason in |result|.
std::string CopyIntoPrivateFile(const std::u16string& source, const std::u16string& image_folder,
                                int64_t max_bytes, ImageStoreResult* result) {
  *result = ImageStoreResult::kNotFound;
  // Not blocking at the open: a pipe put in its place is refused, not waited on.
  const int in = open(U8(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return std::string();
  struct stat info;
  if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(in);
    return std::string();
  }
  *result = ImageStoreResult::kCopyFailed;
  std::string folder;
  std::string path;
  int out = -1;
  // A store beside this one may take the folder away as it ends: made again.
  for (int attempt = 0; attempt < 2 && out < 0; ++attempt) {
    folder = PrivateFolder(image_folder);
    path = folder + "XXXXXX";
    out = folder.empty() ? -1 : mkostemp(path.data(), O_CLOEXEC);
  }
  if (out < 0) {
    if (!folder.empty()) ZLOG_ERR(u"无法建立图片暂存文件: {0}") << path;
    close(in);
    return std::string();
  }
  // A stored picture is the user's alone, as the database is.
  fchmod(out, 0600);
  char buffer[65536];
  int64_t copied = 0;
  bool done = false;
  while (!done) {
    const ssize_t n = read(in, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (n == 0) {
      done = true;
      break;
    }
    copied += n;
    if (copied > max_bytes) {
      *result = ImageStoreResult::kTooLarge;
      break;
    }
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) break;
  }
  close(in);
  if (close(out) != 0) done = false;
  if (!done) {
    if (*result == ImageStoreResult::kCopyFailed) ZLOG_ERR(u"图片复制失败: {0}") << source;
    unlink(path.c_str());
    LeavePrivateFolder(image_folder);
    return std::string();
  }
  *result = ImageStoreResult::kStored;
  return path;
}

// Gives the private file |from| the name |to| unless a file has it already
// (then it holds the same bytes: its name is their digest); |from| goes.
bool PlaceUnderName(const std::string& from, const std::u16string& to) {
  const std::string target = U8(to);
  bool placed = link(from.c_str(), target.c_str()) == 0;
  if (!placed && errno == EEXIST) {
    // One whose bytes are not its name's (cut short, written over) is put
    // right by the copy.
    std::u16string digest;
    const std::u16string name = to.substr(to.rfind(u'/') + 1);
    placed = GetFileMd5Text(to, &digest) && name.compare(0, digest.size(), digest) == 0;
    // Written now, so that a start's removal of old pictures no note names
    // keeps the one this store names.
    if (placed) utimensat(AT_FDCWD, target.c_str(), nullptr, 0);
    if (!placed) {
      ZLOG_WAR(u"已存图片与其名称不符，重新存入: {0}") << to;
      placed = rename(from.c_str(), target.c_str()) == 0;
    }
  } else if (!placed) {
    // A file system without hard links: a store beside this one of the same
    // name writes the same bytes.
    placed = rename(from.c_str(), target.c_str()) == 0;
  }
  if (!placed) ZLOG_ERR(u"图片存入失败: {0}") << to;
  unlink(from.c_str());
  return placed;
}

// Makes the thumbnail of a stored picture when it is missing or is no picture
// the check reads (a maker ended part way, before thumbnails were written
// whole); the path to show: the thumbnail, or the picture when none could be
// made. The caller maps a thumbnail to its picture on the UI thread.
std::u16string ShowThumbnail(const std::u16string& stored, const std::u16string& image_folder,
                             const std::u16string& digest, const std::u16string& extension,
                             bool is_gif) {
  const std::u16string thumbnail = image_folder + u"thumbnail_" + digest + extension;
  const std::string path = U8(thumbnail);
  // The size it shows at is read here, by the check, so that the UI thread
  // finds it known (freeimage::FindCheckedPicture) and waits for nothing.
  freeimage::LoadedPicture size;
  const auto readable = [&size](const std::string& file) {
    return freeimage::FindCheckedPicture(file, &size) || freeimage::CheckPictureFile(file, &size);
  };
  if (FileExists(thumbnail) && !readable(path)) {
    ZLOG_WAR(u"缩略图无法读取，重新生成: {0}") << thumbnail;
    nbase::DeleteFileIfExists(path);
  }
  if (!FileExists(thumbnail)) {
    RunImageToolIntoPlace(stored, thumbnail, gAppConstants->thumbnail_width,
                          gAppConstants->thumbnail_height, is_gif, false);
    if (FileExists(thumbnail) && readable(path)) return thumbnail;
  } else {
    return thumbnail;
  }
  readable(U8(stored));
  return stored;
}

void MapThumbnails(const std::vector<std::u16string>& stored,
                   const std::vector<std::u16string>& shown) {
  for (size_t i = 0; i < stored.size() && i < shown.size(); ++i) {
    if (shown[i] != stored[i]) ThumbnailSourceMap::GetInstance().Set(shown[i], stored[i]);
  }
}

ImageStoreResult CheckImageFormat(const std::u16string& path, int* format,
                                  std::u16string* extension);

// The checks every picture passes: size and an accepted, readable format
// with an extension. The first failed check, or kStored when all pass.
ImageStoreResult CheckImageFile(const std::u16string& path, int* format,
                                std::u16string* extension) {
  // Only a regular file (after links) is read: a pipe or a device would
  // block the reader.
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(U8(path), ec)) {
    return ImageStoreResult::kNotFound;
  }
  if (nbase::GetFileSize(U8(path)) > gAppConstants->max_upload_image_bytes) {
    return ImageStoreResult::kTooLarge;
  }
  return CheckImageFormat(path, format, extension);
}

// The accepted format of the file at |path| and its extension.
ImageStoreResult CheckImageFormat(const std::u16string& path, int* format,
                                  std::u16string* extension) {
  *format = DetectImageFormat(U8(path));
  if (*format < 0 || !IsSupportedImageFormat(*format) ||
      !GetImageExtensionForFormat(*format, extension)) {
    return ImageStoreResult::kUnknownFormat;
  }
  return ImageStoreResult::kStored;
}

// The tip a note shows for a failed CheckImageFile.
const char16_t* CheckTipId(ImageStoreResult result) {
  switch (result) {
    case ImageStoreResult::kNotFound:
      return u"STRING_TIP_FAILED_TO_FIND_IMAGE_FILE";
    case ImageStoreResult::kTooLarge:
      return u"STRING_TIP_IMAGE_OVER_SIZE";
    default:
      return u"STRING_TIP_UNSUPPORTED_IMAGE_FILE";
  }
}

}  // namespace

std::u16string ImageOverSizeText() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The program's own words where no language table is loaded.
  const std::u16string text = ui::LanguageTable::GetText(CheckTipId(ImageStoreResult::kTooLarge));
  return text.empty() ? u"图片太大，无法插入" : text;
}

bool GetImageFileName(const std::u16string& path, std::u16string* name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  size_t cut = path.rfind(u'\\');
  if (cut == std::u16string::npos) cut = path.rfind(u'/');
  if (cut == std::u16string::npos) {
    *name = path;
    return !path.empty();
  }
  if (cut + 1 >= path.size()) return false;
  *name = path.substr(cut + 1);
  return true;
}

void RichEditToContentJson(ui::RichEdit* edit, std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  JsonDocument document;
  std::vector<RichEditElement> elements = StartContent(edit, &document);
  JsonValue content(rapidjson::kArrayType);
  for (const RichEditElement& e : elements) {
    if (e.kind == kRichElementText) {
      // What a paste, a drop or another home put in the editor is stored as
      // an item's text only.
      std::u16string text = ItemTextOf(WithoutCr(e.text));
      if (text.empty()) continue;
      JsonValue element(rapidjson::kObjectType);
      AddJsonInt64(element, u"type", 0, document);
      AddJsonString(element, u"text", text, document);
      content.PushBack(element, document.GetAllocator());
    } else if (e.kind == kRichElementImage) {
      AppendImageElement(e, &content, document);
    }
  }
  *out = FinishDocument(document, content);
}

int EncodeContentFontSize(int twips, int dpi_y, int zoom) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int dpi = dpi_y == 0 ? 96 : dpi_y;
  float pixels = static_cast<float>(twips * dpi) / 1440.0f;
  return ui::MulDiv(static_cast<int>(std::ceil(pixels)), 100, zoom) + 2;
}

void RichEditToStyledContentJson(ui::RichEdit* edit, const StyledContentOptions& options,
                                 std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  JsonDocument document;
  std::vector<RichEditElement> elements = StartContent(edit, &document);
  JsonValue content(rapidjson::kArrayType);
  uint32_t default_color =
      ParseColorText(options.default_color.empty() ? u"#000000" : options.default_color);
  for (const RichEditElement& e : elements) {
    if (e.kind == kRichElementImage) {
      AppendImageElement(e, &content, document);
      continue;
    }
    if (e.kind != kRichElementText) continue;
    JsonValue element(rapidjson::kObjectType);
    AddJsonInt64(element, u"type", 0, document);
    AddJsonString(element, u"text", WithoutCr(e.text), document);
    AddJsonInt64(element, u"font_size",
                 EncodeContentFontSize(e.height, options.dpi_y, options.zoom), document);
    COLORREF color = (e.effects & CFE_AUTOCOLOR) ? 0 : e.text_color;
    uint32_t value = ParseColorText(ColorText(color));
    bool omit =
        options.light_text ? value == 0xFFFFFF : options.theme_color && value == default_color;
    if (!omit) AddJsonString(element, u"color", ColorText(color), document);
    if (!(e.effects & CFE_AUTOBACKCOLOR)) {
      AddJsonString(element, u"background_color", ColorText(e.back_color), document);
    }
    if (e.effects & CFE_BOLD) AddJsonInt64(element, u"bold", 1, document);
    if (e.effects & CFE_STRIKEOUT) AddJsonInt64(element, u"strikeout", 1, document);
    if (e.effects & CFE_ITALIC) AddJsonInt64(element, u"italic", 1, document);
    if (e.effects & CFE_UNDERLINE) AddJsonInt64(element, u"underline", 1, document);
    if (e.effects & CFE_LINK) AddJsonInt64(element, u"link", 1, document);
    content.PushBack(element, document.GetAllocator());
  }
  *out = FinishDocument(document, content);
}

int CountLocalContentImages(ui::RichEdit* edit, const std::u16string& image_folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string json;
  RichEditToContentJson(edit, &json);
  std::vector<ContentElement> elements;
  if (!ReadContentElements(json, &elements)) return 0;
  int count = 0;
  for (const ContentElement& e : elements) {
    if (e.kind != ContentElement::Kind::kImage || !IsUsableImageFileName(e.value)) continue;
    std::u16string path = image_folder + e.value;
    if (FileExists(path) && !EmojiRegistry::GetInstance().IsEmojiFile(path)) ++count;
  }
  return count;
}

ImageStoreResult StoreImageFile(const std::u16string& source, const std::u16string& image_folder,
                                StoredImage* out) {
  int format = -1;
  std::u16string extension;
  const ImageStoreResult checked = CheckImageFile(source, &format, &extension);
  if (checked != ImageStoreResult::kStored) return checked;
  // The source is read once: what is checked, named and stored is that copy,
  // whatever the source becomes meanwhile.
  ImageStoreResult copied = ImageStoreResult::kCopyFailed;
  const std::string copy =
      CopyIntoPrivateFile(source, image_folder, gAppConstants->max_upload_image_bytes, &copied);
  if (copy.empty()) return copied;
  const std::u16string copy_path = nbase::Utf8ToWide(copy);
  const auto refuse = [&copy, &image_folder, &source](ImageStoreResult result) {
    ZLOG_APP(u"图片未存入: {0}，{1}") << source << static_cast<int>(result);
    unlink(copy.c_str());
    LeavePrivateFolder(image_folder);
    return result;
  };
  const ImageStoreResult copy_format = CheckImageFormat(copy_path, &format, &extension);
  if (copy_format != ImageStoreResult::kStored) return refuse(copy_format);
  const freeimage::PictureCheck check = freeimage::CheckPictureFiles({copy}).front();
  // Past the decode's bounds (its memory, or its processor time spent or
  // foreseen) it is too large, as past the byte bound.
  if (check.outcome == freeimage::PictureCheckOutcome::kTooLarge ||
      check.outcome == freeimage::PictureCheckOutcome::kTooSlow ||
      check.outcome == freeimage::PictureCheckOutcome::kTimedOut) {
    return refuse(ImageStoreResult::kTooLarge);
  }
  if (check.outcome != freeimage::PictureCheckOutcome::kRead || check.picture.format != format) {
    return refuse(ImageStoreResult::kUnreadable);
  }
  std::u16string digest;
  if (!GetFileMd5Text(copy_path, &digest)) return refuse(ImageStoreResult::kNoName);
  std::u16string stored = image_folder + digest + extension;
  const bool placed = PlaceUnderName(copy, stored);
  LeavePrivateFolder(image_folder);
  if (!placed) return ImageStoreResult::kCopyFailed;
  out->shown = ShowThumbnail(stored, image_folder, digest, extension, format == FIF_GIF);
  out->stored = std::move(stored);
  return ImageStoreResult::kStored;
}

std::vector<ImageStoreOutcome> StoreImageFiles(const std::vector<std::u16string>& sources,
                                               const std::u16string& image_folder) {
  std::vector<ImageStoreOutcome> outcomes;
  for (const std::u16string& source : sources) {
    ImageStoreOutcome outcome;
    outcome.result = StoreImageFile(source, image_folder, &outcome.image);
    outcomes.push_back(std::move(outcome));
    if (outcomes.back().result != ImageStoreResult::kStored) break;
  }
  return outcomes;
}

int RemoveHalfDoneStores(const std::u16string& image_folder,
                         std::filesystem::file_time_type before) {
  namespace fs = std::filesystem;
  int removed = 0;
  // Regular files only, and only those written before |before|.
  const auto remove_old = [&removed, before](const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec) || ec || entry.is_symlink(ec)) return;
    const fs::file_time_type written = entry.last_write_time(ec);
    if (ec || written >= before) return;
    if (fs::remove(entry.path(), ec) && !ec) {
      ++removed;
    } else {
      ZLOG_WAR(u"无法移除未完成的图片文件: {0}") << entry.path().u16string();
    }
  };
  const fs::path folder(U8(image_folder));
  std::error_code ec;
  for (fs::directory_iterator it(folder / ".incoming", ec), end; !ec && it != end;
       it.increment(ec)) {
    remove_old(*it);
  }
  LeavePrivateFolder(image_folder);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsThumbnailTempName(it->path().filename().string())) remove_old(*it);
  }
  if (removed > 0) ZLOG_APP(u"移除未完成的图片文件{0}个: {1}") << removed << image_folder;
  return removed;
}

void MapStoredImage(const StoredImage& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MapThumbnails({image.stored}, {image.shown});
}

ImageStoreResult StoreImageInAccountFolder(const std::u16string& source,
                                           const std::u16string& image_folder,
                                           std::u16string* shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoredImage image;
  const ImageStoreResult result = StoreImageFile(source, image_folder, &image);
  if (result != ImageStoreResult::kStored) return result;
  MapStoredImage(image);
  *shown = image.shown;
  return result;
}

bool CopyImageIntoAccountFolder(const std::u16string& source, const std::u16string& image_folder,
                                std::u16string* shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return StoreImageInAccountFolder(source, image_folder, shown) == ImageStoreResult::kStored;
}

bool SaveRotatedImageCopy(const std::u16string& source, FREE_IMAGE_FORMAT format,
                          const std::u16string& extension, int angle,
                          const std::u16string& image_folder, std::u16string* stored_path,
                          std::u16string* digest) {
  if (source.empty() || angle < 0) return false;
  angle %= 360;
  if (angle == 0) return false;
  std::u16string temp = image_folder + CreateUuidString() + extension;
  if (temp.size() > kMaxPathLength || FileExists(temp)) return false;
  // Decoded, turned and written by the picture check, within its limits.
  freeimage::LoadedPicture turned;
  if (!freeimage::TurnPictureFile(U8(source), angle, U8(temp), &turned) ||
      turned.format != format) {
    nbase::DeleteFileIfExists(U8(temp));
    return false;
  }
  std::u16string md5;
  std::u16string stored;
  if (!GetFileMd5Text(temp, &md5) ||
      (stored = image_folder + md5 + extension).size() > kMaxPathLength) {
    nbase::DeleteFileIfExists(U8(temp));
    return false;
  }
  if (!PlaceUnderName(U8(temp), stored)) return false;
  *stored_path = stored;
  *digest = md5;
  return true;
}

void PrepareImagesForNote(int angle, const std::vector<std::u16string>& sources,
                          const std::u16string& image_folder, PrepareImagesCallback callback) {
  auto post = [&callback](bool ok, const std::u16string& tip_id, std::vector<std::u16string> stored,
                          std::vector<std::u16string> shown) {
    std::u16string tip = tip_id.empty() ? std::u16string() : ui::LanguageTable::GetText(tip_id);
    // The work may run on another thread; the map is the UI thread's.
    nbase::PostTaskToThread(
        kUiThread, [callback, ok, tip, stored = std::move(stored), shown = std::move(shown)] {
          MapThumbnails(stored, shown);
          if (callback) callback(ok, tip, stored, shown);
        });
  };
  std::vector<std::u16string> stored_paths;
  std::vector<std::u16string> shown_paths;
  for (const std::u16string& source : sources) {
    int format = -1;
    std::u16string extension;
    const ImageStoreResult checked = CheckImageFile(source, &format, &extension);
    if (checked != ImageStoreResult::kStored) return post(false, CheckTipId(checked), {}, {});
    auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    std::u16string stored;
    std::u16string digest;
    if (angle % 360 != 0) {
      if (!SaveRotatedImageCopy(source, fif, extension, angle, image_folder, &stored, &digest)) {
        return post(false, u"STRING_TIP_IMAGE_INVALID", {}, {});
      }
    } else {
      // Checked where a decoder may crash; nothing of it is decoded here.
      StoredImage image;
      const ImageStoreResult result = image_folder.size() + 32 + extension.size() > kMaxPathLength
                                          ? ImageStoreResult::kNoName
                                          : StoreImageFile(source, image_folder, &image);
      if (result == ImageStoreResult::kUnreadable) {
        return post(false, u"STRING_TIP_IMAGE_INVALID", {}, {});
      }
      if (result == ImageStoreResult::kTooLarge) return post(false, CheckTipId(result), {}, {});
      if (result != ImageStoreResult::kStored) {
        return post(false, u"STRING_TIP_FAILED_TO_INSERT_IMAGE", {}, {});
      }
      shown_paths.push_back(std::move(image.shown));
      stored_paths.push_back(std::move(image.stored));
      continue;
    }
    shown_paths.push_back(ShowThumbnail(stored, image_folder, digest, extension, fif == FIF_GIF));
    stored_paths.push_back(stored);
  }
  post(true, std::u16string(), std::move(stored_paths), std::move(shown_paths));
}

bool ReplaceImageInRichEdit(ui::RichEdit* edit, const std::u16string& old_path, int index,
                            const std::u16string& new_path, const std::u16string& image_folder,
                            std::u16string* error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string old_name;
  if (!GetImageFileName(old_path, &old_name)) {
    *error = u"获取原图像名称失败";
    return false;
  }
  std::u16string old_thumbnail = image_folder + u"thumbnail_" + old_name;
  std::u16string new_name;
  if (!GetImageFileName(new_path, &new_name)) {
    *error = u"获取新图像名称失败";
    return false;
  }
  std::u16string new_thumbnail = image_folder + u"thumbnail_" + new_name;
  if (!FileExists(new_thumbnail)) {
    *error = u"新图像缩略图不存在";
    return false;
  }
  std::vector<ImagePosition> positions;
  GetRichEditImagePositions(edit, &positions);
  int seen = 0;
  int position = -1;
  for (const ImagePosition& p : positions) {
    if (p.image_file != old_thumbnail) continue;
    if (seen++ == index) {
      position = p.position;
      break;
    }
  }
  if (position < 0) {
    *error = u"原图像已不存在，本次保存失败";
    return false;
  }
  CHARRANGE one{position, position + 1};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
  bool inserted = InsertImageWithDpiScale(edit, new_thumbnail, nullptr);
  CHARRANGE none{-1, 0};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
  if (!inserted) {
    *error = u"插入新图像失败";
    return false;
  }
  error->clear();
  return true;
}

bool ReplaceImageInNoteEditor(ui::RichEdit* edit, const std::u16string& old_path, int index,
                              const std::u16string& new_path, const std::u16string& image_folder,
                              std::u16string* error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool read_only = edit->IsReadOnly();
  edit->SetReadOnly(false);
  const bool replaced =
      ReplaceImageInRichEdit(edit, old_path, index, new_path, image_folder, error);
  edit->SetReadOnly(read_only);
  return replaced;
}

bool ReplaceImageInContentJson(const std::u16string& content_json, const std::u16string& old_name,
                               int index, const std::u16string& new_name, std::u16string* out,
                               std::u16string* error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  JsonDocument document;
  JsonValue* content = nullptr;
  if (content_json.empty() || !ParseJson(content_json, document) ||
      !GetJsonArray(document, u"content", &content)) {
    *error = u"便签内容解析错误";
    return false;
  }
  int seen = 0;
  bool changed = false;
  for (JsonValue& element : content->GetArray()) {
    if (!element.IsObject()) continue;
    const JsonValue* type = FindJsonMember(element, u"type");
    if (!type || !type->IsNumber() || static_cast<int64_t>(type->GetDouble()) != 1) continue;
    JsonValue* path = FindJsonMember(element, u"filepath");
    if (!path || !path->IsString() || path->GetStringLength() == 0 ||
        std::u16string(path->GetString(), path->GetStringLength()) != old_name) {
      continue;
    }
    if (seen++ == index) {
      path->SetString(new_name.c_str(), static_cast<rapidjson::SizeType>(new_name.size()),
                      document.GetAllocator());
      changed = true;
    }
  }
  if (!changed) {
    *error = u"原图像已不存在，本次保存失败";
    return false;
  }
  *out = SerializeJson(document);
  error->clear();
  return true;
}

}  // namespace zettrapad
