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

struct SpriteOps {
  // An empty node, or a picture holder when a frame is loaded into it; gray draws it grey.
  HostOp<int(bool gray)> CQMSpriteNew{"CQMSpriteNew"};
  // Shows the named picture or sprite frame; with a rectangle only that part of it.
  HostOp<void(int id, const std::string& frame, std::optional<PictureRect> part)>
      CQMSpriteLoadFrame{"CQMSpriteLoadFrame"};
  // Loads count frames named by pattern (one "%d"-style field) as the node's animation.
  HostOp<void(int id, const std::string& pattern, int count)> CQMSpriteLoadFrames{
      "CQMSpriteLoadFrames"};
  HostOp<void(int id, int frame)> CQMSpritePauseAt{"CQMSpritePauseAt"};
  HostOp<void(int id, int firstFrame, int count)> CQMSpritePlayWith{"CQMSpritePlayWith"};
  // A picture with its anchor, not yet added anywhere.
  HostOp<int(const std::string& src, double anchorX, double anchorY)> CQMSpritePictureCreate{
      "CQMSpritePictureCreate"};
  // A sprite of the table-driven builder: picture, anchor, place, touch, drag and visibility.
  HostOp<int(double x, double y, double anchorX, double anchorY, const std::string& path,
             int enableTouch, int enableDrag, int visible)>
      CQMCreateSpriteOnUIData{"CQMCreateSpriteOnUIData"};
  HostOp<void(int id, bool flip)> CQMSpriteFlipX{"CQMSpriteFlipX"};
  HostOp<void(int id, bool flip)> CQMSpriteFlipY{"CQMSpriteFlipY"};
  HostOp<void(int id, bool gray)> CQMSetSpriteGray{"CQMSetSpriteGray"};
  // Anchor (0, 0): the position is then the bottom-left corner.
  HostOp<void(int id)> CQMSpriteAlignZero{"CQMSpriteAlignZero"};

  HostOp<void(int id, double anchorX, double anchorY)> CQMSetSpriteAnchorPoint{
      "CQMSetSpriteAnchorPoint"};
  HostOp<Point(int id)> CQMSpriteAnchor{"CQMSpriteAnchor"};
  // Three names for one move, as the screens use them.
  HostOp<void(int id, double x, double y)> CQMSetSpritePosition{"CQMSetSpritePosition"};
  HostOp<void(int id, double x, double y)> CQMSpriteSetPostion{"CQMSpriteSetPostion"};
  HostOp<void(int id, double x, double y)> CQMSetSpritePos{"CQMSetSpritePos"};
  HostOp<Point(int id)> CQMGetSpritePosition{"CQMGetSpritePosition"};
  // Position in screen (design) space, through every parent.
  HostOp<Point(int id)> CQMGetSpriteWorldPostion{"CQMGetSpriteWorldPostion"};

  // Unscaled content size: x = width, y = height.
  HostOp<Point(int id)> CQMSpriteGetSize{"CQMSpriteGetSize"};
  HostOp<Point(int id)> CQMGetSpriteConSize{"CQMGetSpriteConSize"};
  HostOp<double(int id)> CQMGetSpriteConSizeW{"CQMGetSpriteConSizeW"};
  HostOp<double(int id)> CQMGetSpriteConSizeH{"CQMGetSpriteConSizeH"};
  HostOp<double(int id)> CQMSpriteWidth{"CQMSpriteWidth"};
  HostOp<double(int id)> CQMSpriteHeight{"CQMSpriteHeight"};
  HostOp<void(int id, double w, double h)> CQMSpriteSetContentSize{"CQMSpriteSetContentSize"};

  HostOp<double(int id)> CMQSpriteGetScale{"CMQSpriteGetScale"};
  HostOp<void(int id, double scale)> CQMSpriteSetScale{"CQMSpriteSetScale"};
  HostOp<void(int id, double scale)> CQMSetSpriteScale{"CQMSetSpriteScale"};
  HostOp<void(int id, double scale)> CQMSetSpriteScaleX{"CQMSetSpriteScaleX"};
  HostOp<void(int id, double scale)> CQMSetSpriteScaleY{"CQMSetSpriteScaleY"};

  // visible: 0 hides, any other value shows.
  HostOp<void(int id, int visible)> CQMSpriteVisible{"CQMSpriteVisible"};
  HostOp<void(int id, int visible)> CQMSetSpriteVisible{"CQMSetSpriteVisible"};
  HostOp<void(int id, int touchable)> CQMSpriteTouchable{"CQMSpriteTouchable"};
  HostOp<void(int id, int tag)> CQMSpriteSetTag{"CQMSpriteSetTag"};
  HostOp<int(int id)> CQMSpriteGetTag{"CQMSpriteGetTag"};
  HostOp<void(int id, int zorder)> CQMSpriteReSetZorder{"CQMSpriteReSetZorder"};

  // Children. Without a z-order the child goes in at 0; the tag only when given.
  HostOp<void(int parent, int child, std::optional<int> zorder, std::optional<int> tag)>
      CQMAddSpriteToSprite{"CQMAddSpriteToSprite"};
  HostOp<void(int parent, int child)> CQMSpriteAddChild{"CQMSpriteAddChild"};
  // Moves id under parent keeping its place; without a parent it is detached (kept alive).
  HostOp<void(int id, std::optional<int> parent)> CQMSpriteSetParent{"CQMSpriteSetParent"};
  HostOp<int(int parent, int tag)> CQMGetChildByTag{"CQMGetChildByTag"};  // 0: none

  // Removal frees the object with all its children.
  HostOp<void(int id)> CQMDelSprite{"CQMDelSprite"};
  HostOp<void(int id)> CQMSpriteDelete{"CQMSpriteDelete"};
  HostOp<void(int id)> CQMRemoveChildFromParent{"CQMRemoveChildFromParent"};
  HostOp<void(int id)> CQMRemoveAllChild{"CQMRemoveAllChild"};
  HostOp<void(int id, int tag)> CQMRemoveChildByTag{"CQMRemoveChildByTag"};
  // The handler called with the object's id when the object is freed.
  HostOp<void(int id, const std::string& handler)> CQMsetScriptDestructor{"CQMsetScriptDestructor"};

  // Size of the visible window in design units.
  HostOp<double()> CQMScreenWidth{"CQMScreenWidth"};
  HostOp<double()> CQMScreenHeight{"CQMScreenHeight"};
};

// The seven layers, bottom to top, and the roots the host builds for screens.
struct ScreenRootOps {
  HostOp<void(int id)> CQMAddSpriteToSceneLayer{"CQMAddSpriteToSceneLayer"};
  HostOp<void(int id)> CQMAddSpriteToCharLayer{"CQMAddSpriteToCharLayer"};
  HostOp<void(int id)> CQMAddSpriteToEffectLayer{"CQMAddSpriteToEffectLayer"};
  HostOp<void(int id)> CQMAddSpriteToUILayer{"CQMAddSpriteToUILayer"};
  HostOp<void(int id)> CQMAddSpriteToMenuLayer{"CQMAddSpriteToMenuLayer"};
  HostOp<void(int id)> CQMAddSpriteToInterFaceLayer{"CQMAddSpriteToInterFaceLayer"};
  HostOp<void(int id)> CQMAddSpriteToMsgBoxLayer{"CQMAddSpriteToMsgBoxLayer"};
  // A full-screen root the host shows itself; the handler is its destructor.
  HostOp<int(const std::string& destructor)> CQMCreateSceneBgPic{"CQMCreateSceneBgPic"};
  // A dark mask behind the node (added to it at z-order -100) that swallows touches.
  HostOp<void(int id)> CQMCreateSceneMask{"CQMCreateSceneMask"};
  // An empty pop-up node.
  HostOp<int()> CQMCreateScenePopBox{"CQMCreateScenePopBox"};
  // A full-screen node that the host removes at the first touch.
  HostOp<int()> CQMNewTouchCloseSprite{"CQMNewTouchCloseSprite"};
};

struct ButtonOps {
  // One picture name; with 2 or 3 states it holds one number field the host fills with the
  // state number. A touch calls handler(buttonId).
  HostOp<int(const std::string& src, int stateCount, const std::string& handler)> CQMButtonNew{
      "CQMButtonNew"};
  HostOp<int(const std::string& handler, const std::string& normal, const std::string& pressed,
             const std::string& disabled)>
      CQMCreateNewButton{"CQMCreateNewButton"};
  HostOp<void(int id, int model)> CQMSetNewButtonClickModel{"CQMSetNewButtonClickModel"};
  HostOp<void(int id, double scale)> CQMSetNewButtonClickScale{"CQMSetNewButtonClickScale"};
  // flag 0 makes the button usable, 1 not usable.
  HostOp<void(int id, int flag)> CQMButtonEnable{"CQMButtonEnable"};
  // The button reacts only where its picture is not transparent.
  HostOp<void(int id, bool check)> CQMSetButtonCheckOpacity{"CQMSetButtonCheckOpacity"};
  // A second picture set of a new-style button, the shown set (1 or 2), and a flip between them.
  HostOp<void(int id, const std::string& normal, const std::string& pressed,
              const std::string& disabled)>
      CQMSetNewButtonAnPic{"CQMSetNewButtonAnPic"};
  HostOp<void(int id, int state)> CQMSetNewButtonIndex{"CQMSetNewButtonIndex"};
  HostOp<void(int id)> CQMSetNewButtonChangeState{"CQMSetNewButtonChangeState"};
  HostOp<int(int id)> CQMGetNewButtonCurrentState{"CQMGetNewButtonCurrentState"};

  // Draggable cells: touch handler(cellId); drop handler(cellId, targetId); move-out
  // handler(cellId); pick-up handler(cellId, dragCopyId).
  HostOp<int(const std::string& picture, const std::string& handler)> CQMCreateCell{
      "CQMCreateCell"};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMoveCall{"CQMSetCellMoveCall"};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMoveOutCall{"CQMSetCellMoveOutCall"};
  HostOp<void(int id, const std::string& handler)> CQMSetCellMovePickUPCall{
      "CQMSetCellMovePickUPCall"};
  HostOp<void(int id, bool allow)> CQMSetCellAllowMove{"CQMSetCellAllowMove"};
  HostOp<void(int id, bool allow)> CQMSetCellAllowLongTouch{"CQMSetCellAllowLongTouch"};
  HostOp<void(int cell, int target)> CQMSetCellTarget{"CQMSetCellTarget"};
  // The node over which the moving copy is drawn.
  HostOp<void(int cell, int scene)> CQMSetCellMoveScene{"CQMSetCellMoveScene"};
};

struct FrameOps {
  HostOp<int(double x, double y, double anchorX, double anchorY, double w, double h,
             const std::string& frame)>
      CQMCreateNineSliceSpriteWithFrameName{"CQMCreateNineSliceSpriteWithFrameName"};
  // A bar stretched to width w from a picture with a left cap, a middle and a right cap.
  HostOp<int(const std::string& picture, double w, double leftCap, double middle, double rightCap)>
      CQMCreateProgressBar{"CQMCreateProgressBar"};
  HostOp<void(int id, double fraction)> CQMProgressBarSetPercent{"CQMProgressBarSetPercent"};
};

}  // namespace qm
