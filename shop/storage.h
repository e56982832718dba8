// The prize warehouse: what the chest lottery won, kept by the server until the player moves
// it into the bag. A client copy in six tabs (tab 1 every stack, tabs 2 to 6 by kind), asked
// for once a character, merged with the server's additions, picked up one stack or a whole
// tab at a time; main icon 28 shows the items waiting.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/list_wait.h"

namespace qm {

class Logic;
class Message;

inline constexpr int CS_protBigBagGetAll = 50000;
inline constexpr int SC_protBigBagGetAll = 50001;
inline constexpr int SC_protBigBagGetAdd = 50002;
inline constexpr int CS_protBigBagPickUpOne = 50003;
inline constexpr int SC_protBigBagPickUpOne = 50004;
inline constexpr int CS_protBigBagPickUpPage = 50005;
inline constexpr int SC_protBigBagPickUpPage = 50006;

struct StorageEntry {
  std::int64_t id = 0;
  std::int64_t count = 0;
  std::int64_t bind = 0;
  int kind = 6;  // 2 equipment, 3 and 5 by the item table's tab class, 4 gems, 6 the rest
};

// The tab an item belongs to besides tab 1.
int storage_kind(std::int64_t id);
// Whether stack a comes before stack b on that tab.
bool storage_before(int tab, const StorageEntry& a, const StorageEntry& b);

class Storage {
 public:
  explicit Storage(Logic& logic) : L(logic) {}
  void init();
  // A new character's warehouse is its own: asked for again, nothing of the last one kept.
  void reset_for_entry();

  void sGetBag();
  void sPickUp(const StorageEntry& e);
  void sPickUpPage(int tab);
  void QMEnterStorageBagScene();
  void QMGetStarageItemNum(int flag);
  // A load or a whole-tab pick-up whose batches stop coming counts as lost after a while: the
  // busy indicator comes down and the next request starts afresh.
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const;
  // The stacks of a tab in the tab's order.
  std::vector<const StorageEntry*> tab_entries(int tab) const;
  void select_tab(int tab);
  void show_page(int page);

  bool loaded = false;
  bool isOpen = false;
  int nowLabel = 1;
  int page = 1;
  std::vector<StorageEntry> storageList;    // list 1; the kind lists are its entries of a kind
  std::map<int, std::size_t> stackButtons;  // button -> position in the drawn tab
  int scene = 0;
  int pickButton = 0;  // the tooltip's pick-up button, while a stack is selected

 private:
  void SC_GetAll(int fd, Message& m);
  void SC_GetAdd(int fd, Message& m);
  void SC_PickUpOne(int fd, Message& m);
  void SC_PickUpPage(int fd, Message& m);
  void getInfo(const std::string& text);
  void findItem(const StorageEntry& e);
  void changeItem(std::int64_t id, std::int64_t bind, std::int64_t count);
  void draw();
  void close();
  std::string batch_;
  int batches_ = 0;
  std::string pageBatch_;
  int pageBatches_ = 0;
  ListWait loadWait_, pageWait_;
  void drop_load();
  void drop_page();
  int listNode_ = 0;
  std::vector<StorageEntry> drawn_;  // the stacks as drawn, so a touch names what it saw
  std::optional<std::size_t> selected_;
  StorageEntry picked_;
  Logic& L;
};

}  // namespace qm
