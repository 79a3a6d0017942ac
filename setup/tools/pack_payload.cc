// Build step of the installer:
//   pack_payload zip <staged prefix> <out.zip> <out digest header>
//     a stored zip of the staged files (folders first, each before what it
//     holds; Unix modes kept) and a header defining ZP_SETUP_PAYLOAD_SHA256;
//   pack_payload append <program> <zip>
//     the zip, its 8-byte little-endian length and "ZPPAYLD1" behind the program.
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "setup/common/setup_system.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int Zip(const std::string& root, const std::string& out, const std::string& header) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory() && !entry.is_regular_file()) {
      std::fprintf(stderr, "not a file or folder: %s\n", entry.path().c_str());
      return 1;
    }
    entries.push_back(fs::relative(entry.path(), root));
  }
  std::sort(entries.begin(), entries.end());  // a folder sorts before what it holds
  fs::remove(out);
  int error = 0;
  zip_t* zip = zip_open(out.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!zip) return 1;
  for (const fs::path& relative : entries) {
    const fs::path full = fs::path(root) / relative;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) return 1;
    zip_int64_t index = -1;
    if (fs::is_directory(full)) {
      index = zip_dir_add(zip, relative.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_file(zip, full.c_str(), 0, -1);
      index = source ? zip_file_add(zip, relative.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
      if (index >= 0)
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (index < 0) return 1;
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(st.st_mode) << 16);
  }
  if (zip_close(zip) != 0) return 1;
  const std::string digest = zettrapad::setup::Sha256Hex(ReadAll(out));
  const std::string text = "#define ZP_SETUP_PAYLOAD_SHA256 \"" + digest + "\"\n";
  if (ReadAll(header) != text) std::ofstream(header, std::ios::binary | std::ios::trunc) << text;
  return 0;
}

int Append(const std::string& program, const std::string& zip_path) {
  const std::string zip = ReadAll(zip_path);
  if (zip.empty()) return 1;
  std::ofstream file(program, std::ios::binary | std::ios::app);
  std::string length(8, '\0');
  for (int i = 0; i < 8; ++i) length[i] = static_cast<char>((zip.size() >> (8 * i)) & 0xff);
  file << zip << length << "ZPPAYLD1";
  return file.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "zip") return Zip(args[1], args[2], args[3]);
  if (args.size() == 3 && args[0] == "append") return Append(args[1], args[2]);
  std::fprintf(stderr, "usage: pack_payload zip <root> <zip> <header> | append <program> <zip>\n");
  return 2;
}
