// Shared accessors of the static data, and the names and icons of the id space.
#include "model/dungeon_table.h"
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kDefaultIcon = "djtb084";
}

int Ui::getStaticDataCharBagCount(int vipLevel) {
  L.debug("getStaticDataCharBagCount vipLevel=" + std::to_string(vipLevel));
  return neighbours.vip_itembag(vipLevel).value_or(1);
}

std::string Ui::getStaticDataPlayerBagPic(std::int64_t templateId) const {
  return "res/playershow/" + char_template_or_default(templateId).bagpic + ".png";
}

std::string Ui::getStaticDataPlayerPicbg(std::int64_t templateId) const {
  return "res/pic/" + char_template_or_default(templateId).picbg + ".pvr.ccz";
}

std::string Ui::getOccData_OccName(int occupation) const {
  for (std::int64_t id = 100000; id <= 100005; ++id) {
    const CharTemplateRow* row = resourceConf_char(id);
    if (row && row->occupation == occupation) return row->name;
  }
  return "";
}

std::string Ui::QMGetRandomHelpText() {
  const auto& rows = Help_text_Sheet1();
  if (rows.empty()) return "";
  int count = static_cast<int>(rows.size());
  int pick = L.host.CQMgetRandNum(1, count);
  if (pick < 1 || pick > count) pick = 1;  // a host answer out of range takes the first tip
  return L.NSLocalizedString(rows[static_cast<std::size_t>(pick - 1)].Help_text, "Help_text");
}

std::string Ui::getResourcesIcon(std::optional<std::int64_t> id) {
  L.debug("要查找的id为：" + (id ? std::to_string(*id) : std::string("nil")));
  if (!id) {
    L.debug("id为nil出错了");
    return std::string("res/icon/") + kDefaultIcon + ".png";
  }
  if (resource_section_of(*id) == ResSection::fb) {
    std::optional<drfb::DungeonLook> d = drfb::dungeon_look(*id);
    if (d && !d->icon.empty()) return "res/FBIcon/" + std::string(d->icon) + ".png";
    L.debug("未找到id，出错了！" + std::to_string(*id));
    return std::string("res/icon/") + kDefaultIcon + ".png";
  }
  auto found = resource_name_icon(*id);
  if (!found) {
    L.debug("未找到id，出错了！" + std::to_string(*id));
    return std::string("res/icon/") + kDefaultIcon + ".png";
  }
  std::string icon = found->icon.empty() ? kDefaultIcon : std::string(found->icon);
  return "res/icon/" + icon + ".png";
}

std::string Ui::getResourcesName(std::optional<std::int64_t> id) {
  if (!id) {
    L.debug("id为nil出错了");
    return "";
  }
  if (resource_section_of(*id) == ResSection::fb) {
    std::optional<drfb::DungeonLook> d = drfb::dungeon_look(*id);
    if (d) return std::string(d->name);
    L.debug("未找到id，出错了！" + std::to_string(*id));
    return "";
  }
  auto found = resource_name_icon(*id);
  if (!found) {
    L.debug("未找到id，出错了！" + std::to_string(*id));
    return "";
  }
  return std::string(found->name);
}

std::string Ui::getCharHeadIcon(std::int64_t templateId) const {
  return "res/icon/" + char_template_or_default(templateId).icon2 + ".png";
}

std::string Ui::getCharRoundIcon(std::int64_t templateId) const {
  return "res/icon/" + char_template_or_default(templateId).icon + ".png";
}

}  // namespace qm
