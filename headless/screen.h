// The screen: the object tree of every on-screen object, queried, touched and dumped by tests.
//
// Every object has its kind, parent, children, position, anchor, size, scale, visibility,
// z-order, picture or frame name, text with font, size and colour, and the handler names given
// to it. The seven layers are roots. Removing a node removes its children and runs the
// destructor handler of each (the node itself first, then its children depth-first) once the
// whole subtree is out of the tree, before the removing operation returns.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;
// A countdown label's text: "hh:mm:ss".
std::string clock_text(int seconds);

class ScreenBinder;

enum class Kind {
  Layer,
  Node,     // an empty node or a plain sprite
  Picture,  // a sprite showing a picture
  Button,   // CQMButtonNew / CQMCreateNewButton
  Cell,     // a draggable cell
  NineSlice,
  ProgressBar,
  Label,
  TimerLabel,
  EditBox,
  Slide,  // a scroll view
  PageView,
  MsgBox,  // the host's message box (and the confirm box with a tick)
  TipLayer,
  Mask,
  Effect,     // host effects and animated pictures
  SceneRoot,  // CQMCreateSceneBgPic
  PopBox,     // CQMCreateScenePopBox
};
std::string_view kind_name(Kind k);

// The layers from the bottom.
enum class Layer { Scene, Char, Effect, UI, Menu, Interface, MsgBox };
inline constexpr int kLayerCount = 7;

struct Node {
  int id = 0;
  Kind kind = Kind::Node;
  // Its position is kept by the screen's position keeper while it moves, and written here when
  // the node is read (Screen::keep_position).
  bool kept = false;
  int parent = 0;             // 0: none (layers, and nodes not yet added)
  std::vector<int> children;  // in the order they were added
  double x = 0, y = 0;
  double anchor_x = 0, anchor_y = 0;
  double w = 0, h = 0;  // unscaled content size
  // Its picture has no size the host knows: it is drawn 64 x 64, and a screen that asks for its
  // size is told 0 x 0 and the asking is kept (size_asked), for the layout check to report.
  bool unsized = false;
  bool size_asked = false;
  double scale_x = 1, scale_y = 1;
  bool visible = true;
  int z = 0;
  std::optional<int> tag;
  std::string picture;  // picture, frame or first-state picture name
  std::string text;
  std::string font;
  double font_size = 0;
  int colour = 0xFFFFFF;
  bool gray = false, flip_x = false, flip_y = false;
  bool enabled = true;                          // buttons: CQMButtonEnable 0
  bool touchable = true;                        // CQMSpriteTouchable
  std::map<std::string, std::string> handlers;  // role ("touch", "destructor", "box", ...) -> name
  std::map<std::string, std::string> extra;     // further host settings, shown in dumps
  // What the picture draws for a node without art, beside its file name in the dump:
  // "player", "npc", "monster" (a figure with its name), "portal"; "" a box.
  std::string look;
  // Kind-specific values.
  std::optional<double> rect_w;  // Label wrapped in a box of that width
  double rect_h = 0;             // 0: as high as the wrapped text
  int box_type = 0;              // MsgBox
  std::string check_key;         // MsgBox with a tick
  int seconds = 0;               // TimerLabel
  std::optional<int> callback_at;
  std::int64_t next_count_ms = -1;  // TimerLabel: the host tick of its next count
  double percent = 0;               // ProgressBar
  int order = 0;                    // arrival order among siblings
  // State the host reads back, typed (the dump shows it beside the extras).
  std::optional<int> state;       // Button: the picture set shown (1 or 2)
  std::optional<int> max_chars;   // EditBox: at most this many characters are kept
  std::optional<int> input_flag;  // EditBox: 0 hides what is typed (a password)
  std::optional<int> input_mode;  // EditBox
  std::optional<int> page;        // PageView: the page shown, from 1
  // Slide: how far its content is moved up (y) and right (x) in its frame, by the logic or by
  // a finger's drag.
  std::optional<double> offset_y;
  std::optional<double> offset_x;
  std::optional<int> move_scene;  // Cell: the node a moving copy is drawn over
  std::optional<bool> ticked;     // MsgBox with a tick
  struct Frames {
    int first = 0, count = 0;
  };
  std::optional<Frames> play_once;  // played once, then removed
  bool hides_text() const { return input_flag == 0; }
};

// How long a floating text stays on the screen (what a picture of the screen shows).
inline constexpr std::int64_t kToastShowMs = 2500;

// Every floating text the host was handed, in order; those whose time is up stay in the list
// (tests read what was said) but are off the screen, the dump and the picture.
struct Toast {
  std::string text;
  std::optional<int> kind;
  bool held = false;          // waiting for CQMMsgTextPlayHoldingArray
  std::int64_t shown_ms = 0;  // host tick when it began to show
  bool on_screen(std::int64_t now_ms) const { return held || now_ms - shown_ms < kToastShowMs; }
};

struct DelayedCall {
  int node = 0;
  std::int64_t due_ms = 0;
  std::string handler;
};

// How many holds each path has. A path released to no hold keeps its entry at zero, so that the
// sheets of the next battle, held and released again, allocate nothing; it reads as not held.
// The paths sit end to end in one text, found through a table of their hashes, made with room
// for `paths` paths of `text` bytes in all (the table for twice as many): a logic's first battle
// holds its sheets with no allocation.
class KeepCounts {
 public:
  explicit KeepCounts(std::size_t paths = 16, std::size_t text = 512);
  void add(std::string_view path, int d);
  std::size_t count(std::string_view path) const { return at_or_zero(path) > 0 ? 1 : 0; }
  int at(std::string_view path) const;  // throws std::out_of_range when not held
  bool empty() const { return held_ == 0; }
  std::size_t size() const { return held_; }

 private:
  struct Entry {
    std::uint32_t at = 0, length = 0;  // in text_
    int count = 0;
  };
  // The slot of path's entry, or the empty slot where it would go.
  std::size_t slot_of(std::string_view path, std::size_t hash) const;
  int at_or_zero(std::string_view path) const;
  void grow();
  std::string text_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // an entry's index + 1; 0 for an empty slot
  std::size_t held_ = 0;
};

// A part of the host that moves some nodes every frame (the walking scene's figures) and keeps
// their positions itself: the screen asks it for a node's position when the node is read, so a
// frame of walking writes no node.
class PositionKeeper {
 public:
  // Writes the node's position when the keeper holds a newer one than the node shows.
  virtual void settle(Node& n) = 0;

 protected:
  ~PositionKeeper() = default;
};

class Screen {
 public:
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  void bind(Host& host, HeadlessHost& owner);

  // ---- Reading the tree ------------------------------------------------------------------
  // Inline: the host and the logic look nodes up many times a frame.
  const Node* node(int id) const {
    Node* n = find(id);
    if (n && n->kept && keeper_) keeper_->settle(*n);
    return n;
  }
  bool exists(int id) const { return find(id) != nullptr; }
  // How many nodes were ever removed: a holder of node ids looks again only when it moved.
  std::uint64_t removals() const { return removals_; }
  // Grows with every node put under or taken from a parent and every visibility change: a
  // reader that looks at the tree's shape does its work again only when this moved.
  std::uint64_t tree_changes() const { return tree_changes_; }
  void note_tree_change() { ++tree_changes_; }
  // The windows standing over the scene: the tips, window roots and nodes with a backdrop shown
  // at the top of the ui, menu, interface and message-box layers, and, but on the menu layer
  // (the main screen's), whatever stands there holding a control.
  int covering_windows() const;
  // How many nodes were ever made: what a frame built is the difference.
  std::uint64_t nodes_made() const { return static_cast<std::uint64_t>(next_id_ - 100); }
  // Moves a node the host itself drives (the walking scene's figures), as CQMSetSpritePosition
  // does, without the trip through the operation's wrappers.
  void set_position(int id, double x, double y) {
    if (Node* n = mut(id)) n->x = x, n->y = y;
  }
  // The node itself, for a driver of the host's that keeps it from frame to frame (the walking
  // scene's figures): good until the next removal (removals()). Its position is as the driver
  // last wrote it.
  Node* driven(int id) { return find(id); }
  // From now on the node's position is the keeper's (one keeper for the screen): every read of
  // the node asks it first.
  void keep_position(int id, PositionKeeper& keeper) {
    if (Node* n = find(id)) {
      n->kept = true;
      keeper_ = &keeper;
    }
  }
  // The keeper goes: the nodes keep the positions it last wrote.
  void drop_keeper(const PositionKeeper& keeper) {
    if (keeper_ == &keeper) keeper_ = nullptr;
  }
  int layer(Layer l) const { return layer_ids_[static_cast<int>(l)]; }
  // Ids under root (every layer when 0) in drawing order, depth-first: a child of negative z
  // before its parent, the others after it.
  std::vector<int> all(int root = 0) const;
  std::vector<int> find_by_picture(std::string_view picture, int root = 0) const;
  // Exact text; find_text_containing takes a part of it.
  std::vector<int> find_by_text(std::string_view text, int root = 0) const;
  std::vector<int> find_text_containing(std::string_view part, int root = 0) const;
  // Any role's handler of that name.
  std::vector<int> find_by_handler(std::string_view handler, int root = 0) const;
  std::vector<int> find_by_kind(Kind kind, int root = 0) const;
  // The first match, or 0.
  int first_by_picture(std::string_view picture, int root = 0) const;
  int first_by_text(std::string_view text, int root = 0) const;
  // Position of the node's anchor point in screen space, through every parent.
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and scaled size
  };
  Box world_box(int id) const;
  bool shown(int id) const;  // the node and every parent visible, and in a layer
  // Where a node can be seen and touched: the screen cut down to the boxes of the scroll and
  // page views it stands in; none when it stands on a page other than its page view's current
  // one.
  std::optional<Box> seen_through(int id) const;

  // ---- Acting as the player ---------------------------------------------------------------
  // Touches a button, cell or any node with a touch handler: calls handler(id). False when the
  // node is missing, hidden, disabled or has no touch handler.
  bool touch(int id);
  // What a touch hands the handler in place of the node's id (a skill button passes the skill
  // it was made for).
  std::map<int, int> touch_arg;
  bool touch_picture(std::string_view picture);
  bool touch_text(std::string_view text);
  // Answers a message box (1 OK, 0 cancel): the box goes, then its handler(boxId, answer) runs.
  bool answer_box(int boxId, int answer);
  // The message box on top (the latest shown still open), or 0.
  int top_box() const;
  // Sets the do-not-remind tick of a confirm box: calls QMSetCheckBoxFlag(key, ticked).
  bool tick_box(int boxId, bool ticked);
  // Ends a countdown label: calls its handler(labelId) when it has one.
  bool end_countdown(int labelId);
  // Counts the countdown labels on the host's clock, once a second from their creation or
  // reset (down, or up for a label that does not count down); a label counting down stops at
  // 0, and calls its handler(labelId) when it reaches its callback value. The handlers called.
  int count_down();
  // Ends the loading screen: calls the handler given to CQMstartLoading.
  bool finish_loading();
  // Runs the delayed calls that are due at the host's tick; returns how many ran.
  int run_delays();
  // Ends the host actions whose time is up on the host's clock (a play-once picture, a
  // repeat of a number of times, a fly-back after kFlyBackMs), as finish_action does;
  // returns how many ended.
  int end_timed_actions();
  static constexpr std::int64_t kFlyBackMs = 1000;
  struct TimedAction {
    int node = 0;
    std::int64_t due_ms = 0;
    std::string what;  // the extra the action shows in the dump ("animate", "rotate"), or ""
  };
  std::vector<TimedAction> timed_actions;
  // Times an action; the list its end is taken into grows here, beside the list of actions, so
  // that an end allocates nothing.
  void add_timed_action(TimedAction a);
  // Sets one of a node's extras; one the node lacks takes the room of the last extra a timed
  // action's end took off, so that a repeat started again at each end allocates nothing.
  void set_extra(Node& n, const std::string& key, std::string_view value);
  // Ends a host action on the node (fly-back, repeat animation, rolling number, play-once):
  // calls its end handler, and removes a play-once picture.
  bool finish_action(int id);
  // Types into an edit box and ends editing: calls its end handler(boxId).
  bool type_text(int editBoxId, const std::string& text);
  // Dragging a cell: drop on one of its targets calls drop(cellId, targetId); dragging out of
  // its place calls moveOut(cellId); a pick-up makes the moving copy and calls
  // pickUp(cellId, copyId) and returns the copy's id (0 when the cell has no pick-up handler).
  bool drop_cell(int cellId, int targetId);
  bool move_out_cell(int cellId);
  int pick_up_cell(int cellId);
  std::map<int, std::vector<int>> cell_targets;

  // ---- Touching a point, as a finger on the glass -----------------------------------------
  // Points are in the screen's own coordinates (design size, origin at the bottom left).
  // The touch goes to the topmost touchable thing under the point, in drawing order (layers
  // from the bottom, children by z-order then arrival, a parent under its children), among
  // nodes shown and touchable all the way up: a control with a touch handler (a button or cell
  // without one, or disabled, still takes the touch and does nothing), an edit box (which takes
  // the focus), a message box's own buttons and tick. Modal things take every touch that misses
  // what stands on them: a message box and everything above it, a scene mask (the backdrop of
  // a window) wherever it covers, a tip layer, blocking or not (which closes, and nothing
  // below acts on the touch that closed it), the host's loading view and reconnect box (the
  // busy indicator only shows). A window takes every touch that lands on what it draws (its
  // frame, its pictures): beside its controls the touch acts on nothing of another window
  // below, nor on the walking scene. A window is a root of a layer from the ui layer up, or
  // within one a node that stands as a window of its own (a screen root, a pop-up box, a tip
  // layer, a node with its backdrop). What no control takes, and no picture of the screens
  // over the scene covers, reaches the walking scene: a figure drawn there, else the ground.
  struct Hit {
    enum class What {
      Nothing,    // nothing takes a touch there
      Control,    // id: a control; touch(id)
      EditBox,    // id: the edit box, which takes the focus
      BoxAnswer,  // id: the message box, answer: its button (1 OK, 0 cancel)
      BoxTick,    // id: the message box with a do-not-remind tick
      TipClose,   // id: the tip layer that closes
      Reconnect,  // the button of the host's reconnect box
      Blocked,    // id: the modal thing or the window's picture that took the touch (0: a host
                  // view)
      Figure,     // id: an NPC, monster or portal of the walking scene, which the leader touches
      Ground,     // tile_x, tile_y: the walking scene's ground, where the leader walks
    };
    What what = What::Nothing;
    int id = 0;
    int answer = 0;
    int tile_x = 0, tile_y = 0;
  };
  Hit hit_test(double x, double y) const;
  // Acts on what hit_test finds: touches the control, closes the tip layer, focuses the edit
  // box, answers or ticks the box, or answers the reconnect box; in the walking scene the
  // leader touches the figure or walks to the tile.
  Hit touch_at(double x, double y);
  // Where a finger reaches a node: a point of what of it shows on the screen that the hit test
  // gives to it, its middle first. None when no point does; `over` then tells what a touch at
  // its middle meets and `why` says it for a person.
  struct Reach {
    std::optional<std::pair<double, double>> at;
    Hit over;
    std::string why;
  };
  Reach reach(int id) const;
  // Whether a finger reaches the walking scene within that box of the screen (the figure,
  // when one is named; a box off the screen: the ground anywhere); else what stands over it.
  std::optional<std::string> scene_reach(int figure, double x, double y, double w, double h) const;
  // A drag of a cell from (x0, y0) let go at (x1, y1): the cell is picked up (its moving copy
  // made, then removed at the end), then dropped on the topmost of its targets under the end
  // point, else moved out of its place. False when no movable cell is under the start.
  bool drag(double x0, double y0, double x1, double y1);
  // The page or scroll view a finger put down at the point would move: the innermost one
  // under it that a touch there reaches (nothing modal and no other window's picture over
  // it); 0 for none.
  int view_at(double x, double y) const;
  // A finger drawn from (x0, y0) to (x1, y1) over a view: a page view turns to its next page
  // (drawn leftwards) or its last (rightwards) when drawn across more than kPageSwipe, then
  // has the pages around the one shown filled that hold nothing yet and hears that it
  // stopped; a scroll view moves its content along with the finger on the ways it scrolls,
  // within the reach its content was given (CQMsetUISlideRect), and hears that it stopped.
  // The view moved, or 0 when no view is under the start.
  int swipe(double x0, double y0, double x1, double y1);
  static constexpr double kPageSwipe = 40;
  // Where a view stands, for logs: "pageview #12: page 2 of 3", "scrollview #14: offset 0 120
  // of reach 0/0/0/300".
  std::string describe_view(int view) const;
  // The edit box a touch gave the focus (0: none, or it is gone or hidden).
  int focused_edit_box() const;
  // Types into the edit box with the focus and ends editing; false when none has it.
  bool type_focused(const std::string& text);
  // One line telling a hit, for logs: "button #123 on:touch=\"QMRegister\"", "nothing", ...
  std::string describe(const Hit& hit) const;

  // Where the host draws its own parts of a message box and of its reconnect box, in screen
  // coordinates: the box's buttons (OK first, then cancel), its tick with its words, the
  // reconnect box and its button. The picture and the hit test share them.
  std::vector<Box> box_buttons(int boxId) const;
  std::optional<Box> box_tick(int boxId) const;
  static constexpr double kBoxTickRowY = 66;  // the tick's row, above the buttons' (18 to 58)
  static Box reconnect_frame();
  static Box reconnect_button();

  // ---- What the host itself shows above every layer ----------------------------------------
  // The busy indicator, the loading view and the host's reconnect box are the host's own: they
  // are in the dump and the picture like any window, after the layers.
  struct HostShown {
    bool busy = false;
    bool loading_view = false;
    int loading_kind = 0;
    std::optional<int> reconnect_box;
  };
  HostShown host_shown() const;
  // A line the picture and the dump carry below the screen (e.g. that a screen's subsystem is
  // not built yet); "" for none.
  std::string caption;
  // Removes every node from every layer without running destructors (their logic has ended),
  // with the floating texts, delayed calls and loading lists.
  void clear();

  // ---- Text dump --------------------------------------------------------------------------
  // The whole screen (root 0) or one subtree as an indented text tree, stable across runs.
  std::string dump(int root = 0, bool with_ids = false) const;
  // The same tree as one JSON object, for tools: {"layers": [...], "toasts": [...],
  // "host": {...}, "caption": "..."}; each node with its id, kind, children, every setting and
  // its box on the screen ("box": [x, y, w, h], bottom-left corner and scaled size).
  std::string json() const;

  // ---- What else the host shows or keeps -------------------------------------------------
  std::vector<Toast> toasts;
  std::int64_t now_ms() const;       // the host's tick
  std::vector<std::string> music;    // every CQMplayBgSound path, in order
  std::vector<std::string> effects;  // every CQMplayEffect path, in order
  bool music_on = true, effects_on = true;
  std::vector<std::string> loaded_plists;                   // sheets whose frames are in the cache
  KeepCounts retained_plists{128, 6144}, retained_images;   // keep counts
  std::vector<std::string> loading_images, loading_plists;  // the loading lists
  // Strings of paths taken off the lists above, kept to hold the next ones: every battle fills
  // and empties the same lists, and then allocates nothing once warm.
  std::vector<std::string> spare_paths;
  void add_path(std::vector<std::string>& list, const std::string& path);
  void drop_paths(std::vector<std::string>& list, std::vector<std::string>::iterator from);
  std::string loading_handler;
  int loading_kind = 0;
  bool loading = false;
  std::vector<DelayedCall> delays;
  std::vector<int> level_up_effects, quest_effects;  // queue keys given to the host
  std::vector<int> msg_effects;                      // CQMUIMsgEffectNew kinds
  std::map<std::string, std::int64_t> next_times;    // the confirmation gate's store
  // Random numbers: taken from forced_random first, else from a fixed-seed generator.
  std::deque<int> forced_random;
  std::mt19937 rng{20240601};

  // Sizes of pictures this screen knows beyond every host's (headless/pictures.h): a test's, the
  // demo's, a host screen's own. A picture neither knows is drawn 64 x 64 (kUnsizedPicture).
  std::map<std::string, std::pair<double, double>, std::less<>> picture_sizes;
  std::optional<std::pair<double, double>> known_size(std::string_view picture) const;
  static constexpr double kUnsizedPicture = 64;
  // What a picture shows, for pictures the host has no art for (an item's icon file: the
  // item's name), so that a drawn screen reads as the game; the dump keeps the file name.
  std::map<std::string, std::string, std::less<>> picture_titles;
  // Width of a text in the headless font metrics: full width for CJK, half for others.
  static double text_width(std::string_view text, double size);

  // Called as each of the screen's operations begins (true) and ends (false), nested ones
  // too: a benchmark's way to tell what the screen's own work costs from its caller's.
  std::function<void(bool entering)> op_probe;
  // Called with the control a touch reaches, before its handler runs (the guide pointer's
  // report); none: nothing.
  std::function<void(int id)> touched;
  // The control whose touch or drag the screen is handing to its handler now, or 0: a control's
  // handler run while this is 0 did not come from a finger.
  int acting_on() const { return acting_on_; }
  // A further host setting on a node, shown in dumps; an empty value removes it.
  void set_extra(int id, const std::string& key, const std::string& value);
  void set_look(int id, std::string look);

 private:
  // The actions ending in this frame, and the room of the extra the last end took off.
  std::vector<TimedAction> ending_;
  bool ending_now_ = false;  // end_timed_actions runs (ending_ is lent out)
  std::map<std::string, std::string>::node_type spare_extra_;
  friend class ScreenBinder;
  int make(Kind kind);
  Node* mut(int id) {
    Node* n = find(id);
    if (n && n->kept && keeper_) keeper_->settle(*n);
    return n;
  }
  Node* find(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < by_id_.size() ? by_id_[id] : nullptr;
  }
  PositionKeeper* keeper_ = nullptr;
  // Whether anything under root (itself too) takes a touch: a button, a cell, an edit box or a
  // node with a touch handler. What holds none (a notice, an effect) is no window.
  bool holds_control(int root) const;
  void attach(int parent, int child, std::optional<int> z, std::optional<int> tag);
  void detach(int id);
  void remove(int id);           // the node and its subtree, destructors run
  void remove_children(int id);  // the node's children and their subtrees
  void reset_layer(Layer l);
  std::vector<int> ordered_children(const Node& n) const;
  template <class Pred>
  std::vector<int> find_if(int root, Pred pred) const;
  void dump_node(std::string& out, int id, int depth, bool with_ids) const;
  void json_node(std::string& out, int id) const;

  HeadlessHost* owner_ = nullptr;
  std::shared_ptr<ScreenBinder> binder_;  // the bound operations point into it
  void index(Node& n);
  void unindex(int id);
  std::map<int, Node> nodes_;  // by id, for the dumps' order
  // The nodes by id: the logic and the host look nodes up many times a frame. Ids only grow,
  // so the table grows with the ids handed out (a pointer each).
  std::vector<Node*> by_id_;
  std::array<int, kLayerCount> layer_ids_{};
  // What the host's quiet frame reads of the screen, in one line.
  alignas(32) int next_id_ = 100;
  std::uint64_t removals_ = 0;
  std::uint64_t tree_changes_ = 0;
  int next_order_ = 0;
  int focus_ = 0;  // the edit box a touch focused
  int acting_on_ = 0;
  // Held while a control's handler runs as the act of a finger on it (a handler may touch again).
  struct Acting {
    Acting(Screen& s, int id) : screen(s), before(s.acting_on_) { s.acting_on_ = id; }
    ~Acting() { screen.acting_on_ = before; }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;
    Screen& screen;
    int before;
  };
};

// Marks the work of a host operation a driver of the host's binds itself (the garden's) as the
// screen's, for Screen::op_probe, while it is in scope.
struct ScreenWork {
  explicit ScreenWork(Screen& screen) : s(screen) {
    if (s.op_probe) s.op_probe(true);
  }
  ~ScreenWork() {
    if (s.op_probe) s.op_probe(false);
  }
  ScreenWork(const ScreenWork&) = delete;
  ScreenWork& operator=(const ScreenWork&) = delete;
  Screen& s;
};

// s as a JSON string literal, quotes and control characters escaped.
std::string json_text(std::string_view s);

}  // namespace qm::headless
