// What every download does to its gathered rows before it writes them.
//
// Thread: any; plain values.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zettrapad {

// One record per id in first-seen order, holding the largest update_at (the
// later one on a tie): a row that changed while the pages were fetched comes
// twice, and the table takes an id once.
template <class Record, class IdOf>
std::vector<Record> KeepLatestPerId(std::vector<Record> gathered, IdOf id_of) {
  std::vector<Record> kept;
  std::map<std::u16string, size_t> index;
  for (Record& record : gathered) {
    auto [it, fresh] = index.try_emplace(id_of(record), kept.size());
    if (fresh) {
      kept.push_back(std::move(record));
    } else if (record.update_at >= kept[it->second].update_at) {
      kept[it->second] = std::move(record);
    }
  }
  return kept;
}

// Keeps a page's rows after those gathered before (a first page starts
// afresh); true when the page is the last of its download.
template <class Gathered, class Rows>
bool GatherPage(Gathered* gathered, bool first_page, const Rows& rows, const std::u16string& more) {
  if (first_page) gathered->clear();
  gathered->insert(gathered->end(), rows.begin(), rows.end());
  return more != u"on";
}

// The gathered wire rows as records, each with the delete mark |delete_at_of| gives.
template <class Record, class Gathered, class FromApi, class DeleteAtOf>
std::vector<Record> GatheredRecords(const Gathered& gathered, FromApi from_api,
                                    DeleteAtOf delete_at_of) {
  std::vector<Record> records;
  records.reserve(gathered.size());
  for (const auto& wire : gathered) records.push_back(from_api(wire, delete_at_of(wire)));
  return records;
}

// Pages are written in the order the rows were made.
template <class Rows>
void SortByCreateAt(Rows& rows) {
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.create_at < b.create_at; });
}

}  // namespace zettrapad
