// The two-client run with clients killed and started again, signing out and
// in with changes waiting, a create whose answer is lost before the client
// dies, and folders renamed, moved and deleted around notes just moved into
// them while downloads run. The seeds run at once, each with its own
// stand-in and clients; together they make over 2,000 commands and over 20
// restarts.
#include "tests/e2e/sync_e2e_seed_run.h"

namespace zettrapad::test {
namespace {

TEST_F(SyncE2ETest, TwoClientsAgreeAcrossRestartsSignOutsAndFolderChanges) {
  RunSeeds({11, 23, 37, 204, 5, 71, 96, 140}, Workload{200, true}, true);
}

}  // namespace
}  // namespace zettrapad::test
