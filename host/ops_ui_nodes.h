// Host operations of on-screen objects: plain nodes and pictures, their place, size, look and
// children, the seven layers and screen roots, buttons and draggable cells, nine-slice frames
// and progress bars.
//
// UI object ids are positive whole numbers the host hands out; 0 names no object. Positions are
// design points in the parent's space (origin bottom-left, y up); anchors are fractions of the
// object's own size. Removing an object removes its children; the host then runs the destructor
// handler registered on each of them.
#pragma once

#include <optional>
#include <string>

#include "host/ops_core.h"

namespace qm {

// A part of a picture, in the picture's pixels.
struct PictureRect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct SpriteOps : virtual OpFamily {
  // An empty node, or a picture holder when a frame is loaded into it; gray draws it grey.
  HostOp<int(bool gray)> CQMSpriteNew{"CQMSpriteNew", this};
  // Shows the named picture or sprite frame; with a rectangle only that part of it.
  HostOp<void(int id, const std::string& frame, std::optional<PictureRect> part)>
      CQMSpriteLoadFrame{"CQMSpriteLoadFrame", this};
  // Loads count frames named by pattern (one "%d"-style field) as the node's animation.
  HostOp<void(int id, const std::string& pattern, int count)> CQMSpriteLoadFrames{
      "CQMSpriteLoadFrames", this};
  HostOp<void(int id, int frame)> CQMSpritePauseAt{"CQMSpritePauseAt", this};
  HostOp<void(int id, int firstFrame, int count)> CQMSpritePlayWith{"CQMSpritePlayWith", this};
  // A picture with its anchor, not yet added anywhere.
  HostOp<int(const std::string& src, double anchorX, double anchorY)> CQMSpritePictureCreate{
      "CQMSpritePictureCreate", this};
  // A sprite of the table-driven builder: picture, anchor, place, touch, drag and visibility.
  HostOp<int(double x, double y, double anchorX, double anchorY, const std::string& path,
             int enableTouch, int enableDrag, int visible)>
      CQMCreateSpriteOnUIData{"CQMCreateSpriteOnUIData", this};
  HostOp<void(int id, bool flip)> CQMSpriteFlipX{"CQMSpriteFlipX", this};
  HostOp<void(int id, bool flip)> CQMSpriteFlipY{"CQMSpriteFlipY", this};
  HostOp<void(int id, bool gray)> CQMSetSpriteGray{"CQMSetSpriteGray", this};
  // Anchor (0, 0): the position is then the bottom-left corner.
  HostOp<void(int id)> CQMSpriteAlignZero{"CQMSpriteAlignZero", this};

  HostOp<void(int id, double anchorX, double anchorY)> CQMSetSpriteAnchorPoint{
      "CQMSetSpriteAnchorPoint", this};
  HostOp<Point(int id)> CQMSpriteAnchor{"CQMSpriteAnchor", this};
  // Three names for one move, as the screens use them.
  HostOp<void(int id, double x, double y)> CQMSetSpritePosition{"CQMSetSpritePosition", this};
  HostOp<void(int id, double x, double y)> CQMSpriteSetPostion{"CQMSpriteSetPostion", this};
  HostOp<void(int id, double x, double y)> CQMSetSpritePos{"CQMSetSpritePos", this};
  HostOp<Point(int id)> CQMGetSpritePosition{"CQMGetSpritePosition", this};
  // Position in screen (design) space, through every parent.
  HostOp<Point(int id)> CQMGetSpriteWorldPostion{"CQMGetSpriteWorldPostion", this};

  // Unscaled content size: x = width, y = height.
  HostOp<Point(int id)> CQMSpriteGetSize{"CQMSpriteGetSize", this};
  HostOp<Point(int id)> CQMGetSpriteConSize{"CQMGetSpriteConSize", this};
  HostOp<double(int id)> CQMGetSpriteConSizeW{"CQMGetSpriteConSizeW", this};
  HostOp<double(int id)> CQMGetSpriteConSizeH{"CQMGetSpriteConSizeH", this};
  HostOp<double(int id)> CQMSpriteWidth{"CQMSpriteWidth", this};
  HostOp<double(int id)> CQMSpriteHeight{"CQMSpriteHeight", this};
  HostOp<void(int id, double w, double h)> CQMSpriteSetContentSize{"CQMSpriteSetContentSize", this};

  HostOp<double(int id)> CMQSpriteGetScale{"CMQSpriteGetScale", this};
  HostOp<void(int id, double scale)> CQMSpriteSetScale{"CQMSpriteSetScale", this};
  HostOp<void(int id, double scale)> CQMSetSpriteScale{"CQMSetSpriteScale", this};
  HostOp<void(int id, double scale)> CQMSetSpriteScaleX{"CQMSetSpriteScaleX", this};
  HostOp<void(int id, double scale)> CQMSetSpriteScaleY{"CQMSetSpriteScaleY", this};

  // visible: 0 hides, any other value shows.
  HostOp<void(int id, int visible)> CQMSpriteVisible{"CQMSpriteVisible", this};
  HostOp<void(int id, int visible)> CQMSetSpriteVisible{"CQMSetSpriteVisible", this};
  HostOp<void(int id, int touchable)> CQMSpriteTouchable{"CQMSpriteTouchable", this};
  HostOp<void(int id, int tag)> CQMSpriteSetTag{"CQMSpriteSetTag", this};
  HostOp<int(int id)> CQMSpriteGetTag{"CQMSpriteGetTag", this};
  HostOp<void(int id, int zorder)> CQMSpriteReSetZorder{"CQMSpriteReSetZorder", this};

  // Children. Without a z-order the child goes in at 0; the tag only when given.
  HostOp<void(int parent, int child, std::optional<int> zorder, std::optional<int> tag)>
      CQMAddSpriteToSprite{"CQMAddSpriteToSprite", this};
  HostOp<void(int parent, int child)> CQMSpriteAddChild{"CQMSpriteAddChild", this};
  // Moves id under parent keeping its place; without a parent it is detached (kept alive).
  HostOp<void(int id, std::optional<int> parent)> CQMSpriteSetParent{"CQMSpriteSetParent", this};
  HostOp<int(int parent, int tag)> CQMGetChildByTag{"CQMGetChildByTag", this};  // 0: none

  // Removal frees the object with all its children.
  HostOp<void(int id)> CQMDelSprite{"CQMDelSprite", this};
  HostOp<void(int id)> CQMSpriteDelete{"CQMSpriteDelete", this};
  HostOp<void(int id)> CQMRemoveChildFromParent{"CQMRemoveChildFromParent", this};
  HostOp<void(int id)> CQMRemoveAllChild{"CQMRemoveAllChild", this};
  HostOp<void(int id, int tag)> CQMRemoveChildByTag{"CQMRemoveChildByTag", this};
  // The handler called with the object's id when the object is freed.
  HostOp<void(int id, const std::string& handler)> CQMsetScriptDestructor{"CQMsetScriptDestructor",
                                                                          this};

  // Size of the visible window in design units.
  HostOp<double()> CQMScreenWidth{"CQMScreenWidth", this};
  HostOp<double()> CQMScreenHeight{"CQMScreenHeight", this};
};

// The seven layers, bottom to top, and the roots the host builds for screens.
struct ScreenRootOps : virtual OpFamily {
  HostOp<void(int id)> CQMAddSpriteToSceneLayer{"CQMAddSpriteToSceneLayer", this};
  HostOp<void(int id)> CQMAddSpriteToCharLayer{"CQMAddSpriteToCharLayer", this};
  HostOp<void(int id)> CQMAddSpriteToEffectLayer{"CQMAddSpriteToEffectLayer", this};
  HostOp<void(int id)> CQMAddSpriteToUILayer{"CQMAddSpriteToUILayer", this};
  HostOp<void(int id)> CQMAddSpriteToMenuLayer{"CQMAddSpriteToMenuLayer", this};
  HostOp<void(int id)> CQMAddSpriteToInterFaceLayer{"CQMAddSpriteToInterFaceLayer", this};
  HostOp<void(int id)> CQMAddSpriteToMsgBoxLayer{"CQMAddSpriteToMsgBoxLayer", this};
  // A full-screen root the host shows itself; the handler is its destructor.
  HostOp<int(const std::string& destructor)> CQMCreateSceneBgPic{"CQMCreateSceneBgPic", this};
  // A dark mask behind the node (added to it at z-order -100) that swallows touches.
  HostOp<void(int id)> CQMCreateSceneMask{"CQMCreateSceneMask", this};
  // An empty pop-up node.
  HostOp<int()> CQMCreateScenePopBox{"CQMCreateScenePopBox", this};
  // A full-screen node that the host removes at the first touch.
  HostOp<int()> CQMNewTouchCloseSprite{"CQMNewTouchCloseSprite", this};
};

struct ButtonOps : virtual OpFamily {
  // One picture name; with 2 or 3 states it holds one number field the host fills with the
  // state number. A touch calls handler(buttonId).
  HostOp<int(const std::string& src, int stateCount, const std::string& handler)> CQMButtonNew{
      "CQMButtonNew", this};
  HostOp<int(const std::string& handler, const std::string& normal, const std::string& pressed,
             const std::string& disabled)>
      CQMCreateNewButton{"CQMCreateNewButton", this};
  HostOp<void(int id, int model)> CQMSetNewButtonClickModel{"CQMSetNewButtonClickModel", this};
  HostOp<void(int id, double scale)> CQMSetNewButtonClickScale{"CQMSetNewButtonClickScale", this};
  // flag 0 makes the button usable, 1 not usable.
  HostOp<void(int id, int flag)> CQMButtonEnable{"CQMButtonEnable", this};
  // The button reacts only where its picture is not transparent.
  HostOp<void(int id, bool check)> CQMSetButtonCheckOpacity{"CQMSetButtonCheckOpacity", this};
  // A second picture set of a new-style button, the shown set (1 or 2), and a flip between them.
  HostOp<void(int id, const std::string& normal, const std::string& pressed,
              const std::string& disabled)>
      CQMSetNewButtonAnPic{"CQMSetNewButtonAnPic", this};
  HostOp<void(int id, int state)> CQMSetNewButtonIndex{"CQMSetNewButtonIndex", this};
  HostOp<void(int id)> CQMSetNewButtonChangeState{"CQMSetNewButtonChangeState", this};
  HostOp<int(int id)> CQMGetNewButtonCurrentState{"CQMGetNewButtonCurrentState", this};

  // Draggable cells: touch handler(cellId); drop handler(cellId, targetId); move-out
  // handler(cellId); pick-up handler(cellId, dragCopyId).
  HostOp<int(const std::string& picture, const std::string& handler)> CQMCreateCell{"CQMCreateCell",
                                                                                    this};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMoveCall{"CQMSetCellMoveCall", this};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMoveOutCall{"CQMSetCellMoveOutCall",
                                                                         this};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMovePickUPCall{
      "CQMSetCellMovePickUPCall", this};
  HostOp<void(int id, bool allow)> CQMSetCellAllowMove{"CQMSetCellAllowMove", this};
  HostOp<void(int id, bool allow)> CQMSetCellAllowLongTouch{"CQMSetCellAllowLongTouch", this};
  HostOp<void(int cell, int target)> CQMSetCellTarget{"CQMSetCellTarget", this};
  // The node over which the moving copy is drawn.
  HostOp<void(int cell, int scene)> CQMSetCellMoveScene{"CQMSetCellMoveScene", this};
};

struct FrameOps : virtual OpFamily {
  HostOp<int(double x, double y, double anchorX, double anchorY, double w, double h,
             const std::string& frame)>
      CQMCreateNineSliceSpriteWithFrameName{"CQMCreateNineSliceSpriteWithFrameName", this};
  // A bar stretched to width w from a picture with a left cap, a middle and a right cap.
  HostOp<int(const std::string& picture, double w, double leftCap, double middle, double rightCap)>
      CQMCreateProgressBar{"CQMCreateProgressBar", this};
  HostOp<void(int id, double fraction)> CQMProgressBarSetPercent{"CQMProgressBarSetPercent", this};
};

}  // namespace qm
