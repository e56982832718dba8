// Host operations of texts and boxes: labels and countdown labels, edit boxes, scroll views and
// page views, message boxes, floating texts and tips.
#pragma once

#include <optional>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct LabelOps : virtual OpFamily {
  // A styled label at (x, y); the seventh argument is always 1.
  HostOp<int(const std::string& text, const std::string& font, double size, int colour, double x,
             double y, int one, double anchorX, double anchorY)>
      CQMQMLabelTFFCreate{"CQMQMLabelTFFCreate", this};
  // A label wrapped in a box w wide; with h 0 the box is as high as the wrapped text.
  HostOp<int(const std::string& text, const std::string& font, double size, double w, double h,
             int hAlign, int vAlign, int colour, double x, double y, double anchorX,
             double anchorY)>
      CQMCreateQMLabelTTFWithRect{"CQMCreateQMLabelTTFWithRect", this};
  HostOp<void(int id, const std::string& text)> CQMQMLabelTFFSetString{"CQMQMLabelTFFSetString",
                                                                       this};
  HostOp<void(int id, int colour)> CQMSetQMLabelTFFColor{"CQMSetQMLabelTFFColor", this};
  HostOp<void(int id, double size, int colour)> CQMQMLabelTFFenableInvertedShadow{
      "CQMQMLabelTFFenableInvertedShadow", this};
  HostOp<double(int id)> CQMQMLabelTFFGetWidth{"CQMQMLabelTFFGetWidth", this};
  HostOp<double(int id)> CQMQMLabelTFFGetHeight{"CQMQMLabelTFFGetHeight", this};
  // A label created inside a parent sprite.
  HostOp<int(int parent, const std::string& text, const std::string& font, double size, int colour,
             double x, double y, int tag, double anchorX, double anchorY)>
      CQMCreateLabelInSprite{"CQMCreateLabelInSprite", this};
  HostOp<int(int parent, const std::string& text, const std::string& font, double size, int colour,
             double x, double y, double w, double h, int hAlign, int vAlign, double anchorX,
             double anchorY, int tag)>
      CQMCreateLabelRectInSprite{"CQMCreateLabelRectInSprite", this};
  // Number of UTF-8 characters of the text.
  HostOp<int(const std::string& text)> CQMLabelCalculateSizeOfUtf8{"CQMLabelCalculateSizeOfUtf8",
                                                                   this};

  // A countdown label counting once a second from seconds. With callbackAt the host calls
  // handler(labelId) when the count reaches that value (none and "" for no callback).
  HostOp<int(int seconds, const std::string& font, double size, int colour, int format, bool count,
             std::optional<int> callbackAt, const std::string& handler)>
      CQMLabelTimerTTF{"CQMLabelTimerTTF", this};
  // Restarts a countdown label from seconds, which need not be whole.
  HostOp<void(int id, double seconds, int format, bool count)> CQMLabelTimerResetTime{
      "CQMLabelTimerResetTime", this};
  HostOp<void(int id)> CQMStopLabelTimer{"CQMStopLabelTimer", this};
};

struct EditBoxOps : virtual OpFamily {
  // An edit box w x h on a frame picture, taking at most maxLength characters.
  HostOp<int(double w, double h, int maxLength, const std::string& frame)> CQMCreateEditBox{
      "CQMCreateEditBox", this};
  HostOp<void(int id, int mode)> CQMSetEditboxinputMode{"CQMSetEditboxinputMode", this};
  HostOp<void(int id, int flag)> CQMSetEditboxinputFlag{"CQMSetEditboxinputFlag", this};
  // The handler called with the box's id when editing ends.
  HostOp<void(int id, const std::string& handler)> CQMsetEditBoxEndCallBack{
      "CQMsetEditBoxEndCallBack", this};
  HostOp<void(int id, const std::string& text)> CQMSetEditboxContent{"CQMSetEditboxContent", this};
  HostOp<std::string(int id)> CQMGetEditboxContent{"CQMGetEditboxContent", this};
  HostOp<void(int id, double x, double y)> CQMSetEditboxPosition{"CQMSetEditboxPosition", this};
};

struct ListOps : virtual OpFamily {
  // A clipped scrolling view of w x h.
  HostOp<int(double w, double h, bool scrollX, bool scrollY, int interfaceFlag)> CQMCreateUISlide{
      "CQMCreateUISlide", this};
  HostOp<void(int id, bool move)> CQMSetUISlideChildMove{"CQMSetUISlideChildMove", this};
  HostOp<void(int view, int child)> CQMUISlideAddChild{"CQMUISlideAddChild", this};
  // How far the content reaches beyond the view on each side.
  HostOp<void(int view, double left, double right, double top, double bottom)> CQMsetUISlideRect{
      "CQMsetUISlideRect", this};
  HostOp<double(int view)> CQMgetUISlidePositionY{"CQMgetUISlidePositionY", this};
  HostOp<void(int view, double y)> CQMsetUISlidePositionY{"CQMsetUISlidePositionY", this};

  // A paged view added to parent at (x, y): pageCount pages pageWidth apart, seen through a
  // window of w x h (the two widths first, then the height).
  HostOp<int(int parent, int pageCount, double pageWidth, double w, double h, bool flag, double x,
             double y)>
      CQMCreateScrollPageView{"CQMCreateScrollPageView", this};
  HostOp<void(int view, int child, int page)> CQMAddChildToScrollPage{"CQMAddChildToScrollPage",
                                                                      this};
  // Shows or hides the page indicator, with an optional offset of it.
  HostOp<void(int view, bool shown, std::optional<int> offset)> CQMSetPageIndex{"CQMSetPageIndex",
                                                                                this};
  HostOp<int(int view)> CQMGetScrollCurPage{"CQMGetScrollCurPage", this};  // from 1
  HostOp<void(int view, int page)> CQMSetScrollCurPage{"CQMSetScrollCurPage", this};
  HostOp<void(int view, bool move)> CQMSetScrollPageChildMove{"CQMSetScrollPageChildMove", this};
  // handler(viewId, page) when a page is to be filled; handler() when scrolling stops.
  HostOp<void(int view, const std::string& handler)> CQMSetLoadChildToPage{"CQMSetLoadChildToPage",
                                                                           this};
  HostOp<void(int view, const std::string& handler)> CQMSetScrollStopMoveCallBack{
      "CQMSetScrollStopMoveCallBack", this};
};

struct MsgBoxOps : virtual OpFamily {
  // A floating text. kind: 0 notice, 1 failure, 2 fight reward, none the host's choice.
  // hold -1 shows it at once; 0 keeps it until CQMMsgTextPlayHoldingArray.
  HostOp<void(const std::string& text, std::optional<int> kind, int hold)>
      CQMMsgTextCreateWithString{"CQMMsgTextCreateWithString", this};
  HostOp<void()> CQMMsgTextPlayHoldingArray{"CQMMsgTextPlayHoldingArray", this};
  // A modal box; type 1 OK and cancel, 0 one button. The host calls handler(boxId, answer),
  // 1 for OK and 0 for cancel; "" names no handler.
  HostOp<int(const std::string& text, int type, const std::string& handler)>
      CQMMsgBoxCreateWithString{"CQMMsgBoxCreateWithString", this};
  HostOp<int(const std::string& text, int type, const std::string& handler, const std::string& font,
             double size, int colour)>
      CQMMsgBoxCreateWithStringExtra{"CQMMsgBoxCreateWithStringExtra", this};
  // A confirm box with a do-not-remind tick; whenever the tick changes the host calls the fixed
  // handler QMSetCheckBoxFlag(key, ticked).
  HostOp<int(const std::string& text, int type, const std::string& handler, const std::string& key,
             int checkType)>
      CQMCreateCheckMsgBox{"CQMCreateCheckMsgBox", this};
  // The tip layer: full screen, closed by the host at a touch, which then calls handler().
  HostOp<int(const std::string& handler)> CQMCreateMarketDropDownBox{"CQMCreateMarketDropDownBox",
                                                                     this};
  // 0: a touch on the tip layer goes on to what lies below.
  HostOp<void(int id, int block)> CQMTipsSetIsBlock{"CQMTipsSetIsBlock", this};
};

}  // namespace qm
