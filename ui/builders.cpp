// The shared builders: pictures, frames, buttons, cells, labels, countdowns, scroll views,
// removal, and the quality frame and colour of items.
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {
// Returns a reference, either to the caller's own string or to the static default, so the result
// must not be kept beyond the argument's life. The builders use it within a single host call.
const std::string& font_or_default(const std::string& font) {
  static const std::string kArial = "Arial";
  return font.empty() ? kArial : font;
}
}  // namespace

// Without a parent the node is left unattached and the caller has to place it in the tree by the
// id. An empty zorder or tag is passed on as it is, leaving the choice to the host.
void Ui::add_to_parent(int id, UiId parent, std::optional<int> zorder, std::optional<int> tag) {
  if (!parent) return;
  L.host.CQMAddSpriteToSprite(*parent, id, zorder, tag);
}

// A picture is a sprite with one loaded frame, held at frame 0. The flips are touched only when
// asked for.
int Ui::_uiCreatePicture(const std::string& src, UiId parent, double anchorX, double anchorY,
                         double x, double y, int zorder, bool gray, std::optional<int> tag,
                         bool flipX, bool flipY) {
  Host& h = L.host;
  int id = h.CQMSpriteNew(gray);
  h.CQMSpriteLoadFrame(id, src, std::nullopt);
  h.CQMSpritePauseAt(id, 0);
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSetSpritePosition(id, x, y);
  add_to_parent(id, parent, zorder, tag);
  if (flipX) h.CQMSpriteFlipX(id, true);
  if (flipY) h.CQMSpriteFlipY(id, true);
  return id;
}

// x and y place the anchor, not a corner: with anchor (0, 1) they give the top-left corner, as
// _uiCreatePopBox uses it.
int Ui::_uiCreateScale9Sprite(double x, double y, double anchorX, double anchorY, double w,
                              double h, const std::string& frameName, UiId parent, int zorder) {
  int id = L.host.CQMCreateNineSliceSpriteWithFrameName(x, y, anchorX, anchorY, w, h, frameName);
  add_to_parent(id, parent, zorder, std::nullopt);
  return id;
}

// Returns the outer node and the frame inside it. The node is what hangs on the parent; without a
// parent the whole box is built but not attached.
UiPair Ui::_uiCreatePopBox(double w, double h, UiId parent, const std::string& frameName) {
  Host& host = L.host;
  int node = host.CQMCreateScenePopBox();
  // Origin and zero anchor make the node's coordinates match the design screen's, which the
  // frame's position below relies on.
  host.CQMSetSpritePosition(node, 0, 0);
  host.CQMSetSpriteAnchorPoint(node, 0, 0);
  // The frame's top-left corner so that the frame is centred on the design screen's centre.
  int frame = _uiCreateScale9Sprite(512 - w / 2, 384 + h / 2, 0, 1, w, h, frameName, node);
  // The high z-order puts the box above siblings of lower order. For w 400 and h 300 the frame's
  // top-left corner is at 512 - 200 = 312 and 384 + 150 = 534.
  add_to_parent(node, parent, 99999, std::nullopt);
  return {node, frame};
}

// The overlay becomes a child of the button, so it moves with it. The returned id is the button's;
// the overlay's is not handed out.
int Ui::_creatUi_Button(const std::string& src, const std::string& overlay, UiId parent,
                        const std::string& handlerName, double anchorX, double anchorY, double x,
                        double y, std::optional<int> zorder, int stateCount) {
  Host& h = L.host;
  int id = h.CQMButtonNew(src, stateCount, handlerName);
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSpriteSetPostion(id, x, y);
  if (!overlay.empty()) {
    // The middle is taken from the button's content size: 80 x 40 puts the overlay's centre at
    // (40, 20). The button must therefore exist with its picture first.
    Point size = h.CQMGetSpriteConSize(id);
    _uiCreatePicture(overlay, id, 0.5, 0.5, size.x / 2, size.y / 2);
  }
  add_to_parent(id, parent, zorder, std::nullopt);
  return id;
}

// An empty pressed or disabled picture falls back to the normal one, so a button with one picture
// needs only that name. Without clickScale the host's own setting stays.
int Ui::_creatUi_NewButton(const std::string& normal, const std::string& pressed,
                           const std::string& disabled, UiId parent, const std::string& handlerName,
                           double anchorX, double anchorY, double x, double y, int clickModel,
                           std::optional<double> clickScale) {
  Host& h = L.host;
  int id = h.CQMCreateNewButton(handlerName, normal, pressed.empty() ? normal : pressed,
                                disabled.empty() ? normal : disabled);
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSpriteSetPostion(id, x, y);
  add_to_parent(id, parent, std::nullopt, std::nullopt);
  h.CQMSetNewButtonClickModel(id, clickModel);
  if (clickScale) h.CQMSetNewButtonClickScale(id, *clickScale);
  return id;
}

// Built on a host cell. Drop, move-out and pick-up handlers are registered only when named, and
// naming them does not make the cell movable: that takes allowMove.
int Ui::_uiCreateDraggingButton(const std::string& picture, UiId parent,
                                const std::string& handlerName, const std::string& dropHandler,
                                const std::string& moveOutHandler, double x, double y,
                                double anchorX, double anchorY, std::optional<int> zorder,
                                bool allowMove, bool longTouch, const std::string& pickUpHandler) {
  Host& h = L.host;
  int id = h.CQMCreateCell(picture, handlerName);
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSpriteSetPostion(id, x, y);
  if (!dropHandler.empty()) h.CQMSetCellMoveCall(id, dropHandler);
  if (!moveOutHandler.empty()) h.CQMSetCellMoveOutCall(id, moveOutHandler);
  if (!pickUpHandler.empty()) h.CQMSetCellMovePickUPCall(id, pickUpHandler);
  add_to_parent(id, parent, zorder, std::nullopt);
  if (allowMove) h.CQMSetCellAllowMove(id, true);
  if (longTouch) h.CQMSetCellAllowLongTouch(id, true);
  return id;
}

// Both ids are needed; if either is missing the cell's target stays as it was.
void Ui::_uiSetDraggingTarget(UiId cellId, UiId targetId) {
  if (!cellId || !targetId) return;
  L.host.CQMSetCellTarget(*cellId, *targetId);
}

// The shadow is added after the label exists, with the default size and colour of
// _uiSetQMLabelTFFShadow. For another shadow, pass false and call that method with the id.
int Ui::_uiCreateQMLabelTTF(UiId parent, const std::string& text, const std::string& font,
                            double size, int colour, double x, double y, double anchorX,
                            double anchorY, bool shadow, std::optional<int> zorder) {
  int id = L.host.CQMQMLabelTFFCreate(text, font_or_default(font), size, colour, x, y, 1, anchorX,
                                      anchorY);
  add_to_parent(id, parent, zorder, std::nullopt);
  if (shadow) _uiSetQMLabelTFFShadow(id);
  return id;
}

// The variant for text laid out in a w by h box, with hAlign and vAlign handed to the host. It
// takes no z-order, so the parent's default applies.
int Ui::_uiCreateQMLabelTTFWithRect(UiId parent, const std::string& text, const std::string& font,
                                    double size, double w, double h, int hAlign, int vAlign,
                                    int colour, double x, double y, double anchorX, double anchorY,
                                    bool shadow) {
  int id = L.host.CQMCreateQMLabelTTFWithRect(text, font_or_default(font), size, w, h, hAlign,
                                              vAlign, colour, x, y, anchorX, anchorY);
  add_to_parent(id, parent, std::nullopt, std::nullopt);
  if (shadow) _uiSetQMLabelTFFShadow(id);
  return id;
}

// A missing id is ignored here and in the colour and shadow setters, so callers may pass the id of
// a label they did not create.
void Ui::_uiSetQMLabelTTFString(UiId id, const std::string& text) {
  if (id) L.host.CQMQMLabelTFFSetString(*id, text);
}

void Ui::_uiSetQMLabelTTFColor(UiId id, int colour) {
  if (id) L.host.CQMSetQMLabelTFFColor(*id, colour);
}

void Ui::_uiSetQMLabelTFFShadow(UiId id, double size, int colour) {
  if (id) L.host.CQMQMLabelTFFenableInvertedShadow(*id, size, colour);
}

// 0 for a missing label, so a sum of widths in a layout still comes out right.
double Ui::_uiGetQMLabelTTFWidth(UiId id) {
  return id ? L.host.CQMQMLabelTFFGetWidth(*id) : 0;
}

double Ui::_uiGetQMLabelTTFHeight(UiId id) {
  return id ? L.host.CQMQMLabelTFFGetHeight(*id) : 0;
}

// Builds a countdown label. The callback needs both a moment and a handler name; if one is missing
// neither is passed on, and the label runs without calling anything.
int Ui::_uiCreateTimerLabelTTF(int seconds, const std::string& font, double size, int colour,
                               int formatCode, bool countFlag, double x, double y, double anchorX,
                               double anchorY, UiId parent, std::optional<int> callbackAt,
                               const std::string& handlerName, std::optional<int> tag) {
  Host& h = L.host;
  bool callback = callbackAt.has_value() && !handlerName.empty();
  int id = h.CQMLabelTimerTTF(seconds, font_or_default(font), size, colour, formatCode, countFlag,
                              callback ? callbackAt : std::nullopt,
                              callback ? handlerName : std::string());
  // Anchor and position are set afterwards because the host's timer call takes neither.
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSetSpritePosition(id, x, y);
  // A tag is handed over together with an explicit z-order of 0; without one both are left to the
  // host. _uiRemoveChildByTag can then take the label away by parent and tag.
  if (tag) {
    add_to_parent(id, parent, 0, tag);
  } else {
    add_to_parent(id, parent, std::nullopt, std::nullopt);
  }
  return id;
}

// w and h size the view itself; what lies inside is added with _uiSlideAddChild and bounded with
// _uiSlideSetRect. Child movement is left at the host's setting unless childMove is true.
int Ui::_uiCreateUiSlide(UiId parent, double x, double y, double anchorX, double anchorY, double w,
                         double h, bool scrollX, bool scrollY, int interfaceFlag, bool childMove) {
  Host& host = L.host;
  int id = host.CQMCreateUISlide(w, h, scrollX, scrollY, interfaceFlag);
  host.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  host.CQMSetSpritePosition(id, x, y);
  add_to_parent(id, parent, std::nullopt, std::nullopt);
  if (childMove) host.CQMSetUISlideChildMove(id, true);
  return id;
}

// Does nothing unless both ids are present, and logs nothing, unlike the removal methods.
void Ui::_uiSlideAddChild(UiId viewId, UiId childId) {
  if (viewId && childId) L.host.CQMUISlideAddChild(*viewId, *childId);
}

void Ui::_uiSlideSetRect(UiId viewId, double left, double right, double top, double bottom) {
  if (viewId) L.host.CQMsetUISlideRect(*viewId, left, right, top, bottom);
}

// A missing id is logged and otherwise ignored, so removing something that was never built does no
// harm to the caller's flow.
void Ui::_uiRemoveFromParent(UiId id) {
  if (!id) {
    L.debug("要移除的项目id为空");
    return;
  }
  L.host.CQMRemoveChildFromParent(*id);
}

void Ui::_uiRemoveAllChildren(UiId id) {
  if (!id) {
    L.debug("要清空的项目id为空");
    return;
  }
  L.host.CQMRemoveAllChild(*id);
}

// A missing tag is treated like a missing id and gives the same log line, so the message alone
// does not tell which was absent.
void Ui::_uiRemoveChildByTag(UiId id, std::optional<int> tag) {
  if (!id || !tag) {
    L.debug("要清空的项目id为空");
    return;
  }
  L.host.CQMRemoveChildByTag(*id, *tag);
}

// Only the node itself is required. An empty parentId is passed to the host unchanged.
void Ui::_uiSetSpriteParent(UiId id, UiId parentId) {
  if (!id) {
    L.debug("要设置父节点的项目id为空");
    return;
  }
  L.host.CQMSpriteSetParent(*id, parentId);
}

// Colours are 0xRRGGBB. A missing quality counts as 0 and falls to white, as do 1 and values above
// 6.
int Ui::quality_colour(std::optional<int> quality) {
  switch (quality.value_or(0)) {
    case 2:
      return 0x63FF2D;
    case 3:
      return 0x15D0FF;
    case 4:
      return 0xC045FF;
    case 5:
      return 0xFFBA00;
    case 6:
      return 0xFF4343;
    default:
      return 0xFFFFFF;
  }
}

std::string Ui::quality_frame(std::optional<int> quality) {
  int q = quality.value_or(0);
  // Quality 3 gives "itemBox_ItemquaBox_3.png"; a missing quality, 0 or 6 gives the frame of 1.
  // Quality 6 thus has a colour of its own but no frame.
  if (q < 1 || q > 5) q = 1;  // there are frames for 1 to 5 only
  return "itemBox_ItemquaBox_" + std::to_string(q) + ".png";
}

// Draws over the middle of node and returns the frame's id; the extra icon's id is not returned,
// so a caller that must remove both has to go through the node.
int Ui::QMDrawItemQualityBox(std::int64_t itemId, int node, bool gray) {
  std::optional<int> q = neighbours.getStaticDataQuality(itemId);
  // quality_frame would fall back to 1 by itself; the check here is what gets the bad item id into
  // the log.
  if (!q || *q < 1 || *q > 5) {
    L.debug("道具品质填错了！" + std::to_string(itemId));
    q = 1;
  }
  Point size = L.host.CQMGetSpriteConSize(node);
  // An item without a row gets only the frame. A single space in add counts as empty, so no icon
  // path is built from it.
  if (const ResItemRow* row = resourceConf_item(itemId);
      row && !row->add.empty() && row->add != " ") {
    _uiCreatePicture("res/icon/" + row->add + ".png", node, 0.5, 0.5, size.x / 2, size.y / 2, 0,
                     gray);
  }
  // Added after the icon at the same z-order of 0, so the order of the two calls matters. gray
  // applies to both.
  return _uiCreatePicture(quality_frame(q), node, 0.5, 0.5, size.x / 2, size.y / 2, 0, gray);
}

// Not limited to 5 as the frame is: an item of quality 6 gets its own colour here, while
// QMDrawItemQualityBox logs it and draws frame 1.
int Ui::QMGetItemQualityColor(std::int64_t itemId) {
  std::optional<int> q = neighbours.getStaticDataQuality(itemId);
  return quality_colour(q);
}

}  // namespace qm
