// The two-client run: edits, offline spells, notes made and deleted before
// they go up, push channels lost, restores from the bins, a team's drafts and
// faults of the network.
#include "tests/e2e/sync_e2e_seed_run.h"

namespace zettrapad::test {
namespace {

TEST_F(SyncE2ETest, TwoClientsAgreeAfterASeededWorkloadUnderFaults) {
  // Side by side like the restarts run's: one after the other, a seed's
  // clients kept one processor busy and left the others idle.
  RunSeeds({11, 23, 37}, Workload{50, false, true, true}, true);
}

}  // namespace
}  // namespace zettrapad::test
