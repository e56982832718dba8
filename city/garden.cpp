// The garden scene's logic. Only the first load from the city shows the busy indicator; every
// other request goes silently and a lost reply leaves the scene as it was.
#include "city/garden.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "city/city.h"
#include "host/ops_garden.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr int kGardenBuilding = 13005;
constexpr const char* kContext = "药园garden";

// Puts a number in the first %d of a (translated) notice.
std::string with_number(std::string text, std::int64_t n) {
  // Only the first %d is replaced, and a text without one comes back unchanged, so a translation
  // that lacks the placeholder shows without its number. With 300, "× %d" becomes "× 300".
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}
}  // namespace

std::string Garden::loc(const char* text) const {
  return L.NSLocalizedString(text, kContext);
}

// ---- Entry and exit -------------------------------------------------------------------------

void Garden::QMGardenCreate() {
  L.host.CQMStartRequestRunning();
  // The garden stands empty until its face comes: without it, the reconnect box.
  if (GardenLoadFace(L.g.globalCharId) > 0) L.net.await_reply({prot_garden::LoadFace_S2C});
  // Sent whatever GardenLoadFace returned; only the wait for the reply depends on the send having
  // gone out.
  C.sendBuildingStatus(kGardenBuilding);
}

// The player's own id, not GardenCharID, which holds the garden last asked for. The two differ
// while a friend's garden is shown.
std::int64_t Garden::GardenGetCharId() const {
  return L.g.globalCharId;
}

void Garden::on_game_entered() {
  // -1 stands for no garden asked for; the next GardenLoadFace replaces it.
  GardenCharID = -1;
  strip.reset();
  shop.reset();
}

// Undoes what entering set up: ifPersonalCity, lowered by a good load reply, is raised again, the
// friend strip gives up its sprite sheet and guide targets, and the city view opens last, after
// any old menu layer is gone.
void Garden::GardenExit() {
  L.hud.mainUi.logic.ifPersonalCity = true;
  strip.QMHerbsClean();
  L.ui.QMAudioMusicPlaying(2);
  // A city the host took down for the garden is built anew with its own main screen, as on
  // entering it from the walking scene: the one the garden stood under goes first. A city the
  // host kept stands with the main screen it had.
  if (!C.QMIsPersonalCity()) {
    L.host.CQMResetMenuLayer();
    L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  }
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openPersonalCityView);
}

// ---- Getters ----------------------------------------------------------------------------------

std::int64_t Garden::GetGardenTotalExp(std::int64_t level) const {
  // -1 marks a level outside the table, since 0 is a real answer: level 1 needs no experience.
  const GardenLevelRow* r = data().level(level);
  return r ? r->exp : -1;
}

std::int64_t Garden::GetFieldNum(std::int64_t level) const {
  const GardenLevelRow* r = data().level(level);
  return r ? r->farm_num : 0;
}

// The plot's base yield raised by the farm's bonus, which is a fraction. Plot 3 yields 30 and farm
// level 2 adds 0.1, which makes 33. An unknown plot gives 0, while an unknown farm level only
// drops the bonus.
double Garden::GetProducePreHour(std::int64_t plot, std::int64_t farmLevel) const {
  const GardenPlotRow* p = data().plot(plot);
  const GardenFarmRow* f = data().farm_row(farmLevel);
  if (!p) return 0;
  return static_cast<double>(p->gain_count) * (1 + (f ? f->output_inc : 0));
}

// The farm level must match exactly; no lower level stands in for it. Kind 1 at farm level 2 gives
// 50, and a pair without a row gives 0.
std::int64_t Garden::GetCircleGainCount(std::int64_t kind, std::int64_t farmLevel) const {
  for (const GardenSeedRow& r : data().shop) {
    if (r.title == kind && r.farm_level == farmLevel) return r.circle_gain_count;
  }
  return 0;
}

std::int64_t Garden::QMGardenGetSteal(std::int64_t plot) const {
  const GardenPlotRow* p = data().plot(plot);
  return p ? p->steal : 0;
}

// Builds the upgrade question from the present farm row and the next one. At farm level 1 the five
// places receive 1, 0.000000, 2, 10.000000 and 30.
std::string Garden::GetFarmUpDes(std::int64_t farmLevel) const {
  const GardenFarmRow* now = data().farm_row(farmLevel);
  const GardenFarmRow* next = data().farm_row(farmLevel + 1);
  // At the top level there is no next row to offer.
  if (!now || !next) return loc("药田已达最高等级");
  const std::string format =
      loc("当前药田等级%d: 仙药产量增加%f%%下一等级%d: 仙药产量增加%f%%是否消耗%d灵钻升级?");
  // The format is a fixed text of ours (or its translation); only its five places are filled.
  std::string out;
  const double pct[] = {now->output_inc * 100, next->output_inc * 100};
  // The %d and %f places each draw from their own list in order. A translation may move a %f past
  // a %d, but swapping two %d places would put the wrong numbers in them.
  const std::int64_t ints[] = {farmLevel, farmLevel + 1, next->cost};
  int ni = 0, nd = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no letter after it and is copied as it stands; stepping
    // on would take the string's terminating null for a specifier.
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    const char c = format[++i];
    // The counters keep both arrays within bounds: a fourth %d or a third %f falls through to the
    // last branch and is printed literally.
    if (c == 'd' && ni < 3) {
      out += std::to_string(ints[ni++]);
    } else if (c == 'f' && nd < 2) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%f", pct[nd++]);
      out += buf;
    } else if (c == '%') {
      out += '%';
    } else {
      out += '%';
      out += c;
    }
  }
  return out;
}

std::array<double, 5> Garden::GetFarmUpData(std::int64_t farmLevel) const {
  const GardenFarmRow* now = data().farm_row(farmLevel);
  const GardenFarmRow* next = data().farm_row(farmLevel + 1);
  // Without a next level all five values are 0, the present bonuses included, so at farm level 20
  // the scene can't read the current bonus from here.
  if (!now || !next) return {0, 0, 0, 0, 0};
  return {now->output_inc, now->time_dec, next->output_inc, next->time_dec,
          static_cast<double>(next->cost)};
}

// ---- Actions ----------------------------------------------------------------------------------

int Garden::GardenLoadFace(std::int64_t charId) {
  // Remembered at the send because the reply is not read for an owner: MsgGardenLoadFace passes
  // this id to the scene, and MsgGardenClickDrug uses it to tell a friend's garden from the
  // player's own.
  GardenCharID = charId;
  return L.net.send(prot_garden::LoadFace_C2S, {{"charId", Value(charId)}});
}

void Garden::GardenClickTree(std::int64_t charId) {
  // Carries no plot key, unlike the harvest, planting, quickening and uprooting below, because the
  // request names only the character.
  L.net.send_once(prot_garden::ClickTree_C2S, {prot_garden::ClickTree_S2C},
                  {{"charId", Value(charId)}});
}

void Garden::GardenClickDrug(std::int64_t charId, std::int64_t plot, double produce) {
  // Only the player's own plot is turned away here, with no request sent. In a friend's garden the
  // click goes out whatever produce says, and the reply decides.
  if (charId == L.g.globalCharId && produce <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("仙药需要时间来茁壮成长，请少侠30秒之后再来吧！"), 1);
    return;
  }
  // One harvest per plot at a time; the other plots may be touched meanwhile.
  L.net.send_once(prot_garden::ClickDrug_C2S, plot, {prot_garden::ClickDrug_S2C},
                  {{"charId", Value(charId)}, {"idx", Value(plot)}});
}

void Garden::GardenPlant(std::int64_t seedId, std::int64_t plot) {
  L.net.send_once(prot_garden::Plant_C2S, plot, {prot_garden::Plant_S2C},
                  {{"drugId", Value(seedId)}, {"idx", Value(plot)}});
}

void Garden::QuickenDrug(std::int64_t plot) {
  L.net.send_once(prot_garden::QuickenDrug_C2S, plot, {prot_garden::QuickenDrug_S2C},
                  {{"idx", Value(plot)}});
}

void Garden::UprootDrug(std::int64_t plot) {
  L.net.send_once(prot_garden::UprootDrug_C2S, plot, {prot_garden::UprootDrug_S2C},
                  {{"idx", Value(plot)}});
}

void Garden::GardenUpdateFarm() {
  L.net.send_once(prot_garden::UpdateFarm_C2S, {prot_garden::UpdateFarm_S2C});
}

// ---- Replies ----------------------------------------------------------------------------------

bool Garden::update_exp(Message& m) {
  const std::int64_t lv = m.i("nowLv");
  const std::int64_t exp = m.i("nowExp");
  // A level outside 1-51 has no row, and GetFieldNum would tell the scene that 0 plots are open,
  // so level and experience are dropped together. The callers go on without looking at the result:
  // a bad pair costs this update, not the rest of the reply's outcome.
  if (!ranges::within(lv, 1, kGardenTopLevel) || !ranges::amount(exp)) {
    L._LogInfo("【Warning】", "药园等级或经验无效");
    return false;
  }
  L.host.garden.CQMUpdateGardenExp(lv, exp, GetFieldNum(lv));
  return true;
}

void Garden::MsgGardenLoadFace(Message& m) {
  // Stopped before any check, so that a refused or invalid reply does not leave the indicator
  // running.
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  const std::int64_t exp = m.i("gardenExp");
  const std::int64_t lv = m.i("gardenLv");
  const std::int64_t farm = m.i("farmLv");
  const std::int64_t charges = m.i("treeChargeCount");
  const std::int64_t canCharge = m.i("treeCanCharge");
  const std::int64_t next = m.i("nextChargeTime");
  const std::int64_t self = m.i("treeSelfChargeCount");
  const std::int64_t gained = m.i("treeIsGain");
  // The two upper bounds are the sizes of the level and farm tables, so a level that passes has a
  // row. A next charge time of -1 is let through and ends as a wait of 0 below. The two flags go
  // unchecked because they are only compared with 0.
  if (!ranges::within(lv, 1, kGardenTopLevel) || !ranges::amount(exp) ||
      !ranges::within(farm, 1, kFarmTopLevel) || !ranges::count(charges) || !ranges::count(self) ||
      !ranges::within(next, -1, ranges::kAmountMax)) {
    L._LogInfo("【Warning】", "药园数据无效");
    return;
  }
  // The reply gives a moment on the server's clock, the scene gets the time left. A moment of 1000
  // gives 60 when the clock shows 940, and 0 rather than -200 when it shows 1200.
  const std::int64_t cool = std::max<std::int64_t>(next - L.host.CQMUtilGetServerTime(), 0);
  // The tree's flags are yes-or-no, whatever number stands for yes.
  L.host.garden.CQMIniGardenData(exp, lv, farm, charges, canCharge != 0 ? 1 : 0,
                                 m.get("drug").text_ref(), m.get("nickname").text_ref(),
                                 GardenCharID, cool, self, gained != 0 ? 1 : 0);
  // Reached only after a valid reply: a load that fails leaves the flag as it was. GardenExit
  // raises it again.
  L.hud.mainUi.logic.ifPersonalCity = false;
}

void Garden::MsgGardenClickTree(Message& m) {
  const std::int64_t result = m.i("result");
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), 1);
    return;
  }
  const GardenTreeRow& t = data().tree;
  // The amounts in the notices are worked out here from the tree's constants and the character's
  // level, not read from the reply: level 30 shows 10 × 30 = 300 for a charge and 5 × 30 = 150 for
  // a gain. The floor of 0 keeps them from turning negative.
  const std::int64_t lv = std::max<std::int64_t>(L.golbalCharData().lv, 0);
  const std::int64_t type = m.i("type");
  // Type 0 answers a charge and type 1 the collecting of the tree's gain; another value passes
  // with no notice and no experience update.
  if (type == 0) {
    L.host.garden.CQMShowChargeProgress(t.ChargeTime);
    update_exp(m);
    L.ui.QMMsgTextCreateWithString(with_number(loc("你获得了 灵石 × %d"), t.chargeGetStone * lv),
                                   0);
    L.ui.QMMsgTextCreateWithString(loc("药园经验值+1"), 0);
  } else if (type == 1) {
    L.host.garden.CQMHandleGet();
    L.ui.QMMsgTextCreateWithString(
        with_number(loc("你获得了 阅历 × %d"), t.gainTreeGetCrystal * lv), 0);
    update_exp(m);
  }
}

void Garden::MsgGardenClickDrug(Message& m) {
  const std::int64_t result = m.i("result");
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), 1);
    return;
  }
  const std::int64_t product = m.i("product");
  // A success without produce ends quietly here, ahead of the warning, which is kept for amounts
  // or plots that make no sense.
  if (product <= 0) return;
  const std::int64_t idx = m.i("idx");
  if (!ranges::amount(product) || !data().plot(idx)) {
    L._LogInfo("【Warning】", "药园地块或产量无效");
    return;
  }
  // The second argument changes its meaning with the first: the plot for 3 here, the time left for
  // 2 in MsgGardenPlant, and an unused 0 for 1 in MsgUprootDrug.
  L.host.garden.CQMRefreshOneField(3, idx, product);
  update_exp(m);
  if (GardenCharID != L.g.globalCharId) {
    L.ui.QMMsgTextCreateWithString(loc("药园经验值+1"), 0);
  }
}

void Garden::MsgGardenPlant(Message& m) {
  if (m.i("result") != 0) {
    L.ui.QMMsgTextCreateWithString("种植失败", 1);
    return;
  }
  const std::int64_t left = m.i("remainTime");
  // An invalid time is shown as 0 instead of rejecting the reply, because the planting itself has
  // succeeded and the scene still has to show it.
  L.host.garden.CQMRefreshOneField(2, ranges::amount(left) ? left : 0, 0);
  update_exp(m);
}

void Garden::MsgQuickenDrug(Message& m) {
  // Only 0 changes the scene; 1 to 4 each give their reason as a notice, and an unknown code
  // passes in silence.
  switch (m.i("result")) {
    case 0: {
      const std::int64_t left = m.i("remainTime");
      L.host.garden.CQMUpdateMatureTime(ranges::amount(left) ? left : 0);
      update_exp(m);
      L.ui.QMMsgTextCreateWithString("加速仙药成功", 0);
      break;
    }
    case 1:
      L.ui.QMMsgTextCreateWithString("灵钻不足,加速仙药失败", 1);
      break;
    case 2:
      L.ui.QMMsgTextCreateWithString("仙药已经成熟", 1);
      break;
    case 3:
      L.ui.QMMsgTextCreateWithString("已加速过,不能再加速", 1);
      break;
    case 4:
      L.ui.QMMsgTextCreateWithString("种植时间超过所需时间的一半，无法进行加速", 1);
      break;
    default:
      break;
  }
}

void Garden::MsgUprootDrug(Message& m) {
  if (m.i("result") != 0) {
    L.ui.QMMsgTextCreateWithString("铲除仙药失败", 1);
    return;
  }
  L.host.garden.CQMRefreshOneField(1, 0, 0);
  update_exp(m);
}

void Garden::MsgGardenUpdateFarm(Message& m) {
  switch (m.i("result")) {
    case 0:
      L.ui.QMMsgTextCreateWithString(loc("升级药田成功"), 0);
      // No farm level is read from the reply or passed on; the reply's nowLv and nowExp, taken by
      // update_exp, concern the garden's level.
      L.host.garden.CQMUpdateFarm();
      update_exp(m);
      break;
    case 1:
      L.ui.QMMsgTextCreateWithString(loc("升级药田失败,灵钻不足"), 1);
      break;
    case 2:
      L.ui.QMMsgTextCreateWithString(loc("升级药田失败,药田未开放"), 1);
      break;
    case 3:
      L.ui.QMMsgTextCreateWithString(loc("升级药田失败,达到最高级"), 1);
      break;
    default:
      break;
  }
}

// ---- Registration -----------------------------------------------------------------------------

void Garden::init() {
  Net& n = L.net;
  using namespace prot_garden;
  // These handlers, like those in register_handlers, keep a bare pointer to this Garden, so it
  // must neither move nor die while the net or the registry can still call them.
  n.QMProtRegHandler(LoadFace_S2C, [this](int, Message& m) { MsgGardenLoadFace(m); });
  n.QMProtRegHandler(ClickTree_S2C, [this](int, Message& m) { MsgGardenClickTree(m); });
  n.QMProtRegHandler(ClickDrug_S2C, [this](int, Message& m) { MsgGardenClickDrug(m); });
  // The harvest's answer names its plot; planting's and uprooting's answer the oldest.
  n.reply_names_key(ClickDrug_S2C, "idx");
  n.QMProtRegHandler(Plant_S2C, [this](int, Message& m) { MsgGardenPlant(m); });
  n.QMProtRegHandler(QuickenDrug_S2C, [this](int, Message& m) { MsgQuickenDrug(m); });
  n.QMProtRegHandler(UprootDrug_S2C, [this](int, Message& m) { MsgUprootDrug(m); });
  n.QMProtRegHandler(UpdateFarm_S2C, [this](int, Message& m) { MsgGardenUpdateFarm(m); });
  register_handlers();
  shop.init();
  strip.init();
}

void Garden::register_handlers() {
  HandlerRegistry& h = L.handlers;
  // The getters below hold this reference long after the method has returned. That works because
  // the standard table is a static that lasts until the program ends.
  const GardenTreeRow& t = data().tree;
  // The scene finds these by their text, so a changed or misspelt name still compiles and shows up
  // only when the scene calls it.
  h.add("QMGardenCreate", [this] { QMGardenCreate(); });
  h.add("GardenGetCharId", [this] { return GardenGetCharId(); });
  h.add("GardenExit", [this] { GardenExit(); });
  // The int fields are widened so that all the tree's getters return the same 64-bit type; the
  // times and costs have it already.
  h.add("GetSelfCharge", [&t] { return static_cast<std::int64_t>(t.chargeSelfMaxCount); });
  h.add("GetOwnchargeCount", [&t] { return static_cast<std::int64_t>(t.chargeCount); });
  h.add("GetAllFriendchargeCount",
        [&t] { return static_cast<std::int64_t>(t.chargeAllFriendMaxCount); });
  h.add("GetchargeCold", [&t] { return t.chargeSelfTimeInterval; });
  h.add("GetChargeTime", [&t] { return t.ChargeTime; });
  h.add("GetQuickCost", [&t] { return t.quickenNeedStone; });
  h.add("GetMaxFarmLV", [&t] { return static_cast<std::int64_t>(t.FarmMaxLV); });
  h.add("GetGardenTotalExp", [this](std::int64_t lv) { return GetGardenTotalExp(lv); });
  h.add("GetFieldNum", [this](std::int64_t lv) { return GetFieldNum(lv); });
  h.add("GetProducePreHour",
        [this](std::int64_t plot, std::int64_t farm) { return GetProducePreHour(plot, farm); });
  h.add("GetCircleGainCount",
        [this](std::int64_t kind, std::int64_t farm) { return GetCircleGainCount(kind, farm); });
  h.add("QMGardenGetSteal", [this](std::int64_t plot) { return QMGardenGetSteal(plot); });
  h.add("GetFarmUpDes", [this](std::int64_t farm) { return GetFarmUpDes(farm); });
  // Keys count from 1. Farm level 1 gives 0, 0, 0.1, 0.02 and 30 under keys 1 to 5: output and
  // time bonus now, the same two at the next level, and its cost.
  h.add("GetFarmUpData", [this](std::int64_t farm) {
    TablePtr out = Table::make();
    const std::array<double, 5> d = GetFarmUpData(farm);
    for (std::size_t i = 0; i < d.size(); ++i) {
      (*out)[Key(static_cast<std::int64_t>(i + 1))] = Value(d[i]);
    }
    return Value(out);
  });
  // What the send returned is dropped here; QMGardenCreate is the caller that uses it.
  h.add("GardenLoadFace", [this](std::int64_t id) { GardenLoadFace(id); });
  h.add("GardenClickTree", [this](std::int64_t id) { GardenClickTree(id); });
  h.add("GardenClickDrug", [this](std::int64_t id, std::int64_t plot, double produce) {
    GardenClickDrug(id, plot, produce);
  });
  h.add("GardenPlant", [this](std::int64_t seed, std::int64_t plot) { GardenPlant(seed, plot); });
  h.add("QuickenDrug", [this](std::int64_t plot) { QuickenDrug(plot); });
  h.add("UprootDrug", [this](std::int64_t plot) { UprootDrug(plot); });
  h.add("GardenUpdateFarm", [this] { GardenUpdateFarm(); });
}

}  // namespace qm
