// The dungeon messages, their replies, the answers the host's chooser asks for, the slots the
// dungeons fill and the quick building functions.
#include "dungeons/dungeons.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "account/char_module.h"
#include "battle/battle.h"
#include "dungeons/dungeon_messages.h"
#include "host/ops_dungeons.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "items/bag_protocol.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "scene/scene.h"
#include "shop/shop.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
constexpr const char* kTag = "【副本】";
}  // namespace

// Each entry pairs a message id with its fields and a value for each. The senders and handlers
// below read and write fields by these spellings, and the spelling is not uniform: the pass reward
// claim uses "singlefbid" where the other requests for one dungeon use "SingleFbID". The handlers
// here take only 0 as success, so a reply whose result still holds the -1 given here goes down the
// failure branch.
void declare_dungeon_messages(Net& net) {
  using namespace fb_ids;
  std::vector<SchemaDecl> s = {
      {C2S_EnterFb, {{"SingleFbID", -1}}},
      {S2C_EnterFb, {{"result", -1}, {"reason", ""}}},
      {C2S_QuitFb, {{"SingleFbID", -1}}},
      {S2C_QuitFb, {{"result", -1}, {"reason", ""}}},
      {C2S_QueryFb, {{"beg_singlefbid", -1}, {"end_singlefbid", -1}}},
      {S2C_QueryFb, {{"result", -1}, {"scorelist", ""}}},
      {C2S_SelReward, {{"SingleFbID", -1}, {"Order", -1}}},
      {S2C_SelReward, {{"result", -1}, {"reward_id", ""}}},
      {C2S_AgainButton, {{"SingleFbID", -1}}},
      {S2C_AgainButton, {{"result", -1}, {"reason", ""}}},
      {C2S_FetchPassReward, {{"singlefbid", -1}}},
      {S2C_FetchPassReward, {{"result", -1}}},
      {C2S_FBScore, {{"SingleFbID", -1}}},
      {S2C_FBScore,
       {{"result", -1},
        {"scorerank", -1},
        {"attacked", -1},
        {"attack", -1},
        {"experience", -1},
        {"dead", -1},
        {"round", -1},
        {"reward", "empty"},
        {"yueli", -1}}},
      {C2S_NewAutoFb, {{"SingleFbID", -1}, {"Times", 0}}},
      {S2C_NewAutoFb, {{"result", -1}, {"exp", -1}, {"itemstr", ""}}},
  };
  net.QMProtInclude("Prot_SingleFbMSG_ID", std::move(s));
}

// Text that does not begin with a number gives 0, which is no dungeon id, so a malformed row
// matches no dungeon instead of raising an error.
std::int64_t ScoreRow::dungeon() const {
  return std::atoll(id.c_str());
}

// The clamp is done on the wide value before it is narrowed, so the result is 0 to 5 for any text:
// "3" gives 3, "9" gives 5, "-2" and "" give 0.
int ScoreRow::star_count() const {
  long long v = std::atoll(stars.c_str());
  return v < 0 ? 0 : v > 5 ? 5 : static_cast<int>(v);
}

// The message schemas are declared first, then the reply handlers, the named handlers, the slots
// and the two router openers. The callbacks registered here and in the two helpers mostly capture
// this, so the object must stay at its address for as long as they can be called.
void Dungeons::init() {
  declare_dungeon_messages(L.net);
  // Wraps a member function so that it fits the net's handler shape; the message id is dropped
  // because each id gets its own method.
  auto reg = [this](int id, void (Dungeons::*fn)(Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  using namespace fb_ids;
  reg(S2C_EnterFb, &Dungeons::on_enter);
  reg(S2C_QuitFb, &Dungeons::on_quit);
  reg(S2C_QueryFb, &Dungeons::on_query);
  reg(S2C_SelReward, &Dungeons::on_sel_reward);
  reg(S2C_AgainButton, &Dungeons::on_again);
  reg(S2C_FetchPassReward, &Dungeons::on_pass_reward);
  reg(S2C_FBScore, &Dungeons::on_score);
  reg(S2C_NewAutoFb, &Dungeons::on_raid);
  register_handlers();
  fill_slots();
  // The map's opener expects the score list as its first argument. on_query reaches it through the
  // router, and another caller of the same route gets the same check for an empty list.
  L.router.register_opener(QMgameFunctionType::openDuplicate, [this](std::span<const Value> a) {
    // A text is read where it is held; anything else is read as its text form.
    std::string converted;
    if (!a.empty() && !a[0].is_text()) converted = a[0].as_text();
    // Binds to the argument's own text or to the local conversion, so a long list is not copied.
    // The reference is good only while both live, that is, within this call.
    const std::string& list = a.empty() || !a[0].is_text() ? converted : a[0].text_ref();
    // The callback stops at the first piece, so a true result means that the list had no piece at
    // all. A list such as "12001,3,1,0|12002,0,0,0|" stops at once and the map is opened.
    if (each_split_piece(list, '|', [](std::string_view) { return false; })) {
      L._LogInfo(kTag, "路由类型114(openDuplicate)没有副本评分列表，地图不打开");
      return Value();
    }
    QMJumpToDuplicate(list);
    return Value();
  });
  L.router.register_opener(
      QMgameFunctionType::openDuplicateResult, [this](std::span<const Value> a) {
        std::optional<int> key;
        if (!a.empty() && !a[0].is_nil()) key = static_cast<int>(a[0].as_int());
        const Message* m = nullptr;
        // queue_score puts its reply at the front just before it opens this route, so the front is
        // the reply belonging to this opening. It is not removed here: m points into the container
        // and is valid only while that entry stays in it.
        if (!waitingResults.empty()) m = &waitingResults.front();
        if (!m) L._LogInfo(kTag, "路由类型117(openDuplicateResult)没有副本评分，结算界面不打开");
        ShowDupResult(key, m);
        return Value();
      });
  L.items.QMRegisterBagItemVariationHander([this] { QMDupRaidUpdateItemCount(); });
}

void Dungeons::fill_slots() {
  L.scene.neighbours.SendFBScore = [this] { SendFBScore(); };
  L.hud.guide.neighbours.QMDupRaidRemove = [this] { QMDupRaidRemove(); };
  // Runs with the character's values before and after a change; only a different vp or money
  // refreshes the sweep's cost display, so other changes cost nothing here.
  L.character.listeners.QMDupRaidUpdateCostInfo = [this](const CharData& old,
                                                         const CharData& next) {
    if (next.vp != old.vp || next.money != old.money) QMDupRaidUpdateCostInfo(next.vp, next.money);
  };
}

// The strings are the names by which controls refer to these functions. The test world finds map
// icons and reward buttons by "QMClickDuplicate" and "QMClickDuplicateArenaReward", so a renamed
// entry must be renamed wherever the name is used.
void Dungeons::register_handlers() {
  auto& h = L.handlers;
  // The host's chooser and result controls.
  h.add("MsgCheckFBData", [this](std::int64_t a, std::int64_t b) { MsgCheckFBData(a, b); });
  h.add("IniFbData", [this] { IniFbData(); });
  h.add("HandleDupPageInfo", [this] { L.host.dungeons.CQMHandleDupPageInfo(); });
  h.add("GetFBNameFromID", [this](std::int64_t id) { return GetFBNameFromID(id); });
  h.add("GetNamePicFromId", [this](std::int64_t id) {
    auto [name, path] = GetNamePicFromId(id);
    L.debug("GetNamePicFromId " + name + " " + path);
    // The pair is handed over as a table with keys 1 and 2, name first, then path.
    TablePtr t = Table::make();
    (*t)[1] = name;
    (*t)[2] = path;
    return Value(t);
  });
  h.add("GetCharPower", [] { return 0; });
  h.add("ChangellAgain",
        [this] { L.net.send_once(fb_ids::C2S_AgainButton, {fb_ids::S2C_AgainButton}); });
  h.add("QMDuplicateGetItemCount", [this](std::int64_t itemId) {
    L.net.send(protQueryItemCount_C2S_Id, {{"itemId", itemId}});
  });
  h.add("QMDuplicateGetVipSoon", [this] { return QMDuplicateGetVipSoon(); });
  h.add("QMDuplicateGetVipExpAdd", [this] { return QMDuplicateGetVipExpAdd(); });
  h.add("QMGetStringByValue", [](std::int64_t v) { return QMGetStringByValue(v); });
  // The map.
  h.add("QMPageDeltgate", [this](int view, int page) { QMPageDeltgate(view, page); });
  h.add("QMHandleDupPageInfoEx", [this] { QMHandleDupPageInfoEx(); });
  // Left passes false and right passes true as the turning direction; without an open map the
  // press does nothing.
  h.add("QMClickDuplicateSceneleftButton", [this] {
    if (map.view) L.host.dungeons.CQMTurnPageButton(*map.view, false);
  });
  h.add("QMClickDuplicateSceneRightButton", [this] {
    if (map.view) L.host.dungeons.CQMTurnPageButton(*map.view, true);
  });
  h.add("QMClickDuplicate", [this](int icon) { QMClickDuplicate(icon); });
  h.add("QMClickDuplicateArenaReward", [this](int button) {
    // A reward button's tag is 6000 plus the dungeon id, which keeps it apart from the dungeon's
    // icon, whose tag is the id itself. Tag 18007 therefore claims for dungeon 12007.
    int tag = L.host.CQMSpriteGetTag(button);
    DuplicateArenaReward(tag - 6000, button);
  });
  h.add("QMClickDuplicateSceneCloseButton", [this] { QMClickDuplicateSceneCloseButton(); });
  h.add("QMQuitDupScene", [this] { QMQuitDupScene(); });
  // The choice box.
  h.add("QMMsgOnClickDupEnter", [this] { QMMsgOnClickDupEnter(); });
  h.add("QMMsgOnClickDupSaodang", [this] { QMMsgOnClickDupSaodang(); });
  h.add("QMMsgOnClickCloseMsg", [this] { QMMsgOnClickCloseMsg(); });
  h.add("QMDuplicateMsgBoxHandler",
        [this](int box, int button) { QMDuplicateMsgBoxHandler(box, button); });
  // The result.
  h.add("StartStarScale", [this] { StartStarScale(); });
  h.add("updateStarScale", [this] { updateStarScale(); });
  h.add("showDupReward", [this](int card) { showDupReward(card); });
  h.add("showNotBelongYouReward", [this](int card) { showNotBelongYouReward(card); });
  h.add("QMDuplicateShare", [this] {
    // Indexed by the star count; entry 0 is a filler so that one star reads entry 1.
    static constexpr const char* kGrades[] = {"",         "绝境逢生", "有惊无险",
                                              "渐入佳境", "无人可挡", "十方俱灭"};
    std::string des = neighbours.share_des();
    if (des.empty()) return;
    // Keeps the index inside kGrades and off its empty first entry: a result of 0 stars is shared
    // with the one-star grade.
    int star = std::clamp(result.star, 1, 5);
    std::string grade = L.NSLocalizedString(kGrades[star], "副本结算");
    std::size_t at = des.find("%s");
    // Only the first "%s" is replaced by the grade; a text without one is shared unchanged.
    if (at != std::string::npos) des.replace(at, 2, grade);
    neighbours.openExecutiveShare(11, 11, des);
  });
  h.add("MsgOnClickOK", [this] { MsgOnClickOK(); });
  h.add("MsgOnClickResultCard", [this](int card) { MsgOnClickResultCard(card); });
  h.add("MsgLeaveDup", [this] { MsgLeaveDup(); });
  h.add("MsgGetCardTimeOut", [this] { MsgGetCardTimeOut(); });
  h.add("RewardDestructor", [this] { RewardDestructor(); });
  // The sweep and the raiding menu.
  h.add("QMDupRaidSelectButtonHandler",
        [this](int button) { QMDupRaidSelectButtonHandler(button); });
  h.add("QMDupRaidMsgBoxHandler",
        [this](int box, int button) { QMDupRaidMsgBoxHandler(box, button); });
  h.add("QMDupRaidDestructor", [this] { QMDupRaidDestructor(); });
  h.add("QMDupRaidCreateRewardInfoWithRewardString",
        [this](std::int64_t times, const std::string& str, int module) {
          return QMDupRaidCreateRewardInfoWithRewardString(times, str, module);
        });
  h.add("QMTowerRaidingMenuButtonHandler",
        [this](int button) { QMTowerRaidingMenuButtonHandler(button); });
  h.add("QMTowerRaidingMenuDestructor", [this] {
    raidingMenu.reset();
    L.host.CQMremoveSpriteFramesFromFile("uitexture/neeMainUIRes.plist");
  });
}

// ---- Senders ------------------------------------------------------------------------------------

void Dungeons::MsgClickEnterFb(std::int64_t dungeonId) {
  // The choice is closed: the entry's answer, then the dungeon's scene, or the reconnect box.
  if (L.net.send_once(fb_ids::C2S_EnterFb, {fb_ids::S2C_EnterFb}, {{"SingleFbID", dungeonId}}) >
      0) {
    // The wait starts only if the request really went out, since otherwise no answer would come to
    // end it.
    L.net.await_reply({fb_ids::S2C_EnterFb});
  }
}

void Dungeons::MsgClickQuitFb(std::int64_t dungeonId) {
  if (L.net.send(fb_ids::C2S_QuitFb, {{"SingleFbID", dungeonId}}) > 0) {
    L.net.await_reply({fb_ids::S2C_QuitFb});
  }
}

void Dungeons::MsgClickSelReward(std::int64_t dungeonId, std::int64_t order) {
  // Each card is turned once (its own mark) and several turns may wait for their answers in
  // order: no wait of the one-request rule here.
  L.net.send(fb_ids::C2S_SelReward, {{"SingleFbID", dungeonId}, {"Order", order}});
  L.host.CQMStartRequestRunning();
}

void Dungeons::DuplicateArenaReward(std::int64_t dungeonId, int buttonId) {
  // One claim per dungeon at a time; another dungeon's claim may wait beside it.
  if (L.net.send_once(fb_ids::C2S_FetchPassReward, dungeonId, {fb_ids::S2C_FetchPassReward},
                      {{"singlefbid", dungeonId}}) <= 0) {
    return;
  }
  // Reached only after a successful send, so claims holds the ids in sending order and
  // on_pass_reward can pair replies with them. The button is kept by dungeon id because the reply
  // carries nothing but a result.
  areaButtons[dungeonId] = buttonId;
  claims.push_back(dungeonId);
}

void Dungeons::SendFBScore() {
  // Without a current scene id there is no dungeon to ask about, and nothing is sent.
  if (auto t = L.scene.state.globalCurSceneTempId)
    L.net.send(fb_ids::C2S_FBScore, {{"SingleFbID", *t}});
}

// ---- Replies ------------------------------------------------------------------------------------

void Dungeons::on_enter(Message& m) {
  std::int64_t r = m.i("result");
  if (r == 0) {
    L.scene.await_scene_change();
    // The 20 is part of the fixed text and is not read from the table. Each row there has an
    // enter_vp of 20, so a row with another cost would need this message changed too.
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("已扣除20体力", "副本"), kToastFailure,
                                   true);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Dungeons::on_quit(Message& m) {
  // Done before the result is looked at, so the running indicator ends on refusal as well as on
  // success.
  L.host.CQMStopRequestRunning();
  std::int64_t r = m.i("result");
  if (r == 0) {
    L.host.CQMResetInterFaceLayer();
    L.scene.await_scene_change();  // the city's scene follows
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Dungeons::on_query(Message& m) {
  // A failed query answers with its code and no rows: the map cannot tell which dungeon is the
  // player's, so it is not built.
  std::int64_t r = m.i("result");
  // The result is tested first, so a failed reply is never compared with the map on screen.
  if (r == 0 && map_shows(m.text(scorelist_))) {
    // The same scores again: the map stands as they would build it (and where it was scrolled).
    L.host.CQMStopRequestRunning();
    return;
  }
  const std::string& list = m.text(scorelist_);
  if (r != 0 || each_split_piece(list, '|', [](std::string_view) { return false; })) {
    L.host.CQMStopRequestRunning();
    L._LogInfo(kTag, "score list refused or empty: " + std::to_string(r));
    // An accepted reply with an empty list has no error code of its own, so it is shown with the
    // text for -1.
    L.ui.QMMsgTextCreateWithString(r != 0 ? L.net.QMGetErrstr(r) : L.net.QMGetErrstr(-1),
                                   kToastFailure);
    return;
  }
  // The list is put in a member Value and passed as a span of one, which lets the opener read the
  // text in place through text_ref.
  scoreArg_.set_text(list);
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openDuplicate,
                                 std::span<const Value>(&scoreArg_, 1));
}

void Dungeons::on_again(Message& m) {
  std::int64_t r = m.i("result");
  if (r == 0) {
    L.host.dungeons.CQMRemoveDuplicateResult();
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Dungeons::on_pass_reward(Message& m) {
  std::int64_t r = m.i("result");
  // Claims are answered in the order they were sent; each reply marks its own button.
  std::optional<std::int64_t> dungeon;
  // The front claim is removed whether the reply is a success or a refusal; leaving a refused one
  // would shift each later reply to the wrong button. With 12007 and 12014 waiting, the first
  // reply belongs to 12007 and the second to 12014.
  if (!claims.empty()) {
    dungeon = claims.front();
    claims.pop_front();
  }
  std::optional<int> button;
  if (dungeon) {
    if (auto it = areaButtons.find(*dungeon); it != areaButtons.end()) {
      button = it->second;
      areaButtons.erase(it);
    }
  }
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("领取成功", "副本区域奖励"));
    // Without a matching claim the success is still announced, but no button is changed.
    if (button) L.host.dungeons.CQMDuplicateArenaReward(*button);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Dungeons::on_score(Message& m) {
  queue_score(m);
}

void Dungeons::queue_score(const Message& m) {
  // The callback may run after this reply is gone, so it captures its own copy instead of the
  // reference.
  Message copy = m;
  L.ui.openYouLayerForDeque(
      UIdequetypeTable::copyScore, [this, copy](int key, std::span<const Value>) {
        // listMsgFBScore: the router opens the result with this reply.
        waitingResults.push_front(copy);
        L.router.QMgameOpenOneFunction(QMgameFunctionType::openDuplicateResult, {Value(key)});
      });
}

// ---- Answers for the host -----------------------------------------------------------------------

void Dungeons::MsgCheckFBData(std::int64_t firstId, std::int64_t lastId) {
  // The answer arrives in on_query, which decides whether the map is opened.
  L.net.send(fb_ids::C2S_QueryFb, {{"beg_singlefbid", firstId}, {"end_singlefbid", lastId}});
}

void Dungeons::IniFbData() {
  // Counts the rows handed over, not the rows of the table, and links each reward to its dungeon.
  int count = 0;
  for (const drfb::SceneBattleRow& r : drfb::scene_battle()) {
    // Leaves out the tutorial row 12000, whose entry level is 1, without using up an index: 12001
    // gets 0, 12002 gets 1.
    if (r.enter_level <= 1) continue;
    L.host.dungeons.CQMIniFbSingleData(r.id, std::string(r.fb_name), std::string(r.level),
                                       r.enter_level, std::string(r.pass_reward));
    for (const auto& group : drfb::pass_reward_groups(r)) {
      for (const drfb::RewardTriple& t : group)
        L.host.dungeons.CQMIniOneAreaReward(count, t.code, t.a, t.b);
    }
    ++count;
  }
  // Classifying and refreshing come after the loop because they work on the complete set of rows.
  L.host.dungeons.CQMClassifyFbData(10);
  L.host.dungeons.CQMReshDuplicateUI();
}

// Looks only at table rows. An id without one gives an empty string, and that includes 12999,
// which dungeon_look knows as a place.
std::string Dungeons::GetFBNameFromID(std::int64_t id) const {
  const drfb::SceneBattleRow* r = drfb::scene_battle_row(id);
  return r ? std::string(r->fb_name) : std::string();
}

// Looked up by the character's current vipLevel at each call, so a level change needs no update
// here; a level without a row gives 0.
int Dungeons::QMDuplicateGetVipSoon() const {
  const VipRow* r = L.shop.data_vip().by_level(static_cast<int>(L.golbalCharData().vipLevel));
  return r ? r->clean_soon : 0;
}

double Dungeons::QMDuplicateGetVipExpAdd() const {
  const VipRow* r = L.shop.data_vip().by_level(static_cast<int>(L.golbalCharData().vipLevel));
  return r ? r->exp : 0.0;
}

// ---- Quick builders ----------------------------------------------------------------------------

int Dungeons::QMQuickCreateSprite(std::optional<int> node, const std::string& fileName,
                                  QMPoint postion, std::optional<QMPoint> anchor) {
  int id = L.host.CQMSpriteNew(false);
  // With an empty file name the sprite gets no frame and can serve as a bare container for
  // children.
  if (!fileName.empty()) {
    L.host.CQMSpriteLoadFrame(id, fileName, std::nullopt);
    L.host.CQMSpritePauseAt(id, 0);
  }
  // By default the anchor is the top left corner, so postion names the place of that corner.
  QMPoint a = anchor.value_or(QMPoint{0, 1});
  L.host.CQMSetSpriteAnchorPoint(id, a.x, a.y);
  // Callers count y downwards from the top of a 768 high layout, while the host counts upwards: y
  // 100 becomes 668.
  L.host.CQMSetSpritePosition(id, postion.x, 768 - postion.y);
  // Without a parent the sprite is left unattached, and the caller must add it using the returned
  // id.
  if (node) L.host.CQMSpriteAddChild(*node, id);
  return id;
}

int Dungeons::QMQuickCreateButton(std::optional<int> node, const std::string& fileFmt,
                                  int frameCount, std::optional<int> tag,
                                  const std::string& selector, QMPoint postion,
                                  std::optional<QMPoint> anchor) {
  // Unlike the sprite builder, this one names a handler: selector has to be a name registered in
  // register_handlers or by another module for a press to do anything.
  int id = L.host.CQMButtonNew(fileFmt, frameCount, selector);
  L.host.CQMSpriteTouchable(id, 1);
  QMPoint a = anchor.value_or(QMPoint{0, 1});
  L.host.CQMSetSpriteAnchorPoint(id, a.x, a.y);
  // The same turn of the y axis as in QMQuickCreateSprite, so both builders can share one set of
  // coordinates.
  L.host.CQMSetSpritePosition(id, postion.x, 768 - postion.y);
  if (tag) L.host.CQMSpriteSetTag(id, *tag);
  if (node) L.host.CQMSpriteAddChild(*node, id);
  return id;
}

std::string Dungeons::QMGetStringByValue(std::int64_t value) {
  // The limit itself is still written out and the division drops the remainder: 10000 gives
  // "10000", 10001 gives "1万", 25999 gives "2万". Negative values are printed in full.
  if (value > 10000) return std::to_string(value / 10000) + "万";
  return std::to_string(value);
}

// Here y is passed on as given, without the 768 - y of the two builders above, so coordinates
// cannot be moved between them and this one unchanged.
int Dungeons::label(int parent, const std::string& text, double x, double y, int colour,
                    double size, double ax) {
  return L.ui._uiCreateQMLabelTTF(parent, text, "", size, colour, x, y, ax, 0.5);
}

}  // namespace qm
