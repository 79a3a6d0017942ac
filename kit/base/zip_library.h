#pragma once

// libzip, opened at its first use rather than at exec: the program does not
// link it, because it and what it pulls in (libbz2, liblzma, libcrypto) cost
// every start part of the dynamic loader's time before `main`, where most
// starts read the skin archive through their own index and never need it.
// When it cannot be opened (the reason is logged once), Get() is null and each
// caller fails as libzip fails on an archive it cannot open.
//
// Thread: any.
#include <zip.h>

namespace nbase::libzip {

struct Api {
  decltype(&::zip_open) open;
  decltype(&::zip_open_from_source) open_from_source;
  decltype(&::zip_close) close;
  decltype(&::zip_discard) discard;
  decltype(&::zip_error_init) error_init;
  decltype(&::zip_error_fini) error_fini;
  decltype(&::zip_error_strerror) error_strerror;
  decltype(&::zip_fclose) fclose;
  decltype(&::zip_file_add) file_add;
  decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
  decltype(&::zip_file_set_encryption) file_set_encryption;
  decltype(&::zip_fopen) fopen;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) fread;
  decltype(&::zip_get_name) get_name;
  decltype(&::zip_get_num_entries) get_num_entries;
  decltype(&::zip_name_locate) name_locate;
  decltype(&::zip_register_progress_callback_with_state) register_progress_callback_with_state;
  decltype(&::zip_set_default_password) set_default_password;
  decltype(&::zip_set_file_compression) set_file_compression;
  decltype(&::zip_source_buffer) source_buffer;
  decltype(&::zip_source_buffer_create) source_buffer_create;
  decltype(&::zip_source_file) source_file;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_stat) stat;
  decltype(&::zip_stat_index) stat_index;
  decltype(&::zip_stat_init) stat_init;
};

// The opened library; null when it cannot be opened.
const Api* Get();
// Whether Get has opened it; nothing is loaded by asking.
bool IsLoaded();

}  // namespace nbase::libzip
