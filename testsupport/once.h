// A button that spends, claims or sends, touched twice in one frame: one request crosses the wire
// until its answer, which lets the next touch through. The tests of every feature with such
// buttons run their rows through this one check.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "testsupport/test_host.h"

namespace qm::test {

struct TouchedTwice {
  std::function<std::size_t()> count;  // the requests (or payments) gone out so far
  std::function<void()> answer;        // the server's answer to the first
  // Whether the button must stand after the answer and take the next touch; else a button the
  // answer took away (or covered) ends the check there.
  bool stands_after = false;
};

// Touches the button twice in one frame (the second touch may find it already taken), runs the
// frames that carry the request out, and checks one went; then the answer, and a touch that
// must send the second.
inline void expect_touched_twice_sends_once(TestHost& w, int button, const TouchedTwice& c) {
  ASSERT_NE(button, 0) << "no button to touch";
  w.clear_sent();
  auto frames = [&] {
    for (int k = 0; k < 5; ++k) w.frame();
  };
  ASSERT_TRUE(w.hh.screen.touch(button));
  w.hh.screen.touch(button);
  frames();
  EXPECT_EQ(c.count(), 1u);
  c.answer();
  frames();
  const bool again = w.hh.screen.exists(button) && w.hh.screen.touch(button);
  if (c.stands_after) {
    ASSERT_TRUE(again) << "the button does not stand after the answer";
  } else if (!again) {
    return;
  }
  frames();
  EXPECT_EQ(c.count(), 2u) << "the answer lets the next touch through";
}

// The same where what goes out is one message id of the logic's.
inline void expect_touched_twice_sends_once(TestHost& w, int button, int request,
                                            const std::function<void()>& answer,
                                            bool stands_after = false) {
  expect_touched_twice_sends_once(
      w, button, {[&w, request] { return w.sent(request).size(); }, answer, stands_after});
}

// A touch that spends, claims or buys when the socket refuses its request: the failure is told
// (the reconnect box), the touch leaves nothing raised (the busy indicator, the loading view,
// at once and frames later), and the refused request never crosses the wire later. touch
// makes the touch (a button, a box's OK), false when it could not.
inline void expect_failed_send_raises_nothing(TestHost& w, const std::function<bool()>& touch,
                                              const std::function<std::size_t()>& count) {
  for (int k = 0; k < 3; ++k) w.frame();
  w.clear_sent();
  const std::size_t before = count();
  const int boxes = w.hh.reconnect_boxes;
  w.fail_next_send();
  ASSERT_TRUE(touch()) << "the touch could not be made";
  // A host that calls the logic on its next frame fails the send there.
  if (w.hh.reconnect_boxes > boxes) {
    EXPECT_FALSE(w.hh.busy) << "the busy indicator stays up after the failed send";
  }
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.hh.reconnect_boxes, boxes + 1) << "the touch sent nothing that failed";
  EXPECT_FALSE(w.hh.busy) << "the busy indicator stays up after the failed send";
  EXPECT_FALSE(w.hh.loading_view_open) << "the loading view stays up after the failed send";
  EXPECT_EQ(count(), before) << "the refused request went out later";
}

inline void expect_failed_send_raises_nothing(TestHost& w, int button, int request) {
  ASSERT_NE(button, 0) << "no button to touch";
  expect_failed_send_raises_nothing(
      w, [&w, button] { return w.hh.screen.touch(button); },
      [&w, request] { return w.sent(request).size(); });
}

}  // namespace qm::test
