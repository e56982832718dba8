/*
 * Keeps the own character's record in step with the server's detail messages. A detail first
 * refills the character screen; one for another character then passes on just its reiki level,
 * while one for the own character is merged field by field into a copy of the record. Listeners
 * that compare old and new run before that copy replaces the record, and those that redraw from
 * the record run after. owner_ remembers whose data the record holds, so that a change of
 * character starts from a blank one.
 */
#include "account/char_record.h"

#include <cmath>

#include "account/account.h"
#include "account/char_messages.h"
#include "account/char_module.h"
#include "account/char_tables.h"
#include "account/handover.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/res_conf.h"

namespace qm {
namespace {

struct WholeField {
  const char* wire;
  std::int64_t CharData::*field;
  // No range in the table reaches below 0, so the schema default -1 cannot overwrite a known
  // value.
  std::int64_t lo = 0;
  std::int64_t hi = ranges::kCountMax;
};

constexpr std::int64_t kAmount = ranges::kAmountMax;

// Each field with the range its value must lie in; a value outside keeps the record's.
constexpr WholeField kWhole[] = {
    {"charJobs", &CharData::classId, 1, 3},
    {"charSex", &CharData::sexId, 0, 1},
    {"charImage", &CharData::avatarId},
    {"charHonor", &CharData::honor, 0, kAmount},
    {"charLevel", &CharData::lv},
    {"charGold", &CharData::money, 0, kAmount},
    {"charDiamond", &CharData::diamond, 0, kAmount},
    {"charSoul", &CharData::soul, 0, kAmount},
    {"charKnowledge", &CharData::knowledge, 0, kAmount},
    {"charStatus", &CharData::liveStatus, 0, 1},
    {"charVIPLevel", &CharData::vipLevel, 0, 9},
    {"charVP", &CharData::vp},
    {"charTodayBuyVPCount", &CharData::vpBuyCount},
    {"charExp", &CharData::currentExp, 0, kAmount},
    {"charHP", &CharData::currentHp},
    {"charMaxHP", &CharData::maxHp},
    {"Str", &CharData::attStr},
    {"Int", &CharData::attInt},
    {"Dex", &CharData::attDex},
    {"Vit", &CharData::attVit},
    {"Atk", &CharData::attack},
    {"Def", &CharData::defense},
    {"Matk", &CharData::mAttack},
    {"Mdef", &CharData::mDefense},
    {"Spd", &CharData::speed},
    {"Blk", &CharData::block},
    {"Crit", &CharData::crit},
    {"BattleEff", &CharData::battleEff, 0, kAmount},
    {"ReikiLv", &CharData::reikiLv},
};

// A whole number read from a field: numbers as they are (fractions cut), texts that read whole
// as a number; false for anything else.
bool whole(const Value& v, std::int64_t& out) {
  if (v.is_int()) {
    out = v.as_int();
    return true;
  }
  if (v.is_real()) {
    double d = v.as_real();
    // The bound lies below the 64-bit limit of about 9.22e18, so the cast is defined; 2.9 becomes
    // 2.
    if (!std::isfinite(d) || std::fabs(d) > 9e18) return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  if (v.is_text()) {
    Value n;
    // Refusing a result that is still text keeps the recursion to one level.
    if (parse_number(v.text_ref(), n) && !n.is_text()) return whole(n, out);
  }
  return false;
}

// The half-body portrait of a hero template; template 100002's for none.
std::string hero_portrait(int templateId) {
  const CharTemplateRow* r = resourceConf_char(templateId);
  // If template 100002 has no row either, the result is an empty string.
  if (!r) r = resourceConf_char(100002);
  return r ? "res/pic/" + r->pictrue + ".pvr.ccz" : std::string();
}

// A field that carried nothing: absent, or still at the schema's default.
bool carried_nothing(const Value& v) {
  return v.is_nil() || (v.is_int() && v.as_int() == -1);
}

}  // namespace

// d must hold the previous values on entry, as refused or absent fields are left as they are.
// charJobs 5 is outside 1 to 3, so classId stays and "charJobs" is added to refused; refused may
// be null.
void apply_char_detail(const Message& m, CharData& d, std::vector<std::string>* refused) {
  for (const auto& f : kWhole) {
    const Value& v = m.get(f.wire);
    std::int64_t n = 0;
    if (whole(v, n) && ranges::within(n, f.lo, f.hi)) {
      d.*f.field = n;
    } else if (refused && !carried_nothing(v)) {
      refused->emplace_back(f.wire);
    }
  }
  // "empty" is the schema's default: the server sent no name.
  const Value& name = m.get("charName");
  if (name.is_text() && !name.text_ref().empty() && name.text_ref() != "empty") {
    d.name = name.text_ref();
  }
  const Value& title = m.get("charTitle");
  // Unlike the name, an empty title is taken over, so a title can be cleared.
  if (title.is_text()) {
    d.title = title.text_ref();
  } else if (title.is_number()) {
    d.title = title.as_text();
  }
}

void CharRecord::init() {
  L.account.handover.game_entered.push_back([this] { forget_other_character(); });
  L.net.QMProtRegHandler(protCharDetailInfo_S2C_Id,
                         [this](int fd, Message& m) { MsgOnCharDetailInfo(fd, m); });
  L.handlers.add("QMCharGetGlobalCharName", [this] { return L.golbalCharData().name; });
  L.handlers.add("QMCharGetGlobalObjId", [this]() -> Value {
    if (!L.g.globalCharObjectId) return Value();
    return Value(*L.g.globalCharObjectId);
  });
}

void CharRecord::MsgOnCharDetailInfo(int, Message& m) {
  std::int64_t charId = -1;
  if (!whole(m.get("charId"), charId)) charId = -1;
  Character& C = L.character;
  C.screen.refill_from_detail(charId, m);
  // An unreadable charId counts as -1 and must not match, even while globalCharId is itself -1.
  if (charId == -1 || charId != L.g.globalCharId) {
    std::int64_t reiki = -1;
    if (whole(m.get("ReikiLv"), reiki) && ranges::count(reiki)) {
      C.listeners._getOtherCharDataReikiLevel(reiki);
    }
    return;
  }
  // Must come before owner_ is set: it compares the former owner with the current character to
  // decide whether the record is wiped.
  forget_other_character();
  owner_ = charId;
  msgOnCharDataSave(m);
  if (!first_own_seen_) {
    first_own_seen_ = true;
    const CharData& d = L.golbalCharData();
    L.host.CQMaddRetainImage(hero_portrait(QMGetHeroHeadId(d.classId, d.sexId)));
    // An unknown level is -1 and fails the lower bound; levels 0 to 14 pass.
    if (d.lv >= 0 && d.lv < 15) L.host.CQMaddRetainPlist("uitexture/QMUpgrade.plist");
  }
}

// Runs on entering the game and again before an own detail is saved; the second run finds owner_
// at -1 and does nothing. Wiping resets lv to -1, so the new character's first detail is not taken
// for a level-up.
void CharRecord::forget_other_character() {
  if (owner_ == -1 || owner_ == L.g.globalCharId) return;
  L.golbalCharData() = CharData{};
  first_own_seen_ = false;
  owner_ = -1;
}

void CharRecord::msgOnCharDataSave(const Message& m) {
  Character& C = L.character;
  CharListeners& ls = C.listeners;
  old_ = L.golbalCharData();
  // Starting from the old record preserves what the detail does not carry, such as the
  // experience-buff coefficient.
  next_ = old_;
  refused_.clear();
  apply_char_detail(m, next_, &refused_);
  for (const auto& f : refused_) L._LogInfo("【Warning】", "角色详情字段无效，保留原值：" + f);
  const CharData& old = old_;
  CharData& next = next_;

  // On the first detail lv goes from -1 to, say, 12, which is a load and not a level-up.
  const bool known = old.lv != -1;
  const bool level_up = known && next.lv > old.lv;
  if (level_up) {
    ls.QMMsgEffcetCreate(0);
    ls.QMGuideSetStatusWithLevel(next.lv);
    ls.charLvUpgradeForShare(next.lv);
  }
  if (known && (level_up || next.vipLevel > old.vipLevel)) {
    ls.QMMonitorPlayerLevelFunctionOpen(next.lv, next.vipLevel);
  }
  if (next.money != old.money) {
    ls.QMGetEquipStrengthenCount(next.money);
  }
  // Runs for every saved detail, whether or not the level changed.
  ls.QMCharUpLevelGetSynthesisCont(next.lv);
  // A power the message did not carry soundly counts as not carried.
  std::int64_t power = -1;
  if (!whole(m.get("BattleEff"), power) || !ranges::amount(power)) power = -1;
  // Has to precede the copy: it compares with the record's battleEff, which would afterwards equal
  // the new power and hide the change.
  C.power.QMListenCharPower(power);
  // vipLevel starts at 0, so a first detail with VIP 3 already gets here, although known is false.
  if (old.vipLevel != -1 && next.vipLevel != old.vipLevel) {
    ls.QMDrawMainUIMailVipButton(next.vipLevel);
  }
  ls.QMPartnerOnUpdateMyResources(old, next);
  ls.QMDupRaidUpdateCostInfo(old, next);
  const bool money_or_level = next.money != old.money || next.lv != old.lv;
  const bool means = next.money != old.money || next.knowledge != old.knowledge;

  // maxExp comes from the level table, not the message. The listeners above still saw the old
  // value in next; without a row for the level it is kept.
  if (const auto* row = data_charexp::level_row(next.lv)) next.maxExp = row->exp;
  L.golbalCharData() = next;

  std::int64_t left = 0;
  // An absent or out-of-range time is passed on as 0.
  if (!whole(m.get("charVPUpdateLeftTime"), left) || !ranges::count(left)) left = 0;
  C.stamina.GetCharVPUpDateTime(left);
  ls.QMUiSetMainCharInfo();
  if (money_or_level) ls.qmEnterCityBuildingHand();
  if (means) ls.QMCaveShowMoney();
}

void CharRecord::getCharDetaiInfo(std::int64_t charId) {
  L.net.send(protCharDetailInfo_C2S_Id, {{"charId", Value(charId)}});
}

}  // namespace qm
