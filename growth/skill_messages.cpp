/*
 * Declares the skill and talent messages with the starting value of each field, and turns the two
 * semicolon-separated list texts of the replies into records. The word "empty", which is also the
 * declared value of the list fields, gives an empty vector. Both parsers read their numbers
 * through one lenient helper, so a damaged field becomes 0 instead of an exception.
 */
#include "growth/skill_messages.h"

#include "net/net.h"
#include "runtime/util.h"

namespace qm {

void declare_skill_messages(Net& net) {
  net.QMProtInclude(
      "skill",
      {
          {protCharSkillListGet_C2S_Id, {}},
          {protCharSkillListGet_S2C_Id, {{"skillList", "empty"}}},
          {protCharSkillListSet_C2S_Id, {{"skillId", -1}, {"skillPos", -1}}},
          {protCharSkillListSet_S2C_Id, {{"skillList", "empty"}, {"result", -1}}},
          {protCharSkillTreeGet_C2S_Id, {}},
          {protCharSkillTreeGet_S2C_Id,
           {{"skillTree", "empty"}, {"skillPoint", -1}, {"charJobs", -1}}},
          {protCharSkillUpdate_C2S_Id, {{"skillId", -1}}},
          {protCharSkillUpdate_S2C_Id, {{"result", -1}}},
          {protCharSkillClearTree_C2S_Id, {}},
          {protCharSkillClearTree_S2C_Id, {{"result", -1}}},
          {protCharTalentTreeGet_C2S_Id, {}},
          {protCharTalentTreeGet_S2C_Id,
           {{"talentTree", "empty"}, {"talentPoint", -1}, {"talentLevel", -1}, {"charJobs", -1}}},
          {protCharTalentUpdate_C2S_Id, {{"talentId", -1}}},
          {protCharTalentUpdate_S2C_Id, {{"result", -1}}},
          {protCharTalentClearTree_C2S_Id, {}},
          {protCharTalentClearTree_S2C_Id, {{"result", -1}}},
          {protCharSkillExchangeSet_C2S_Id, {{"skillId1", -1}, {"skillId2", -1}}},
          {protCharSkillExchangeSet_S2C_Id, {{"result", -1}}},
      });
}

namespace {
int number(const std::vector<std::string>& f, std::size_t i) {
  if (i >= f.size()) return 0;
  try {
    // stoi takes a leading number and ignores the rest, so "12x" gives 12; text without a number,
    // or beyond int, throws and becomes 0.
    return std::stoi(f[i]);
  } catch (...) {
    return 0;
  }
}
}  // namespace

std::vector<TreeRecord> parse_tree_list(std::string_view text) {
  std::vector<TreeRecord> out;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, ";")) {
    if (rec.empty()) break;
    std::vector<std::string> f = QMUtilStringSplit2(rec, ",");
    // The fourth field is inverted: "7,2,5,1" gives level 2 of 5 with canUp false, while a record
    // cut short reads 0 there and gives canUp true.
    out.push_back({number(f, 0), number(f, 1), number(f, 2), number(f, 3) != 1});
  }
  return out;
}

std::vector<BarRecord> parse_bar_list(std::string_view text) {
  std::vector<BarRecord> out;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, ";")) {
    // An empty record is passed over and reading goes on, unlike in parse_tree_list.
    if (rec.empty()) continue;
    std::vector<std::string> f = QMUtilStringSplit2(rec, ",");
    out.push_back({number(f, 0), number(f, 2)});
  }
  return out;
}

}  // namespace qm
