#include "hud/guide.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/ops_guide.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace data_guide {

std::vector<GuideInfo> guideInfo() {
  return {
      {901, 9, 1, 1, {284}, {281}, 0, "和妹子继续对话吧～"},
      {1001, 10, 1, 1, {321}, {20001}, 0, "走你向前！"},
      {1002, 10, 2, 1, {282}, {}, 0, "完成任务就能领奖哦！"},
      {1101, 11, 1, 1, {321}, {}, 0, "走你向前！"},
      {1102, 11, 2, 1, {42339, 42339, 42639}, {}, 0, "用华丽的技能打败对手！"},
      {1201, 12, 1, 1, {313}, {311, 312, 314, 315}, 0, "翻牌可以获得奖励哦！"},
      {1202, 12, 2, 1, {319}, {}, 0, "闯关结束出门去～"},
      {1301, 13, 1, 1, {1}, {}, 0, "新背包开放！"},
      // The starter sword is every class's weapon: the step that names a weapon points at it.
      {1302, 13, 2, 4, {38000, 38000, 38000}, {}, 1, "哇啊啊有武器呢！"},
      {1303, 13, 3, 1, {162}, {}, 0, "装备起来吧！"},
      {1304, 13, 4, 1, {161}, {}, 0, "可以退出啦！"},
      {1305, 13, 5, 1, {321}, {}, 0, "走你向前！"},
      {1401, 14, 1, 1, {286}, {285}, 0, "悬赏任务奖励丰厚，接下一个吧～"},
      {1402, 14, 2, 1, {288}, {}, 0, "接下的任务在这里，点一下就去～"},
  };
}

const std::vector<GuideStatus>& status() {
  // The story's dialogue and the first dungeon's guides follow the first tasks: the walk to the
  // woman at the pond with the first task, her words when it is done, the result's cards with
  // the first dungeon of the map's boss; the skill bar's guide the first levels; the bag's
  // guide starts as soon as the records arrive and is over for a character beyond level 10;
  // the reward board's guide starts with the level that opens the board, and ends on the task
  // tracker that then holds the accepted task.
  static const std::vector<GuideStatus> rows = {
      {9, {}, 1001, 1, {}, 1002, 0},  {10, {}, 1001, 0, {}, 1002, 0}, {11, 2, {}, {}, 6, {}, {}},
      {12, {}, 1009, 0, {}, 1010, 0}, {13, {}, {}, {}, 10, {}, {}},   {14, 14, {}, {}, {}, {}, {}},
  };
  return rows;
}

}  // namespace data_guide

namespace {

using data_guide::GuideInfo;
namespace P = prot_newGuide_id;

// Sets key's entry, a new one made in the room of a kept spare entry when there is one.
template <class Map, class Key, class Mapped>
void put_kept(Map& m, std::vector<typename Map::node_type>& spares, const Key& key,
              Mapped&& value) {
  if (auto it = m.find(key); it != m.end()) {
    it->second = std::forward<Mapped>(value);
  } else if (spares.empty()) {
    m.emplace(key, std::forward<Mapped>(value));
  } else {
    typename Map::node_type& spare = spares.back();
    spare.key() = key;
    spare.mapped() = std::forward<Mapped>(value);
    m.insert(std::move(spare));
    spares.pop_back();
  }
}

// Takes key's entry off, keeping its room among the spares: the entries and the spares
// together are never more than the most bindings ever held at once.
template <class Map, class Key>
void take_kept(Map& m, std::vector<typename Map::node_type>& spares, const Key& key) {
  if (auto entry = m.extract(key)) spares.push_back(std::move(entry));
}

// The main screen's bottom-bar buttons: a pointer on one lights the closed bar's toggle.
bool bottom_bar_target(std::int64_t t) {
  return (t >= 1 && t <= 7) || t == 9 || t == 16;
}

constexpr int kTaskTracker = 288;

}  // namespace

void Guide::init() {
  L.net.QMProtInclude("protnewGuide",
                      {{P::C2S_protnewGuide_Query, {}},
                       {P::S2C_protnewGuide_Query, {{"newGuidestr", ""}, {"result", -1}}},
                       {P::C2S_protnewGuide_New, {{"newcode", ""}}},
                       {P::S2C_protnewGuide_New, {{"result", -1}}}});
  L.net.QMProtRegHandler(P::S2C_protnewGuide_Query,
                         [this](int fd, Message& m) { QMGuideMsgOnGetList(fd, m); });
  // A refused record is not sent again; it is at least told.
  L.net.QMProtRegHandler(P::S2C_protnewGuide_New, [this](int, Message& m) {
    const std::int64_t r = m.i("result");
    if (r != 0) L._LogInfo("【引导】", "服务器拒绝了引导记录，结果" + std::to_string(r));
  });
  L.handlers.add("QMGuideObjEventHandler", [this](int objId) { QMGuideObjEventHandler(objId); });
  L.handlers.add("QMGuideTargetEventHandler",
                 [this](std::int64_t targetId) { QMGuideTargetEventHandler(targetId); });
}

// ---- Login and records ----------------------------------------------------------------------

void Guide::QMGuideInitData() {
  records_.clear();
  targetTab_.clear();
  objTab_.clear();
  listReceived_ = false;
  barPointers_ = 0;
  QMGuideMsgGetList();
  QMGuideResetStaticData();
}

void Guide::QMGuideResetStaticData() {
  for (GuideInfo& s : steps_) {
    if (s.targetModule <= 0) continue;
    auto scale = [&](std::vector<std::int64_t>& ids) {
      for (auto& id : ids) {
        if (id >= 30000 && id <= 39999) id *= s.targetModule;
      }
    };
    scale(s.targetId);
    scale(s.extraTarget);
  }
}

void Guide::QMGuideMsgGetList() {
  L.net.send(P::C2S_protnewGuide_Query);
}

void Guide::QMGuideMsgOnGetList(int, Message& m) {
  if (m.i("result") != 0) return;
  listReceived_ = true;
  for (const std::string& piece : QMUtilStringSplit2(m.s("newGuidestr"), "|")) {
    auto parts = QMUtilStringSplit(piece, ",");
    if (parts.size() < 2) continue;
    auto id = whole_number<int>(parts[0]);
    auto step = whole_number<int>(parts[1]);
    if (!id || !step || *step < 0) {
      L._LogInfo("【引导】", "引导记录无法读出：" + piece);
      continue;
    }
    records_[*id] = *step;
  }
  for (const auto& c : data_guide::status()) {
    if (records_.count(c.guideId) || c.activeLevel || c.activeQuestId) continue;
    QMGuideActiveGuide(c.guideId);
  }
}

void Guide::QMGuideMsgSendStatusInfo(int guideId, int step) {
  L.net.send(P::C2S_protnewGuide_New,
             {{"newcode", std::to_string(guideId) + "," + std::to_string(step)}});
}

std::optional<int> Guide::record(int guideId) const {
  auto it = records_.find(guideId);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

// ---- Steps ------------------------------------------------------------------------------------

const GuideInfo* Guide::row(int guideId, int step) const {
  for (const GuideInfo& s : steps_) {
    if (s.guideId == guideId && s.step == step) return &s;
  }
  return nullptr;
}

const GuideInfo* Guide::current_step(int guideId) const {
  auto r = record(guideId);
  if (!r || *r <= 0) return nullptr;
  return row(guideId, *r);
}

std::int64_t Guide::resolved_target(const GuideInfo& s) const {
  if (s.targetId.empty()) return 0;
  if (s.targetId.size() == 1) return s.targetId[0];
  const std::int64_t c = L.golbalCharData().classId;
  if (c >= 1 && c <= static_cast<std::int64_t>(s.targetId.size())) {
    return s.targetId[static_cast<std::size_t>(c - 1)];
  }
  return s.targetId[0];
}

void Guide::QMGuideActiveGuide(int guideId) {
  if (records_.count(guideId) || !listReceived_) return;
  records_[guideId] = 1;
  QMGuideCheckTarget(guideId);
  QMGuideMsgSendStatusInfo(guideId, 1);
  QMGuideRender(row(guideId, 1), 0);
}

void Guide::QMGuideReachGuide(std::int64_t id) {
  if (id <= 0 || id > INT32_MAX) return;
  const int guideId = static_cast<int>(id);
  auto r = record(guideId);
  if (!r || *r == 0) return;
  QMGuideRender(current_step(guideId), 1);
  records_[guideId] = 0;
  QMGuideMsgSendStatusInfo(guideId, 0);
}

void Guide::QMGuideSetStatusWithLevel(std::optional<std::int64_t> level) {
  if (!level || *level == 0) return;
  for (const auto& c : data_guide::status()) {
    if (c.activeLevel && *c.activeLevel <= *level) QMGuideActiveGuide(c.guideId);
    if (c.reachLevel && *c.reachLevel <= *level) QMGuideReachGuide(c.guideId);
  }
}

void Guide::QMGuideSetStatusWithQuest(std::optional<std::int64_t> taskId,
                                      std::optional<std::int64_t> state) {
  if (!taskId || !state) return;
  for (const auto& c : data_guide::status()) {
    if (c.activeQuestId == taskId && c.activeQuestStatus == state) QMGuideActiveGuide(c.guideId);
    if (c.reachQuest == taskId && c.reachQuestStatus == state) QMGuideReachGuide(c.guideId);
  }
}

void Guide::QMGuideTargetEventHandler(std::int64_t targetId) {
  for (const GuideInfo& s : steps_) {
    auto r = record(s.guideId);
    if (!r || *r != s.step) continue;
    const bool hit =
        resolved_target(s) == targetId ||
        std::find(s.extraTarget.begin(), s.extraTarget.end(), targetId) != s.extraTarget.end();
    if (!hit) continue;
    if (*r != 0) QMGuideNextStep(s.guideId);
    return;
  }
}

void Guide::QMGuideObjEventHandler(int objId) {
  if (auto t = bound_target(objId)) QMGuideTargetEventHandler(*t);
}

void Guide::QMGuideNextStep(int guideId) {
  const GuideInfo* old = current_step(guideId);
  if (!old) return;
  const int oldStep = old->step;
  const GuideInfo* next = row(guideId, oldStep + 1);
  if (next) {
    records_[guideId] = oldStep + 1;
    QMGuideCheckTarget(guideId);
    QMGuideRender(next, 0);
  } else {
    records_[guideId] = 0;
  }
  QMGuideMsgSendStatusInfo(guideId, records_[guideId]);
  QMGuideRender(row(guideId, oldStep), 1);
}

void Guide::QMGuideCheckTarget(int guideId) {
  const GuideInfo* mine = current_step(guideId);
  if (!mine) return;
  const std::int64_t target = resolved_target(*mine);
  std::vector<int> others;
  for (const auto& [id, step] : records_) {
    if (id == guideId || step <= 0) continue;
    const GuideInfo* s = row(id, step);
    if (s && resolved_target(*s) == target) others.push_back(id);
  }
  for (int id : others) QMGuideNextStep(id);
}

// ---- Pointers ---------------------------------------------------------------------------------

void Guide::QMGuideRender(const GuideInfo* step, int flag, std::optional<int> layer) {
  if (!step) return;
  const std::int64_t target = resolved_target(*step);
  auto obj = bound_object(target);
  if (!obj) return;
  if (bottom_bar_target(target)) {
    if (flag == 0) {
      ++barPointers_;
      neighbours.QMDupRaidRemove();
    } else {
      barPointers_ = std::max(0, barPointers_ - 1);
    }
    L.hud.icons.setNewGuideMainUIFlag(barPointers_ > 0 ? 1 : 0);
  }
  if (target == kTaskTracker || neighbours.data_task(target)) {
    if (flag == 0) {
      neighbours.QMLockTask(target);
    } else {
      neighbours.QMUnlockTaskMenu();
    }
  }
  auto bound = objTab_.find(*obj);
  L.host.guide.CQMGuideRender(*obj, step->type, step->description, flag, layer,
                              bound == objTab_.end() ? std::nullopt : bound->second.node);
}

void Guide::QMGuideRenderWithTarget(std::int64_t targetId, int flag, std::optional<int> layer) {
  for (const GuideInfo& s : steps_) {
    auto r = record(s.guideId);
    if (r && *r == s.step && resolved_target(s) == targetId) QMGuideRender(&s, flag, layer);
  }
}

// ---- Registry ---------------------------------------------------------------------------------

std::optional<int> Guide::bound_object(std::int64_t targetId) const {
  auto it = targetTab_.find(targetId);
  if (it == targetTab_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> Guide::bound_target(int objId) const {
  auto it = objTab_.find(objId);
  if (it == objTab_.end()) return std::nullopt;
  return it->second.target;
}

std::vector<Guide::Binding> Guide::bindings() const {
  std::vector<Binding> out;
  out.reserve(objTab_.size());
  for (const auto& [obj, b] : objTab_) out.push_back({b.target, obj, b.layer});
  std::sort(out.begin(), out.end(),
            [](const Binding& a, const Binding& b) { return a.target < b.target; });
  return out;
}

void Guide::QMGuideRegTargetWithObjId(std::optional<int> objId,
                                      std::optional<std::int64_t> targetId, int layer,
                                      std::optional<int> node) {
  if (!objId || !targetId) return;
  // One rule for every screen: the latest registration of a target takes it over, so a
  // rebuilt screen's object, never a destroyed one's, holds it.
  if (objTab_.count(*objId)) QMGuideDeleteTargetWithObjId(*objId);
  if (auto old = bound_object(*targetId)) QMGuideDeleteTargetWithObjId(*old);
  put_kept(targetTab_, spareTargets_, *targetId, *objId);
  put_kept(objTab_, spareObjs_, *objId, Bound{*targetId, layer, node});
  QMGuideRenderWithTarget(*targetId, 0, layer);
}

void Guide::QMGuideRegTargetWithItem(std::optional<int> objId, std::int64_t itemId, int layer,
                                     int module, std::optional<int> node) {
  QMGuideRegTargetWithObjId(objId, itemId * module, layer, node);
}

void Guide::QMGuideDeleteTargetWithObjId(int objId) {
  auto it = objTab_.find(objId);
  if (it == objTab_.end()) return;
  const std::int64_t target = it->second.target;
  QMGuideRenderWithTarget(target, 1, std::nullopt);
  take_kept(objTab_, spareObjs_, objId);
  take_kept(targetTab_, spareTargets_, target);
}

void Guide::QMGuideResetLayer(int layer) {
  std::vector<int> gone;
  for (const auto& [obj, b] : objTab_) {
    if (b.layer == layer) gone.push_back(obj);
  }
  // Unbound one by one as a screen would, so that the bottom bar's light and the tracker's
  // hold taken with a pointer are let go with it; the steps wait for their targets' next
  // registration.
  for (int obj : gone) QMGuideDeleteTargetWithObjId(obj);
}

}  // namespace qm
