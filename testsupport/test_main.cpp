// The test program's entry: gtest's own, with the wall-clock guard following every test. The
// stores' commits are not waited for on the disk: every folder a test writes is thrown away,
// and on a machine whose disk is busy with other work each wait would cost milliseconds, for
// thousands of commits a run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "testsupport/wall_clock_guard.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("QM_STORE_SYNC", "off", 0);
  qm::test::wall::install();
  return RUN_ALL_TESTS();
}
