// The chest lottery: the other players' prizes asked each time it opens (30009 -> 30010), the
// openings of a chest once or fifty times (30011 -> 30012), whose prizes go to the prize
// warehouse; the card-turning messages are declared only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Logic;
class Message;

struct LotteryPrize {
  std::int64_t id = 0;  // an item, or a currency's reward type code (0 or below)
  std::int64_t count = 0;
  bool announced = false;
};
struct OtherPrize {
  std::string name;
  std::int64_t itemId = 0;
  std::int64_t count = 0;
};

std::vector<LotteryPrize> parse_prizes(const std::string& rewardStr);
std::vector<OtherPrize> parse_other_prizes(const std::string& otherStr);

class Lottery {
 public:
  explicit Lottery(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();

  void QMLotterySceneCreate();
  // Shows the lottery again when it stands hidden behind the prize warehouse.
  void QMLotteryShow();
  // chest 0 low, 1 middle, 2 high; openType 1 once, 2 fifty times. Keys are used first, else
  // diamonds; the level and the purse are checked before anything is sent.
  void open_chest(int chest, int openType);
  // The answer of the question asked before an opening for diamonds (1 OK).
  void QMLotteryMsgBoxHandler(int result);
  // The check-box gate's flag of a chest's opening mode: "QMLotteryMsgBoxKey1" to "...6".
  static std::string box_flag(int chest, int openType);
  // The chest's key, and the diamonds of one and of fifty openings without keys.
  struct ChestCost {
    int keyItem = 0;
    int diamondOne = 0, diamondFifty = 0;
  };
  static ChestCost getCostInfoByChestId(int chest);
  static int QMLotteryGetLevelByChestId(int chest);
  // Keys of the chest in the bag.
  std::int64_t QMLotteryGetKeyInfoByChestId(int chest) const;
  bool open() const { return lotteryUI != 0; }

  std::vector<LotteryPrize> lastPrizes;
  std::vector<OtherPrize> others;
  int lotteryUI = 0;

 private:
  void send_open(int chest, int openType);
  void MsgOnOtherPerson(int fd, Message& m);
  void MsgOnOpen(int fd, Message& m);
  void draw();
  int listNode_ = 0;
  // The chest and mode the standing question asks about.
  std::optional<std::pair<int, int>> asked_;
  Logic& L;
};

}  // namespace qm
