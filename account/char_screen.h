// The character screen: one full-screen window showing a character's figure between the two
// columns of worn equipment, its name, level, VIP level, prestige and experience, and outside
// the bag its battle power and attributes. Kind 1 the own character, 2 another player, 3 the
// bag's header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/message.h"
#include "model/char_data.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

namespace char_kind {
inline constexpr int own = 1;
inline constexpr int other = 2;
inline constexpr int bag = 3;
}  // namespace char_kind

// What the window shows, from the record or from a character detail. Values below 0 are not
// known and show as empty texts.
struct CharPage {
  std::string name;
  std::int64_t avatarId = -1;
  std::int64_t lv = -1;
  std::int64_t honor = -1;
  std::int64_t currentExp = -1;
  std::int64_t maxExp = -1;
  std::int64_t vipLevel = 0;
  std::int64_t maxHp = -1, block = -1, attack = -1, defense = -1;
  std::int64_t mAttack = -1, mDefense = -1, speed = -1, crit = -1;
  std::int64_t battleEff = -1;
};
CharPage char_page_from_record(const CharData& d);
// From a character detail; the maximum experience is the level's in the experience table, 0
// for a level without a row.
CharPage char_page_from_detail(const Message& m);

// The two partners in battle use; an id of none for an empty place.
struct UsingPartners {
  std::optional<std::int64_t> demonId;
  std::int64_t demonLv = 0;
  std::optional<std::int64_t> fairyId;
  std::int64_t fairyLv = 0;
};

// What the window asks of features built elsewhere; each owner fills its slot in its init().
struct CharScreenServices {
  explicit CharScreenServices(Logic& logic);
  // Builds the worn-equipment panel on the window's root, in the window's kind.
  Slot<void(std::int64_t charId, int parent, int kind)> GetEquipList{"GetEquipList"};
  // Binds an object to a guide target on a guide layer, with its node.
  // The partners in battle use; default: none.
  Slot<UsingPartners()> QMPartnerGetUsingPartner{"QMPartnerGetUsingPartner"};
  // Icon path and name of a partner; default: the id space's icon and name.
  Slot<std::string(std::int64_t partnerId)> QMPartnerGetPartnerIcon;
  Slot<std::string(std::int64_t partnerId)> QMPartnerGetPartnerName;
};

// Ids of the window's objects (none while not built).
struct CharScreenObjects {
  std::optional<int> close, improve;
  std::optional<int> name, level, honor, exp_value, exp_bar, figure;
  std::array<std::optional<int>, 8> attr_values{};  // in the grid's order, row by row
  std::optional<int> vip_flag, vip_figure;
  std::optional<int> power_flag, power_figure;
  std::optional<int> att_panel, partner_box;
};

class CharScreen {
 public:
  explicit CharScreen(Logic& logic) : services(logic), L(logic) {}
  // Registers the handler names and the router's opener of the window.
  void init();

  // Opens the window of that character in that kind; returns its root, none for a kind other
  // than 1 to 3.
  std::optional<int> QMCharScene(std::int64_t charId, int kind);
  // Fills the open window; nothing while none is open.
  void QMCharUISetPageWithData(const CharPage& page);
  // A character detail arrived: refills the window when it shows that character.
  void refill_from_detail(std::int64_t charId, const Message& m);
  void QMCharPartnerInfoCreate(std::optional<std::int64_t> demonId, std::int64_t demonLv,
                               std::optional<std::int64_t> fairyId, std::int64_t fairyLv);
  void QMCharUIRemove();
  void QMCharUIButtonHandler(int buttonId);
  void QMCharSceneDestory(int id);

  std::optional<int> root() const { return root_; }
  int kind() const { return kind_; }
  std::optional<std::int64_t> char_id() const { return char_id_; }
  const CharScreenObjects& objects() const { return ui_; }

  CharScreenServices services;

 private:
  int QMCharUICreate(int kind);
  void QMCharUIDestructor();
  int QMCharFightNumCreate(std::int64_t power, int parent);
  int vip_figure(std::int64_t vipLevel, int parent);
  void partner_entry(int parent, std::int64_t id, std::int64_t level, double x, double y);

  Logic& L;
  std::optional<int> root_;
  int kind_ = 0;
  std::optional<std::int64_t> char_id_;
  CharScreenObjects ui_;
};

}  // namespace qm
