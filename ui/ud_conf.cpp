// The description tables of the table-driven builder: the campaign grade window.
#include "ui/ud_conf.h"

namespace qm {

namespace {

// Holds the fixed layout of the campaign grade window and the numbered picture list its sprites
// refer to. The layout is a tree: manager 1 lists the top-level sprites, and sprites list their
// own children by id. The builder fetches the table by name, then resolves each resourceId to a
// path.
UdTable campaign_grade() {
  UdTable t;
  // Children are built in this order, so 514 comes before 512 and 513.
  t.customMagers[1] = {1, {502, 506, 507, 508, 509, 510, 511, 514, 512, 513}};
  // Anchors and dragging are fixed at 0 and visibility at 1; touch is off unless passed, as for
  // 502.
  auto sprite = [&t](int id, double x, double y, int res, std::vector<int> kids = {},
                     int touch = 0) {
    t.sprites[id] = UdSprite{id, x, y, 0, 0, res, std::move(kids), touch, 0, 1};
  };
  sprite(502, 312, 420, 14, {503, 504, 505}, 1);  // the value box
  sprite(503, 40, 30, 19, {1001});
  sprite(504, 160, 30, 19);
  sprite(505, 280, 30, 19);
  sprite(506, 262, 330, 20);
  sprite(507, 382, 330, 20);
  sprite(508, 502, 330, 20);
  sprite(509, 262, 250, 20);
  sprite(510, 382, 250, 20);
  sprite(511, 502, 250, 20);
  sprite(514, 622, 250, 20);
  sprite(512, 362, 150, 17);  // the grade box
  sprite(513, 312, 60, 18);   // the prompt box
  // The parentId 503 must agree with the child list naming 1001: the list triggers creation, the
  // parentId picks the sprite.
  t.labels[1001] = UdLabel{1001, "0", 30, 20, 0.5, 0.5, 22, 0xFFFFFF, 503, 1, 1};
  return t;
}

}  // namespace

const UdTable* ud_createConf(const std::string& name) {
  // Built once on the first call and kept for the program's life, so the returned pointer stays
  // valid.
  static const UdTable grade = campaign_grade();
  if (name == "campaignGrade") return &grade;
  return nullptr;
}

const std::string* ud_resource(int id) {
  static const std::vector<std::string> paths = {
      "ui/main/main_headbar.png",    "ui/main/main_bottombar.png",     "ui/main/main_rightbar.png",
      "ui/main/main_expbar.png",     "ui/main/main_taskbar.png",       "ui/main/main_minimap.png",
      "ui/icon/icon_bag.png",        "ui/icon/icon_skill.png",         "ui/icon/icon_task.png",
      "ui/icon/icon_smithy.png",     "ui/icon/icon_friend.png",        "ui/icon/icon_mail.png",
      "ui/campaign/grade_back.png",  "ui/campaign/grade_valuebox.png", "ui/campaign/card_front.png",
      "ui/campaign/card_back.png",   "ui/campaign/grade_box.png",      "ui/campaign/prompt_box.png",
      "ui/campaign/number_box1.png", "ui/campaign/number_box2.png",    "ui/campaign/text_again.png",
      "ui/campaign/text_exit.png",   "ui/button/button_red.png",       "ui/button/button_blue.png",
  };
  if (id < 1 || id > static_cast<int>(paths.size())) return nullptr;
  // Ids count from 1, so 14 reads paths[13], the value box picture; inserting a path midway would
  // shift every later id.
  return &paths[static_cast<std::size_t>(id - 1)];
}

}  // namespace qm
