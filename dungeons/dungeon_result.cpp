// The dungeon result: the star grade panel, then five cards of which the player turns as many
// as the run earned stars, each turn asking the server for its card's reward.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "dungeons/dungeon_messages.h"
#include "dungeons/dungeons.h"
#include "host/ops_dungeons.h"
#include "hud/guide.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "scene/scene.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
// ShowDupResult loads this sheet before it builds the screen and RewardDestructor removes it
// again, so both must name the same file.
constexpr const char* kSheet = "uitexture/QMDuplicateResultRes.plist";
constexpr const char* kCtx = "副本结算";
constexpr int kCountdownTag = 1000;
constexpr const char* kPromoPortrait = "res/pic/dup_promo.png";
}  // namespace

// The period is half open: a time equal to start_time is inside it and one equal to end_time is
// not. Without a promotion row the answer is false.
bool Dungeons::promotion_period(std::int64_t t) const {
  const drfb::PromoRow* p = drfb::promo_row();
  return p && p->start_time <= t && t < p->end_time;
}

// Five stars end the text early. Below that it names the round limit of the next grade up, which
// round_limit keeps under 5 - stars. In dungeon 12001 with class 2, a four-star run asks for index
// 1, gets 40 and is told that 40 rounds earn 5 stars. A missing row or limit puts 0 in the
// sentence.
std::string Dungeons::getRoundMsg(std::int64_t rounds, int stars) const {
  std::string s = L.NSLocalizedString("本次总回合数", kCtx) + std::to_string(rounds);
  if (stars >= 5) return s + L.NSLocalizedString(", 已经获得最高的5星评级", kCtx);
  int limit = 0;
  if (const auto* row = drfb::scene_battle_row(L.scene.state.globalCurSceneTempId.value_or(0))) {
    limit = drfb::round_limit(*row, L.golbalCharData().classId, 5 - stars).value_or(0);
  }
  return s + ", " + std::to_string(limit) + L.NSLocalizedString("回合内即可获得", kCtx) +
         std::to_string(stars + 1) + L.NSLocalizedString("星评级", kCtx);
}

// The text depends on the dungeon's enter_level, not on the player's level: up to and including 20
// it is a fixed hint, above that the suggested power for the player's class. No row or no figure
// for the class gives an empty string, and the panel then shows its strip without words.
std::string Dungeons::fiveStarNeedPower() const {
  const auto* row = drfb::scene_battle_row(L.scene.state.globalCurSceneTempId.value_or(0));
  if (!row) return "";
  if (row->enter_level <= 20) return L.NSLocalizedString("20级之前多强化几次就能5星了哦!", kCtx);
  auto power = drfb::suggest_power(*row, L.golbalCharData().classId);
  if (!power) return "";
  return L.NSLocalizedString("5星所需战力参考: ", kCtx) + std::to_string(*power);
}

// Builds the grade panel from one score reply. Each early return still closes the pop-up under
// closekey, while the full path keeps the key in result.key for RewardDestructor to close with.
void Dungeons::ShowDupResult(std::optional<int> closekey, const Message* prot) {
  if (!prot || prot->i("result") != 0) {
    // The reply may or may not be the head of waitingResults, so the addresses are compared before
    // anything is popped; another reply waiting there must not be lost.
    if (!waitingResults.empty() && prot == &waitingResults.front()) waitingResults.pop_front();
    L.ui.closeYouLayerForDeque(closekey);
    return;
  }
  if (result_open()) {
    // One result at a time: the reply waits (out of the pop-up queue) until this one goes.
    Message held = *prot;
    // prot may point at this very element, so the pop has to come after the copy above. Pushing to
    // the back keeps the replies in their order of waiting.
    waitingResults.pop_front();
    waitingResults.push_back(std::move(held));
    L.ui.closeYouLayerForDeque(closekey);
    return;
  }
  // The pop on the next line can destroy what prot points to; everything below therefore reads the
  // copy.
  const Message m = *prot;
  waitingResults.pop_front();
  auto& h = L.host;
  auto& ui = L.ui;
  result = DupResult{};
  rs = ResultState{};
  double experience = m.r("experience", 0);
  // An infinite or NaN experience would have no defined conversion to an integer, so it counts as
  // 0. Finite values are rounded down, 1234.9 to 1234.
  result.exp = std::isfinite(experience) ? static_cast<std::int64_t>(std::floor(experience)) : 0;
  result.round = m.i("round", 0);
  std::int64_t star = m.i("scorerank", 0);
  // Clamped to 0..5, because the value later sets the number of card turns and there are five
  // cards. A rank of 7 becomes 5 and -1 becomes 0.
  result.star = star < 0 ? 0 : star > 5 ? 5 : static_cast<int>(star);
  // -1 stands for a reply without this field and leaves its row out of the panel; 0 is a real
  // value and is shown.
  result.yueli = m.i("yueli", -1);
  result.key = closekey;
  std::string unearned = m.s("reward");
  // The word "empty" means no rewards to list. Otherwise entries are parted by '|' and their
  // fields by ',', and showNotBelongYouReward later takes them from the front.
  if (unearned != "empty") {
    for (std::string_view e : split_pieces(unearned, '|')) {
      std::vector<std::string> fields;
      for (std::string_view f : split_pieces(e, ',')) fields.emplace_back(f);
      rs.notBelongReward.push_back(std::move(fields));
    }
  }
  // Two separate countdowns start from the grade: turnsLeft for the cards and starsLeft for the
  // star animation.
  rs.turnsLeft = rs.starsLeft = rs.star = result.star;

  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMSpriteNew(false);
  rs.root = root;
  int content = h.CQMSpriteNew(false);
  rs.content = content;
  h.CQMSpriteAddChild(root, content);
  // The destructor hangs on content, not on the panels inside it. create_reward empties content
  // but leaves the node itself, so changing panels does not end the result.
  h.CQMsetScriptDestructor(content, "RewardDestructor");
  h.CQMCreateSceneMask(root);
  int left = h.CQMSpriteNew(false);
  int right = h.CQMSpriteNew(false);
  rs.left = left;
  rs.right = right;
  h.CQMSpriteAddChild(content, left);
  h.CQMSpriteAddChild(content, right);
  h.CQMSetSpritePosition(left, 0, 0);
  h.CQMSetSpritePosition(right, 1100, 0);
  // The portrait, or the promotion's on one result in two while it runs.
  bool promo =
      result.star >= 4 && promotion_period(h.CQMUtilGetServerTime()) && h.CQMgetRandNum(1, 2) == 1;
  // The random draw stands last in the condition, so it is made only for four or five stars within
  // the promotion period.
  if (promo) {
    ui._uiCreatePicture(kPromoPortrait, left, 0, 0, 20, 40);
  } else {
    ui._uiCreatePicture(ui.getStaticDataPlayerPicbg(L.golbalCharData().avatarId), left, 0, 0, 20,
                        40, 0, false, std::nullopt, true);
  }
  // The right panel, from the top.
  rs.assess = ui._uiCreatePicture(
      "Duplicate_result_rank0" + std::to_string(std::max(1, result.star)) + ".png", right, 0.5, 0.5,
      250, 680);
  // Hidden until updateStarScale has run out of stars. A zero grade borrows the picture of grade
  // 1, as the name is built from at least 1.
  h.CQMSpriteVisible(*rs.assess, 0);
  for (int s = 1; s <= 5; ++s) {
    ui._uiCreatePicture("Duplicate_result_star01.png", right, 0.5, 0.5, 90 + s * 55, 600);
    ui._uiCreatePicture("Duplicate_result_star02.png", right, 0.5, 0.5, 90 + s * 55, 600, 1, false,
                        s);
    // The bright star was just created with tag s, which is how it is found here. It stays hidden
    // over its dim twin until the star animation reaches it.
    h.CQMSpriteVisible(h.CQMGetChildByTag(right, s), 0);
  }
  bool insight = result.yueli != -1;
  // The extra row moves the block up by 20. With it the rows stand at 540, 490, 440 and 390 and
  // the tips start at 340; without it they stand at 520, 470 and 420 and the tips start at 360.
  double top = insight ? 540 : 520;
  ui._uiCreatePicture("Duplicate_result_upgrade_bg.png", right, 0.5, 0.5, 250, top);
  label(right, getRoundMsg(result.round, result.star), 250, top, RGBColorYellow, 18);
  ui._uiCreatePicture("Duplicate_result_upgrade_bg.png", right, 0.5, 0.5, 250, top - 50);
  label(right, fiveStarNeedPower(), 250, top - 50, RGBColorWhite, 18);
  ui._uiCreatePicture("Duplicate_result_upgrade_bg.png", right, 0.5, 0.5, 250, top - 100);
  int expFrame = ui._uiCreatePicture("public_itemcountbox.png", right, 0.5, 0.5, 250, top - 100);
  L.battle.view.QMCreateExternValueFont(result.exp, 0.8, expFrame, 20, 0, 0.5, 10, 20, false);
  if (insight) {
    int f = ui._uiCreatePicture("public_itemcountbox.png", right, 0.5, 0.5, 250, top - 150);
    int node = h.CQMSpriteNew(false);
    h.CQMSpriteAddChild(f, node);
    ui._uiCreatePicture("public_yueli.png", node, 0, 0.5, 0, 20, 0, false, 1000);
    // Whole units of ten thousand, with the rest cut off: 9999 is written out, 25999 becomes 2万.
    std::string v = result.yueli < 10000 ? std::to_string(result.yueli)
                                         : std::to_string(result.yueli / 10000) + "万";
    label(node, v, 50, 20, RGBColorGreen, 18, 0);
    ui._uiCreatePicture("Duplicate_result_yueliMsg.png", node, 0, 0.5, 110, 20);
  }
  // Tips.
  double ty = insight ? top - 200 : top - 160;
  std::vector<std::string> tips;
  if (L.golbalCharData().vipLevel < 1) {
    tips.push_back(L.NSLocalizedString("成为VIP1可获%d%%经验加成。", kCtx));
    std::string& t = tips.back();
    // The placeholders are filled by hand, each only at its first occurrence. A translation that
    // lacks one is left as it is.
    if (auto at = t.find("%d"); at != std::string::npos)
      t.replace(at, 2, std::to_string(L.battle.view.QMGetVipOneExpAdd()));
    if (auto at = t.find("%%"); at != std::string::npos) t.replace(at, 2, "%");
  }
  tips.push_back(
      L.NSLocalizedString("星级越高,通关翻牌次数越多。五星评定能翻开所有牌面哦。", kCtx));
  tips.push_back(L.NSLocalizedString(
      "星级越高，扫荡经验加成越多，5星评定能在扫荡中获得115%经验，还有额外的阅历奖励！", kCtx));
  for (const std::string& t : tips) {
    ui._uiCreatePicture("public_informationpromptPoint.png", right, 0.5, 0.5, 20, ty);
    ui._uiCreateQMLabelTTFWithRect(right, t, "", 15, 440, 0, 0, 1, RGBColorWhite, 34, ty, 0, 0.5);
    ty -= 40;
  }
  // ty has moved down 40 for each tip, so both buttons follow the number of tips. With three tips
  // below the extra row it ends at 220 and the buttons stand at 200.
  int share = ui._creatUi_Button("Duplicate_result_showRecord_0%d.png", "", right,
                                 "QMDuplicateShare", 0.5, 0.5, 140, ty - 20, std::nullopt, 2);
  (void)share;
  int ok = h.CQMButtonNew("sceneLoadTexture/btn_OK_000%d.png", 2, "MsgOnClickOK");
  h.CQMSpriteAddChild(right, ok);
  h.CQMSetSpritePosition(ok, 360, ty - 20);
  h.CQMAddSpriteToInterFaceLayer(root);
  h.dungeons.CQMDupResultMoveToHalfCenter(left);
  h.dungeons.CQMDupResultMoveToCenter(right);
}

// Begins the star animation. For three stars this shows star 1, two calls of updateStarScale show
// 2 and 3, and the next one shows the grade picture. With no stars it goes straight to that last
// step.
void Dungeons::StartStarScale() {
  if (!rs.right || rs.starsLeft <= 0) {
    updateStarScale();
    return;
  }
  rs.star = 1;
  --rs.starsLeft;
  L.host.dungeons.CQMDupResultStarScale(*rs.right, 1, *rs.content);
}

void Dungeons::updateStarScale() {
  // create_reward clears rs.right, so a star step that comes in after OK was pressed ends here and
  // does not touch removed nodes.
  if (!rs.right || !rs.content) return;
  if (rs.starsLeft > 0) {
    ++rs.star;
    --rs.starsLeft;
    L.host.dungeons.CQMDupResultStarScale(*rs.right, rs.star, *rs.content);
    return;
  }
  if (rs.assess) L.host.dungeons.CQMDupResultShowAssessPic(*rs.assess, *rs.content, result.star);
}

void Dungeons::MsgOnClickOK() {
  // cardPanel makes a second press harmless; building again would replace cards that may already
  // be turned.
  if (!rs.content || rs.cardPanel) return;
  create_reward();
}

void Dungeons::create_reward() {
  auto& h = L.host;
  auto& ui = L.ui;
  rs.cardPanel = true;
  int content = *rs.content;
  // The first panel goes; its ids with it.
  h.CQMRemoveAllChild(content);
  rs.left.reset();
  rs.right.reset();
  rs.assess.reset();
  ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 1000, 700, "public_public_9scale_Background_2.png",
                           content, -1);
  ui._uiCreatePicture("public_decorate_2.png", content, 0.5, 0.5, 512, 730);
  ui._uiCreatePicture("Duplicate_result_title.png", content, 0.5, 0.5, 512, 690);
  int box = ui._uiCreatePicture("Duplicate_result_scheduleBox.png", content, 0.5, 0.5, 880, 690);
  ui._uiCreatePicture("Duplicate_result_bg.png", box, 0.5, 0.5, 40, 20);
  int timer = h.CQMLabelTimerTTF(33, "Helvetica", 20, 16777215, 4, true, 0, "MsgGetCardTimeOut");
  h.CQMSpriteAddChild(content, timer);
  h.CQMSetSpritePosition(timer, 880, 690);
  h.CQMSpriteSetTag(timer, kCountdownTag);
  rs.countdown = timer;
  // Cards are numbered from 1, and that number is the tag, the index into rs.cards and
  // rs.hasTouch, and the offset of the guide target (311 to 315). Their x runs 152, 332, 512, 692,
  // 872.
  for (int n = 1; n <= 5; ++n) {
    int card = h.CQMButtonNew("Duplicate_result_bg_card.png", 1, "MsgOnClickResultCard");
    h.CQMSpriteAddChild(content, card);
    h.CQMSetSpritePosition(card, 512 + (n - 3) * 180, 420);
    h.CQMSpriteSetTag(card, n);
    rs.cards[static_cast<std::size_t>(n)] = card;
    L.guide.QMGuideRegTargetWithObjId(card, 310 + n, guide_layer::guideInterfaceLayer);
  }
  rs.banner =
      ui._uiCreatePicture("Duplicate_result_Congratulation.png", content, 0.5, 0.5, 512, 600);
  h.CQMSpriteVisible(*rs.banner, 0);
  rs.number = h.CQMSpriteNew(false);
  h.CQMSpriteAddChild(*rs.banner, *rs.number);
  if (result.star != 0)
    h.dungeons.CQMDupResultCardNumAction(*rs.banner, *rs.number, content, result.star);
  ui._uiCreatePicture("Duplicate_result_rank_tip_.png", content, 0.5, 0.5, 200, 180);
  label(content,
        result.star >= 5
            ? L.NSLocalizedString("少侠实力屌炸天,这下所有卡牌都属于你的了", kCtx)
            : L.NSLocalizedString("友情提示: 想要更多翻牌次数,就请争取更高的星级评定吧!", kCtx),
        512, 180, RGBColorYellow, 18);
  for (int s = 1; s <= 5; ++s) {
    ui._uiCreatePicture("Duplicate_result_star01.png", content, 0.5, 0.5, 380 + s * 45, 120);
    if (s <= result.star)
      ui._uiCreatePicture("Duplicate_result_star02.png", content, 0.5, 0.5, 380 + s * 45, 120);
  }
  int leave = h.CQMButtonNew("Duplicate_result_duplicate_leavedup_000%d.png", 2, "MsgLeaveDup");
  h.CQMSpriteAddChild(content, leave);
  h.CQMSetSpritePosition(leave, 900, 100);
  // In this call 1 goes with the grey, locked button; no_turn_left passes 0 when it releases it.
  // The argument reads the opposite way to the name.
  h.CQMButtonEnable(leave, 1);
  h.CQMSetSpriteGray(leave, true);
  rs.leave = leave;
}

// Spends one turn on card n. The number joins rewardBtnID, where on_sel_reward matches replies to
// cards in order of asking, while the server is sent the ordinal of the turn, not the card. In a
// three-star run that opens with card 4, the queue gets 4, the request carries 1 and the banner
// shows 2 turns left.
void Dungeons::turn_card(int n) {
  auto& h = L.host;
  int card = rs.cards[static_cast<std::size_t>(n)];
  rs.rewardBtnID.push_back(n);
  ++rs.turnsMade;
  MsgClickSelReward(L.scene.state.globalCurSceneTempId.value_or(0), rs.turnsMade);
  h.CQMButtonEnable(card, 1);
  --rs.turnsLeft;
  rs.hasTouch[static_cast<std::size_t>(n)] = true;
  if (rs.turnsLeft > 0) {
    if (rs.banner) {
      h.CQMRemoveAllChild(*rs.banner);
      h.CQMSpriteLoadFrame(*rs.banner, "Duplicate_result_hastimes.png", std::nullopt);
      h.CQMSpriteVisible(*rs.banner, 1);
      rs.number = L.ui._uiCreatePicture("num0" + std::to_string(rs.turnsLeft) + ".png", *rs.banner,
                                        0.5, 0.5, 150, 20);
    }
    return;
  }
  no_turn_left();
}

// Reached from turn_card when the last turn is spent. It stops the countdown so that the timeout
// does not fire afterwards, releases the leave button and reveals the cards still face down. After
// five stars there are none of those.
void Dungeons::no_turn_left() {
  auto& h = L.host;
  if (rs.countdown) {
    h.CQMStopLabelTimer(*rs.countdown);
    L.ui._uiSetQMLabelTTFString(*rs.countdown, "0");
  }
  if (rs.banner) {
    h.CQMRemoveAllChild(*rs.banner);
    h.CQMSpriteLoadFrame(*rs.banner, "Duplicate_result_notimes.png", std::nullopt);
    h.CQMSpriteVisible(*rs.banner, 1);
  }
  if (rs.leave) {
    h.CQMButtonEnable(*rs.leave, 0);
    h.CQMSetSpriteGray(*rs.leave, false);
    L.guide.QMGuideRegTargetWithObjId(*rs.leave, 319, guide_layer::guideInterfaceLayer);
  }
  for (int n = 1; n <= 5; ++n) {
    if (!rs.hasTouch[static_cast<std::size_t>(n)])
      h.dungeons.CQMDupResultShowReward(rs.cards[static_cast<std::size_t>(n)], false);
  }
}

// cardId is the node's id, so it is looked up in rs.cards to find the card number. A card already
// turned is skipped and cannot use up a second turn.
void Dungeons::MsgOnClickResultCard(int cardId) {
  if (!rs.cardPanel || rs.turnsLeft <= 0) return;
  for (int n = 1; n <= 5; ++n) {
    if (rs.cards[static_cast<std::size_t>(n)] == cardId &&
        !rs.hasTouch[static_cast<std::size_t>(n)])
      turn_card(n);
  }
}

void Dungeons::MsgGetCardTimeOut() {
  if (!rs.cardPanel) return;
  // Spends the remaining turns from left to right. With three stars and card 2 already turned, it
  // turns 1 and 3 and then stops, as the last turn_card brings turnsLeft to 0.
  for (int n = 1; n <= 5 && rs.turnsLeft > 0; ++n) {
    if (rs.hasTouch[static_cast<std::size_t>(n)]) continue;
    L.guide.QMGuideObjEventHandler(rs.cards[static_cast<std::size_t>(n)]);
    turn_card(n);
  }
}

void Dungeons::on_sel_reward(Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) {
    // The card waiting for this reply is given up: the next reply belongs to the next card.
    if (!rs.rewardBtnID.empty()) rs.rewardBtnID.pop_front();
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(m.i("result")), kToastFailure);
    return;
  }
  // A reply that arrives after RewardDestructor has reset the state finds no waiting card and is
  // ignored.
  if (rs.rewardBtnID.empty() || !rs.cardPanel) return;
  const std::string rewards = m.s("reward_id");
  auto entries = split_pieces(rewards, '|');
  std::optional<CardReward> r;
  if (!entries.empty()) r = card_reward_of(entries.back());
  int n = rs.rewardBtnID.front();
  rs.rewardBtnID.pop_front();
  // An unreadable reward still adds a blank entry. showDupReward takes one entry per card, so a
  // gap here would give this card the reward of the next.
  result.data.push_back(r.value_or(CardReward{}));
  L.host.dungeons.CQMDupResultShowReward(rs.cards[static_cast<std::size_t>(n)], true);
}

// Takes the oldest stored reward whatever the card is; the argument only says where to draw. The
// pairing holds as long as cards are revealed in the order on_sel_reward asked for it.
void Dungeons::showDupReward(int card) {
  if (result.data.empty()) return;
  CardReward r = result.data.front();
  result.data.pop_front();
  card_face(card, r, true);
}

void Dungeons::showNotBelongYouReward(int card) {
  if (rs.notBelongReward.empty()) return;
  std::vector<std::string> f = rs.notBelongReward.front();
  rs.notBelongReward.pop_front();
  // The fields are joined again so that card_reward_of can read them: a, b and c become "a,b,c,".
  // An entry it cannot read shows a blank reward.
  std::string joined;
  for (const auto& s : f) joined += s + ",";
  card_face(card, card_reward_of(joined).value_or(CardReward{}), false);
}

void Dungeons::card_face(int card, const CardReward& r, bool mine) {
  auto& h = L.host;
  auto& ui = L.ui;
  h.CQMSpriteLoadFrame(card, "Duplicate_result_front_card.png", std::nullopt);
  h.CQMSpritePauseAt(card, 0);
  // Finds the child by tag or makes it once, so a repeated call updates the same node. make must
  // attach the node to the card itself, as only the tag and the mirroring are done here. Nodes
  // made outside this helper set the -1 scale themselves to face the same way.
  auto child = [&](int tag, auto make) {
    int c = h.CQMGetChildByTag(card, tag);
    if (c == 0) {
      c = make();
      h.CQMSpriteSetTag(c, tag);
    }
    h.CQMSetSpriteScaleX(c, -1);
    return c;
  };
  bool item = r.code == kRewardItemCode;
  // Rewards that are not items have no item id; they take icon and name from their code and use id
  // 0 for the quality box and colour.
  std::int64_t id = item ? r.id : 0;
  std::string icon = item ? ui.getResourcesIcon(r.id) : std::string(GetPicFromType(r.code));
  std::string name = item ? ui.getResourcesName(r.id) : neighbours.GetNameFromType(r.code);
  int colour = RGBColorWhite;
  int iconNode = child(1101, [&] {
    int s = h.CQMSpriteNew(false);
    h.CQMSpriteAddChild(card, s);
    h.CQMSetSpritePosition(s, 70, 100);
    return s;
  });
  // Without an icon the quality box and colour are skipped too, and name and count stay white.
  if (!icon.empty()) {
    h.CQMSpriteLoadFrame(iconNode, icon, std::nullopt);
    ui.QMDrawItemQualityBox(id, iconNode);
    colour = ui.QMGetItemQualityColor(id);
    // An item of unknown quality counts as 1 and gets no fire; only quality 4 does.
    if (ui.neighbours.getStaticDataQuality(id).value_or(1) == 4) {
      int fire = h.CQMSpriteNew(false);
      h.CQMSpriteLoadFrames(fire, "Duplicate_result_fire_0000%d.png", 4);
      h.CQMSpritePauseAt(fire, 0);
      h.CQMSpriteAddChild(card, fire);
      h.CQMSetSpritePosition(fire, 70, 100);
      h.CQMSetSpriteScaleX(fire, -1);
      h.CQMPlayOnceAndRemove(fire, 0, 4, 0.2);
    }
  }
  int nameNode = child(1102, [&] { return label(card, "", 70, 160); });
  ui._uiSetQMLabelTTFString(nameNode, name);
  ui._uiSetQMLabelTTFColor(nameNode, colour);
  int countNode = child(1103, [&] { return label(card, "", 70, 40); });
  ui._uiSetQMLabelTTFString(countNode, std::to_string(r.count));
  ui._uiSetQMLabelTTFColor(countNode, colour);
  int mark = mine ? label(card, L.NSLocalizedString("已获取", kCtx), 70, -20, RGBColorYellow)
                  : label(card, L.NSLocalizedString("未获取", kCtx), 70, -20, RGBColorRed);
  h.CQMSetSpriteScaleX(mark, -1);
}

// Only sends the request and starts the waiting state; nothing here takes the result screen down.
void Dungeons::MsgLeaveDup() {
  MsgClickQuitFb(L.scene.state.globalCurSceneTempId.value_or(0));
  L.host.CQMStartRequestRunning();
}

void Dungeons::RewardDestructor() {
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  // The key is copied out first because the reset on the next line clears it, and the pop-up must
  // be closed under that key.
  std::optional<int> key = result.key;
  result = DupResult{};
  rs = ResultState{};
  L.ui.closeYouLayerForDeque(key);
  // A score reply that waited for this screen goes back to the pop-up queue.
  if (!waitingResults.empty()) {
    // Copied before the pop destroys it. One reply goes back per closed screen; any others wait
    // for the next close.
    Message next = waitingResults.front();
    waitingResults.pop_front();
    queue_score(next);
  }
}

}  // namespace qm
