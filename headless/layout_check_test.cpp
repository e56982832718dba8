#include "headless/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "testsupport/recorder.h"

namespace qm::headless {
namespace {

struct World {
  HeadlessHost hh;
  Host& h = hh.host;
  test::Recorder logic;
  World() { hh.attach(&logic); }
  // A window on the interface layer, its origin at the screen's bottom-left corner.
  int window() {
    int id = h.CQMSpriteNew(false);
    h.CQMSetSpriteAnchorPoint(id, 0, 0);
    h.CQMAddSpriteToInterFaceLayer(id);
    return id;
  }
  int label(int parent, const std::string& text, double x, double y) {
    int id = h.CQMQMLabelTFFCreate(text, "Arial", 20, 0xFFFFFF, x, y, 1, 0, 0.5);
    h.CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
    return id;
  }
  int button(int parent, const std::string& pic, double x, double y) {
    int id = h.CQMButtonNew(pic, 1, "QMPress");
    h.CQMSetSpriteAnchorPoint(id, 0, 0);
    h.CQMSetSpritePosition(id, x, y);
    h.CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
    return id;
  }
  std::vector<std::string> findings() const { return check_layout(hh.screen); }
};

bool has(const std::vector<std::string>& f, const std::string& want) {
  for (const std::string& s : f) {
    if (s == want) return true;
  }
  return false;
}

std::string all(const std::vector<std::string>& f) {
  std::string s;
  for (const std::string& l : f) s += l + "\n";
  return s;
}

TEST(LayoutCheck, AScreenLaidOutWellHasNoFinding) {
  World w;
  int win = w.window();
  w.label(win, "名字", 100, 600);
  w.label(win, "等级", 100, 570);  // the next line, 30 below
  w.label(win, "职业", 200, 600);  // beside it
  // A text wrapped in a wide box keeps to its left: a word right of it is clear of it.
  int boxed = w.h.CQMCreateQMLabelTTFWithRect("初试身手", "Arial", 20, 400, 30, 0, 1, 0xFFFFFF, 100,
                                              500, 0, 0.5);
  w.h.CQMAddSpriteToSprite(win, boxed, std::nullopt, std::nullopt);
  w.label(win, "未接取", 400, 500);
  w.button(win, "ok.png", 300, 300);
  // The main screen's bar slid wholly out of sight below the screen.
  int bar = w.h.CQMSpriteNew(false);
  w.h.CQMSetSpriteAnchorPoint(bar, 0, 0);
  w.h.CQMSetSpritePosition(bar, 0, -200);
  w.h.CQMAddSpriteToMenuLayer(bar);
  w.button(bar, "bottom.png", 10, 10);
  // A list at the screen's foot: a row scrolled under the list's foot reaches below the
  // screen, but the list lets through only its top.
  int foot = w.h.CQMCreateUISlide(300, 100, false, true, 1);
  w.h.CQMSetSpritePosition(foot, 650, 20);
  w.h.CQMSpriteAddChild(win, foot);
  int row = w.h.CQMButtonNew("row.png", 1, "QMPress");
  w.h.CQMSetSpriteAnchorPoint(row, 0, 0);
  w.h.CQMSetSpritePosition(row, 10, -60);
  w.h.CQMUISlideAddChild(foot, row);
  // The character's portrait, drawn as the figure it shows, stands between the worn slots
  // beside it.
  for (double x : {60.0, 420.0}) {
    int slot = w.h.CQMCreateCell("worn.png", "");
    w.h.CQMSetSpriteAnchorPoint(slot, 0, 0);
    w.h.CQMSetSpritePosition(slot, x, 200);
    w.h.CQMAddSpriteToSprite(win, slot, std::nullopt, std::nullopt);
    w.h.CQMSetCellMovePickUPCall(slot, "QMPick");
  }
  int portrait = w.h.CQMSpritePictureCreate("res/playershow/jx0.png", 0.5, 0);
  w.h.CQMSetSpritePosition(portrait, 290, 150);
  w.h.CQMAddSpriteToSprite(win, portrait, std::nullopt, std::nullopt);
  // A pop-up the window opens over itself hides part of its controls while it stands.
  int pop = w.h.CQMCreateMarketDropDownBox("QMPopClosed");
  w.h.CQMAddSpriteToSprite(win, pop, std::nullopt, std::nullopt);
  int panel = w.h.CQMCreateNineSliceSpriteWithFrameName(340, 260, 0, 0, 300, 200, "pop.png");
  w.h.CQMAddSpriteToSprite(pop, panel, std::nullopt, std::nullopt);
  w.label(win, "500", 420, 300);
  w.label(pop, "灵石 × 500", 420, 305);
  // A box standing clear of the window under it.
  int box = w.h.CQMSpriteNew(false);
  w.h.CQMAddSpriteToMsgBoxLayer(box);
  w.h.CQMCreateSceneMask(box);
  int frame = w.h.CQMCreateNineSliceSpriteWithFrameName(700, 620, 0, 0, 200, 100, "box.png");
  w.h.CQMAddSpriteToSprite(box, frame, std::nullopt, std::nullopt);
  // Figures a countdown hangs under, their capitals clear of its digits though their lines
  // touch.
  w.label(win, "120/300", 135, 60);
  int clock = w.h.CQMLabelTimerTTF(360, "Arial", 18, 0xFFFF00, 2, true, std::nullopt, "");
  w.h.CQMSetSpriteAnchorPoint(clock, 0.5, 1);
  w.h.CQMSetSpritePosition(clock, 170, 57);
  w.h.CQMSpriteAddChild(win, clock);
  // A window with a backdrop over the bar's place is meant to hide what is under it.
  int over = w.window();
  w.h.CQMCreateSceneMask(over);
  EXPECT_TRUE(w.findings().empty()) << all(w.findings());
}

// A screen that lays out from a picture the host has no size for is told none, so that its own
// fallback runs, and the check reports the picture; one the host knows is told its size.
TEST(LayoutCheck, APictureLaidOutFromWithoutASizeIsToldNoneAndReported) {
  World w;
  int win = w.window();
  int known = w.h.CQMSpritePictureCreate("newUI_popbox_bg.png", 0.5, 0.5);
  w.h.CQMSetSpritePosition(known, 512, 384);
  w.h.CQMAddSpriteToSprite(win, known, std::nullopt, std::nullopt);
  const Point ks = w.h.CQMSpriteGetSize(known);
  EXPECT_EQ(ks.x, 460);
  EXPECT_EQ(ks.y, 300);
  int drawn_only = w.h.CQMSpritePictureCreate("nowhere_drawn.png", 0.5, 0.5);
  w.h.CQMSetSpritePosition(drawn_only, 100, 100);
  w.h.CQMAddSpriteToSprite(win, drawn_only, std::nullopt, std::nullopt);
  EXPECT_TRUE(w.findings().empty()) << all(w.findings());
  int unknown = w.h.CQMCreateNewButton("QMPress", "nowhere.png", "", "");
  w.h.CQMSetSpritePosition(unknown, 300, 300);
  w.h.CQMAddSpriteToSprite(win, unknown, std::nullopt, std::nullopt);
  for (Point p : {w.h.CQMSpriteGetSize(unknown), w.h.CQMGetSpriteConSize(unknown),
                  Point{w.h.CQMSpriteWidth(unknown), w.h.CQMGetSpriteConSizeH(unknown)}}) {
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
  }
  EXPECT_EQ(w.findings(), std::vector<std::string>{"unsized: button \"nowhere.png\" laid out from "
                                                   "with no size the host knows"});
  // A size the screen gives it itself is known.
  w.h.CQMSpriteSetContentSize(unknown, 120, 40);
  EXPECT_EQ(w.h.CQMSpriteGetSize(unknown).x, 120);
}

// A picture scaled past the screen and over the main screen's top bar, a bar that fills running
// off the screen, a text run a few points into the one under it and a control reaching a few
// points over a text.
TEST(LayoutCheck, ScaledPicturesBarsOffTheScreenAndTextsRunIntoWhatIsNextToThem) {
  World w;
  // The top bar with its money and flag.
  int top = w.h.CQMSpriteNew(false);
  w.h.CQMSetSpriteAnchorPoint(top, 0, 0);
  w.h.CQMSetSpritePosition(top, 0, 768);
  w.h.CQMAddSpriteToMenuLayer(top);
  int flag = w.h.CQMSpritePictureCreate("public_moneyflag.png", 0, 0.5);
  w.h.CQMSetSpritePosition(flag, 300, -19);
  w.h.CQMSpriteAddChild(top, flag);
  w.label(top, "5000", 346, -19);
  // A window that leaves the bar in sight, its divider scaled far past its frame.
  int win = w.window();
  int frame = w.h.CQMCreateNineSliceSpriteWithFrameName(120, 75, 0, 0, 785, 530, "frame.png");
  w.h.CQMSpriteAddChild(win, frame);
  int line = w.h.CQMSpritePictureCreate("line.png", 0.5, 0);
  w.h.CQMSpriteSetContentSize(line, 60, 64);
  w.h.CQMSetSpritePosition(line, 318, 75);
  w.h.CQMSetSpriteScaleY(line, 35.3);
  w.h.CQMSpriteAddChild(win, line);
  // The leader's HP bar half above the top edge.
  int hp = w.h.CQMCreateProgressBar("hp.png", 220, 0, 0, 0);
  w.h.CQMSetSpritePosition(hp, 600, 770);
  w.h.CQMSpriteAddChild(win, hp);
  // An introduction's last line run 3 points into the heading under it, and a hint whose foot
  // the row under it reaches.
  w.label(win, "完成条件", 600, 400);
  w.label(win, "击败山贼", 600, 417);
  w.label(win, "点击好友名称", 300, 300);
  w.button(win, "row.png", 290, 230);
  const auto f = w.findings();
  EXPECT_TRUE(has(f, "scaled: picture \"line.png\" scaled past the screen")) << all(f);
  EXPECT_TRUE(has(f,
                  "over the top bar: picture \"line.png\" over picture "
                  "\"public_moneyflag.png\""))
      << all(f);
  EXPECT_TRUE(has(f, "off-screen: progressbar \"hp.png\" beyond the screen's edge")) << all(f);
  EXPECT_TRUE(has(f, "overlap: label \"击败山贼\" over label \"完成条件\"")) << all(f);
  EXPECT_TRUE(has(f, "over: button \"row.png\" over label \"点击好友名称\"")) << all(f);
  EXPECT_EQ(f.size(), 5u) << all(f);
}

TEST(LayoutCheck, APlantedFaultOfEachKindIsFound) {
  World w;
  int win = w.window();
  // Two texts of one window over each other.
  w.label(win, "完成条件", 100, 600);
  w.label(win, "商城购买(0/1)件", 110, 605);
  // A row of a page view's current page standing above the view.
  int view = w.h.CQMCreateScrollPageView(win, 2, 478, 476, 300, true, 40, 60);
  int cell = w.h.CQMCreateCell("cell.png", "QMCell");
  w.h.CQMSetSpriteAnchorPoint(cell, 0, 0);
  w.h.CQMSetSpritePosition(cell, 10, 280);
  w.h.CQMAddChildToScrollPage(view, cell, 1);
  // The same on the page not shown is not looked at.
  int later = w.h.CQMCreateCell("later.png", "QMCell");
  w.h.CQMSetSpritePosition(later, 10, 900);
  w.h.CQMAddChildToScrollPage(view, later, 2);
  // A panel left of a list that scrolls up and down.
  int list = w.h.CQMCreateUISlide(490, 200, false, true, 1);
  w.h.CQMSetSpritePosition(list, 500, 100);
  w.h.CQMSpriteAddChild(win, list);
  int panel = w.h.CQMCreateNineSliceSpriteWithFrameName(-200, 50, 0, 0, 458, 60, "panel.png");
  w.h.CQMUISlideAddChild(list, panel);
  // Below the list, where it scrolls to, is no fault.
  int below = w.h.CQMCreateNineSliceSpriteWithFrameName(10, -300, 0, 0, 458, 60, "below.png");
  w.h.CQMUISlideAddChild(list, below);
  // A countdown half under the main screen's top bar.
  int countdown = w.h.CQMLabelTimerTTF(600, "Arial", 28, 0xFFFFFF, 6, true, std::nullopt, "");
  w.h.CQMSetSpritePosition(countdown, 206, 740);
  w.h.CQMAddSpriteToUILayer(countdown);
  int top = w.h.CQMSpriteNew(false);
  w.h.CQMSpriteLoadFrame(top, "top_bar.png", std::nullopt);
  w.h.CQMSpriteSetContentSize(top, 1024, 60);
  w.h.CQMSetSpriteAnchorPoint(top, 0, 1);
  w.h.CQMSetSpritePosition(top, 0, 768);
  w.h.CQMAddSpriteToMenuLayer(top);
  // A text its box cuts: four lines in a box of one.
  int cut = w.h.CQMCreateQMLabelTTFWithRect("一二三四五六七八九十一二三四五六七八九十", "Arial", 20,
                                            100, 25, 1, 1, 0xFFFFFF, 700, 400, 0.5, 0.5);
  w.h.CQMAddSpriteToSprite(win, cut, std::nullopt, std::nullopt);
  // A line running off the right edge.
  w.label(win, "青禾的药园  等级20  经验0  药田3", 900, 300);
  // A button over a text's last characters, and a row's button over the row above's.
  w.label(win, "点击继续对话的最后几个字", 40, 200);
  w.button(win, "next.png", 220, 190);
  w.button(win, "buy_1.png", 600, 150);
  w.button(win, "buy_2.png", 610, 160);
  // A button's own face text stands in it by intent.
  int face = w.button(win, "face.png", 600, 40);
  w.label(face, "确定", 20, 10);
  // A big picture reaching over part of a worn piece's slot beside it; a badge on a button's
  // corner is meant to stand there.
  int worn = w.h.CQMCreateCell("worn.png", "");
  w.h.CQMSetSpriteAnchorPoint(worn, 0, 0);
  w.h.CQMSetSpritePosition(worn, 40, 400);
  w.h.CQMAddSpriteToSprite(win, worn, std::nullopt, std::nullopt);
  w.h.CQMSetCellMovePickUPCall(worn, "QMPick");
  int figure = w.h.CQMSpriteNew(false);
  w.h.CQMSpriteLoadFrame(figure, "figure.png", std::nullopt);
  w.h.CQMSpriteSetContentSize(figure, 300, 400);
  w.h.CQMSetSpriteAnchorPoint(figure, 0, 0);
  w.h.CQMSetSpritePosition(figure, 80, 300);
  w.h.CQMAddSpriteToSprite(win, figure, std::nullopt, std::nullopt);
  int badge = w.h.CQMSpriteNew(false);
  w.h.CQMSpriteLoadFrame(badge, "badge.png", std::nullopt);
  w.h.CQMSpriteSetContentSize(badge, 20, 20);
  w.h.CQMSetSpritePosition(badge, 600, 150);
  w.h.CQMAddSpriteToSprite(win, badge, std::nullopt, std::nullopt);
  // A floating text over the window's text (the band over the screen's upper middle).
  w.label(win, "职业介绍", 400, 630);
  w.h.CQMMsgTextCreateWithString("装备穿戴成功", std::nullopt, -1);
  // A prompt of another feature, with its backdrop, standing over a window the player has
  // open; a message box too.
  int store = w.h.CQMSpriteNew(false);
  w.h.CQMAddSpriteToInterFaceLayer(store);
  w.h.CQMsetScriptDestructor(store, "QMStoreDestructor");
  int shelf = w.h.CQMCreateNineSliceSpriteWithFrameName(300, 100, 0, 0, 500, 500, "shelf.png");
  w.h.CQMAddSpriteToSprite(store, shelf, std::nullopt, std::nullopt);
  int prompt = w.h.CQMSpriteNew(false);
  w.h.CQMAddSpriteToMsgBoxLayer(prompt);
  w.h.CQMCreateSceneMask(prompt);
  w.h.CQMsetScriptDestructor(prompt, "QMShareDestructor");
  int card = w.h.CQMCreateNineSliceSpriteWithFrameName(400, 300, 0, 0, 300, 200, "card.png");
  w.h.CQMAddSpriteToSprite(prompt, card, std::nullopt, std::nullopt);
  w.h.CQMMsgBoxCreateWithString("已成功充值", 0, "");
  const auto f = w.findings();
  EXPECT_TRUE(has(f, "mixed: window \"QMShareDestructor\" over window \"QMStoreDestructor\""))
      << all(f);
  EXPECT_TRUE(has(f, "mixed: box \"已成功充值\" over window \"QMShareDestructor\"")) << all(f);
  EXPECT_TRUE(has(f, "over: button \"next.png\" over label \"点击继续对话的最后几个字\""))
      << all(f);
  EXPECT_TRUE(has(f, "over: button \"buy_2.png\" over button \"buy_1.png\"")) << all(f);
  EXPECT_TRUE(has(f, "over: picture \"figure.png\" over cell \"worn.png\"")) << all(f);
  EXPECT_TRUE(has(f, "covered: label \"职业介绍\" under floating text \"装备穿戴成功\"")) << all(f);
  EXPECT_TRUE(has(f, "overlap: label \"商城购买(0/1)件\" over label \"完成条件\"")) << all(f);
  EXPECT_TRUE(has(f, "outside: cell \"cell.png\" out of its page view")) << all(f);
  EXPECT_TRUE(has(f, "outside: nineslice \"panel.png\" out of its scrolling list")) << all(f);
  EXPECT_TRUE(has(f, "covered: countdown \"00:10:00\" under picture \"top_bar.png\"")) << all(f);
  EXPECT_TRUE(has(f,
                  "cut: label \"一二三四五六七八九十一二三四五六七八九十\" of 4 lines in a "
                  "box of 1"))
      << all(f);
  EXPECT_TRUE(has(f,
                  "off-screen: label \"青禾的药园  等级20  经验0  药田3\" beyond the "
                  "screen's edge"))
      << all(f);
  EXPECT_EQ(f.size(), 12u) << all(f);
}

}  // namespace
}  // namespace qm::headless
