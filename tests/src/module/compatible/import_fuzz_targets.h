// The archive import's outside input for the fuzz loops: whole archives (the
// zip reader, the entry walk, text.json and the pictures) and text.json alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/utils/json_accessors.h"

namespace zettrapad::fuzz {

// For its life, the storage is asked at a closed port of this machine: a
// fetch fails at once, and nothing leaves the machine.
class OfflineObjectStore {
 public:
  OfflineObjectStore() : saved_(*GetApiClientConfig()) {
    ApiClientConfig offline = saved_;
    offline.oss_connect_to = "127.0.0.1:1";
    ConfigureApiClient(offline);
  }
  ~OfflineObjectStore() { ConfigureApiClient(saved_); }
  OfflineObjectStore(const OfflineObjectStore&) = delete;
  OfflineObjectStore& operator=(const OfflineObjectStore&) = delete;

 private:
  ApiClientConfig saved_;
};

inline const char kFuzzTextJson[] =
    R"({"data_version":"102","folders":[{"folder_id":"f","name":"F"},)"
    R"({"folder_id":"g","parent_folder_id":"f"}],"common_notes":[{"note_id":"n","folder_id":"g",)"
    R"("content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"hi\"},)"
    R"({\"type\":1,\"filepath\":\"p.png\"}]}","windows_extras":{"reversed":"off"}}],)"
    R"("todo_notes":[{"note_id":"t"}],"todo_chunks":[{"chunk_id":"c","note_id":"t",)"
    R"("content":"x","remind_at":5}],"timeline_notes":[{"note_id":"a"}],)"
    R"("timeline_chunks":[{"chunk_id":"d","note_id":"a"}]})";

inline const char kFuzzTextJsonV101[] =
    R"({"data_version":"101","common_notes":[{"note_id":"n","privacy":"on","content":"{}"}],)"
    R"("remind_notes":[{"note_id":"r"}],"remind_chunks":[{"chunk_id":"c","note_id":"r"}]})";

// text.json as the import reads it, one record at a time, and as a document.
inline void FuzzImportText(const std::string& text) {
  {
    ExportDataSet streamed;
    std::u16string message;
    ReadImportText([&](const auto& sink) { return sink(text.data(), text.size()); }, text.size(),
                   ImportOwner{u"owner", u"name", u"nick"}, &streamed, &message);
  }
  ImportTextScanner scanner(text.size());
  if (!scanner.Feed(text)) return;
  JsonDocument document;
  std::u16string version;
  if (!ParseJsonUtf8(text, document) || !GetJsonString(document, u"data_version", &version)) {
    return;
  }
  ExportDataSet data;
  const ImportOwner owner{u"owner", u"name", u"nick"};
  if (ParseImportJson(document, version == u"101", owner, &data) && CheckImportDataSet(data)) {
    FitsImportLimits(data);
  }
}

// Archives written by the kit's writer with the export's password.
inline std::vector<std::string> ImportArchiveCorpus(const std::string& scratch) {
  std::vector<std::string> corpus;
  const std::vector<std::vector<std::pair<std::string, std::string>>> archives = {
      {{"text.json", kFuzzTextJson}, {"p.png", std::string("\x89PNG\r\n\x1a\n", 8) + "data"}},
      {{"p.png", "picture"}, {"text.json", kFuzzTextJsonV101}}};
  for (const auto& entries : archives) {
    const std::string path = scratch + "corpus.zeto";
    nbase::ZipWriter writer;
    writer.Create(path, gAppConstants->export_archive_password);
    for (const auto& [name, data] : entries) writer.AddBuffer(name, data);
    writer.Close();
    std::string bytes;
    nbase::ReadFileToString(path, &bytes);
    corpus.push_back(bytes);
  }
  return corpus;
}

// A whole archive imported into |images| (emptied afterwards), with an
// OfflineObjectStore alive.
inline void FuzzImportArchive(const std::string& bytes, const std::string& images) {
  nbase::ZipReader reader;
  if (!reader.OpenBuffer(&bytes, gAppConstants->export_archive_password)) return;
  ExportDataSet data;
  std::u16string message;
  ImportArchive(nbase::Utf8ToWide(images), reader, &data, &message);
  std::error_code ec;
  std::filesystem::remove_all(images, ec);
  std::filesystem::create_directories(images, ec);
}

}  // namespace zettrapad::fuzz
