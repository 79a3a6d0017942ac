#include "platform/clipboard/gtk_clipboard_service.h"

#include <gtk/gtk.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "kit/base/image_header.h"
#include "kit/base/log.h"
#include "kit/base/nested_wait.h"
#include "kit/base/thread_checker.h"
#include "platform/clipboard/x_selection_read.h"

namespace zettrapad::platform {
namespace {

// Target infos past the named formats' indexes.
constexpr guint kTextInfo = 0x10000;  // converted by GTK to the target's encoding
constexpr guint kImageInfo = 0x10001;
constexpr guint kUriInfo = 0x10002;
constexpr guint kUtf8TextInfo = 0x10003;  // the UTF-8 bytes as they are
constexpr guint kPngInfo = 0x10004;       // the PNG bytes as they are

// UTF-8 text targets are served as given, with "\n" line ends: GTK would turn
// those of "text/plain" into "\r\n". The older targets follow.
constexpr const char* kUtf8TextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8",
                                            "text/plain"};
constexpr const char* kLegacyTextTargets[] = {"COMPOUND_TEXT", "TEXT", "STRING"};
constexpr char kPngTarget[] = "image/png";
// Picture targets read first, in this order: the formats the program takes.
constexpr const char* kPictureTargets[] = {kPngTarget,
                                           "image/jpeg",
                                           "image/webp",
                                           "image/gif",
                                           "image/bmp",
                                           "image/x-icon",
                                           "image/vnd.microsoft.icon"};

GtkClipboard* GetDesktopClipboard() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD) : nullptr;
}

GdkPixbuf* PixbufFromPng(const std::string& png) {
  // A note's picture may have come from anywhere: its header is checked
  // before GTK's loader allocates what it declares.
  if (!nbase::DeclaredImageMayDecode(png)) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()),
                                               png.size(), nullptr);
  if (gdk_pixbuf_loader_close(loader, nullptr) && written) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

void ServeTarget(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
  const auto* content = static_cast<const ClipboardContent*>(data);
  if (info < content->formats.size()) {
    const std::string& bytes = content->formats[info].bytes;
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(bytes.data()),
                           static_cast<gint>(bytes.size()));
  } else if (info == kUtf8TextInfo || info == kPngInfo) {
    const std::string& bytes = info == kPngInfo ? content->png : content->text;
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(bytes.data()),
                           static_cast<gint>(bytes.size()));
  } else if (info == kTextInfo) {
    gtk_selection_data_set_text(selection, content->text.data(),
                                static_cast<gint>(content->text.size()));
  } else if (info == kImageInfo) {
    GdkPixbuf* pixbuf = PixbufFromPng(content->png);
    if (pixbuf == nullptr) return;
    gtk_selection_data_set_pixbuf(selection, pixbuf);
    g_object_unref(pixbuf);
  } else if (info == kUriInfo) {
    std::vector<gchar*> uris;
    for (const std::string& uri : content->uris) uris.push_back(const_cast<gchar*>(uri.c_str()));
    uris.push_back(nullptr);
    gtk_selection_data_set_uris(selection, uris.data());
  }
}

void ForgetContent(GtkClipboard*, gpointer data) { delete static_cast<ClipboardContent*>(data); }

struct TargetListDeleter {
  void operator()(GtkTargetList* list) const { gtk_target_list_unref(list); }
};

}  // namespace

bool GtkClipboardService::Write(const ClipboardContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GtkClipboard* clipboard = GetDesktopClipboard();
  if (clipboard == nullptr) return false;
  std::unique_ptr<GtkTargetList, TargetListDeleter> list(gtk_target_list_new(nullptr, 0));
  for (size_t i = 0; i < content.formats.size(); ++i) {
    gtk_target_list_add(list.get(), gdk_atom_intern(content.formats[i].name.c_str(), FALSE), 0,
                        static_cast<guint>(i));
  }
  if (!content.text.empty()) {
    for (const char* target : kUtf8TextTargets) {
      gtk_target_list_add(list.get(), gdk_atom_intern_static_string(target), 0, kUtf8TextInfo);
    }
    for (const char* target : kLegacyTextTargets) {
      gtk_target_list_add(list.get(), gdk_atom_intern_static_string(target), 0, kTextInfo);
    }
  }
  // PNG first and as placed; the other picture types converted by GTK, only
  // for a picture whose header fits.
  if (!content.png.empty()) {
    gtk_target_list_add(list.get(), gdk_atom_intern_static_string(kPngTarget), 0, kPngInfo);
  }
  if (!content.png.empty() && nbase::DeclaredImageMayDecode(content.png)) {
    std::unique_ptr<GtkTargetList, TargetListDeleter> images(gtk_target_list_new(nullptr, 0));
    gtk_target_list_add_image_targets(images.get(), kImageInfo, TRUE);
    gint n = 0;
    GtkTargetEntry* entries = gtk_target_table_new_from_list(images.get(), &n);
    for (gint i = 0; i < n; ++i) {
      if (std::string_view(entries[i].target) == kPngTarget) continue;
      gtk_target_list_add(list.get(), gdk_atom_intern(entries[i].target, FALSE), 0, kImageInfo);
    }
    if (entries) gtk_target_table_free(entries, n);
  }
  if (!content.uris.empty()) gtk_target_list_add_uri_targets(list.get(), kUriInfo);
  gint count = 0;
  GtkTargetEntry* table = gtk_target_table_new_from_list(list.get(), &count);
  // GTK wants a table even when nothing is offered; the clipboard is then taken empty.
  GtkTargetEntry none = {const_cast<gchar*>("TIMESTAMP"), 0, kTextInfo};
  auto* copy = new ClipboardContent(content);
  const gboolean taken =
      gtk_clipboard_set_with_data(clipboard, table ? table : &none, static_cast<guint>(count),
                                  ServeTarget, ForgetContent, copy);
  if (table) gtk_target_table_free(table, count);
  if (!taken) {
    delete copy;
    ZLOG_WAR("clipboard: could not take the clipboard");
    return false;
  }
  return true;
}

namespace {

// Formats other than pictures: far more than any paste takes in.
constexpr size_t kMaxFormatBytes = 64u << 20;
constexpr size_t kMaxTargetsBytes = 1u << 20;

// Read beside the UI loop, which runs on meanwhile (keys go in, and this
// program answers when it holds the clipboard itself); a quit begun
// meanwhile ends the read at once, and one begun before lets none start.
SelectionReadAnswer ReadBesideLoop(const std::string& target, size_t max_bytes) {
  SelectionReadAnswer answer;
  const nbase::NestedWait nested;
  if (nested.stopped()) {
    answer.result = SelectionReadResult::kStopped;
    ZLOG_APP("clipboard: the quit ended the read of {0}") << target;
    return answer;
  }
  GdkDisplay* display = gdk_display_get_default();
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (display == nullptr || stop < 0) {
    if (stop >= 0) close(stop);
    answer.result = SelectionReadResult::kNoDisplay;
    return answer;
  }
  SelectionReadRequest request;
  request.display = gdk_display_get_name(display);
  request.target = target;
  request.max_bytes = max_bytes;
  request.stop_fd = stop;
  std::atomic<bool> done{false};
  GMainContext* context = g_main_context_default();
  std::thread reader;
  try {
    reader = std::thread([&] {
      answer = ReadXSelection(request);
      done.store(true);
      g_main_context_wakeup(context);
    });
  } catch (const std::system_error& e) {
    ZLOG_ERR("clipboard: no thread for the read: {0}") << e.what();
    close(stop);
    answer.result = SelectionReadResult::kNoDisplay;
    return answer;
  }
  while (!done.load()) {
    if (nested.stopped()) {
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = write(stop, &one, sizeof(one));
      break;
    }
    g_main_context_iteration(context, TRUE);
  }
  reader.join();
  close(stop);
  if (answer.result == SelectionReadResult::kTooLarge) {
    ZLOG_WAR("clipboard: the owner offered more than {0} bytes as {1}: not read")
        << max_bytes << target;
  } else if (answer.result == SelectionReadResult::kSilent) {
    ZLOG_WAR("clipboard: the owner did not answer for {0}") << target;
  } else if (answer.result == SelectionReadResult::kStopped) {
    ZLOG_APP("clipboard: the quit ended the read of {0}") << target;
  }
  return answer;
}

std::vector<GdkAtom> Atoms(const std::set<std::string>& names) {
  std::vector<GdkAtom> atoms;
  for (const std::string& name : names) atoms.push_back(gdk_atom_intern(name.c_str(), FALSE));
  return atoms;
}

// Text targets in the order read: UTF-8 first, as GTK's own text read does.
constexpr const char* kTextReadTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8",
                                            "COMPOUND_TEXT", "TEXT", "STRING", "text/plain"};

// The text of |answer| in UTF-8, from the encoding its type names.
bool TextOf(const SelectionReadAnswer& answer, std::string* utf8) {
  const std::string& type = answer.type;
  if (type == "UTF8_STRING" || type.starts_with("text/plain")) {
    gchar* valid = g_utf8_make_valid(answer.bytes.data(), static_cast<gssize>(answer.bytes.size()));
    utf8->assign(valid);
    g_free(valid);
    return true;
  }
  gchar** list = nullptr;
  const gint count = gdk_text_property_to_utf8_list_for_display(
      gdk_display_get_default(), gdk_atom_intern(type.c_str(), FALSE), 8,
      reinterpret_cast<const guchar*>(answer.bytes.data()), static_cast<gint>(answer.bytes.size()),
      &list);
  utf8->clear();
  for (gint i = 0; i < count; ++i) utf8->append(list[i]);
  g_strfreev(list);
  return count > 0;
}

}  // namespace

ClipboardOffer GtkClipboardService::GetOffer() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ClipboardOffer offer;
  const SelectionReadAnswer answer = ReadBesideLoop("TARGETS", kMaxTargetsBytes);
  if (answer.result != SelectionReadResult::kRead) return offer;
  offer.formats.insert(answer.names.begin(), answer.names.end());
  std::vector<GdkAtom> atoms = Atoms(offer.formats);
  const gint count = static_cast<gint>(atoms.size());
  offer.has_text = gtk_targets_include_text(atoms.data(), count);
  offer.has_image = gtk_targets_include_image(atoms.data(), count, FALSE);
  offer.has_uri_list = gtk_targets_include_uri(atoms.data(), count);
  return offer;
}

bool GtkClipboardService::ReadFormat(std::string_view name, std::string* bytes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectionReadAnswer answer = ReadBesideLoop(std::string(name), kMaxFormatBytes);
  if (answer.result != SelectionReadResult::kRead) return false;
  *bytes = std::move(answer.bytes);
  return true;
}

bool GtkClipboardService::ReadText(std::string* utf8) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ClipboardOffer offer = GetOffer();
  for (const char* target : kTextReadTargets) {
    if (!offer.formats.count(target)) continue;
    const SelectionReadAnswer answer = ReadBesideLoop(target, kMaxFormatBytes);
    // Any answer but a refusal ends it: a silent owner is not asked again.
    if (answer.result == SelectionReadResult::kRead) return TextOf(answer, utf8);
    if (answer.result != SelectionReadResult::kRefused) return false;
  }
  return false;
}

bool GtkClipboardService::ReadImage(size_t max_bytes, std::string* bytes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The picture goes on as offered: nothing here decodes it (GTK's image
  // read decodes on this thread, a large photo for seconds), the intake
  // checks it on the picture thread. Past |max_bytes| nothing more is read.
  const ClipboardOffer offer = GetOffer();
  const std::string* chosen = nullptr;
  for (const char* preferred : kPictureTargets) {
    if (auto it = offer.formats.find(preferred); it != offer.formats.end()) {
      chosen = &*it;
      break;
    }
  }
  for (auto it = offer.formats.begin(); chosen == nullptr && it != offer.formats.end(); ++it) {
    if (it->starts_with("image/")) chosen = &*it;
  }
  if (chosen == nullptr) return false;
  SelectionReadAnswer answer = ReadBesideLoop(*chosen, max_bytes);
  bytes->clear();
  if (answer.result == SelectionReadResult::kTooLarge) return true;
  if (answer.result != SelectionReadResult::kRead || answer.bytes.empty()) return false;
  *bytes = std::move(answer.bytes);
  return true;
}

bool GtkClipboardService::ReadUriList(std::vector<std::string>* uris) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const SelectionReadAnswer answer = ReadBesideLoop("text/uri-list", kMaxFormatBytes);
  if (answer.result != SelectionReadResult::kRead) return false;
  gchar** list = g_uri_list_extract_uris(answer.bytes.c_str());
  uris->clear();
  for (gchar** uri = list; uri && *uri; ++uri) uris->emplace_back(*uri);
  g_strfreev(list);
  return true;
}

}  // namespace zettrapad::platform
