// The worn-equipment panel: the eight slots of a character on the left half of the character
// screen. In the bag's kind its pieces can be dragged out to take them off; the bag's cells
// are dropped on its slot boxes to wear a piece there. Also the strengthen-limit glow of any
// equipment icon.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "items/bag_records.h"
#include "ui/ui_types.h"

namespace qm {

class Logic;

// Panel kinds, those of the character screen.
inline constexpr int kPanelOwn = 1;
inline constexpr int kPanelOther = 2;
inline constexpr int kPanelBag = 3;

struct WornSlot {
  int part = 0;  // the slot number on the wire
  double x = 0, y = 0;
  const char* box_picture = "";
  UiId boxObjectId;
  UiId objectId;  // the button or cell of the piece drawn, none when empty
  std::int64_t equipId = -1;
  WornEquipEntry info;
};

class WornPanel {
 public:
  explicit WornPanel(Logic& logic);
  void init();

  // Builds the panel on parent and fills it: the own list at once, another character's
  // through its request.
  void GetEquipList(std::int64_t charId, int parent, int kind);
  void drawBox();
  // Draws a worn list into the open panel; nothing while none is open.
  void drawList(const std::vector<WornEquipEntry>& list);
  // The same, only when the open panel shows that character.
  void drawListOf(std::int64_t charId, const std::vector<WornEquipEntry>& list);
  // The strengthen-limit glow on an icon, when the piece's level has reached its limit.
  void drawEffect(int icon, std::int64_t pieceId);
  void touch(int id);
  void moveOut(int id);
  void pick(int id, int copyId);
  void drag(int id, int targetId);
  void exit();

  // nDrawEquipListNo
  std::array<WornSlot, 8> Icon;  // slot k at [k - 1]
  int showType = kPanelOwn;
  UiId pScene, scene;
  std::int64_t charId = -1;
  bool isOpen = false;

 private:
  WornSlot* slot_of_object(int id);
  Logic& L;
};

}  // namespace qm
