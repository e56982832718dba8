/*
 * Checks where a touch, a swipe or a drag lands on the headless screen and which logic handlers it
 * runs. The tests build small scenes through the host's own calls, act as a finger through Screen,
 * then read the outcome from the screen's nodes and from the calls the Recorder kept. The recorder
 * gathers until it is cleared, so a check of the whole list needs a fresh Board or a clear before
 * it. Coordinates grow to the right and upward, and a child's position is counted from its parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "headless/screen.h"
#include "testsupport/recorder.h"

namespace qm::headless {
namespace {

using test::Recorder;

// Every control is a 100 x 50 picture; positions are of its anchor point.
struct Board {
  // Must stay ahead of h and s: they are references into it, and members are initialised in the
  // order they are declared.
  HeadlessHost hh;
  Host& h = hh.host;
  Screen& s = hh.screen;
  Recorder logic;
  Board() {
    // The recorder is attached by address, so a Board must not be copied: the copy's references
    // would still lead to the first one.
    hh.attach(&logic);
    // The hit boxes below follow from this size: a button at (500, 400), anchored at its centre,
    // covers 450 to 550 across and 375 to 425 up.
    s.picture_sizes["b.png"] = {100, 50};
  }
  // Returns the new button's id. Parent 0 means none: the button then goes straight onto the UI
  // layer and z is not used, so buttons there rank by arrival.
  int button(const std::string& handler, double x, double y, int parent = 0,
             std::optional<int> z = std::nullopt) {
    int id = h.CQMButtonNew("b.png", 1, handler);
    h.CQMSetSpritePosition(id, x, y);
    if (parent) {
      h.CQMAddSpriteToSprite(parent, id, z, std::nullopt);
    } else {
      h.CQMAddSpriteToUILayer(id);
    }
    return id;
  }
  int node(double x, double y) {
    int id = h.CQMSpriteNew(false);
    h.CQMSetSpritePosition(id, x, y);
    h.CQMAddSpriteToUILayer(id);
    return id;
  }
  // The handlers a touch at the point ran, by name.
  std::vector<std::string> touched(double x, double y) {
    // Drops what building the scene and earlier touches recorded, so that the names come from this
    // touch alone.
    logic.calls.clear();
    s.touch_at(x, y);
    std::vector<std::string> names;
    // An entry is the handler's name and its arguments, parted by spaces: "boxAnswer 7 0" gives
    // "boxAnswer". Without a space, find gives npos and the whole entry is kept.
    for (const std::string& c : logic.calls) names.push_back(c.substr(0, c.find(' ')));
    return names;
  }
};

using What = Screen::Hit::What;
using Names = std::vector<std::string>;

// One scene and one touch on it. An empty ran is a check too: the touch must then run no handler
// at all.
struct Case {
  const char* name;
  std::function<void(Board&)> build;
  double x, y;
  What what;
  Names ran;  // handlers the touch ran
};

// Each scene is checked twice at one point: hit_test must name the kind of thing hit, and a real
// touch must run just the handlers listed. Both are needed, since a disabled button and an edit
// box are hit yet run nothing. Many scenes put a button beneath the expected winner, so that a
// touch falling through shows up by name.
TEST(HitTest, TheTopmostTouchableThingUnderThePointTakesTheTouch) {
  const Case cases[] = {
      {"the later of two overlapping buttons",
       [](Board& b) {
         b.button("first", 500, 400);
         // The boxes span 450 to 550 and 470 to 570, so 510 lies in both, while 455 in the next
         // case lies in the first alone.
         b.button("second", 520, 400);
       },
       510,
       400,
       What::Control,
       {"second"}},
      {"where only the earlier one reaches",
       [](Board& b) {
         b.button("first", 500, 400);
         b.button("second", 520, 400);
       },
       455,
       400,
       What::Control,
       {"first"}},
      {"a higher z-order beats arrival",
       [](Board& b) {
         int root = b.node(0, 0);
         // Added first, so by arrival it would lose; the z of 5 against 1 puts it on top.
         b.button("high", 500, 400, root, 5);
         b.button("low", 500, 400, root, 1);
       },
       500,
       400,
       What::Control,
       {"high"}},
      {"a higher layer beats a higher z-order",
       [](Board& b) {
         int root = b.node(0, 0);
         b.button("ui", 500, 400, root, 1000);
         int menu = b.h.CQMButtonNew("b.png", 1, "menu");
         b.h.CQMSetSpritePosition(menu, 500, 400);
         b.h.CQMAddSpriteToMenuLayer(menu);
       },
       500,
       400,
       What::Control,
       {"menu"}},
      {"a hidden button lets the one below take it",
       [](Board& b) {
         b.button("below", 500, 400);
         b.h.CQMSpriteVisible(b.button("hidden", 500, 400), 0);
       },
       500,
       400,
       What::Control,
       {"below"}},
      {"a hidden parent hides its buttons",
       [](Board& b) {
         b.button("below", 500, 400);
         int root = b.node(0, 0);
         b.button("in-hidden", 500, 400, root);
         b.h.CQMSpriteVisible(root, 0);
       },
       500,
       400,
       What::Control,
       {"below"}},
      {"an untouchable parent takes its buttons along",
       [](Board& b) {
         b.button("below", 500, 400);
         int root = b.node(0, 0);
         b.button("in-untouchable", 500, 400, root);
         // The flag is set on the parent alone, so the hit test has to heed a button's parents and
         // not just the button.
         b.h.CQMSpriteTouchable(root, 0);
       },
       500,
       400,
       What::Control,
       {"below"}},
      {"a label on a button lets the touch through to it",
       [](Board& b) {
         int id = b.button("under-label", 500, 400);
         int label = b.h.CQMQMLabelTFFCreate("按钮", "", 20, 0xFFFFFF, 50, 25, 0, 0.5, 0.5);
         b.h.CQMAddSpriteToSprite(id, label, std::nullopt, std::nullopt);
       },
       500,
       400,
       What::Control,
       {"under-label"}},
      {"a disabled button takes the touch and does nothing",
       [](Board& b) {
         b.button("below", 500, 400);
         // Passing 1 here disables the button. It still counts as a Control and shields the one
         // below, so pressing it sets off nothing underneath.
         b.h.CQMButtonEnable(b.button("disabled", 500, 400), 1);
       },
       500,
       400,
       What::Control,
       {}},
      {"beside every control nothing",
       [](Board& b) { b.button("far", 100, 100); },
       700,
       700,
       What::Nothing,
       {}},
      {"a parent's scale grows its buttons",
       [](Board& b) {
         int root = b.node(100, 100);
         // The scale stretches the child's offset as well as its size: 100 + 2 * 100 = 300 and 100
         // + 2 * 50 = 200. The point (390, 240) is inside the doubled box, 200 to 400 by 150 to
         // 250, and would miss one of the plain size.
         b.h.CQMSpriteSetScale(root, 2);
         b.button("scaled", 100, 50, root);  // centre at (300, 200), 200 x 100
       },
       390,
       240,
       What::Control,
       {"scaled"}},
      {"and a scale below one shrinks them",
       [](Board& b) {
         // The box shrinks around its centre to 475 to 525, so 530 misses it, though at full size
         // the button would reach 550.
         b.h.CQMSpriteSetScale(b.button("small", 500, 400), 0.5);  // 50 x 25
       },
       530,
       400,
       What::Nothing,
       {}},
      {"a flipped button is touched where it is drawn",
       [](Board& b) { b.h.CQMSetSpriteScaleX(b.button("flipped", 500, 400), -1); },
       540,
       400,
       What::Control,
       {"flipped"}},
      {"an anchor at the top right puts the box below and left of the point",
       [](Board& b) { b.h.CQMSetSpriteAnchorPoint(b.button("anchored", 500, 400), 1, 1); },
       420,
       360,
       What::Control,
       {"anchored"}},
      {"so that the point's other side misses it",
       [](Board& b) { b.h.CQMSetSpriteAnchorPoint(b.button("anchored", 500, 400), 1, 1); },
       520,
       420,
       What::Nothing,
       {}},
      {"a message box blocks the controls beneath, even beside it",
       [](Board& b) {
         b.button("behind", 100, 100);
         // The box stands round (512, 384), far from the point (100, 100), so being Blocked there
         // shows that it guards more than its own area.
         b.h.CQMMsgBoxCreateWithString("确定吗", 1, "boxAnswer");
       },
       100,
       100,
       What::Blocked,
       {}},
      {"a message box's OK answers it with 1",
       [](Board& b) {
         // Its lower left corner is (302, 254), from 512 - 420 / 2 and 384 - 260 / 2. The points
         // touched here and in the next case add the first button's offset, 85 and 18, and a step
         // into the button; cancel lies 150 further right.
         b.h.CQMMsgBoxCreateWithString("确定吗", 1, "boxAnswer");  // 420 x 260 on (512, 384)
       },
       302 + 85 + 55,
       254 + 18 + 20,
       What::BoxAnswer,
       {"boxAnswer"}},
      {"a message box's cancel answers it with 0",
       [](Board& b) { b.h.CQMMsgBoxCreateWithString("确定吗", 1, "boxAnswer"); },
       302 + 85 + 150 + 55,
       254 + 18 + 20,
       What::BoxAnswer,
       {"boxAnswer"}},
      {"a scene mask blocks what lies beneath its window",
       [](Board& b) {
         b.button("behind", 100, 100);
         int window = b.h.CQMSpriteNew(false);
         b.h.CQMAddSpriteToInterFaceLayer(window);
         b.h.CQMCreateSceneMask(window);
         b.button("on-window", 500, 400, window);
       },
       100,
       100,
       What::Blocked,
       {}},
      {"and lets its window's own controls take it",
       [](Board& b) {
         int window = b.h.CQMSpriteNew(false);
         b.h.CQMAddSpriteToInterFaceLayer(window);
         b.h.CQMCreateSceneMask(window);
         b.button("on-window", 500, 400, window);
       },
       500,
       400,
       What::Control,
       {"on-window"}},
      {"a blocking tip layer closes and keeps the touch",
       [](Board& b) {
         b.button("behind", 500, 400);
         // No button stands on the tip, so the touch goes to the tip itself and runs the handler
         // it was created with.
         int tip = b.h.CQMCreateMarketDropDownBox("tipClosed");
         b.h.CQMAddSpriteToMenuLayer(tip);
       },
       500,
       400,
       What::TipClose,
       {"tipClosed"}},
      {"a tip layer that does not block closes too, and nothing below acts on that touch",
       [](Board& b) {
         b.button("behind", 500, 400);
         int tip = b.h.CQMCreateMarketDropDownBox("tipClosed");
         b.h.CQMTipsSetIsBlock(tip, 0);
         b.h.CQMAddSpriteToMenuLayer(tip);
       },
       500,
       400,
       What::TipClose,
       {"tipClosed"}},
      {"a window's frame takes a touch beside its controls: nothing of the window below acts",
       [](Board& b) {
         b.button("behind", 500, 400);
         // The frame spans 212 to 812 by 184 to 584, so the point lies on it but on none of its
         // controls.
         int window =
             b.h.CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, 600, 400, "frame.png");
         b.h.CQMAddSpriteToInterFaceLayer(window);
         b.button("own", 300, 300, window);
       },
       500,
       400,
       What::Blocked,
       {}},
      {"and its own controls beneath a picture of its own still take it",
       [](Board& b) {
         int window = b.node(0, 0);
         b.button("own", 500, 400, window);
         int cover = b.h.CQMSpritePictureCreate("cover.png", 0.5, 0.5);
         b.h.CQMSetSpritePosition(cover, 500, 400);
         // Added after the button, the picture lies over it. It belongs to the same window and
         // handles no touch, so it does not stop one as another window's frame does.
         b.h.CQMAddSpriteToSprite(window, cover, std::nullopt, std::nullopt);
       },
       500,
       400,
       What::Control,
       {"own"}},
      {"a pop-up box's frame stops the controls of the window it stands on",
       [](Board& b) {
         int window = b.node(0, 0);
         b.button("window", 500, 400, window);
         int popup = b.h.CQMCreateScenePopBox();
         b.h.CQMAddSpriteToSprite(window, popup, std::nullopt, std::nullopt);
         int frame =
             b.h.CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, 300, 200, "frame.png");
         // The frame hangs on the pop-up and not on the window, which sets this case apart from
         // the one above. It covers 362 to 662 by 284 to 484, the touched point included.
         b.h.CQMAddSpriteToSprite(popup, frame, std::nullopt, std::nullopt);
       },
       500,
       400,
       What::Blocked,
       {}},
      {"a button on a tip layer takes the touch and leaves the tip open",
       [](Board& b) {
         int tip = b.h.CQMCreateMarketDropDownBox("tipClosed");
         b.h.CQMAddSpriteToMenuLayer(tip);
         // A touch on the tip itself would run tipClosed; its absence from the list shows that a
         // control on the tip comes first.
         b.button("on-tip", 500, 400, tip);
       },
       500,
       400,
       What::Control,
       {"on-tip"}},
      {"the host's reconnect box blocks every layer",
       [](Board& b) {
         b.button("behind", 100, 100);
         b.h.CQMCreateReconnectBox();
       },
       100,
       100,
       What::Blocked,
       {}},
      {"the host's loading view blocks every layer",
       [](Board& b) {
         b.button("behind", 100, 100);
         b.h.CQMstartLoading("loaded", 1);
       },
       100,
       100,
       What::Blocked,
       {}},
      {"an edit box takes the focus",
       [](Board& b) {
         b.button("below", 500, 400);
         // The button shares the point (500, 400), so an empty list shows that the edit box keeps
         // the touch to itself.
         int e = b.h.CQMCreateEditBox(200, 40, 10, "box.png");
         b.h.CQMSetEditboxPosition(e, 500, 400);
         b.h.CQMAddSpriteToUILayer(e);
       },
       500,
       400,
       What::EditBox,
       {}},
      {"a page view shows its current page: a button on another page takes nothing",
       [](Board& b) {
         b.button("below", 500, 400);
         int root = b.node(0, 0);
         // The view stands at (0, 250) and both pages hold a button at (500, 150), so each would
         // be at (500, 400) if its page were shown. Pages count from 1, and a new view shows page
         // 1.
         int view = b.h.CQMCreateScrollPageView(root, 2, 1024, 1024, 300, true, 0, 250);
         int first = b.h.CQMButtonNew("b.png", 1, "page-1");
         b.h.CQMSetSpritePosition(first, 500, 150);
         b.h.CQMAddChildToScrollPage(view, first, 1);
         int second = b.h.CQMButtonNew("b.png", 1, "page-2");
         b.h.CQMSetSpritePosition(second, 500, 150);
         b.h.CQMAddChildToScrollPage(view, second, 2);
       },
       500,
       400,
       What::Control,
       {"page-1"}},
      {"a button scrolled out of its scroll view's frame is neither seen nor touched there",
       [](Board& b) {
         b.button("below", 500, 400);
         int slide = b.h.CQMCreateUISlide(400, 100, false, true, 0);
         b.h.CQMSetSpritePosition(slide, 300, 420);
         b.h.CQMAddSpriteToUILayer(slide);
         int row = b.h.CQMButtonNew("b.png", 1, "row");
         // On screen its centre is at 420 - 20 = 400, while the frame begins at 420. The button's
         // box does hold the touched point, so it is the cut at the frame's edge that leaves the
         // touch to the button below.
         b.h.CQMSetSpritePosition(row, 200, -20);  // half of it below the frame
         b.h.CQMUISlideAddChild(slide, row);
       },
       500,
       400,
       What::Control,
       {"below"}},
      {"a scroll view's content stands where it was scrolled to",
       [](Board& b) {
         int slide = b.h.CQMCreateUISlide(400, 100, false, true, 0);
         b.h.CQMSetSpritePosition(slide, 300, 420);
         b.h.CQMAddSpriteToUILayer(slide);
         b.h.CQMsetUISlideRect(slide, 0, 0, 0, 100);
         int row = b.h.CQMButtonNew("b.png", 1, "row");
         b.h.CQMSetSpritePosition(row, 200, -50);  // wholly below the frame
         b.h.CQMUISlideAddChild(slide, row);
         // The content moves up by the offset: -50 + 90 = 40 in the frame, and 420 + 40 = 460 on
         // screen. The 90 is within the reach of 100 set above.
         b.h.CQMsetUISlidePositionY(slide, 90);  // now at 40 in the frame
       },
       500,
       460,
       What::Control,
       {"row"}},
  };
  for (const Case& c : cases) {
    Board b;
    c.build(b);
    // Has to come before the touch, which may close a box or a tip and so leave another scene to
    // test.
    Screen::Hit hit = b.s.hit_test(c.x, c.y);
    EXPECT_EQ(hit.what, c.what) << c.name << ": " << b.s.describe(hit);
    EXPECT_EQ(b.touched(c.x, c.y), c.ran) << c.name;
  }
}

// A finger drawn across a page view turns it one page each way within its pages, has the pages
// around the one shown filled that hold nothing yet and tells it stopped; across a scroll view
// it moves the content along, no further than its reach at either end. A backdrop over a view
// keeps the finger from it; a drag that starts on a button of a list scrolls the list.
TEST(Swipe, TurnsAPageViewAndScrollsAListWithinItsBounds) {
  Board b;
  int root = b.node(0, 0);
  // The view's lower left corner is (200, 200), so a button at (300, 150) in its page is touched
  // at (500, 350).
  int pages = b.h.CQMCreateScrollPageView(root, 3, 600, 600, 300, true, 200, 200);
  b.h.CQMSetLoadChildToPage(pages, "fill");
  b.h.CQMSetScrollStopMoveCallBack(pages, "stopped");
  int first = b.h.CQMButtonNew("b.png", 1, "first");
  b.h.CQMSetSpritePosition(first, 300, 150);
  b.h.CQMAddChildToScrollPage(pages, first, 1);
  int third = b.h.CQMButtonNew("b.png", 1, "third");
  b.h.CQMSetSpritePosition(third, 300, 150);
  // Pages 1 and 3 have content and page 2 has none, so the first turn has just one page to ask
  // for.
  b.h.CQMAddChildToScrollPage(pages, third, 3);
  EXPECT_EQ(b.touched(500, 350), Names{"first"});

  b.logic.calls.clear();
  EXPECT_EQ(b.s.view_at(700, 300), pages);
  // A move of 50 turns the page, while the 20 further down does not. The id returned is that of
  // the view that moved.
  EXPECT_EQ(b.s.swipe(700, 300, 650, 300), pages);
  EXPECT_EQ(b.s.describe_view(pages), "pageview #" + std::to_string(pages) + ": page 2 of 3");
  // Page 2 holds nothing yet: it is asked for with nothing else, then the stop is told.
  EXPECT_EQ(b.logic.calls,
            (std::vector<std::string>{"fill " + std::to_string(pages) + " 2", "stopped"}));
  EXPECT_TRUE(b.touched(500, 350).empty()) << "page 2 shows nothing there";
  // The length of a drag does not add pages: 400 still turns just one, from 2 to 3.
  b.s.swipe(700, 300, 300, 300);
  EXPECT_EQ(b.s.node(pages)->page, 3);
  EXPECT_EQ(b.touched(500, 350), Names{"third"});
  b.s.swipe(700, 300, 300, 300);
  EXPECT_EQ(b.s.node(pages)->page, 3) << "no page beyond the last";
  b.s.swipe(500, 300, 480, 300);
  EXPECT_EQ(b.s.node(pages)->page, 3) << "a short move turns nothing";
  b.s.swipe(300, 300, 700, 300);
  EXPECT_EQ(b.s.node(pages)->page, 2);

  // A list 100 high whose content reaches 150 below its frame.
  int slide = b.h.CQMCreateUISlide(400, 100, false, true, 0);
  b.h.CQMSetSpritePosition(slide, 300, 600);
  b.h.CQMAddSpriteToUILayer(slide);
  // The 150 is the reach: offset_y runs from 0 at the top to 150. There the button at -100 comes
  // to 50 in the frame, 650 on screen, so that a touch at 660 finds it.
  b.h.CQMsetUISlideRect(slide, 0, 0, 0, 150);
  int last = b.h.CQMButtonNew("b.png", 1, "last");
  b.h.CQMSetSpritePosition(last, 200, -100);  // wholly below the frame
  b.h.CQMUISlideAddChild(slide, last);
  EXPECT_TRUE(b.touched(500, 650).empty());
  // The drag starts on no button: a finger on the list's empty part.
  EXPECT_EQ(b.s.swipe(320, 610, 320, 710), slide);
  EXPECT_EQ(b.s.node(slide)->offset_y, 100.0);
  // Starts from the 100 already scrolled: 100 + 150 would be 250 and is held at 150.
  EXPECT_EQ(b.s.swipe(320, 610, 320, 760), slide);
  EXPECT_EQ(b.s.node(slide)->offset_y, 150.0) << "held at the content's end";
  EXPECT_EQ(b.touched(500, 660), Names{"last"});
  // Started on the button, the drag scrolls the list back, no further than its top.
  EXPECT_EQ(b.s.swipe(500, 660, 500, 100), slide);
  EXPECT_EQ(b.s.node(slide)->offset_y, 0.0);
  EXPECT_NE(b.touched(500, 660), Names{"last"});

  // A window with its backdrop over both: the finger moves neither.
  int window = b.h.CQMSpriteNew(false);
  b.h.CQMCreateSceneMask(window);
  b.h.CQMAddSpriteToInterFaceLayer(window);
  // 0 means that no view took the finger; offset 0 and page 2 are what the swipes above left
  // behind.
  EXPECT_EQ(b.s.swipe(320, 610, 320, 710), 0);
  EXPECT_EQ(b.s.swipe(700, 300, 300, 300), 0);
  EXPECT_EQ(b.s.node(slide)->offset_y, 0.0);
  EXPECT_EQ(b.s.node(pages)->page, 2);
}

TEST(HitTest, AnswersAndFocusReachWhatTheyName) {
  Board b;
  int box = b.h.CQMMsgBoxCreateWithString("确定吗", 1, "boxAnswer");
  std::vector<Screen::Box> buttons = b.s.box_buttons(box);
  ASSERT_EQ(buttons.size(), 2u);
  // x and y are the button's lower left corner, so 1 further lies just inside. The second button
  // is the cancel, which answers 0.
  b.s.touch_at(buttons[1].x + 1, buttons[1].y + 1);
  EXPECT_EQ(b.logic.calls, std::vector<std::string>{"boxAnswer " + std::to_string(box) + " 0"});
  EXPECT_FALSE(b.s.exists(box));

  int e = b.h.CQMCreateEditBox(200, 40, 4, "box.png");
  b.h.CQMSetEditboxPosition(e, 500, 400);
  b.h.CQMsetEditBoxEndCallBack(e, "edited");
  b.h.CQMAddSpriteToUILayer(e);
  EXPECT_FALSE(b.s.type_focused("none"));
  b.s.touch_at(500, 400);
  EXPECT_EQ(b.s.focused_edit_box(), e);
  EXPECT_TRUE(b.s.type_focused("玩家一二三"));
  // The limit counts characters and not bytes: the four kept take 12 bytes in UTF-8. Typing too
  // much still counts as typed.
  EXPECT_EQ(b.s.node(e)->text, "玩家一二");  // at most 4 characters
  EXPECT_EQ(b.logic.calls.back(), "edited " + std::to_string(e));
  b.h.CQMSpriteVisible(e, 0);
  EXPECT_EQ(b.s.focused_edit_box(), 0);  // a hidden box keeps no focus

  b.h.CQMCreateReconnectBox();
  Screen::Box k = Screen::reconnect_button();
  EXPECT_EQ(b.s.hit_test(k.x + 5, k.y + 5).what, What::Reconnect);
  b.s.touch_at(k.x + 5, k.y + 5);
  EXPECT_FALSE(b.hh.reconnect_box.has_value());
  EXPECT_TRUE(b.hh.restart_pending);
}

// A box with a tick holds the tick with its words and the two buttons apart: a finger on the
// words ticks, one on the OK button answers.
TEST(HitTest, ABoxTickAndItsButtonsStandApart) {
  Board b;
  int box = b.h.CQMCreateCheckMsgBox("是否花费10灵钻消除冷却时间？", 1, "boxAnswer", "CoolDown", 1);
  const std::vector<Screen::Box> buttons = b.s.box_buttons(box);
  const std::optional<Screen::Box> tick = b.s.box_tick(box);
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_TRUE(tick);
  for (const Screen::Box& k : buttons) {
    // Two boxes are apart when one ends before the other begins on either axis; edges that just
    // meet are allowed.
    const bool apart = tick->x + tick->w <= k.x || k.x + k.w <= tick->x ||
                       tick->y + tick->h <= k.y || k.y + k.h <= tick->y;
    EXPECT_TRUE(apart) << k.x << "," << k.y;
  }
  b.s.touch_at(tick->x + tick->w - 5, tick->y + tick->h / 2);
  EXPECT_TRUE(b.s.node(box)->ticked.value_or(false));
  // This is the only entry, so ticking does not answer the box, which still stands for the OK that
  // follows.
  EXPECT_EQ(b.logic.calls, std::vector<std::string>{"QMSetCheckBoxFlag CoolDown 1"});
  b.s.touch_at(buttons[0].x + 5, buttons[0].y + buttons[0].h / 2);
  EXPECT_EQ(b.logic.calls.back(), "boxAnswer " + std::to_string(box) + " 1");
}

// A drag tells the logic in a fixed order: the pick-up first, then the drop on a target or the
// moving out. Where there is no cell to pick up, drag returns false and the logic hears nothing.
TEST(HitTest, ADragDropsACellOnTheTargetUnderItsEndElseMovesItOut) {
  Board b;
  int cell = b.h.CQMCreateCell("b.png", "cellTouched");
  b.h.CQMSetSpritePosition(cell, 200, 200);
  b.h.CQMAddSpriteToUILayer(cell);
  b.h.CQMSetCellMoveCall(cell, "dropped");
  b.h.CQMSetCellMoveOutCall(cell, "movedOut");
  b.h.CQMSetCellMovePickUPCall(cell, "pickedUp");
  int target = b.button("", 600, 200);
  // Targets are named for each cell, so the other button counts as none, though it is made in the
  // same way.
  b.h.CQMSetCellTarget(cell, target);
  b.button("", 600, 500);  // no target of the cell

  std::size_t nodes = b.s.all().size();
  // The end point is off the target's centre but inside its box, 550 to 650 by 175 to 225.
  ASSERT_TRUE(b.s.drag(200, 200, 610, 210));
  ASSERT_EQ(b.logic.calls.size(), 2u);
  // rfind from position 0 can only match at the start, so this checks the beginning and leaves
  // open what follows the cell's id.
  EXPECT_EQ(b.logic.calls[0].rfind("pickedUp " + std::to_string(cell) + " ", 0), 0u);
  EXPECT_EQ(b.logic.calls[1], "dropped " + std::to_string(cell) + " " + std::to_string(target));
  EXPECT_EQ(b.s.all().size(), nodes);  // the moving copy went with the drag

  b.logic.calls.clear();
  ASSERT_TRUE(b.s.drag(200, 200, 600, 500));
  EXPECT_EQ(b.logic.calls.back(), "movedOut " + std::to_string(cell));

  // Nothing to drag from a plain button, nor from a cell under a message box.
  EXPECT_FALSE(b.s.drag(600, 200, 200, 200));
  b.h.CQMMsgBoxCreateWithString("等等", 0, "");
  b.logic.calls.clear();
  EXPECT_FALSE(b.s.drag(200, 200, 610, 210));
  EXPECT_TRUE(b.logic.calls.empty());
}

}  // namespace
}  // namespace qm::headless
