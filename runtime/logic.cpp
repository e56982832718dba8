#include "runtime/logic.h"

#include <algorithm>

#include "account/account.h"
#include "account/char_module.h"
#include "account/screens.h"
#include "activities/activities.h"
#include "battle/battle.h"
#include "city/city.h"
#include "dungeons/dungeons.h"
#include "dungeons/tower.h"
#include "growth/growth.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "items/items.h"
#include "model/char_data.h"
#include "model/vip_table.h"
#include "pvp/pvp.h"
#include "quests/activity_points.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/task_window_screens.h"
#include "scene/scene.h"
#include "shop/shop.h"
#include "smithy/smithy.h"
#include "social/share_data.h"
#include "social/social.h"
#include "standins/standins.h"

namespace qm {

namespace {

// The list transfers whose messages may stop coming, in one list: the frame steps each to its
// time-out and the quiet frame reads each one's due, so a transfer added here is both.
template <class L, class F>
void each_list_transfer(L& l, F&& f) {
  f(l.social.friends);
  f(l.social.mailScreen);
  f(l.shop.gifts.centre);
  f(l.shop.storage);
  f(l.shop.market);
  f(l.city.garden.strip);
}

// The frame's steps in the order they run, each beside what it waits for when nothing comes in:
// the full frame runs the steps of this list and the quiet frame reads their dues, so a step
// stands here with its due or not at all.
struct FrameStep {
  using Step = void (*)(Logic&, std::int64_t now);
  using Due = void (*)(const Logic&, FrameDue&);
  constexpr FrameStep(Step s, Due d) : step(s), due(d) {}
  Step step;
  Due due;
};

constexpr FrameStep kFrameSteps[] = {
    {[](Logic& l, std::int64_t now) { l.scene.QMSceneLoop(now); },
     [](const Logic& l, FrameDue& d) { l.scene.frame_due(d); }},
    // The scene step's battle-power part.
    {[](Logic& l, std::int64_t now) { l.character.power.scene_step(now); },
     [](const Logic& l, FrameDue& d) { l.character.power.frame_due(d); }},
    {[](Logic& l, std::int64_t) { l.scene.QMTaskStoryCacheLoop(); },
     [](const Logic& l, FrameDue& d) { l.scene.story_cache_due(d); }},
    {[](Logic& l, std::int64_t now) { l.ui.uiDequeManagerUpdate(now); },
     [](const Logic& l, FrameDue& d) { l.ui.deque_due(d); }},
    {[](Logic& l, std::int64_t now) {
       l.battle.QMBatLoop(now);
       l.battle.QMBatUILoop();
     },
     [](const Logic& l, FrameDue& d) { l.battle.frame_due(d); }},
    {[](Logic& l, std::int64_t now) { l.city.QMGatherUpdate(now); },
     [](const Logic& l, FrameDue& d) { l.city.gather_due(d); }},
    {[](Logic& l, std::int64_t now) {
       if (l.g.globalEnterBatDelay != 0 && l.g.globalEnterBatDelay < now) {
         l.battle.QMContinueEnterBattle();
         l.g.globalEnterBatDelay = 0;
       }
     },
     [](const Logic& l, FrameDue& d) {
       if (l.g.globalEnterBatDelay != 0) d.after(l.g.globalEnterBatDelay);
     }},
    {[](Logic& l, std::int64_t) { l.quests.frame_step(); },
     [](const Logic& l, FrameDue& d) { l.quests.frame_due(d); }},
    // A bag details transfer that falls silent is closed at its time-out.
    {[](Logic& l, std::int64_t now) { l.items.msgs.frame_step(now); },
     [](const Logic& l, FrameDue& d) { l.items.bag.quiet_transfer_due(d); }},
    // List transfers whose messages stopped coming end at their time-out.
    {[](Logic& l, std::int64_t now) {
       each_list_transfer(l, [now](auto& t) { t.transfer_step(now); });
     },
     [](const Logic& l, FrameDue& d) {
       each_list_transfer(l, [&d](const auto& t) { t.transfer_due(d); });
     }},
    {[](Logic& l, std::int64_t) { l.activities.QMSetSplendEntryLight(); },
     [](const Logic& l, FrameDue& d) { l.activities.hub.frame_due(d); }},
    {[](Logic& l, std::int64_t) { l.city.QMCollectLoop(); },
     [](const Logic& l, FrameDue& d) { l.city.collect_due(d); }},
};
static_assert(std::ranges::none_of(kFrameSteps,
                                   [](const FrameStep& s) { return !s.step || !s.due; }),
              "every frame step has its due");

}  // namespace

Logic::Logic(Host& h, Config c, std::shared_ptr<SchemaCache> schemas)
    : Core(h, std::move(c)),
      ui(*this),
      net(*this, ui, std::move(schemas)),
      char_data_(std::make_unique<CharData>()),
      standins_(std::make_unique<Standins>(*this)),
      hud_(std::make_unique<Hud>(*this)),
      battle_(std::make_unique<Battle>(*this)),
      scene_(std::make_unique<Scene>(*this)),
      account_(std::make_unique<Account>(*this)),
      account_screens_(std::make_unique<AccountScreens>(*this)),
      character_(std::make_unique<Character>(*this)),
      items_(std::make_unique<Items>(*this)),
      quests_(std::make_unique<Quests>(*this)),
      taskScreens_(std::make_unique<TaskScreens>(*this)),
      shop_(std::make_unique<Shop>(*this)),
      rewardBoard_(std::make_unique<RewardBoard>(*this)),
      activityPoints_(std::make_unique<ActivityPoints>(*this)),
      growth_(std::make_unique<Growth>(*this)),
      city_(std::make_unique<City>(*this)),
      activities_(std::make_unique<Activities>(*this)),
      smithy_(std::make_unique<Smithy>(*this)),
      dungeons_(std::make_unique<Dungeons>(*this)),
      tower_(std::make_unique<Tower>(*this)),
      pvp_(std::make_unique<Pvp>(*this)),
      social_(std::make_unique<Social>(*this)),
      standins(*standins_),
      hud(*hud_),
      router(*this),
      battle(*battle_),
      scene(*scene_),
      account(*account_),
      account_screens(*account_screens_),
      character(*character_),
      items(*items_),
      quests(*quests_),
      taskScreens(*taskScreens_),
      shop(*shop_),
      rewardBoard(*rewardBoard_),
      activityPoints(*activityPoints_),
      growth(*growth_),
      city(*city_),
      activities(*activities_),
      smithy(*smithy_),
      dungeons(*dungeons_),
      tower(*tower_),
      pvp(*pvp_),
      social(*social_),
      vip_table_(&DataVip::standard()) {
  guide.to = &hud_->guide;
}

Logic::~Logic() = default;

void Logic::read_window_geometry() {
  auto& w = g.win;
  auto rd = [](const HostOp<Point()>& op, double& x, double& y) {
    if (!op.bound()) return;  // keep the design-space defaults
    Point p = op();
    x = p.x;
    y = p.y;
  };
  rd(host.CQMWinSize, w.globalWinWidth, w.globalWinHeight);
  rd(host.CQMWinLeft, w.globalWinLeftX, w.globalWinLeftY);
  rd(host.CQMWinRight, w.globalWinRightX, w.globalWinRightY);
  rd(host.CQMWinTop, w.globalWinTopX, w.globalWinTopY);
  rd(host.CQMWinBottom, w.globalWinBottomX, w.globalWinBottomY);
  rd(host.CQMWinCenter, w.globalWinCenterX, w.globalWinCenterY);
  rd(host.CQMWinLeftTop, w.globalWinLeftTopX, w.globalWinLeftTopY);
  rd(host.CQMWinRightTop, w.globalWinRightTopX, w.globalWinRightTopY);
  rd(host.CQMWinLefeBottom, w.globalWinLeftBottomX, w.globalWinLeftBottomY);
  rd(host.CQMWinRightBottom, w.globalWinRightBottomX, w.globalWinRightBottomY);
}

// The network client and the message layer cannot work without these; a host that lacks one
// is told so at start-up, by name, and the logic goes on (each call then yields a default).
void Logic::check_bindings() const {
  const HostOpBase* ops[] = {
      &host.CQMMemAlloc,          &host.CQMMemFree,        &host.CQMClientSockCreate,
      &host.CQMClientSockConnect, &host.CQMUtilGetSysTick, &host.CQMNetCheckEventConnect,
      &host.CQMSocketSend,        &host.CQMSocketRecv,     &host.CQMSerializeProt,
      &host.CQMUnserializeProt,   &host.CQMPickBufferInfo};
  for (const HostOpBase* op : ops) {
    if (!op->bound()) debug(std::string("error:运行了未注册的C函数") + op->name());
  }
}

void Logic::register_fixed_handlers() {
  handlers.add_poll("loop", [this] { loop(); });
  handlers.add("MsgOnSocketDisconnect", [this] {
    g.globalFd = -1;
    debug("network down");
  });
  handlers.add("MsgOnClickMonster", [] {});
}

void Logic::start() {
  if (started_) return;
  started_ = true;
  read_window_geometry();
  check_bindings();
  register_fixed_handlers();
  // Module order decides every conflict: a later handler or slot registration wins.
  net.init();
  ui.init();
  standins.init();
  hud.init();
  battle.init();
  scene.init();
  account.init();
  account_screens.init();
  character.init();
  items.init();
  quests.init();
  taskScreens.init();
  shop.init();
  rewardBoard.init();
  activityPoints.init();
  growth.init();
  city.init();
  activities.init();
  smithy.init();
  dungeons.init();
  tower.init();
  pvp.init();
  social.init();
  // Seams between subsystems that see nothing of each other. The dungeon result's share: the
  // share texts' dungeon line, shared as the other shares are.
  dungeons.neighbours.share_des = [] { return std::string(data_share::dungeon_text()); };
  dungeons.neighbours.openExecutiveShare = [this](int kind, int value, const std::string& text) {
    social.share.openExecutiveShare(kind, value, text);
  };
  // The current task handlers load after the whole start-up list: theirs stand.
  quests.late_init();
  first_run();
  loop();
}

void Logic::first_run() {
  if (g.globalCreateGame != 0) return;
  if (!host.CQMGetIfReconnect()) {
    router.QMgameOpenOneFunction(QMgameFunctionType::openLogin);
  } else {
    ReconnectData d = host.CQMGetReconnectData();
    auto& lr = account.login_register;
    lr.servername = d.servername;
    lr.name = d.name;
    lr.psw = d.psw;
    lr.ip = d.ip;
    lr.port = d.port;
    lr.userid = d.userid;
    g.CONF_GATEWAY_IP = lr.ip;
    g.CONF_GATEWAY_PORT = lr.port;
    host.CQMStartRequestRunning();
    net.QMNetStart(g.CONF_GATEWAY_IP, g.CONF_GATEWAY_PORT);
  }
  g.globalCreateGame = 1;
}

// Input first: what came in wakes the steps; with nothing come in and nothing due, the frame
// ends there, reading no step's state.
void Logic::loop() {
  net.QMNetLoop();
  net.settle_failed_send();
  // One tick for the whole frame: every step sees the same time.
  const std::int64_t now = host.CQMUtilGetSysTick();
  if (quiet(now)) return;
  ++steps_run_;
  for (const FrameStep& s : kFrameSteps) s.step(*this, now);
  // What the steps' handlers changed is in the state the dues are read from: read by the
  // next frame that nothing comes in to, so a frame that messages follow reads none.
  handlers.clear_woken();
  due_read_ = false;
  net.settle_failed_send();
}

void Logic::read_due() {
  due_ = FrameDue{};
  for (const FrameStep& s : kFrameSteps) s.due(*this, due_);
  if (due_.next_server_second || due_.server_s != FrameDue::kNever) {
    due_read_server_s_ = host.CQMUtilGetServerTime();
    if (due_.next_server_second) due_.at_server(due_read_server_s_ + 1);
  }
}

bool Logic::quiet(std::int64_t now) {
  if (!skip_quiet_frames_ || net.poll_active() || handlers.woken()) return false;
  // Nothing has run since the last frame's steps: their state is as they left it.
  if (!due_read_) {
    read_due();
    due_read_ = true;
  }
  if (now >= due_.tick) return false;
  if (due_.server_s == FrameDue::kNever) return true;
  // A clock set back is new input as much as one that reached the due second.
  const std::int64_t s = host.CQMUtilGetServerTime();
  return due_read_server_s_ <= s && s < due_.server_s;
}

Value Logic::call(std::string_view handler, std::span<const Value> args) {
  ++calls_running_;
  Value out = handlers.call(handler, args);
  // A send that failed inside it: what the handler raised after it comes down now.
  if (--calls_running_ == 0) net.settle_failed_send();
  return out;
}

}  // namespace qm
