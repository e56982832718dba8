// The screen's text operations: labels and countdown labels, edit boxes, scroll and page
// views, message boxes, floating texts and tips.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "headless/screen_bind.h"

namespace qm::headless {

// Fills the host's text, list and box slots with lambdas that create or change nodes of the screen
// and hand scripts plain integer ids. An operation on an id that finds no node does nothing or
// returns zero or empty text. What is set here as properties, handlers and pages is read back
// later by the hit test, swipe and box geometry. The lambdas hold the binder's bare pointer, so it
// must outlive calls through the slots. clock_text turns seconds into the countdown text: 3725
// gives 01:02:05, negatives give 00:00:00, and hours are not wrapped, so 360000 gives 100:00:00.
std::string clock_text(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

namespace {

// Counts characters by skipping continuation bytes, whose top two bits are 10: "é" is two bytes
// and counts once. The input is not validated.
int utf8_count(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void ScreenBinder::bind_labels() {
  Host& h = h_;
  on(h.CQMQMLabelTFFCreate, [this](const std::string& text, const std::string& font, double size,
                                   int colour, double x, double y, int, double ax, double ay) {
    int id = new_label(text, font, size, colour);
    Node& l = *n(id);
    place(l, x, y, ax, ay);
    size_label(l);
    return id;
  });
  on(h.CQMCreateQMLabelTTFWithRect,
     [this](const std::string& text, const std::string& font, double size, double w, double hh,
            int ha, int va, int colour, double x, double y, double ax, double ay) {
       int id = new_label(text, font, size, colour);
       Node& l = *n(id);
       place(l, x, y, ax, ay);
       set_aligned_rect(l, w, hh, ha, va);
       size_label(l);
       return id;
     });
  on(h.CQMQMLabelTFFSetString, [this](int id, const std::string& text) {
    Node* l = n(id);
    if (!l) return;
    l->text = text;
    // Only plain labels are measured again. Another kind, such as a countdown label, takes the new
    // text but keeps its width and height.
    if (l->kind == Kind::Label) size_label(*l);
  });
  on(h.CQMSetQMLabelTFFColor, [this](int id, int colour) {
    if (Node* l = n(id)) l->colour = colour;
  });
  on(h.CQMQMLabelTFFenableInvertedShadow, [this](int id, double size, int colour) {
    if (Node* l = n(id)) {
      char buf[48];
      // The mask drops the top byte, so a colour with alpha or a negative int still prints six
      // digits: size 1.5 with colour 255 gives "1.5/#0000FF".
      std::snprintf(buf, sizeof buf, "%g/#%06X", size, colour & 0xFFFFFF);
      l->extra["shadow"] = buf;
    }
  });
  on(h.CQMQMLabelTFFGetWidth, [this](int id) { return n(id) ? n(id)->w : 0.0; });
  on(h.CQMQMLabelTFFGetHeight, [this](int id) { return n(id) ? n(id)->h : 0.0; });
  on(h.CQMCreateLabelInSprite,
     [this](int parent, const std::string& text, const std::string& font, double size, int colour,
            double x, double y, int tag, double ax, double ay) {
       int id = new_label(text, font, size, colour);
       Node& l = *n(id);
       place(l, x, y, ax, ay);
       size_label(l);
       add(parent, id, {}, tag);
       return id;
     });
  on(h.CQMCreateLabelRectInSprite,
     [this](int parent, const std::string& text, const std::string& font, double size, int colour,
            double x, double y, double w, double hh, int ha, int va, double ax, double ay,
            int tag) {
       int id = new_label(text, font, size, colour);
       Node& l = *n(id);
       place(l, x, y, ax, ay);
       set_aligned_rect(l, w, hh, ha, va);
       size_label(l);
       add(parent, id, {}, tag);
       return id;
     });
  on(h.CQMLabelCalculateSizeOfUtf8, [](const std::string& text) { return utf8_count(text); });
  on(h.CQMLabelTimerTTF,
     [this](int seconds, const std::string& font, double size, int colour, int format, bool count,
            std::optional<int> at, const std::string& handler) {
       int id = new_label(clock_text(seconds), font, size, colour, Kind::TimerLabel);
       Node& l = *n(id);
       l.seconds = seconds;
       l.w = Screen::text_width(l.text, size);
       l.h = size * kLineFactor;
       l.extra["format"] = std::to_string(format);
       // Written only when counting is off, so a missing key stands for a label that counts.
       if (!count) l.extra["count"] = "0";
       // Tests whether a moment was given, not its value, so 0 is a valid one. Without a handler
       // neither field is set.
       if (at && !handler.empty()) {
         l.callback_at = at;
         l.handlers["timer"] = handler;
       }
       return id;
     });
  on(h.CQMLabelTimerResetTime, [this](int id, double given, int format, bool) {
    Node* l = n(id);
    if (!l || l->kind != Kind::TimerLabel) return;
    // The label counts whole seconds; a value no int holds counts from the nearest end.
    const int seconds =
        std::isfinite(given) ? static_cast<int>(std::clamp(given, -2147483648.0, 2147483647.0)) : 0;
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. 1e12 becomes 2147483647, 2.9 becomes 2, and NaN or infinity becomes 0. A negative
    // count is kept here although its text reads 00:00:00.
    l->seconds = seconds;
    l->text = clock_text(seconds);
    l->next_count_ms = -1;  // counts again from now
    l->extra["format"] = std::to_string(format);
    // Undoes CQMStopLabelTimer: a reset also restarts a stopped label.
    l->extra.erase("stopped");
  });
  on(h.CQMStopLabelTimer, [this](int id) {
    if (Node* l = n(id)) l->extra["stopped"] = "1";
  });
}

void ScreenBinder::bind_edit_and_lists() {
  Host& h = h_;
  on(h.CQMCreateEditBox, [this](double w, double hh, int max, const std::string& frame) {
    int id = make(Kind::EditBox);
    Node& e = *n(id);
    e.picture = frame;
    e.w = w;
    e.h = hh;
    e.max_chars = max;
    return id;
  });
  on(h.CQMSetEditboxinputMode, [this](int id, int mode) {
    if (Node* e = n(id)) e->input_mode = mode;
  });
  on(h.CQMSetEditboxinputFlag, [this](int id, int flag) {
    if (Node* e = n(id)) e->input_flag = flag;
  });
  on(h.CQMsetEditBoxEndCallBack, [this](int id, const std::string& handler) {
    if (Node* e = n(id)) e->handlers["edit_end"] = handler;
  });
  on(h.CQMSetEditboxContent, [this](int id, const std::string& text) {
    if (Node* e = n(id)) e->text = text;
  });
  on(h.CQMGetEditboxContent, [this](int id) { return n(id) ? n(id)->text : std::string(); });
  on(h.CQMSetEditboxPosition, [this](int id, double x, double y) { move_to(id, x, y); });
  on(h.CQMCreateUISlide, [this](double w, double hh, bool sx, bool sy, int flag) {
    int id = make(Kind::Slide);
    Node& v = *n(id);
    v.anchor_x = v.anchor_y = 0;
    v.w = w;
    v.h = hh;
    // Holds "x", "y", "xy" or nothing. Swipe looks for the letters, so a view with neither keeps
    // its offsets.
    v.extra["scroll"] = std::string(sx ? "x" : "") + (sy ? "y" : "");
    v.extra["interface"] = std::to_string(flag);
    return id;
  });
  on(h.CQMSetUISlideChildMove, [this](int id, bool move) {
    if (Node* v = n(id)) v->extra["childMove"] = move ? "1" : "0";
  });
  on(h.CQMUISlideAddChild, [this](int view, int child) { add(view, child, {}, {}); });
  on(h.CQMsetUISlideRect, [this](int view, double l, double r, double t, double b) {
    if (Node* v = n(view)) {
      char buf[96];
      // Swipe parses this text back, so order and separators must match there. It keeps the x
      // offset within [-r, l] and the y offset within [-t, b]: 0/0/0/300 lets y run from 0 to 300.
      std::snprintf(buf, sizeof buf, "%g/%g/%g/%g", l, r, t, b);
      v->extra["reach"] = buf;
    }
  });
  on(h.CQMgetUISlidePositionY, [this](int view) {
    Node* v = n(view);
    return v ? v->offset_y.value_or(0.0) : 0.0;
  });
  on(h.CQMsetUISlidePositionY, [this](int view, double y) {
    // Stored without a limit; the reach applies at the next swipe along y. With a reach of 300
    // below, an offset of 500 comes back to 300 or less then.
    if (Node* v = n(view)) v->offset_y = y;
  });
  on(h.CQMCreateScrollPageView,
     [this](int parent, int pages, double pw, double w, double hh, bool flag, double x, double y) {
       int id = make(Kind::PageView);
       Node& v = *n(id);
       v.anchor_x = v.anchor_y = 0;
       v.w = w;
       v.h = hh;
       v.x = x;
       v.y = y;
       v.extra["pages"] = std::to_string(pages);
       v.extra["pageWidth"] = std::to_string(static_cast<int>(pw));
       if (!flag) v.extra["flag"] = "0";
       // Pages count from 1, and swipe keeps within 1 and the "pages" value.
       v.page = 1;
       add(parent, id, {}, {});
       return id;
     });
  on(h.CQMAddChildToScrollPage, [this](int view, int child, int page) {
    add(view, child, {}, {});
    // Swipe compares this text with a page number to tell whether that page is already filled. A
    // child without it does not count as filling any page.
    if (Node* c = n(child)) c->extra["onPage"] = std::to_string(page);
  });
  on(h.CQMSetPageIndex, [this](int view, bool shown, std::optional<int> offset) {
    if (Node* v = n(view)) {
      v->extra["indicator"] = shown ? "1" : "0";
      if (offset) v->extra["indicatorOffset"] = std::to_string(*offset);
    }
  });
  on(h.CQMGetScrollCurPage, [this](int view) {
    Node* v = n(view, Kind::PageView);
    // 0 means the id is no page view; a page view with no page set reads as 1.
    return v ? v->page.value_or(1) : 0;
  });
  on(h.CQMSetScrollCurPage, [this](int view, int page) {
    // Only records the page, without a range check. Swipe limits the number before it calls this
    // slot and runs the page handler itself afterwards, so a direct call loads nothing.
    if (Node* v = n(view, Kind::PageView)) v->page = page;
  });
  on(h.CQMSetScrollPageChildMove, [this](int view, bool move) {
    if (Node* v = n(view)) v->extra["childMove"] = move ? "1" : "0";
  });
  on(h.CQMSetLoadChildToPage, [this](int view, const std::string& handler) {
    // Swipe calls it with the view and a page number for the new page and its neighbours that have
    // no child yet: going from 2 to 3 of 5 checks 2, 3 and 4.
    if (Node* v = n(view)) v->handlers["page"] = handler;
  });
  on(h.CQMSetScrollStopMoveCallBack, [this](int view, const std::string& handler) {
    // Called without arguments after a swipe, even one that moved nothing, provided the view still
    // exists.
    if (Node* v = n(view)) v->handlers["scroll_stop"] = handler;
  });
}

// Shared by the plain, extra and check boxes, which add their own fields to the node afterwards.
int ScreenBinder::new_box(const std::string& text, int type, const std::string& handler) {
  int id = make(Kind::MsgBox);
  Node& b = *n(id);
  b.text = text;
  b.box_type = type;
  // The fallback is the middle of a 1024 by 768 screen, for a host whose centre function is not
  // bound.
  Point c = o_.host.CQMWinCenter.bound() ? o_.host.CQMWinCenter() : Point{512, 384};
  b.x = c.x;
  b.y = c.y;
  // box_buttons centres its buttons in this width: type 1 has two, 260 wide with their gap,
  // leaving 80 on each side; other types have one, leaving 155.
  b.w = 420;
  b.h = 260;
  b.z = 99999;
  if (!handler.empty()) b.handlers["box"] = handler;
  add(s_.layer(Layer::MsgBox), id, {}, {});
  return id;
}

void ScreenBinder::bind_boxes() {
  Host& h = h_;
  on(h.CQMMsgTextCreateWithString,
     [this](const std::string& text, std::optional<int> kind, int hold) {
       // A hold of 0 keeps the text waiting for CQMMsgTextPlayHoldingArray; any other value shows
       // it from the current tick.
       s_.toasts.push_back(Toast{text, kind, hold == 0, o_.tick_ms});
     });
  on(h.CQMMsgTextPlayHoldingArray, [this] {
    for (Toast& t : s_.toasts) {
      // A held text starts its time at release, not creation: made at tick 1000 and released at
      // 5000, it counts from 5000. Texts already playing keep their start.
      if (t.held) t.shown_ms = o_.tick_ms;
      t.held = false;
    }
  });
  on(h.CQMMsgBoxCreateWithString,
     [this](const std::string& text, int type, const std::string& handler) {
       return new_box(text, type, handler);
     });
  on(h.CQMMsgBoxCreateWithStringExtra,
     [this](const std::string& text, int type, const std::string& handler, const std::string& font,
            double size, int colour) {
       int id = new_box(text, type, handler);
       Node& b = *n(id);
       b.font = font;
       b.font_size = size;
       b.colour = colour;
       return id;
     });
  on(h.CQMCreateCheckMsgBox, [this](const std::string& text, int type, const std::string& handler,
                                    const std::string& key, int checkType) {
    int id = new_box(text, type, handler);
    Node& b = *n(id);
    // With an empty key box_tick returns no area, so the box has nothing to tick.
    b.check_key = key;
    b.extra["checkType"] = std::to_string(checkType);
    return id;
  });
  on(h.CQMCreateMarketDropDownBox, [this](const std::string& handler) {
    int id = make(Kind::TipLayer);
    Node& t = *n(id);
    cover_screen(t);
    if (!handler.empty()) t.handlers["close"] = handler;
    return id;
  });
  on(h.CQMTipsSetIsBlock, [this](int id, int block) {
    // The hit test does not read this: a touch that reaches the layer closes it and goes no
    // further, whatever the value.
    if (Node* t = n(id)) t->extra["block"] = std::to_string(block);
  });
}

}  // namespace qm::headless
