/*
 * Drives a real PlayServer over loopback with an HTTP client, while the test's own thread plays
 * the frame loop. Requests that need the logic go through pumped(), which sends them from a second
 * thread and calls pump() until they are answered; snapshot reads and refused requests are
 * answered by the server alone and are sent directly. The tests then compare the replies with the
 * state of the host and the logic, which they may read freely because commands run on this same
 * thread.
 */
#include "app/play.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <sstream>

#include "account/screens.h"
#include "headless/headless_host.h"
#include "headless/render.h"
#include "runtime/logic.h"

namespace qm::app {
namespace {

// The page's server over loopback, its requests carried out by pumps on this thread, as the
// frame loop does, against the logic on its login screen.
class PlayOnLogin : public ::testing::Test {
 protected:
  // The logic is attached and started first, so the first pump already has the login screen to
  // draw. Port 0 takes a free port, so runs side by side do not collide; start() returns a reason
  // only on failure, hence EXPECT_FALSE.
  PlayOnLogin() {
    hh.attach(&logic);
    logic.start();
    EXPECT_FALSE(play.start(0));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", play.port());
    client_->set_connection_timeout(5);
    // Longer than the five seconds a request waits for a pump, so a command that is not taken
    // shows up as the server's 503 and not as a client timeout.
    client_->set_read_timeout(10);
  }
  ~PlayOnLogin() override {
    // Stopped before any member goes, while the objects around the server are still whole.
    play.stop();
    headless::release_render_caches();  // the pictures' fonts stay loaded until then
  }
  // A request made on another thread while this one pumps, as the frame loop would.
  httplib::Result pumped(std::function<httplib::Result()> request) {
    // Sending from this thread would block it in the request, and the pump that the request waits
    // for would never run.
    auto answer = std::async(std::launch::async, std::move(request));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits 5 ms between pumps. After ten seconds the pumping ends, and get() returns once the
    // request has had its own answer or timeout.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < end) {
      play.pump(hh, logic, out);
    }
    return answer.get();
  }
  headless::HeadlessHost hh;
  // Declared after hh because it is built on hh.host, and so it is also destroyed before it.
  Logic logic{hh.host};
  PlayServer play;
  std::unique_ptr<httplib::Client> client_;
  httplib::Client& client() { return *client_; }
  std::ostringstream out;
  // The header a POST must carry to get past the server's check; a test leaves it out to see the
  // refusal.
  const httplib::Headers page{{"X-Play", "1"}};
};

TEST_F(PlayOnLogin, AClickTouchesTheScreenAndTheSnapshotFollows) {
  ASSERT_GT(play.port(), 0);
  EXPECT_EQ(play.address(), "http://127.0.0.1:" + std::to_string(play.port()) + "/");
  auto res = pumped([&] { return client().Post("/touch?x=150&y=110", page, "", "text/plain"); });
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("on:touch=\"QMRegisterbtn\""), std::string::npos) << res->body;
  // The reply names the touched button; this shows that the touch also reached the logic and
  // opened the registration.
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_NE(out.str().find("== page: touch at 150 110: button #"), std::string::npos);

  // The changed screen is drawn at the next pump that may draw again.
  std::string dump;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The pump that carried out the touch may have come within 100 ms of the last picture and left
  // the drawing for later, so this pumps until the dump shows the new box, for five seconds at
  // most.
  while (dump.find("newUI_register_box.png") == std::string::npos &&
         std::chrono::steady_clock::now() < end) {
    play.pump(hh, logic, out);
    auto got = client().Get("/dump");
    ASSERT_TRUE(got);
    dump = got->body;
  }
  EXPECT_NE(dump.find("newUI_register_box.png"), std::string::npos);
  auto png = client().Get("/screen.png");
  ASSERT_TRUE(png);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the check begins at
  // index 1.
  EXPECT_EQ(png->body.substr(1, 3), "PNG");
  auto html = client().Get("/");
  ASSERT_TRUE(html);
  EXPECT_NE(html->body.find("EventSource(\"/events\")"), std::string::npos);
  EXPECT_EQ(html->get_header_value("X-Frame-Options"), "DENY");
}

// A drag on the picture that starts on no cell swipes what stands under it: a list scrolls
// with the finger, within its reach; over nothing, nothing moves.
TEST_F(PlayOnLogin, ADragFromNoCellSwipesTheListUnderIt) {
  auto& h = hh.host;
  const int list = h.CQMCreateUISlide(300, 200, false, true, 0);
  h.CQMSetSpritePosition(list, 600, 100);
  h.CQMAddSpriteToMsgBoxLayer(list);
  // Gives the list a vertical reach of 0 to 120 and none sideways.
  h.CQMsetUISlideRect(list, 0, 0, 0, 120);
  auto drag = [&](const char* query) {
    return pumped(
        [&] { return client().Post(std::string("/drag?") + query, page, "", "text/plain"); });
  };
  // The finger goes 250 down, from 150 to 400, inside the list that starts at 600, 100; the offset
  // stops at 120, the end of the reach.
  auto res = drag("x0=700&y0=150&x1=700&y1=400");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("swiped scrollview #" + std::to_string(list) +
                           ": offset 0 120 of reach 0/0/0/120"),
            std::string::npos)
      << res->body;
  EXPECT_EQ(hh.screen.node(list)->offset_y, 120.0);
  // Starts at 100, 700, outside the list, so the offset must still be 120 afterwards.
  res = drag("x0=100&y0=700&x1=100&y1=500");
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("no cell to drag and no view to swipe there"), std::string::npos)
      << res->body;
  EXPECT_EQ(hh.screen.node(list)->offset_y, 120.0);
}

TEST_F(PlayOnLogin, RequestsFromElsewhereAreRefusedAndBadOnesExplained) {
  // Each case must be answered without a pump: 403 comes from the check before routing, 400 from
  // the handler before it queues anything. One that got into the queue would wait out its time and
  // return 503 instead.
  struct Case {
    const char* what;
    httplib::Headers headers;
    const char* path;
    int status;
  } cases[] = {
      {"another name for loopback", {{"Host", "localhost"}}, "/dump", 403},
      {"a rebound name", {{"Host", "evil.example:80"}}, "/screen.png", 403},
      {"an action without the page's header", {}, "/touch?x=1&y=1", 403},
      {"an action from another origin",
       {{"X-Play", "1"}, {"Origin", "http://evil.example"}},
       "/touch?x=1&y=1",
       403},
      {"a touch without a point", {{"X-Play", "1"}}, "/touch?x=1", 400},
      {"a touch beyond reach", {{"X-Play", "1"}}, "/touch?x=1e9&y=1", 400},
      {"an answer of nothing known", {{"X-Play", "1"}}, "/answer?what=maybe", 400},
  };
  for (const Case& c : cases) {
    // The two snapshot paths are read with GET, the rest are actions and go as POST.
    httplib::Result res =
        std::string(c.path).rfind("/dump", 0) == 0 || std::string(c.path).rfind("/screen", 0) == 0
            ? client().Get(c.path, c.headers)
            : client().Post(c.path, c.headers, "", "text/plain");
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
  }
  // The touches among the cases did not open the registration, so the login screen is still there
  // for the typing below.
  EXPECT_FALSE(logic.account_screens.reg.SceneRegisterId);

  // Typing with no edit box focused says so; after a touch on one it types there.
  auto res = pumped([&] { return client().Post("/type", page, "alice", "text/plain"); });
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("no edit box has the focus"), std::string::npos);
  int name = *logic.account_screens.login.LogInEditboxName;
  const headless::Node* n = hh.screen.node(name);
  // The touch is aimed at the middle of the box's place on the screen, so the test does not depend
  // on fixed coordinates for the login form.
  headless::Screen::Box b = hh.screen.world_box(name);
  std::string at =
      "/touch?x=" + std::to_string(b.x + b.w / 2) + "&y=" + std::to_string(b.y + b.h / 2);
  res = pumped([&] { return client().Post(at, page, "", "text/plain"); });
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("focus editbox #" + std::to_string(name)), std::string::npos);
  res = pumped([&] { return client().Post("/type", page, "alice", "text/plain"); });
  ASSERT_TRUE(res);
  // Read from the node itself, since the reply to typing names the box but not the text.
  EXPECT_EQ(n->text, "alice");
}

}  // namespace
}  // namespace qm::app
