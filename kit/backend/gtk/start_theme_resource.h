// The theme of nothing that a start styles with (gtk_backend.h), compiled into
// the program by glib-compile-resources.
#pragma once

// Makes the theme reachable under its resource path.
extern "C" void zp_start_theme_register_resource(void);
