#include "scene/scene_npc_tables.h"

#include <algorithm>
#include <cstdint>

namespace qm::scene {

namespace {

template <class Row>
const Row* find_row(const std::vector<Row>& rows, std::int64_t id) {
  for (const Row& r : rows) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace

const PublicCityRow* drPublicCity(std::int64_t templateId) {
  static const std::vector<PublicCityRow> rows = {
      {14000,
       11000,
       {{20016, 22, 46},
        {20004, 26, 42},
        {20005, 31, 39},
        {20003, 38, 32},
        {20008, 42, 26},
        {20006, 47, 21}}},
  };
  return find_row(rows, templateId);
}

const PlotSessionRow* TaskStoryWords(std::int64_t sessionId) {
  static const std::vector<PlotSessionRow> rows = [] {
    std::vector<PlotSessionRow> r = {
        {1, 3, 2, {"res/Cartoon/comic_01.jpg", "res/Cartoon/comic_02.jpg"}, {}, {}},
        {2,
         2,
         3,
         {"[20002_1]大人，前方山谷里有妖物作祟。", "[20002_0]元芳，你怎么看？",
          "[20002_1]此事必有蹊跷。|卑职愿随大人同去。"},
         {},
         {}},
        {3, 2, 2, {"[20001_1]少侠，池中那位是我的姐姐。", "[20001_0]我这就去救她出来。"}, {}, {}},
        {4, 2, 1, {"[24003_1]此路是我开，此树是我栽！"}, {}, {}},
        {5, 3, 1, {"res/Cartoon/comic_03.jpg"}, {}, {}},
        {6, 2, 2, {"[20016_1]少侠，狼王已除，城中百姓感激不尽。", "[20016_0]举手之劳。"}, {}, {}},
        {7, 1, 2, {"三百年前，天庭与妖界一战，|山河破碎。", "如今妖气再起。"}, {}, {}},
        {8, 3, 1, {"res/Cartoon/comic_04.jpg"}, {}, {}},
        {9, 2, 1, {"[20000_1]少侠，贫道在此等候多时了。"}, {20000, 20001}, {"20_44", "22_45"}},
        {10, 2, 1, {"[20001_1]天师已去，我留下为你指路。"}, {20001}, {"30_40"}},
        {11,
         2,
         2,
         {"[20016_1]大人，村外的山贼越来越猖狂了。", "[20016_0]走，去会会他们。"},
         {},
         {}},
        {12,
         2,
         2,
         {"[24002_1]哪里来的毛头小子，也敢闯山寨！", "[24002_0]识相的就快快让开。"},
         {},
         {}},
    };
    for (PlotSessionRow& row : r) row.lines.resize(6, "");
    return r;
  }();
  for (const PlotSessionRow& row : rows) {
    if (row.session == sessionId) return &row;
  }
  return nullptr;
}

namespace {

// Scenery as rectangles of tiles from 0 (both corners included), turned into grid rows.
struct Block {
  int x0, y0, x1, y1;
};

MapGridEntry grid_of(const std::string& name, int cols, int rows, std::vector<Block> blocks,
                     std::vector<Block> mask = {}) {
  MapGridEntry e;
  e.name = name;
  e.info.width = cols * e.info.titleW;
  e.info.height = rows * e.info.titleH;
  auto fill = [](std::map<int, std::set<int>>& g, const Block& b) {
    for (int x = b.x0; x <= b.x1; ++x) {
      for (int y = b.y0; y <= b.y1; ++y) g[x + 1].insert(y + 1);
    }
  };
  for (const Block& b : blocks) fill(e.info.grid, b);
  for (const Block& b : mask) fill(e.info.Mask, b);
  e.info.hasMask = !mask.empty();
  return e;
}

// A ring of blocked tiles round a free middle.
void ring(std::vector<Block>& out, int x0, int y0, int x1, int y1) {
  out.push_back({x0, y0, x1, y0});
  out.push_back({x0, y1, x1, y1});
  out.push_back({x0, y0, x0, y1});
  out.push_back({x1, y0, x1, y1});
}

// The distance in tiles from a tile to the road between two tiles, squared.
double road_distance2(double x, double y, Tile a, Tile b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / len2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double px = a.x + t * dx - x, py = a.y + t * dy - y;
  return px * px + py * py;
}

MapGridEntry drawn_grid(const MapLayout& l) {
  const Tile portal = l.portal_id != 0 ? l.portal_pos : l.entrance_pos;
  const int cols = std::max({64, l.entrance_pos.x + 10, portal.x + 10});
  const int rows = std::max({48, l.entrance_pos.y + 10, portal.y + 10});
  std::vector<Block> blocks = {{0, 0, cols - 1, 1},
                               {0, rows - 2, cols - 1, rows - 1},
                               {0, 0, 1, rows - 1},
                               {cols - 2, 0, cols - 1, rows - 1}};
  std::vector<Block> mask;
  // The same map always draws the same: a small generator seeded by its id.
  std::uint32_t seed = static_cast<std::uint32_t>(l.map_id) * 2654435761u;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int tries = 0; tries < 60 && blocks.size() < 12; ++tries) {
    const int w = 3 + next(8), h = 2 + next(6);
    const int x0 = 3 + next(cols - w - 6), y0 = 3 + next(rows - h - 6);
    const Block b{x0, y0, x0 + w - 1, y0 + h - 1};
    bool clear = true;
    for (int x = b.x0 - 1; x <= b.x1 + 1 && clear; ++x) {
      for (int y = b.y0 - 1; y <= b.y1 + 1 && clear; ++y) {
        clear = road_distance2(x, y, l.entrance_pos, portal) > 16;
      }
    }
    if (!clear) continue;
    blocks.push_back(b);
    if (b.y0 >= 4) mask.push_back({b.x0, b.y0 - 2, b.x1, b.y0 - 1});
  }
  // Named after its picture, "res/scene/xhz.jpg" giving "xhz".
  std::string name = l.pic_001.empty() ? "map" : l.pic_001.front();
  name = name.substr(name.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  return grid_of(name, cols, rows, blocks, mask);
}

}  // namespace

const MapGridEntry* mapdata_config(std::int64_t mapId) {
  static const std::map<std::int64_t, MapGridEntry> config = [] {
    std::map<std::int64_t, MapGridEntry> m;
    // The city: the entrance at the south-west (15, 47), the portal to the dungeons at the
    // north-east (47, 14), houses, a pond and the walled shrine between them.
    std::vector<Block> city = {{0, 0, 59, 2},    {0, 53, 59, 55}, {0, 0, 2, 55},
                               {57, 0, 59, 55},  {8, 8, 20, 16},  {26, 20, 34, 30},
                               {40, 32, 52, 40}, {6, 30, 14, 38}, {14, 40, 20, 44}};
    ring(city, 4, 44, 8, 48);
    m[11000] = grid_of("city", 60, 56, city, {{8, 17, 20, 18}});
    // The tutorial dungeon: the entrance at the east (66, 45), the exit at the west (20, 42).
    m[11200] = grid_of("jxgq", 72, 52,
                       {{0, 0, 71, 1},
                        {0, 50, 71, 51},
                        {0, 0, 1, 51},
                        {70, 0, 71, 51},
                        {30, 30, 40, 48},
                        {48, 10, 56, 36},
                        {10, 10, 24, 20}});
    // The first dungeon of the map: the entrance at the north (43, 20), the exit at the
    // south-east (68, 43).
    m[11229] = grid_of("smm", 72, 50,
                       {{0, 0, 71, 1},
                        {0, 48, 71, 49},
                        {0, 0, 1, 49},
                        {70, 0, 71, 49},
                        {20, 24, 36, 30},
                        {50, 26, 60, 34},
                        {44, 36, 48, 46}});
    // Every further map of the layouts is drawn from its layout: walls round it, rocks and
    // groves off the road from the entrance to the portal, the tiles just north of each
    // under its cover.
    for (const MapLayout& l : mapConf_rows()) {
      if (!m.count(l.map_id)) m[l.map_id] = drawn_grid(l);
    }
    return m;
  }();
  auto it = config.find(mapId);
  return it == config.end() ? nullptr : &it->second;
}

}  // namespace qm::scene
