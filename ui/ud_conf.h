// Description tables of the table-driven window builder (ud_createConf) and their pictures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {

struct UdCustomManager {  // ids 1-500
  int id;
  std::vector<int> childrenId;
};
struct UdSprite {  // ids 501-1000
  int id;
  double posX, posY, anchorX, anchorY;
  int resourceId;
  std::vector<int> childrenId;
  int enableTouch, enableDrag, visible;
};
struct UdLabel {  // ids 1001-1500
  int id;
  std::string contentStr;
  double posX, posY, anchorX, anchorY;
  double fontSize;
  int color;
  int parentId;  // a sprite id
  int tag;
  int visible;
};
struct UdTable {
  std::map<int, UdCustomManager> customMagers;
  std::map<int, UdSprite> sprites;
  std::map<int, UdLabel> labels;
};

// The description table of that name ("campaignGrade"), or nullptr.
const UdTable* ud_createConf(const std::string& name);
// Picture path of a resource id 1-24, or nullptr.
const std::string* ud_resource(int id);

}  // namespace qm
