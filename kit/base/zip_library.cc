/*
 * Gathers the libzip functions the program calls into one table of pointers. Get passes Open to
 * g_library, which holds the outcome that IsLoaded also consults.
 */
#include "kit/base/zip_library.h"

#include "kit/base/shared_library.h"

namespace nbase::libzip {
namespace {

OnceLoaded<Api> g_library;

const Api* Open() {
  // Static, because the returned pointer must outlive this call.
  static Api api;
  SymbolBinder bind("libzip.so.4");
  // Each symbol name is paired with the address of its field. A further function needs both a
  // field in Api, typed from zip.h, and a pair here.
  bind("zip_open", &api.open)("zip_open_from_source", &api.open_from_source)(
      "zip_close", &api.close)("zip_discard", &api.discard)("zip_error_init", &api.error_init)(
      "zip_error_fini", &api.error_fini)("zip_error_strerror", &api.error_strerror)(
      "zip_fclose", &api.fclose)("zip_file_add", &api.file_add)("zip_file_get_external_attributes",
                                                                &api.file_get_external_attributes)(
      "zip_file_set_encryption", &api.file_set_encryption)("zip_fopen", &api.fopen)(
      "zip_fopen_index", &api.fopen_index)("zip_fread", &api.fread)("zip_get_name", &api.get_name)(
      "zip_get_num_entries", &api.get_num_entries)("zip_name_locate", &api.name_locate)(
      "zip_register_progress_callback_with_state", &api.register_progress_callback_with_state)(
      "zip_set_default_password", &api.set_default_password)(
      "zip_set_file_compression", &api.set_file_compression)("zip_source_buffer",
                                                             &api.source_buffer)(
      "zip_source_buffer_create", &api.source_buffer_create)("zip_source_file", &api.source_file)(
      "zip_source_free", &api.source_free)("zip_stat", &api.stat)(
      "zip_stat_index", &api.stat_index)("zip_stat_init", &api.stat_init);
  // Callers receive the table or null, so they test one pointer instead of each field.
  return bind.Bound() ? &api : nullptr;
}

}  // namespace

const Api* Get() { return g_library.Get(&Open); }

bool IsLoaded() { return g_library.IfLoaded() != nullptr; }

}  // namespace nbase::libzip
