#include "headless/growth_ops.h"

#include <string>

#include "host/ops_growth.h"

namespace qm::headless {

void bind_growth_ops(Host& h) {
  // The icon stands where it starts, over every window, until its flight lands (on the
  // host's clock, or sooner when a test ends it with Screen::finish_action), which calls the
  // handler.
  h.growth.CQMShowSkillAutomayicUse = [&h](const std::string& path, int from, int to,
                                           const std::string& handler) {
    int id = h.CQMSpritePictureCreate(path, 0.5, 0.5);
    Point start = h.CQMGetSpriteWorldPostion(from);
    Point end = h.CQMGetSpriteWorldPostion(to);
    h.CQMAddSpriteToMsgBoxLayer(id);
    h.CQMSetSpritePosition(id, start.x, start.y);
    h.CQMBackToUIButton(id, end.x, end.y, handler);
    return id;
  };
  h.growth.CQMcreateCountPrompt = [&h](int count) {
    int id = h.CQMSpritePictureCreate("public_countPrompt.png", 0.5, 0.5);
    Point size = h.CQMSpriteGetSize(id);
    int label = h.CQMQMLabelTFFCreate(std::to_string(count), "Arial", 18, 0xFFFFFF, size.x / 2,
                                      size.y / 2, 1, 0.5, 0.5);
    h.CQMSpriteAddChild(id, label);
    return id;
  };
}

}  // namespace qm::headless
