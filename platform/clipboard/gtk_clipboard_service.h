// The desktop clipboard through GTK: every named format is a target of its own,
// text is offered under GTK's text targets, images under its image targets and
// file lists as "text/uri-list".
#pragma once

#include "platform/clipboard/clipboard.h"

namespace zettrapad::platform {

// Needs gtk_init and a display; UI thread only. A write keeps a copy of the
// content that GTK serves to other programs until another owner takes the
// clipboard. Reads (ReadXSelection, each held to a bound) wait for the
// owner's answer running the GLib main loop in between; a quit begun
// (nbase::StopNestedWaits) or the owner's silence ends them.
class GtkClipboardService : public Clipboard {
 public:
  GtkClipboardService() = default;
  GtkClipboardService(const GtkClipboardService&) = delete;
  GtkClipboardService& operator=(const GtkClipboardService&) = delete;

  bool Write(const ClipboardContent& content) override;
  ClipboardOffer GetOffer() override;
  bool ReadFormat(std::string_view name, std::string* bytes) override;
  bool ReadText(std::string* utf8) override;
  bool ReadImage(size_t max_bytes, std::string* bytes) override;
  bool ReadUriList(std::vector<std::string>* uris) override;
};

}  // namespace zettrapad::platform
