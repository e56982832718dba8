// Synthesis' recipes as the player sees them: which recipes are listed for the character's
// class and level, how often each can be made from what the bag and the worn pieces hold, and
// main icons 21 (all) and 22 to 25 (one per tab) that count it. The counts are the client's
// estimate for display; the server decides every make.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;

inline constexpr int kFuncSynthesis = 6;
inline constexpr int kFuncAdvance = 35;
inline constexpr int kMainIconSynthesis = 21;  // then 22 to 25 for tabs 1 to 4

struct MaterialLine {
  std::int64_t id = 0, needCount = 0, count = 0;
};
struct RecipeRecord {
  int index = 0, fatherNode = 0;
  std::int64_t cost = 0, targetId = 0;
  std::vector<MaterialLine> material;
  std::int64_t count = 0;
};
struct RecipeGroup {
  int fatherNode = 0;
  bool isOpen = false;
  std::vector<RecipeRecord> list;  // by recipe index
};
using SynthesisLists = std::map<int, std::vector<RecipeGroup>>;

inline constexpr int kRouterOpenSynthesis = 408;

// The synthesis screen's state, kept between openings.
struct SynthesisLogicNo {
  int nowLabel = 1;
  std::vector<RecipeGroup> list;  // the current tab's groups in display order
  int menumOpenIdex = 0;          // position in list of the open group, from 1
  std::optional<RecipeRecord> checkInfo;
  std::int64_t cost = 0, sendCount = 0, maxCount = 0;
  double slideStartY = 0;
  bool ifOpen = false;
  struct Label {
    int id = 0;
    bool isOpen = false;
  };
  std::vector<Label> labelState;
};

struct SynthesisObject {
  int scene = 0, closeBtv = 0;
  // When the root was built, in the order the smithy's and synthesis's windows are built.
  std::uint64_t built = 0;
  struct Tab {
    int object = 0, tab = 0;
  };
  std::vector<Tab> LabelBtv;
  int scroll = 0;
  std::vector<std::pair<int, int>> scrollIconsFather;  // {header, position in list from 1}
  std::vector<std::pair<int, RecipeRecord>> scrollIcons;
  int productBox = 0, productIcon = 0;
  std::vector<int> part;
  int materialScroll = 0;
  std::vector<std::pair<int, MaterialLine>> materialBtv;
  int money = 0, diamond = 0, cost = 0, makeBtv = 0, makeSoonBtv = 0, addBtv = 0, minusBtv = 0,
      sendCount = 0, helpDesc = 0;
};

class Synthesis {
 public:
  explicit Synthesis(Logic& logic) : L(logic) {}
  // Registers the bag, feature-open and login listeners, the level-change slot and 2455.
  void init();

  // The available recipes by tab, at the record's level or the level given.
  std::map<int, std::vector<int>> loadAppear(std::optional<std::int64_t> level = {}) const;
  // Fresh lists; without flag the badges are counted again too.
  SynthesisLists loadMaterial(bool flag = false);
  // The recipe's material lines and its makeable count; none for an index without a row.
  std::optional<std::pair<std::vector<MaterialLine>, std::int64_t>> getMaterial(int index) const;
  std::int64_t getMaterialCount(std::int64_t id) const;
  void getMakeCount(const SynthesisLists& lists);
  void QMDealGetItemComposeCountPS(std::int64_t suit, std::int64_t gem, std::int64_t item,
                                   std::int64_t advance);
  void QMDealGetItemComposeCountPSOpenState(std::optional<int> functionId);
  void QMCharUpLevelGetSynthesisCont(std::int64_t newLevel);
  // The badge recount: one pass over the bag and one over the recipes, without allocation once
  // the bag has been seen at its size.
  void recount(std::optional<std::int64_t> level = {});

  // Accessors of the recipes; an index without a row is logged and gives nothing.
  std::optional<std::int64_t> getSynthesisDataCost(std::int64_t index) const;
  std::optional<std::int64_t> getSynthesisDataProduct(std::int64_t index) const;
  std::optional<int> getSynthesisDataType(std::int64_t index) const;
  std::string getSynthesisDataFatherDesc(std::int64_t key) const;

  // ---- The screen -----------------------------------------------------------------------
  std::string str(int n) const;
  void QMSynthesisShowScene(bool ifExist, int tab);
  void QMshowSynthesisLabelButtons(std::optional<int> functionId);
  void uiClickSynthesisLabelButton(int buttonId);
  void QMEditSynthesisScene(int nodeId);
  void qmSysthesisDealList(bool flag);
  void QMShowSynthesisList(bool isSwitch);
  void dealWithSynthesisMenuButtonFather(int buttonId);
  void dealWithSynthesisMenuButton(int buttonId);
  void QMDealWithSelectSynthesis();
  std::int64_t getSelectInfoSendCount() const;
  void uiChangeMenuState();
  void QMShowSelectInfo();
  void setSendCountAndButtonState();
  void QMSynthesisShowMakeCost();
  void drawSynthesisMoneyAndDiamond(bool ifCreate);
  void synthesisSceneClickCreateTips(int buttonId);

  // ---- Make and quick-make --------------------------------------------------------------
  void synthesisLogicClickMakeButton();
  void sendMessageToMakeItems(int tab, std::optional<int> index, std::optional<std::int64_t> count);
  void receiveMessageToMakeItems_1(Message& m);
  void dealWithSynthesisInstantMakeButton();
  void determineSynthesisInstantMakeMsgBox(int result);
  void sendMessageToImmediateMakeItems_2(int index, std::int64_t count);
  void receiveMessageToImmediateMakeItems_2(Message& m);
  void QMDealWithReceiveMakeOver();
  void receiveMessageEnterSynthesisScene(Message& m);
  std::vector<RecipeGroup> dealWithSynthesisList(const std::string& info) const;

  SynthesisLogicNo logicNo;
  SynthesisObject obj;

 private:
  void screen_init();
  void reply(std::int64_t result, bool quick);
  void sort_groups(std::vector<RecipeGroup>& groups) const;
  bool available(int occupation, int appear, std::int64_t classId, std::int64_t level) const;
  // What the player owns of every id, summed: bag stacks, bag pieces and worn pieces.
  void take_stock();
  std::int64_t owned(std::int64_t id) const;

  Logic& L;
  std::vector<std::pair<std::int64_t, std::int64_t>> stock_;  // sorted by id, one entry per id
};

}  // namespace qm
