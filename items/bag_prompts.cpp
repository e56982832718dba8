/*
 * Turns two server pushes into pop-up windows and sends the player's answers back. A push handler
 * copies the message's values into a queue entry; when the queue opens that entry, its open
 * function builds the window and files a record under the pop-up node. Buttons find their record
 * by button id and remove the node, which runs the destructor handler named on it. That handler
 * erases the record and closes the queue entry, so every way a window can go ends there. Handlers
 * are looked up by name, so init has to run before a window is used.
 */
#include "items/bag_prompts.h"

#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/items.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {
// These names tie the handlers added in init to the windows made by build; using one constant on
// both sides keeps the two from drifting apart.
constexpr const char* kEquipClose = "cliclPopPromptWearEquipBoxCloseButton";
constexpr const char* kEquipWear = "cliclPopPromptWearEquipBoxWearButton";
constexpr const char* kGiftClose = "__cliclPopPromptGiftBoxCloseButton";
constexpr const char* kGiftUse = "__cliclPopPromptGiftBoxUseButton";
constexpr const char* kEquipDestructor = "QMDelEquipPopBox";
constexpr const char* kGiftDestructor = "QMDelBagGiftPopBox";
}  // namespace

// The lambdas hold this, so the object must stay at its address for as long as a message or a
// touch can reach them.
void BagPrompts::init() {
  L.net.QMProtRegHandler(protGetBetterEquip_S2C_Id,
                         [this](int fd, Message& m) { GetMessagePromptWearEquip(fd, m); });
  L.net.QMProtRegHandler(protTellYouItemCanUseWhenLv_S2C_Id,
                         [this](int fd, Message& m) { __GetMessagePromptToUseGift(fd, m); });
  HandlerRegistry& r = L.handlers;
  r.add(kEquipClose, [this](int id) { wearCloseButton(id); });
  r.add(kEquipWear, [this](int id) { wearButton(id); });
  r.add(kGiftClose, [this](int id) { giftCloseButton(id); });
  r.add(kGiftUse, [this](int id) { giftUseButton(id); });
  // Button handlers receive the id of the button, destructor handlers the node of the window being
  // removed.
  r.add(kEquipDestructor, [this](int node) { QMDelEquipPopBox(node); });
  r.add(kGiftDestructor, [this](int node) { QMDelBagGiftPopBox(node); });
}

// The live record is reused by the next message of the id: the entry keeps its own values.
void BagPrompts::GetMessagePromptWearEquip(int fd, Message& m) {
  std::string equipInfo = m.get("equipInfo").as_text();
  // Gift prompts are queued under this same type. The text is parsed only when the entry opens, so
  // the entry carries the raw string.
  L.ui.openYouLayerForDeque(UIdequetypeTable::beEquipped,
                            [this, equipInfo](int key, std::span<const Value>) {
                              GetMessagePromptWearEquiptest(key, equipInfo);
                            },
                            {Value(fd)});
}

void BagPrompts::__GetMessagePromptToUseGift(int fd, Message& m) {
  std::int64_t itemId = m.i("itemId"), bind = m.i("bind"), count = m.i("count");
  // An itemId of -1, the value in the message's schema, fails here, and so does one that is not a
  // number.
  bool hasItem = m.get("itemId").is_number() && itemId > 0 && ranges::count(itemId);
  // -1 is the count the server left out; anything else must be a count.
  if (hasItem && count != -1 && !ranges::count(count)) {
    L.items.log("gift prompt for item " + std::to_string(itemId) + " with count " +
                m.get("count").as_text() + ", out of range: not shown");
    hasItem = false;
  }
  L.ui.openYouLayerForDeque(UIdequetypeTable::beEquipped,
                            [this, itemId, bind, count, hasItem](int key, std::span<const Value>) {
                              if (!hasItem)
                                return;  // nothing to show: the queue's time-out frees the entry
                              __GetMessagePromptGifttest(key, itemId, bind, count);
                            },
                            {Value(fd)});
}

// Builds the frame both prompts share and returns the ids the record needs. The caller must file a
// record under the returned node: without one, the button and destructor handlers return early and
// the queue entry is not closed by the window's removal.
BagPrompts::Window BagPrompts::build(const char* title, std::int64_t iconId, int questionNo,
                                     const char* action, const char* destructor,
                                     const char* closeHandler, const char* actionHandler) {
  UiPair pop = L.ui._uiCreatePopBox(355, 285);
  int node = pop.first;
  L.host.CQMsetScriptDestructor(node, destructor);
  L.host.CQMAddSpriteToMsgBoxLayer(node);
  L.host.CQMCreateSceneMask(node);
  L.ui._uiCreatePicture(title, node, 0, 1, 337, 515);
  L.ui._uiCreatePicture("public_equipPopBoxdecorate.png", node, 0, 1, 608, 545);
  int close = L.ui._creatUi_Button("button/btnclose_00%d.png", "", node, closeHandler, 0, 1, 658,
                                   534, 2, 2);
  int box = L.ui._uiCreatePicture("public_iconbox.png", node, 0.5, 1, 515, 470);
  Point bs = L.host.CQMGetSpriteConSize(box);
  // Half the box's size puts the icon in its middle: a box of 90 by 80 gives 45, 40.
  int icon =
      L.ui._uiCreatePicture(L.ui.getResourcesIcon(iconId), box, 0.5, 0.5, bs.x / 2, bs.y / 2);
  L.ui.QMDrawItemQualityBox(iconId, icon);
  L.ui._uiCreateQMLabelTTF(node, L.items.QMBagPstr(questionNo), "Arial", 21, RGBColorWhite, 515,
                           340, 0.5, 0.5, true);
  int act = L.ui._creatUi_Button(action, "", node, actionHandler, 0.5, 1, 515, 317, 2, 2);
  return {node, close, act};
}

void BagPrompts::GetMessagePromptWearEquiptest(int key, const std::string& equipInfo) {
  BetterEquipText t = parse_better_equip(equipInfo);
  // Only the piece id is required, since the answer names it. A missing template or bind falls
  // back to -1 and the window still opens.
  if (!t.pieceId) {
    L.items.log("better equipment without a piece: \"" + equipInfo + "\"");
    return;  // nothing is built: the queue's time-out frees the entry
  }
  EquipPrompt p;
  p.staticId = t.templateId.value_or(-1);
  p.id = *t.pieceId;
  p.bind = t.bind.value_or(-1);
  p.closekey = key;
  Window w = build("itemBox_equipPopBoxTitle.png", p.staticId, 32, "button/equipWearButton__%d.png",
                   kEquipDestructor, kEquipClose, kEquipWear);
  p.closeButton = w.closeButton;
  p.actionButton = w.actionButton;
  // The node exists only after build, so the record is filed last.
  equipWindows[w.node] = p;
}

void BagPrompts::__GetMessagePromptGifttest(int key, std::int64_t itemId, std::int64_t bind,
                                            std::int64_t count) {
  // A count of -1 is kept as it is and goes out unchanged in the use request.
  GiftPrompt p{itemId, bind, count, key};
  Window w = build("itemBox_giftPopBoxTitle.png", itemId, 31, "button/use_00%d.png",
                   kGiftDestructor, kGiftClose, kGiftUse);
  p.closeButton = w.closeButton;
  p.actionButton = w.actionButton;
  giftWindows[w.node] = p;
}

// Searches the records for the window owning a button and gives 0 when there is none. With action
// false only close buttons are compared, so a wear button's id finds nothing.
template <class Map>
int BagPrompts::node_of_button(const Map& windows, int buttonId, bool action) const {
  for (const auto& [node, p] : windows) {
    if ((action ? p.actionButton : p.closeButton) == buttonId) return node;
  }
  return 0;
}

void BagPrompts::wearButton(int buttonId) {
  int node = node_of_button(equipWindows, buttonId, true);
  if (!node) return;
  // A reference, because the flag set below must land in the stored record. The removal erases
  // that record, so p must not be touched after it.
  EquipPrompt& p = equipWindows[node];
  L.net.send(protPutOnBetterEquip_C2S_Id, {{"equipId", p.id}, {"putFlag", 0}});
  L.host.CQMStartRequestRunning();
  // Must be set before the removal: QMDelEquipPopBox reads it, and would otherwise send a second
  // answer with putFlag -1 after the 0 sent here.
  p.wearPressed = true;
  L.ui._uiRemoveFromParent(node);
}

// Sends nothing itself; the removal leads to QMDelEquipPopBox, which declines because wearPressed
// is still false.
void BagPrompts::wearCloseButton(int buttonId) {
  int node = node_of_button(equipWindows, buttonId, false);
  if (node) L.ui._uiRemoveFromParent(node);
}

void BagPrompts::QMDelEquipPopBox(int node) {
  auto it = equipWindows.find(node);
  if (it == equipWindows.end()) return;
  // Copied because the flag, the piece id and the key are needed after the erase. With the record
  // gone first, a repeated call for the node ends at the lookup and sends no second answer.
  EquipPrompt p = it->second;
  equipWindows.erase(it);
  if (!p.wearPressed) {
    L.net.send(protPutOnBetterEquip_C2S_Id, {{"equipId", p.id}, {"putFlag", -1}});
    L.host.CQMStartRequestRunning();
  }
  // Releases the queue's entry, which lets the next waiting prompt open.
  L.ui.closeYouLayerForDeque(p.closekey);
}

void BagPrompts::giftUseButton(int buttonId) {
  int node = node_of_button(giftWindows, buttonId, true);
  if (!node) return;
  // A copy is enough here: no flag has to reach the destructor handler, which sends nothing for
  // gifts.
  GiftPrompt p = giftWindows[node];
  L.items.msgs.sUseItem(p.id, p.count, p.bind);
  L.ui._uiRemoveFromParent(node);
}

void BagPrompts::giftCloseButton(int buttonId) {
  int node = node_of_button(giftWindows, buttonId, false);
  if (node) L.ui._uiRemoveFromParent(node);
}

void BagPrompts::QMDelBagGiftPopBox(int node) {
  auto it = giftWindows.find(node);
  if (it == giftWindows.end()) return;
  // Read before the erase, which invalidates the iterator.
  int key = it->second.closekey;
  giftWindows.erase(it);
  L.ui.closeYouLayerForDeque(key);
}

}  // namespace qm
