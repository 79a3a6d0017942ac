// The desktop clipboard as the program sees it: named formats (each a target of
// its own), UTF-8 plain text, images and lists of dropped files.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad::platform {

// The format names the program writes or reads besides plain text.
inline constexpr char kOwnJsonFormat[] = "ZETO_Unicode_Json_format";
inline constexpr char kQQUnicodeRichEditFormat[] = "QQ_Unicode_RichEdit_Format";
inline constexpr char kQQRichEditFormat[] = "QQ_RichEdit_Format";  // read only
inline constexpr char kWeChatRichEditFormat[] = "WeChat_RichEdit_Format";
inline constexpr char kDingTextFormat[] = "dingtext";
inline constexpr char kHtmlFormat[] = "HTML Format";
// An HTML fragment as browsers and office programs on Linux place it.
inline constexpr char kHtmlTarget[] = "text/html";
// 8-bit text without a declared character set; read as UTF-8.
inline constexpr char kPlainTextTarget[] = "text/plain";

// One named format and the exact bytes placed under it.
struct ClipboardFormat {
  std::string name;
  std::string bytes;
};

// What one write places. Empty members place nothing.
struct ClipboardContent {
  std::string text;                      // UTF-8, offered under every text target as it is
  std::vector<ClipboardFormat> formats;  // in the order given
  std::string png;                       // an image, as PNG bytes
  std::vector<std::string> uris;         // a file list ("file:///...")
};

// What the clipboard offers right now.
struct ClipboardOffer {
  std::set<std::string> formats;  // every target name offered
  bool has_text = false;
  bool has_image = false;
  bool has_uri_list = false;
};

// The clipboard service. Implementations: GtkClipboardService (the desktop) and
// MemoryClipboard (tests). UI thread only; reads may run the UI loop while
// another program answers. Failures are values: nothing throws.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard of the process; nullptr until Install. Install replaces any
  // earlier one. UI thread.
  static Clipboard* Get();
  static void Install(std::unique_ptr<Clipboard> clipboard);

  // Replaces the clipboard's content with |content| (an empty content empties
  // it). False when the clipboard cannot be taken; its old content then stays.
  virtual bool Write(const ClipboardContent& content) = 0;
  virtual ClipboardOffer GetOffer() = 0;
  // The bytes offered under |name|; false when none are.
  virtual bool ReadFormat(std::string_view name, std::string* bytes) = 0;
  // The text of whichever text target is offered: a UTF-8 one's bytes as
  // sent, unchecked; another's converted to UTF-8.
  virtual bool ReadText(std::string* utf8) = 0;
  // The bytes of one offered picture type as they are offered (PNG first),
  // nothing decoded or checked; false when none is offered. |bytes| is left
  // empty when the owner gave more than |max_bytes|: the picture is refused.
  virtual bool ReadImage(size_t max_bytes, std::string* bytes) = 0;
  // The offered URIs in their order.
  virtual bool ReadUriList(std::vector<std::string>* uris) = 0;
};

// The local path of a "file:" URI (percent escapes decoded); empty for any
// other URI, a remote host or a relative path.
std::string FileUriToPath(std::string_view uri);

}  // namespace zettrapad::platform
