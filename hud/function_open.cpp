#include "hud/function_open.h"

#include <string>
#include <string_view>

#include "runtime/logic.h"

namespace qm {

namespace data_functionopen {
namespace {

constexpr std::string_view kLevelTip = "等级不足，请少侠努力修炼再来！";
constexpr std::string_view kSoonTip = "功能尚未开放，敬请期待！";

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

}  // namespace

std::span<const FuncRow> func() {
  return kFunc;
}
const FuncRow* func_row(std::int64_t id) {
  if (id < 1 || id > static_cast<std::int64_t>(std::size(kFunc))) return nullptr;
  return &kFunc[id - 1];
}

}  // namespace data_functionopen

void FunctionOpen::init() {
  Net& net = L.net;
  net.QMProtInclude("protMainUIOpen", {{protMainUIOpen_C2S_Id, {}}});
  net.QMProtInclude("protMainUIOpenList",
                    {{protMainUIOpen_S2C_Id, {{"quickbarstr", ""}, {"result", -1}}},
                     {protMainUIOpenNotice_C2S_Id, {{"type", -1}}}});
  net.QMProtRegHandler(protMainUIOpen_S2C_Id, [this](int fd, Message& m) { on_open_list(fd, m); });
  L.ui.neighbours.QMGetFunctonOpenState = [this](int id) { return QMGetFunctonOpenState(id); };
  L.character.listeners.QMMonitorPlayerLevelFunctionOpen =
      [this](std::int64_t lv, std::int64_t vip) { QMMonitorPlayerLevelFunctionOpen(lv, vip); };
  L.account.handover.steps.sendMsgToQueryMainUIOpen = [this] { sendMsgToQueryMainUIOpen(); };
}

bool FunctionOpen::QMGetFunctonOpenState(std::int64_t id) const {
  return data_functionopen::func_row(id) && open_.count(static_cast<int>(id)) > 0;
}

int FunctionOpen::QMGetFunctonOpenLevel(std::int64_t id) const {
  const auto* r = data_functionopen::func_row(id);
  return r ? r->Lv : 0;
}

bool FunctionOpen::scene_allows(int scene) const {
  if (scene == 0) return true;
  if (scene_type() != 1) return false;
  const bool own = in_own_city();
  return scene == 1 ? !own : scene == 2 ? own : false;
}

void FunctionOpen::QMMonitorPlayerLevelFunctionOpen(std::int64_t level, std::int64_t vipLevel) {
  for (const auto& r : data_functionopen::func()) {
    if (open_.count(r.id)) continue;
    const bool byLevel = level >= r.Lv, byVip = vipLevel >= r.vip;
    const bool holds = r.condition == 0 ? (byLevel || byVip) : (byLevel && byVip);
    if (!holds || !scene_allows(r.scene)) continue;
    if (list_arrived_) L.net.send(protMainUIOpenNotice_C2S_Id, {{"type", r.id}});
    open_.insert(r.id);
    for (const auto& f : open_listeners) f(r.id);
  }
}

void FunctionOpen::sendMsgToQueryMainUIOpen() {
  L.net.send(protMainUIOpen_C2S_Id);
}

void FunctionOpen::on_open_list(int, Message& m) {
  const Value& field = m.get("quickbarstr");
  std::string_view list = field.is_text() ? std::string_view(field.text_ref()) : "";
  while (!list.empty()) {
    std::size_t at = list.find('|');
    Value v;
    if (parse_number(list.substr(0, at), v) && v.is_int() &&
        data_functionopen::func_row(v.as_int())) {
      open_.insert(static_cast<int>(v.as_int()));
    }
    list = at == std::string_view::npos ? std::string_view() : list.substr(at + 1);
  }
  for (const auto& f : login_listeners) f(open_);
  list_arrived_ = true;
}

}  // namespace qm
