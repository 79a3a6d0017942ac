// Helpers of tests that photograph kit windows on a private X display
// through GTK: the screen's pixels, a window by its title and a loop that
// runs until a condition.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <string_view>

#include "kit/backend/geometry.h"
#include "tests/support/loop_until.h"

// Last: Xlib's macros (None, Status) would clash with what comes before.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace testsupport {

// The GTK top-level titled |title|, once it exists; nullptr before.
inline GtkWidget* ToplevelTitled(std::string_view title) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* l = toplevels; l && !found; l = l->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
    if (t && title == t) found = GTK_WIDGET(l->data);
  }
  g_list_free(toplevels);
  return found;
}

// The pixels of |rc| (logical) as the X server holds them, in device pixels;
// nullptr when they cannot be read.
inline cairo_surface_t* GrabScreen(const ui::UiRect& rc, int device_scale = 1) {
  Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XSync(x, False);
  int w = rc.GetWidth() * device_scale, h = rc.GetHeight() * device_scale;
  XImage* image = XGetImage(x, DefaultRootWindow(x), rc.left * device_scale, rc.top * device_scale,
                            static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                            y * cairo_image_surface_get_stride(s));
    for (int i = 0; i < w; ++i)
      row[i] = static_cast<uint32_t>(XGetPixel(image, i, y)) | 0xFF000000u;
  }
  cairo_surface_mark_dirty(s);
  XDestroyImage(image);
  return s;
}

}  // namespace testsupport
