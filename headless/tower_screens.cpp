/*
 * Stands in for the tower's screens: start screen, floor overlay, auto-climb, chests, store and
 * ranking. The operations installed by bind() create plain windows, copy the data they are given
 * into fields and redraw labels from those fields. Button presses arrive at the "host:" handlers,
 * which change local state or queue a call to the logic with later(); step() then runs the queued
 * calls. Screens are kept as optional node ids that may outlive their nodes, so they are checked
 * with alive() before use.
 */
#include "headless/tower_screens.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "headless/headless_host.h"
#include "host/ops_tower.h"

namespace qm::headless {

namespace {
constexpr const char* kFrame = "uitexture/common/frame_bg.png";
// A pattern that is passed on unformatted. It is also the key under which bind() records the
// button size, so both must stay the same string.
constexpr const char* kButton = "button/btn_common_%03d.png";
constexpr const char* kChest = "res/tower/chest.png";
// Tags of the labels a screen updates in place.
enum : int {
  // The rest count up from here, clear of the 0 that untagged labels carry. Tags are looked up
  // under one parent, so two screens can share one, as the start screen and the ranking share
  // kTagRank.
  kTagBest = 101,
  kTagCurrent,
  kTagKeys,
  kTagRank,
  kTagDouble,
  kTagAuto,
  kTagFloor,
  kTagExp,
  kTagTarget,
  kTagTick,
  kTagClimbed,
  kTagLeft,
  kTagReward,
  kTagCoins,
};
}  // namespace

void TowerScreensHost::step() {
  // Without logic the calls stay queued for a later step.
  if (calls_.empty() || !owner_ || !owner_->logic()) return;
  calls_.run([this](const std::string& handler, std::span<const Value> args) {
    owner_->logic()->call(handler, args);
    // Each call counts as a step of its own, so its writes are committed before the next call
    // starts.
    owner_->store.flush();
  });
}

// False both for a screen that was never opened or was closed here, and for one whose node was
// removed by other means while the id was kept.
bool TowerScreensHost::alive(const std::optional<int>& id) const {
  return id && owner_->screen.exists(*id);
}

int TowerScreensHost::text(int parent, const std::string& s, double x, double y, int colour,
                           double size) {
  return host_->CQMCreateLabelInSprite(parent, s, "Helvetica", size, colour, x, y, 0, 0, 0.5);
}

// Rewrites the label with this tag, or creates it on first use. A new label starts at 40, 0, so a
// screen first sets its texts and then moves the labels; later updates leave them where they were
// put. A dead parent is ignored, which is why some draw functions need no check of their own.
void TowerScreensHost::set_text(std::optional<int> parent, int tag, const std::string& s) {
  if (!alive(parent)) return;
  if (int label = host_->CQMGetChildByTag(*parent, tag)) {
    host_->CQMQMLabelTFFSetString(label, s);
    return;
  }
  host_->CQMCreateLabelInSprite(*parent, s, "Helvetica", 20, 0xFFFFFF, 40, 0, tag, 0, 0.5);
}

// Places title and close button 30 below the upper edge, with y counted from the bottom: a 760 by
// 560 window has its title at 380, 530 and its close button at 700, 530. A null closeHandler
// leaves the button out, so the screen must offer another way to leave.
int TowerScreensHost::window(double w, double h, const std::string& title, const char* closeHandler,
                             bool modal) {
  const int id = host_->CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, w, h, kFrame);
  // What stands under a modal window (the start screen under the auto-climb set-up, the scene
  // under the start screen) takes no touch.
  if (modal) host_->CQMCreateSceneMask(id);
  host_->CQMCreateLabelInSprite(id, title, "Helvetica", 26, 0xFFFF00, w / 2, h - 30, 0, 0.5, 0.5);
  if (closeHandler) button(id, "关闭", closeHandler, w - 60, h - 30);
  return id;
}

int TowerScreensHost::button(int parent, const std::string& s, const char* handler, double x,
                             double y, std::optional<int> arg) {
  const int b = host_->CQMButtonNew(kButton, 2, handler);
  host_->CQMSetSpritePosition(b, x, y);
  host_->CQMAddSpriteToSprite(parent, b, std::nullopt, std::nullopt);
  // The text is centred from the size the button really has; at 96 by 30 it sits at 48, 15.
  const Point size = host_->CQMSpriteGetSize(b);
  host_->CQMCreateLabelInSprite(b, s, "Helvetica", 20, 0xFFFFFF, size.x / 2, size.y / 2, 0, 0.5,
                                0.5);
  // The number is kept with the button on the screen and reaches the handler as its argument,
  // which lets many buttons share one handler.
  if (arg) owner_->screen.touch_arg[b] = *arg;
  return b;
}

// The logic's own name wins, taken from entry 1 of the table it returns. If it gives no table or
// an empty name, three special ids have fixed names and any other id is shown as its digits, so
// the result is never empty.
std::string TowerScreensHost::item_name(std::int64_t id) const {
  Value v = owner_->call("GetNamePicFromId", {Value(id)});
  if (v.is_table()) {
    if (const Value* name = v.table()->find(1); name && !name->as_text().empty()) {
      return name->as_text();
    }
  }
  switch (id) {
    case -1:
      return "灵石";
    case -15:
      return "经验";
    case -100:
      return "灵钻";
    default:
      return std::to_string(id);
  }
}

// The start screen shows the state in its 11-value form: type, top floor, challenges, current
// floor, double flag, in progress, fight flag, cost time, cost gold, auto time left, auto floor.
void TowerScreensHost::draw_start() {
  // The shorter form that arrives during an automatic climb also lands in info, so the exact size
  // is tested before the fixed indexes are used.
  if (!alive(start) || info.size() != 11) return;
  set_text(start, kTagBest, "最高层数 " + std::to_string(info[1]));
  set_text(start, kTagCurrent, "当前层数 " + std::to_string(info[3]));
  set_text(start, kTagAuto,
           info[9] > 0 ? "自动爬塔至第" + std::to_string(info[10]) + "层" : "未在自动爬塔");
  // The contents of the current floor's chest, or of the next floor with one.
  if (alive(start_chest_)) host_->CQMRemoveAllChild(*start_chest_);
  // Asks the logic floor by floor and stops at the first with a reward. From floor 7 with the next
  // chest on 10, it asks for 7, 8, 9 and 10. A current floor of 0 starts at 1, and if no floor up
  // to 100 has a reward the chest area stays empty.
  for (std::int64_t f = std::max<std::int64_t>(1, info[3]); f <= 100; ++f) {
    Value n = owner_->call("QMTowerStartGetRewardCount", {Value(f), Value(0)});
    if (n.as_int() <= 0) continue;
    if (alive(start_chest_)) {
      text(*start_chest_, "第" + std::to_string(f) + "层宝箱", 0, 30, 0xFFBA00);
      // The count above is needed at once and called directly, while the contents are filled into
      // the chest sprite by a queued call.
      later("QMTowerStartUISetChestDes", {Value(f), Value(0), Value(*start_chest_)});
    }
    break;
  }
}

// Needs no alive() check, since set_text() ignores a closed window.
void TowerScreensHost::draw_raid() {
  set_text(raid, kTagTarget, "目标层数 " + std::to_string(auto_target));
  set_text(raid, kTagTick, std::string("双倍经验 ") + (auto_double ? "[√]" : "[ ]"));
}

void TowerScreensHost::draw_raiding() {
  std::string climbedText = "已爬 " + std::to_string(climbed) + " 层";
  // A start floor of 0 means none is known, and the part in brackets is left out.
  if (start_floor > 0) climbedText += "（起始第" + std::to_string(start_floor) + "层）";
  set_text(raiding, kTagClimbed, climbedText);
  if (info.size() >= 6) {
    set_text(raiding, kTagLeft, "剩余时间 " + std::to_string(info[5]) + " 秒");
  }
  // The reward text this host and the server agree on: "id,count;" entries.
  std::string rewards;
  std::size_t at = 0;
  // For "5,2;-1,300" the first pass takes "5,2" and the second "-1,300", which adds the name of
  // item -1 followed by x300.
  while (at < raid_reward.size()) {
    std::size_t end = raid_reward.find(';', at);
    // The last entry may come without its semicolon.
    if (end == std::string::npos) end = raid_reward.size();
    const std::string entry = raid_reward.substr(at, end - at);
    const std::size_t comma = entry.find(',');
    // An entry without a comma, such as the empty one between two semicolons, is skipped.
    if (comma != std::string::npos) {
      if (!rewards.empty()) rewards += "，";
      // atoll stops at the comma, so the whole entry can be passed for the id; the count is copied
      // as text and not checked.
      rewards += item_name(std::atoll(entry.c_str())) + "x" + entry.substr(comma + 1);
    }
    at = end + 1;
  }
  set_text(raiding, kTagReward, "奖励：" + (rewards.empty() ? std::string("无") : rewards));
}

void TowerScreensHost::draw_store() {
  if (!alive(store)) return;
  // The list is rebuilt from nothing on each draw, so the old cells have to go first or they would
  // lie under the new ones.
  for (auto& [item, cell] : store_cells_) host_->CQMRemoveChildFromParent(cell);
  store_cells_.clear();
  // Sorting works on a copy, so store_rows keeps the order in which the rows arrived.
  std::vector<StoreRow> rows = store_rows;
  if (store_sorted) {
    // Lower sort values come first, and rows with equal values keep their arrival order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StoreRow& a, const StoreRow& b) { return a.sort < b.sort; });
  }
  double y = 400;
  for (const StoreRow& r : rows) {
    const int cell = host_->CQMSpriteNew(false);
    host_->CQMSetSpritePosition(cell, 40, y);
    host_->CQMAddSpriteToSprite(*store, cell, std::nullopt, std::nullopt);
    text(cell,
         "[" + r.title + "] " + item_name(r.item) + "  " + std::to_string(r.price) + "古塔铜钱", 0,
         0);
    // The item id travels as the button's argument and comes back in host:towerBuy.
    button(cell, "购买", "host:towerBuy", 560, 0, static_cast<int>(r.item));
    store_cells_[static_cast<int>(r.item)] = cell;
    y -= 34;
  }
}

// The handler names here must match the strings given to window() and button() exactly, as they
// are the only link between a button and its code. The closures hold this, so the object must not
// move afterwards.
void TowerScreensHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  auto& hh = o.host_handlers;
  // The store's rows stand 34 apart and the automatic run's steps 100 apart: a button fits
  // its row.
  o.screen.picture_sizes.emplace(kButton, std::pair{96.0, 30.0});

  // ---- The start screen --------------------------------------------------------------------
  h.tower.CQMTowerUIStartNew = [this] {
    const int id = window(760, 560, "通天塔", "host:towerClose");
    start = id;
    // Drops the state of an earlier visit, so the dashes below stand until new information
    // arrives.
    info.clear();
    set_text(id, kTagBest, "最高层数 -");
    set_text(id, kTagCurrent, "当前层数 -");
    set_text(id, kTagKeys, "钥匙 0");
    set_text(id, kTagRank, "我的排名 -");
    set_text(id, kTagDouble, "双倍经验 [ ]");
    set_text(id, kTagAuto, "");
    // set_text() created all six labels at the same spot; this spreads them into rows 30 apart.
    for (auto [tag, y] : {std::pair{kTagBest, 470},
                          {kTagCurrent, 440},
                          {kTagKeys, 410},
                          {kTagRank, 380},
                          {kTagDouble, 350},
                          {kTagAuto, 320}}) {
      if (int l = host_->CQMGetChildByTag(id, tag)) host_->CQMSetSpritePosition(l, 40, y);
    }
    // An empty sprite that holds nothing but the chest's contents, so draw_start() can clear all
    // its children without touching the other labels.
    start_chest_ = host_->CQMSpriteNew(false);
    host_->CQMSetSpritePosition(*start_chest_, 400, 440);
    host_->CQMAddSpriteToSprite(id, *start_chest_, std::nullopt, std::nullopt);
    button(id, "开始挑战", "host:towerStart", 120, 60);
    button(id, "双倍经验", "host:towerDouble", 280, 60);
    button(id, "自动爬塔", "host:towerRaid", 440, 60);
    button(id, "爬塔奖励", "host:towerRewards", 600, 60);
    button(id, "排行榜", "host:towerRank", 600, 130);
    return id;
  };
  h.tower.CQMTowerUISetMyKeyCount = [this](std::optional<int> s, std::int64_t n) {
    // Data for a closed screen is dropped before the field is written, so keys keeps the last
    // number that was shown.
    if (!alive(s)) return;
    keys = n;
    set_text(s, kTagKeys, "钥匙 " + std::to_string(n));
  };
  h.tower.CQMTowerOnGetTowerInfo = [this](std::optional<int> s,
                                          const std::vector<std::int64_t>& v) {
    if (!alive(s)) return;
    info = v;
    // Two forms arrive here. Eleven values describe the start screen; this is tested first because
    // eleven would pass the test for six as well. The other form, of six or more, has the current
    // floor at index 2 and refreshes the progress window. Anything shorter is only stored.
    if (v.size() == 11) {
      best = v[1];
      draw_start();
    } else if (v.size() >= 6) {
      set_text(s, kTagCurrent, "当前层数 " + std::to_string(v[2]));
      draw_raiding();
    }
  };
  h.tower.CQMTowerOnSendUseKeyAction = [this](std::optional<int> s, int type, int action) {
    // Kept even when the screen is gone, because host:towerStart reads it.
    toggle[type] = action;
    if (alive(s)) set_text(s, kTagDouble, std::string("双倍经验 ") + (action ? "[√]" : "[ ]"));
  };
  h.tower.CQMTowerStartUISetMyRank = [this](std::optional<int> s, const std::string& t) {
    if (!alive(s)) return;
    start_rank = t;
    set_text(s, kTagRank, "我的排名 " + t);
  };
  hh["host:towerStart"] = [this](const Value&) {
    later("QMTowerStartNewPro", {Value(toggle[0] == 1 ? 1 : 0)});
  };
  hh["host:towerDouble"] = [this](const Value&) {
    // Asks for the opposite of the present state but leaves toggle alone; it changes when
    // CQMTowerOnSendUseKeyAction reports the action.
    later("MsgSendUseKeyAction", {Value(0), Value(toggle[0] == 1 ? 0 : 1)});
  };
  hh["host:towerRaid"] = [this](const Value&) { later("QMTowerUIRaidCreate", {Value(1)}); };
  hh["host:towerRewards"] = [this](const Value&) { later("QMTowerRewardUICreate"); };
  hh["host:towerRank"] = [this](const Value&) { later("QMTowerRankUICreate"); };
  hh["host:towerClose"] = [this](const Value&) {
    // The node may already have been removed by the logic, so it is checked before removal, while
    // the id is forgotten either way. The other close handlers follow the same pattern.
    if (alive(start)) host_->CQMRemoveChildFromParent(*start);
    start.reset();
  };

  // ---- The overlay ------------------------------------------------------------------------
  h.tower.CQMTowerUINew = [this] {
    const int id = host_->CQMSpriteNew(false);
    host_->CQMSetSpritePosition(id, 780, 700);
    set_text(id, kTagFloor, "");
    set_text(id, kTagExp, "");
    // Both labels were created at the same spot, so the experience moves 30 below the floor.
    if (int l = host_->CQMGetChildByTag(id, kTagExp)) host_->CQMSetSpritePosition(l, 40, -30);
    overlay = id;
    // The host checks the lead figure once the floor stands.
    ++fail_checks;
    later("QMTowerFailHandler");
    return id;
  };
  h.tower.CQMTowerSetCurrentFloor = [this](std::optional<int> s, std::int64_t f) {
    if (!alive(s)) return;
    floor = f;
    set_text(s, kTagFloor, "通天塔 第" + std::to_string(f) + "层");
  };
  h.tower.CQMTowerSetCurrentExp = [this](std::optional<int> s, std::int64_t e) {
    if (!alive(s)) return;
    exp = e;
    set_text(s, kTagExp, "累计经验 " + std::to_string(e));
  };

  // ---- Auto-climb -------------------------------------------------------------------------
  h.tower.CQMTowerUIRaidCreate = [this] {
    const int id = window(600, 400, "自动爬塔", "host:towerRaidClose");
    raid = id;
    // Five floors above the best one, below the last floor, which is climbed by hand.
    auto_target = std::clamp<std::int64_t>(best + 5, 1, 99);
    // The empty texts only create the labels so that they can be placed; draw_raid() fills them in
    // at the end.
    set_text(id, kTagTarget, "");
    set_text(id, kTagTick, "");
    if (int l = host_->CQMGetChildByTag(id, kTagTarget)) host_->CQMSetSpritePosition(l, 60, 300);
    if (int l = host_->CQMGetChildByTag(id, kTagTick)) host_->CQMSetSpritePosition(l, 60, 250);
    button(id, "-", "host:towerAutoDown", 360, 300);
    button(id, "+", "host:towerAutoUp", 460, 300);
    button(id, "双倍", "host:towerAutoDouble", 360, 250);
    button(id, "确定", "host:towerAutoGo", 300, 80);
    draw_raid();
    return id;
  };
  hh["host:towerAutoUp"] = [this](const Value&) {
    // Stops at 100, and the handler below stops at 1, so repeated presses cannot leave the tower's
    // floors.
    auto_target = std::min<std::int64_t>(100, auto_target + 1);
    draw_raid();
  };
  hh["host:towerAutoDown"] = [this](const Value&) {
    auto_target = std::max<std::int64_t>(1, auto_target - 1);
    draw_raid();
  };
  hh["host:towerAutoDouble"] = [this](const Value&) {
    // Unlike the start screen's switch, this one flips and redraws at once; the logic is only told
    // to save the new value.
    auto_double = !auto_double;
    draw_raid();
    later("QMTowerSaveDoubleChecked", {Value(auto_double ? 1 : 0)});
  };
  hh["host:towerAutoGo"] = [this](const Value&) {
    // The target is read when the button is pressed, so a change made before the queued call runs
    // does not affect it.
    later("QMTowerAuto", {Value(0), Value(auto_target)});
  };
  hh["host:towerRaidClose"] = [this](const Value&) {
    if (alive(raid)) host_->CQMRemoveChildFromParent(*raid);
    raid.reset();
  };
  h.tower.CQMTowerUIRaidingCreate = [this] {
    // Not modal: the progress stands through the whole climb beside the start screen, whose
    // reward list the player reads meanwhile.
    const int id = window(600, 400, "自动爬塔中", "host:towerRaidingClose", false);
    raiding = id;
    for (auto [tag, y] : {std::pair{kTagClimbed, 300}, {kTagLeft, 260}, {kTagReward, 220}}) {
      set_text(id, tag, "");
      if (int l = host_->CQMGetChildByTag(id, tag)) host_->CQMSetSpritePosition(l, 60, y);
    }
    button(id, "加速", "host:towerFast", 200, 80);
    button(id, "取消", "host:towerCancel", 400, 80);
    // Draws at once from what is already in the fields, as progress and start floor may have
    // arrived before the window was opened.
    draw_raiding();
    return id;
  };
  hh["host:towerRaidingClose"] = [this](const Value&) {
    if (alive(raiding)) host_->CQMRemoveChildFromParent(*raiding);
    raiding.reset();
  };
  h.tower.CQMRefshTowerAutoUI = [this](const std::string& r, int restored, std::int64_t n) {
    // Stored whether or not the window is open, so that one opened later shows the latest
    // progress.
    raid_reward = r;
    raid_restored = restored == 1;
    climbed = n;
    if (alive(raiding)) draw_raiding();
  };
  h.tower.CQMTowerSetInRaiding = [this](int on) { in_raiding = on == 1; };
  h.tower.CQMTowerSetStartFloor = [this](std::int64_t f) {
    start_floor = f;
    if (alive(raiding)) draw_raiding();
  };
  hh["host:towerFast"] = [this](const Value&) { later("QMTowerAutoFast", {Value(0)}); };
  hh["host:towerCancel"] = [this](const Value&) { later("QMTowerAutoCancel", {Value(0)}); };
  h.tower.CQMTowerRewardNew = [this] {
    const int id = window(600, 460, "爬塔奖励", "host:towerRewardClose");
    reward = id;
    // Starts the recorded rows afresh, so they match what this window lists.
    reward_rows.clear();
    return id;
  };
  h.tower.CQMTowerRewardOnGetList = [this](int list, std::int64_t id, std::int64_t n,
                                           int position) {
    if (!alive(list)) return;
    reward_rows.push_back({id, n, position});
    // Positions set the line: 1 stands at y 368, 2 at 336.
    text(list, std::to_string(position) + ". " + item_name(id) + " x" + std::to_string(n), 60,
         400 - 32.0 * position);
  };
  hh["host:towerRewardClose"] = [this](const Value&) {
    if (alive(reward)) host_->CQMRemoveChildFromParent(*reward);
    reward.reset();
  };

  // ---- Chests -----------------------------------------------------------------------------
  h.tower.CQMCreateChestPushBg = [this](int scene, std::int64_t chestId, const std::string& name,
                                        double x, double y, int) {
    const int b = host_->CQMButtonNew(kChest, 1, "host:towerChest");
    host_->CQMSetSpritePosition(b, x, y);
    // A chest belongs to its scene and goes with it; if that scene is not on the screen, the
    // button goes to the UI layer instead.
    if (owner_->screen.exists(scene)) {
      host_->CQMSpriteAddChild(scene, b);
    } else {
      host_->CQMAddSpriteToUILayer(b);
    }
    host_->CQMCreateLabelInSprite(b, name, "Helvetica", 18, 0xFFBA00, 0, 40, 0, 0.5, 0.5);
    owner_->screen.touch_arg[b] = static_cast<int>(chestId);
    // Remembered by chest id, while CQMRemoveTowerChest is given the button's node id and so has
    // to search the values.
    chests[chestId] = b;
    return b;
  };
  hh["host:towerChest"] = [this](const Value& arg) {
    later("QMTowerChestHandler", {Value(arg.as_int())});
  };
  h.tower.CQMRemoveTowerChest = [this](int chest) {
    for (auto it = chests.begin(); it != chests.end(); ++it) {
      if (it->second == chest) {
        // Erasing invalidates the iterator, so the loop must end right here.
        chests.erase(it);
        break;
      }
    }
    // The entry is dropped even if the node went earlier, for instance together with its scene.
    if (owner_->screen.exists(chest)) host_->CQMRemoveChildFromParent(chest);
  };
  h.tower.CQMTowerCheckChestNew = [this](std::int64_t) {
    // Has no close button, so the one way out is the confirm button, whose handler also queues the
    // call for the reward.
    const int id = window(560, 420, "宝箱奖励", nullptr);
    chest_screen = id;
    chest_rows.clear();
    button(id, "确定", "host:towerChestOk", 280, 60);
    return id;
  };
  h.tower.CQMTowerCheckChestList = [this](int s, std::int64_t id, std::int64_t n, int position) {
    if (!alive(s)) return;
    chest_rows.push_back({id, n, position});
    text(s, item_name(id) + " x" + std::to_string(n), 80, 330 - 34.0 * position);
  };
  hh["host:towerChestOk"] = [this](const Value&) {
    if (alive(chest_screen)) host_->CQMRemoveChildFromParent(*chest_screen);
    chest_screen.reset();
    later("QMTowerCheckChestOnClickReward");
  };

  // ---- The store --------------------------------------------------------------------------
  h.tower.CQMTowerStoreNew = [this] {
    const int id = window(760, 520, "通天塔商店", "host:towerStoreClose");
    store = id;
    store_rows.clear();
    // Cells of an earlier window are forgotten here and not removed, so draw_store() does not
    // later remove nodes by stale ids.
    store_cells_.clear();
    store_sorted = false;
    set_text(id, kTagCoins, "古塔铜钱 0");
    if (int l = host_->CQMGetChildByTag(id, kTagCoins)) host_->CQMSetSpritePosition(l, 40, 450);
    return id;
  };
  h.tower.CQMTowerStoreStaticData = [this](int s, std::int64_t item, std::int64_t price,
                                           const std::string& title, int sort) {
    if (!alive(s)) return;
    // Only collects the row. Nothing is drawn until CQMTowerStoreListSort, which comes after the
    // last row and draws them all together.
    store_rows.push_back({item, price, title, sort});
  };
  h.tower.CQMTowerStoreListSort = [this](int s) {
    if (!alive(s)) return;
    store_sorted = true;
    draw_store();
  };
  h.tower.CQMTowerOnGetCoinCount = [this](int s, std::int64_t n) {
    if (!alive(s)) return;
    coins = n;
    set_text(s, kTagCoins, "古塔铜钱 " + std::to_string(n));
  };
  hh["host:towerBuy"] = [this](const Value& arg) {
    // The argument is the item id that draw_store() attached to the row's button.
    later("qmTowerMsgSendBuy", {Value(arg.as_int()), Value(1)});
  };
  hh["host:towerStoreClose"] = [this](const Value&) {
    if (alive(store)) host_->CQMRemoveChildFromParent(*store);
    store.reset();
  };

  // ---- The ranking ------------------------------------------------------------------------
  h.tower.CQMTowerRankNew = [this] {
    const int id = window(700, 520, "通天塔排行", "host:towerRankClose");
    ranking = id;
    rank_rows.clear();
    set_text(id, kTagRank, "我的排名 -");
    if (int l = host_->CQMGetChildByTag(id, kTagRank)) host_->CQMSetSpritePosition(l, 40, 60);
    return id;
  };
  h.tower.CQMTowerRankOnGetList = [this](std::optional<int> s, std::int64_t rank,
                                         const std::string& name, std::int64_t level,
                                         const std::string& job, std::int64_t f) {
    if (!alive(s)) return;
    rank_rows.push_back({rank, name, level, job, f});
    // The line follows from how many rows have arrived and not from the rank, so a list beginning
    // at rank 11 still starts at the top. The row is pushed first, so the first one stands at 440
    // - 32 = 408.
    text(*s,
         std::to_string(rank) + "  " + name + "  " + std::to_string(level) + "级  " + job + "  第" +
             std::to_string(f) + "层",
         40, 440 - 32.0 * static_cast<double>(rank_rows.size()));
  };
  h.tower.CQMTowerRankSetMyRank = [this](std::optional<int> s, const std::string& t) {
    if (!alive(s)) return;
    // Kept apart from start_rank, as the two screens are told their rank by separate operations.
    list_rank = t;
    set_text(s, kTagRank, "我的排名 " + t);
  };
  hh["host:towerRankClose"] = [this](const Value&) {
    if (alive(ranking)) host_->CQMRemoveChildFromParent(*ranking);
    ranking.reset();
    // Besides removing the window, this tells the logic that the ranking was closed.
    later("QMTowerRankUIDestory");
  };
}

}  // namespace qm::headless
