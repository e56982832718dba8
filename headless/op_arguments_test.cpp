// Every building operation the screens call, read as the screens mean its arguments: each row
// calls one operation with a distinct value in every place and says what each place means (a
// position, an anchor, a width, a height, a tag ...). A reading that swaps two places (a page
// view's height taken for a width) shows here as the wrong number in the wrong field.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "headless/headless_host.h"
#include "testsupport/recorder.h"

namespace qm::headless {
namespace {

// The expected fields of the node an operation returns. An unset optional, a false under_parent or
// an empty picture means "not checked", not "must be absent", so a row states just what its
// operation is meant to set.
struct Want {
  std::optional<double> x, y, ax, ay, w, h;
  std::optional<double> rect_w, rect_h;
  std::optional<int> tag, z, max_chars;
  bool under_parent = false;  // added to the row's parent by the operation itself
  std::string picture;
  std::map<std::string, std::string> extra;
  // The setters assign through the comma operator and return the same object, so a row can chain
  // them in one expression; the finished Want is then copied into the row.
  Want& pos(double px, double py) { return x = px, y = py, *this; }
  Want& anchor(double px, double py) { return ax = px, ay = py, *this; }
  Want& size(double pw, double ph) { return w = pw, h = ph, *this; }
  // Leaves h unset, so the height of such a node is not compared; the progress bar row uses it
  // because its operation is given a width alone.
  Want& width(double pw) { return w = pw, *this; }
  // The box a text is laid out in, held apart from the node's own w and h.
  Want& rect(double pw, double ph) { return rect_w = pw, rect_h = ph, *this; }
  Want& tagged(int t) { return tag = t, *this; }
  Want& at_z(int v) { return z = v, *this; }
  Want& longest(int v) { return max_chars = v, *this; }
  Want& in_parent() { return under_parent = true, *this; }
  Want& pic(std::string p) { return picture = std::move(p), *this; }
  Want& with(const std::string& k, const std::string& v) { return extra[k] = v, *this; }
};

// One operation under test. call must return the id of the node to examine, which for operations
// that alter an existing node is that node and not the operation's own result.
struct Row {
  const char* op;
  const char* meaning;  // the arguments in order, as the screens pass them
  std::function<int(Host&, int parent)> call;
  Want want;
};

// Runs each row on a host of its own, then compares the returned node with the fields its Want
// sets. To cover another operation, add a row whose neighbouring arguments differ, since two equal
// values would hide a swap.
TEST(HostOperationArguments, EveryPlaceIsReadAsTheScreensMeanIt) {
  // In the first row the page width 478 and the view width 476 are close but distinct, so taking
  // one for the other fails: the node's w must be 476, while 478 must appear under "pageWidth".
  const Row rows[] = {
      {"CQMCreateScrollPageView",
       "parent, page count, page width, view width, view height, flag, x, y",
       [](Host& h, int p) { return h.CQMCreateScrollPageView(p, 3, 478, 476, 612, true, 43, 65); },
       Want()
           .pos(43, 65)
           .anchor(0, 0)
           .size(476, 612)
           .in_parent()
           .with("pages", "3")
           .with("pageWidth", "478")},
      {"CQMCreateUISlide", "width, height, scroll x, scroll y, interface flag",
       [](Host& h, int) { return h.CQMCreateUISlide(490, 416, false, true, 1); },
       Want().size(490, 416)},
      {"CQMQMLabelTFFCreate", "text, font, size, colour, x, y, 1, anchor x, anchor y",
       [](Host& h, int) {
         // The anchors 0.25 and 0.75 differ from each other and from the usual 0, 0.5 and 1, so
         // neither a swap nor a default can pass for them.
         return h.CQMQMLabelTFFCreate("字", "Arial", 20, 0xFF0000, 11, 22, 1, 0.25, 0.75);
       },
       Want().pos(11, 22).anchor(0.25, 0.75)},
      {"CQMCreateQMLabelTTFWithRect",
       "text, font, size, box width, box height, h-align, v-align, colour, x, y, anchor x, "
       "anchor y",
       [](Host& h, int) {
         // The two alignments are checked as one text, horizontal first: 1 and 2 must be kept as
         // "1/2", and a swap would give "2/1".
         return h.CQMCreateQMLabelTTFWithRect("字", "Arial", 20, 300, 80, 1, 2, 0xFF, 11, 22, 0, 1);
       },
       Want().pos(11, 22).anchor(0, 1).rect(300, 80).with("align", "1/2")},
      {"CQMCreateLabelInSprite", "parent, text, font, size, colour, x, y, tag, anchor x, anchor y",
       [](Host& h, int p) {
         return h.CQMCreateLabelInSprite(p, "字", "Helvetica", 20, 0xFF, 11, 22, 7, 0, 1);
       },
       Want().pos(11, 22).anchor(0, 1).tagged(7).in_parent()},
      {"CQMCreateLabelRectInSprite",
       "parent, text, font, size, colour, x, y, box width, box height, h-align, v-align, "
       "anchor x, anchor y, tag",
       [](Host& h, int p) {
         // The tag comes last here, after the anchors, while CQMCreateLabelInSprite takes it
         // before them; the 9 would show up in an anchor if the two orders were mixed.
         return h.CQMCreateLabelRectInSprite(p, "字", "Helvetica", 30, 0xFFF000, 300, 170, 350, 100,
                                             1, 2, 0.5, 0.25, 9);
       },
       Want().pos(300, 170).anchor(0.5, 0.25).rect(350, 100).tagged(9).in_parent().with("align",
                                                                                        "1/2")},
      {"CQMCreateNineSliceSpriteWithFrameName", "x, y, anchor x, anchor y, width, height, frame",
       [](Host& h, int) {
         return h.CQMCreateNineSliceSpriteWithFrameName(11, 22, 0.25, 0.75, 990, 430, "nine.png");
       },
       Want().pos(11, 22).anchor(0.25, 0.75).size(990, 430).pic("nine.png")},
      {"CQMCreateSpriteOnUIData", "x, y, anchor x, anchor y, picture, touch, drag, visible",
       [](Host& h, int) {
         // The three closing flags have no field in Want, so this row checks the position, anchor
         // and picture alone.
         return h.CQMCreateSpriteOnUIData(11, 22, 0.25, 0.75, "ud.png", 0, 0, 1);
       },
       Want().pos(11, 22).anchor(0.25, 0.75).pic("ud.png")},
      {"CQMSpritePictureCreate", "picture, anchor x, anchor y",
       [](Host& h, int) { return h.CQMSpritePictureCreate("pic.png", 0.25, 0.75); },
       Want().anchor(0.25, 0.75).pic("pic.png")},
      {"CQMCreateEditBox", "width, height, greatest length, frame",
       [](Host& h, int) { return h.CQMCreateEditBox(238, 49, 12, "box.png"); },
       Want().size(238, 49).longest(12).pic("box.png")},
      {"CQMCreateProgressBar", "picture, width, left cap, middle, right cap",
       [](Host& h, int) { return h.CQMCreateProgressBar("bar.png", 300, 5, 6, 7); },
       Want().width(300).pic("bar.png")},
      {"CQMDelayLoad", "parent, picture, x, y, anchor x, anchor y",
       [](Host& h, int p) { return h.CQMDelayLoad(p, "spin.png", 11, 22, 0.25, 0.75); },
       Want().pos(11, 22).anchor(0.25, 0.75).in_parent().pic("spin.png")},
      {"CQMAddSpriteToSprite", "parent, child, z-order, tag",
       [](Host& h, int p) {
         // The child has to exist before it can be added, and its id is returned because parent,
         // z-order and tag are kept on the child.
         int id = h.CQMSpriteNew(false);
         h.CQMAddSpriteToSprite(p, id, 5, 8);
         return id;
       },
       Want().tagged(8).at_z(5).in_parent()},
      {"CQMSetSpriteAnchorPoint, CQMSetSpritePosition", "id, anchor x, anchor y; id, x, y",
       [](Host& h, int) {
         int id = h.CQMSpriteNew(false);
         h.CQMSetSpriteAnchorPoint(id, 0.25, 0.75);
         h.CQMSetSpritePosition(id, 11, 22);
         return id;
       },
       Want().pos(11, 22).anchor(0.25, 0.75)},
      {"CQMSpriteSetPostion", "id, x, y",
       [](Host& h, int) {
         // This row and the next call differently spelled operations that must both place the node
         // at the same point as CQMSetSpritePosition does.
         int id = h.CQMSpriteNew(false);
         h.CQMSpriteSetPostion(id, 11, 22);
         return id;
       },
       Want().pos(11, 22)},
      {"CQMSetSpritePos", "id, x, y",
       [](Host& h, int) {
         int id = h.CQMSpriteNew(false);
         h.CQMSetSpritePos(id, 11, 22);
         return id;
       },
       Want().pos(11, 22)},
      {"CQMSpriteSetContentSize", "id, width, height",
       [](Host& h, int) {
         int id = h.CQMSpriteNew(false);
         h.CQMSpriteSetContentSize(id, 490, 12);
         return id;
       },
       Want().size(490, 12)},
      {"CQMSetEditboxPosition", "id, x, y",
       [](Host& h, int) {
         // The box's own size and length are just what creating it needs; the row checks where the
         // second call puts it.
         int id = h.CQMCreateEditBox(100, 30, 4, "box.png");
         h.CQMSetEditboxPosition(id, 11, 22);
         return id;
       },
       Want().pos(11, 22)},
      {"CQMSpriteMoveTo", "id, x, y, seconds",
       [](Host& h, int) {
         int id = h.CQMSpriteNew(false);
         // No frame is run before the check, so the node must stand at the target as soon as the
         // call returns, whatever the half second given.
         h.CQMSpriteMoveTo(id, 11, 22, 0.5);
         return id;
       },
       Want().pos(11, 22)},
  };
  // A new host for each row keeps nodes and ids of one operation from reaching the next.
  for (const Row& r : rows) {
    // Names the operation and its argument order in any failure below, since the checks themselves
    // are shared by all rows.
    SCOPED_TRACE(std::string(r.op) + " (" + r.meaning + ")");
    HeadlessHost hh;
    test::Recorder logic;
    hh.attach(&logic);
    const int parent = hh.host.CQMSpriteNew(false);
    hh.host.CQMAddSpriteToUILayer(parent);
    const int id = r.call(hh.host, parent);
    const Node* n = hh.screen.node(id);
    // A missing node ends the whole test here, rows after it included, because n is dereferenced
    // from this point on.
    ASSERT_NE(n, nullptr);
    const Want& w = r.want;
    if (w.x) {
      // Exact comparison of doubles is sound here: the expected values are whole numbers, or
      // quarters and halves, which binary floating point holds exactly.
      EXPECT_EQ(n->x, *w.x) << "x";
    }
    if (w.y) {
      EXPECT_EQ(n->y, *w.y) << "y";
    }
    if (w.ax) {
      EXPECT_EQ(n->anchor_x, *w.ax) << "anchor x";
    }
    if (w.ay) {
      EXPECT_EQ(n->anchor_y, *w.ay) << "anchor y";
    }
    if (w.w) {
      EXPECT_EQ(n->w, *w.w) << "width";
    }
    if (w.h) {
      EXPECT_EQ(n->h, *w.h) << "height";
    }
    if (w.rect_w) {
      // An unset box width reads as -1, which no row expects, so it fails as a plain mismatch
      // instead of reading an empty optional.
      EXPECT_EQ(n->rect_w.value_or(-1), *w.rect_w) << "box width";
    }
    if (w.rect_h) {
      EXPECT_EQ(n->rect_h, *w.rect_h) << "box height";
    }
    if (w.tag) {
      EXPECT_EQ(n->tag.value_or(-1), *w.tag) << "tag";
    }
    if (w.z) {
      EXPECT_EQ(n->z, *w.z) << "z-order";
    }
    if (w.max_chars) {
      EXPECT_EQ(n->max_chars.value_or(-1), *w.max_chars) << "greatest length";
    }
    if (w.under_parent) {
      // Checked just where the operation itself takes the parent; other rows return nodes that
      // nothing has attached.
      EXPECT_EQ(n->parent, parent) << "parent";
    }
    if (!w.picture.empty()) {
      EXPECT_EQ(n->picture, w.picture) << "picture";
    }
    for (const auto& [k, v] : w.extra) {
      auto it = n->extra.find(k);
      // A missing key and a wrong value fail alike, and the end test comes first so that the
      // iterator is not dereferenced when the key is absent.
      EXPECT_TRUE(it != n->extra.end() && it->second == v) << k << " should be " << v;
    }
  }
}

// The page view is seen and touched through its own window: a child standing in the upper part
// of a view taller than it is wide is inside it.
TEST(HostOperationArguments, APageViewTallerThanWideHoldsItsUpperRows) {
  HeadlessHost hh;
  test::Recorder logic;
  hh.attach(&logic);
  Host& h = hh.host;
  const int root = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(root, 0, 0);
  h.CQMAddSpriteToInterFaceLayer(root);
  // The window is 476 wide and 612 high with its corner at (43, 65).
  const int view = h.CQMCreateScrollPageView(root, 1, 478, 476, 612, true, 43, 65);
  const int cell = h.CQMCreateCell("cell.png", "QMCell");
  h.CQMSetSpriteAnchorPoint(cell, 0, 0);
  // With its anchor at (0, 0) the cell begins at height 520, inside the 612 of the view but beyond
  // 476, so a view that took its width for its height would cut it off.
  h.CQMSetSpritePosition(cell, 10, 520);
  h.CQMAddChildToScrollPage(view, cell, 1);
  auto seen = hh.screen.seen_through(cell);
  ASSERT_TRUE(seen.has_value());
  EXPECT_GT(seen->h, 0);
  // The point (83, 615) is 40 across and 550 up within the view, hence 30 across and 30 up within
  // the cell. The touch has to reach the cell and not the view or root beneath it.
  EXPECT_EQ(hh.screen.hit_test(43 + 40, 65 + 550).id, cell);
}

}  // namespace
}  // namespace qm::headless
