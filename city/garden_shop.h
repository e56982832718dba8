// The garden's seed shop and seed storage box. The shop sells the seeds of the garden's level
// for spirit stones, on four tabs by seed kind, 1 to 99 at a time; the storage box lists the
// seeds the player owns and hands the one touched to the garden scene, which plants it. The
// server decides every purchase.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "city/garden_data.h"
#include "host/message.h"

namespace qm {

class Logic;

// A seed of the storage box: the stored id and count, completed from its shop row.
struct StoredSeed {
  std::int64_t id = 0;
  std::int64_t count = 0;
  int title = 0, limit = 0, sequence = 0;
  std::int64_t gain_time = 0, gain_count = 0;
};

class GardenShop {
 public:
  explicit GardenShop(Logic& logic) : L(logic) {}
  void init();
  // The seed rows the windows read (a test's own in place of the game's).
  void use_data(const DataGarden& data) { data_ = &data; }
  // Forgets both windows (a new character's entry).
  void reset() {
    shop_ = {};
    obj_ = {};
    storage_ = {};
    sobj_ = {};
  }

  // The shop.
  void QMCreateGardenShop();
  void uiGardenShowElement(bool rebuild, int kind);
  void QMEditGardenShopScene();
  // The storage box.
  void QMShowMyGardenStorageScene();
  void QMEditGardenStorageScene();

  // What the shop shows, for the host and tests.
  struct ShopState {
    std::array<std::vector<GardenShopSeed>, 4> goodslist;
    bool ifOpen = false;
    int nowLabel = 1;
    std::optional<GardenShopSeed> selectSeek;
    int sendCount = 1;
  };
  const ShopState& shop() const { return shop_; }
  struct StorageState {
    std::vector<StoredSeed> bagList;
    bool ifOpen = false;
  };
  const StorageState& storage() const { return storage_; }

  // A spirit-stone or diamond amount as the shop shows it: above a million in ten thousands.
  static std::string amount_text(std::int64_t amount);

 private:
  struct ShopObjects {
    std::optional<int> root, goodsView, selectBox, moneyLabel, diamondLabel;
    std::optional<int> nameLabel, descLabel, growLabel;
    std::optional<int> popBox, totalLabel, moreBtn, lessBtn, okBtn, cancelBtn, countBox;
    std::optional<int> closeBtn, payBtn, buyBtn;
    std::array<int, 4> tabs{};
    std::map<int, GardenShopSeed> list;  // goods button -> seed
  };
  struct StorageObjects {
    std::optional<int> box, view;
    std::map<int, StoredSeed> list;  // seed button -> seed
  };

  void build_window();
  void show_selected();
  void draw_money();
  void build_goods(int kind);
  void select_good(int button);
  void put_select_box(int good);
  void on_label_button(int button);
  void open_pop_box();
  void close_pop_box();
  void on_pop_box_button(int button);
  void set_count(int count);
  void on_count_edited(int box);
  void receiveBuyGardenSeed(Message& m);
  void receiveGetMyGardenStorageInfo(Message& m);
  void draw_storage();
  void clickSeekToPlanting(int button);

  Logic& L;
  const DataGarden* data_ = &DataGarden::standard();
  ShopState shop_;
  ShopObjects obj_;
  StorageState storage_;
  StorageObjects sobj_;
};

}  // namespace qm
