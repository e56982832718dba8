// The public city's idle walk, as the program plays it after the road against the local test
// server: standing five seconds with nothing over the scene starts the main task's walk, and
// again after each further five seconds; every window or view a player sees over the scene
// holds it (a screen, the host's chat view and partner room, a message box, the gift centre, a
// window the pop-up queue opens), the full five seconds starting again once it has gone; and
// no walk starts in the personal city or its garden.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "headless/headless_host.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// What the task walk says each time the idle walk starts it: the test server gives the
// tutorial's first task again, which lies in the tutorial dungeon, which no way from the city
// reaches (the chain's task the road ends with would walk to the portal, whose dungeon map
// then stands over the scene).
constexpr const char* kWalked = "the task walk of 1001";

struct Window {
  const char* what;
  std::vector<const char*> open, close;
};

const std::vector<Window> kWindows = {
    {"the bag", {"open 401", "expect 99"}, {"touch picture button/btnclose_%03d.png"}},
    {"the host's chat view", {"open 1"}, {"touch handler host:chatClose"}},
    {"the gift centre", {"open 512", "expect 礼包中心"}, {"touch handler MsgClickCloseGiftView"}},
    {"the stamina purchase box",
     {"touch handler _qmMainUIButtonTouchBuySinew", "expect 需要消耗"},
     {"touch handler clickMainUIshowPopBoxBuysinewButton_cancle"}},
    {"the host's partner room", {"open 103", "wait 300"}, {"touch handler host:roomClose"}},
};

// The steps, and the places whose counts the test reads, by name.
struct Plan {
  std::string text;
  std::map<std::string, std::string> at;  // name -> "file:line" of that step
  int line = 0;
  std::string file;
  void add(const std::string& step, const std::string& name = "") {
    text += step + "\n";
    ++line;
    if (!name.empty()) at[name] = file + ":" + std::to_string(line);
  }
};

TEST(IdleWalk, EveryWindowOverThePublicCityHoldsItAndNoneStartsInThePersonalCity) {
  Plan p;
  p.file = test::after_road_steps("idle").string();
  p.add("expect-ingame");
  p.add("expect-scene 14000");
  p.add("server task-give 1001");
  p.add("expect 与池中女子交谈(0/1)");
  p.add("call QMSceneSetPopWinBeExist 0", "start");
  p.add("wait 5300", "first");
  p.add("wait 5000", "again");
  for (const Window& w : kWindows) {
    const std::string name = w.what;
    for (const char* s : w.open) p.add(s);
    p.add("dump", name + " open");
    p.add("wait 8000", name + " under");
    for (const char* s : w.close) p.add(s);
    p.add("dump", name + " closed");
    p.add("wait 4500", name + " soon after");
    p.add("wait 800", name + " five seconds after");
  }
  // The personal city and its garden: no walk however long the leader stands there.
  p.add("server open-list 1|2|3|9|13|20|21|22|37|41");
  p.add("server level 20");
  p.add("expect LV.20");
  // The features of the level fly in, one every five seconds, then its share prompt comes:
  // closed.
  p.add("wait 30000");
  p.add("expect 赶快微博");
  p.add("touch handler OnCloseWeiboShared");
  // The gift centre the queue opens next, by itself: it holds the walk too.
  p.add("expect 礼包中心", "gifts by themselves");
  p.add("wait 8000", "under the gifts by themselves");
  p.add("touch handler MsgClickCloseGiftView");
  p.add("wait 1500");
  p.add("touch handler _qmMainUIButtonTouchCity");
  p.add("expect 洞天福地", "own city");
  p.add("wait 8000", "in the own city");
  p.add("touch handler host:cityGarden");
  p.add("expect 的药园", "garden");
  p.add("wait 8000", "in the garden");
  p.add("touch handler host:gardenExit");
  p.add("expect 洞天福地");
  p.add("touch handler _qmMainUIButtonTouchCity");
  p.add("expect-scene 14000", "back");
  p.add("wait 5600", "back five seconds");

  ClientOptions o;
  o.frame_ms = 4;
  o.step_limit_ms = 40000;
  std::map<std::string, int> walks;  // "file:line" -> the walks started by the end of the step
  o.after_step = [&](const std::string& where, Logic&, headless::HeadlessHost& hh) {
    int n = 0;
    for (std::string_view l : hh.log_lines) n += l.find(kWalked) != std::string_view::npos ? 1 : 0;
    walks[where] = n;
  };
  test::StepsRun run;
  test::play_after_road(run, "idle", p.text, std::move(o));
  ASSERT_EQ(run.rc, 0) << run.err;
  auto at = [&](const std::string& name) {
    auto it = p.at.find(name);
    EXPECT_NE(it, p.at.end()) << name;
    return it == p.at.end() ? -1 : walks[it->second];
  };
  EXPECT_EQ(at("start"), 0);
  EXPECT_EQ(at("first"), 1) << "five seconds of standing";
  EXPECT_EQ(at("again"), 2) << "and a further five";
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.what);
    const std::string name = w.what;
    EXPECT_EQ(at(name + " under"), at(name + " open")) << "a walk under the window";
    EXPECT_EQ(at(name + " soon after"), at(name + " closed")) << "before five seconds";
    EXPECT_EQ(at(name + " five seconds after"), at(name + " closed") + 1);
  }
  EXPECT_EQ(at("under the gifts by themselves"), at("gifts by themselves"))
      << "a walk under the gift centre the queue opened";
  EXPECT_EQ(at("in the own city"), at("own city")) << "a walk in the personal city";
  EXPECT_EQ(at("in the garden"), at("garden")) << "a walk in the garden";
  EXPECT_EQ(at("back five seconds"), at("back") + 1) << "the public city walks again";
}

}  // namespace
}  // namespace qm::app
