#include "headless/render.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "headless/headless_host.h"

namespace qm::headless {

namespace {

constexpr int kW = 1024, kH = 768;
constexpr const char* kFont = "Noto Sans CJK SC";

struct Rgb {
  double r, g, b;
};

Rgb rgb(int c) {
  return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}

void set(cairo_t* cr, Rgb c, double a = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// UTF-8 characters of a text, one string each.
std::vector<std::string> chars_of(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.emplace_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// Lines of text that fit width (0: no wrapping), breaking at explicit newlines too.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines(1);
  for (const std::string& ch : chars_of(text)) {
    if (ch == "\n") {
      lines.emplace_back();
      continue;
    }
    std::string next = lines.back() + ch;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, next.c_str(), &ext);
    if (width > 0 && ext.x_advance > width && !lines.back().empty()) {
      lines.emplace_back(ch);
    } else {
      lines.back() = std::move(next);
    }
  }
  return lines;
}

// Draws text lines in the box (x, y top-left in image space), centred unless alignment codes
// put them to a side: ha 0 left, 2 right; va 0 top, 2 bottom.
void text_in_box(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                 double size, Rgb colour, bool wrapped, int ha = 1, int va = 1) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  std::vector<std::string> lines = wrap(cr, text, wrapped ? w : 0);
  double line_h = size * 1.25;
  const double room = h - line_h * static_cast<double>(lines.size());
  double top = va == 0 ? y : va == 2 ? y + room : y + room / 2;
  set(cr, colour);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, lines[i].c_str(), &ext);
    const double left = ha == 0 ? x : ha == 2 ? x + w - ext.x_advance : x + (w - ext.x_advance) / 2;
    cairo_move_to(cr, left, top + line_h * static_cast<double>(i) + size);
    cairo_show_text(cr, lines[i].c_str());
  }
}

void box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double alpha, Rgb edge) {
  cairo_rectangle(cr, x, y, w, h);
  set(cr, fill, alpha);
  cairo_fill_preserve(cr);
  set(cr, edge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

// A picture's name as a person reads it: its file name without the folders, the field the
// host fills with a frame or state number ("_%04d", "00%d") and the extension.
std::string picture_label(std::string_view s) {
  if (auto slash = s.find_last_of('/'); slash != std::string_view::npos) s.remove_prefix(slash + 1);
  for (std::string_view ext : {".pvr.ccz", ".png", ".jpg", ".jpeg", ".plist"}) {
    if (s.size() > ext.size() && s.substr(s.size() - ext.size()) == ext) {
      s.remove_suffix(ext.size());
      break;
    }
  }
  std::string out(s);
  if (auto pct = out.find('%'); pct != std::string::npos) {
    std::size_t end = pct + 1;
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
    if (end < out.size() && out[end] == 'd') {
      std::size_t begin = pct;
      while (begin > 0 && out[begin - 1] == '0') --begin;
      if (begin > 0 && (out[begin - 1] == '_' || out[begin - 1] == '-')) --begin;
      out.erase(begin, end + 1 - begin);
    }
  }
  return out.empty() ? std::string(s) : out;
}

namespace {

// The picture's name, clipped to its box: along its top, or in its middle (a button's face).
void caption(cairo_t* cr, const std::string& s, double x, double y, double w, double h,
             bool middle = false) {
  if (s.empty()) return;
  const std::string name = picture_label(s);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  if (middle) {
    text_in_box(cr, name, x + 3, y + 3, w - 6, h - 6, std::clamp(h / 4, 9.0, 14.0), {1, 0.96, 0.86},
                true);
  } else {
    text_in_box(cr, name, x, y, w, std::min(h, 24.0), 9, {0.92, 0.92, 0.92}, true);
  }
  cairo_restore(cr);
}

// A picture the program named (an item's icon): its name on a dark cell, as large as fits.
bool titled(cairo_t* cr, const Screen& screen, const std::string& picture, double x, double y,
            double w, double h) {
  auto t = screen.picture_titles.find(picture);
  if (t == screen.picture_titles.end()) return false;
  box(cr, x, y, w, h, {0.14, 0.12, 0.1}, 0.9, {0.55, 0.48, 0.36});
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  text_in_box(cr, t->second, x + 2, y + 2, w - 4, h - 4, std::clamp(w / 4.5, 9.0, 16.0),
              {0.98, 0.9, 0.7}, true);
  cairo_restore(cr);
  return true;
}

// A figure without its movie: a person (a monster hunched and red) standing on the bottom of
// its box, the name drawn by its own label above.
void figure(cairo_t* cr, const std::string& look, double x, double y, double w, double h) {
  const Rgb body = look == "monster" ? Rgb{0.72, 0.22, 0.2}
                   : look == "npc"   ? Rgb{0.25, 0.62, 0.35}
                                     : Rgb{0.28, 0.45, 0.82};
  const double cx = x + w / 2, r = std::min(w * 0.22, h * 0.14);
  const double head = look == "monster" ? y + h * 0.32 : y + r + 2;
  cairo_save(cr);
  cairo_translate(cr, cx, y + h - 2);
  cairo_scale(cr, w * 0.45, 5);
  cairo_arc(cr, 0, 0, 1, 0, 6.2832);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.28, y + h - 4);
  cairo_line_to(cr, cx - w * 0.16, head + r);
  cairo_line_to(cr, cx + w * 0.16, head + r);
  cairo_line_to(cr, cx + w * 0.28, y + h - 4);
  cairo_close_path(cr);
  set(cr, body);
  cairo_fill_preserve(cr);
  set(cr, {0.1, 0.1, 0.12});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, head, r, 0, 6.2832);
  set(cr, {0.96, 0.84, 0.7});
  cairo_fill_preserve(cr);
  set(cr, {0.1, 0.1, 0.12});
  cairo_stroke(cr);
}

// The portal: a glowing ring on the ground.
void portal(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 6.2832);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.45, 0.75, 1, 0.45);
  cairo_fill_preserve(cr);
  set(cr, {0.7, 0.9, 1});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The frame of an item cell in its quality's colour (itemBox_ItemquaBox_N.png).
std::optional<Rgb> quality_colour(const std::string& picture) {
  static constexpr std::string_view kFrame = "itemBox_ItemquaBox_";
  if (picture.rfind(kFrame, 0) != 0 || picture.size() <= kFrame.size()) return std::nullopt;
  switch (picture[kFrame.size()]) {
    case '1':
      return Rgb{0.9, 0.9, 0.9};
    case '2':
      return Rgb{0.3, 0.85, 0.35};
    case '3':
      return Rgb{0.3, 0.55, 1};
    case '4':
      return Rgb{0.72, 0.35, 0.95};
    case '5':
      return Rgb{1, 0.6, 0.15};
    case '6':
      return Rgb{1, 0.25, 0.25};
    default:
      return std::nullopt;
  }
}

// Whether a label names the button: a count on an item's cell does not.
bool has_text_child(const Screen& screen, const Node& n) {
  for (int c : n.children) {
    const Node* k = screen.node(c);
    if (!k || (k->kind != Kind::Label && k->kind != Kind::TimerLabel) || !screen.shown(c)) continue;
    if (k->text.find_first_not_of("0123456789/+-x ") != std::string::npos) return true;
  }
  return false;
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
  cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.1416);
  cairo_arc(cr, x + r, y + r, r, 3.1416, 4.7124);
  cairo_close_path(cr);
}

void draw_node(cairo_t* cr, const Screen& screen, const Node& n) {
  Screen::Box b = screen.world_box(n.id);
  double x = b.x, y = kH - (b.y + b.h), w = b.w, h = b.h;
  switch (n.kind) {
    case Kind::Layer:
    case Kind::Node:
    case Kind::PopBox:
    case Kind::SceneRoot:
    case Kind::TipLayer:
      return;
    case Kind::Mask:
      cairo_rectangle(cr, x, y, w, h);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
      cairo_fill(cr);
      return;
    case Kind::NineSlice:
      box(cr, x, y, w, h, {0.17, 0.19, 0.29}, 0.96, {0.78, 0.66, 0.38});
      caption(cr, n.picture, x, y, w, 24);
      return;
    case Kind::Picture:
    case Kind::Effect:
    case Kind::Cell: {
      const double ax = std::min(x, x + w), aw = std::abs(w);
      if (n.look == "portal") {
        portal(cr, ax, y, aw, h);
        return;
      }
      if (!n.look.empty()) {
        figure(cr, n.look, ax, y, aw, h);
        return;
      }
      if (n.picture == "blocked") {  // the map's scenery
        box(cr, x, y, w, h, {0.3, 0.32, 0.3}, 0.8, {0.45, 0.47, 0.42});
        return;
      }
      if (auto q = quality_colour(n.picture)) {
        cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
        set(cr, *q);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
      }
      if (titled(cr, screen, n.picture, x, y, w, h)) return;
      box(cr, x, y, w, h, n.gray ? Rgb{0.4, 0.4, 0.4} : Rgb{0.33, 0.42, 0.5}, 0.75,
          {0.6, 0.7, 0.8});
      caption(cr, n.picture, x, y, w, h);
      return;
    }
    case Kind::Button: {
      if (!has_text_child(screen, n) && titled(cr, screen, n.picture, x, y, w, h)) return;
      // A button: raised, with its own text where a label gives it one, else what its picture
      // is named.
      const Rgb face = !n.enabled || n.gray ? Rgb{0.35, 0.35, 0.35} : Rgb{0.62, 0.42, 0.16};
      rounded(cr, x, y, w, h, 8);
      cairo_pattern_t* grad = cairo_pattern_create_linear(0, y, 0, y + h);
      cairo_pattern_add_color_stop_rgba(grad, 0, face.r * 1.35, face.g * 1.35, face.b * 1.35, 0.95);
      cairo_pattern_add_color_stop_rgba(grad, 1, face.r * 0.75, face.g * 0.75, face.b * 0.75, 0.95);
      cairo_set_source(cr, grad);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(grad);
      set(cr, {0.95, 0.8, 0.45});
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      if (!has_text_child(screen, n)) caption(cr, n.picture, x, y, w, h, true);
      return;
    }
    case Kind::ProgressBar:
      box(cr, x, y, w, h, {0.15, 0.15, 0.15}, 0.9, {0.6, 0.6, 0.6});
      cairo_rectangle(cr, x + 1, y + 1, (w - 2) * n.percent, h - 2);
      set(cr, {0.3, 0.75, 0.35});
      cairo_fill(cr);
      return;
    case Kind::Label:
    case Kind::TimerLabel: {
      int ha = 1, va = 1;
      if (auto a = n.extra.find("align"); a != n.extra.end() && n.rect_w) {
        std::sscanf(a->second.c_str(), "%d/%d", &ha, &va);
      }
      text_in_box(cr, n.text, x, y, w, h,
                  n.font_size > 0 ? n.font_size * b.h / std::max(n.h, 1.0) : 12, rgb(n.colour),
                  n.rect_w.has_value(), ha, va);
      return;
    }
    case Kind::EditBox:
      box(cr, x, y, w, h, {0.95, 0.95, 0.95}, 1, {0.5, 0.5, 0.5});
      text_in_box(cr, n.text, x, y, w, h, std::min(h * 0.6, 20.0), {0.1, 0.1, 0.1}, false);
      return;
    case Kind::Slide:
    case Kind::PageView: {
      cairo_rectangle(cr, x, y, w, h);
      const double dash[] = {4, 3};
      cairo_set_dash(cr, dash, 2, 0);
      set(cr, {0.7, 0.7, 0.7});
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      return;
    }
    case Kind::MsgBox: {
      box(cr, x, y, w, h, {0.12, 0.12, 0.2}, 0.97, {0.85, 0.72, 0.4});
      // The text stands above the buttons, and above the tick's row when the box has one.
      const double foot = n.check_key.empty() ? 74 : Screen::kBoxTickRowY + 28;
      text_in_box(cr, n.text, x + 24, y + 16, w - 48, h - 16 - foot,
                  n.font_size > 0 ? n.font_size : 22, n.font.empty() ? Rgb{1, 1, 1} : rgb(n.colour),
                  true);
      // The host's own buttons and tick, where the hit test finds them.
      const char* labels[] = {"确定", "取消"};
      std::vector<Screen::Box> buttons = screen.box_buttons(n.id);
      for (std::size_t i = 0; i < buttons.size() && i < 2; ++i) {
        const Screen::Box& k = buttons[i];
        double by = kH - (k.y + k.h);
        box(cr, k.x, by, k.w, k.h, {0.55, 0.38, 0.16}, 1, {0.95, 0.8, 0.45});
        text_in_box(cr, labels[i], k.x, by, k.w, k.h, 20, {1, 1, 1}, false);
      }
      if (auto t = screen.box_tick(n.id)) {
        double cx = t->x, cy = kH - (t->y + t->h);
        box(cr, cx, cy, 20, 20, {1, 1, 1}, 1, {0.4, 0.4, 0.4});
        if (n.ticked.value_or(false)) text_in_box(cr, "✓", cx, cy, 20, 20, 16, {0, 0, 0}, false);
        text_in_box(cr, "不再提示", cx + 24, cy, 90, 20, 16, {1, 1, 1}, false);
      }
      return;
    }
  }
}

// What the host itself shows, above every layer: the loading view covers the screen, the busy
// indicator stands in the top-right corner, the reconnect box in the middle; the caption runs
// along the bottom.
void draw_host_states(cairo_t* cr, const Screen& screen) {
  Screen::HostShown hs = screen.host_shown();
  if (hs.loading_view) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, 0.85);
    cairo_fill(cr);
    text_in_box(cr, "加载中……", 0, kH - 120, kW, 40, 26, {1, 1, 1}, false);
  }
  if (hs.busy) {
    box(cr, kW - 150, 10, 140, 40, {0, 0, 0}, 0.7, {0.9, 0.9, 0.9});
    cairo_arc(cr, kW - 128, 30, 10, 0, 4.7);
    set(cr, {1, 0.85, 0.3});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    text_in_box(cr, "请稍候", kW - 110, 10, 90, 40, 18, {1, 1, 1}, false);
  }
  if (hs.reconnect_box) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    Screen::Box f = Screen::reconnect_frame(), k = Screen::reconnect_button();
    double x = f.x, y = kH - (f.y + f.h), w = f.w, h = f.h;
    box(cr, x, y, w, h, {0.1, 0.1, 0.16}, 0.98, {0.85, 0.3, 0.3});
    text_in_box(cr, kReconnectBoxText, x + 20, y + 30, w - 40, 80, 24, {1, 1, 1}, true);
    double ky = kH - (k.y + k.h);
    box(cr, k.x, ky, k.w, k.h, {0.55, 0.38, 0.16}, 1, {0.95, 0.8, 0.45});
    text_in_box(cr, kReconnectButtonText, k.x, ky, k.w, k.h, 22, {1, 1, 1}, false);
  }
  if (!screen.caption.empty()) {
    box(cr, 0, kH - 36, kW, 36, {0, 0, 0}, 0.7, {0, 0, 0});
    text_in_box(cr, screen.caption, 0, kH - 36, kW, 36, 18, {0.8, 0.9, 1}, false);
  }
}

}  // namespace

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface draw(const Screen& screen, int root) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                        &cairo_destroy);
  cairo_set_source_rgb(cr.get(), 0.08, 0.09, 0.11);
  cairo_paint(cr.get());
  for (int id : screen.all(root)) {
    if (!screen.shown(id) && root == 0) continue;
    // A page view shows its current page, a scroll view what lies within its frame.
    auto seen = screen.seen_through(id);
    if (!seen || seen->w <= 0 || seen->h <= 0) continue;
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), seen->x, kH - (seen->y + seen->h), seen->w, seen->h);
    cairo_clip(cr.get());
    draw_node(cr.get(), screen, *screen.node(id));
    cairo_restore(cr.get());
  }
  // The guide's pointers, over everything the layers draw: a frame round the guided object
  // with the step's description beside it.
  for (const ShownGuide& g : guides_shown(screen, root)) {
    Screen::Box b = screen.world_box(g.id);
    const double x = b.x, y = kH - (b.y + b.h);
    cairo_set_line_width(cr.get(), 4);
    cairo_rectangle(cr.get(), x - 4, y - 4, b.w + 8, b.h + 8);
    set(cr.get(), {1, 0.85, 0.1});
    cairo_stroke(cr.get());
    cairo_set_line_width(cr.get(), 2);
    if (g.text.empty()) continue;
    const double ty = kH - (g.box.y + g.box.h);
    box(cr.get(), g.box.x, ty, g.box.w, g.box.h, {0.2, 0.15, 0.0}, 0.9, {1, 0.85, 0.1});
    text_in_box(cr.get(), g.text, g.box.x, ty, g.box.w, g.box.h, 18, {1, 0.95, 0.6}, false);
  }
  if (root == 0) {
    for (const ShownToast& t : toasts_shown(screen)) {
      Rgb c = t.toast->kind == 1 ? Rgb{1, 0.35, 0.35} : Rgb{1, 0.9, 0.4};
      const double y = kH - (t.box.y + t.box.h);
      box(cr.get(), t.box.x, y, t.box.w, t.box.h, {0, 0, 0}, 0.6, {0, 0, 0});
      text_in_box(cr.get(), t.toast->text, t.box.x, y, t.box.w, t.box.h, 20, c, false);
    }
    draw_host_states(cr.get(), screen);
  }
  cairo_surface_flush(surface.get());
  return surface;
}

// The surface's pixels, straight (not premultiplied) RGBA rows.
std::vector<unsigned char> rgba_rows(cairo_surface_t* surface, int w, int h) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
  unsigned char* o = out.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, o += 4) {
      std::uint32_t p;
      std::memcpy(&p, data + static_cast<std::size_t>(y) * stride + 4 * x, 4);
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a == 0) {
        r = g = b = 0;
      } else if (a != 255) {  // most of a screen is opaque
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      o[0] = static_cast<unsigned char>(r);
      o[1] = static_cast<unsigned char>(g);
      o[2] = static_cast<unsigned char>(b);
      o[3] = static_cast<unsigned char>(a);
    }
  }
  return out;
}

void png_append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void png_flush_nothing(png_structp) {}

// The surface as PNG bytes; false when the encoder failed. Written here rather than by cairo's
// writer, which compresses at zlib's default level trying every row filter: that took half of
// what a session with pictures spent. The fastest level with one filter keeps every pixel and
// takes a fraction of the time, for files somewhat larger.
bool encode_png(cairo_surface_t* surface, std::string& out) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || w <= 0 || h <= 0) return false;
  const std::vector<unsigned char> rgba = rgba_rows(surface, w, h);
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    rows[y] = const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * w * 4);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Only plain data lives past this point: libpng's errors come back here by longjmp.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, &png_append, &png_flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<ShownToast> toasts_shown(const Screen& screen) {
  // The latest three, newest at the bottom, in a band over the screen's upper middle.
  std::vector<const Toast*> shown;
  const std::int64_t now_ms = screen.now_ms();
  for (const Toast& t : screen.toasts) {
    if (!t.held && t.on_screen(now_ms)) shown.push_back(&t);
  }
  std::vector<ShownToast> out;
  const std::size_t first = shown.size() > 3 ? shown.size() - 3 : 0;
  double top = 120;  // from the screen's top
  for (std::size_t i = first; i < shown.size(); ++i) {
    out.push_back(ShownToast{shown[i], Screen::Box{312, kH - top - 34, 400, 34}});
    top += 40;
  }
  return out;
}

namespace {

// Whether a finger put on the middle of the node reaches it, or what it is part of: a pointer
// on a control a window stands over would send the player's touch to the window.
bool under_finger(const Screen& screen, int id) {
  const Screen::Box b = screen.world_box(id);
  const Screen::Hit hit = screen.hit_test(b.x + b.w / 2, b.y + b.h / 2);
  using W = Screen::Hit::What;
  if (hit.what == W::Nothing || hit.what == W::Ground) return true;
  if (hit.what != W::Control && hit.what != W::EditBox && hit.what != W::Figure) return false;
  auto within = [&](int inner, int outer) {
    for (const Node* n = screen.node(inner); n; n = n->parent ? screen.node(n->parent) : nullptr) {
      if (n->id == outer) return true;
    }
    return false;
  };
  return within(hit.id, id) || within(id, hit.id);
}

}  // namespace

std::vector<ShownGuide> guides_shown(const Screen& screen, int root) {
  std::vector<ShownGuide> out;
  std::vector<Screen::Box> texts;
  bool texts_read = false;
  auto covers_text = [&](const Screen::Box& d) {
    if (!texts_read) {
      texts_read = true;
      for (int id : screen.all()) {
        const Node& n = *screen.node(id);
        if (n.kind == Kind::Layer || n.text.empty() || !screen.shown(id)) continue;
        auto seen = screen.seen_through(id);
        if (!seen || seen->w <= 0 || seen->h <= 0) continue;
        Screen::Box b = screen.world_box(id);
        texts.push_back(
            {std::min(b.x, b.x + b.w), std::min(b.y, b.y + b.h), std::abs(b.w), std::abs(b.h)});
      }
    }
    for (const Screen::Box& t : texts) {
      if (d.x < t.x + t.w && t.x < d.x + d.w && d.y < t.y + t.h && t.y < d.y + d.h) return true;
    }
    return false;
  };
  for (int id : screen.all(root)) {
    const Node& n = *screen.node(id);
    auto g = n.extra.find("guide");
    if (g == n.extra.end() || g->second.empty() || (root == 0 && !screen.shown(id))) continue;
    if (root == 0 && !under_finger(screen, id)) continue;
    ShownGuide shown{id, "", {}};
    const std::string& v = g->second;
    const auto open = v.find('"');
    const auto close = v.rfind('"');
    if (open != std::string::npos && close > open)
      shown.text = v.substr(open + 1, close - open - 1);
    const Screen::Box b = screen.world_box(id);
    const double w = 300, h = 30, gap = 10;
    auto on_screen = [&](double x, double y) {
      return Screen::Box{std::clamp(x, 0.0, kW - w), std::clamp(y, 0.0, kH - h), w, h};
    };
    // Above the object first, as the pointer reads best there; elsewhere beside it when the
    // description would cover what the screen says (a story's line under its next button).
    const Screen::Box tries[] = {
        on_screen(b.x + b.w / 2 - w / 2, b.y + b.h + gap),
        on_screen(b.x + b.w / 2 - w / 2, b.y - h - gap),
        on_screen(b.x + b.w + gap, b.y + b.h / 2 - h / 2),
        on_screen(b.x - w - gap, b.y + b.h / 2 - h / 2),
    };
    shown.box = b.y + b.h + gap + h <= kH ? tries[0] : tries[1];
    if (!shown.text.empty()) {
      for (const Screen::Box& t : tries) {
        if (!covers_text(t)) {
          shown.box = t;
          break;
        }
      }
    }
    out.push_back(std::move(shown));
  }
  return out;
}

bool write_png(const Screen& screen, const std::string& path, int root, std::string* error) {
  std::string bytes;
  bool encoded = false;
  {
    Surface surface = draw(screen, root);
    encoded = encode_png(surface.get(), bytes);
  }
  release_render_caches();
  if (!encoded) {
    if (error) *error = "the picture could not be encoded";
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string png_data(const Screen& screen) {
  std::string out;
  Surface surface = draw(screen, 0);
  if (!encode_png(surface.get(), out)) out.clear();
  return out;
}

void release_render_caches() {
  // Drop the font caches so that a leak checker sees a clean exit; the next drawing loads
  // them again.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace qm::headless
