// The screen's sprite and screen-root operations: nodes and pictures, their place, size, look
// and children, the seven layers and the roots the host builds for screens.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "headless/screen_bind.h"

namespace qm::headless {

// Binds the operations on the seven layers, the screen roots and masks, and the general ones on
// nodes. An operation finds its node by id, changes its fields directly, and leaves attaching,
// detaching and removing to the Screen. Where several host names mean the same thing they share
// one lambda, so a change to it reaches each of those names. The menu layer differs from the
// others in that its reset also calls the logic.
void ScreenBinder::bind_layers() {
  Host& h = h_;
  auto reset = [this](Layer l) { return [this, l] { s_.reset_layer(l); }; };
  on(h.CQMResetSceneLayer, reset(Layer::Scene));
  on(h.CQMResetCharLayer, reset(Layer::Char));
  on(h.CQMResetEffectLayer, reset(Layer::Effect));
  on(h.CQMResetUILayer, reset(Layer::UI));
  // The host tells the logic each time it resets the menu layer, where the main screen stands.
  on(h.CQMResetMenuLayer, [this] {
    s_.reset_layer(Layer::Menu);
    // Called after the reset, so the logic finds the layer already reset when it adds to it.
    if (s_.owner_) s_.owner_->call("dealWithResetMenuLayer");
  });
  on(h.CQMResetInterFaceLayer, reset(Layer::Interface));
  on(h.CQMResetMsgBoxLayer, reset(Layer::MsgBox));
  // The layer's id is asked for at each call, not when the operation is bound.
  auto to_layer = [this](Layer l) { return [this, l](int id) { add(s_.layer(l), id, {}, {}); }; };
  on(h.CQMAddSpriteToSceneLayer, to_layer(Layer::Scene));
  on(h.CQMAddSpriteToCharLayer, to_layer(Layer::Char));
  on(h.CQMAddSpriteToEffectLayer, to_layer(Layer::Effect));
  on(h.CQMAddSpriteToUILayer, to_layer(Layer::UI));
  on(h.CQMAddSpriteToMenuLayer, to_layer(Layer::Menu));
  on(h.CQMAddSpriteToInterFaceLayer, to_layer(Layer::Interface));
  on(h.CQMAddSpriteToMsgBoxLayer, to_layer(Layer::MsgBox));
  on(h.CQMCreateSceneBgPic, [this](const std::string& destructor) {
    int id = make(Kind::SceneRoot);
    Node& r = *n(id);
    cover_screen(r);
    if (!destructor.empty()) r.handlers["destructor"] = destructor;
    add(s_.layer(Layer::Interface), id, {}, {});
    return id;
  });
  on(h.CQMCreateSceneMask, [this](int id) {
    // Checked before the mask is made, so that a missing parent leaves no stray mask behind.
    if (!n(id)) return;
    int m = make(Kind::Mask);
    Node& mask = *n(m);
    cover_screen(mask);
    add(id, m, -100, {});
    // Cover the whole screen wherever the parent stands.
    Screen::Box parent = s_.world_box(id);
    const Node& p = *n(id);
    // A scale of 0 is taken as 1 to keep the divisions below defined.
    double sx = p.scale_x == 0 ? 1 : p.scale_x, sy = p.scale_y == 0 ? 1 : p.scale_y;
    // The mask's place is in the parent's own scaled units, hence the division. A parent whose box
    // starts at x 100 with scale 2 gets a mask at -50, which comes out at -100 and so lands on the
    // screen's edge.
    mask.x = -parent.x / sx;
    mask.y = -parent.y / sy;
  });
  on(h.CQMCreateScenePopBox, [this] {
    int id = make(Kind::PopBox);
    Node& p = *n(id);
    p.anchor_x = p.anchor_y = 0;
    return id;
  });
  on(h.CQMNewTouchCloseSprite, [this] {
    int id = make(Kind::TipLayer);
    Node& t = *n(id);
    cover_screen(t);
    return id;
  });
}

void ScreenBinder::bind_sprites() {
  Host& h = h_;
  on(h.CQMSpriteNew, [this](bool gray) {
    int id = make(Kind::Node);
    n(id)->gray = gray;
    return id;
  });
  on(h.CQMSpriteLoadFrame,
     [this](int id, const std::string& frame, std::optional<PictureRect> part) {
       Node* p = n(id);
       if (!p) return;
       // Only a plain node turns into a picture; a button or cell given a new frame keeps its
       // kind.
       if (p->kind == Kind::Node) p->kind = Kind::Picture;
       // Must come before the part is applied, because it sets the size and the unsized mark from
       // the whole picture.
       set_picture(*p, frame);
       if (part) {
         p->w = part->w;
         p->h = part->h;
         // A part brings its own size, so told_size can answer even when the picture's size is
         // unknown.
         p->unsized = false;
         // The text holds whole numbers, fractions cut off, while w and h keep the exact values.
         p->extra["rect"] = std::to_string(static_cast<int>(part->x)) + "," +
                            std::to_string(static_cast<int>(part->y)) + "," +
                            std::to_string(static_cast<int>(part->w)) + "," +
                            std::to_string(static_cast<int>(part->h));
       } else {
         // Loading without a part clears the rectangle left by an earlier load.
         p->extra.erase("rect");
       }
     });
  on(h.CQMSpriteLoadFrames, [this](int id, const std::string& pattern, int count) {
    Node* p = n(id);
    if (!p) return;
    if (p->kind == Kind::Node) p->kind = Kind::Picture;
    // The pattern itself is stored as the picture, so the node's size is whatever is known under
    // that name.
    set_picture(*p, pattern);
    // The animate repeat reads this count to work out how long a round lasts.
    p->extra["frames"] = std::to_string(count);
  });
  on(h.CQMSpritePauseAt, [this](int id, int frame) {
    if (Node* p = n(id)) {
      // Frame 0 is stored as no key at all. Pausing also drops any range set by CQMSpritePlayWith.
      if (frame != 0) {
        p->extra["frame"] = std::to_string(frame);
      } else {
        p->extra.erase("frame");
      }
      p->extra.erase("play");
    }
  });
  on(h.CQMSpritePlayWith, [this](int id, int first, int count) {
    // First frame and count, not first and last: first 2 with count 6 gives "2+6".
    if (Node* p = n(id)) p->extra["play"] = std::to_string(first) + "+" + std::to_string(count);
  });
  on(h.CQMSpritePictureCreate, [this](const std::string& src, double ax, double ay) {
    int id = make(Kind::Picture);
    Node& p = *n(id);
    set_picture(p, src);
    p.anchor_x = ax;
    p.anchor_y = ay;
    return id;
  });
  on(h.CQMCreateSpriteOnUIData, [this](double x, double y, double ax, double ay,
                                       const std::string& path, int touch, int drag, int visible) {
    int id = make(Kind::Picture);
    Node& p = *n(id);
    set_picture(p, path);
    place(p, x, y, ax, ay);
    p.touchable = touch != 0;
    if (drag != 0) p.extra["drag"] = "1";
    p.visible = visible != 0;
    return id;
  });
  on(h.CQMSpriteFlipX, [this](int id, bool f) {
    if (Node* p = n(id)) p->flip_x = f;
  });
  on(h.CQMSpriteFlipY, [this](int id, bool f) {
    if (Node* p = n(id)) p->flip_y = f;
  });
  on(h.CQMSetSpriteGray, [this](int id, bool g) {
    if (Node* p = n(id)) p->gray = g;
  });
  on(h.CQMSpriteAlignZero, [this](int id) {
    if (Node* p = n(id)) p->anchor_x = p->anchor_y = 0;
  });
  on(h.CQMSetSpriteAnchorPoint, [this](int id, double ax, double ay) {
    if (Node* p = n(id)) {
      p->anchor_x = ax;
      p->anchor_y = ay;
    }
  });
  on(h.CQMSpriteAnchor, [this](int id) {
    Node* p = n(id);
    return p ? Point{p->anchor_x, p->anchor_y} : Point{};
  });
  auto move = [this](int id, double x, double y) { move_to(id, x, y); };
  on(h.CQMSetSpritePosition, move);
  on(h.CQMSpriteSetPostion, move);
  on(h.CQMSetSpritePos, move);
  on(h.CQMGetSpritePosition, [this](int id) {
    Node* p = n(id);
    return p ? Point{p->x, p->y} : Point{};
  });
  on(h.CQMGetSpriteWorldPostion, [this](int id) {
    Node* p = n(id);
    if (!p) return Point{};
    Screen::Box b = s_.world_box(id);
    // Gives where the anchor point stands, not the box's corner: a box at x 100, 40 wide, with
    // anchor 0.5 gives 120.
    return Point{b.x + p->anchor_x * b.w, b.y + p->anchor_y * b.h};
  });
  // Size questions go through told_size, so a picture of unknown size answers zero and is logged
  // the first time it is asked about.
  auto size = [this](int id) { return told_size(id); };
  auto width = [this](int id) { return told_size(id).x; };
  auto height = [this](int id) { return told_size(id).y; };
  on(h.CQMSpriteGetSize, size);
  on(h.CQMGetSpriteConSize, size);
  on(h.CQMGetSpriteConSizeW, width);
  on(h.CQMGetSpriteConSizeH, height);
  on(h.CQMSpriteWidth, width);
  on(h.CQMSpriteHeight, height);
  on(h.CQMSpriteSetContentSize, [this](int id, double w, double hh) {
    if (Node* p = n(id)) {
      p->w = w;
      p->h = hh;
      // A size set by hand counts as known, so later questions get it instead of zero.
      p->unsized = false;
    }
  });
  // Answers with the horizontal scale alone, even when the vertical one was set apart from it; a
  // missing node gives 1.
  on(h.CMQSpriteGetScale, [this](int id) { return n(id) ? n(id)->scale_x : 1.0; });
  auto scale = [this](int id, double s) {
    if (Node* p = n(id)) p->scale_x = p->scale_y = s;
  };
  on(h.CQMSpriteSetScale, scale);
  on(h.CQMSetSpriteScale, scale);
  on(h.CQMSetSpriteScaleX, [this](int id, double s) {
    if (Node* p = n(id)) p->scale_x = s;
  });
  on(h.CQMSetSpriteScaleY, [this](int id, double s) {
    if (Node* p = n(id)) p->scale_y = s;
  });
  auto visible = [this](int id, int v) {
    Node* p = n(id);
    // Setting the value it already has returns early, so the tree change is noted only for a real
    // switch.
    if (!p || p->visible == (v != 0)) return;
    p->visible = v != 0;
    s_.note_tree_change();
  };
  on(h.CQMSpriteVisible, visible);
  on(h.CQMSetSpriteVisible, visible);
  on(h.CQMSpriteTouchable, [this](int id, int t) {
    if (Node* p = n(id)) p->touchable = t != 0;
  });
  on(h.CQMSpriteSetTag, [this](int id, int tag) {
    if (Node* p = n(id)) p->tag = tag;
  });
  on(h.CQMSpriteGetTag, [this](int id) {
    Node* p = n(id);
    // -1 stands for a node without a tag as well as for a missing node.
    return p && p->tag ? *p->tag : -1;
  });
  on(h.CQMSpriteReSetZorder, [this](int id, int z) {
    if (Node* p = n(id)) p->z = z;
  });
  on(h.CQMAddSpriteToSprite, [this](int parent, int child, std::optional<int> z,
                                    std::optional<int> tag) { add(parent, child, z, tag); });
  on(h.CQMSpriteAddChild, [this](int parent, int child) { add(parent, child, {}, {}); });
  on(h.CQMSpriteSetParent, [this](int id, std::optional<int> parent) {
    // The node is checked first, so a bad id is logged whether or not a parent is given. With no
    // parent the node is detached, not removed.
    if (!n(id)) return;
    if (parent) {
      add(*parent, id, {}, {});
    } else {
      s_.detach(id);
    }
  });
  on(h.CQMGetChildByTag, [this](int parent, int tag) {
    Node* p = n(parent);
    if (!p) return 0;
    // Looks at direct children only and gives the first match, or 0 when there is none. An
    // untagged child matches no number, because an empty optional never equals a value.
    for (int c : p->children) {
      if (n(c)->tag == tag) return c;
    }
    return 0;
  });
  // CQMRemoveChildFromParent shares this, so it removes the node itself, unlike CQMSpriteSetParent
  // without a parent.
  auto del = [this](int id) {
    if (n(id)) s_.remove(id);
  };
  on(h.CQMDelSprite, del);
  on(h.CQMSpriteDelete, del);
  on(h.CQMRemoveChildFromParent, del);
  on(h.CQMRemoveAllChild, [this](int id) {
    if (n(id)) s_.remove_children(id);
  });
  on(h.CQMRemoveChildByTag, [this](int id, int tag) {
    Node* p = n(id);
    if (!p) return;
    for (int c : p->children) {
      if (n(c)->tag == tag) {
        s_.remove(c);
        // Removing the child changes the list being walked, so the loop must not go on. Further
        // children with the same tag stay.
        return;
      }
    }
  });
  on(h.CQMsetScriptDestructor, [this](int id, const std::string& name) {
    if (Node* p = n(id)) p->handlers["destructor"] = name;
  });
  // Asked of the host at each call, whereas cover_screen uses the fixed design size.
  on(h.CQMScreenWidth, [this] { return o_.host.CQMWinSize().x; });
  on(h.CQMScreenHeight, [this] { return o_.host.CQMWinSize().y; });
}

}  // namespace qm::headless
