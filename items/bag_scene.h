// The bag screen: the character screen in its bag kind with the bag's pages on its right half,
// 20 cells a page, equipment pieces first and then the item cells, redrawn at every change of
// the bag. A touch opens the cell's tooltip; an equipment cell dropped on a worn slot is worn
// there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/ui_types.h"

namespace qm {

class Logic;

// One cell's entry: a piece (it has a piece id) or an item cell's share of a stack.
struct BagSceneEntry {
  std::int64_t id = -1;
  std::optional<std::int64_t> dId;
  std::int64_t count = 1;
  std::int64_t bind = -1;
  bool equip() const { return dId.has_value(); }
};

struct BagSceneCell {
  BagSceneEntry info;
  int object = 0;
};

class BagScene {
 public:
  explicit BagScene(Logic& logic) : L(logic) {}
  // Registers the handler names, the router's opener and the redraw as a bag listener.
  void init();

  void create();
  void exit(int layerId);
  void drawScroll();
  std::vector<BagSceneEntry> getItemInfo() const;
  int drawItem(int cellFrame, const BagSceneEntry& entry, const char* touchHandler);
  int drawEquip(int cellFrame, const BagSceneEntry& entry, const char* touchHandler,
                const char* dropHandler, const char* pickHandler);
  void drawItemList();
  void touchItem(int id);
  void dragEquip(int cellId, int targetId);
  void pickEquip(int cellId, int copyId);
  // The cannot-wear mask on an equipment icon, when the own class or level does not fit.
  void uiDrawBagEquipDisableWear(int icon, std::int64_t templateId);

  // QMBagSceneObjId
  UiId pScene, scene, pageView;
  std::vector<int> cellList;
  std::vector<BagSceneCell> itemList;
  // bagSceneLogicNo
  bool ifOpen = false;
  std::vector<BagSceneEntry> list;

 private:
  const BagSceneCell* cell_of(int object) const;
  void unbindGuideTargets();
  Logic& L;
};

}  // namespace qm
