// Every full window over the main screen, opened as the program plays it after the road, takes
// every touch that lands on what it draws: a finger anywhere on it beside its own controls acts
// on nothing of the main screen below, nor on the walking scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "headless/headless_host.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

using headless::Kind;
using headless::Node;
using headless::Screen;

struct Window {
  const char* what;
  std::vector<const char*> open, close;
};

const std::vector<Window> kWindows = {
    {"character", {"open 100", "expect LV"}, {"touch picture button/btnclose_%03d.png"}},
    {"bag", {"open 401", "expect 99"}, {"touch picture button/btnclose_%03d.png"}},
    {"mounts", {"open 101", "expect 本次解锁需要消耗"}, {"touch handler QMZuoqiCloseBtn"}},
    {"task window", {"open 108", "expect 任务介绍"}, {"touch handler MsgCloseTaskView"}},
    {"reward board", {"open 110", "expect 接受任务"}, {"touch handler _onCloseRewardTask"}},
    {"skills", {"open 406", "expect 御剑术"}, {"touch picture button/btnclose_00%d.png"}},
    {"smithy",
     {"open 407", "expect 幸运符可以增加强化的成功率"},
     {"touch picture button/btnclose_00%d.png"}},
    {"synthesis",
     {"open 408", "expect 合成的装备会比一般副本掉落的装备属性要高"},
     {"touch picture button/btnclose_00%d.png"}},
    {"mall", {"open 410", "wait 500"}, {"touch picture button/btnclose_%03d.png"}},
    {"recharge", {"open 403", "expect 60灵钻"}, {"touch handler QMConsumeClose"}},
    {"mail", {"open 412", "wait 500"}, {"touch handler OnCloseEmailUI"}},
    {"friends", {"open 500", "expect 青禾"}, {"touch handler QMCloseFriendInterface"}},
    {"gift centre", {"open 512", "expect 礼包中心"}, {"touch handler MsgClickCloseGiftView"}},
    {"lottery", {"open 107", "expect 初级宝箱"}, {"touch handler QMLotteryClose"}},
    {"chat view", {"open 1", "wait 300"}, {"touch handler host:chatClose"}},
    {"partner room", {"open 103", "wait 300"}, {"touch handler host:roomClose"}},
    // The partner window, from the formation button of the bottom bar (unfolded first when it
    // stands folded), on its detail page: rows whose only touchable part is their icon.
    {"partner window",
     {"if-touchable picture main_icon_iconBottom_007.png", "else",
      "touch handler _qmTouchMainOpenButton", "end", "touch picture main_icon_iconBottom_007.png",
      "expect 阵型", "touch picture uiPartner_tab_001.png", "expect 伙伴41000"},
     {"touch handler host:partnerClose"}},
};

bool takes_touches(const Node& n) {
  if (n.kind == Kind::Button || n.kind == Kind::Cell || n.kind == Kind::EditBox) return true;
  auto h = n.handlers.find("touch");
  return h != n.handlers.end() && !h->second.empty();
}

bool inside(const Screen::Box& b, double x, double y) {
  const double x0 = std::min(b.x, b.x + b.w), x1 = std::max(b.x, b.x + b.w);
  const double y0 = std::min(b.y, b.y + b.h), y1 = std::max(b.y, b.y + b.h);
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The window opened last: the newest root shown on the screens' layers that holds a control.
int newest_window(const Screen& s) {
  int newest = 0;
  for (headless::Layer l :
       {headless::Layer::UI, headless::Layer::Interface, headless::Layer::MsgBox}) {
    for (int id : s.node(s.layer(l))->children) {
      if (!s.shown(id) || id < newest) continue;
      const auto under = s.all(id);
      if (std::any_of(under.begin(), under.end(),
                      [&](int n) { return takes_touches(*s.node(n)); })) {
        newest = id;
      }
    }
  }
  return newest;
}

// What is wrong with touches on the window's drawing beside its controls, one line each (at
// most a few); "" when every such touch stays with the window.
std::string touches_leaving(const Screen& s, int window) {
  std::vector<Screen::Box> drawn;
  for (int id : s.all(window)) {
    const Node* n = s.node(id);
    if ((n->kind != Kind::Picture && n->kind != Kind::NineSlice) || !s.shown(id)) continue;
    auto seen = s.seen_through(id);
    if (seen) drawn.push_back(s.world_box(id));
  }
  auto within = [&](int id) {
    for (const Node* n = s.node(id); n; n = n->parent ? s.node(n->parent) : nullptr) {
      if (n->id == window) return true;
    }
    return false;
  };
  std::string wrong;
  int told = 0, tried = 0;
  for (double x = 8; x < 1024; x += 16) {
    for (double y = 8; y < 768; y += 16) {
      if (std::none_of(drawn.begin(), drawn.end(),
                       [&](const Screen::Box& b) { return inside(b, x, y); })) {
        continue;
      }
      ++tried;
      const Screen::Hit hit = s.hit_test(x, y);
      using What = Screen::Hit::What;
      const bool leaves =
          hit.what == What::Figure || hit.what == What::Ground ||
          ((hit.what == What::Control || hit.what == What::EditBox) && !within(hit.id));
      if (leaves && told++ < 3) {
        wrong += "(" + std::to_string(static_cast<int>(x)) + ", " +
                 std::to_string(static_cast<int>(y)) + ") reaches " + s.describe(hit) + "\n";
      }
    }
  }
  if (tried == 0) return "the window draws nothing";
  return wrong;
}

TEST(WindowTouches, EveryFullWindowOverTheMainScreenTakesTheTouchesBesideItsControls) {
  const std::string file = test::after_road_steps("windows").string();
  // At a level that opens every window, once what the level brings by itself (the features
  // flying in, then a share prompt and the gift centre) has come and been closed. The task
  // the tutorial ends with would send the idle walk to the portal, whose dungeon map would
  // stand over the scene between two windows: the test server gives the tutorial's first task
  // again, which no way from the city reaches.
  std::string text =
      "expect-ingame\nexpect-scene 14000\nserver task-give 1001\nexpect 与池中女子交谈(0/1)\n"
      "call QMSceneSetPopWinBeExist 0\n"
      "server level 40\nserver currency 100000 200\nwait 40000\n"
      "if 赶快微博\ntouch handler OnCloseWeiboShared\nend\nwait 500\n"
      "if 礼包中心\ntouch handler MsgClickCloseGiftView\nwait 1500\nend\n";
  std::map<std::string, std::string> marks;  // "file:line" of the dump after each opening
  for (const Window& w : kWindows) {
    for (const char* s : w.open) text += std::string(s) + "\n";
    text += "dump\n";
    marks[file + ":" + std::to_string(std::count(text.begin(), text.end(), '\n'))] = w.what;
    for (const char* s : w.close) text += std::string(s) + "\n";
  }

  ClientOptions o;
  o.frame_ms = 4;
  std::map<std::string, std::string> found;  // window -> what went wrong
  o.after_step = [&](const std::string& where, Logic&, headless::HeadlessHost& hh) {
    auto m = marks.find(where);
    if (m == marks.end()) return;
    const int window = newest_window(hh.screen);
    found[m->second] = window == 0 ? "no window stands" : touches_leaving(hh.screen, window);
  };
  test::StepsRun run;
  test::play_after_road(run, "windows", text, std::move(o));
  ASSERT_EQ(run.rc, 0) << run.err;
  for (const Window& w : kWindows) {
    ASSERT_TRUE(found.count(w.what)) << w.what;
    EXPECT_EQ(found[w.what], "") << w.what;
  }
}

}  // namespace
}  // namespace qm::app
