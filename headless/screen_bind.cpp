// The screen's host operations: each one changes or reads the object tree. The families are
// bound in the files named in screen_bind.h; the helpers they share are here.
#include "headless/screen_bind.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "headless/pictures.h"

namespace qm::headless {

namespace {
constexpr double kFullW = 1024, kFullH = 768;
}  // namespace

void ScreenBinder::bind() {
  s_.owner_ = &o_;
  bind_layers();
  bind_sprites();
  bind_buttons();
  bind_frames();
  bind_labels();
  bind_edit_and_lists();
  bind_boxes();
  bind_effects();
  bind_media();
}

Node* ScreenBinder::n(int id) {
  Node* p = s_.mut(id);
  if (!p) {
    o_.host.CQMLogDebug(std::string("headless: ") + (running_ ? running_ : "screen") +
                        ": no object #" + std::to_string(id));
  }
  return p;
}

Node* ScreenBinder::n(int id, Kind kind) {
  Node* p = n(id);
  if (p && p->kind != kind) {
    o_.host.CQMLogDebug(std::string("headless: ") + (running_ ? running_ : "screen") + ": #" +
                        std::to_string(id) + " is a " + std::string(kind_name(p->kind)) +
                        ", not a " + std::string(kind_name(kind)));
    return nullptr;
  }
  return p;
}

// Label sizes follow the headless metrics; a rect label keeps its width and wraps.
// A label wrapped in a box of width w (h 0: as high as the text).
void ScreenBinder::set_rect(Node& l, double w, double h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%gx%g", w, h);
  l.extra["rect"] = buf;
  l.rect_w = w;
  l.rect_h = h;
}

void ScreenBinder::size_label(Node& l) {
  double size = l.font_size > 0 ? l.font_size : 12;
  if (!l.rect_w) {
    int lines = 1 + static_cast<int>(std::count(l.text.begin(), l.text.end(), '\n'));
    l.w = Screen::text_width(l.text, size);
    l.h = lines * size * kLineFactor;
    return;
  }
  double w = *l.rect_w;
  double h = l.rect_h;
  l.w = w;
  if (h > 0) {
    l.h = h;
    return;
  }
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = l.text.find('\n', start);
    std::string_view para(l.text.data() + start,
                          (end == std::string::npos ? l.text.size() : end) - start);
    double tw = Screen::text_width(para, size);
    lines += std::max(1, static_cast<int>(std::ceil(tw / std::max(w, 1.0) - 1e-9)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  l.h = lines * size * kLineFactor;
}

void ScreenBinder::place(Node& p, double x, double y, double ax, double ay) {
  p.x = x;
  p.y = y;
  p.anchor_x = ax;
  p.anchor_y = ay;
}

// Scene roots, masks and tip layers span the whole design screen from its corner.
void ScreenBinder::cover_screen(Node& p) {
  p.anchor_x = p.anchor_y = 0;
  p.w = kFullW;
  p.h = kFullH;
}

void ScreenBinder::set_aligned_rect(Node& l, double w, double h, int ha, int va) {
  set_rect(l, w, h);
  l.extra["align"] = std::to_string(ha) + "/" + std::to_string(va);
}

void ScreenBinder::move_to(int id, double x, double y) {
  if (Node* p = n(id)) {
    p->x = x;
    p->y = y;
  }
}

// A sheet is listed once however often it is asked for.
void ScreenBinder::note_loaded_plist(const std::string& plist) {
  auto& v = s_.loaded_plists;
  if (std::find(v.begin(), v.end(), plist) == v.end()) s_.add_path(v, plist);
}

void ScreenBinder::set_picture(Node& p, const std::string& pic) {
  // A figure's look given by its picture goes with it; one a driver gave stays.
  if (std::string_view look = picture_look(pic); !look.empty()) {
    p.look = look;
  } else if (!picture_look(p.picture).empty()) {
    p.look.clear();
  }
  p.picture = pic;
  const auto size = s_.known_size(pic);
  p.unsized = !size;
  p.w = size ? size->first : Screen::kUnsizedPicture;
  p.h = size ? size->second : Screen::kUnsizedPicture;
}

Point ScreenBinder::told_size(int id) {
  Node* p = n(id);
  if (!p) return Point{};
  if (!p->unsized) return Point{p->w, p->h};
  if (!p->size_asked) {
    o_.host.CQMLogDebug("headless: no size known for picture \"" + p->picture +
                        "\", a screen laid out from it");
  }
  p->size_asked = true;
  return Point{};
}

int ScreenBinder::new_label(const std::string& text, const std::string& font, double size,
                            int colour, Kind kind) {
  int id = make(kind);
  Node& l = *s_.mut(id);
  l.text = text;
  l.font = font;
  l.font_size = size;
  l.colour = colour;
  return id;
}

Screen::~Screen() = default;

void Screen::bind(Host& host, HeadlessHost& owner) {
  binder_ = std::make_shared<ScreenBinder>(*this, host, owner);
  binder_->bind();
}

}  // namespace qm::headless
