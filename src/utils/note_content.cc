#include "src/utils/note_content.h"

#include <cmath>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

// "type" must be a number; only the whole values 0 and 1 name an element kind.
bool ReadElementKind(const JsonValue& element, ContentElement::Kind* kind) {
  const JsonValue* type = FindJsonMember(element, u"type");
  if (type == nullptr || !type->IsNumber()) return false;
  double value = type->GetDouble();
  if (value == 0) {
    *kind = ContentElement::Kind::kText;
    return true;
  }
  if (value == 1) {
    *kind = ContentElement::Kind::kImage;
    return true;
  }
  return false;
}

}  // namespace

bool ReadContentElements(const std::u16string& content_json,
                         std::vector<ContentElement>* elements) {
  JsonDocument document;
  const JsonValue* content = nullptr;
  if (!ParseJson(content_json, document) || !GetJsonArray(document, u"content", &content)) {
    return false;
  }
  std::vector<ContentElement> read;
  for (const JsonValue& element : content->GetArray()) {
    ContentElement item;
    if (!element.IsObject() || !ReadElementKind(element, &item.kind)) continue;
    const char16_t* key = item.kind == ContentElement::Kind::kText ? u"text" : u"filepath";
    GetJsonString(element, key, &item.value);
    read.push_back(std::move(item));
  }
  *elements = std::move(read);
  return true;
}

bool IsUsableImageFileName(std::u16string_view name) { return nbase::IsPlainFileName(name); }

std::u16string MakeEmptyContentJson() {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"version", gAppConstants->data_version);
  JsonValue content(rapidjson::kArrayType);
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

bool IsContentJsonNonEmpty(const std::u16string& content_json, const std::u16string& image_folder) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (const ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kText) {
      if (!element.value.empty()) return true;
    } else if (IsUsableImageFileName(element.value) &&
               nbase::FilePathIsExist(nbase::WideToUtf8(image_folder + element.value), false)) {
      return true;
    }
  }
  return false;
}

bool NormalizeContentJson(const std::u16string& content_json, std::u16string* out) {
  JsonDocument document;
  if (!ParseJson(content_json, document)) return false;
  document.EraseMember(u"version");
  *out = SerializeJson(document);
  return true;
}

bool IsSameContentJson(const std::u16string& first, const std::u16string& second) {
  std::u16string normal_first;
  std::u16string normal_second;
  return NormalizeContentJson(first, &normal_first) &&
         NormalizeContentJson(second, &normal_second) && normal_first == normal_second;
}

bool GetContentImagePaths(const std::u16string& content_json, std::vector<std::u16string>* paths) {
  if (content_json.empty()) return true;
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kImage && IsUsableImageFileName(element.value)) {
      paths->push_back(std::move(element.value));
    }
  }
  return true;
}

bool GetContentImageFullPaths(const std::u16string& content_json,
                              const std::u16string& image_folder,
                              std::vector<std::u16string>* paths) {
  std::vector<std::u16string> names;
  if (!GetContentImagePaths(content_json, &names)) return false;
  for (std::u16string& name : names) name.insert(0, image_folder);
  *paths = std::move(names);
  return true;
}

ThumbnailSourceMap& ThumbnailSourceMap::GetInstance() {
  static ThumbnailSourceMap instance;
  return instance;
}

void ThumbnailSourceMap::Set(const std::u16string& thumbnail_path,
                             const std::u16string& image_path) {
  sources_[thumbnail_path] = image_path;
}

bool ThumbnailSourceMap::Find(const std::u16string& thumbnail_path,
                              std::u16string* image_path) const {
  auto it = sources_.find(thumbnail_path);
  if (it == sources_.end()) return false;
  *image_path = it->second;
  return true;
}

}  // namespace zettrapad
