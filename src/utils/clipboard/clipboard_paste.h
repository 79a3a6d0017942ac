// Pasting from the clipboard: exactly one format is taken, the first offered in
// this order: the program's own JSON, WeChat XML, "QQ_RichEdit_Format",
// "QQ_Unicode_RichEdit_Format", a file list, text, 8-bit text, an image, the
// text of an HTML fragment ("text/html"). Its
// reader turns it into PasteElements (every picture brought into the account
// image folder first) and hands them to the field's insert callback. When the
// chosen format holds nothing usable, nothing is pasted and no other format is
// tried, except a file list that names no file of this host, after which the
// next offered format is taken. UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard/clipboard.h"
#include "src/utils/clipboard/paste_element.h"
#include "src/utils/clipboard/paste_inserters.h"
#include "src/utils/clipboard/pasted_image_intake.h"

namespace zettrapad {

// Checks and inserts the elements (also an empty list); true when anything was
// inserted.
using PasteInsertCallback = std::function<bool(const std::vector<PasteElement>&)>;

// A paste read from the clipboard whose pictures are not yet taken in: each
// picture is an image element without a file, and its source here.
struct ClipboardPaste {
  struct Picture {
    size_t element = 0;      // its image element
    std::u16string path;     // a file the clipboard names, or
    std::string bytes;       // the picture the clipboard holds
    StoredImage stored;      // once taken in; no |shown| file: refused
    bool over_size = false;  // refused for its size
  };
  std::vector<PasteElement> elements;
  std::vector<Picture> pictures;
};
// The chosen format's elements, read here; false when none of the formats is
// offered. UI thread.
bool ReadClipboardPaste(platform::Clipboard& clipboard, bool styled, ClipboardPaste* paste);
// Takes every picture in (PastedImageIntake's StoreFile or StoreBytes). Any
// thread; nothing thrown leaves it (that picture is refused).
void StorePastedPictures(const PastedImageIntake& intake, ClipboardPaste* paste);
// The elements to insert: each taken picture shown by its thumbnail (now
// known as the picture's), each refused one left out and counted in
// |refused|, and in |over_size| too when its size was refused. UI thread.
std::vector<PasteElement> FinishClipboardPaste(ClipboardPaste paste, int* refused = nullptr,
                                               int* over_size = nullptr);

// The callback's answer for the chosen format's elements, their pictures
// taken in here; false without calling it when none of the formats is
// offered.
bool ReadClipboardElements(platform::Clipboard& clipboard, const PastedImageIntake& intake,
                           const PasteInsertCallback& insert);
// The same, but the program's own JSON keeps its styles (kStyledText elements).
bool ReadClipboardElementsWithStyles(platform::Clipboard& clipboard,
                                     const PastedImageIntake& intake,
                                     const PasteInsertCallback& insert);

// The readers of the single formats, over the bytes as placed; each appends to
// |elements|.
// UTF-16 little-endian text up to its first NUL.
void ReadClipboardJson(const std::string& bytes, bool styled, const PastedImageIntake& intake,
                       std::vector<PasteElement>* elements);
// UTF-8 XML up to its first NUL, under the root "WeChatRichEditFormat" or
// "QQRichEditFormat"; only the QQ form reads images of type "4".
enum class RichEditXmlSource { kWeChat, kQQ };
void ReadRichEditXml(const std::string& bytes, RichEditXmlSource source,
                     const PastedImageIntake& intake, std::vector<PasteElement>* elements);
void ReadDroppedFiles(const std::vector<std::string>& uris, const PastedImageIntake& intake,
                      std::vector<PasteElement>* elements);

// Pastes into an item field of the to-do, remind or time-axis kind, with that
// kind's limits; limit messages go to |on_message|. True when anything was
// inserted.
using LimitMessageCallback = std::function<void(const std::u16string&)>;
bool PasteClipboardIntoRichEdit(platform::Clipboard& clipboard, const PastedImageIntake& intake,
                                PasteTarget& target, const LimitMessageCallback& on_message);
bool PasteClipboardIntoRemindRichEdit(platform::Clipboard& clipboard,
                                      const PastedImageIntake& intake, PasteTarget& target,
                                      const LimitMessageCallback& on_message);
bool PasteClipboardIntoTimeAxisRichEdit(platform::Clipboard& clipboard,
                                        const PastedImageIntake& intake, PasteTarget& target,
                                        const LimitMessageCallback& on_message);

}  // namespace zettrapad
