// A message received again, as a server may send one twice: what the screen shows must not
// grow with it (a window stacked on its like, rows added a second time).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "devserver/gateway.h"
#include "testsupport/test_host.h"

namespace qm::test {

// The nodes standing on the screen: every node made, less every one removed.
inline std::int64_t standing_nodes(const headless::Screen& s) {
  return static_cast<std::int64_t>(s.nodes_made()) - static_cast<std::int64_t>(s.removals());
}

// Delivers the message once, then `again` more times: the nodes and windows standing after
// the first stand after the last.
inline void expect_received_again_shows_no_more(TestHost& w, int id,
                                                const devserver::Fields& fields, int again = 3) {
  w.deliver(id, fields);
  const std::int64_t nodes = standing_nodes(w.hh.screen);
  const int windows = w.hh.screen.covering_windows();
  for (int k = 0; k < again; ++k) w.deliver(id, fields);
  EXPECT_EQ(standing_nodes(w.hh.screen), nodes) << "message " << id << " received again";
  EXPECT_EQ(w.hh.screen.covering_windows(), windows) << "message " << id << " received again";
}

}  // namespace qm::test
