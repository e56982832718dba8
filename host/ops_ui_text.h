// Host operations of texts and boxes: labels and countdown labels, edit boxes, scroll views and
// page views, message boxes, floating texts and tips.
#pragma once

#include <optional>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct LabelOps {
  // A styled label at (x, y); the seventh argument is always 1.
  HostOp<int(const std::string& text, const std::string& font, double size, int colour, double x,
             double y, int one, double anchorX, double anchorY)>
      CQMQMLabelTFFCreate{"CQMQMLabelTFFCreate"};
  // A label wrapped in a box w wide; with h 0 the box is as high as the wrapped text.
  HostOp<int(const std::string& text, const std::string& font, double size, double w, double h,
             int hAlign, int vAlign, int colour, double x, double y, double anchorX,
             double anchorY)>
      CQMCreateQMLabelTTFWithRect{"CQMCreateQMLabelTTFWithRect"};
  HostOp<void(int id, const std::string& text)> CQMQMLabelTFFSetString{"CQMQMLabelTFFSetString"};
  HostOp<void(int id, int colour)> CQMSetQMLabelTFFColor{"CQMSetQMLabelTFFColor"};
  HostOp<void(int id, double size, int colour)> CQMQMLabelTFFenableInvertedShadow{
      "CQMQMLabelTFFenableInvertedShadow"};
  HostOp<double(int id)> CQMQMLabelTFFGetWidth{"CQMQMLabelTFFGetWidth"};
  HostOp<double(int id)> CQMQMLabelTFFGetHeight{"CQMQMLabelTFFGetHeight"};
  // A label created inside a parent sprite.
  HostOp<int(int parent, const std::string& text, const std::string& font, double size, int colour,
             double x, double y, int tag, double anchorX, double anchorY)>
      CQMCreateLabelInSprite{"CQMCreateLabelInSprite"};
  HostOp<int(int parent, const std::string& text, const std::string& font, double size, int colour,
             double x, double y, double w, double h, int hAlign, int vAlign, double anchorX,
             double anchorY, int tag)>
      CQMCreateLabelRectInSprite{"CQMCreateLabelRectInSprite"};
  // Number of UTF-8 characters of the text.
  HostOp<int(const std::string& text)> CQMLabelCalculateSizeOfUtf8{"CQMLabelCalculateSizeOfUtf8"};

  // A countdown label counting once a second from seconds. With callbackAt the host calls
  // handler(labelId) when the count reaches that value (none and "" for no callback).
  HostOp<int(int seconds, const std::string& font, double size, int colour, int format, bool count,
             std::optional<int> callbackAt, const std::string& handler)>
      CQMLabelTimerTTF{"CQMLabelTimerTTF"};
  HostOp<void(int id, int seconds, int format, bool count)> CQMLabelTimerResetTime{
      "CQMLabelTimerResetTime"};
  HostOp<void(int id)> CQMStopLabelTimer{"CQMStopLabelTimer"};
};

struct EditBoxOps {
  // An edit box w x h on a frame picture, taking at most maxLength characters.
  HostOp<int(double w, double h, int maxLength, const std::string& frame)> CQMCreateEditBox{
      "CQMCreateEditBox"};
  HostOp<void(int id, int mode)> CQMSetEditboxinputMode{"CQMSetEditboxinputMode"};
  HostOp<void(int id, int flag)> CQMSetEditboxinputFlag{"CQMSetEditboxinputFlag"};
  // The handler called with the box's id when editing ends.
  HostOp<void(int id, const std::string& handler)> CQMsetEditBoxEndCallBack{
      "CQMsetEditBoxEndCallBack"};
  HostOp<void(int id, const std::string& text)> CQMSetEditboxContent{"CQMSetEditboxContent"};
  HostOp<std::string(int id)> CQMGetEditboxContent{"CQMGetEditboxContent"};
  HostOp<void(int id, double x, double y)> CQMSetEditboxPosition{"CQMSetEditboxPosition"};
};

struct ListOps {
  // A clipped scrolling view of w x h.
  HostOp<int(double w, double h, bool scrollX, bool scrollY, int interfaceFlag)> CQMCreateUISlide{
      "CQMCreateUISlide"};
  HostOp<void(int id, bool move)> CQMSetUISlideChildMove{"CQMSetUISlideChildMove"};
  HostOp<void(int view, int child)> CQMUISlideAddChild{"CQMUISlideAddChild"};
  // How far the content reaches beyond the view on each side.
  HostOp<void(int view, double left, double right, double top, double bottom)> CQMsetUISlideRect{
      "CQMsetUISlideRect"};
  HostOp<double(int view)> CQMgetUISlidePositionY{"CQMgetUISlidePositionY"};
  HostOp<void(int view, double y)> CQMsetUISlidePositionY{"CQMsetUISlidePositionY"};

  // A paged view added to parent: pageCount pages of w x h, pageWidth apart, at (x, y).
  HostOp<int(int parent, int pageCount, double w, double h, double pageWidth, bool flag, double x,
             double y)>
      CQMCreateScrollPageView{"CQMCreateScrollPageView"};
  HostOp<void(int view, int child, int page)> CQMAddChildToScrollPage{"CQMAddChildToScrollPage"};
  // Shows or hides the page indicator, with an optional offset of it.
  HostOp<void(int view, bool shown, std::optional<int> offset)> CQMSetPageIndex{"CQMSetPageIndex"};
  HostOp<int(int view)> CQMGetScrollCurPage{"CQMGetScrollCurPage"};  // from 1
  HostOp<void(int view, int page)> CQMSetScrollCurPage{"CQMSetScrollCurPage"};
  HostOp<void(int view, bool move)> CQMSetScrollPageChildMove{"CQMSetScrollPageChildMove"};
  // handler(viewId, page) when a page is to be filled; handler() when scrolling stops.
  HostOp<void(int view, const std::string& handler)> CQMSetLoadChildToPage{"CQMSetLoadChildToPage"};
  HostOp<void(int view, const std::string& handler)> CQMSetScrollStopMoveCallBack{
      "CQMSetScrollStopMoveCallBack"};
};

struct MsgBoxOps {
  // A floating text. kind: 0 notice, 1 failure, 2 fight reward, none the host's choice.
  // hold -1 shows it at once; 0 keeps it until CQMMsgTextPlayHoldingArray.
  HostOp<void(const std::string& text, std::optional<int> kind, int hold)>
      CQMMsgTextCreateWithString{"CQMMsgTextCreateWithString"};
  HostOp<void()> CQMMsgTextPlayHoldingArray{"CQMMsgTextPlayHoldingArray"};
  // A modal box; type 1 OK and cancel, 0 one button. The host calls handler(boxId, answer),
  // 1 for OK and 0 for cancel; "" names no handler.
  HostOp<int(const std::string& text, int type, const std::string& handler)>
      CQMMsgBoxCreateWithString{"CQMMsgBoxCreateWithString"};
  HostOp<int(const std::string& text, int type, const std::string& handler, const std::string& font,
             double size, int colour)>
      CQMMsgBoxCreateWithStringExtra{"CQMMsgBoxCreateWithStringExtra"};
  // A confirm box with a do-not-remind tick; whenever the tick changes the host calls the fixed
  // handler QMSetCheckBoxFlag(key, ticked).
  HostOp<int(const std::string& text, int type, const std::string& handler, const std::string& key,
             int checkType)>
      CQMCreateCheckMsgBox{"CQMCreateCheckMsgBox"};
  // The tip layer: full screen, closed by the host at a touch, which then calls handler().
  HostOp<int(const std::string& handler)> CQMCreateMarketDropDownBox{"CQMCreateMarketDropDownBox"};
  // 0: a touch on the tip layer goes on to what lies below.
  HostOp<void(int id, int block)> CQMTipsSetIsBlock{"CQMTipsSetIsBlock"};
};

}  // namespace qm
