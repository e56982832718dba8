// Destiny orbs: divination on the board of twelve orbs, the orb pop-up box, the orb bag with
// its 20 cells and the 8 worn slots, and the points exchange. The server decides every draw,
// move and charge; these screens send the player's requests, keep what the replies report in
// the state record `destinyDivine` and redraw.
//
// Slots it asks for (filled by their owners once built; the defaults keep the screens working):
//   destinybag                  the open rows of orb bag cells of a VIP level (the VIP table
//                               of the shops): 2 at level 0, 3 at 1, 4 at 2, 5 above; none
//                               beyond level 9
// It fills the main screen's MsgClientClickUIDivineButton and the router types 501-503.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "growth/destiny_data.h"
#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

inline constexpr int kRouterOpenDestiny = 501;
inline constexpr int kRouterOpenQuailty = 502;
inline constexpr int kRouterOpenDestinyRedeem = 503;
inline constexpr int guideModuleDivine = 8;
inline constexpr int guideModuleDivineBag = 9;
inline constexpr const char* kDestinySheet = "uitexture/destiny/destiny.plist";
inline constexpr const char* kRedeemSheet = "uitexture/shopSenceRes.plist";

struct DestinyDivine {
  std::optional<std::int64_t> divEnergy, divPoints, divQuality, divGridMax;
  int divLuckballNumber = 0;
  std::optional<std::int64_t> divCoins;
  const std::map<int, DivineRow>* divQualityInfo = nullptr;
  const std::map<int, DestinyRow>* divLuckballInfo = nullptr;
  std::vector<std::string> divLuckball;  // orb ids by board position
  std::vector<OrbRecord> divUnWearlb;    // bag cells
  std::vector<OrbRecord> divWearlb;      // worn slots
};

struct DivineCell {
  std::string id;
  std::string name;
  int positionId = 0;
  std::string lbpic;
  int bgid = 0, btnid = 0;
};

struct DestinyPopbox {
  int type = 0;  // 0 board, 1 worn, 2 bag
  std::int64_t lbId = 0;
  int lblv = 0;
  int positionId = 0;
  int id = 0;  // its root; 0 once closed by its close button
  std::string name, energy, desc;
  int nametext = 0, desctext = 0, energytext = 0, lvtext = 0, energyTitle = 0;
  int guided = 0;  // its pick-up or wear button, a guide target
};

struct QualityCellPlace {
  double x = 0, y = 0;
  int bg = 0;
  int lock = 0;  // -1 locked, 0 open
  int lockBtn = 0;
};

struct QualityCell {
  std::int64_t id = 0;
  std::string name;
  int positionId = 0;
  std::string lbpic;
  int lblv = 0;
  std::string lbexp;
  int lbtype = 0;  // 1 worn, 2 bag
  int btnid = 0;
};

struct MoveInfo {
  int bodyid = -1, bagid = -1, bagid2 = -1, bodyid2 = -1;
  std::optional<int> typeId;  // 1 inside the worn slots, 2 inside the bag
};

struct RedeemEntry {
  int itemid = 0, point = 0, num = 0;
  std::string pic, name, energy, desc;
  int btnid = 0;
};

struct RedeemDesc {
  int itemid = 0, btnid = 0;
  std::string name, energy, desc;
  int point = 0;
  int select = 0;
  int textpoint = 0, textname = 0, textenergy = 0, textdesc = 0;
};

struct DestinyNeighbours {
  Slot<std::optional<int>(int vipLevel)> destinybag{"destinybag",
                                                    [](int vip) -> std::optional<int> {
                                                      if (vip < 0 || vip > 9) return std::nullopt;
                                                      return vip >= 3 ? 5 : vip + 2;
                                                    }};
};

class Destiny {
 public:
  explicit Destiny(Logic& logic) : L(logic) {}
  // Declares the messages and result codes, registers the reply handlers, the handler names,
  // the router types 501-503 and the main screen's divination button.
  void init();

  DestinyNeighbours neighbours;
  const DestinyTables& tables() const { return DestinyTables::standard(); }

  // ---- Divination: requests and replies ----------------------------------------------------
  void MsgClientClickUIDivineButton();
  void MsgClientClickDivineButton();
  void MsgClientClickOnebuttonDivine();
  void MsgClientClickPickupButton(int position);
  void MsgClientClickTransformIntoEnergy(int position, std::int64_t orbId, int boxType);
  void MsgClientClickOnebuttonIntoEnergy();
  void MsgClientClickOnebuttonPickup();
  void MsgClientQualityButton();
  void MsgOnUIDivine(int fd, Message& m);
  void MsgOnDivine(int fd, Message& m);
  void MsgOnQuality(int fd, Message& m);
  void MsgOnPickup(int fd, Message& m);
  void MsgOnTransformIntoEnergy(int fd, Message& m);
  void MsgOnOnebuttonIntoEnergy(int fd, Message& m);
  void MsgOnOnebuttonPickup(int fd, Message& m);
  void MsgOnOnebuttonDivine(int fd, Message& m);
  void QMShowlb(const std::vector<std::string>& list);
  void QMShowlbQuality(const std::vector<OrbRecord>& records, int side);
  // (energy text, current energy)
  std::pair<std::string, std::int64_t> FDGetEXP(std::int64_t orbId, std::int64_t level) const;

  // ---- The board and the orb pop-up box ----------------------------------------------------
  int QMCreateDestinyInterface();
  void QMCreateDivineLB(const std::string& orbId, const std::string& name, int position,
                        const std::string& iconPath);
  void QMCleanDivineLB();
  void QMRefreshDivineData();
  void QMSetDivineLv(std::int64_t level);
  void QMDestinyDataClean();
  void QMDestinyPopbox(int boxType, std::int64_t orbId, int level, int position);
  void QMDestinyPopboxRefresh(int level);
  void QMDestinyCloseBtn();
  void QMDestinyOneButtonEnergy();
  void QMDivineLBBtn(int buttonId);
  void QMDestinyPopboxCloseBtn();
  void QMDestinyScriptDestructor();
  void MsgClientClickClosedestiny();
  void MsgClientClickClosepbone(int screenType);
  std::string QMGetEnergy() const;
  void close_popbox();  // deletes the box and empties its record

  // ---- The orb bag and the worn orbs -------------------------------------------------------
  int QMCreateQualityInterface();
  std::optional<int> QMCreateQualityLB(int seat, std::int64_t orbId, int level,
                                       const std::string& exp, int side, const std::string& name,
                                       const std::string& icon);
  void QMCleanQualityLB(int side);
  void QMRefreshQualityData();
  void MsgClientClickUpgrade(int seat, int side);
  void MsgClientClickUselb(int seat, int side);
  void MsgOnUpgrade(int fd, Message& m);
  void MsgOnUselb(int fd, Message& m);
  void QMQualityClick(int cellId);
  void QMQualityMove1(int cellId, int targetId);
  void QMQualityMove2(int cellId, int targetId);
  void QMMove_C2S(int bodySeat, int bagSeat);
  void QMMove2_C2S(int typeId, int first, int second);
  void QMMove_S2C(int fd, Message& m);
  void QMMove2_S2C(int fd, Message& m);
  void QMDestinyClickUnopenLeft(int lockId);
  void QMDestinyClickUnopenRight(int lockId);
  void QMQualityCloseBtn();
  void QMDestinyClickRedeem();
  void MsgClientClickBackDestiny();
  void QMQualityScriptDestructor();
  void QMQualityDataClena();
  void MsgClientClickClosequality();
  void QMGetPPid(int id) { ppId = id; }

  // ---- The points exchange -----------------------------------------------------------------
  void QMDestinyRedeem();
  void QMRedeemChange(int buttonId);
  void QMRedeemClickRedeem();
  void QMRedeemClickRedeemOk();
  void QMRedeemClickCancel();
  void QMRedeemClickClose();
  void QMDestinyRedeemScriptDestructor();
  void QMExchaneShowScene(int orbId);
  void _click_exchange_closeScene();
  void _click_exchange_add_btv();
  void _click_exchange_minus_btv();
  void _click_exchange_max_btv();
  void _click_exchange_exchange_btv();
  // False when a purchase is still waiting for its reply: nothing is sent then.
  bool _MsgSendToRedeem(int orbId, int count);
  void _MsgReceiveToRedeem(int fd, Message& m);
  std::string QMRedeemGetName(std::int64_t id) const;
  std::string QMRedeemGetIcon(std::int64_t id) const;
  int QMRedeemGetPoint(std::int64_t id) const;
  int QMRedeemGetNum(std::int64_t id) const;

  // ---- Sprite sheets held per owner -------------------------------------------------------
  // A sheet is loaded with its first holder and unloaded only when its last holder lets go,
  // so one screen's release never takes the frames another screen still shows.
  void hold_sheet(const std::string& plist, const std::string& owner);
  void release_sheet(const std::string& plist, const std::string& owner);

  // ---- State -------------------------------------------------------------------------------
  DestinyDivine destinyDivine;
  int luckballTpye = 0;
  int destinyInterfaceObjectId = 0;  // 0: none
  int qualityInterfaceObjectId = 0;

  int divineInterface = 0;
  std::vector<DivineCell> divineLuckballList;
  struct DataSlot {
    int bgid = 0, text = 0;
  };
  std::array<DataSlot, 5> divineData{};  // slots 1-5 at 0-4
  std::array<int, 5> divineLv{};         // the star pictures
  std::optional<DestinyPopbox> destinyPopbox;
  struct BoardButtons {
    int quality = 0, energy = 0, onekey = 0, divine = 0, close = 0;
  } boardButtons;

  std::array<QualityCellPlace, 20> qualityLeft{};
  std::array<QualityCellPlace, 8> qualityRight{};
  std::vector<QualityCell> qualityLeftList, qualityRightList;
  std::optional<MoveInfo> _moveInfo;
  int upgradeSeatId = 0, upgradeType = -1;
  std::array<int, 3> qualityData{};
  int qualityInterface = 0;
  std::optional<int> ppId;
  struct BagButtons {
    int close = 0, redeem = 0, back = 0;
  } bagButtons;

  std::vector<RedeemEntry> redeemData;
  RedeemDesc redeemDesc;
  std::optional<std::int64_t> totalPoint;
  int destinyRedeemId = 0;
  int redeemPopbox = 0;
  std::optional<int> redeemPages;
  int redeemScroll = 0;
  struct RedeemButtons {
    int close = 0, redeem = 0, ok = 0, cancel = 0;
  } redeemButtons;
  struct ExchangeObjects {
    int qualityId = 0, sceneId = 0, sell = 0, sendcount = 0, needpointId = 0;
    int close = 0, add = 0, minus = 0, max = 0;
  } Redeem_Exchange_objectId;
  struct QualityInfo {
    int sendcount = 1;
    int singlepoint = 0;
    std::int64_t count = 0;
  } qualityInfo;
  // The purchase sent and not yet answered.
  struct PendingRedeem {
    int orb = 0, count = 0;
  };
  std::optional<PendingRedeem> redeemPending;

  // The texts of the screens, localised.
  std::string qualityText(int key) const;
  std::string redeemText(int key) const;

 private:
  void register_handlers();
  void request(int id, std::initializer_list<std::pair<std::string_view, Value>> fields);
  void fail(std::int64_t result);
  void take_board(const std::string& text);
  void redraw_board();
  void stop_busy();
  std::vector<OrbRecord> records(const std::string& text) const;
  QualityCell* cell_at(int side, int seat);
  QualityCell* cell_of(int cellId, int* side);
  void delete_cell(int side, int seat);
  void QMQualityButton(int root);
  void QMCreateQualityInterfaceElement(int root);
  void QMShowQualityData(int root);
  void QMMoveHandle();
  void QMMoveHandle2();
  void QMRedeemShow2();
  void QMRedeemCreateList();
  void QMRedeemShow();
  void QMRedeemButton();
  void QMRedeemCleanData();
  void redeem_rewrite_picker();
  void attach_effects(int sprite, std::int64_t orbId);
  std::int64_t char_money() const;
  std::int64_t char_diamond() const;

  Logic& L;
  std::map<std::string, std::set<std::string>> sheetHolders_;
};

}  // namespace qm
