/*
 * Shows the garden as one background sprite with buttons and a text label, and keeps its figures
 * in garden and herbs. A load replaces both and builds the scene if none stands; the later
 * operations change single figures and call draw(), which rewrites the label. Presses run the
 * other way, through host handlers that call the logic by fixed names. The plot acted on and the
 * seed being planted are shared between a request and its answer, so they must not change in
 * between.
 */
#include "headless/garden_scene.h"

#include <algorithm>
#include <string>

#include "headless/headless_host.h"
#include "host/ops_garden.h"

namespace qm::headless {

namespace {
// One button of the scene: its picture, the handler a press calls and its position in the 1024 by
// 768 background. The names starting with "host:" must match those that bind() registers.
struct Btn {
  const char* picture;
  const char* handler;
  double x, y;
};
constexpr Btn kButtons[] = {
    {"garden_tree.png", "host:gardenTree", 512, 520},
    {"garden_field.png", "host:gardenPlot", 300, 300},
    // Above the friend strip along the bottom, and the main screen's bottom bar below it.
    {"garden_plant.png", "host:gardenPlant", 420, 260},
    {"garden_quicken.png", "host:gardenQuicken", 540, 260},
    {"garden_uproot.png", "host:gardenUproot", 660, 260},
    {"garden_farm.png", "host:gardenFarm", 780, 260},
    {"garden_shop.png", "QMCreateGardenShop", 900, 330},
    {"garden_storage.png", "QMShowMyGardenStorageScene", 900, 410},
    // Below the main screen's top bar and right-hand icons, which stay over the garden.
    {"button/btnclose_00%d.png", "host:gardenExit", 990, 580},
};
// Text that does not start with a number, or whose number is too large, counts as 0 instead of
// throwing.
std::int64_t number(const std::string& s) {
  try {
    return std::stoll(s);
  } catch (...) {
    return 0;
  }
}

// Empty parts in the middle are kept but one at the end is not: "1,2,30," gives three parts, and
// empty text gives none.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}
}  // namespace

std::int64_t GardenSceneHost::produce(std::int64_t p) const {
  auto it = herbs.find(p);
  // A herb whose time is exactly now is already ripe.
  if (it == herbs.end() || it->second.ripe_at > host_->CQMUtilGetServerTime()) return 0;
  // A herb planted since the load ripens with a produce only the server knows.
  return std::max<std::int64_t>(it->second.left, 1);
}

void GardenSceneHost::draw() {
  // Without a standing scene nothing is drawn, but the figures stay changed for the next draw.
  if (!scene || !owner_->screen.exists(*scene)) return;
  const std::string text = garden.nickname + "的药园  等级" + std::to_string(garden.level) +
                           "  经验" + std::to_string(garden.exp) + "  药田" +
                           std::to_string(garden.farm) + "  地块" + std::to_string(garden.plots) +
                           "  仙树充能" + std::to_string(garden.charges) + "  冷却" +
                           std::to_string(garden.treeCool) + herbs_text();
  // The label is a child of the scene and can be gone while its id is still kept, so the id alone
  // is not enough.
  if (info_ && owner_->screen.exists(*info_)) {
    host_->CQMQMLabelTFFSetString(*info_, text);
    return;
  }
  // Wrapped within the screen, as high as its lines, from below the top bar down.
  info_ =
      host_->CQMCreateQMLabelTTFWithRect(text, "Arial", 20, 900, 0, 0, 0, 0xFFFFFF, 20, 650, 0, 1);
  host_->CQMAddSpriteToSprite(*scene, *info_, std::nullopt, std::nullopt);
}

// Lists the herbs in order of plot. The seconds are worked out at this moment and move only with
// the next draw: ripe_at 1060 at time 1000 reads as 60 seconds left.
std::string GardenSceneHost::herbs_text() const {
  const std::int64_t now = host_->CQMUtilGetServerTime();
  std::string out;
  for (const auto& [p, h] : herbs) {
    out += "  地块" + std::to_string(p) + ":" + std::to_string(h.seed) +
           (h.ripe_at > now ? " 还需" + std::to_string(h.ripe_at - now) + "秒" : " 已成熟");
  }
  return out;
}

void GardenSceneHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  o.host_handlers["host:gardenTree"] = [this](const Value&) {
    owner_->call("GardenClickTree", {Value(garden.owner)});
  };
  o.host_handlers["host:gardenPlot"] = [this](const Value&) {
    // The produce is worked out at the touch, so an unripe or empty plot passes 0.
    owner_->call("GardenClickDrug", {Value(garden.owner), Value(plot), Value(produce(plot))});
  };
  o.host_handlers["host:gardenQuicken"] = [this](const Value&) {
    owner_->call("QuickenDrug", {Value(plot)});
  };
  o.host_handlers["host:gardenUproot"] = [this](const Value&) {
    owner_->call("UprootDrug", {Value(plot)});
  };
  // Planting starts by asking the storage box for a seed; CQMSelectSeed finishes it.
  o.host_handlers["host:gardenPlant"] = [this](const Value&) {
    owner_->call("QMShowMyGardenStorageScene");
  };
  o.host_handlers["host:gardenFarm"] = [this](const Value&) {
    // The player confirms the upgrade text at once.
    owner_->call("GetFarmUpDes", {Value(garden.farm)});
    owner_->call("GardenUpdateFarm");
  };
  o.host_handlers["host:gardenExit"] = [this](const Value&) {
    // The scene is taken down and forgotten before the logic hears of the exit, so an operation it
    // calls from there draws nothing. The figures in garden stay until the next load.
    if (scene && owner_->screen.exists(*scene)) host_->CQMDelSprite(*scene);
    scene.reset();
    info_.reset();
    herbs.clear();
    owner_->call("GardenExit");
  };

  h.garden.CQMIniGardenData = [this](std::int64_t exp, std::int64_t level, std::int64_t farm,
                                     std::int64_t charges, std::int64_t canCharge,
                                     const std::string& drug, const std::string& nickname,
                                     std::int64_t charId, std::int64_t cool, std::int64_t self,
                                     std::int64_t gained) {
    const ScreenWork work(owner_->screen);
    // Filled by position, so the order must follow the fields of Shown. The plots are not in the
    // load; they start at 0 and the logic is asked for them by level, before the copy goes into
    // loads.
    garden =
        Shown{exp, level, farm, charges, canCharge, drug, nickname, charId, cool, self, gained, 0};
    garden.plots = owner_->call("GetFieldNum", {Value(level)}).as_int(0);
    loads.push_back(garden);
    herbs.clear();
    const std::int64_t now = host_->CQMUtilGetServerTime();
    // The word "empty" stands for no herbs.
    for (const std::string& rec : split(drug == "empty" ? std::string() : drug, ';')) {
      const std::vector<std::string> f = split(rec, ',');
      if (f.size() < 4) continue;
      // Seconds left become a moment on the server clock: "3,7,60,4" read at time 1000 makes plot
      // 3 hold seed 7, ripe at 1060, with 4 left.
      herbs[number(f[0])] = Herb{number(f[1]), now + number(f[2]), number(f[3])};
    }
    if (owner_->city.city && owner_->screen.exists(*owner_->city.city)) {
      host_->CQMDelSprite(*owner_->city.city);
    }
    // A load while the scene stands keeps its sprites and buttons and only redraws the text.
    if (!scene || !owner_->screen.exists(*scene)) {
      const int id = host_->CQMSpriteNew(false);
      host_->CQMSpriteLoadFrame(id, "garden_background.png", std::nullopt);
      host_->CQMSpriteSetContentSize(id, 1024, 768);
      host_->CQMSetSpriteAnchorPoint(id, 0, 0);
      host_->CQMAddSpriteToUILayer(id);
      for (const Btn& b : kButtons) {
        const int btn = host_->CQMButtonNew(b.picture, 1, b.handler);
        host_->CQMSetSpritePosition(btn, b.x, b.y);
        host_->CQMAddSpriteToSprite(id, btn, std::nullopt, std::nullopt);
      }
      // Set before the logic is called, so that an operation called from there finds the new
      // scene. The old label id belonged to a scene that is gone.
      scene = id;
      info_.reset();
      owner_->call("QMCreateFriendList", {Value(id)});
    }
    draw();
  };
  h.garden.CQMUpdateGardenExp = [this](std::int64_t level, std::int64_t exp, std::int64_t plots) {
    garden.level = level;
    garden.exp = exp;
    garden.plots = plots;
    draw();
  };
  h.garden.CQMRefreshOneField = [this](int kind, std::int64_t a, std::int64_t b) {
    // Every call is recorded, even of a kind that changes no herb. Kind 3 names its plot in a,
    // while kinds 2 and 1 act on the current plot.
    redraws.push_back({kind, a, b});
    const std::int64_t now = host_->CQMUtilGetServerTime();
    if (kind == 3) {
      // A harvest takes all; a theft what it says.
      if (garden.owner == owner_->call("GardenGetCharId").as_int(-1)) {
        herbs.erase(a);
      } else if (auto it = herbs.find(a); it != herbs.end()) {
        // Taking 3 from a herb with 10 left leaves 7, and the herb stays in its plot.
        it->second.left -= b;
      }
    } else if (kind == 2) {
      // Here a is the seconds until ripe, and the seed comes from the last CQMSelectSeed, as the
      // call does not carry it.
      herbs[plot] = Herb{planting_, now + a, 0};
    } else if (kind == 1) {
      herbs.erase(plot);
    }
    draw();
  };
  h.garden.CQMShowChargeProgress = [this](std::int64_t seconds) {
    charge_progress = seconds;
    // Counted up here without waiting for a load, which later replaces the figure. The farm
    // upgrade does the same.
    ++garden.charges;
    draw();
  };
  h.garden.CQMHandleGet = [this] {
    ++gains;
    garden.gained = 1;
    draw();
  };
  h.garden.CQMUpdateFarm = [this] {
    ++garden.farm;
    draw();
  };
  h.garden.CQMUpdateMatureTime = [this](std::int64_t left) {
    mature_left = left;
    if (auto it = herbs.find(plot); it != herbs.end()) {
      // Counted afresh from now, whatever the earlier time was: 20 seconds left at time 1000 gives
      // 1020.
      it->second.ripe_at = host_->CQMUtilGetServerTime() + left;
    }
    draw();
  };
  h.garden.CQMGetGardenLevel = [this] { return garden.level; };
  h.garden.CQMSelectSeed = [this](std::int64_t seed) {
    // Kept before the logic is called, since the redraw that needs the seed may come during that
    // call.
    planting_ = seed;
    owner_->call("GardenPlant", {Value(seed), Value(plot)});
  };
  h.garden.CQMClickFriend = [this](std::int64_t charId) {
    clicked_friends.push_back(charId);
    owner_->call("GardenLoadFace", {Value(charId)});
  };
}

}  // namespace qm::headless
