// The dungeons: the dungeon messages and the answers the host's dungeon chooser asks for by
// fixed name, the dungeon map of pages with its stars, task mark and area rewards, the choice
// box with its stamina check, the result screen with its star grade and card flips, the sweep
// of a passed dungeon with its run panels and totals, the raiding menu that stands in for the
// main screen's bottom bar, and the quick building functions the sweep is made with. The
// server decides every outcome; the dungeons ask and show.
//
// Slots it asks for (the defaults keep the dungeons working alone):
//   GetNameFromType     the name of a currency by reward type code (the arena's): ""
//   share_des           the dungeon share text with one "%s" for the grade name: ""
//   openExecutiveShare  shares a text: nothing
// Slots it fills: the scene's SendFBScore, the guide's QMDupRaidRemove, the character record's
// QMDupRaidUpdateCostInfo, and the router's types 114 and 117.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeons/rewards.h"
#include "host/message.h"
#include "host/value.h"
#include "model/dungeon_table.h"
#include "runtime/slot.h"

namespace qm {

class Logic;
struct CharData;

inline constexpr int kDungeonEnterVp = 20;
inline constexpr int kSmallVpPill = 31230;
inline constexpr int kBigVpPill = 31231;
inline constexpr int kFunctionOpenSweep = 43;

struct DungeonNeighbours {
  Slot<std::string(std::int64_t type)> GetNameFromType{"GetNameFromType"};
  Slot<std::string()> share_des{"share_des"};
  Slot<void(int shareType, int value, const std::string& text)> openExecutiveShare{
      "openExecutiveShare"};
};

// A score row as the map keeps it: dungeon id, stars, passed, area reward taken, as texts.
struct ScoreRow {
  std::string id, stars, passed, taken;
  std::int64_t dungeon() const;
  int star_count() const;
  bool operator==(const ScoreRow&) const = default;
};

// A point of the quick builders: a position measured down from the top of 768, or an anchor.
struct QMPoint {
  double x = 0, y = 0;
};

class Dungeons {
 public:
  explicit Dungeons(Logic& logic) : L(logic) {}
  // Declares the messages, registers their handlers, the fixed names the host calls, the
  // router types and the slots it fills.
  void init();

  DungeonNeighbours neighbours;

  // ---- Senders -------------------------------------------------------------------------------
  void MsgClickEnterFb(std::int64_t dungeonId);
  void MsgClickQuitFb(std::int64_t dungeonId);
  void MsgClickSelReward(std::int64_t dungeonId, std::int64_t order);
  void DuplicateArenaReward(std::int64_t dungeonId, int buttonId);
  void SendFBScore();

  // ---- Answers for the host ------------------------------------------------------------------
  void MsgCheckFBData(std::int64_t firstId, std::int64_t lastId);
  void IniFbData();
  std::string GetFBNameFromID(std::int64_t id) const;
  int QMDuplicateGetVipSoon() const;
  double QMDuplicateGetVipExpAdd() const;

  // ---- The dungeon map -----------------------------------------------------------------------
  std::vector<ScoreRow> SingleDataEx;
  struct MapState {
    std::optional<int> root, view, left, right;
    std::optional<int> guidedIcon;  // the guide's target among the dungeon icons
    std::int64_t level = 0;
    int group = 0;
    int opening = 1;
    int pages = 1;  // the page of the current dungeon
    std::int64_t current = 0;
    std::uint64_t built = 0;  // the pages built, a bit each from page 1
  } map;
  // The rows of the score list being read, kept with their room for the next.
  std::vector<ScoreRow> rows_;
  std::string icon_;  // an icon's path being made, its room kept from one icon to the next
  Value scoreArg_;    // the score list handed to the map's opener, its room kept
  void QMJumpToDuplicate(std::string_view scorelist);
  // Whether the standing map is the one this score list would build: its rows the same, read
  // in place, the character's level the same and no task's dungeon waiting to be marked.
  bool map_shows(std::string_view scorelist) const;
  void QMPageDeltgate(int view, int page);
  void QMHandleDupPageInfoEx();
  void QMClickDuplicateSceneCloseButton();
  void QMQuitDupScene();
  const ScoreRow* score_row(std::int64_t dungeonId) const;
  // The area reward buttons shown, by the dungeon whose reward they claim; and the claims
  // waiting for their reply.
  std::map<std::int64_t, int> areaButtons;
  std::deque<std::int64_t> claims;

  // ---- The choice box ------------------------------------------------------------------------
  struct ChoiceBox {
    std::optional<int> root, enter, sweep, close;
    std::int64_t dungeonId = 0;
  } choice;
  void QMClickDuplicate(int iconId);
  void QMMsgOnClickDupEnter();
  void QMMsgOnClickDupSaodang();
  void QMMsgOnClickCloseMsg();
  bool CheckVP();
  // The open stamina question and its tag (the host frees the box before its answer runs).
  std::pair<int, int> question{0, 0};
  void QMDuplicateMsgBoxHandler(int box, int button);

  // ---- The result ----------------------------------------------------------------------------
  struct DupResult {
    std::int64_t exp = 0, yueli = -1, round = 0;
    int star = 0;
    std::deque<CardReward> data;  // card rewards waiting for their card
    std::optional<int> key;       // the pop-up queue entry
  } result;
  struct ResultState {
    std::deque<std::vector<std::string>> notBelongReward;
    std::array<bool, 6> hasTouch{};
    std::deque<int> rewardBtnID;  // turned cards waiting for their reply, oldest first
    int turnsLeft = 0, turnsMade = 0, starsLeft = 0, star = 0;
    bool cardPanel = false;
    std::optional<int> root, content, left, right, assess, banner, number, leave, countdown;
    std::array<int, 6> cards{};
  } rs;
  // Score replies that came while a result screen was shown, waiting for it to go.
  std::deque<Message> waitingResults;
  bool result_open() const { return rs.content.has_value(); }
  void ShowDupResult(std::optional<int> closekey, const Message* prot);
  void StartStarScale();
  void updateStarScale();
  void MsgOnClickOK();
  void MsgOnClickResultCard(int card);
  void MsgGetCardTimeOut();
  void MsgLeaveDup();
  void showDupReward(int card);
  void showNotBelongYouReward(int card);
  void RewardDestructor();
  std::string getRoundMsg(std::int64_t rounds, int stars) const;
  std::string fiveStarNeedPower() const;
  // Whether a result opened at this server time shows the promotion portrait (before the coin).
  bool promotion_period(std::int64_t serverTime) const;

  // ---- The sweep -----------------------------------------------------------------------------
  struct DupRaidData {
    std::int64_t dupId = 0, currentExp = 0, rewardsCount = 0;
    std::int64_t itemSmallVPCount = 0, itemBigVPCount = 0;
  } dupRaidData;
  RewardList dupRaidRewardsTab;
  struct RaidIds {
    std::optional<int> root, list, content, exp;
    std::array<std::optional<int>, 3> vpRows{}, moneyRows{};
    std::array<std::optional<int>, 4> buttons{};
    double contentHeight = 0;
  } raid;
  std::optional<int> raidingMenu;
  void QMDupRaidCreate(std::int64_t dupId);
  void QMDupRaidRemove();
  void QMDupRaidDestructor();
  void QMDupRaidSelectButtonHandler(int buttonId);
  void QMDupRaidTryToRaid(int which);
  void QMDupRaidMsgBoxHandler(int box, int button);
  void QMDupRaidUpdateCostInfo(std::int64_t vp, std::int64_t money);
  void QMDupRaidUpdateItemCount();
  int QMDupRaidCreateRewardInfoWithRewardString(std::int64_t raidTimes, const std::string& itemStr,
                                                int raidModule);
  int QMDupRaidCreateRewardInfo(const RewardList& merged, std::int64_t number, int raidModule);
  void QMDupRaidAddDetailInfoToSlider(int panel);
  std::string QMDupRaidInitRewardInfo() const;
  void QMTowerRaidingMenuCreate();
  void QMTowerRaidingMenuRemove();
  void QMTowerRaidingMenuShow();
  void QMTowerRaidingMenuHide();
  void QMTowerRaidingMenuButtonHandler(int buttonId);
  bool raid_open() const { return raid.root.has_value(); }

  // ---- Quick builders ------------------------------------------------------------------------
  int QMQuickCreateSprite(std::optional<int> node, const std::string& fileName, QMPoint postion,
                          std::optional<QMPoint> anchor = std::nullopt);
  int QMQuickCreateButton(std::optional<int> node, const std::string& fileFmt, int frameCount,
                          std::optional<int> tag, const std::string& selector, QMPoint postion,
                          std::optional<QMPoint> anchor = std::nullopt);
  static std::string QMGetStringByValue(std::int64_t value);

 private:
  void register_handlers();
  void fill_slots();
  void on_enter(Message& m);
  void on_quit(Message& m);
  Field scorelist_{"scorelist"};
  void on_query(Message& m);
  void on_sel_reward(Message& m);
  void on_again(Message& m);
  void on_pass_reward(Message& m);
  void on_score(Message& m);
  void on_raid(Message& m);
  void build_map();
  void set_arrows();
  void build_page(int page);
  void create_reward();
  void card_face(int card, const CardReward& r, bool mine);
  void turn_card(int card);
  void no_turn_left();
  void colour_costs(std::int64_t vp, std::int64_t money);
  void queue_score(const Message& m);
  int label(int parent, const std::string& text, double x, double y, int colour = 0xFFFFFF,
            double size = 20, double ax = 0.5);
  Logic& L;
};

}  // namespace qm
