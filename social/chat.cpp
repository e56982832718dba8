/*
 * Passes chat text both ways without reading it and draws the main screen's chat button and box.
 * init registers the message schemas and the handler names that a typed line, a touch on the
 * button and a new box label come in by. A received line goes straight to the host, which returns
 * a finished label through uiMainChangeChatBoxInfo. QMDrawMainUIChatInfo has to run first, since a
 * label is taken only while the box it recorded is still the main screen's box.
 */
#include "social/chat.h"

#include <algorithm>

#include "host/ops_social.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_ui.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "ui/ui.h"

namespace qm {

namespace {
namespace C = chat_ids;
constexpr int kGuideChatButton = 11;
constexpr int kGuideMenuLayer = 5;  // guideMenulayer
constexpr std::size_t kBoxLines = 2;
constexpr std::size_t kBarButtonsThatLiftTheBox = 7;
}  // namespace

void Chat::init() {
  L.net.QMProtInclude(
      "protChat",
      {
          {C::protChatSendMsg_C2S_Id, {{"channel", -1}, {"otherCharId", -1}, {"talk", "你好"}}},
          {C::protChatSendMsg_S2C_Id,
           {{"channel", -1}, {"charId", -1}, {"toCharName", "empty"}, {"msg", "玩家|你好"}}},
      });
  L.net.QMProtRegHandler(C::protChatSendMsg_S2C_Id,
                         [this](int, Message& m) { MsgChatRecvdata(m); });
  L.handlers.add("MsgchatSenddata", [this](std::int64_t channel, std::int64_t other, Value text) {
    MsgchatSenddata(channel, other, text.as_text());
  });
  L.handlers.add("uiMainChangeChatBoxInfo",
                 [this](double w, double h, int label) { uiMainChangeChatBoxInfo(w, h, label); });
  L.handlers.add("_qmMainUICharButtonTouch",
                 [this](int) { L.router.QMgameOpenOneFunction(QMgameFunctionType::openChatView); });
  L.hud.neighbours.QMDrawMainUIChatInfo = [this] { QMDrawMainUIChatInfo(); };
}

void Chat::MsgchatSenddata(std::int64_t channel, std::int64_t otherCharId,
                           const std::string& text) {
  L.net.send(C::protChatSendMsg_C2S_Id,
             {{"channel", channel}, {"otherCharId", otherCharId}, {"talk", text}});
}

void Chat::MsgChatRecvdata(Message& m) {
  L.host.social.QMchatRecvdata(m.i(channel_), m.text(msg_), m.i(charId_), m.text(toCharName_));
}

void Chat::QMDrawMainUIChatInfo() {
  MainUi& main = L.hud.mainUi;
  if (!main.logic.isCreate) return;
  const WindowGeometry& w = L.g.win;
  Host& h = L.host;
  int button = L.ui._creatUi_NewButton("main_charbtv.png", "main_charbtv_1.png", "", {},
                                       "_qmMainUICharButtonTouch", 0, 0, w.globalWinLeftBottomX,
                                       w.globalWinLeftBottomY + 35);
  h.CQMAddSpriteToMenuLayer(button);
  h.CQMSpriteReSetZorder(button, 3);
  main.ids.chatbtv = button;
  L.guide.QMGuideRegTargetWithObjId(button, kGuideChatButton, kGuideMenuLayer);
  int box = h.social.CQMCreateMainChatBox();
  main.ids.chatbox = box;
  // Stays hidden until uiMainChangeChatBoxInfo adds a first label, so an empty history shows no
  // empty box.
  h.CQMSpriteVisible(box, 0);
  // The old labels belong to the box before. Both fields are set ahead of the history replay,
  // whose lines come in through uiMainChangeChatBoxInfo and are refused while chatTTFBox differs
  // from the new box.
  chatTTF.clear();
  chatTTFBox = box;
  h.social.CQMMainUiInitViewBychatData();
  std::size_t buttons = 0;
  for (const BarButton& b : main.ids.bottomBarBtv) buttons += b.object ? 1 : 0;
  // The larger count decides: five drawn buttons with seven bottomInfo entries still lift the box.
  if (main.logic.isBarOpen &&
      std::max(buttons, main.logic.bottomInfo.size()) >= kBarButtonsThatLiftTheBox) {
    h.CQMSpriteStopAllAction(box);
    h.CQMSetSpritePosition(box, w.globalWinLeftBottomX + 62, w.globalWinLeftBottomY + 120);
    h.CQMSpriteVisible(button, 0);
    h.CQMButtonEnable(button, 1);
  }
}

void Chat::uiMainChangeChatBoxInfo(double, double height, int label) {
  const std::optional<int> box = L.hud.mainUi.ids.chatbox;
  if (!box || chatTTFBox != box) return;
  Host& h = L.host;
  h.CQMSpriteVisible(*box, 1);
  h.CQMAddSpriteToSprite(*box, label, std::nullopt, std::nullopt);
  h.CQMSetSpriteAnchorPoint(label, 0, 0);
  h.CQMSetSpritePosition(label, 45, 10);
  // Older labels move up by the new one's height before it joins the list: with height 24, a label
  // at y 10 goes to 34 and the new one takes 10.
  for (int old : chatTTF) {
    Point p = h.CQMGetSpritePosition(old);
    h.CQMSetSpritePosition(old, p.x, p.y + height);
  }
  chatTTF.push_back(label);
  if (chatTTF.size() > kBoxLines) {
    L.ui._uiRemoveFromParent(chatTTF.front());
    chatTTF.erase(chatTTF.begin());
  }
}

}  // namespace qm
