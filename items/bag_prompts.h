// The two windows the server triggers: wear a better piece just obtained, and use a gift that
// can be used now. Both wait their turn in the pop-up queue. Every window keeps its own
// record, so each answer names the piece or item of the window it was given in.
#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "host/message.h"
#include "host/value.h"

namespace qm {

class Logic;

struct EquipPrompt {
  std::int64_t staticId = -1;  // template id, for the icon
  std::int64_t id = -1;        // piece id
  std::int64_t bind = -1;
  int closekey = -1;
  bool wearPressed = false;
  int closeButton = 0, actionButton = 0;
};

struct GiftPrompt {
  std::int64_t id = -1;  // item id
  std::int64_t bind = -1;
  std::int64_t count = 0;
  int closekey = -1;
  int closeButton = 0, actionButton = 0;
};

class BagPrompts {
 public:
  explicit BagPrompts(Logic& logic) : L(logic) {}
  void init();

  void GetMessagePromptWearEquip(int fd, Message& m);
  void __GetMessagePromptToUseGift(int fd, Message& m);
  // Open functions of the queue entries.
  void GetMessagePromptWearEquiptest(int key, const std::string& equipInfo);
  void __GetMessagePromptGifttest(int key, std::int64_t itemId, std::int64_t bind,
                                  std::int64_t count);

  void wearButton(int buttonId);
  void wearCloseButton(int buttonId);
  void giftUseButton(int buttonId);
  void giftCloseButton(int buttonId);
  void QMDelEquipPopBox(int node);
  void QMDelBagGiftPopBox(int node);

  // The windows shown, by their pop-up node.
  std::map<int, EquipPrompt> equipWindows;
  std::map<int, GiftPrompt> giftWindows;

 private:
  struct Window {
    int node, closeButton, actionButton;
  };
  Window build(const char* title, std::int64_t iconId, int questionNo, const char* action,
               const char* destructor, const char* closeHandler, const char* actionHandler);
  template <class Map>
  int node_of_button(const Map& windows, int buttonId, bool action) const;
  Logic& L;
};

}  // namespace qm
