#include "src/utils/rich/rich_content_writer.h"

#include <cmath>
#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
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

bool CopyFileNoOverwrite(const std::u16string& from, const std::u16string& to) {
  if (FileExists(to)) return false;
  std::string bytes;
  if (!nbase::ReadFileToString(U8(from), &bytes)) return false;
  return nbase::WriteFileAtomically(U8(to), bytes);
}

// Makes the thumbnail of a stored picture when it is missing; the path to
// show: the thumbnail, or the picture when none could be made. The caller
// maps a thumbnail to its picture on the UI thread.
std::u16string ShowThumbnail(const std::u16string& stored, const std::u16string& image_folder,
                             const std::u16string& digest, const std::u16string& extension,
                             bool is_gif) {
  std::u16string thumbnail = image_folder + u"thumbnail_" + digest + extension;
  if (!FileExists(thumbnail)) {
    RunImageTool(stored, thumbnail, gAppConstants->thumbnail_width, gAppConstants->thumbnail_height,
                 is_gif, false);
  }
  return FileExists(thumbnail) ? thumbnail : stored;
}

void MapThumbnails(const std::vector<std::u16string>& stored,
                   const std::vector<std::u16string>& shown) {
  for (size_t i = 0; i < stored.size() && i < shown.size(); ++i) {
    if (shown[i] != stored[i]) ThumbnailSourceMap::GetInstance().Set(shown[i], stored[i]);
  }
}

// The checks every picture passes: size and an accepted, readable format
// with an extension. The first failed check, or kStored when all pass.
ImageStoreResult CheckImageFile(const std::u16string& path, int* format,
                                std::u16string* extension) {
  // Only a regular file (after links) is read: a pipe or a device would
  // block the reader in the digest.
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(U8(path), ec)) {
    return ImageStoreResult::kNotFound;
  }
  if (nbase::GetFileSize(U8(path)) > gAppConstants->max_upload_image_bytes) {
    return ImageStoreResult::kTooLarge;
  }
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
  freeimage::LoadedPicture loaded;
  if (!freeimage::CheckPictureFile(U8(source), &loaded) || loaded.format != format) {
    return ImageStoreResult::kUnreadable;
  }
  std::u16string digest;
  if (!GetFileMd5Text(source, &digest)) return ImageStoreResult::kNoName;
  std::u16string stored = image_folder + digest + extension;
  if (!FileExists(stored) && !CopyFileNoOverwrite(source, stored)) {
    return ImageStoreResult::kCopyFailed;
  }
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
  if (!GetFileMd5Text(temp, &md5)) return false;
  std::u16string stored = image_folder + md5 + extension;
  if (stored.size() > kMaxPathLength) return false;
  bool ok = true;
  if (!FileExists(stored)) ok = CopyFileNoOverwrite(temp, stored);
  nbase::DeleteFileIfExists(U8(temp));
  if (!ok) return false;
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
      freeimage::LoadedPicture checked;
      if (!freeimage::CheckPictureFile(U8(source), &checked) || checked.format != fif) {
        return post(false, u"STRING_TIP_IMAGE_INVALID", {}, {});
      }
      if (!GetFileMd5Text(source, &digest)) {
        return post(false, u"STRING_TIP_FAILED_TO_INSERT_IMAGE", {}, {});
      }
      stored = image_folder + digest + extension;
      if (stored.size() > kMaxPathLength ||
          (!FileExists(stored) && !CopyFileNoOverwrite(source, stored))) {
        return post(false, u"STRING_TIP_FAILED_TO_INSERT_IMAGE", {}, {});
      }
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
