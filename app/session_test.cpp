#include "app/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <sstream>

#include "account/screens.h"
#include "headless/headless_host.h"
#include "host/ops_account.h"
#include "runtime/logic.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm::app {
namespace {

TEST(SessionSteps, ParsesEveryKindOfStep) {
  struct Case {
    const char* line;
    Step::Op op;
    const char* described;
  } cases[] = {
      {"touch text 一区", Step::Op::Touch, "touch text 一区"},
      {"  touch   picture  button_register_00%d.png ", Step::Op::Touch,
       "touch picture button_register_00%d.png"},
      {"touch handler QMLogInbtn", Step::Op::Touch, "touch handler QMLogInbtn"},
      {"touch guided", Step::Op::Touch, "touch guided"},
      {"touch at 150 110.5", Step::Op::Touch, "touch at 150 110.5"},
      {"type 2 pass word", Step::Op::Type, "type 2 pass word"},
      {"type 1 \"\"", Step::Op::Type, "type 1 \"\""},
      {"wait 250", Step::Op::Wait, "wait 250"},
      {"expect 登陆 成功", Step::Op::Expect, "expect 登陆 成功"},
      {"expect-ingame", Step::Op::ExpectInGame, "expect-ingame"},
      {"answer cancel", Step::Op::Answer, "answer cancel"},
      {"png out/a.png", Step::Op::Png, "png out/a.png"},
      {"dump", Step::Op::Dump, "dump"},
      {"open 401", Step::Op::Open, "open 401"},
      {"server level 11", Step::Op::Server, "server level 11"},
      {"call _qmMainUIButtonTouchBuySinew 1", Step::Op::Call,
       "call _qmMainUIButtonTouchBuySinew 1"},
      {"call QMCharShowUpgradeView", Step::Op::Call, "call QMCharShowUpgradeView"},
      {"close-tip", Step::Op::CloseTip, "close-tip"},
      {"walk 20 44", Step::Op::Walk, "walk 20 44"},
      {"touch-figure 野狼", Step::Op::TouchFigure, "touch-figure 野狼"},
      {"expect-scene 12001", Step::Op::ExpectScene, "expect-scene 12001"},
      {"reconnect", Step::Op::Reconnect, "reconnect"},
      {"swipe 600 300  200 300.5", Step::Op::Swipe, "swipe 600 300 200 300.5"},
      {"if-touchable picture a b.png", Step::Op::If, "if-touchable picture a b.png"},
  };
  for (const auto& c : cases) {
    ParsedLine p = parse_step(c.line, 3);
    ASSERT_TRUE(p.step) << c.line << ": " << p.error;
    EXPECT_EQ(p.step->op, c.op) << c.line;
    EXPECT_EQ(p.step->line, 3);
    EXPECT_EQ(describe(*p.step), c.described);
  }
  EXPECT_EQ(parse_step("type 2 pass word").step.value().text, "pass word");
  EXPECT_EQ(parse_step("type 1 \"\"").step->text, "");
}

TEST(SessionSteps, RefusesWhatIsNoStep) {
  for (const char* bad : {"touch",
                          "touch label x",
                          "touch text",
                          "type x abc",
                          "type 0 abc",
                          "wait",
                          "wait -5",
                          "wait 1.5",
                          "expect",
                          "answer maybe",
                          "png",
                          "expect-ingame now",
                          "jump 3",
                          "dump all",
                          "call",
                          "call X 1.5",
                          "close-tip now",
                          "walking-scene",
                          "walk 3",
                          "walk -1 2",
                          "walk a b",
                          "touch-figure",
                          "expect-scene",
                          "expect-scene city",
                          "reconnect now",
                          "touch at",
                          "touch at 5",
                          "touch at x 5",
                          "touch at 5 5 5",
                          "touch at nan 5",
                          "touch at 1e999 5",
                          "swipe 1 2 3",
                          "swipe 1 2 3 x",
                          "swipe 1 2 3 4 5",
                          "if-touchable",
                          "if-touchable label x",
                          "if-touchable text"}) {
    ParsedLine p = parse_step(bad);
    EXPECT_FALSE(p.step) << bad;
    EXPECT_FALSE(p.error.empty()) << bad;
  }
  for (const char* nothing : {"", "   ", "# a comment", "\t# indented"}) {
    ParsedLine p = parse_step(nothing);
    EXPECT_FALSE(p.step) << nothing;
    EXPECT_TRUE(p.error.empty()) << nothing;
  }
}

TEST(SessionSteps, ScriptKeepsLineNumbersAndListsEveryError) {
  Script s = parse_script("# road\nwait 10\n\nbogus\ntouch text A\r\nwait x\n");
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[0].line, 2);
  EXPECT_EQ(s.steps[1].line, 5);
  EXPECT_EQ(s.steps[1].what, "A");
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].rfind("line 4:", 0), 0u);
  EXPECT_EQ(s.errors[1].rfind("line 6:", 0), 0u);
}

// A file closes every if it opens, with at most one else each.
TEST(SessionSteps, BranchesMustNestWithinTheirFile) {
  struct Case {
    const char* text;
    std::vector<const char*> errors;
  };
  const Case cases[] = {
      {"if A\nwait 1\nelse\nif B\nend\nend\n", {}},
      {"else\n", {"line 1: else without its if"}},
      {"end\n", {"line 1: end without its if"}},
      {"if A\nelse\nelse\nend\n", {"line 3: else without its if"}},
      {"wait 1\nif A\n", {"line 2: if without its end"}},
      {"if\n", {"line 1: if needs the text whose showing decides"}},
      {"end now\n", {"line 1: end takes nothing more"}},
  };
  for (const Case& c : cases) {
    Script s = parse_script(c.text);
    ASSERT_EQ(s.errors.size(), c.errors.size()) << c.text;
    for (std::size_t i = 0; i < c.errors.size(); ++i) EXPECT_EQ(s.errors[i], c.errors[i]) << c.text;
  }
}

// The session on the login screen alone: no peer answers, so only the screen's own acts.
class SessionOnLogin : public ::testing::Test {
 protected:
  SessionOnLogin() {
    hh.attach(&logic);
    hh.host.account.CQMLIRegister =
        [this](const std::string& kind, const std::string&, const std::string&, const std::string&,
               const std::string& address) { requests.push_back(kind + " " + address); };
    logic.start();
  }
  Session session(Session::Options o = {}) {
    o.frame_ms = 1;
    o.step_limit_ms = 50;
    return Session(hh, logic, o, out);
  }
  std::optional<std::string> run(Session& s, const char* line) {
    ParsedLine p = parse_step(line);
    EXPECT_TRUE(p.step) << line;
    return s.run(*p.step);
  }
  headless::HeadlessHost hh;
  Logic logic{hh.host};
  std::ostringstream out;
  std::vector<std::string> requests;
};

TEST_F(SessionOnLogin, TypesTouchesAndDumpsWithoutSecrets) {
  Session s = session();
  EXPECT_FALSE(run(s, "type 1 alice"));
  EXPECT_FALSE(run(s, "type 2 topsecret"));
  EXPECT_FALSE(run(s, "touch handler QMLogInbtn"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("account=alice"), std::string::npos);
  std::string printed = out.str();
  EXPECT_NE(printed.find("== step 3: touch handler QMLogInbtn"), std::string::npos);
  EXPECT_NE(printed.find("alice"), std::string::npos);
  EXPECT_EQ(printed.find("topsecret"), std::string::npos);
  EXPECT_EQ(printed.find(hh.host.account.CQMMD5Digest("topsecret")), std::string::npos);
  // The box itself kept what was typed.
  EXPECT_EQ(hh.host.CQMGetEditboxContent(*logic.account_screens.login.LogInEditboxPass),
            "topsecret");
}

TEST_F(SessionOnLogin, ExpectSeesNewFloatingTextsOnce) {
  Session s = session();
  EXPECT_FALSE(run(s, "touch handler QMLogInbtn"));  // empty boxes
  EXPECT_FALSE(run(s, "expect 帐号密码不能为空"));
  auto again = run(s, "expect 帐号密码不能为空");  // that one was matched already
  ASSERT_TRUE(again);
  EXPECT_NE(out.str().find("!! "), std::string::npos);
}

// A toast the pop-up queue holds behind an open entry is not on the screen: expect waits for
// its turn, which comes when the queue's time limit releases the entry before it.
TEST_F(SessionOnLogin, ExpectWaitsForAHeldToastsTurn) {
  logic.g.globalBeInGameScene = true;
  logic.ui.openYouLayerForDeque(UIdequetypeTable::mainuiButtonOpen,
                                [](int, std::span<const Value>) {});  // never closes itself
  Session s = session();
  EXPECT_FALSE(run(s, "wait 10"));
  logic.ui.QMMsgTextCreateWithString("活跃度+15", kToastNotice, true);
  logic.handlers.wake();  // the two calls above stand for a feature's handlers
  ASSERT_TRUE(hh.screen.toasts.back().held);
  EXPECT_TRUE(run(s, "expect 活跃度+15")) << "held, within the step's limit";
  Session::Options longer;
  longer.frame_ms = 16;
  longer.step_limit_ms = 6000;
  Session patient(hh, logic, longer, out);
  EXPECT_FALSE(run(patient, "expect 活跃度+15"));
  EXPECT_FALSE(hh.screen.toasts.back().held);
}

// A touch is played at a player's pace: the host's clock runs a while before it, and a floating
// text shown before has had its time on the screen and is gone from the dump and the picture
// (the host still tells what was said).
TEST_F(SessionOnLogin, ATouchLooksFirstAndAnOldFloatingTextHasLeft) {
  Session::Options o;
  o.frame_ms = 10;
  o.step_limit_ms = 5000;
  o.touch_pace_ms = 3000;
  Session s(hh, logic, o, out);
  logic.ui.QMMsgTextCreateWithString("旧的消息", kToastNotice, false);
  logic.handlers.wake();
  EXPECT_NE(hh.screen.dump().find("toast text=\"旧的消息\""), std::string::npos);
  const std::int64_t before = hh.tick_ms;
  EXPECT_FALSE(run(s, "touch picture button_register_00%d.png"));
  EXPECT_GE(hh.tick_ms - before, 3000);
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_EQ(hh.screen.dump().find("旧的消息"), std::string::npos);
  EXPECT_EQ(hh.screen.toasts.back().text, "旧的消息");
  // A touch that finds nothing still gives up within its limit, the look included.
  const std::int64_t again = hh.tick_ms;
  EXPECT_TRUE(run(s, "touch text 不存在的按钮"));
  EXPECT_LE(hh.tick_ms - again, 5000 + 10);
}

TEST_F(SessionOnLogin, MissingTargetsFailWithinTheLimit) {
  Session s = session();
  std::int64_t before = hh.tick_ms;
  EXPECT_TRUE(run(s, "touch text 不存在的按钮"));
  EXPECT_TRUE(run(s, "type 3 abc"));
  EXPECT_TRUE(run(s, "answer ok"));
  EXPECT_TRUE(run(s, "expect-ingame"));
  EXPECT_EQ(run(s, "battle-over"), "no battle to wait for");
  EXPECT_LT(hh.tick_ms - before, 5 * 200);  // each gave up after its limit
}

// The branch an if takes is the one its text decides on the screen now; the other's steps are
// not played, nested ifs included, and are counted apart.
TEST_F(SessionOnLogin, AnIfPlaysOneBranch) {
  Session s = session();
  Script sc = parse_script(
      "if 不存在的字\nexpect 不存在的字\nif 也不存在\nwait 1\nend\nelse\nwait 5\nend\n"
      "if 不存在的字\nelse\nif 也不存在\nelse\nwait 7\nend\nend\n");
  ASSERT_TRUE(sc.errors.empty());
  std::int64_t before = hh.tick_ms;
  EXPECT_TRUE(s.run_all(sc.steps));
  EXPECT_EQ(hh.tick_ms - before, 5 + 7);  // the waits of the branches taken
  EXPECT_EQ(s.steps_skipped(), 4);
  EXPECT_EQ(s.failed_step(), nullptr);
  EXPECT_NE(out.str().find("not shown: the steps after else play"), std::string::npos);
}

TEST_F(SessionOnLogin, WaitMovesTheClockByItsTime) {
  Session s = session();
  std::int64_t before = hh.tick_ms;
  EXPECT_FALSE(run(s, "wait 30"));
  EXPECT_GE(hh.tick_ms - before, 30);
  EXPECT_LT(hh.tick_ms - before, 30 + 101);
}

TEST_F(SessionOnLogin, TouchByPictureAndByLabelText) {
  Session s = session();
  EXPECT_FALSE(run(s, "touch picture button_register_00%d.png"));
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_FALSE(run(s, "touch handler QMRegisterBackbtn"));
  // A label's text touches the button it stands on.
  int btn = logic.ui._creatUi_Button("x.png", "", logic.account_screens.login.SceneLoginId,
                                     "QMRegisterbtn", 0.5, 0.5, 10, 10);
  logic.ui._uiCreateQMLabelTTF(btn, "注册新帐号", "", 20, 0xFFFFFF, 0, 0, 0.5, 0.5);
  EXPECT_FALSE(run(s, "touch text 注册新帐号"));
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
}

// A flight the host holds until a step lands it is found by its picture, or, for a node with
// none (a window flying back to its icon), by the handler its end calls; a control that only
// touches that handler is no flight.
TEST_F(SessionOnLogin, LandEndsAFlightNamedByItsEndHandler) {
  Session s = session();
  EXPECT_EQ(run(s, "land QMRegisterbtn"), "no shown QMRegisterbtn on its way");
  EXPECT_FALSE(logic.account_screens.reg.SceneRegisterId);
  int window = hh.host.CQMSpriteNew(false);
  hh.host.CQMAddSpriteToSprite(logic.account_screens.login.SceneLoginId.value(), window,
                               std::nullopt, std::nullopt);
  hh.host.CQMBackToUIButton(window, 900, 700, "QMRegisterbtn");
  EXPECT_FALSE(run(s, "land QMRegisterbtn"));
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_EQ(run(s, "land QMRegisterbtn"), "no shown QMRegisterbtn on its way") << "landed once";
}

// A touch at a point goes where a finger would: the register button on the login screen, then
// nothing behind a message box, which its own OK answers.
TEST_F(SessionOnLogin, TouchAtAPointReachesTheTopmostControlThere) {
  Session s = session();
  EXPECT_FALSE(run(s, "touch at 150 110"));  // the register button's middle
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_NE(out.str().find("touched button #"), std::string::npos);
  int box = logic.ui.QMMsgBoxCreateWithString("注意", 0, "");
  auto failed = run(s, "touch at 150 110");
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find("blocked by msgbox #" + std::to_string(box)), std::string::npos)
      << *failed;
  EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId);
  EXPECT_FALSE(run(s, "touch at 512 292"));  // the box's OK
  EXPECT_FALSE(hh.screen.exists(box));
}

// A touch by text, picture or handler goes through the same hit test as a finger: a control
// that a finger could not reach is refused, the refusal names what stands over it, and the
// control's handler does not run; once what stood over it is gone, the same step touches it.
TEST_F(SessionOnLogin, ATouchByNameRefusesAControlAFingerCannotReach) {
  struct Case {
    const char* what;
    std::function<int()> cover;  // puts something over the register button; what to name
    std::string named;           // what the refusal names
    std::function<void(int)> uncover;
  };
  auto& h = hh.host;
  const Case cases[] = {
      {"a message box", [&] { return logic.ui.QMMsgBoxCreateWithString("注意", 0, ""); },
       "msgbox #", [&](int box) { hh.screen.answer_box(box, 1); }},
      {"a window's backdrop",
       [&] {
         int window = h.CQMCreateScenePopBox();
         h.CQMCreateSceneMask(window);
         h.CQMAddSpriteToMsgBoxLayer(window);
         return window;
       },
       "of popbox #", [&](int window) { h.CQMRemoveChildFromParent(window); }},
      {"a tip layer",
       [&] {
         int tip = h.CQMCreateMarketDropDownBox("");
         h.CQMTipsSetIsBlock(tip, 0);
         h.CQMAddSpriteToMsgBoxLayer(tip);
         return tip;
       },
       "close tiplayer #", [&](int tip) { h.CQMRemoveChildFromParent(tip); }},
      {"another window's frame",
       [&] {
         int frame =
             h.CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, 1024, 768, "f.png");
         h.CQMAddSpriteToMsgBoxLayer(frame);
         int own = h.CQMButtonNew("own.png", 1, "QMRegisterbtn");
         h.CQMSetSpritePosition(own, 900, 700);
         h.CQMAddSpriteToSprite(frame, own, std::nullopt, std::nullopt);
         return frame;
       },
       "blocked by nineslice #", [&](int frame) { h.CQMRemoveChildFromParent(frame); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = session();
    ASSERT_FALSE(run(s, "touch handler QMRegisterbtn"));
    ASSERT_TRUE(logic.account_screens.reg.SceneRegisterId);
    const int over = c.cover();
    logic.handlers.wake();
    auto failed = run(s, "touch handler QMRegisterBackbtn");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->rfind("a finger cannot reach button #", 0), 0u) << *failed;
    EXPECT_NE(failed->find("QMRegisterBackbtn"), std::string::npos) << *failed;
    EXPECT_NE(failed->find(c.named + std::to_string(over)), std::string::npos) << *failed;
    EXPECT_TRUE(logic.account_screens.reg.SceneRegisterId) << "the control's handler ran";
    c.uncover(over);
    EXPECT_FALSE(run(s, "touch handler QMRegisterBackbtn"));
    EXPECT_FALSE(logic.account_screens.reg.SceneRegisterId);
  }
  // Off the screen: refused with where it stands; on a page not shown: not shown at all.
  Session s = session();
  int away = h.CQMButtonNew("b.png", 1, "QMRegisterbtn");
  h.CQMSetSpritePosition(away, 1500, 300);
  h.CQMAddSpriteToMsgBoxLayer(away);
  int paged = h.CQMButtonNew("c.png", 1, "QMRegisterbtn");
  int view = h.CQMCreateScrollPageView(hh.screen.layer(headless::Layer::MsgBox), 2, 300, 300, 200,
                                       true, 600, 100);
  h.CQMAddChildToScrollPage(view, paged, 2);
  auto failed = run(s, "touch picture b.png");
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find("off the screen"), std::string::npos) << *failed;
  failed = run(s, "touch picture c.png");
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, "nothing shown to touch for \"c.png\"");
  EXPECT_FALSE(logic.account_screens.reg.SceneRegisterId);
}

// A text the logic put in an edit box (a proposed name) is seen; what the player typed is not.
TEST_F(SessionOnLogin, ExpectSeesWhatTheLogicPutInAnEditBox) {
  Session s = session();
  int box = *logic.account_screens.login.LogInEditboxName;
  hh.host.CQMSetEditboxContent(box, "李逍遥");
  EXPECT_FALSE(run(s, "expect 李逍遥"));
  EXPECT_FALSE(run(s, "type 1 typedname"));
  EXPECT_TRUE(run(s, "expect typedname"));
}

TEST_F(SessionOnLogin, TheHeaderComesBeforeWhatTheStepDoes) {
  Session s = session();
  logic.debug("before");
  std::size_t mark = out.str().size();
  EXPECT_FALSE(run(s, "touch handler QMLogInbtn"));
  std::string printed = out.str().substr(mark);
  EXPECT_EQ(printed.rfind("== step 1: touch handler QMLogInbtn\n", 0), 0u) << printed;
  EXPECT_EQ(s.steps_passed(), 1);
}

// The host's reconnect box is answered by a step; without an owner to restart the logic the
// host says the reconnect goes nowhere.
TEST_F(SessionOnLogin, ReconnectAnswersTheHostsBox) {
  Session s = session();
  EXPECT_TRUE(run(s, "reconnect"));
  hh.host.CQMCreateReconnectBox();
  EXPECT_NE(hh.screen.dump().find("host reconnect-box"), std::string::npos);
  EXPECT_FALSE(run(s, "expect 连接已断开"));
  EXPECT_FALSE(run(s, "reconnect"));
  EXPECT_TRUE(hh.reconnect_flag);
  EXPECT_FALSE(hh.restart_pending);
  EXPECT_TRUE(hh.logged("the reconnect goes nowhere"));
}

}  // namespace
}  // namespace qm::app
