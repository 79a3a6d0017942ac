// The two-client run with clients killed and started again, signing out and
// in with changes waiting, a create whose answer is lost before the client
// dies, folders renamed, moved and deleted around notes just moved into them
// while downloads run, entries restored from the bins and a team's drafts.
// The seeds run at once, each with its own stand-in and clients; together
// they make over 6,000 commands and over 100 restarts.
#include "tests/e2e/sync_e2e_seed_run.h"

namespace zettrapad::test {
namespace {

// Each form of a seed list runs what it names, a seed named twice twice; any
// other is refused, the seeds the test names left as they were.
TEST(SeedListTest, EveryFormIsReadOrRefused) {
  const struct {
    const char* text;
    std::vector<uint32_t> seeds;  // empty: refused
  } cases[] = {
      {"27", {27}},        {"27,27", {27, 27}},
      {"3-5", {3, 4, 5}},  {"1,3-4,1", {1, 3, 4, 1}},
      {"0", {0}},          {"", {}},
      {"5-3", {}},         {"27,", {}},
      {",27", {}},         {"2 7", {}},
      {"27-", {}},         {"-27", {}},
      {"a", {}},           {"1-2-3", {}},
      {"99999999999", {}}, {"0-99999999", {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    std::vector<uint32_t> seeds = {11, 23};
    std::string error;
    const bool read = ParseSeedList(test.text, &seeds, &error);
    EXPECT_EQ(read, !test.seeds.empty()) << error;
    const std::vector<uint32_t> unchanged = {11, 23};
    EXPECT_EQ(seeds, read ? test.seeds : unchanged);
    EXPECT_EQ(error.empty(), read);
  }
}

TEST_F(SyncE2ETest, TwoClientsAgreeAcrossRestartsSignOutsAndFolderChanges) {
  // 2, 8, 27, 28 and 32 each once found a fault of the login's rebuild or of
  // a full listing: an order change sent as whole saves, a change sent again
  // after a create answered as first sent, a normal note taken for an item, a
  // refused create taken for a create, a delete never listed. 259 and 266 an
  // edit made just before its folder was deleted here, given up; 260 an edit
  // its note's create carried, sent again late over a newer one. 341 a
  // create given up after five unreadable answers in a row; 342, 419 and 485
  // a create sent again to another endpoint after a move into a new folder.
  // 71 a note moved into a folder deleted here and elsewhere, whose move and
  // folder delete a sign-in's rebuild found nothing left to send. 27 a note's
  // create answered as first sent after its items changed, none taking its id.
  RunSeeds({11, 23, 37, 204, 5, 71, 96, 140, 2, 8, 27, 28, 32, 259, 260, 266, 341, 342, 419, 485},
           Workload{200, true, true, true}, true);
}

// More seeds than the suite's time allows (run with
// --gtest_also_run_disabled_tests; ZP_SYNC_E2E_SEEDS=1-64 sweeps others).
// The first eight pass alone and in fours; once of two runs of them at once in
// the sanitizer build, 25, 36 and 64 each lost an edit whose object's remote
// id ended up naming another object (a note's a folder's, an item's a note's);
// not seen again in some forty such runs under load. Of the seeds 300-500 in
// the release build, 377 sent a second waiting edit of a title again after
// the other machine's newer one and 462 deleted an item the other machine's
// move had kept (both pass now); 500-700 pass.
TEST_F(SyncE2ETest, DISABLED_TwoClientsAgreeOnMoreSeeds) {
  RunSeeds({25, 33, 34, 36, 49, 51, 55, 64, 377, 462}, Workload{200, true}, true);
}

}  // namespace
}  // namespace zettrapad::test
