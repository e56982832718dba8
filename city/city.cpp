#include "city/city.h"

#include <cctype>
#include <string>

#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {

constexpr const char* kTag = "【家园】";
constexpr int kPartnerRoomFunction = 21;
constexpr int kMaxDepth = 16;

// A recursive-descent reader of the city load's table literal.
class LiteralReader {
 public:
  explicit LiteralReader(std::string_view s) : s_(s) {}
  std::optional<Value> whole() {
    auto v = value(0);
    skip();
    if (!v || i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  bool eat(char c) {
    skip();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  std::optional<Value> number() {
    skip();
    std::size_t start = i_;
    if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
    bool real = false;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' ||
                              s_[i_] == 'e' || s_[i_] == 'E')) {
      if (!std::isdigit(static_cast<unsigned char>(s_[i_]))) real = true;
      ++i_;
    }
    std::string t(s_.substr(start, i_ - start));
    if (t.empty() || t == "-" || t == "+") return std::nullopt;
    try {
      std::size_t used = 0;
      if (!real) {
        long long v = std::stoll(t, &used);
        if (used == t.size()) return Value(v);
      } else {
        double v = std::stod(t, &used);
        if (used == t.size()) return Value(v);
      }
    } catch (...) {
    }
    return std::nullopt;
  }
  std::optional<Value> text() {
    char q = s_[i_++];
    std::string out;
    while (i_ < s_.size() && s_[i_] != q) {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
      out.push_back(s_[i_++]);
    }
    if (i_ >= s_.size()) return std::nullopt;
    ++i_;
    return Value(out);
  }
  std::optional<std::string> name() {
    skip();
    std::size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) {
      ++i_;
    }
    if (start == i_ || std::isdigit(static_cast<unsigned char>(s_[start]))) return std::nullopt;
    return std::string(s_.substr(start, i_ - start));
  }
  std::optional<Value> value(int depth) {
    skip();
    if (i_ >= s_.size()) return std::nullopt;
    char c = s_[i_];
    if (c == '{') return table(depth + 1);
    if (c == '"' || c == '\'') return text();
    return number();
  }
  std::optional<Value> table(int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    ++i_;  // '{'
    TablePtr t = Table::make();
    std::int64_t next = 1;
    while (true) {
      if (eat('}')) return Value(t);
      Key key;
      bool keyed = false;
      skip();
      if (eat('[')) {
        auto k = value(depth);
        if (!k || !eat(']') || !eat('=')) return std::nullopt;
        if (k->is_int()) {
          key = k->as_int();
        } else if (k->is_text()) {
          key = k->as_text();
        } else {
          return std::nullopt;
        }
        keyed = true;
      } else {
        std::size_t at = i_;
        if (auto n = name(); n && eat('=')) {
          key = *n;
          keyed = true;
        } else {
          i_ = at;
        }
      }
      auto v = value(depth);
      if (!v) return std::nullopt;
      (*t)[keyed ? key : Key(next++)] = *v;
      if (!eat(',') && !eat(';')) {
        if (eat('}')) return Value(t);
        return std::nullopt;
      }
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

const Value* field(const Value& t, const Key& k) {
  return t.is_table() ? t.table()->find(k) : nullptr;
}

}  // namespace

std::optional<Value> QMUnserialize(std::string_view text) {
  return LiteralReader(text).whole();
}

void City::init() {
  using namespace Prot_MyCity_Id;
  L.net.QMProtInclude(
      "Prot_MyCity",
      {
          {CS_UpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}}},
          {SC_OnUpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}, {"errorCode", -1}}},
          {SC_Loaded, {{"charId", -1}, {"data", ""}, {"collecttime", -1}, {"errorCode", -1}}},
          {CS_CancelCoolTime, {{"charId", -1}, {"buildingId", -1}, {"index", -1}}},
          {SC_CancelCoolTime,
           {{"charId", -1}, {"buildingId", -1}, {"index", -1}, {"errorCode", -1}}},
          {CS_BuildOpenNotice, {{"buildingId", -1}}},
      });
  L.net.QMProtRegHandler(SC_Loaded, [this](int, Message& m) { HandlerInitData(m); });
  L.net.QMProtRegHandler(SC_OnUpGrade, [this](int, Message& m) { HandlerMainRise(m); });
  L.net.QMProtRegHandler(SC_CancelCoolTime, [this](int, Message& m) { OnMsgCancelCoolingTime(m); });
}

std::int64_t City::tech_level(int techId) const {
  auto it = bookSubRoomTable.find(techId);
  return it == bookSubRoomTable.end() ? 1 : it->second;
}

int City::QMGetBuildingStatusById(int buildingId) const {
  if (buildingId == MyCityBuildingType::Freind &&
      !L.hud.functionOpen.QMGetFunctonOpenState(kPartnerRoomFunction)) {
    return -1;
  }
  return visited_.count(buildingId) ? 1 : 0;
}

void City::sendBuildingStatus(int buildingId) {
  if (visited_.count(buildingId)) return;
  L.net.send(Prot_MyCity_Id::CS_BuildOpenNotice, {{"buildingId", buildingId}});
  visited_.insert(buildingId);
}

void City::HandlerInitData(Message& m) {
  const Value& data = m.get("data");
  std::optional<Value> load = data.is_text() ? QMUnserialize(data.text_ref()) : std::nullopt;
  if (!load || !load->is_table()) {
    L._LogInfo("【Warning】", std::string(kTag) + "家园数据无法读取");
    return;
  }
  std::int64_t elapsed = 0;
  if (const Value* e = field(*load, Key(std::string("elapsedTime"))); e && e->is_number()) {
    elapsed = e->as_int();
  }
  // Tech levels out of range keep their old values.
  if (const Value* book = field(*load, Key(std::int64_t{MyCityBuildingType::BookRoom}))) {
    if (const Value* sub = field(*book, Key(std::string("subRoom")))) {
      for (int tech = kFirstTech; tech <= kLastTech; ++tech) {
        const Value* lv = field(*sub, Key(std::int64_t{tech}));
        if (!lv || !lv->is_int()) continue;
        if (!ranges::count(lv->as_int())) {
          L._LogInfo("【Warning】", std::string(kTag) + "科技等级无效：" + std::to_string(tech));
          continue;
        }
        bookSubRoomTable[tech] = lv->as_int();
      }
    }
  }
  std::optional<CityBuildingRecord> room;
  if (const Value* r = field(*load, Key(std::int64_t{MyCityBuildingType::Freind}));
      r && r->is_table()) {
    CityBuildingRecord rec;
    const Value* lv = field(*r, Key(std::string("level")));
    if (!lv || !lv->is_int() || !ranges::count(lv->as_int())) {
      L._LogInfo("【Warning】", std::string(kTag) + "妖仙阁等级无效");
    } else {
      rec.level = lv->as_int();
      if (const Value* left = field(*r, Key(std::string("leftTime"))); left && left->is_number()) {
        rec.leftTime = left->as_int();
      }
      room = rec;
    }
  }
  partner.QMPartnerInitRoomInfo(room, elapsed);
}

void City::HandlerMainRise(Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("buildingType") == MyCityBuildingType::Freind) partner.MsgOnPartnerRoomSendUpgrade(m);
}

void City::OnMsgCancelCoolingTime(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
    return;
  }
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("消除冷却成功", "家园"), 0);
  if (m.i("buildingId") == MyCityBuildingType::Freind) partner.QMPartnerRoomOnSendClear(m);
}

}  // namespace qm
