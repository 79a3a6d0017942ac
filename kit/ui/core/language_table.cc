#include "kit/ui/core/language_table.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string_view>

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
  // Read in UTF-8 and only each id and text converted: the blanks, '=' and the
  // line ends are ASCII, and a start reads all 900 lines before its windows.
  std::map<std::u16string, std::u16string> table;
  std::string_view text = utf8_text;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto is_blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  const auto trim = [&](std::string_view view) {
    while (!view.empty() && is_blank(view.front())) view.remove_prefix(1);
    while (!view.empty() && is_blank(view.back())) view.remove_suffix(1);
    return view;
  };
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::u16string value = nbase::Utf8ToWide(line.substr(eq + 1));
    if (value.find(u"\\n") != std::u16string::npos) value = nbase::ReplaceAll(value, u"\\n", u"\n");
    table.insert_or_assign(nbase::Utf8ToWide(trim(line.substr(0, eq))), std::move(value));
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
