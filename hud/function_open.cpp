/*
 * Decides which features are open to the character and tells the server and the listeners when one
 * opens. Features come either from the server's list at login or from a pass that checks each
 * closed table row against level, VIP level and scene. Both ways fill the same set of open ids,
 * which keeps a pass from opening a feature twice. Passes do nothing until a reply to the login
 * query has arrived, and reset restores that waiting state.
 */
#include "hud/function_open.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "account/account.h"
#include "account/char_module.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace data_functionopen {
namespace {

constexpr std::string_view kLevelTip = "等级不足，请少侠努力修炼再来！";
constexpr std::string_view kSoonTip = "功能尚未开放，敬请期待！";

// Row order matters: func_row takes the row at place id - 1, so ids must run from 1 without gaps
// and a new row belongs at the end. With condition 1 and VIP level 0 the level alone decides, as
// for row 41, because VIP level 0 already meets the second half.
constexpr FuncRow kFunc[] = {
    {1, "背包", 3, 0, 1, 0, "", 0, 1},
    {2, "技能", 5, 0, 1, 0, "", 0, 1},
    {3, "阵形", 9, 0, 1, 0, "", 0, 1},
    {4, "好友", 21, 0, 1, 0, "", 0, 1},
    {5, "强化", 7, 0, 1, 0, "", 0, 1},
    {6, "合成", 24, 0, 1, 1, "", 0, 1},
    {7, "占星", 25, 0, 1, 1, "", 0, 1},
    {8, "任务", 1, 0, 1, 0, "", 0, 1},
    {9, "设置", 1, 0, 1, 0, "", 0, 1},
    {10, "礼包", 10, 0, 1, 1, "", 0, 1},
    {11, "上古魔神", 20, 0, 1, 1, "", 0, 4},
    {12, "商城", 6, 0, 1, 1, "", 0, 1},
    {13, "兑换", 26, 0, 1, 1, "", 0, 1},
    {14, "活跃度", 24, 0, 1, 1, "", 0, 1},
    {15, "进入单人竞技场", 16, 0, 1, 0, kLevelTip, 1, 2},
    {16, "进入交易所", 20, 0, 1, 0, kLevelTip, 1, 2},
    {17, "进入通天塔", 18, 0, 1, 0, kLevelTip, 1, 2},
    {18, "进入悬赏任务", 14, 0, 1, 0, kLevelTip, 1, 2},
    {19, "通天塔商店", 6, 0, 1, 0, "", 1, 2},
    {20, "洞天福地", 20, 0, 1, 0, kSoonTip, 1, 3},
    {21, "妖仙阁", 21, 0, 1, 0, kSoonTip, 1, 3},
    {22, "玄术楼", 24, 0, 1, 0, kSoonTip, 1, 3},
    {23, "药园", 25, 0, 1, 0, kSoonTip, 1, 3},
    {24, "坐骑", 19, 0, 1, 0, "", 0, 4},
    {25, "洗炼", 23, 0, 1, 0, "", 0, 1},
    {26, "镶嵌", 22, 0, 1, 0, "", 0, 4},
    {27, "转换", 24, 0, 1, 0, "", 0, 4},
    {28, "日常任务", 20, 0, 1, 0, "", 0, 4},
    {29, "悬赏任务", 14, 0, 1, 1, "", 0, 4},
    {30, "活动任务", 0, 0, 1, 0, "", 0, 4},
    {31, "天赋", 50, 0, 1, 0, "", 2, 4},
    {32, "仙友", 40, 0, 1, 0, "仙友40级开放", 2, 4},
    {33, "灵气灌注", 35, 0, 1, 0, "灵气灌注35级开放", 2, 4},
    {34, "竞技场商店", 6, 0, 1, 0, "", 1, 2},
    {35, "升阶", 40, 0, 1, 0, "", 0, 4},
    {36, "主城", 6, 0, 1, 0, "", 0, 1},
    {37, "洞府", 20, 0, 1, 1, "", 0, 1},
    {38, "神奇宝箱", 20, 0, 1, 1, "", 0, 1},
    {39, "vip", 10, 0, 1, 1, "", 0, 1},
    {40, "分解", 300, 0, 1, 0, "", 0, 4},
    {41, "小助手", 22, 0, 1, 1, "", 0, 1},
    {42, "自动战斗", 20, 1, 0, 0, "成为VIP1或者达到20级开放", 2, 4},
    {43, "副本扫荡", 0, 0, 0, 0, "成为VIP1或者达到30级开放", 2, 4},
    {44, "签到", 21, 0, 1, 1, "", 0, 1},
    {45, "连续登录", 15, 0, 1, 1, "", 0, 1},
    {46, "物品出售", 16, 0, 1, 0, "", 0, 4},
    {47, "五鬼运财", 18, 0, 1, 1, "", 0, 4},
    {48, "仙人试炼", 30, 0, 1, 1, "", 0, 4},
    {49, "我要看公告", 1, 0, 1, 0, kLevelTip, 1, 2},
    {50, "精彩活动", 18, 0, 1, 1, "", 0, 1},
    {51, "真君斗法", 40, 0, 1, 1, "", 0, 1},
    {52, "回馈活动", 15, 0, 1, 1, "", 0, 1},
};

// Searched by id, so the rows may stand in any order and need not cover every feature.
constexpr MainPosRow kMainPos[] = {
    {9, "设置", 1, 1, 5},       {4, "好友", 1, 2, 10},      {7, "占星", 1, 3, 6},
    {6, "合成", 1, 4, 2},       {5, "强化", 1, 5, 4},       {24, "坐骑", 1, 6, 8},
    {3, "阵形", 1, 7, 7},       {2, "技能", 1, 8, 3},       {1, "背包", 1, 9, 1},
    {41, "小助手", 2, 1, 9},    {14, "活跃度", 2, 2, 2},    {13, "兑换", 2, 3, 1},
    {12, "商城", 2, 4, 7},      {10, "礼包", 2, 6, 4},      {38, "幸运抽奖", 2, 7, 8},
    {44, "签到", 2, 9, 6},      {45, "连续登陆", 2, 10, 5}, {52, "回馈活动", 2, 10, 10},
    {50, "精彩活动", 2, 13, 3},
};

}  // namespace

// Null means that the feature has no button on either bar, as with id 46.
const MainPosRow* main_pos(std::int64_t id) {
  for (const auto& r : kMainPos) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

std::span<const FuncRow> func() {
  return kFunc;
}
const FuncRow* func_row(std::int64_t id) {
  // Checked in 64 bits before indexing: 52 reaches the last row, while 0, negative ids and 53 give
  // null.
  if (id < 1 || id > static_cast<std::int64_t>(std::size(kFunc))) return nullptr;
  return &kFunc[id - 1];
}

}  // namespace data_functionopen

void FunctionOpen::init() {
  Net& net = L.net;
  net.QMProtInclude("protMainUIOpen", {{protMainUIOpen_C2S_Id, {}}});
  net.QMProtInclude("protQuickBar",
                    {{protMainUIOpen_S2C_Id, {{"quickbarstr", ""}, {"result", -1}}},
                     {protMainUIOpenNotice_C2S_Id, {{"type", -1}}},
                     {protMainUIOpenNotice_S2C_Id, {{"result", -1}}},
                     {3602, {{"result", -1}}},
                     {3603, {{"protId_start", -1}, {"protId_end", -1}, {"flag", -1}}}});
  net.QMProtRegHandler(protMainUIOpen_S2C_Id, [this](int fd, Message& m) { on_open_list(fd, m); });
  // The hooks set here and below hold this object by pointer, so it must outlive every caller that
  // may still use them.
  L.ui.neighbours.QMGetFunctonOpenState = [this](int id) { return QMGetFunctonOpenState(id); };
  L.items.neighbours.QMGetFunctonOpenLevel = [this](int id) { return QMGetFunctonOpenLevel(id); };
  L.character.listeners.QMMonitorPlayerLevelFunctionOpen =
      [this](std::int64_t lv, std::int64_t vip) { QMMonitorPlayerLevelFunctionOpen(lv, vip); };
  L.account.handover.steps.sendMsgToQueryMainUIOpen = [this] { sendMsgToQueryMainUIOpen(); };
}

// Listeners stay registered across characters; only the open set and the gate are reset.
void FunctionOpen::reset() {
  open_.clear();
  list_arrived_ = false;
}

// The first function under a name stays and a later one with that name is dropped, so repeated
// set-up does not cause double calls, but it cannot replace a listener either.
void FunctionOpen::QMRegisterfunctionOpen(const std::string& name, std::function<void(int)> fn) {
  for (auto& [n, f] : open_listeners_) {
    if (n == name) return;
  }
  open_listeners_.emplace_back(name, std::move(fn));
}

void FunctionOpen::QMRegisterLoginfunctionOpen(const std::string& name,
                                               std::function<void(const std::vector<int>&)> fn) {
  for (auto& [n, f] : login_listeners_) {
    if (n == name) return;
  }
  login_listeners_.emplace_back(name, std::move(fn));
}

bool FunctionOpen::QMGetFunctonOpenState(std::int64_t id) const {
  // The row check comes first, so the narrowing cast only sees ids that fit. It also keeps ids
  // outside the table closed.
  return data_functionopen::func_row(id) && open_.count(static_cast<int>(id)) > 0;
}

int FunctionOpen::QMGetFunctonOpenLevel(std::int64_t id) const {
  const auto* r = data_functionopen::func_row(id);
  return r ? r->Lv : 0;
}

// Scene 1 and 2 rows both need scene type 1 and then split on whose city it is; any other scene
// number is refused.
bool FunctionOpen::scene_allows(int scene) const {
  if (scene == 0) return true;
  if (scene_type() != 1) return false;
  const bool own = in_own_city();
  return scene == 1 ? !own : scene == 2 ? own : false;
}

void FunctionOpen::QMMonitorPlayerLevelFunctionOpen(std::int64_t level, std::int64_t vipLevel) {
  if (!list_arrived_) return;  // the server's list restores what is open; nothing before it
  for (const auto& r : data_functionopen::func()) {
    // Looked up afresh for each row, because listeners run inside this loop and may have opened
    // further features meanwhile.
    if (open_.count(r.id)) continue;
    const bool byLevel = level >= r.Lv, byVip = vipLevel >= r.vip;
    // Row 42 asks for level 20 or VIP level 1, so a level 1 character with VIP level 1 gets it.
    // Row 41 has condition 1, so its level 22 must be reached whatever the VIP level.
    const bool holds = r.condition == 0 ? (byLevel || byVip) : (byLevel && byVip);
    if (holds && scene_allows(r.scene)) QMSendOpenFunction(r.id);
  }
}

// Catches up on rows that the scene held back: a character reaching level 22 in a dungeon does not
// get row 41 there, but a pass in the public city opens it.
void FunctionOpen::QMJumpSceneOpenFunction() {
  if (scene_type() != 1) return;
  const CharData& d = L.golbalCharData();
  QMMonitorPlayerLevelFunctionOpen(d.lv, d.vipLevel);
}

// Checks neither the row's rule nor whether the feature is already open; a second call would send
// the notice and run the listeners again. The pass above makes both checks first.
void FunctionOpen::QMSendOpenFunction(std::int64_t id) {
  if (!list_arrived_ || !data_functionopen::func_row(id)) return;
  const int fid = static_cast<int>(id);
  L.net.send(protMainUIOpenNotice_C2S_Id, {{"type", fid}});
  // Marked before the listeners run, so one that asks for the state already sees the feature open.
  open_.insert(fid);
  auto listeners = open_listeners_;  // a listener may register another
  for (const auto& [name, f] : listeners) f(fid);
}

void FunctionOpen::sendMsgToQueryMainUIOpen() {
  L.net.send(protMainUIOpen_C2S_Id);
}

void FunctionOpen::on_open_list(int, Message& m) {
  // The gate opens even when the result below is a refusal, so the client's own rules can still
  // open features after a failed list.
  list_arrived_ = true;
  if (m.get("result").as_int(-1) != 0) return;
  const Value& field = m.get("quickbarstr");
  std::string_view list = field.is_text() ? std::string_view(field.text_ref()) : "";
  std::vector<int> ids;
  while (!list.empty()) {
    std::size_t at = list.find('|');
    Value v;
    // A piece that is empty, not a whole number or outside the int range is skipped without ending
    // the walk. "1|8|41|999|x|" gives ids 1, 8, 41 and 999, of which 999 has no row and is not
    // marked open.
    if (parse_number(list.substr(0, at), v) && v.is_int() && v.as_int() >= INT32_MIN &&
        v.as_int() <= INT32_MAX) {
      const int id = static_cast<int>(v.as_int());
      ids.push_back(id);
      if (data_functionopen::func_row(id)) open_.insert(id);
    }
    list = at == std::string_view::npos ? std::string_view() : list.substr(at + 1);
  }
  auto listeners = login_listeners_;
  // Runs after the whole list is marked, so listeners see the complete state. The single-feature
  // open listeners are not called for these ids.
  for (const auto& [name, f] : listeners) f(ids);
  QMCreateMainUISceond();
}

}  // namespace qm
