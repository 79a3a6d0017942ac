#include "kit/ui/core/language_table.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/ui/core/global_manager.h"

namespace ui {
namespace {
// Worker threads read texts too (a failed call's message), also while the
// program ends: the table is locked and never destroyed.
std::shared_mutex& TableMutex() {
  static auto* mutex = new std::shared_mutex;
  return *mutex;
}
std::map<std::u16string, std::u16string>& Table() {
  static auto* table = new std::map<std::u16string, std::u16string>;
  return *table;
}
}  // namespace

void LanguageTable::LoadFromText(const std::string& utf8_text) {
  std::map<std::u16string, std::u16string> table;
  std::u16string text = nbase::Utf8ToWide(utf8_text);
  if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = nbase::TrimWhitespace(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == u';' || line[0] == u'#') continue;
    size_t eq = line.find(u'=');
    if (eq == std::u16string::npos) continue;
    std::u16string id = nbase::TrimWhitespace(line.substr(0, eq));
    std::u16string value = nbase::ReplaceAll(line.substr(eq + 1), u"\\n", u"\n");
    table[id] = value;
  }
  std::unique_lock lock(TableMutex());
  Table().swap(table);
}

bool LanguageTable::LoadFromResources() {
  auto data = GlobalManager::ReadResource(GlobalManager::GetLanguagePath() + u"gdstrings.ini");
  if (!data) {
    ZLOG_WAR("language table missing in {0}") << GlobalManager::GetLanguagePath();
    Clear();
    return false;
  }
  LoadFromText(*data);
  return true;
}

void LanguageTable::Clear() {
  std::unique_lock lock(TableMutex());
  Table().clear();
}

std::u16string LanguageTable::GetText(const std::u16string& id) {
  std::shared_lock lock(TableMutex());
  auto it = Table().find(id);
  return it == Table().end() ? std::u16string() : it->second;
}

void LanguageTable::SetText(const std::u16string& id, const std::u16string& text) {
  std::unique_lock lock(TableMutex());
  Table()[id] = text;
}

}  // namespace ui
