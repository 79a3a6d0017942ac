// A seeded mutation loop for the parsers of outside input. Each seed of a
// fixed list drives its own random stream over the corpus, so a failure
// names the seed and the step that reproduce it; the loop runs until its time
// is spent. The tests give each seed a second and a half; bench/fuzz runs it
// for as long as it is told.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_util {

inline constexpr uint32_t kFuzzSeeds[] = {1, 7, 42, 1234, 99991};

// Values that tend to sit at a parser's edges.
inline const std::string& FuzzEdgeBytes(std::mt19937& rng) {
  static const std::vector<std::string> kEdges = {std::string(1, '\0'),
                                                  "\xFF",
                                                  "\x7F",
                                                  "\x80",
                                                  "\xFF\xFF",
                                                  std::string(2, '\0'),
                                                  "\xFF\xFF\xFF\xFF",
                                                  "\x7F\xFF\xFF\xFF",
                                                  "{",
                                                  "}",
                                                  "[",
                                                  "]",
                                                  "\"",
                                                  "\\",
                                                  ",",
                                                  ":",
                                                  "-1",
                                                  "1e999",
                                                  "\\u0000",
                                                  "\\ud800",
                                                  "<",
                                                  ">",
                                                  "&#x0;",
                                                  "null"};
  return kEdges[rng() % kEdges.size()];
}

// One to four mutations of |input|: flips, overwrites, inserted edges, cuts,
// repeated runs, and a splice with |other|.
inline std::string Mutate(std::string input, const std::string& other, std::mt19937& rng) {
  const int steps = 1 + static_cast<int>(rng() % 4);
  for (int s = 0; s < steps; ++s) {
    const size_t at = input.empty() ? 0 : rng() % input.size();
    switch (rng() % 7) {
      case 0:
        if (!input.empty()) input[at] = static_cast<char>(input[at] ^ (1u << (rng() % 8)));
        break;
      case 1:
        if (!input.empty()) input[at] = static_cast<char>(rng());
        break;
      case 2:
        input.insert(at, FuzzEdgeBytes(rng));
        break;
      case 3:
        if (!input.empty()) input.erase(at, 1 + rng() % std::min<size_t>(input.size() - at, 64));
        break;
      case 4: {
        if (input.empty()) break;
        const size_t n = 1 + rng() % std::min<size_t>(input.size() - at, 32);
        const std::string run = input.substr(at, n);
        const size_t times = 1 + rng() % 64;
        for (size_t t = 0; t < times && input.size() < (1u << 20); ++t) input.insert(at, run);
        break;
      }
      case 5:
        if (!other.empty()) {
          const size_t from = rng() % other.size();
          input = input.substr(0, at) + other.substr(from);
        }
        break;
      case 6:
        input.resize(at);
        break;
    }
  }
  return input;
}

struct FuzzReport {
  uint64_t runs = 0;
};

// Runs |target| on the corpus itself, then on mutations, seed by seed, for
// |per_seed| each (so five times that in all). Before each run the seed and
// step go to |trace| (for a failure's message); the runs of one seed start
// from its own stream.
// |mutate_fields|, when given, makes every other mutation instead (a
// mutation of the input's structure, such as MutatePictureFields).
inline FuzzReport RunFuzzLoop(
    const std::vector<std::string>& corpus, std::chrono::milliseconds per_seed,
    const std::function<void(const std::string&)>& target, std::string* trace = nullptr,
    const std::function<std::string(std::string, std::mt19937&)>& mutate_fields = nullptr) {
  FuzzReport report;
  for (const std::string& input : corpus) {
    target(input);
    ++report.runs;
  }
  if (corpus.empty()) return report;
  for (uint32_t seed : kFuzzSeeds) {
    std::mt19937 rng(seed);
    const auto end = std::chrono::steady_clock::now() + per_seed;
    std::string current = corpus[0];
    for (uint64_t step = 0; std::chrono::steady_clock::now() < end; ++step) {
      const std::string& base = (rng() % 4 == 0) ? corpus[rng() % corpus.size()] : current;
      const std::string mutated = mutate_fields && rng() % 2 == 0
                                      ? mutate_fields(base, rng)
                                      : Mutate(base, corpus[rng() % corpus.size()], rng);
      if (trace) *trace = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      target(mutated);
      ++report.runs;
      // Walk on from a mutation now and then, back to the corpus otherwise.
      current = rng() % 3 == 0 ? mutated : corpus[rng() % corpus.size()];
    }
  }
  return report;
}

}  // namespace testing_util
