// The screen's host operations: each one changes or reads the object tree.
#include <algorithm>
#include <cmath>

#include "headless/headless_host.h"
#include "headless/screen.h"

namespace qm::headless {

namespace {
constexpr double kFullW = 1024, kFullH = 768;
constexpr double kLineFactor = 1.25;  // line height of the headless font metrics

int utf8_count(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

class ScreenBinder {
 public:
  ScreenBinder(Screen& s, Host& h, HeadlessHost& o) : s_(s), h_(h), o_(o) {}

  void bind() {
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

 private:
  Node* n(int id) { return s_.mut(id); }
  int make(Kind k) { return s_.make(k); }

  // Label sizes follow the headless metrics; a rect label keeps its width and wraps.
  // A label wrapped in a box of width w (h 0: as high as the text).
  static void set_rect(Node& l, double w, double h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%gx%g", w, h);
    l.extra["rect"] = buf;
    l.rect_w = w;
    l.rect_h = h;
  }

  void size_label(Node& l) {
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

  static void place(Node& p, double x, double y, double ax, double ay) {
    p.x = x;
    p.y = y;
    p.anchor_x = ax;
    p.anchor_y = ay;
  }

  // Scene roots, masks and tip layers span the whole design screen from its corner.
  static void cover_screen(Node& p) {
    p.anchor_x = p.anchor_y = 0;
    p.w = kFullW;
    p.h = kFullH;
  }

  static void set_aligned_rect(Node& l, double w, double h, int ha, int va) {
    set_rect(l, w, h);
    l.extra["align"] = std::to_string(ha) + "/" + std::to_string(va);
  }

  void move_to(int id, double x, double y) {
    if (Node* p = n(id)) {
      p->x = x;
      p->y = y;
    }
  }

  // A sheet is listed once however often it is asked for.
  void note_loaded_plist(const std::string& plist) {
    auto& v = s_.loaded_plists;
    if (std::find(v.begin(), v.end(), plist) == v.end()) v.push_back(plist);
  }

  void set_picture(Node& p, const std::string& pic) {
    p.picture = pic;
    auto [w, h] = s_.picture_size(pic);
    p.w = w;
    p.h = h;
  }

  void bind_layers() {
    Host& h = h_;
    auto reset = [this](Layer l) { return [this, l] { s_.reset_layer(l); }; };
    h.CQMResetSceneLayer = reset(Layer::Scene);
    h.CQMResetCharLayer = reset(Layer::Char);
    h.CQMResetEffectLayer = reset(Layer::Effect);
    h.CQMResetUILayer = reset(Layer::UI);
    h.CQMResetMenuLayer = reset(Layer::Menu);
    h.CQMResetInterFaceLayer = reset(Layer::Interface);
    h.CQMResetMsgBoxLayer = reset(Layer::MsgBox);
    auto add = [this](Layer l) {
      return [this, l](int id) { s_.attach(s_.layer(l), id, {}, {}); };
    };
    h.CQMAddSpriteToSceneLayer = add(Layer::Scene);
    h.CQMAddSpriteToCharLayer = add(Layer::Char);
    h.CQMAddSpriteToEffectLayer = add(Layer::Effect);
    h.CQMAddSpriteToUILayer = add(Layer::UI);
    h.CQMAddSpriteToMenuLayer = add(Layer::Menu);
    h.CQMAddSpriteToInterFaceLayer = add(Layer::Interface);
    h.CQMAddSpriteToMsgBoxLayer = add(Layer::MsgBox);

    h.CQMCreateSceneBgPic = [this](const std::string& destructor) {
      int id = make(Kind::SceneRoot);
      Node& r = *n(id);
      cover_screen(r);
      if (!destructor.empty()) r.handlers["destructor"] = destructor;
      s_.attach(s_.layer(Layer::Interface), id, {}, {});
      return id;
    };
    h.CQMCreateSceneMask = [this](int id) {
      if (!n(id)) return;
      int m = make(Kind::Mask);
      Node& mask = *n(m);
      cover_screen(mask);
      s_.attach(id, m, -100, {});
      // Cover the whole screen wherever the parent stands.
      Screen::Box parent = s_.world_box(id);
      const Node& p = *n(id);
      double sx = p.scale_x == 0 ? 1 : p.scale_x, sy = p.scale_y == 0 ? 1 : p.scale_y;
      mask.x = -parent.x / sx;
      mask.y = -parent.y / sy;
    };
    h.CQMCreateScenePopBox = [this] {
      int id = make(Kind::PopBox);
      Node& p = *n(id);
      p.anchor_x = p.anchor_y = 0;
      return id;
    };
    h.CQMNewTouchCloseSprite = [this] {
      int id = make(Kind::TipLayer);
      Node& t = *n(id);
      cover_screen(t);
      return id;
    };
  }

  void bind_sprites() {
    Host& h = h_;
    h.CQMSpriteNew = [this](bool gray) {
      int id = make(Kind::Node);
      n(id)->gray = gray;
      return id;
    };
    h.CQMSpriteLoadFrame = [this](int id, const std::string& frame,
                                  std::optional<PictureRect> part) {
      Node* p = n(id);
      if (!p) return;
      if (p->kind == Kind::Node) p->kind = Kind::Picture;
      set_picture(*p, frame);
      if (part) {
        p->w = part->w;
        p->h = part->h;
        p->extra["rect"] = std::to_string(static_cast<int>(part->x)) + "," +
                           std::to_string(static_cast<int>(part->y)) + "," +
                           std::to_string(static_cast<int>(part->w)) + "," +
                           std::to_string(static_cast<int>(part->h));
      } else {
        p->extra.erase("rect");
      }
    };
    h.CQMSpriteLoadFrames = [this](int id, const std::string& pattern, int count) {
      Node* p = n(id);
      if (!p) return;
      if (p->kind == Kind::Node) p->kind = Kind::Picture;
      set_picture(*p, pattern);
      p->extra["frames"] = std::to_string(count);
    };
    h.CQMSpritePauseAt = [this](int id, int frame) {
      if (Node* p = n(id)) {
        if (frame != 0) {
          p->extra["frame"] = std::to_string(frame);
        } else {
          p->extra.erase("frame");
        }
        p->extra.erase("play");
      }
    };
    h.CQMSpritePlayWith = [this](int id, int first, int count) {
      if (Node* p = n(id)) p->extra["play"] = std::to_string(first) + "+" + std::to_string(count);
    };
    h.CQMSpritePictureCreate = [this](const std::string& src, double ax, double ay) {
      int id = make(Kind::Picture);
      Node& p = *n(id);
      set_picture(p, src);
      p.anchor_x = ax;
      p.anchor_y = ay;
      return id;
    };
    h.CQMCreateSpriteOnUIData = [this](double x, double y, double ax, double ay,
                                       const std::string& path, int touch, int drag, int visible) {
      int id = make(Kind::Picture);
      Node& p = *n(id);
      set_picture(p, path);
      place(p, x, y, ax, ay);
      p.touchable = touch != 0;
      if (drag != 0) p.extra["drag"] = "1";
      p.visible = visible != 0;
      return id;
    };
    h.CQMSpriteFlipX = [this](int id, bool f) {
      if (Node* p = n(id)) p->flip_x = f;
    };
    h.CQMSpriteFlipY = [this](int id, bool f) {
      if (Node* p = n(id)) p->flip_y = f;
    };
    h.CQMSetSpriteGray = [this](int id, bool g) {
      if (Node* p = n(id)) p->gray = g;
    };
    h.CQMSpriteAlignZero = [this](int id) {
      if (Node* p = n(id)) p->anchor_x = p->anchor_y = 0;
    };
    h.CQMSetSpriteAnchorPoint = [this](int id, double ax, double ay) {
      if (Node* p = n(id)) {
        p->anchor_x = ax;
        p->anchor_y = ay;
      }
    };
    h.CQMSpriteAnchor = [this](int id) {
      Node* p = n(id);
      return p ? Point{p->anchor_x, p->anchor_y} : Point{};
    };
    auto move = [this](int id, double x, double y) { move_to(id, x, y); };
    h.CQMSetSpritePosition = move;
    h.CQMSpriteSetPostion = move;
    h.CQMSetSpritePos = move;
    h.CQMGetSpritePosition = [this](int id) {
      Node* p = n(id);
      return p ? Point{p->x, p->y} : Point{};
    };
    h.CQMGetSpriteWorldPostion = [this](int id) {
      Node* p = n(id);
      if (!p) return Point{};
      Screen::Box b = s_.world_box(id);
      return Point{b.x + p->anchor_x * b.w, b.y + p->anchor_y * b.h};
    };
    auto size = [this](int id) {
      Node* p = n(id);
      return p ? Point{p->w, p->h} : Point{};
    };
    h.CQMSpriteGetSize = size;
    h.CQMGetSpriteConSize = size;
    h.CQMGetSpriteConSizeW = [this](int id) { return n(id) ? n(id)->w : 0.0; };
    h.CQMGetSpriteConSizeH = [this](int id) { return n(id) ? n(id)->h : 0.0; };
    h.CQMSpriteWidth = [this](int id) { return n(id) ? n(id)->w : 0.0; };
    h.CQMSpriteHeight = [this](int id) { return n(id) ? n(id)->h : 0.0; };
    h.CQMSpriteSetContentSize = [this](int id, double w, double hh) {
      if (Node* p = n(id)) {
        p->w = w;
        p->h = hh;
      }
    };
    h.CMQSpriteGetScale = [this](int id) { return n(id) ? n(id)->scale_x : 1.0; };
    auto scale = [this](int id, double s) {
      if (Node* p = n(id)) p->scale_x = p->scale_y = s;
    };
    h.CQMSpriteSetScale = scale;
    h.CQMSetSpriteScale = scale;
    h.CQMSetSpriteScaleX = [this](int id, double s) {
      if (Node* p = n(id)) p->scale_x = s;
    };
    h.CQMSetSpriteScaleY = [this](int id, double s) {
      if (Node* p = n(id)) p->scale_y = s;
    };
    auto visible = [this](int id, int v) {
      if (Node* p = n(id)) p->visible = v != 0;
    };
    h.CQMSpriteVisible = visible;
    h.CQMSetSpriteVisible = visible;
    h.CQMSpriteTouchable = [this](int id, int t) {
      if (Node* p = n(id)) p->touchable = t != 0;
    };
    h.CQMSpriteSetTag = [this](int id, int tag) {
      if (Node* p = n(id)) p->tag = tag;
    };
    h.CQMSpriteGetTag = [this](int id) {
      Node* p = n(id);
      return p && p->tag ? *p->tag : -1;
    };
    h.CQMSpriteReSetZorder = [this](int id, int z) {
      if (Node* p = n(id)) p->z = z;
    };
    h.CQMAddSpriteToSprite = [this](int parent, int child, std::optional<int> z,
                                    std::optional<int> tag) { s_.attach(parent, child, z, tag); };
    h.CQMSpriteAddChild = [this](int parent, int child) { s_.attach(parent, child, {}, {}); };
    h.CQMSpriteSetParent = [this](int id, std::optional<int> parent) {
      if (!n(id)) return;
      if (parent) {
        s_.attach(*parent, id, {}, {});
      } else {
        s_.detach(id);
      }
    };
    h.CQMGetChildByTag = [this](int parent, int tag) {
      Node* p = n(parent);
      if (!p) return 0;
      for (int c : p->children) {
        if (n(c)->tag == tag) return c;
      }
      return 0;
    };
    auto del = [this](int id) { s_.remove(id); };
    h.CQMDelSprite = del;
    h.CQMSpriteDelete = del;
    h.CQMRemoveChildFromParent = del;
    h.CQMRemoveAllChild = [this](int id) { s_.remove_children(id); };
    h.CQMRemoveChildByTag = [this](int id, int tag) {
      Node* p = n(id);
      if (!p) return;
      for (int c : p->children) {
        if (n(c)->tag == tag) {
          s_.remove(c);
          return;
        }
      }
    };
    h.CQMsetScriptDestructor = [this](int id, const std::string& name) {
      if (Node* p = n(id)) p->handlers["destructor"] = name;
    };
    h.CQMScreenWidth = [this] { return o_.host.CQMWinSize().x; };
    h.CQMScreenHeight = [this] { return o_.host.CQMWinSize().y; };
  }

  void bind_buttons() {
    Host& h = h_;
    h.CQMButtonNew = [this](const std::string& src, int states, const std::string& handler) {
      int id = make(Kind::Button);
      Node& b = *n(id);
      set_picture(b, src);
      if (states != 1) b.extra["states"] = std::to_string(states);
      if (!handler.empty()) b.handlers["touch"] = handler;
      return id;
    };
    h.CQMCreateNewButton = [this](const std::string& handler, const std::string& normal,
                                  const std::string& pressed, const std::string& disabled) {
      int id = make(Kind::Button);
      Node& b = *n(id);
      set_picture(b, normal);
      if (!pressed.empty() && pressed != normal) b.extra["pressed"] = pressed;
      if (!disabled.empty() && disabled != normal) b.extra["disabledPic"] = disabled;
      if (!handler.empty()) b.handlers["touch"] = handler;
      return id;
    };
    h.CQMSetNewButtonClickModel = [this](int id, int model) {
      if (Node* b = n(id)) b->extra["clickModel"] = std::to_string(model);
    };
    h.CQMSetNewButtonClickScale = [this](int id, double scale) {
      if (Node* b = n(id)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", scale);
        b->extra["clickScale"] = buf;
      }
    };
    h.CQMButtonEnable = [this](int id, int flag) {
      if (Node* b = n(id)) b->enabled = flag == 0;
    };
    h.CQMSetButtonCheckOpacity = [this](int id, bool check) {
      if (Node* b = n(id)) b->extra["checkOpacity"] = check ? "1" : "0";
    };
    h.CQMSetNewButtonAnPic = [this](int id, const std::string& normal, const std::string&,
                                    const std::string&) {
      if (Node* b = n(id)) b->extra["second"] = normal;
    };
    h.CQMSetNewButtonIndex = [this](int id, int state) {
      if (Node* b = n(id)) b->extra["state"] = std::to_string(state);
    };
    h.CQMSetNewButtonChangeState = [this](int id) {
      if (Node* b = n(id)) b->extra["state"] = b->extra["state"] == "2" ? "1" : "2";
    };
    h.CQMGetNewButtonCurrentState = [this](int id) {
      Node* b = n(id);
      if (!b) return 1;
      auto it = b->extra.find("state");
      return it == b->extra.end() ? 1 : std::stoi(it->second);
    };
    h.CQMCreateCell = [this](const std::string& picture, const std::string& handler) {
      int id = make(Kind::Cell);
      Node& c = *n(id);
      set_picture(c, picture);
      if (!handler.empty()) c.handlers["touch"] = handler;
      return id;
    };
    auto cell_handler = [this](const char* role) {
      return [this, role](int id, const std::string& name) {
        if (Node* c = n(id)) c->handlers[role] = name;
      };
    };
    h.CQMSetCellMoveCall = cell_handler("drop");
    h.CQMSetCellMoveOutCall = cell_handler("move_out");
    h.CQMSetCellMovePickUPCall = cell_handler("pick_up");
    h.CQMSetCellAllowMove = [this](int id, bool allow) {
      if (Node* c = n(id)) c->extra["move"] = allow ? "1" : "0";
    };
    h.CQMSetCellAllowLongTouch = [this](int id, bool allow) {
      if (Node* c = n(id)) c->extra["longTouch"] = allow ? "1" : "0";
    };
    h.CQMSetCellTarget = [this](int cell, int target) {
      if (n(cell) && n(target)) s_.cell_targets[cell].push_back(target);
    };
    h.CQMSetCellMoveScene = [this](int cell, int scene) {
      if (Node* c = n(cell)) c->extra["move_scene"] = std::to_string(scene);
    };
  }

  void bind_frames() {
    Host& h = h_;
    h.CQMCreateNineSliceSpriteWithFrameName = [this](double x, double y, double ax, double ay,
                                                     double w, double hh,
                                                     const std::string& frame) {
      int id = make(Kind::NineSlice);
      Node& f = *n(id);
      f.picture = frame;
      place(f, x, y, ax, ay);
      f.w = w;
      f.h = hh;
      return id;
    };
    h.CQMCreateProgressBar = [this](const std::string& picture, double w, double l, double m,
                                    double r) {
      int id = make(Kind::ProgressBar);
      Node& b = *n(id);
      set_picture(b, picture);
      b.w = w;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g/%g/%g", l, m, r);
      b.extra["caps"] = buf;
      return id;
    };
    h.CQMProgressBarSetPercent = [this](int id, double f) {
      if (Node* b = n(id)) b->percent = std::clamp(f, 0.0, 1.0);
    };
  }

  int new_label(const std::string& text, const std::string& font, double size, int colour,
                Kind kind = Kind::Label) {
    int id = make(kind);
    Node& l = *n(id);
    l.text = text;
    l.font = font;
    l.font_size = size;
    l.colour = colour;
    return id;
  }

  static std::string clock_text(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buf;
  }

  void bind_labels() {
    Host& h = h_;
    h.CQMQMLabelTFFCreate = [this](const std::string& text, const std::string& font, double size,
                                   int colour, double x, double y, int, double ax, double ay) {
      int id = new_label(text, font, size, colour);
      Node& l = *n(id);
      place(l, x, y, ax, ay);
      size_label(l);
      return id;
    };
    h.CQMCreateQMLabelTTFWithRect = [this](const std::string& text, const std::string& font,
                                           double size, double w, double hh, int ha, int va,
                                           int colour, double x, double y, double ax, double ay) {
      int id = new_label(text, font, size, colour);
      Node& l = *n(id);
      place(l, x, y, ax, ay);
      set_aligned_rect(l, w, hh, ha, va);
      size_label(l);
      return id;
    };
    h.CQMQMLabelTFFSetString = [this](int id, const std::string& text) {
      Node* l = n(id);
      if (!l) return;
      l->text = text;
      if (l->kind == Kind::Label) size_label(*l);
    };
    h.CQMSetQMLabelTFFColor = [this](int id, int colour) {
      if (Node* l = n(id)) l->colour = colour;
    };
    h.CQMQMLabelTFFenableInvertedShadow = [this](int id, double size, int colour) {
      if (Node* l = n(id)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%g/#%06X", size, colour & 0xFFFFFF);
        l->extra["shadow"] = buf;
      }
    };
    h.CQMQMLabelTFFGetWidth = [this](int id) { return n(id) ? n(id)->w : 0.0; };
    h.CQMQMLabelTFFGetHeight = [this](int id) { return n(id) ? n(id)->h : 0.0; };
    h.CQMCreateLabelInSprite = [this](int parent, const std::string& text, const std::string& font,
                                      double size, int colour, double x, double y, int tag,
                                      double ax, double ay) {
      int id = new_label(text, font, size, colour);
      Node& l = *n(id);
      place(l, x, y, ax, ay);
      size_label(l);
      s_.attach(parent, id, {}, tag);
      return id;
    };
    h.CQMCreateLabelRectInSprite = [this](int parent, const std::string& text,
                                          const std::string& font, double size, int colour,
                                          double x, double y, double w, double hh, int ha, int va,
                                          double ax, double ay, int tag) {
      int id = new_label(text, font, size, colour);
      Node& l = *n(id);
      place(l, x, y, ax, ay);
      set_aligned_rect(l, w, hh, ha, va);
      size_label(l);
      s_.attach(parent, id, {}, tag);
      return id;
    };
    h.CQMLabelCalculateSizeOfUtf8 = [](const std::string& text) { return utf8_count(text); };
    h.CQMLabelTimerTTF = [this](int seconds, const std::string& font, double size, int colour,
                                int format, bool count, std::optional<int> at,
                                const std::string& handler) {
      int id = new_label(clock_text(seconds), font, size, colour, Kind::TimerLabel);
      Node& l = *n(id);
      l.seconds = seconds;
      l.w = Screen::text_width(l.text, size);
      l.h = size * kLineFactor;
      l.extra["format"] = std::to_string(format);
      if (!count) l.extra["count"] = "0";
      if (at && !handler.empty()) {
        l.callback_at = at;
        l.handlers["timer"] = handler;
      }
      return id;
    };
    h.CQMLabelTimerResetTime = [this](int id, int seconds, int format, bool) {
      Node* l = n(id);
      if (!l || l->kind != Kind::TimerLabel) return;
      l->seconds = seconds;
      l->text = clock_text(seconds);
      l->extra["format"] = std::to_string(format);
      l->extra.erase("stopped");
    };
    h.CQMStopLabelTimer = [this](int id) {
      if (Node* l = n(id)) l->extra["stopped"] = "1";
    };
  }

  void bind_edit_and_lists() {
    Host& h = h_;
    h.CQMCreateEditBox = [this](double w, double hh, int max, const std::string& frame) {
      int id = make(Kind::EditBox);
      Node& e = *n(id);
      e.picture = frame;
      e.w = w;
      e.h = hh;
      e.extra["max"] = std::to_string(max);
      return id;
    };
    h.CQMSetEditboxinputMode = [this](int id, int mode) {
      if (Node* e = n(id)) e->extra["mode"] = std::to_string(mode);
    };
    h.CQMSetEditboxinputFlag = [this](int id, int flag) {
      if (Node* e = n(id)) e->extra["inputFlag"] = std::to_string(flag);
    };
    h.CQMsetEditBoxEndCallBack = [this](int id, const std::string& handler) {
      if (Node* e = n(id)) e->handlers["edit_end"] = handler;
    };
    h.CQMSetEditboxContent = [this](int id, const std::string& text) {
      if (Node* e = n(id)) e->text = text;
    };
    h.CQMGetEditboxContent = [this](int id) { return n(id) ? n(id)->text : std::string(); };
    h.CQMSetEditboxPosition = [this](int id, double x, double y) { move_to(id, x, y); };

    h.CQMCreateUISlide = [this](double w, double hh, bool sx, bool sy, int flag) {
      int id = make(Kind::Slide);
      Node& v = *n(id);
      v.anchor_x = v.anchor_y = 0;
      v.w = w;
      v.h = hh;
      v.extra["scroll"] = std::string(sx ? "x" : "") + (sy ? "y" : "");
      v.extra["interface"] = std::to_string(flag);
      return id;
    };
    h.CQMSetUISlideChildMove = [this](int id, bool move) {
      if (Node* v = n(id)) v->extra["childMove"] = move ? "1" : "0";
    };
    h.CQMUISlideAddChild = [this](int view, int child) { s_.attach(view, child, {}, {}); };
    h.CQMsetUISlideRect = [this](int view, double l, double r, double t, double b) {
      if (Node* v = n(view)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%g/%g/%g/%g", l, r, t, b);
        v->extra["reach"] = buf;
      }
    };
    h.CQMgetUISlidePositionY = [this](int view) {
      Node* v = n(view);
      if (!v) return 0.0;
      auto it = v->extra.find("offsetY");
      return it == v->extra.end() ? 0.0 : std::stod(it->second);
    };
    h.CQMsetUISlidePositionY = [this](int view, double y) {
      if (Node* v = n(view)) v->extra["offsetY"] = std::to_string(y);
    };
    h.CQMCreateScrollPageView = [this](int parent, int pages, double w, double hh, double pw,
                                       bool flag, double x, double y) {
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
      v.extra["page"] = "1";
      s_.attach(parent, id, {}, {});
      return id;
    };
    h.CQMAddChildToScrollPage = [this](int view, int child, int page) {
      s_.attach(view, child, {}, {});
      if (Node* c = n(child)) c->extra["onPage"] = std::to_string(page);
    };
    h.CQMSetPageIndex = [this](int view, bool shown, std::optional<int> offset) {
      if (Node* v = n(view)) {
        v->extra["indicator"] = shown ? "1" : "0";
        if (offset) v->extra["indicatorOffset"] = std::to_string(*offset);
      }
    };
    h.CQMGetScrollCurPage = [this](int view) {
      Node* v = n(view);
      return v ? std::stoi(v->extra["page"]) : 0;
    };
    h.CQMSetScrollCurPage = [this](int view, int page) {
      if (Node* v = n(view)) v->extra["page"] = std::to_string(page);
    };
    h.CQMSetScrollPageChildMove = [this](int view, bool move) {
      if (Node* v = n(view)) v->extra["childMove"] = move ? "1" : "0";
    };
    h.CQMSetLoadChildToPage = [this](int view, const std::string& handler) {
      if (Node* v = n(view)) v->handlers["page"] = handler;
    };
    h.CQMSetScrollStopMoveCallBack = [this](int view, const std::string& handler) {
      if (Node* v = n(view)) v->handlers["scroll_stop"] = handler;
    };
  }

  int new_box(const std::string& text, int type, const std::string& handler) {
    int id = make(Kind::MsgBox);
    Node& b = *n(id);
    b.text = text;
    b.box_type = type;
    Point c = o_.host.CQMWinCenter.bound() ? o_.host.CQMWinCenter() : Point{512, 384};
    b.x = c.x;
    b.y = c.y;
    b.w = 420;
    b.h = 260;
    b.z = 99999;
    if (!handler.empty()) b.handlers["box"] = handler;
    s_.attach(s_.layer(Layer::MsgBox), id, {}, {});
    return id;
  }

  void bind_boxes() {
    Host& h = h_;
    h.CQMMsgTextCreateWithString = [this](const std::string& text, std::optional<int> kind,
                                          int hold) {
      s_.toasts.push_back(Toast{text, kind, hold == 0, o_.tick_ms});
    };
    h.CQMMsgTextPlayHoldingArray = [this] {
      for (Toast& t : s_.toasts) {
        if (t.held) t.shown_ms = o_.tick_ms;
        t.held = false;
      }
    };
    h.CQMMsgBoxCreateWithString = [this](const std::string& text, int type,
                                         const std::string& handler) {
      return new_box(text, type, handler);
    };
    h.CQMMsgBoxCreateWithStringExtra = [this](const std::string& text, int type,
                                              const std::string& handler, const std::string& font,
                                              double size, int colour) {
      int id = new_box(text, type, handler);
      Node& b = *n(id);
      b.font = font;
      b.font_size = size;
      b.colour = colour;
      return id;
    };
    h.CQMCreateCheckMsgBox = [this](const std::string& text, int type, const std::string& handler,
                                    const std::string& key, int checkType) {
      int id = new_box(text, type, handler);
      Node& b = *n(id);
      b.check_key = key;
      b.extra["checkType"] = std::to_string(checkType);
      return id;
    };
    h.CQMCreateMarketDropDownBox = [this](const std::string& handler) {
      int id = make(Kind::TipLayer);
      Node& t = *n(id);
      cover_screen(t);
      if (!handler.empty()) t.handlers["close"] = handler;
      return id;
    };
    h.CQMTipsSetIsBlock = [this](int id, int block) {
      if (Node* t = n(id)) t->extra["block"] = std::to_string(block);
    };
  }

  void bind_effects() {
    Host& h = h_;
    h.CQMUIMsgEffectNew = [this](int kind) { s_.msg_effects.push_back(kind); };
    h.CQMPlayLevelUpEffectQueue = [this](int key) { s_.level_up_effects.push_back(key); };
    h.CQMPlayQuestEffectQueue = [this](int key) { s_.quest_effects.push_back(key); };
    h.CQMBackToUIButton = [this](int id, double x, double y, const std::string& handler) {
      Node* p = n(id);
      if (!p) return;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g,%g", x, y);
      p->extra["flyTo"] = buf;
      p->handlers["end"] = handler;
    };
    h.CQMDelayLoad = [this](int parent, const std::string& picture, double x, double y, double ax,
                            double ay) {
      int id = make(Kind::Effect);
      Node& e = *n(id);
      set_picture(e, picture);
      place(e, x, y, ax, ay);
      s_.attach(parent, id, {}, {});
      return id;
    };
    h.CQMDelayCall = [this](int node, double seconds, const std::string& handler) {
      s_.delays.push_back(
          DelayedCall{node, o_.tick_ms + static_cast<std::int64_t>(seconds * 1000), handler});
    };
    auto repeat = [this](const char* what) {
      return [this, what](int id, double seconds, int times, const std::string& handler) {
        Node* p = n(id);
        if (!p) return;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%gx%d", seconds, times);
        p->extra[what] = buf;
        p->handlers["end"] = handler;
      };
    };
    h.CQMAnimateRepeat = repeat("animate");
    h.CQMRotateRepeat = repeat("rotate");
    h.CQMSpriteMoveTo = [this](int id, double x, double y, double) {
      // No animation here: the node stands where the move ends.
      move_to(id, x, y);
    };
    h.CQMSpriteStopAllAction = [](int) {};
    h.CQMPlayOnceAndRemove = [this](int id, int first, int count, double) {
      if (Node* p = n(id))
        p->extra["play_once"] = std::to_string(first) + "+" + std::to_string(count);
    };
    h.CQMCreateCharPowerShowEff = [this](const std::string& builder) {
      int id = make(Kind::Effect);
      Node& e = *n(id);
      e.handlers["builder"] = builder;
      s_.attach(s_.layer(Layer::MsgBox), id, {}, {});
      return id;
    };
    h.CQMCreateCharPowerShowEffCallBack = [this](int id) { s_.remove(id); };
    h.CQMSetJumpNumBmpValue = [this](int id, std::int64_t v) {
      if (Node* p = n(id)) p->extra["target"] = std::to_string(v);
    };
    h.CQMSetJumpNumStopCall = [this](int id, const std::string& handler) {
      if (Node* p = n(id)) p->handlers["end"] = handler;
    };
  }

  static void keep(std::map<std::string, int>& counts, const std::string& path, int d) {
    int& c = counts[path];
    c += d;
    if (c <= 0) counts.erase(path);
  }

  void bind_media() {
    Host& h = h_;
    h.CQMaddSpriteFramesWithFile = [this](const std::string& plist) { note_loaded_plist(plist); };
    h.CQMremoveSpriteFramesFromFile = [this](const std::string& plist) {
      auto& v = s_.loaded_plists;
      v.erase(std::remove(v.begin(), v.end(), plist), v.end());
    };
    h.CQMaddRetainPlist = [this](const std::string& p) { keep(s_.retained_plists, p, 1); };
    h.CQMdeleteRetainPlist = [this](const std::string& p) { keep(s_.retained_plists, p, -1); };
    h.CQMaddRetainImage = [this](const std::string& p) { keep(s_.retained_images, p, 1); };
    h.CQMdeleteReatainImage = [this](const std::string& p) { keep(s_.retained_images, p, -1); };

    h.CQMinitLoadingData = [this] {
      s_.loading_images.clear();
      s_.loading_plists.clear();
    };
    h.CQMNeedLoadingAddImage = [this](const std::string& p) { s_.loading_images.push_back(p); };
    h.CQMNeedLoadingAddSpriteFramesWithFile = [this](const std::string& p) {
      s_.loading_plists.push_back(p);
      note_loaded_plist(p);
    };
    h.CQMstartLoading = [this](const std::string& handler, int kind) {
      s_.loading = true;
      s_.loading_handler = handler;
      s_.loading_kind = kind;
      o_.loading_view_open = true;
    };

    h.CQMplayBgSound = [this](const std::string& path) { s_.music.push_back(path); };
    h.CQMplayEffect = [this](const std::string& path) {
      s_.effects.push_back(path);
      return static_cast<int>(s_.effects.size());
    };
    h.CQMSetBGSoundIsPlay = [this](int on) { s_.music_on = on != 0; };
    h.CQMSetEffectIsPlay = [this](int on) { s_.effects_on = on != 0; };

    h.CQMgetRandNum = [this](int low, int high) {
      if (low > high) std::swap(low, high);
      if (!s_.forced_random.empty()) {
        int v = s_.forced_random.front();
        s_.forced_random.pop_front();
        return std::clamp(v, low, high);
      }
      return std::uniform_int_distribution<int>(low, high)(s_.rng);
    };

    // The confirmation times; the persistent store may bind these again after us.
    h.CQMGetNextTime = [this](const std::string& key) -> std::int64_t {
      auto it = s_.next_times.find(key);
      return it == s_.next_times.end() ? 0 : it->second;
    };
    h.CQMSetInterDataForKey = [this](const std::string& key, std::int64_t v) {
      s_.next_times[key] = v;
    };
  }

  Screen& s_;
  Host& h_;
  HeadlessHost& o_;
};

Screen::~Screen() = default;

void Screen::bind(Host& host, HeadlessHost& owner) {
  binder_ = std::make_shared<ScreenBinder>(*this, host, owner);
  binder_->bind();
}

}  // namespace qm::headless
