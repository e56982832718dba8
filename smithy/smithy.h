// The smithy: one full-screen window of five tabs over the player's equipment and gems (1
// strengthen, 2 inlay, 3 wash, 4 reiki, 5 convert), the strengthen cost and main icon 16 that
// counts the worn pieces the money can strengthen. The server decides every outcome; each tab
// sends its request and redraws from the bag's copy, the details cache and the character
// record, which the server's pushes have changed before the result arrives.
//
// Slots it fills: the mount screens' selection effect (QMShowSmithyCheckSelcetBoxEffect), the
// bag's strengthen-badge recount (mainUIFlagEquipStrengthenMoneySP) and reiki bonus
// (getReikiData_Value), the character record's money and level notices
// (QMGetEquipStrengthenCount, QMCharUpLevelGetSynthesisCont).
// Slots it asks for: none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "items/bag_records.h"
#include "smithy/smithy_data.h"
#include "smithy/synthesis.h"

namespace qm {

class Logic;

inline constexpr int kRouterOpenSmithy = 407;
inline constexpr int kMainIconStrengthen = 16;
inline constexpr int kFuncStrengthen = 5;
inline constexpr int kFuncMosaic = 26;
inline constexpr int kFuncBaptize = 25;
inline constexpr int kFuncReiki = 33;
inline constexpr int kFuncConvert = 27;
inline constexpr int kStrengthenSound = 6;

// An entry of a smithy grid: a piece (it has a piece id) or a stack.
struct GridEntry {
  std::int64_t id = -1;
  std::optional<std::int64_t> dId;
  std::int64_t bind = -1;
  int ifwear = 0;
  std::int64_t count = 0;
  int pageId = 0, pageIndex = 0;
  bool piece() const { return dId.has_value(); }
};

struct CellRecord {
  int object = 0;
  GridEntry info;
};

struct SmithyLogicNo {
  int nowLabel = 1;
  std::int64_t cost = 0;
  bool ifOpen = false;
  struct Label {
    int id = 0;
    bool isOpen = false;
  };
  std::vector<Label> labelState;
};

struct SmithyObject {
  int scene = 0, nowScene = 0, closeBtv = 0;
  // When the root was built, in the order the smithy's and synthesis's windows are built.
  std::uint64_t built = 0;
  struct Tab {
    int object = 0, index = 0;
  };
  std::vector<Tab> LabelBtv;
  int money = 0, diamond = 0, cost = 0, selectBox = 0;
};

// A grid on a tab: its cells in page order, its page view, its cell records.
struct SmithyGrid {
  std::vector<int> cells;
  int view = 0;
  std::vector<CellRecord> list;
  const GridEntry* entry_of(int object) const;
};

// ---- Tab 1 --------------------------------------------------------------------------------
struct StrengthenPiece {
  std::int64_t dId = -1, id = -1, level = 0, maxlevel = 0, cost = 0;
  std::string name;
  struct Attr {
    int typeId;
    std::string TypeName;
    double BasicValue, UpValue;
  };
  std::vector<Attr> arr;
};
struct SmithyStrengthenNo {
  std::vector<GridEntry> bagList;
  bool isOpen = false;
  std::optional<StrengthenPiece> selectEquip;
  std::optional<GridEntry> selectItem;
  int count = 1;
  bool isUseItem = false;
};
struct SmithyStrengthenUIObj {
  int scene = 0, pScene = 0, equipBox = 0, itemBox = 0, strengthenBtv = 0, probabilityBar = 0,
      probabilityLabel = 0;
  SmithyGrid grid;
  std::vector<int> equipInfo, itemInfo;
};

// ---- Tab 2 --------------------------------------------------------------------------------
struct MosaicPiece {
  std::int64_t dId = -1, id = -1;
  bool gemflag = false;
  std::string name;
  struct Socket {
    std::int64_t id = -1;
    std::int64_t removeCost = 0;
  };
  std::vector<Socket> gem;
  std::int64_t cost = 0;
};
struct SmithyMosaicNo {
  std::vector<GridEntry> bagList;
  bool isOpen = false;
  std::optional<MosaicPiece> selectEquip;
  int count = 1;
  std::optional<MosaicPiece::Socket> removeGem;
  std::optional<GridEntry> clickItem;
};
struct SmithyMosaicObj {
  int scene = 0, pScene = 0, equipBox = 0, removeBtv = 0, removeAllBtv = 0, tip = 0, gemEffect = 0;
  int tipMosaicBtv = 0;  // the tip's mosaic button, a guide target
  std::vector<int> socketBox;
  SmithyGrid grid;
  std::vector<int> drawn;
  std::vector<std::pair<int, MosaicPiece::Socket>> gemButtons;
};

// ---- Tab 3 --------------------------------------------------------------------------------
struct WashAttr {
  std::int64_t typeId = 0;
  std::string type;
  double value = 0;
  std::int64_t star = 0;
  bool isLock = false;
};
struct BaptizePiece {
  std::int64_t dId = -1, id = -1, quality = 0, uselevel = 0;
  std::vector<WashAttr> oldArr, newArr;
  std::string name;
  WashMaterial material;
};
struct SmithyBaptizeNo {
  std::vector<GridEntry> bagList;
  bool isOpen = false;
  int count = 1;
  struct NewArr {
    std::int64_t dId;
    std::vector<WashAttr> newArr;
  };
  std::vector<NewArr> arrList;
  std::optional<BaptizePiece> selectEquip;
  std::int64_t myMaterialCount = 0;
};
struct SmithyBaptizeObj {
  int scene = 0, pScene = 0, equipBox = 0, materialBox = 0, washBtv = 0, replaceBtv = 0,
      lockBtv = 0, lockBox = 0, lockOk = 0, lockClose = 0;
  SmithyGrid grid;
  std::vector<int> drawn;
  std::vector<int> lockRows;  // tick box per current attribute
  std::vector<bool> ticks;    // the lock box's ticks, by row
};

// ---- Tab 4 --------------------------------------------------------------------------------
struct QMReikLogicNo {
  bool isOpen = false;
  std::int64_t level = 0, maxLevel = 0, nowExp = 0, maxExp = 0, ItemId = 0;
  std::string ItemName, pic;
  std::int64_t ItemCount = 0, SendCount = 0, changeCount = 0;
  double nowvalue = 0, nextvalue = 0;
  std::int64_t allCost = 0;
  bool shown = false;  // the state has arrived and the screen was refreshed once
};
struct QMReikiSceneObjeId {
  int scene = 0, expBar = 0, expTTF = 0, lvTTF = 0, itemBox = 0, itemCount = 0, sendTTF = 0,
      nowvalueTTF = 0, nextvalueTTF = 0, popBox = 0, dealBtv = 0, changeBtv = 0, editBox = 0,
      maxMark = 0, itemIcon = 0;
};

// ---- Tab 5 --------------------------------------------------------------------------------
struct ConvertProduct {
  std::int64_t id = -1;
  std::string name, picId;
  int quality = 1, kind = 0;
};
struct ConvertGem {
  std::int64_t id = -1, count = 0, bind = -1;
  std::string name, picId;
  int quality = 1, kind = 0;
  std::int64_t tranformCost = 0;
  std::vector<ConvertProduct> tranformList;
};
struct SmithyConvertNo {
  std::vector<GridEntry> bagList;
  bool isOpen = false;
  int pageCount = 1;
  std::int64_t count = 1;
  std::optional<ConvertGem> selectGem;
  std::optional<ConvertProduct> productGem;
};
struct SmithyConvertUIObj {
  int scene = 0, pScene = 0, gemBox = 0, minusBtv = 0, addBtv = 0, convertBtv = 0, gemPic = 0,
      productGemEffBox = 0;
  std::vector<int> targetBox;
  std::vector<std::pair<int, ConvertProduct>> pGemInfo;
  std::vector<int> drawn;
  SmithyGrid grid;
};

class Smithy {
 public:
  explicit Smithy(Logic& logic);
  // Declares the equipment and reiki messages, registers their handlers, the screens' handler
  // names, the router entry, the feature-open and bag listeners, and fills the slots above.
  void init();

  // ---- Texts and costs ----------------------------------------------------------------------
  std::string str(int n) const;
  std::int64_t GetStrengthMoney(std::int64_t dId) const;

  // ---- Frame --------------------------------------------------------------------------------
  void QMCreateSmithyScene(bool ifExist, int tab);
  void clickSmithySceneButton(int buttonId);
  void QMEditSmithyScene(int nodeId);
  void QMshowSimthyLabelButton(std::optional<int> functionId);
  void drawSmithyMoneyAndDiamond(bool ifCreate);
  void QMShowSmithyCost(bool ifCreate);
  int smithyCreateScene(int root, const std::string& destructor);
  SmithyGrid smithyCreateScroll(int tabNode, int pages);
  void smithySceneClearGaid(SmithyGrid& grid);
  void smithySceneEquipWearFlag(int icon, int ifwear);
  void smithySceneItemCountFlag(int icon, std::int64_t count);
  int QMShowSmithyCheckSelcetBoxEffect(int target, int old);
  static int QMGetBagPageCount(std::vector<GridEntry>& list);
  static const GridEntry* QMgetGridItem(const std::vector<GridEntry>& list, int pageId,
                                        int pageIndex);
  // The list builders of the tabs, from the bag's copy.
  std::vector<GridEntry> GetWearEquip() const;
  std::vector<GridEntry> GetBagEquip() const;
  std::vector<GridEntry> GetXinYun() const;
  std::vector<GridEntry> GetGem() const;
  std::vector<GridEntry> GetBaptizeStone() const;
  std::vector<GridEntry> GetStrengthenBag() const;
  std::vector<GridEntry> GetMosaicBag(bool gemsFirst) const;
  std::vector<GridEntry> GetBaptizeBag(std::int64_t* stones) const;

  // ---- Badge --------------------------------------------------------------------------------
  void QMGetEquipStrengthenCount(std::int64_t money);
  void QMGetEquipStrengthenCountOpenState(std::optional<int> functionId);
  void mainUIFlagEquipStrengthenMoneySP(std::optional<std::int64_t> pieceId);
  std::vector<std::int64_t> EquipStrengthenCostMoney;

  // ---- Tab 1 --------------------------------------------------------------------------------
  void strengthen_create(int root);
  int Probability() const;
  void sStrengthen();
  void rStrengthen(Message& m);

  // ---- Tab 2 --------------------------------------------------------------------------------
  void mosaic_create(int root);
  void sMosaic(std::int64_t equipId, std::int64_t gemId, std::int64_t bind);
  void rMosaic(Message& m);
  void rRemoveGem(Message& m);
  void rRemoveAllGem(Message& m);

  // ---- Tab 3 --------------------------------------------------------------------------------
  void baptize_create(int root);
  std::string lock_text() const;
  void rGetArr(Message& m);
  void rBaptize(Message& m);
  void rReplace(Message& m);
  static std::vector<WashAttr> parse_attrs(const std::string& text,
                                           const std::function<std::string(std::int64_t)>& name);

  // ---- Tab 4 --------------------------------------------------------------------------------
  void reiki_create(int root);
  void enterReiki(Message& m);
  void reiki(Message& m);
  void reiki_forecast();
  void setCount(int editBox);

  // ---- Tab 5 --------------------------------------------------------------------------------
  void convert_create(int root);
  void rConvert(Message& m);

  Synthesis synthesis;  // the recipes' makeable counts and main icons 21 to 25
  // The smithy's and synthesis's windows built so far: the later of two standing is over the
  // other.
  std::uint64_t windows_built = 0;

  SmithyLogicNo logicNo;
  SmithyObject obj;
  SmithyStrengthenNo strengthenNo;
  SmithyStrengthenUIObj strengthenObj;
  SmithyMosaicNo mosaicNo;
  SmithyMosaicObj mosaicObj;
  SmithyBaptizeNo baptizeNo;
  SmithyBaptizeObj baptizeObj;
  QMReikLogicNo reikiNo;
  QMReikiSceneObjeId reikiObj;
  SmithyConvertNo convertNo;
  SmithyConvertUIObj convertObj;

 private:
  // Unbinds the guide's targets of the window's objects: the window closes or is built anew.
  void unbind_guide_targets();
  void register_handlers();
  void send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields);
  void stop_busy();
  void toast(int n, int kind);
  std::string fmt_int(int n, std::int64_t v) const;
  void draw_grid(SmithyGrid& grid, const std::vector<GridEntry>& list, const std::string& prefix,
                 bool pieceTarget, bool stackTargets);
  int icon_button(std::int64_t itemId, int parent, const std::string& handler, double x, double y);
  void log(const std::string& line) const;

  // Tab 1
  void strengthen_choose_piece(std::int64_t dId);
  void strengthen_show();
  void strengthen_touch_list(int icon, bool tip);
  void strengthen_over();
  // Tab 2
  void mosaic_choose_piece(std::int64_t dId, int cell, bool tip);
  std::optional<MosaicPiece> mosaic_piece(std::int64_t dId) const;
  void mosaic_show();
  void mosaic_fill(bool gemsFirst);
  void mosaic_refresh(bool removal);
  void gems_removed(Message& m, int second_failure_text);
  // Tab 3
  std::optional<BaptizePiece> baptize_piece(std::int64_t dId) const;
  void baptize_choose(std::int64_t dId, int cell, bool tip);
  void baptize_show();
  void baptize_lock_box();
  void baptize_lock_close();
  // Tab 4
  void reiki_refresh(bool first);
  // Tab 5
  void convert_choose(const GridEntry& e, int cell, bool tip);
  void convert_show();
  void convert_fill();
  void convert_drop_choice();

  Logic& L;
};

}  // namespace qm
