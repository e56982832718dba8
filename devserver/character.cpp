/*
 * Keeps the test server's characters and answers the client's requests about them, deriving
 * attributes and power from the tables on request instead of storing them. A connection is tied to
 * its character the first time one is needed: select() finds the accepted selection among the
 * gateway's received messages, and me() and char_of() go through it. The operations that change a
 * sheet end in send_detail(), which settles experience, writes the level to the account book and
 * pushes the detail to the client. serve_on() must run first, since it supplies the gateway and
 * book these lookups rely on.
 */
#include "devserver/character.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "account/char_messages.h"
#include "account/char_tables.h"
#include "hud/function_open.h"
#include "runtime/ranges.h"

namespace qm::devserver {
namespace {

// Result codes of the stamina purchase's reply, where 0 is success.
constexpr int kNoTimes = 200001;
constexpr int kNotEnoughDiamond = 200000;
constexpr int kStaminaFull = 200002;

}  // namespace

// A job the table lacks is computed as job 1. Level 1 has the bare base values and each further
// level adds one growth step, so level 30 adds 29; levels below 1 count as level 1.
CharacterAttributes attributes_of(int job, int level) {
  const auto* b = data_charconf::job_base(job);
  if (!b) b = data_charconf::job_base(1);
  const std::int64_t n = std::max(0, level - 1);
  CharacterAttributes a{};
  a.atk = b->Atk + b->AtkLvlup * n;
  a.def = b->Def + b->DefLvlup * n;
  a.matk = b->Matk + b->MatkLvlup * n;
  a.mdef = b->Mdef + b->MdefLvlup * n;
  a.maxHp = b->MaxHP + b->MaxHPLvlup * n;
  a.crit = b->Crit + b->CritLvlup * n;
  a.block = b->Parry + b->ParryLvlup * n;
  a.spd = b->Spd + b->SpdLvlup * n;
  // Power pairs these values with the formula table's rows by position alone, so this order must
  // match the table's, and the table may have no more than eight rows.
  const std::int64_t values[8] = {a.atk, a.def, a.matk, a.mdef, a.maxHp, a.crit, a.block, a.spd};
  double power = 0;
  int i = 0;
  for (const auto& r : data_charconf::dataBattleEffFoumula()) power += values[i++] * r.ratio;
  a.power = static_cast<std::int64_t>(std::floor(power));
  return a;
}

// VIP 2 allows five purchases, unless the table's buy_limit is lower; a negative VIP counts as 0.
int stamina_purchases_allowed(int vip) {
  return std::min(data_VP::VP().buy_limit, 3 + std::max(0, vip));
}

// Turns stored experience into levels and returns how many were gained. With 250 experience and
// levels asking 100 and then 120, it gains two and keeps 30. At the table's last level the
// experience simply stays on the sheet.
int settle_experience(CharacterSheet& c) {
  int gained = 0;
  c.exp = std::max<std::int64_t>(0, c.exp);
  for (;;) {
    const auto* row = data_charexp::level_row(c.level);
    // The last level of the table has no next one to fill.
    if (!row || row->exp <= 0 || !data_charexp::level_row(c.level + 1) || c.exp < row->exp)
      return gained;
    c.exp -= row->exp;
    ++c.level;
    ++gained;
  }
}

// Adds an amount to the field its reward code names. An unknown code returns false and changes
// nothing; a negative amount takes away, down to 0. Experience added here raises no level until
// settle_experience() runs, which send_detail() does.
bool add_reward(CharacterSheet& c, std::int64_t code, std::int64_t amount) {
  std::int64_t* field = code == -1     ? &c.gold
                        : code == -100 ? &c.diamond
                        : code == -2   ? &c.soul
                        : code == -3   ? &c.knowledge
                        : code == -7   ? &c.honor
                        : code == -12  ? &c.vp
                        : code == -15  ? &c.exp
                                       : nullptr;
  if (!field) return false;
  *field = std::max<std::int64_t>(0, ranges::add_amounts(*field, amount));
  return true;
}

// The quoted names are the record's keys. A new member of the sheet has to be listed here too, or
// the record does not carry it.
void describe(RecordIo& io, CharacterSheet& c) {
  io("charId", c.charId)("name", c.name)("job", c.job)("sex", c.sex)("level", c.level);
  io("title", c.title)("honor", c.honor)("exp", c.exp)("gold", c.gold)("diamond", c.diamond);
  io("soul", c.soul)("knowledge", c.knowledge)("vip", c.vip)("vp", c.vp)("buyCount", c.buyCount);
  io("reiki", c.reiki)("status", c.status)("vpLeft", c.vpLeft);
}

// Two other players to look at, keyed by their charId. The detail, partner list and relationship
// requests are answered from them, and whatever is not set here keeps its default.
CharacterService::CharacterService() {
  OtherPlayer p;
  p.sheet.charId = 2100001;
  p.sheet.name = "玄机子";
  p.sheet.job = 3;
  p.sheet.sex = 0;
  p.sheet.level = 26;
  p.sheet.exp = 61200;
  p.sheet.honor = 420;
  p.sheet.vip = 2;
  p.sheet.reiki = 3;
  p.partners = {{41001, 12}, {41003, 9}};
  p.relationship = 3;
  others[p.sheet.charId] = p;

  OtherPlayer robot;
  robot.sheet.charId = 2100002;
  robot.sheet.name = "青禾";
  robot.sheet.job = 3;
  robot.sheet.sex = 1;
  robot.sheet.level = 21;
  robot.sheet.gold = 8654;
  robot.sheet.diamond = 4500;
  robot.partners = {{41000, 5}};
  robot.relationship = 1;
  others[robot.sheet.charId] = robot;
}

// The one layout of the detail message, used for the own character and for others alike. Current
// HP is sent equal to the maximum, a level without a table row reports 0 as its total experience,
// and the stamina countdown is 0 once stamina has reached the table's limit.
Fields CharacterService::detail_fields(const CharacterSheet& c) const {
  const CharacterAttributes a = attributes_of(c.job, c.level);
  const auto* row = data_charexp::level_row(c.level);
  return {{"charId", Value(c.charId)},
          {"charName", Value(c.name)},
          {"charJobs", Value(c.job)},
          {"charSex", Value(c.sex)},
          {"charLevel", Value(c.level)},
          {"charTitle", Value(c.title)},
          {"charHonor", Value(c.honor)},
          {"charImage", Value(QMGetHeroHeadId(c.job, c.sex))},
          {"BattleEff", Value(a.power)},
          {"charExp", Value(c.exp)},
          {"charTotalExp", Value(row ? row->exp : 0)},
          {"charGold", Value(c.gold)},
          {"charDiamond", Value(c.diamond)},
          {"charHP", Value(a.maxHp)},
          {"charMaxHP", Value(a.maxHp)},
          {"charPrizeGold", Value(0)},
          {"charVP", Value(c.vp)},
          {"Str", Value(0)},
          {"Int", Value(0)},
          {"Dex", Value(0)},
          {"Vit", Value(0)},
          {"ReikiLv", Value(c.reiki)},
          {"Atk", Value(a.atk)},
          {"Def", Value(a.def)},
          {"Matk", Value(a.matk)},
          {"Mdef", Value(a.mdef)},
          {"Spd", Value(a.spd)},
          {"Blk", Value(a.block)},
          {"Crit", Value(a.crit)},
          {"charSoul", Value(c.soul)},
          {"charVIPLevel", Value(c.vip)},
          {"charTodayBuyVPCount", Value(c.buyCount)},
          {"charKnowledge", Value(c.knowledge)},
          {"charStatus", Value(c.status)},
          {"charVPUpdateLeftTime", Value(c.vp >= data_VP::VP().limit ? 0 : c.vpLeft)}};
}

// Keeps pointers to both arguments, and the handlers capture this service, so all three must
// outlive the serving.
void CharacterService::serve_on(Gateway& g, AccountBook& book) {
  book_ = &book;
  gateway_ = &g;
  sheets_.keep_in(g.characters);
  g.on(protCharDetailInfo_C2S_Id, [this](Gateway& gw, const Received& r) {
    const std::int64_t id = r.i("charId");
    // The own character goes through send_detail(), so its experience is settled before it is
    // shown; the others are sent as they stand.
    if (auto* own = me(r.conn); own && own->charId == id) {
      send_detail(gw, r.conn);
      return;
    }
    auto it = others.find(id);
    // A character the server does not know gets no answer.
    if (it != others.end())
      gw.send(r.conn, protCharDetailInfo_S2C_Id, detail_fields(it->second.sheet));
  });
  g.on(protCharVPBuy_C2S_Id, [this](Gateway& gw, const Received& r) { buy_stamina(gw, r.conn); });
  // The settings screen's look at the character: its stamina and what is left of the day's
  // dungeons, arena fights and reward tasks.
  g.on(protCharInfoLast_C2S_Id, [this](Gateway& gw, const Received& r) {
    const CharacterSheet* c = me(r.conn);
    gw.send(r.conn, protCharInfoLast_S2C_Id,
            {{"vp", Value(c ? c->vp : 0)},
             {"maze", Value(3)},
             {"arena", Value(5)},
             {"reward", Value(20)}});
  });
  // Partners go out as "id,level" joined by semicolons, for instance "41001,12;41003,9". An
  // unknown character and one without partners both get the word "empty".
  g.on(protPartnerListForFightId_C2S, [this](Gateway& gw, const Received& r) {
    const std::int64_t id = r.i("charId");
    std::string list;
    if (auto it = others.find(id); it != others.end()) {
      for (const auto& p : it->second.partners) {
        if (!list.empty()) list += ";";
        list += std::to_string(p.id) + "," + std::to_string(p.level);
      }
    }
    gw.send(r.conn, protPartnerListForFightId_S2C,
            {{"charId", Value(id)}, {"partnerList", Value(list.empty() ? "empty" : list)}});
  });
  g.on(Prot_Freind_Id::CS_GetRelationship, [this](Gateway& gw, const Received& r) {
    const std::int64_t that = r.i("thatPeopleCharId");
    auto it = others.find(that);
    // A character not among the others is answered with -1.
    gw.send(r.conn, Prot_Freind_Id::SC_ReplyRelationship,
            {{"charId", Value(r.i("charId"))},
             {"thatPeopleCharId", Value(that)},
             {"relationship", Value(it == others.end() ? -1 : it->second.relationship)}});
  });
  // The hand-over's query of the open features: the game has been entered, so the own
  // character's detail follows the list, unasked.
  g.on(protMainUIOpen_C2S_Id, [this](Gateway& gw, const Received& r) {
    CharacterSheet* c = select(gw, r.conn);
    std::string open;
    if (c) {
      for (const auto& f : data_functionopen::func()) {
        const bool lv = c->level >= f.Lv, vip = c->vip >= f.vip;
        // With condition 0 either the level or the VIP grade opens a feature, otherwise both are
        // needed. At level 30 without VIP, a feature asking level 20 and VIP 3 is open under
        // condition 0 and closed under the others.
        if (f.condition == 0 ? (lv || vip) : (lv && vip)) {
          if (!open.empty()) open += "|";
          open += std::to_string(f.id);
        }
      }
    }
    gw.send(r.conn, protMainUIOpen_S2C_Id, {{"quickbarstr", Value(open)}, {"result", Value(0)}});
    if (c) send_detail(gw, r.conn);
  });
}

// Null when the connection has no accepted character, or before serve_on(). Callers must check.
CharacterSheet* CharacterService::me(int conn) {
  auto it = selected_.find(conn);
  if (it == selected_.end()) return gateway_ ? select(*gateway_, conn) : nullptr;
  return sheets_.find(it->second);
}

// The bag service gets callbacks, not a character, so each call looks up whoever the connection
// plays at that moment.
void CharacterService::keep_bags_of(BagService& bag) {
  bag.who = [this](int conn) { return char_of(conn); };
  // A piece is worn as the character's class and level allow, as the game server checks.
  bag.wearer = [this](int conn) -> std::optional<BagService::Wearer> {
    const CharacterSheet* c = me(conn);
    if (!c) return std::nullopt;
    return BagService::Wearer{c->job, c->level};
  };
  // False means stamina is already at its upper limit or there is no character. An amount of 0
  // only asks whether there is room. A larger one may be partly lost: at 190 of 200, restoring 50
  // ends at 200.
  bag.restore_stamina = [this](Gateway& g, int conn, std::int64_t vp) {
    const CharacterSheet* c = me(conn);
    if (!c || c->vp >= data_VP::VP().limit2) return false;
    if (vp > 0) add_stamina(g, conn, vp);
    return true;
  };
}

std::optional<std::int64_t> CharacterService::char_of(int conn) {
  if (!selected_.count(conn) && gateway_) select(*gateway_, conn);
  auto it = selected_.find(conn);
  if (it == selected_.end()) return std::nullopt;
  return it->second;
}

// The remembered choice wins while it stands. Otherwise the search runs from the newest message
// back, and the connection's last message 4 decides alone: if the book has no such character the
// result is null, without trying an earlier one.
CharacterSheet* CharacterService::select(Gateway& g, int conn) {
  if (auto it = selected_.find(conn); it != selected_.end()) return sheets_.find(it->second);
  // The selection the road accepted on this connection: its last message 4.
  const auto& got = g.received();
  for (auto it = got.rbegin(); it != got.rend(); ++it) {
    if (it->conn != conn || it->id != 4) continue;
    auto row = book_ ? book_->character(it->i("charid")) : std::nullopt;
    if (!row) return nullptr;
    selected_[conn] = row->charid;
    // A character the server kept comes back as it was; a new one starts from the start.
    if (CharacterSheet* kept = sheets_.find(row->charid)) return kept;
    // A new character starts as a copy of the start sheet, with only its identity, job, sex and
    // level taken from the book's row.
    CharacterSheet c = start;
    c.charId = row->charid;
    c.name = row->name;
    c.job = row->occupation;
    c.sex = row->sex;
    c.level = std::max(1, row->level);
    return &sheets_.put(row->charid, c);
  }
  return nullptr;
}

// Deletes an account's characters and returns how many. No value means the account is unknown,
// while 0 means it had none.
std::optional<int> CharacterService::retire(Gateway& g, const std::string& account) {
  auto row = book_ ? book_->account(account) : std::nullopt;
  if (!row) return std::nullopt;
  const std::vector<std::int64_t> gone = book_->delete_characters(row->userid);
  for (std::int64_t id : gone) {
    // A record that cannot be removed is reported and the loop goes on, as the book has already
    // dropped the characters.
    if (auto why = g.characters.forget(id)) g.save_failed(*why);
    // Connections still playing the character lose their selection, so me() does not go on using
    // the deleted id.
    std::erase_if(selected_, [&](const auto& e) { return e.second == id; });
  }
  return static_cast<int>(gone.size());
}

// Settling comes first so that the message and the book carry the new level, and level_rose() is
// called last, after the client has been sent it.
void CharacterService::send_detail(Gateway& g, int conn) {
  auto* c = me(conn);
  if (!c) return;
  const bool rose = settle_experience(*c) > 0;
  if (book_) book_->set_level(c->charId, c->level);
  g.send(conn, protCharDetailInfo_S2C_Id, detail_fields(*c));
  if (rose) level_rose(g, conn, c->level);
}

void CharacterService::add_stamina(Gateway& g, int conn, std::int64_t vp) {
  auto* c = me(conn);
  if (!c) return;
  c->vp = std::clamp<std::int64_t>(c->vp + vp, 0, data_VP::VP().limit2);
  send_detail(g, conn);
}

// A negative amount stops at 0 experience and never lowers the level.
void CharacterService::add_exp(Gateway& g, int conn, std::int64_t exp) {
  auto* c = me(conn);
  if (!c) return;
  c->exp = std::max<std::int64_t>(0, c->exp + exp);
  send_detail(g, conn);
}

void CharacterService::set_level(Gateway& g, int conn, int level) {
  auto* c = me(conn);
  if (!c) return;
  const int was = c->level;
  c->level = std::max(1, level);
  // With no experience left send_detail() finds no level to gain, so the rise is announced once,
  // below, and a lowered level is not announced.
  c->exp = 0;
  send_detail(g, conn);
  if (c->level > was) level_rose(g, conn, c->level);
}

void CharacterService::add_currency(Gateway& g, int conn, std::int64_t gold, std::int64_t diamond) {
  auto* c = me(conn);
  if (!c) return;
  c->gold = std::max<std::int64_t>(0, c->gold + gold);
  c->diamond = std::max<std::int64_t>(0, c->diamond + diamond);
  send_detail(g, conn);
}

void CharacterService::set_vip(Gateway& g, int conn, int vip) {
  auto* c = me(conn);
  if (!c) return;
  c->vip = std::clamp(vip, 0, 9);
  send_detail(g, conn);
}

bool CharacterService::knows(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  return verb == "level" || verb == "currency" || verb == "vip" || verb == "stamina" ||
         verb == "exp" || verb == "new-character";
}

// Returns nothing on success and the reason otherwise. The eof() checks refuse anything after the
// last argument, even a trailing space, and a known verb with bad arguments falls through to the
// closing message.
std::optional<std::string> CharacterService::command(Gateway& g, const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  std::int64_t a = 0, b = 0;
  words >> verb;
  const int conn = g.latest();
  // Handled before the check for a played character, because it names an account and needs no one
  // in the game.
  if (std::string account; verb == "new-character") {
    if (!(words >> account) || !words.eof()) return std::string("new-character needs an account");
    if (!retire(g, account)) return "no account \"" + account + "\"";
    return std::nullopt;
  }
  if (!me(conn)) return std::string("no character has entered the game on the latest connection");
  if (verb == "level" && (words >> a) && words.eof() && a >= 1 && a <= 1000) {
    set_level(g, conn, static_cast<int>(a));
    return std::nullopt;
  }
  if (verb == "currency" && (words >> a >> b) && words.eof()) {
    add_currency(g, conn, a, b);
    return std::nullopt;
  }
  if (verb == "vip" && (words >> a) && words.eof() && a >= 0 && a <= 9) {
    set_vip(g, conn, static_cast<int>(a));
    return std::nullopt;
  }
  if (verb == "stamina" && (words >> a) && words.eof()) {
    add_stamina(g, conn, a);
    return std::nullopt;
  }
  if (verb == "exp" && (words >> a) && words.eof()) {
    add_exp(g, conn, a);
    return std::nullopt;
  }

  return "the character service knows no \"" + c +
         "\" (it knows level N, currency GOLD DIAMONDS, vip N, stamina N, exp N, new-character "
         "ACCOUNT)";
}

// Every refusal comes before the first change to the sheet, so a refused purchase costs nothing.
void CharacterService::buy_stamina(Gateway& g, int conn) {
  const auto& conf = data_VP::VP();
  auto* c = me(conn);
  auto refuse = [&](int code) {
    // Counted from the table's limit, not the VIP allowance: with a limit of ten, a character
    // without VIP is refused after three purchases while this still says 7.
    const int left = c ? conf.buy_limit - c->buyCount : 0;
    g.send(conn, protCharVPBuy_S2C_Id, {{"limit", Value(left)}, {"result", Value(code)}});
  };
  if (!c) return refuse(1);
  if (c->buyCount >= stamina_purchases_allowed(c->vip)) return refuse(kNoTimes);
  // A purchase that would overshoot the upper limit is refused whole, unlike add_stamina(), which
  // cuts the excess.
  if (c->vp + conf.buy_point > conf.limit2) return refuse(kStaminaFull);
  // The price climbs with each purchase made: with costs of 20 and 10, the third one takes 20 + 2
  // * 10 = 40 diamonds.
  const std::int64_t price =
      conf.buy_cost1 + static_cast<std::int64_t>(c->buyCount) * conf.buy_cost2;
  if (c->diamond < price) return refuse(kNotEnoughDiamond);
  c->diamond -= price;
  c->vp += conf.buy_point;
  ++c->buyCount;
  // The client counts the purchases made as the day's ten less those left.
  g.send(conn, protCharVPBuy_S2C_Id,
         {{"limit", Value(conf.buy_limit - c->buyCount)}, {"result", Value(0)}});
  send_detail(g, conn);
}

}  // namespace qm::devserver
