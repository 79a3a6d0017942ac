#include "platform/clipboard/gtk_clipboard_service.h"

#include <gtk/gtk.h>

#include <memory>
#include <string_view>

#include "kit/base/image_header.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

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

ClipboardOffer GtkClipboardService::GetOffer() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ClipboardOffer offer;
  GtkClipboard* clipboard = GetDesktopClipboard();
  GdkAtom* atoms = nullptr;
  gint count = 0;
  if (clipboard == nullptr || !gtk_clipboard_wait_for_targets(clipboard, &atoms, &count)) {
    return offer;
  }
  for (gint i = 0; i < count; ++i) {
    gchar* name = gdk_atom_name(atoms[i]);
    if (name) offer.formats.insert(name);
    g_free(name);
  }
  offer.has_text = gtk_targets_include_text(atoms, count);
  offer.has_image = gtk_targets_include_image(atoms, count, FALSE);
  offer.has_uri_list = gtk_targets_include_uri(atoms, count);
  g_free(atoms);
  return offer;
}

bool GtkClipboardService::ReadFormat(std::string_view name, std::string* bytes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GtkClipboard* clipboard = GetDesktopClipboard();
  if (clipboard == nullptr) return false;
  GtkSelectionData* data =
      gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(std::string(name).c_str(), FALSE));
  if (data == nullptr) return false;
  const gint length = gtk_selection_data_get_length(data);
  if (length >= 0) {
    const guchar* raw = gtk_selection_data_get_data(data);
    bytes->assign(reinterpret_cast<const char*>(raw), static_cast<size_t>(length));
  }
  gtk_selection_data_free(data);
  return length >= 0;
}

bool GtkClipboardService::ReadText(std::string* utf8) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GtkClipboard* clipboard = GetDesktopClipboard();
  gchar* text = clipboard ? gtk_clipboard_wait_for_text(clipboard) : nullptr;
  if (text == nullptr) return false;
  utf8->assign(text);
  g_free(text);
  return true;
}

bool GtkClipboardService::ReadImage(size_t max_bytes, std::string* bytes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The picture goes on as offered: nothing here decodes it (GTK's image
  // read decodes on this thread, a large photo for seconds), the intake
  // checks it on the picture thread.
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
  GtkClipboard* clipboard = GetDesktopClipboard();
  if (chosen == nullptr || clipboard == nullptr) return false;
  GtkSelectionData* data =
      gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(chosen->c_str(), FALSE));
  if (data == nullptr) return false;
  const gint length = gtk_selection_data_get_length(data);
  bytes->clear();
  // GTK holds what the owner sent; more than a picture may have is not copied.
  if (length > 0 && static_cast<size_t>(length) <= max_bytes) {
    bytes->assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                  static_cast<size_t>(length));
  }
  gtk_selection_data_free(data);
  return length > 0;
}

bool GtkClipboardService::ReadUriList(std::vector<std::string>* uris) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GtkClipboard* clipboard = GetDesktopClipboard();
  gchar** list = clipboard ? gtk_clipboard_wait_for_uris(clipboard) : nullptr;
  if (list == nullptr) return false;
  uris->clear();
  for (gchar** uri = list; *uri; ++uri) uris->emplace_back(*uri);
  g_strfreev(list);
  return true;
}

}  // namespace zettrapad::platform
