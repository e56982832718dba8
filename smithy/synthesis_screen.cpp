// The synthesis screen: four tabs of recipes in groups, the chosen recipe's product and
// materials, the count chooser, make and (on the gem tab) quick-make for diamonds. The server
// decides every make; after a success the list is rebuilt from the bag the pushes changed and
// the same recipe stays chosen while it can still be made.
#include <algorithm>
#include <sstream>
#include <vector>

#include "host/ops_growth.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "smithy/smithy.h"
#include "smithy/synthesis.h"
#include "smithy/synthesis_data.h"
#include "ui/ui.h"

namespace qm {

namespace {

struct SynthesisText {
  const char* text;
  const char* context;
};
// str addresses these by position counted from 1, and TabRow stores such numbers too, so an entry
// put in the middle shifts every number after it. str(17), for instance, is kStr[16], the success
// text.
constexpr SynthesisText kStr[21] = {
    {"宝石不足，是否花费%d灵钻购买%d个%s ?", "合成界面，提示"},
    {"万", "合成界面，钱币显示"},
    {"需求数量：", "合成界面，显示"},
    {"来源：", "合成界面，显示"},
    {"<镶嵌到装备提供更多属性>", "合成界面，显示"},
    {"<附加%d条随机属性>", "合成界面，显示"},
    {"功能还未开放", "合成界面，提示"},
    {"合成的装备会比一般副本掉落的装备属性要高，还附带套装属性。", "合成界面，下标提示"},
    {"快速合成可以补充缺少的宝石，也可以快速合成高级的宝石。", "合成界面，下标提示"},
    {"可以合成更高品质的道具，也可以合成珍稀的材料。", "合成界面，下标提示"},
    {"装备升阶可以让装备提升至传说的品质。", "合成界面，下标提示"},
    {"制造所需", "合成界面，显示"},
    {"升阶所需", "合成界面，显示"},
    {"制造数量", "合成界面，显示"},
    {"升阶数量", "合成界面，显示"},
    {"系统错误", "合成界面，返回提示"},
    {"合成成功", "合成界面，返回提示"},
    {"等级不足", "合成界面，返回提示"},
    {"材料不足", "合成界面，返回提示"},
    {"背包满了", "合成界面，返回提示"},
    {"灵钻不足", "合成界面，返回提示"},
};

// help, costCaption and countCaption are text numbers for str, not array positions. functionId
// names the feature whose open state is read for the tab when the window opens.
struct TabRow {
  int functionId, help;
  const char* box;
  int costCaption, countCaption;
};
constexpr TabRow kTabs[4] = {
    {kFuncSynthesis, 8, "public_equipbox.png", 12, 14},
    {kFuncSynthesis, 9, "public_gembox.png", 12, 14},
    {kFuncSynthesis, 10, "public_iconbox.png", 12, 14},
    {kFuncAdvance, 11, "public_equipbox.png", 13, 15},
};
constexpr const char* kSheet = "uitexture/synthesisSceneRes.plist";
constexpr int kMaxGemCount = 99;
constexpr double kRow = 57, kListTop = 592, kListH = 603;

// Fills the text's %d and %s in their order.
std::string fill(std::string s, std::initializer_list<std::string> values) {
  // Whichever marker comes first takes the next value: with the values 50, 5 and a name, the
  // purchase text's two %d and its %s are filled in that order. Surplus values are ignored, and
  // surplus markers stay in the text.
  std::size_t from = 0;
  for (const std::string& v : values) {
    std::size_t d = s.find("%d", from), t = s.find("%s", from);
    std::size_t at = std::min(d, t);
    if (at == std::string::npos) break;
    s.replace(at, 2, v);
    // Continuing after the inserted text keeps a marker inside a value from being filled as well.
    from = at + v.size();
  }
  return s;
}

// The guide's targets of the window's objects, unbound as the window closes or is built anew.
void unbind_guide_targets(GuideTargets& guide, const SynthesisObject& obj) {
  // Reads the ids from obj, so it has to run before obj is reset or its lists are cleared. Ids of
  // 0 stand for objects that were not created and are skipped.
  std::vector<int> guided = {obj.closeBtv, obj.makeBtv};
  for (const auto& t : obj.LabelBtv) guided.push_back(t.object);
  for (const auto& [header, position] : obj.scrollIconsFather) guided.push_back(header);
  for (const auto& [row, recipe] : obj.scrollIcons) guided.push_back(row);
  for (int id : guided) {
    if (id != 0) guide.QMGuideDeleteTargetWithObjId(id);
  }
}

}  // namespace

std::string Synthesis::str(int n) const {
  if (n < 1 || n > 21) return "";
  return L.NSLocalizedString(kStr[n - 1].text, kStr[n - 1].context);
}

// The names registered here are the ones given to the button and message box calls further down; a
// name changed on one side only would leave its control without a handler.
void Synthesis::screen_init() {
  auto& h = L.handlers;
  h.add("uiClickSynthesisLabelButton", [this](int id) { uiClickSynthesisLabelButton(id); });
  h.add("dealWithSynthesisMenuButtonFather",
        [this](int id) { dealWithSynthesisMenuButtonFather(id); });
  h.add("dealWithSynthesisMenuButton", [this](int id) { dealWithSynthesisMenuButton(id); });
  h.add("___synthesisSceneClickCreateTips", [this](int id) { synthesisSceneClickCreateTips(id); });
  h.add("synthesisLogicClickMakeButton", [this](int) { synthesisLogicClickMakeButton(); });
  h.add("dealWithSynthesisInstantMakeButton",
        [this](int) { dealWithSynthesisInstantMakeButton(); });
  h.add("determineSynthesisInstantMakeMsgBox",
        [this](int, int result) { determineSynthesisInstantMakeMsgBox(result); });
  h.add("QMEditSynthesisScene", [this](int id) { QMEditSynthesisScene(id); });

  for (int id : {protEquipProductSuitEx_S2C_Id, protEquipProductGemEx_S2C_Id,
                 protEquipProductItemEx_S2C_Id, protEquipProductAdvanceEx_S2C_Id}) {
    L.net.QMProtRegHandler(id, [this](int, Message& m) { receiveMessageToMakeItems_1(m); });
  }
  L.net.QMProtRegHandler(protEquipProductGemImmediateEx_S2C_Id,
                         [this](int, Message& m) { receiveMessageToImmediateMakeItems_2(m); });
  L.net.QMProtRegHandler(protEquipLoadComposeFace_S2C_Id,
                         [this](int, Message& m) { receiveMessageEnterSynthesisScene(m); });

  L.router.register_opener(kRouterOpenSynthesis, [this](std::span<const Value> a) -> Value {
    bool ifExist = !a.empty() && a[0].as_int(0) != 0;
    int tab = a.size() > 1 ? static_cast<int>(a[1].as_int(1)) : 1;
    QMSynthesisShowScene(ifExist, tab);
    return {};
  });
  L.hud.functionOpen.QMRegisterfunctionOpen("QMshowSynthesisLabelButtons",
                                            [this](int id) { QMshowSynthesisLabelButtons(id); });
}

// ---- Frame ------------------------------------------------------------------------------------

void Synthesis::QMSynthesisShowScene(bool ifExist, int tab) {
  // Everything that can refuse the opening is tested before any state changes, so a bad tab or a
  // closed feature leaves a standing window untouched.
  if (tab < 1 || tab > 4) return;
  std::vector<SynthesisLogicNo::Label> labels;
  for (const TabRow& t : kTabs) {
    labels.push_back({t.functionId, L.hud.functionOpen.QMGetFunctonOpenState(t.functionId)});
  }
  if (!labels[static_cast<std::size_t>(tab - 1)].isOpen) {
    L.ui.QMMsgTextCreateWithString(str(7), 1);
    return;
  }
  // One window at a time: an opening with one standing (from a box over it, from another
  // screen) brings the standing one to its tab; with none standing there is nothing to rebuild.
  ifExist = obj.scene != 0;
  // Standing under the smithy opened after it: the window opened comes to the top, so the
  // standing one goes and is built again over the smithy.
  Smithy& smithy = L.smithy;
  if (ifExist && smithy.obj.scene != 0 && smithy.obj.built > obj.built) {
    // The id is copied because QMEditSynthesisScene resets obj. Running that destructor by hand
    // clears obj before the new root is stored in it.
    const int standing = obj.scene;
    L.ui._uiRemoveFromParent(standing);
    QMEditSynthesisScene(standing);
    ifExist = false;
  }
  // windows_built is a counter shared with the smithy, so the larger built value belongs to the
  // window built later. A root that is reused keeps its number, since its place above or below the
  // smithy does not change.
  const std::uint64_t built = ifExist ? obj.built : ++smithy.windows_built;
  // Must follow the teardown above, which releases this same sheet through QMEditSynthesisScene.
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  logicNo.labelState = std::move(labels);
  logicNo.list.clear();
  // With no recipe chosen, QMShowSynthesisList will open the first group and pick its first
  // recipe; a choice left from another tab would suppress that.
  logicNo.checkInfo.reset();
  logicNo.cost = 0;
  logicNo.sendCount = 0;
  logicNo.maxCount = 0;
  logicNo.slideStartY = 0;
  logicNo.menumOpenIdex = 0;
  logicNo.nowLabel = tab;
  // QMshowSynthesisLabelButtons and the money display return at once while this is false, so it is
  // set before they are called.
  logicNo.ifOpen = true;
  int root = obj.scene;
  if (!ifExist) {
    root = L.host.CQMCreateSceneBgPic("QMEditSynthesisScene");
  } else {
    // The root is kept and only its children go, so the icon flags and guide targets tied to those
    // children are released first, while obj still lists them.
    for (const auto& t : obj.LabelBtv) L.hud.icons.QMMainDelIconFlag(t.object);
    unbind_guide_targets(L.guide, obj);
    L.ui._uiRemoveAllChildren(root);
  }
  // Zeroed ids matter below: QMSynthesisShowMakeCost creates its label when obj.cost is 0 and
  // would otherwise write to a removed one.
  obj = SynthesisObject{};
  obj.scene = root;
  obj.built = built;
  const TabRow& row = kTabs[tab - 1];

  L.host.CQMCreateSceneMask(root);
  L.ui.ShowPublicSceneBigBox(root);
  L.ui._uiCreateScale9Sprite(340, 100, 0, 0, 640, 603, "public_public_9scale_Background.png", root,
                             1);
  L.ui._uiCreatePicture("synthesis_line.png", root, 0.5, 0.5, 660, 520, 2);
  obj.closeBtv = L.ui._creatUi_Button("button/btnclose_00%d.png", "", root,
                                      "uiClickSynthesisLabelButton", 1, 1, 1000, 760, 5, 2);
  L.guide.QMGuideRegTargetWithObjId(obj.closeBtv, 193, guideInterfaceLayer);
  QMshowSynthesisLabelButtons(std::nullopt);
  L.ui._uiCreatePicture("smithy_moneybox.png", root, 0, 0, 40, 20, 1);
  L.ui._uiCreatePicture("public_money.png", root, 0, 0, 44, 24, 2);
  L.ui._uiCreatePicture("smithy_moneybox.png", root, 0, 0, 240, 20, 1);
  L.ui._uiCreatePicture("public_diamond.png", root, 0, 0, 244, 24, 2);
  obj.helpDesc = L.ui._uiCreateQMLabelTTF(root, str(row.help), "", 16, RGBColorWhite, 660, 36, 0.5,
                                          0.5, false, 2);
  obj.productBox = L.ui._uiCreatePicture(row.box, root, 0.5, 0.5, 420, 620, 2);
  L.ui._uiCreateQMLabelTTF(root, str(3), "", 18, RGBColorYellow, 360, 500, 0, 0.5, false, 2);
  L.ui._uiCreatePicture("smithy_costbox.png", root, 0, 0, 360, 70, 1);
  L.ui._uiCreateQMLabelTTF(root, str(row.costCaption), "", 18, RGBColorWhite, 370, 86, 0, 0.5,
                           false, 2);
  L.ui._uiCreatePicture("public_money.png", root, 0, 0.5, 460, 86, 2);
  obj.makeBtv = L.ui._creatUi_Button("synthesis_btvmake_%d.png", "", root,
                                     "synthesisLogicClickMakeButton", 0.5, 0.5, 900, 86, 3, 2);
  if (tab == 2) {
    L.guide.QMGuideRegTargetWithObjId(obj.makeBtv, 192, guideInterfaceLayer);
    obj.makeSoonBtv =
        L.ui._creatUi_Button("synthesis_btvmakea_%d.png", "", root,
                             "dealWithSynthesisInstantMakeButton", 0.5, 0.5, 740, 86, 3, 2);
  }
  L.ui._uiCreateQMLabelTTF(root, str(row.countCaption), "", 18, RGBColorWhite, 740, 640, 0, 0.5,
                           false, 2);
  obj.minusBtv = L.ui._creatUi_Button("button/arrow_l_%d.png", "", root,
                                      "uiClickSynthesisLabelButton", 0.5, 0.5, 840, 640, 3, 2);
  obj.addBtv = L.ui._creatUi_Button("button/arrow_r_%d.png", "", root,
                                    "uiClickSynthesisLabelButton", 0.5, 0.5, 960, 640, 3, 2);
  L.ui._uiCreatePicture("synthesis_countbar.png", root, 0.5, 0.5, 900, 640, 2);
  obj.sendCount =
      L.ui._uiCreateQMLabelTTF(root, "0", "", 18, RGBColorWhite, 900, 640, 0.5, 0.5, false, 3);
  // Called once the count label and the buttons exist. Without a chosen recipe it disables the
  // make and count buttons; if the tab has recipes, qmSysthesisDealList below chooses one and sets
  // them again.
  setSendCountAndButtonState();
  QMSynthesisShowMakeCost();
  drawSynthesisMoneyAndDiamond(true);
  qmSysthesisDealList(false);
}

void Synthesis::QMshowSynthesisLabelButtons(std::optional<int> functionId) {
  if (!logicNo.ifOpen || obj.scene == 0) return;
  if (functionId) {
    for (auto& l : logicNo.labelState) {
      if (l.id == *functionId) {
        l.isOpen = true;
        break;
      }
    }
  }
  // The row of tabs is rebuilt whole because its centring depends on how many are open. Each old
  // button gives up its icon flag and guide target before it is removed.
  for (const auto& t : obj.LabelBtv) {
    L.hud.icons.QMMainDelIconFlag(t.object);
    L.guide.QMGuideDeleteTargetWithObjId(t.object);
    L.ui._uiRemoveFromParent(t.object);
  }
  obj.LabelBtv.clear();
  std::vector<int> open;
  for (std::size_t i = 0; i < logicNo.labelState.size(); ++i) {
    if (logicNo.labelState[i].isOpen) open.push_back(static_cast<int>(i) + 1);
  }
  int n = static_cast<int>(open.size());
  for (int i = 1; i <= n; ++i) {
    int tab = open[static_cast<std::size_t>(i - 1)];
    std::string normal = "button/label_" + std::to_string(tab) + "_0.png";
    std::string second = "button/label_" + std::to_string(tab) + "_1.png";
    // The buttons take 136 units each and the row is centred on 512: four start at 240, 376, 512
    // and 648, two at 376 and 512.
    int b = L.ui._creatUi_NewButton(normal, second, "", obj.scene, "uiClickSynthesisLabelButton", 0,
                                    1, 512 - 68 * n + 136 * (i - 1), 736);
    L.host.CQMSetNewButtonAnPic(b, normal, second, second);
    L.host.CQMSetNewButtonIndex(b, tab == logicNo.nowLabel ? 2 : 1);
    // Tabs 1 to 4 map to icons 22 to 25, the ones whose counts QMDealGetItemComposeCountPS writes.
    L.hud.icons.QMMainIconFlagRegHandler(kMainIconSynthesis + tab, b);
    if (tab == 2) L.guide.QMGuideRegTargetWithObjId(b, 191, guideInterfaceLayer);
    obj.LabelBtv.push_back({b, tab});
  }
}

void Synthesis::uiClickSynthesisLabelButton(int buttonId) {
  if (obj.scene == 0) return;
  if (buttonId == obj.closeBtv) {
    int root = obj.scene;
    L.ui._uiRemoveFromParent(root);
    QMEditSynthesisScene(root);  // at once; the host's own call after the free finds it done
    return;
  }
  if (buttonId == obj.addBtv || buttonId == obj.minusBtv) {
    if (!logicNo.checkInfo) return;
    // The step may leave the permitted range; setSendCountAndButtonState clamps it, and the cost
    // has to be shown after that because it multiplies the clamped count.
    logicNo.sendCount += buttonId == obj.addBtv ? 1 : -1;
    setSendCountAndButtonState();
    QMSynthesisShowMakeCost();
    return;
  }
  for (const auto& t : obj.LabelBtv) {
    if (t.object != buttonId) continue;
    if (t.tab == logicNo.nowLabel) return;
    // Goes through the router to QMSynthesisShowScene, which rebuilds this window for the new tab.
    // That replaces obj.LabelBtv, the vector being looped over, so the return right after is
    // needed.
    L.router.QMgameOpenOneFunction(kRouterOpenSynthesis, {Value(true), Value(t.tab)});
    return;
  }
}

// The root's destructor: the close button runs it and the host runs it again when it frees
// the root; its work is done once, for the root it was made for.
void Synthesis::QMEditSynthesisScene(int nodeId) {
  // A repeated call finds obj.scene at 0, and a call for some other root fails the comparison.
  if (obj.scene == 0 || nodeId != obj.scene) return;
  for (const auto& t : obj.LabelBtv) L.hud.icons.QMMainDelIconFlag(t.object);
  unbind_guide_targets(L.guide, obj);
  obj = SynthesisObject{};
  logicNo.ifOpen = false;
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

void Synthesis::drawSynthesisMoneyAndDiamond(bool ifCreate) {
  if (!logicNo.ifOpen || obj.scene == 0) return;
  auto text = [this](std::int64_t v) {
    // Up to 1000000 the number is written out; above that it is cut, not rounded, to units of
    // 10000: 1239999 becomes 123 followed by the unit text.
    if (v <= 1000000) return std::to_string(v);
    return std::to_string(v / 10000) + str(2);
  };
  const CharData& c = L.golbalCharData();
  std::string money = text(std::max<std::int64_t>(c.money, 0));
  std::string diamond = text(std::max<std::int64_t>(c.diamond, 0));
  if (ifCreate || obj.money == 0) {
    obj.money =
        L.ui._uiCreateQMLabelTTF(obj.scene, money, "", 18, RGBColorWhite, 84, 40, 0, 0.5, false, 3);
    obj.diamond = L.ui._uiCreateQMLabelTTF(obj.scene, diamond, "", 18, RGBColorYellow, 284, 40, 0,
                                           0.5, false, 3);
  } else {
    L.ui._uiSetQMLabelTTFString(obj.money, money);
    L.ui._uiSetQMLabelTTFString(obj.diamond, diamond);
  }
}

void Synthesis::QMSynthesisShowMakeCost() {
  if (obj.scene == 0) return;
  // Recomputed from the chosen recipe and the current count, so 3 makes at 1500 show 4500. The
  // number is red when the character's money is below it.
  logicNo.cost = logicNo.checkInfo ? logicNo.checkInfo->cost * logicNo.sendCount : 0;
  int colour = L.golbalCharData().money < logicNo.cost ? RGBColorRed : RGBColorYellow;
  std::string t = std::to_string(logicNo.cost);
  if (obj.cost == 0) {
    obj.cost = L.ui._uiCreateQMLabelTTF(obj.scene, t, "", 18, colour, 490, 86, 0, 0.5, false, 3);
  } else {
    L.ui._uiSetQMLabelTTFString(obj.cost, t);
    L.ui._uiSetQMLabelTTFColor(obj.cost, colour);
  }
}

// ---- The list ---------------------------------------------------------------------------------

void Synthesis::sort_groups(std::vector<RecipeGroup>& groups) const {
  // Suits and advance pieces are listed with the highest group first, gems and items with the
  // lowest. menumOpenIdex is a position in this order, so each list assigned to logicNo.list is
  // sorted here first.
  bool descending = logicNo.nowLabel == 1 || logicNo.nowLabel == 4;
  std::sort(groups.begin(), groups.end(), [descending](const RecipeGroup& a, const RecipeGroup& b) {
    return descending ? a.fatherNode > b.fatherNode : a.fatherNode < b.fatherNode;
  });
}

void Synthesis::qmSysthesisDealList(bool flag) {
  SynthesisLists lists = loadMaterial(flag);
  auto it = lists.find(logicNo.nowLabel);
  if (it == lists.end() || it->second.empty()) return;
  logicNo.list = std::move(it->second);
  sort_groups(logicNo.list);
  QMShowSynthesisList(false);
}

// isSwitch is true only when another group was opened by its header. The choice then moves to that
// group's first recipe; otherwise an existing choice and the group at menumOpenIdex are kept and
// the scroll offset is restored.
void Synthesis::QMShowSynthesisList(bool isSwitch) {
  if (obj.scene == 0) return;
  // Guide targets go before the slide that holds their buttons is removed, and before the two
  // lists that name them are cleared.
  for (const auto& [header, position] : obj.scrollIconsFather) {
    L.guide.QMGuideDeleteTargetWithObjId(header);
  }
  for (const auto& [row, recipe] : obj.scrollIcons) L.guide.QMGuideDeleteTargetWithObjId(row);
  if (obj.scroll != 0) L.ui._uiRemoveFromParent(obj.scroll);
  obj.scrollIconsFather.clear();
  obj.scrollIcons.clear();
  obj.scroll = L.ui._uiCreateUiSlide(obj.scene, 50, 100, 0, 0, 280, kListH, false, true, 0, true);
  auto& list = logicNo.list;
  // First display after an opening: the first group in display order opens and its first recipe is
  // chosen. For suits that is the highest group available.
  if (!logicNo.checkInfo && !list.empty()) {
    logicNo.menumOpenIdex = 1;
    for (auto& g : list) g.isOpen = false;
    list.front().isOpen = true;
    if (!list.front().list.empty()) logicNo.checkInfo = list.front().list.front();
  } else if (isSwitch) {
    logicNo.checkInfo.reset();
  } else if (logicNo.menumOpenIdex >= 1 && logicNo.menumOpenIdex <= static_cast<int>(list.size())) {
    // A freshly built list has isOpen false everywhere, so the open group is restored from its
    // remembered position, which counts from 1.
    for (auto& g : list) g.isOpen = false;
    list[static_cast<std::size_t>(logicNo.menumOpenIdex - 1)].isOpen = true;
  }
  int rows = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    RecipeGroup& g = list[k];
    // Each row hangs from its place, so that the extent below (57 a row less 592) is what the
    // last row reaches under the list's foot.
    int header = L.ui._creatUi_NewButton("synthesis_menubtv_0.png", "synthesis_menubtv_1.png", "",
                                         {}, "dealWithSynthesisMenuButtonFather", 0, 1, 0,
                                         kListTop - kRow * rows++);
    L.ui._uiSlideAddChild(obj.scroll, header);
    L.ui._uiCreateQMLabelTTF(header, getSynthesisDataFatherDesc(g.fatherNode), "", 18,
                             RGBColorWhite, 140, 25, 0.5, 0.5, true, 2);
    // The prompt adds up the group's makeable counts and appears only above 0. The number is
    // capped at 9999, which also keeps the cast to int in range.
    std::int64_t sum = 0;
    for (const RecipeRecord& r : g.list) sum += r.count;
    if (sum > 0) {
      int badge =
          L.host.growth.CQMcreateCountPrompt(static_cast<int>(std::min<std::int64_t>(sum, 9999)));
      L.host.CQMAddSpriteToSprite(header, badge, 3, {});
      // The badge stands at the header's right end, level with its name, inside the list.
      const Point size = L.host.CQMSpriteGetSize(header);
      L.host.CQMSetSpritePosition(badge, size.x - 25, size.y / 2);
    }
    if (logicNo.nowLabel == 2 && g.fatherNode == 105) {
      L.guide.QMGuideRegTargetWithObjId(header, 194, guideInterfaceLayer);
    }
    obj.scrollIconsFather.push_back({header, static_cast<int>(k) + 1});
    if (!g.isOpen) continue;
    if (isSwitch && !logicNo.checkInfo && !g.list.empty()) logicNo.checkInfo = g.list.front();
    for (const RecipeRecord& r : g.list) {
      int row = L.ui._creatUi_NewButton(
          "synthesis_menubtv_4.png", "synthesis_menubtv_0.png", "synthesis_menubtv_1.png", {},
          "dealWithSynthesisMenuButton", 0, 1, 0, kListTop - kRow * rows++);
      L.host.CQMSetNewButtonAnPic(row, "synthesis_menubtv_4.png", "synthesis_menubtv_0.png",
                                  "synthesis_menubtv_1.png");
      L.ui._uiSlideAddChild(obj.scroll, row);
      std::string name = L.ui.getResourcesName(r.targetId);
      bool makeable = r.count > 0;
      if (makeable) name += "(" + std::to_string(r.count) + ")";
      L.ui._uiCreateQMLabelTTF(row, name, "", 16, makeable ? RGBColorGreen : RGBColorWhite, 140, 25,
                               0.5, 0.5, true, 2);
      L.guide.QMGuideRegTargetWithItem(row, r.targetId * 5, guideInterfaceLayer, 5);
      obj.scrollIcons.push_back({row, r});
    }
  }
  // 12 rows take 684 units, which gives an extent of 92; 10 rows take 570 and fit, so it is 0.
  double extent = std::max(0.0, kRow * rows - kListTop);
  L.ui._uiSlideSetRect(obj.scroll, 0, 0, 0, extent);
  // slideStartY is the offset saved when a make was sent, so the rebuilt list comes back where the
  // player left it. An opening has set it to 0.
  if (!isSwitch) L.host.CQMsetUISlidePositionY(obj.scroll, logicNo.slideStartY);
  // Must come last: it marks the chosen row among scrollIcons, which the loop has just filled.
  QMDealWithSelectSynthesis();
}

void Synthesis::dealWithSynthesisMenuButtonFather(int buttonId) {
  for (const auto& [header, position] : obj.scrollIconsFather) {
    if (header != buttonId) continue;
    auto& list = logicNo.list;
    if (position < 1 || position > static_cast<int>(list.size())) return;
    bool wasOpen = list[static_cast<std::size_t>(position - 1)].isOpen;
    for (auto& g : list) g.isOpen = false;
    list[static_cast<std::size_t>(position - 1)].isOpen = true;
    logicNo.menumOpenIdex = position;
    // Clicking the open header redraws nothing; a group closes only when another opens.
    if (wasOpen) return;
    QMShowSynthesisList(true);
    return;
  }
}

void Synthesis::dealWithSynthesisMenuButton(int buttonId) {
  for (const auto& [row, r] : obj.scrollIcons) {
    if (row != buttonId) continue;
    logicNo.checkInfo = r;
    QMDealWithSelectSynthesis();
    return;
  }
}

std::int64_t Synthesis::getSelectInfoSendCount() const {
  if (!logicNo.checkInfo) return 0;
  std::int64_t n = logicNo.checkInfo->count;
  // Suits and advance pieces are made one at a time, so even with five makeable the chooser stops
  // at 1.
  if (logicNo.nowLabel == 1 || logicNo.nowLabel == 4) n = std::min<std::int64_t>(n, 1);
  return n;
}

void Synthesis::QMDealWithSelectSynthesis() {
  // The count starts at its maximum. The order of the calls matters: the count is clamped before
  // the cost is shown, so 150 makeable gems start at 99 and are priced for 99.
  logicNo.maxCount = getSelectInfoSendCount();
  logicNo.sendCount = logicNo.maxCount;
  uiChangeMenuState();
  QMShowSelectInfo();
  setSendCountAndButtonState();
  QMSynthesisShowMakeCost();
}

void Synthesis::uiChangeMenuState() {
  for (const auto& [row, r] : obj.scrollIcons) {
    bool chosen = logicNo.checkInfo && r.targetId == logicNo.checkInfo->targetId;
    L.host.CQMSetNewButtonIndex(row, chosen ? 2 : 1);
  }
}

void Synthesis::QMShowSelectInfo() {
  // These labels sit directly on the root and differ in number per recipe, so their ids are
  // gathered in part and removed here before the next recipe is drawn.
  for (int id : obj.part) L.ui._uiRemoveFromParent(id);
  obj.part.clear();
  if (!logicNo.checkInfo || obj.scene == 0) return;
  const RecipeRecord& r = *logicNo.checkInfo;
  int root = obj.scene;
  auto label = [&](const std::string& t, int colour, double x, double y, double size = 16) {
    obj.part.push_back(L.ui._uiCreateQMLabelTTF(root, t, "", size, colour, x, y, 0, 0.5, false, 3));
  };
  label(L.ui.getResourcesName(r.targetId), L.ui.QMGetItemQualityColor(r.targetId), 490, 690, 20);
  if (obj.productIcon != 0) L.ui._uiRemoveFromParent(obj.productIcon);
  obj.productIcon = L.ui._creatUi_Button(L.ui.getResourcesIcon(r.targetId), "", root,
                                         "___synthesisSceneClickCreateTips", 0.5, 0.5, 420, 620, 4);
  L.ui.QMDrawItemQualityBox(r.targetId, obj.productIcon);

  if (obj.materialScroll != 0) L.ui._uiRemoveFromParent(obj.materialScroll);
  obj.materialBtv.clear();
  obj.materialScroll = L.ui._uiCreateUiSlide(root, 370, 120, 0, 0, 580, 365, false, true, 0, true);
  double top = 365 - 60;
  for (std::size_t k = 0; k < r.material.size(); ++k) {
    const MaterialLine& m = r.material[k];
    double y = top - 120 * static_cast<double>(k);
    int icon = L.ui._creatUi_Button(L.ui.getResourcesIcon(m.id), "", {},
                                    "___synthesisSceneClickCreateTips", 0.5, 0.5, 60, y, 2);
    L.ui._uiSlideAddChild(obj.materialScroll, icon);
    L.ui.QMDrawItemQualityBox(m.id, icon);
    auto add = [&](const std::string& t, int colour, double x, double ly) {
      int l = L.ui._uiCreateQMLabelTTF({}, t, "", 16, colour, x, ly, 0, 0.5, false, 2);
      L.ui._uiSlideAddChild(obj.materialScroll, l);
    };
    add(L.ui.getResourcesName(m.id), L.ui.QMGetItemQualityColor(m.id), 120, y + 30);
    // Held count before needed count, green from the point where one make is covered. The needed
    // number is for a single make and does not follow the chooser.
    add(str(3) + std::to_string(m.count) + "/" + std::to_string(m.needCount),
        m.count >= m.needCount ? RGBColorGreen : RGBColorRed, 120, y);
    add(str(4) + getStaticDataItemSource(m.id).value_or(""), RGBColorWhite, 120, y - 30);
    obj.materialBtv.push_back({icon, m});
  }

  double y = 650;
  if (logicNo.nowLabel == 2) {
    int kind = getGemData_Kind(r.targetId).value_or(0);
    AttrValues values = getGemData_Atrribute(r.targetId);
    std::string value;
    auto found = values.find(kind);
    if (found != values.end() && !found->second.empty()) {
      std::ostringstream o;
      o << found->second.front();
      value = o.str();
    }
    label(L.items.neighbours.getAttributeData_AttributeName(kind) + ":  " + value, RGBColorYellow,
          490, y);
    label(str(5), RGBColorWhite, 490, y - 26);
  } else if (logicNo.nowLabel == 3) {
    label(getItemData_Desc(r.targetId).value_or(""), RGBColorWhite, 490, y);
  } else {
    // Each attribute line moves y down by 24, so the closing line about extra attributes lands
    // below however many there are.
    for (const EquipBaseAttr& a : getEquipData_Attribute1(r.targetId)) {
      std::ostringstream o;
      o << a.base;
      label(L.items.neighbours.getAttributeData_AttributeName(a.id) + "：" + o.str(), RGBColorWhite,
            490, y);
      y -= 24;
    }
    label(fill(str(6), {std::to_string(getEquipData_AttCount(r.targetId).value_or(0))}),
          RGBColorGreen, 490, y);
  }
}

void Synthesis::setSendCountAndButtonState() {
  if (obj.scene == 0) return;
  // CQMButtonEnable is given 0 for a usable button and 1 for a disabled one, the reverse of the
  // bool here. An id of 0 is a button this tab does not have, such as quick-make outside the gem
  // tab.
  auto enable = [this](int b, bool usable) {
    if (b != 0) L.host.CQMButtonEnable(b, usable ? 0 : 1);
  };
  auto& n = logicNo.sendCount;
  if (!logicNo.checkInfo) {
    n = 0;
    enable(obj.makeBtv, false);
    enable(obj.makeSoonBtv, false);
    enable(obj.addBtv, false);
    enable(obj.minusBtv, false);
  } else {
    std::int64_t makeable = logicNo.checkInfo->count;
    if (n <= 0) n = 0;
    bool minus = n > 0;
    // Gems may be counted past what the bag allows, up to 99, because quick-make covers the rest
    // with diamonds. With 3 makeable, a count of 3 enables make and a count of 5 enables
    // quick-make instead; the two are never usable together.
    if (logicNo.nowLabel == 2) {
      bool plus = true;
      if (n >= kMaxGemCount) {
        n = kMaxGemCount;
        plus = false;
      }
      enable(obj.addBtv, plus);
      enable(obj.minusBtv, minus);
      enable(obj.makeSoonBtv, n > makeable);
      enable(obj.makeBtv, n >= 1 && n <= makeable);
    } else {
      bool plus = true;
      // Elsewhere the limit is maxCount: with 4 makeable items a count of 5 falls back to 4 and
      // the plus button goes off. minus is taken again after the clamp because maxCount may be 0.
      if (n >= logicNo.maxCount) {
        n = logicNo.maxCount;
        plus = false;
      }
      minus = n > 0;
      if (makeable == 0) plus = minus = false;
      enable(obj.addBtv, plus);
      enable(obj.minusBtv, minus);
      enable(obj.makeBtv, n > 0);
    }
  }
  // n is a reference to logicNo.sendCount, so the clamped value shown here is also the one a make
  // sends.
  L.ui._uiSetQMLabelTTFString(obj.sendCount, std::to_string(n));
}

void Synthesis::synthesisSceneClickCreateTips(int buttonId) {
  // The material icons and the product icon share this handler, so an id not found among the
  // materials is taken as the product's.
  for (const auto& [b, m] : obj.materialBtv) {
    if (b == buttonId) {
      L.items.storeTips.QMDrawTowerShopTips(m.id, buttonId, obj.scene);
      return;
    }
  }
  if (logicNo.checkInfo) {
    L.items.storeTips.QMDrawTowerShopTips(logicNo.checkInfo->targetId, buttonId, obj.scene);
  }
}

// ---- Make and quick-make ----------------------------------------------------------------------

void Synthesis::synthesisLogicClickMakeButton() {
  if (!logicNo.checkInfo || logicNo.sendCount == 0) return;
  // Saved before sending, for QMShowSynthesisList to restore when the reply rebuilds the list.
  if (obj.scroll != 0) logicNo.slideStartY = L.host.CQMgetUISlidePositionY(obj.scroll);
  sendMessageToMakeItems(logicNo.nowLabel, logicNo.checkInfo->index, logicNo.sendCount);
}

void Synthesis::sendMessageToMakeItems(int tab, std::optional<int> index,
                                       std::optional<std::int64_t> count) {
  if (!index || !count || *count <= 0) return;
  int id = 0;
  // The tabs differ in message id and in the name of the index field: equipId for suits and
  // advance, gemId for gems, itemId for items. The value is the recipe's index in each case, not
  // the product id.
  const char* field = "equipId";
  switch (tab) {
    case 1:
      id = protEquipProductSuitEx_C2S_Id;
      break;
    case 2:
      id = protEquipProductGemEx_C2S_Id;
      field = "gemId";
      break;
    case 3:
      id = protEquipProductItemEx_C2S_Id;
      field = "itemId";
      break;
    case 4:
      id = protEquipProductAdvanceEx_C2S_Id;
      break;
    default:
      return;
  }
  // Each make request is answered by the id after it.
  if (L.net.send_once(id, {id + 1}, {{field, Value(*index)}, {"count", Value(*count)}}) > 0) {
    // Started only after a positive result from send_once; reply is what stops it.
    L.host.CQMStartRequestRunning();
  }
}

void Synthesis::dealWithSynthesisInstantMakeButton() {
  if (!logicNo.checkInfo || logicNo.sendCount == 0) return;
  const RecipeRecord& r = *logicNo.checkInfo;
  if (r.material.empty()) return;
  const MaterialLine& first = r.material.front();
  // Only the first material is bought; the gem recipes have no other. Four makes of three gems
  // with 7 held need 12 - 7 = 5 more. Nothing is asked when the bag already covers the count.
  std::int64_t buy = logicNo.sendCount * first.needCount - first.count;
  if (buy <= 0) return;
  std::int64_t diamonds = buy * getGemData_buyCostDiamond(first.id).value_or(0);
  L.ui.QMMsgBoxCreateWithString(fill(str(1), {std::to_string(diamonds), std::to_string(buy),
                                              L.ui.getResourcesName(first.id)}),
                                1, "determineSynthesisInstantMakeMsgBox");
}

void Synthesis::determineSynthesisInstantMakeMsgBox(int result) {
  // The answer comes in a later call, so the window or the choice may be gone by then. Only result
  // 1 goes on to send.
  if (result != 1 || !logicNo.checkInfo || !logicNo.ifOpen) return;
  if (obj.scroll != 0) logicNo.slideStartY = L.host.CQMgetUISlidePositionY(obj.scroll);
  sendMessageToImmediateMakeItems_2(logicNo.checkInfo->index, logicNo.sendCount);
}

void Synthesis::sendMessageToImmediateMakeItems_2(int index, std::int64_t count) {
  if (count <= 0) return;
  if (L.net.send_once(protEquipProductGemImmediateEx_C2S_Id,
                      {protEquipProductGemImmediateEx_S2C_Id},
                      {{"gemId", Value(index)}, {"count", Value(count)}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Synthesis::reply(std::int64_t result, bool quick) {
  // Stopped before the ifOpen test so that a reply arriving after the window was closed still ends
  // the wait.
  L.host.CQMStopRequestRunning();
  if (!logicNo.ifOpen) return;
  switch (result) {
    case 0:
      QMDealWithReceiveMakeOver();
      L.ui.QMMsgTextCreateWithString(str(17), 0);
      break;
    case -1:
      L.ui.QMMsgTextCreateWithString(str(18), 1);
      break;
    case -2:
      // -2 is the one code the two requests read differently: short of diamonds for quick-make,
      // short of materials for an ordinary make.
      L.ui.QMMsgTextCreateWithString(str(quick ? 21 : 19), 1);
      break;
    case -3:
      L.ui.QMMsgTextCreateWithString(str(20), 1);
      break;
    case -4:
      L.ui.QMJumptoHelperSceneWithoutResource(1, obj.scene);
      break;
    default:
      // A code of the server's own says what went wrong, as the smithy's tabs do.
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), 1);
      break;
  }
}

void Synthesis::receiveMessageToMakeItems_1(Message& m) {
  reply(m.i("result"), false);
}

void Synthesis::receiveMessageToImmediateMakeItems_2(Message& m) {
  reply(m.i("result"), true);
}

void Synthesis::QMDealWithReceiveMakeOver() {
  std::optional<RecipeRecord> was = logicNo.checkInfo;
  int openAt = logicNo.menumOpenIdex;
  // true leaves the icon counts alone; the bag listener registered in init recounts them when the
  // bag changes.
  SynthesisLists lists = loadMaterial(true);
  auto it = lists.find(logicNo.nowLabel);
  if (it != lists.end()) {
    logicNo.list = std::move(it->second);
    sort_groups(logicNo.list);
  }
  logicNo.menumOpenIdex = openAt;
  if (was) {
    std::optional<RecipeRecord> choice;
    for (const RecipeGroup& g : logicNo.list) {
      if (g.fatherNode != was->fatherNode) continue;
      const RecipeRecord* same = nullptr;
      const RecipeRecord* firstMakeable = nullptr;
      for (const RecipeRecord& r : g.list) {
        if (r.index == was->index) same = &r;
        if (!firstMakeable && r.count > 0) firstMakeable = &r;
      }
      // A new record has to replace the old one, whose counts are out of date. The same recipe
      // wins while it can still be made; otherwise the first makeable one in its group does, so
      // when recipe 20 runs out and 21 can be made twice, 21 is chosen; failing both, the same
      // recipe stays with count 0.
      if (same && same->count > 0) {
        choice = *same;
      } else if (firstMakeable) {
        choice = *firstMakeable;
      } else if (same) {
        choice = *same;
      }
    }
    logicNo.checkInfo = choice ? choice : was;
  }
  // checkInfo has to be settled by now, because the list falls back to its first group when there
  // is no choice.
  QMShowSynthesisList(false);
  drawSynthesisMoneyAndDiamond(false);
}

void Synthesis::receiveMessageEnterSynthesisScene(Message& m) {
  if (!logicNo.ifOpen) return;
  if (m.i("result") != 0) {
    L.ui.QMMsgTextCreateWithString(str(16), 1);
    return;
  }
  logicNo.list = dealWithSynthesisList(m.s("info"));
  QMShowSynthesisList(false);
}

// A record whose recipe has no row, or whose owned counts do not match the recipe's
// materials, cannot be built into a recipe and is logged and left out.
std::vector<RecipeGroup> Synthesis::dealWithSynthesisList(const std::string& info) const {
  // Records are separated by ';', their three fields by '|' and the owned counts by '#'. The
  // record 5|12#40|1 is recipe 5 with 12 of item 31001 and 40 of item 31000 held, makeable once.
  std::vector<RecipeGroup> groups;
  if (info.empty() || info == "empty") return groups;
  auto split = [](const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    // getline yields nothing after a final separator, so a closing ';' adds no empty record, while
    // an empty last field leaves a record one field short and it is rejected.
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
  };
  auto number = [](const std::string& s) -> std::optional<std::int64_t> {
    try {
      std::size_t used = 0;
      long long v = std::stoll(s, &used);
      // used must cover the whole text, so 12x is refused although stoll would read 12. Empty or
      // oversized text makes stoll throw, which ends in the same empty result.
      if (used != s.size() || v < 0 || v > 1000000000) return std::nullopt;
      return v;
    } catch (...) {
      return std::nullopt;
    }
  };
  std::map<int, RecipeGroup> byKey;
  for (const std::string& rec : split(info, ';')) {
    if (rec.empty()) continue;
    auto f = split(rec, '|');
    std::optional<std::int64_t> index = f.size() == 3 ? number(f[0]) : std::nullopt;
    std::optional<std::int64_t> makes = f.size() == 3 ? number(f[2]) : std::nullopt;
    const HechengRow* row = index ? data_compose_recipe(*index) : nullptr;
    auto owned = f.size() == 3 ? split(f[1], '#') : std::vector<std::string>{};
    if (!row || !makes || owned.size() != row->material.size()) {
      L.debug("【合成】" + rec);
      continue;
    }
    RecipeRecord r{row->index, row->father_node, row->cost, row->product_id, {}, *makes};
    bool ok = true;
    for (std::size_t k = 0; k < owned.size(); ++k) {
      // Counts match materials by position. A bad one is stored as 0 only until the loop ends; ok
      // then discards the whole record.
      auto c = number(owned[k]);
      if (!c) ok = false;
      r.material.push_back({row->material[k].first, row->material[k].second, c.value_or(0)});
    }
    if (!ok) {
      L.debug("【合成】" + rec);
      continue;
    }
    RecipeGroup& g = byKey[row->father_node];
    g.fatherNode = row->father_node;
    g.list.push_back(std::move(r));
  }
  for (auto& [key, g] : byKey) {
    std::sort(g.list.begin(), g.list.end(),
              [](const RecipeRecord& a, const RecipeRecord& b) { return a.index < b.index; });
    groups.push_back(std::move(g));
  }
  // byKey yields its groups in ascending order; this puts them in the order of the current tab.
  sort_groups(groups);
  return groups;
}

}  // namespace qm
