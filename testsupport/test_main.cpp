// The test program's entry: gtest's own, with the wall-clock guard following every test.
#include <gtest/gtest.h>

#include "testsupport/wall_clock_guard.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qm::test::wall::install();
  return RUN_ALL_TESTS();
}
