#include "headless/destiny_ops.h"

#include <string>

#include "host/ops_destiny.h"

namespace qm::headless {

void bind_destiny_ops(Host& h) {
  h.destiny.CQMGetQualityDes = [](int, int) { return std::string(); };
  // An effect shows as a picture of its file on the icon, at its offset from the centre.
  h.destiny.CFShowEffectOnSprite = [&h](int sprite, const std::string& file, double x, double y) {
    int id = h.CQMSpritePictureCreate(file, 0.5, 0.5);
    Point size = h.CQMSpriteGetSize(sprite);
    h.CQMSpriteAddChild(sprite, id);
    h.CQMSpriteSetPostion(id, size.x / 2 + x, size.y / 2 + y);
  };
  // The headless screen keeps no touch state of its own for the two screens.
  h.destiny.CQMReinitClickstatus = [] {};
  h.destiny.CQMReinitClickStatusq = [] {};
  h.destiny.CQMRedeemRefreshPoint = [](int, const std::string&) {};
  h.destiny.CQMRefreshData = [] {};
}

}  // namespace qm::headless
