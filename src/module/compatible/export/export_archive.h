// The archive export: an ExportDataSet as a ".zeto" archive (archive_format.h)
// another installation imports whole. Runs on the import and export thread.
#pragma once

#include <string>

#include "src/module/compatible/export/export_output.h"
#include "src/module/data/export_data/export_data.h"

namespace zettrapad {

// text.json of |data|: the document and the picture names its contents name,
// in the order met, each once. Characters that UTF-8 cannot carry (an
// unpaired surrogate) are written as U+FFFD.
void BuildArchiveText(const ExportDataSet& data, std::string* json,
                      std::vector<std::u16string>* images);

// Writes the archive into |output_folder|; pictures come from |image_folder|
// (both end with a separator). Only a picture that is a plain file name of a
// non-empty regular file there (no link, no device or pipe) gets an entry.
// False with "创建导出文件失败" or "写入数据失败", and no file, on failure.
bool ExportToArchive(const std::u16string& output_folder, const std::u16string& image_folder,
                     const ExportDataSet& data, std::u16string* message,
                     const ExportProgress& progress = nullptr, std::string* written = nullptr);

}  // namespace zettrapad
