// The bag's requests and the handlers of their replies and of the server's pushes. Every
// handler first changes the client copy, then tells the listeners and redraws.
#pragma once

#include <cstdint>
#include <deque>

#include "host/message.h"

namespace qm {

class Logic;

class BagMessages {
 public:
  explicit BagMessages(Logic& logic) : L(logic) {}
  // Registers every handler; the schemas are declared before.
  void init();

  // ---- Requests ----------------------------------------------------------------------------
  // The login fill: all stacks, all bag pieces, the details of all own pieces, the own worn
  // list.
  void sGetBagInfo();
  void sUseItem(std::int64_t itemId, std::int64_t count, std::int64_t bind);
  void _MsgSendToUse(std::int64_t itemId, std::int64_t count, std::int64_t bind) {
    sUseItem(itemId, count, bind);
  }
  // The id and count travel with the request, so the reply tells the money of this sale.
  void sSellItem(std::int64_t itemId, std::int64_t count, std::int64_t bind);
  void sWearEquip(std::int64_t pieceId);
  void sDragWearEquip(std::int64_t pieceId, std::int64_t pos);
  void sTakeDownEquip(std::int64_t pieceId);
  void sSellEquip(std::int64_t pieceId);
  void sGetWearEquipList(std::int64_t charId);
  void sGetCharWearList(std::int64_t charId);

  // ---- Handlers ----------------------------------------------------------------------------
  void rUseItem(int fd, Message& m);
  void rSellItem(int fd, Message& m);
  void rGetWearEquipList(int fd, Message& m);
  void rWearEquip(int fd, Message& m);
  void rTakeDownEquip(int fd, Message& m);
  void rSellEquip(int fd, Message& m);
  void rDragWearEquip(int fd, Message& m);
  void rGetBagInfoItem(int fd, Message& m);
  void rGetBagInfoEquip(int fd, Message& m);
  void rGetNewItem(int fd, Message& m);
  void rDelItem(int fd, Message& m);
  void rGetNewEquip(int fd, Message& m);
  void rDelEquip(int fd, Message& m);
  void rEquipWearPush(int fd, Message& m);
  void rGetCharWearList(int fd, Message& m);
  void rGetEquipDetails(int fd, Message& m);
  void rGetEquipAttribute(int fd, Message& m);
  void rEquipAttributeModifyPush(int fd, Message& m);
  void QMOnBetterEquipWear(int fd, Message& m);
  void ____bagFullPush(int fd, Message& m);

  // True when the last worn-list request was for the own character.
  bool own_list() const { return own_list_; }
  std::size_t pending_sales() const { return pending_sales_.size(); }
  // Each frame: closes a details transfer that fell silent and asks for it again, once.
  void frame_step(std::int64_t now);

 private:
  struct PendingSale {
    std::int64_t itemId;
    std::int64_t count;
  };
  void ask_all_details(bool retry);
  void show_wear_result(std::int64_t result);
  void toast(int textNo, bool ok);
  void after_worn_change();

  Logic& L;
  bool own_list_ = false;
  std::deque<PendingSale> pending_sales_;
  // The bag's pushes come with every pick-up and use: read by handle.
  Field addstr_{"addstr"}, delstr_{"delstr"};
};

}  // namespace qm
