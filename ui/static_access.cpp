// Shared accessors of the static data, and the names and icons of the id space.
#include <charconv>

#include "model/dungeon_table.h"
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {
// Only the bare name; the folder and ".png" are added where the path is put together.
constexpr const char* kDefaultIcon = "djtb084";
}

int Ui::getStaticDataCharBagCount(int vipLevel) {
  L.debug("getStaticDataCharBagCount vipLevel=" + std::to_string(vipLevel));
  // A level the source has no row for still gets one page, so the result is not zero for a missing
  // level.
  return neighbours.vip_itembag(vipLevel).value_or(1);
}

std::string Ui::getStaticDataPlayerBagPic(std::int64_t templateId) const {
  return "res/playershow/" + char_template_or_default(templateId).bagpic + ".png";
}

std::string Ui::getStaticDataPlayerPicbg(std::int64_t templateId) const {
  return "res/pic/" + char_template_or_default(templateId).picbg + ".pvr.ccz";
}

std::string Ui::getOccData_OccName(int occupation) const {
  // The ids are tried in ascending order and the first match wins: occupation 2 is answered by
  // 100002, before 100003 is reached.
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
  // Both ends are included, and the answer is a row position counted from 1.
  int pick = L.host.CQMgetRandNum(1, count);
  if (pick < 1 || pick > count) pick = 1;  // a host answer out of range takes the first tip
  return L.NSLocalizedString(rows[static_cast<std::size_t>(pick - 1)].Help_text, "Help_text");
}

std::string Ui::getResourcesIcon(std::optional<std::int64_t> id) {
  std::string path;
  getResourcesIconInto(id, path);
  return path;
}

// Writes into the caller's string and builds log text in the member log_line_, so both can reuse
// their storage over repeated calls. Each path through the function fills out.
void Ui::getResourcesIconInto(std::optional<std::int64_t> id, std::string& out) {
  auto say = [this](std::string_view what, std::optional<std::int64_t> n) {
    log_line_ = what;
    if (n) {
      // The longest 64-bit number takes 20 characters with its sign. to_chars writes no
      // terminator, so the end pointer marks the length.
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, *n).ptr;
      log_line_.append(digits, end);
    } else {
      log_line_ += "nil";
    }
    L.debug(log_line_);
  };
  say("要查找的id为：", id);
  auto path = [&out](std::string_view folder, std::string_view icon) {
    out = folder;
    out += icon;
    out += ".png";
  };
  if (!id) {
    L.debug("id为nil出错了");
    return path("res/icon/", kDefaultIcon);
  }
  // Dungeon ids are handled first because their pictures lie in another folder: 12003 gives
  // res/FBIcon/fb004.png. Without a row or an icon, as for 12500, the default comes from
  // res/icon/.
  if (resource_section_of(*id) == ResSection::fb) {
    std::optional<drfb::DungeonLook> d = drfb::dungeon_look(*id);
    if (d && !d->icon.empty()) return path("res/FBIcon/", d->icon);
    say("未找到id，出错了！", id);
    return path("res/icon/", kDefaultIcon);
  }
  auto found = resource_name_icon(*id);
  if (!found) {
    say("未找到id，出错了！", id);
    return path("res/icon/", kDefaultIcon);
  }
  // A row with an empty icon, such as 30003, takes the default without the not-found message.
  path("res/icon/", found->icon.empty() ? std::string_view(kDefaultIcon) : found->icon);
}

// Follows the same order as the icon lookup, but a failure gives an empty name instead of a
// default.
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

// The head picture uses icon2 and the round one uses icon; unknown templates take the default
// template's.
std::string Ui::getCharHeadIcon(std::int64_t templateId) const {
  return "res/icon/" + char_template_or_default(templateId).icon2 + ".png";
}

std::string Ui::getCharRoundIcon(std::int64_t templateId) const {
  return "res/icon/" + char_template_or_default(templateId).icon + ".png";
}

}  // namespace qm
