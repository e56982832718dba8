// The binder of the screen's host operations: one file per family of host/ops_ui_*.h
// (screen_sprites.cpp, screen_controls.cpp, screen_texts.cpp, screen_media.cpp), sharing the
// helpers here. An operation naming no object does nothing, logs the operation and the id,
// and yields its default.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "headless/screen.h"
#include "host/host.h"

namespace qm::headless {

class HeadlessHost;

// Line height of the headless font metrics, in font sizes.
inline constexpr double kLineFactor = 1.25;

class ScreenBinder {
 public:
  ScreenBinder(Screen& s, Host& h, HeadlessHost& o) : s_(s), h_(h), o_(o) {}
  void bind();

 private:
  // The object of that id; logs the operation being run when there is none.
  Node* n(int id);
  // The object of that id when it is of that kind; logs what it is instead.
  Node* n(int id, Kind kind);
  int make(Kind k) { return s_.make(k); }
  // Adds child under parent; logs a missing one.
  void add(int parent, int child, std::optional<int> z, std::optional<int> tag) {
    if (n(parent) && n(child)) s_.attach(parent, child, z, tag);
  }

  // Binds op to f, so that while f runs the log names that operation.
  template <class R, class... A, class F>
  void on(HostOp<R(A...)>& op, F f) {
    op = [this, name = op.name(), f = std::move(f)](A... a) -> R {
      const char* outer = running_;
      running_ = name;
      if (s_.op_probe) s_.op_probe(true);
      struct Restore {
        ScreenBinder& b;
        const char* outer;
        ~Restore() {
          b.running_ = outer;
          if (b.s_.op_probe) b.s_.op_probe(false);
        }
      } restore{*this, outer};
      return f(std::forward<A>(a)...);
    };
  }

  // Label sizes follow the headless metrics; a label wrapped in a box of width w keeps that
  // width and wraps (h 0: as high as the text).
  static void set_rect(Node& l, double w, double h);
  static void set_aligned_rect(Node& l, double w, double h, int ha, int va);
  void size_label(Node& l);
  static void place(Node& p, double x, double y, double ax, double ay);
  // Scene roots, masks and tip layers span the whole design screen from its corner.
  static void cover_screen(Node& p);
  void move_to(int id, double x, double y);
  // A sheet is listed once however often it is asked for.
  void note_loaded_plist(const std::string& plist);
  void set_picture(Node& p, const std::string& pic);
  // The size a screen is told of a node: none for a picture whose size the host does not know,
  // which is reported rather than guessed.
  Point told_size(int id);
  int new_label(const std::string& text, const std::string& font, double size, int colour,
                Kind kind = Kind::Label);
  int new_box(const std::string& text, int type, const std::string& handler);

  // The families, each in its own file.
  void bind_layers();          // ScreenRootOps and the layer resets
  void bind_sprites();         // SpriteOps
  void bind_buttons();         // ButtonOps
  void bind_frames();          // FrameOps
  void bind_labels();          // LabelOps
  void bind_edit_and_lists();  // EditBoxOps, ListOps
  void bind_boxes();           // MsgBoxOps
  void bind_effects();         // EffectOps
  void bind_media();           // SheetOps, LoadingOps, SoundOps, RandomOps, SettingsOps

  Screen& s_;
  Host& h_;
  HeadlessHost& o_;
  const char* running_ = nullptr;  // the operation being run, for the log
};

}  // namespace qm::headless
