/*
 * Turns what the clipboard or a drop holds into a list of PasteElements and, for a paste, hands
 * the list to an insert callback. The work runs in three steps over one ClipboardPaste: a format
 * reader fills it with texts and file-less picture elements, StorePastedPictures takes in the
 * picture sources, and FinishClipboardPaste writes the stored file names into the elements and
 * drops the refused ones. The steps must run in that order, because a picture is tied to its
 * element by index. The single-format readers and the item-field functions run all three in one
 * call.
 */
#include "src/utils/clipboard/clipboard_paste.h"

#include <sys/stat.h>

#include <cstring>
#include <exception>
#include <rapidxml/rapidxml.hpp>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/utils/clipboard/html_text.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

using platform::Clipboard;
using platform::ClipboardOffer;

// Joins each pair of bytes low byte first, so the bytes 41 00 2D 4E give "A" and U+4E2D. An odd
// last byte is ignored, and without a NUL the text runs to the end of the bytes.
std::u16string Utf16UpToNul(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Where char is signed, a byte of 0x80 or more would be sign-extended without the casts and
    // would spoil the other half of the unit.
    const char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                (static_cast<uint8_t>(bytes[i + 1]) << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

std::string Utf8UpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// The picture's element stays without a file until the picture is taken in;
// one |offered| with neither path nor bytes is refused there.
void AddPictureSource(std::u16string path, std::string bytes, ClipboardPaste* paste,
                      bool offered = false) {
  // A "filepath" that is present but empty ends here and adds no element.
  if (path.empty() && bytes.empty() && !offered) return;
  PasteElement element;
  element.kind = PasteElement::kImage;
  // The index is taken before the push below, so it is the place the element is about to get: with
  // two elements present it is 2. Until FinishClipboardPaste has used it, elements may only be
  // appended, never inserted or removed.
  paste->pictures.push_back({paste->elements.size(), std::move(path), std::move(bytes), {}});
  paste->elements.push_back(std::move(element));
}

// Members other than whole numbers, and 0, leave a flag clear.
bool ReadFlag(const JsonValue& object, std::u16string_view key) {
  const JsonValue* member = FindJsonMember(object, key);
  return member != nullptr && member->IsInt() && member->GetInt() != 0;
}

void AddStyledTextElement(const JsonValue& object, const std::u16string& text,
                          std::vector<PasteElement>* elements) {
  PasteElement element;
  element.kind = PasteElement::kStyledText;
  element.text = text;
  GetJsonString(object, u"color", &element.color);
  GetJsonString(object, u"background_color", &element.background_color);
  const JsonValue* size = FindJsonMember(object, u"font_size");
  // A size that is absent or no whole number leaves the element's default.
  if (size != nullptr && size->IsInt()) element.font_size = size->GetInt();
  element.bold = ReadFlag(object, u"bold");
  element.strikeout = ReadFlag(object, u"strikeout");
  element.italic = ReadFlag(object, u"italic");
  element.underline = ReadFlag(object, u"underline");
  element.link = ReadFlag(object, u"link");
  elements->push_back(std::move(element));
}

// The text of an element: its CDATA sections and text joined, since a text
// holding "]]>" is written as several sections.
std::string ElementText(const rapidxml::xml_node<char>* element) {
  std::string text;
  // The loop ends at the first child that is neither CDATA nor text, so sections behind a nested
  // element are not joined.
  for (const rapidxml::xml_node<char>* child = element->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (child->type() != rapidxml::node_cdata && child->type() != rapidxml::node_data) break;
    text.append(child->value(), child->value_size());
  }
  return text;
}

// Adds nothing when the text is empty, does not parse or has no "content" array. A single item
// that is no object, or lacks a usable "type" or the string its type needs, is skipped and the
// items after it are still read.
void ReadJsonInto(const std::string& bytes, bool styled, ClipboardPaste* paste) {
  std::vector<PasteElement>* elements = &paste->elements;
  const std::u16string text = Utf16UpToNul(bytes);
  JsonDocument document;
  const JsonValue* content = nullptr;
  if (text.empty() || !ParseJson(text, document) || !GetJsonArray(document, u"content", &content)) {
    return;
  }
  for (const JsonValue& item : content->GetArray()) {
    const JsonValue* type = item.IsObject() ? FindJsonMember(item, u"type") : nullptr;
    if (type == nullptr || !type->IsInt()) continue;
    std::u16string value;
    // Type 0 is a text and type 1 a picture. Other numbers match neither branch and add nothing.
    if (type->GetInt() == 0 && GetJsonString(item, u"text", &value)) {
      if (!styled) {
        AddPlainTextElement(value, elements);
      } else if (!value.empty()) {
        // AddStyledTextElement pushes an element for whatever text it gets, so the condition above
        // keeps empty texts out.
        AddStyledTextElement(item, value, elements);
      }
    } else if (type->GetInt() == 1 && GetJsonString(item, u"filepath", &value)) {
      AddPictureSource(value, {}, paste);
    }
  }
}

void ReadXmlInto(const std::string& bytes, RichEditXmlSource source, ClipboardPaste* paste) {
  std::vector<PasteElement>* elements = &paste->elements;
  // A copy is needed because rapidxml writes into the text it parses and its nodes point into it.
  // The buffer must outlive |document| and stay unchanged while nodes are read.
  std::string buffer = Utf8UpToNul(bytes);
  buffer.push_back('\0');  // parsed in place
  rapidxml::xml_document<char> document;
  try {
    document.parse<0>(buffer.data());
  } catch (const rapidxml::parse_error& e) {
    // The complete top-level elements before the error are still read.
    ZLOG_ERR("clipboard: rich-edit XML does not parse: {0}") << e.what();
  }
  const char* root_name =
      source == RichEditXmlSource::kWeChat ? "WeChatRichEditFormat" : "QQRichEditFormat";
  // rapidxml links an element to the document only once it is complete, so after an error inside
  // the root no root is found here and nothing is added.
  const rapidxml::xml_node<char>* root = document.first_node(root_name);
  if (root == nullptr) return;
  // Elements before the first "EditElement", such as "Info", are passed over. From there on
  // siblings are taken whatever their name, and those without a "type" are skipped.
  for (const rapidxml::xml_node<char>* element = root->first_node("EditElement");
       element != nullptr; element = element->next_sibling()) {
    const rapidxml::xml_attribute<char>* type = element->first_attribute("type");
    if (type == nullptr) continue;
    const std::string_view value(type->value(), type->value_size());
    // Types are compared as text, unlike the whole numbers of the JSON, so "00" matches no case.
    if (value == "0") {
      if (element->first_node() != nullptr) {
        AddPlainTextElement(nbase::Utf8ToWide(ElementText(element)), elements);
      }
    } else if (value == "1" || value == "3" || (value == "4" && source == RichEditXmlSource::kQQ)) {
      const rapidxml::xml_attribute<char>* path = element->first_attribute("filepath");
      if (path == nullptr) continue;
      AddPictureSource(nbase::Utf8ToWide(std::string_view(path->value(), path->value_size())), {},
                       paste);
    }
  }
}

// False when no URI names a file of this host (with |existing|, one there).
bool ReadFilesInto(const std::vector<std::string>& uris, ClipboardPaste* paste,
                   bool existing = false) {
  bool any = false;
  for (const std::string& uri : uris) {
    const std::string path = platform::FileUriToPath(uri);
    struct stat info;
    // Without |existing|, a path with no file behind it is still added, and the intake decides
    // about it in StorePastedPictures.
    if (path.empty() || (existing && stat(path.c_str(), &info) != 0)) continue;
    // Nothing here looks at the file's name or content: each path becomes a picture source.
    AddPictureSource(nbase::Utf8ToWide(path), {}, paste);
    any = true;
  }
  return any;
}

// A browser offers the links of a page as a file list beside its text and
// picture: a list naming no file that is here (another host's, or one gone)
// leaves the paste to the next type.
bool ReadOfferedFiles(Clipboard& clipboard, ClipboardPaste* paste) {
  std::vector<std::string> uris;
  // When ReadFilesInto returns false it has added nothing, so the caller can go on to the next
  // format with |paste| unchanged.
  return clipboard.ReadUriList(&uris) && ReadFilesInto(uris, paste, true);
}

// True means that a format was chosen, not that anything was read: once a branch is entered, a
// failed read still ends in true with no element added. Only the file list is read inside its
// condition, which is why its failure can move on to the later branches.
bool ReadChosenFormat(Clipboard& clipboard, bool styled, ClipboardPaste* paste) {
  // The whole chain judges this one copy of the offer, so its conditions agree with each other.
  const ClipboardOffer offer = clipboard.GetOffer();
  auto offered = [&offer](const char* name) { return offer.formats.count(name) > 0; };
  std::vector<PasteElement>* elements = &paste->elements;
  std::string bytes;
  if (offered(platform::kOwnJsonFormat)) {
    if (clipboard.ReadFormat(platform::kOwnJsonFormat, &bytes)) {
      ReadJsonInto(bytes, styled, paste);
    }
  } else if (offered(platform::kWeChatRichEditFormat)) {
    if (clipboard.ReadFormat(platform::kWeChatRichEditFormat, &bytes)) {
      ReadXmlInto(bytes, RichEditXmlSource::kWeChat, paste);
    }
  } else if (offered(platform::kQQRichEditFormat) || offered(platform::kQQUnicodeRichEditFormat)) {
    // With both QQ formats offered, kQQRichEditFormat is read; the two share one reader.
    const char* name = offered(platform::kQQRichEditFormat) ? platform::kQQRichEditFormat
                                                            : platform::kQQUnicodeRichEditFormat;
    if (clipboard.ReadFormat(name, &bytes)) {
      ReadXmlInto(bytes, RichEditXmlSource::kQQ, paste);
    }
  } else if (offer.has_uri_list && ReadOfferedFiles(clipboard, paste)) {
    // the files are the paste
  } else if (offer.has_text) {
    if (clipboard.ReadText(&bytes)) AddPlainTextElement(PastedText(bytes), elements);
  } else if (offered(platform::kPlainTextTarget)) {
    if (clipboard.ReadFormat(platform::kPlainTextTarget, &bytes)) {
      AddPlainTextElement(PastedText(bytes), elements);
    }
  } else if (offer.has_image) {
    if (clipboard.ReadImage(static_cast<size_t>(gAppConstants->max_upload_image_bytes), &bytes)) {
      // |offered| is set so that a read that succeeds without bytes still adds the picture.
      // StorePastedPictures then refuses it as too large, and it is counted instead of vanishing.
      AddPictureSource({}, std::move(bytes), paste, true);
    }
  } else if (offered(platform::kHtmlTarget)) {
    if (clipboard.ReadFormat(platform::kHtmlTarget, &bytes)) {
      AddPlainTextElement(HtmlToPlainText(bytes), elements);
    }
  } else {
    return false;
  }
  return true;
}

bool ReadAndInsert(Clipboard& clipboard, const PastedImageIntake& intake, bool styled,
                   const PasteInsertCallback& insert) {
  ClipboardPaste paste;
  if (!ReadClipboardPaste(clipboard, styled, &paste)) return false;
  StorePastedPictures(intake, &paste);
  // The callback runs even when the list is empty, and its answer becomes the result.
  return insert(FinishClipboardPaste(std::move(paste)));
}

// A reader of one format over |elements|, its pictures taken in here.
template <typename Read>
void ReadAndTake(const PastedImageIntake& intake, std::vector<PasteElement>* elements, Read read) {
  // The caller's elements are moved in first, so the reader appends behind them and picture
  // indexes count from the start of the joined list: with three elements present, a first new
  // picture gets index 3. Only elements named by a picture can be dropped later, so the caller's
  // own ones come back in their old order.
  ClipboardPaste paste;
  paste.elements = std::move(*elements);
  read(&paste);
  StorePastedPictures(intake, &paste);
  *elements = FinishClipboardPaste(std::move(paste));
}

}  // namespace

// The cut is made on the bytes before the conversion, so "ab", a NUL and "cd" give "ab".
std::u16string PastedText(std::string_view utf8) {
  return nbase::Utf8ToWide(utf8.substr(0, utf8.find('\0')));
}

bool ReadClipboardElements(Clipboard& clipboard, const PastedImageIntake& intake,
                           const PasteInsertCallback& insert) {
  return ReadAndInsert(clipboard, intake, false, insert);
}

bool ReadClipboardElementsWithStyles(Clipboard& clipboard, const PastedImageIntake& intake,
                                     const PasteInsertCallback& insert) {
  return ReadAndInsert(clipboard, intake, true, insert);
}

// The first of the three steps on its own, for a caller that runs StorePastedPictures on another
// thread before it calls FinishClipboardPaste.
bool ReadClipboardPaste(Clipboard& clipboard, bool styled, ClipboardPaste* paste) {
  return ReadChosenFormat(clipboard, styled, paste);
}

void StorePastedPictures(const PastedImageIntake& intake, ClipboardPaste* paste) {
  for (ClipboardPaste::Picture& picture : paste->pictures) {
    StoredImage stored;
    // This value stays when the intake throws, so such a picture counts as refused, but not for
    // its size.
    ImageStoreResult taken = ImageStoreResult::kCopyFailed;
    try {
      if (picture.path.empty() && picture.bytes.empty()) {
        // The clipboard offered a picture but gave no bytes: more than the bound.
        taken = ImageStoreResult::kTooLarge;
      } else {
        taken = picture.bytes.empty() ? intake.StoreFile(picture.path, &stored)
                                      : intake.StoreBytes(picture.bytes, &stored);
      }
    } catch (const std::exception& e) {
      // Out of memory or a broken file system: this picture is refused.
      ZLOG_ERR("clipboard: a pasted picture was not taken in: {0}") << e.what();
    }
    // The bytes are dropped whatever the result. This function must therefore run once per paste:
    // on a second run, a picture that came as bytes would have no source left and be marked as too
    // large.
    picture.bytes.clear();
    picture.over_size = taken == ImageStoreResult::kTooLarge;
    // |stored| is filled only on success; its empty |shown| is how FinishClipboardPaste knows a
    // refused picture.
    if (taken == ImageStoreResult::kStored) picture.stored = std::move(stored);
  }
}

std::vector<PasteElement> FinishClipboardPaste(ClipboardPaste paste, int* refused, int* over_size) {
  // Refused elements are only marked in the first loop and left out in the second, because erasing
  // one at once would shift the indexes that later pictures hold.
  std::vector<bool> keep(paste.elements.size(), true);
  int refusals = 0;
  int too_large = 0;
  for (const ClipboardPaste::Picture& picture : paste.pictures) {
    // A picture whose index lies outside the list is passed over and not counted as refused.
    if (picture.element >= paste.elements.size()) continue;
    if (picture.stored.shown.empty()) {
      keep[picture.element] = false;
      ++refusals;
      // The flag adds 1 or 0, so |over_size| counts a part of |refused|: two refused pictures, one
      // of them for its size, give 2 and 1.
      too_large += picture.over_size;
      continue;
    }
    MapStoredImage(picture.stored);
    paste.elements[picture.element].image_file = picture.stored.shown;
  }
  std::vector<PasteElement> elements;
  for (size_t i = 0; i < paste.elements.size(); ++i) {
    if (keep[i]) elements.push_back(std::move(paste.elements[i]));
  }
  if (refused) *refused = refusals;
  if (over_size) *over_size = too_large;
  return elements;
}

void ReadClipboardJson(const std::string& bytes, bool styled, const PastedImageIntake& intake,
                       std::vector<PasteElement>* elements) {
  ReadAndTake(intake, elements, [&](ClipboardPaste* paste) { ReadJsonInto(bytes, styled, paste); });
}

void ReadRichEditXml(const std::string& bytes, RichEditXmlSource source,
                     const PastedImageIntake& intake, std::vector<PasteElement>* elements) {
  ReadAndTake(intake, elements, [&](ClipboardPaste* paste) { ReadXmlInto(bytes, source, paste); });
}

// Unlike a pasted file list, a drop is not checked with stat, and a drop naming no usable file
// leaves |elements| as they were.
void ReadDroppedFiles(const std::vector<std::string>& uris, const PastedImageIntake& intake,
                      std::vector<PasteElement>* elements) {
  ReadAndTake(intake, elements, [&](ClipboardPaste* paste) { ReadFilesInto(uris, paste); });
}

namespace {

using ItemInserter = bool (*)(const std::vector<PasteElement>&, PasteTarget&,
                              const LimitCheckContext&);

// The item kinds share this path and differ only in |inserter|, which checks and inserts the list.
bool PasteIntoItemField(Clipboard& clipboard, const PastedImageIntake& intake, PasteTarget& target,
                        const LimitMessageCallback& on_message, ItemInserter inserter) {
  const LimitCheckContext context{true, target.Monitor(), on_message};
  // The lambda holds |target| and |context| by reference, which works because
  // ReadClipboardElements calls it before returning and does not keep it.
  return ReadClipboardElements(clipboard, intake, [&](const std::vector<PasteElement>& elements) {
    return inserter(elements, target, context);
  });
}

}  // namespace

bool PasteClipboardIntoRichEdit(Clipboard& clipboard, const PastedImageIntake& intake,
                                PasteTarget& target, const LimitMessageCallback& on_message) {
  return PasteIntoItemField(clipboard, intake, target, on_message, InsertPastedTodoContent);
}

bool PasteClipboardIntoRemindRichEdit(Clipboard& clipboard, const PastedImageIntake& intake,
                                      PasteTarget& target, const LimitMessageCallback& on_message) {
  return PasteIntoItemField(clipboard, intake, target, on_message, InsertPastedRemindContent);
}

bool PasteClipboardIntoTimeAxisRichEdit(Clipboard& clipboard, const PastedImageIntake& intake,
                                        PasteTarget& target,
                                        const LimitMessageCallback& on_message) {
  return PasteIntoItemField(clipboard, intake, target, on_message, InsertPastedTimeAxisContent);
}

}  // namespace zettrapad
