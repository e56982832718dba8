// The reward task board's window: the five slots, the strip under them, the detail pane and the
// header, and how a slot's state and colour show.
#include "hud/guide_targets.h"
#include "model/vip_table.h"
#include "quests/reward_board.h"
#include "quests/reward_messages.h"
#include "runtime/globals.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Opening the board loads these sheets and the destructor drops them, both by looping over this
// array, so a sheet added here is handled at both ends.
constexpr const char* kSheets[] = {"uitexture/rewards/rewards_task.plist",
                                   "uitexture/task/task_ui.plist"};
constexpr const char* kGiftSheet = "uitexture/QMGift.plist";
constexpr const char* kFont = "Helvetica";
constexpr const char* kCloseButton = "button/btnclose_000.png";
constexpr int kGuideInterfaceLayer = 6;
constexpr int kAcceptedColour = 0xCDB62C;
// Layout in the 1024 x 768 design space.
constexpr double kSlotX = 270, kSlotTop = 590, kSlotStep = 90;
constexpr double kPaneX = 748;
constexpr double kAcceptX = 670, kAcceptY = 195, kOneKeyX = 830, kFinishY = 250;

// Slots count from 1 and go downwards: slot 1 is at 590, slot 5 at 230. The flag is placed again
// through this whenever it is remade, so it lands on its own row.
double slot_y(int k) {
  return kSlotTop - kSlotStep * (k - 1);
}
}  // namespace

// Opens the board in a fixed order: sheets, widgets, then the request for the data. The labels
// show loading texts until the setters below replace them.
void RewardBoard::QMRewardTaskCreateUI() {
  // Both conditions are needed: a flag left set without a window does not block opening.
  if (globalIsRTaskUIOpen && ids.root != 0) return;  // one board at a time
  // The pictures in build() are created by frame name, so their sheets have to be loaded first.
  for (const char* s : kSheets) L.host.CQMaddSpriteFramesWithFile(s);
  build();
  // Sent only once the widgets exist, so the answer has labels to write into.
  L.net.send(protPlayerRequestRewardTaskAllDataId);
  L.host.CQMStartRequestRunning();
  globalIsRTaskUIOpen = true;
}

// Creates the whole window and keeps the ids of the widgets that change later in ids and slots;
// what never changes is created without keeping its id.
void RewardBoard::build() {
  auto& ui = L.ui;
  auto& host = L.host;
  // Starts from zero ids, so that no id of an earlier window is taken for a live one.
  ids = {};
  // A label carried by a picture stands at the picture's middle, measured from its corner.
  auto half_w = [&](int id) { return host.CQMGetSpriteConSize(id).x / 2; };
  auto half_h = [&](int id) { return host.CQMGetSpriteConSize(id).y / 2; };
  UiPair box = ui.ShowPublicSceneBigBox();
  const int root = box.first;
  ids.root = root;
  host.CQMAddSpriteToInterFaceLayer(root);
  globalIsRTaskUIOpen = true;
  // Registered by name on the root, so the cleanup also runs when the window goes by some way
  // other than the close button.
  host.CQMsetScriptDestructor(root, "QMRewardsDestructor");
  int mask = host.CQMSpriteNew(false);
  host.CQMCreateSceneMask(mask);
  host.CQMAddSpriteToSprite(root, mask, -100, std::nullopt);
  const auto& w = L.g.win;
  // Half of the 1024 x 768 design space is taken off, which centres it: with the window's centre
  // at (640, 360) the root goes to (128, -24).
  host.CQMSetSpritePosition(root, w.globalWinCenterX - 512, w.globalWinCenterY - 384);

  int close = ui._creatUi_Button(kCloseButton, "", root, "_onCloseRewardTask", 0.5, 0.5, 975, 725);
  // The destructor removes this guide target again through ids.close.
  L.guide.QMGuideRegTargetWithObjId(close, 287, kGuideInterfaceLayer);
  ids.close = close;

  ids.list = ui._uiCreateScale9Sprite(512, 370, 0.5, 0.5, 945, 530,
                                      "public_public_9scale_Background.png", root);

  // The slots.
  for (int k = 1; k <= 5; ++k) {
    // Only the widget ids are replaced here. The task data in the slot outlives the window, which
    // is why the name label below starts with s.name.
    RewardSlot& s = slots[k - 1];
    const double y = slot_y(k);
    s.button =
        ui._creatUi_Button("frame.png", "", root, "onClickRewardsButton", 0.5, 0.5, kSlotX, y);
    // A placeholder; _setflag removes it and puts up the picture of the real colour.
    s.flag = ui._uiCreatePicture("white.png", root, 0.5, 0.5, kSlotX - 190, y, 2);
    s.status = ui._uiCreateQMLabelTTF(root, "未领取", kFont, 20, RGBColorWhite, kSlotX + 190, y, 1,
                                      0.5, false, 2);
    s.nameLabel = ui._uiCreateQMLabelTTFWithRect(root, s.name, kFont, 20, 400, 30, 0, 1,
                                                 RGBColorYellow, kSlotX - 160, y, 0, 0.5);
    // All five accept buttons stand on the same spot and start hidden; _changeDesc shows only that
    // of the selected slot. The finish buttons below share a spot in the same way.
    s.accept = ui._creatUi_NewButton("button/btn_nothing_0.png", "button/btn_nothing_1.png", "",
                                     root, "_onClickAccept", 0.5, 0.5, kAcceptX, kAcceptY);
    s.acceptLabel = ui._uiCreateQMLabelTTF(s.accept, "接受任务", kFont, 21, RGBColorWhite,
                                           half_w(s.accept), half_h(s.accept), 0.5, 0.5);
    host.CQMSpriteVisible(s.accept, 0);
    // The instant finish of an accepted task, shown with the accept button of its slot.
    s.finish = ui._creatUi_NewButton("button/btn_nothing_0.png", "button/btn_nothing_1.png", "",
                                     root, "_onFinishedNow", 0.5, 0.5, kAcceptX, kFinishY);
    // This label's id is not kept because its text stays the same, whereas the accept label
    // switches between three texts.
    ui._uiCreateQMLabelTTF(s.finish, "立即完成", kFont, 21, RGBColorWhite, half_w(s.finish),
                           half_h(s.finish), 0.5, 0.5);
    host.CQMSpriteVisible(s.finish, 0);
    // The guide points only at the first slot, and the destructor unregisters exactly these two
    // widgets and the close button.
    if (k == 1) {
      L.guide.QMGuideRegTargetWithObjId(s.button, 285, kGuideInterfaceLayer);
      L.guide.QMGuideRegTargetWithObjId(s.accept, 286, kGuideInterfaceLayer);
    }
  }

  // The strip under the slots.
  const double stripY = 150;
  int count = ui._uiCreatePicture("count.png", root, 0.5, 0.5, 110, stripY);
  ids.countLabel = ui._uiCreateQMLabelTTFWithRect(count, "加载中...", kFont, 20, 80, 50, 1, 1,
                                                  RGBColorYellow, 60, half_h(count), 0, 0.5);
  ids.addButton = ui._creatUi_Button("button/btn_add_100%d.png", "", root, "onClickAddTask", 0.5,
                                     0.5, 200, stripY, {}, 2);
  ids.cdBack = ui._uiCreatePicture("refreshTime.png", root, 0.5, 0.5, 300, stripY);
  ids.cdLabel = ui._uiCreateQMLabelTTFWithRect(ids.cdBack, "加载中...", kFont, 20, 280, 50, 0, 1,
                                               RGBColorYellow, 40, half_h(ids.cdBack), 0, 0.5);
  ids.refreshButton = ui._creatUi_NewButton("button/btn_nothing_0.png", "button/btn_nothing_1.png",
                                            "", root, "_onClickRefresh", 0.5, 0.5, 440, stripY);
  // With 2 free refreshes left the button reads 免费刷新(2); with none it offers the immediate
  // refresh.
  ids.refreshLabel = ui._uiCreateQMLabelTTF(
      ids.refreshButton,
      rewardtask_refresh_left == 0 ? "立即刷新"
                                   : "免费刷新(" + std::to_string(rewardtask_refresh_left) + ")",
      kFont, 21, RGBColorWhite, half_w(ids.refreshButton), half_h(ids.refreshButton), 0.5, 0.5);

  // The detail pane.
  int line = ui._uiCreatePicture("public_decorate_line.png", root, 0.5, 0.5, 520, 370);
  host.CQMSpriteSetContentSize(line, 2, 530);
  host.CQMaddSpriteFramesWithFile(kGiftSheet);
  int titleBar = ui._uiCreatePicture("gift_title_up.png", root, 0.5, 0.5, kPaneX, 610);
  ids.title = ui._uiCreateQMLabelTTF(titleBar, "加载中。。。。", kFont, 25, RGBColorWhite,
                                     half_w(titleBar), half_h(titleBar), 0.5, 0.5);
  ui._uiCreatePicture("gift_title_up.png", root, 0.5, 0.5, kPaneX, 118, 0, false, {}, false, true);
  // Puts a section title in the middle of its own bar, so moving a section means changing one
  // height.
  auto head = [&](const char* text, double y) {
    int h = ui._uiCreatePicture("gift_title_small.png", root, 0.5, 0.5, kPaneX, y);
    ui._uiCreateQMLabelTTF(h, text, kFont, 20, RGBColorWhite, half_w(h), half_h(h), 0.5, 0.5);
  };
  head("任务介绍", 565);
  // The introduction's box ends above the condition, so that a long text wraps clear of it.
  ids.intro = ui._uiCreateQMLabelTTFWithRect(root, "加载中。。。。", kFont, 20, 350, 90, 0, 0,
                                             RGBColorWhite, kPaneX, 545, 0.5, 1);
  // The introduction's box hangs from 545 and is 90 high, so it ends at 455, just above this
  // divider.
  ui._uiCreatePicture("gift_title_middle.png", root, 0.5, 0.5, kPaneX, 450);
  head("完成条件", 420);
  ids.condition = ui._uiCreateQMLabelTTF(root, "加载中。。。。", kFont, 20, RGBColorWhite, kPaneX,
                                         385, 0.5, 0.5);
  head("任务奖励", 340);
  int money = ui._uiCreatePicture("public_moneyflag.png", root, 0.5, 0.5, kPaneX - 110, 295);
  ids.money =
      ui._uiCreateQMLabelTTF(money, "0", kFont, 20, RGBColorWhite, 45, half_h(money), 0, 0.5);
  int exp = ui._uiCreatePicture("public_expflag.png", root, 0.5, 0.5, kPaneX + 50, 295);
  ids.exp = ui._uiCreateQMLabelTTF(exp, "0", kFont, 20, RGBColorWhite, 45, half_h(exp), 0, 0.5);
  // Created once and hidden; _changeDesc moves it to the chosen slot and shows it.
  ids.selectFrame = ui._uiCreatePicture("gift_select_01.png", root, 0.5, 0.5, kSlotX, slot_y(1), 1);
  host.CQMSpriteVisible(ids.selectFrame, 0);

  // The header.
  {
    struct Piece {
      std::string text;
      int colour;
    };
    // A label takes one colour, so the sentence is cut into pieces wherever the colour changes.
    const Piece pieces[] = {
        {"VIP" + std::to_string(QMGetClearRewardTaskMinVipLv(L.data_vip())) + "享受",
         RGBColorWhite},
        {"[免费立即完成悬赏任务]", RGBColorYellow},
        {"便捷福利，VIP4获得", RGBColorWhite},
        {"[一键橙色]", RGBColorYellow},
        {"特权，消耗灵钻立即刷新5个橙色任务！", RGBColorWhite},
    };
    double x = 60;
    for (const Piece& p : pieces) {
      int l = ui._uiCreateQMLabelTTF(root, p.text, kFont, 20, p.colour, x, 680, 0, 0.5);
      // Each piece starts where the one before ended: if the first is 100 wide, the second starts
      // at 160. The pieces therefore have to be created in reading order.
      x += ui._uiGetQMLabelTTFWidth(l);
    }
  }

  // The one-key orange refresh.
  ids.oneKey = ui._creatUi_NewButton("button/btn_nothing_0.png", "button/btn_nothing_1.png", "",
                                     root, "QMOneKeyOrange", 0.5, 0.5, kOneKeyX, kAcceptY);
  ids.oneKeyLabel = ui._uiCreateQMLabelTTF(ids.oneKey, "一键橙色", kFont, 21, RGBColorWhite,
                                           half_w(ids.oneKey), half_h(ids.oneKey), 0.5, 0.5);
  // Decided from the VIP level at the moment the window is built.
  if (vip_level() < QMOneKeyOrangeVip(L.data_vip())) {
    // The VIP mark sits in the button's top right corner.
    ui._uiCreatePicture("public_vip_flag_0.png", ids.oneKey, 1, 1, 2 * half_w(ids.oneKey),
                        2 * half_h(ids.oneKey), 3);
    host.CQMSetSpriteGray(ids.oneKey, true);
  }
  // Has to come after both buttons are created, since it skips ids that are still 0.
  QMSetRefreshButtonVis();
}

void RewardBoard::_onCloseRewardTask() {
  // A second press after the window is gone does nothing.
  if (ids.root == 0) return;
  // Copied because the destructor, which may run inside the removal, clears ids.
  int root = ids.root;
  L.ui._uiRemoveFromParent(root);
  // The host ran the destructor as it freed the root; run it when it did not.
  if (ids.root != 0) QMRewardsDestructor();
}

// Undoes what opening set up. Zeroing the ids is what makes the setters below ignore calls that
// come after closing, so any new widget id needs clearing here too.
void RewardBoard::QMRewardsDestructor() {
  globalIsRTaskUIOpen = false;
  for (const char* s : kSheets) L.host.CQMremoveSpriteFramesFromFile(s);
  // Must run before the ids are zeroed, as the targets are found by them. An id of 0 means the
  // widget was not created.
  for (int guided : {ids.close, slots[0].button, slots[0].accept}) {
    if (guided != 0) L.guide.QMGuideDeleteTargetWithObjId(guided);
  }
  for (RewardSlot& s : slots) {
    // Only widget ids are cleared; name, colour, state and texts stay for the next opening.
    s.button = s.flag = s.status = s.nameLabel = s.accept = s.acceptLabel = s.finish = 0;
  }
  // The purchase box is removed separately, and before ids is reset, because its id would be lost
  // afterwards.
  if (ids.buyBox != 0) L.ui._uiRemoveFromParent(ids.buyBox);
  ids = {};
  selected.reset();
  // What was in flight is answered into a closed board: the next opening asks afresh.
  inflight = {};
}

// ---- How a slot shows ---------------------------------------------------------------------------

void RewardBoard::_setTaskContentColor(int slot) {
  // Slot numbers run from 1 to 5 and are not checked here, so the caller must keep to that range.
  RewardSlot& s = slots[slot - 1];
  if (s.nameLabel) L.ui._uiSetQMLabelTTFColor(s.nameLabel, reward_task_name_colour(s.color));
}

void RewardBoard::_setflag(int slot) {
  RewardSlot& s = slots[slot - 1];
  if (ids.root == 0) return;
  // State 40 is completed and 1 is accepted; every other value shows as not accepted. _setTaskStat
  // reads the same values.
  if (s.stat == 40) {
    L.ui._uiSetQMLabelTTFString(s.status, "已完成");
    L.ui._uiSetQMLabelTTFColor(s.status, RGBColorGreen);
  } else if (s.stat == 1) {
    L.ui._uiSetQMLabelTTFString(s.status, "已接取");
    L.ui._uiSetQMLabelTTFColor(s.status, kAcceptedColour);
  } else {
    L.ui._uiSetQMLabelTTFString(s.status, "未接取");
    L.ui._uiSetQMLabelTTFColor(s.status, RGBColorWhite);
  }
  // The old flag goes first, otherwise pictures would pile up on the row. With the id set to 0, a
  // colour outside 1 to 5 leaves the slot without a flag instead of with a stale id.
  if (s.flag) L.ui._uiRemoveFromParent(s.flag);
  s.flag = 0;
  if (const TaskColourLook* c = reward_task_colour(s.color)) {
    s.flag = L.ui._uiCreatePicture(c->flag, ids.root, 0.5, 0.5, kSlotX - 190, slot_y(slot), 2);
  }
}

void RewardBoard::_setTaskStat(int slot, std::int64_t stat) {
  RewardSlot& s = slots[slot - 1];
  // Stored before the widget check, so a state arriving while the board is closed is kept, and
  // _changeDesc applies it later.
  s.stat = stat;
  if (s.accept == 0) return;
  if (stat == 40) {
    L.ui.QMRenderButtonEnable(s.accept, 1);
    L.host.CQMSetSpriteGray(s.accept, true);
    L.ui._uiSetQMLabelTTFString(s.acceptLabel, "已完成");
  } else {
    L.ui.QMRenderButtonEnable(s.accept, 0);
    L.host.CQMSetSpriteGray(s.accept, false);
    // One button does both jobs: it offers giving up for an accepted task and accepting otherwise.
    L.ui._uiSetQMLabelTTFString(s.acceptLabel, stat == 1 ? "放弃" : "接受任务");
  }
  // The finish buttons overlap, so only the selected slot may show its own. With nothing selected
  // the comparison is false and the button stays hidden.
  if (s.finish) L.host.CQMSpriteVisible(s.finish, selected == slot && stat == 1 ? 1 : 0);
}

// Writes the slot's stored texts and amounts as they are; a changed progress shows only after
// targetDesc has been made again, as _changeDesc does.
void RewardBoard::show_pane(int slot) {
  RewardSlot& s = slots[slot - 1];
  if (ids.root == 0) return;
  L.ui._uiSetQMLabelTTFString(ids.intro, s.content);
  L.ui._uiSetQMLabelTTFString(ids.money, std::to_string(s.gold));
  L.ui._uiSetQMLabelTTFString(ids.exp, std::to_string(s.exp));
  L.ui._uiSetQMLabelTTFString(ids.condition, s.targetDesc);
}

void RewardBoard::_changeDesc(int slot) {
  // Ignores a slot number outside 1 to 5 before it is used as an index.
  if (slot < 1 || slot > 5 || ids.root == 0) return;
  RewardSlot& s = slots[slot - 1];
  // For a task id without a row, the condition text already stored is kept.
  if (const RewardTaskRow* row = data->row(s.taskId)) {
    s.targetDesc = reward_task_condition(*row, s.done, s.target);
  }
  show_pane(slot);
  L.ui._uiSetQMLabelTTFString(ids.title, s.name);
  // Set before _setTaskStat runs at the end, which compares selected with the slot to decide on
  // the finish button.
  selected = slot;
  for (int k = 1; k <= 5; ++k) {
    RewardSlot& o = slots[k - 1];
    if (o.accept) L.host.CQMSpriteVisible(o.accept, k == slot ? 1 : 0);
    // Hides the other slots' finish buttons only; whether this slot's shows depends on its state,
    // which _setTaskStat judges.
    if (o.finish && k != slot) L.host.CQMSpriteVisible(o.finish, 0);
    // The chosen slot's own button is hidden, and the selection frame takes its place.
    if (o.button) L.host.CQMSpriteVisible(o.button, k == slot ? 0 : 1);
  }
  // The hidden button still gives the position. For slot 1 at (270, 590) the frame goes to (265,
  // 595).
  Point at = L.host.CQMGetSpritePosition(s.button);
  L.host.CQMSetSpritePosition(ids.selectFrame, at.x - 5, at.y + 5);
  L.host.CQMSpriteVisible(ids.selectFrame, 1);
  // Passes the stored state back in to refresh the buttons now that the selection has changed.
  _setTaskStat(slot, s.stat);
}

void RewardBoard::QMSetRefreshButtonVis() {
  // With no accepts left, neither refresh button is offered.
  const int shown = rewardtask_accept_count <= 0 ? 0 : 1;
  if (ids.refreshButton) L.host.CQMSpriteVisible(ids.refreshButton, shown);
  if (ids.oneKey) L.host.CQMSpriteVisible(ids.oneKey, shown);
}

void RewardBoard::_setTaskCountString(const std::string& text) {
  if (ids.countLabel) L.ui._uiSetQMLabelTTFString(ids.countLabel, text);
}

void RewardBoard::set_countdown(int seconds) {
  if (ids.root == 0) return;
  // Each countdown is a new timer label, so the old one, the loading text at first, has to be
  // removed or both would overlap.
  if (ids.cdLabel) L.ui._uiRemoveFromParent(ids.cdLabel);
  // A countdown of nothing would end at once and ask again at once, for as long as the server
  // sends it: it shows, and asks nothing.
  ids.cdLabel =
      L.ui._uiCreateTimerLabelTTF(seconds, kFont, 20, RGBColorYellow, 6, true, 40, 0, 0, 0.5,
                                  ids.cdBack, seconds > 0 ? std::optional<int>(0) : std::nullopt,
                                  seconds > 0 ? "_onRefreshCDTimeOver" : "");
}

}  // namespace qm
