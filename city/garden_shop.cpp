// The seed shop and the seed storage box. Their texts are shown as they stand: these two
// windows have no translations.
#include "city/garden_shop.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "host/ops_garden.h"
#include "hud/guide.h"
#include "items/item_lookups.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {

// Runs two garden windows: a shop with four tabs of goods and a purchase box, and a storage list
// from which a seed is picked for planting. The shop's contents come from static data by garden
// level, the storage's from the server's reply. shop_ and storage_ hold the contents, obj_ and
// sobj_ the ids of what is drawn, and a touch brings a button id that is looked up there. Each
// window has a cleanup method that deletes its guide targets before forgetting the ids. init must
// run first, as it ties handler names and replies to methods.
constexpr int kPerPage = 9;
// Shared by typed_count and set_count, so a typed number and the arrow buttons stop at the same
// limit.
constexpr int kMaxCount = 99;
constexpr int kGuideClose = 145, kGuideBuy = 143, kGuideOk = 144;
constexpr const char* kCloseBtn = "button/btnclose_00%d.png";
constexpr double kGoodsW = 600, kGoodsH = 420;

// Whole hours, rounded down: 5400 seconds give 1 and 3599 give 0. A negative time counts as 0.
std::string hours(std::int64_t seconds) {
  return std::to_string(std::max<std::int64_t>(seconds, 0) / 3600) + "小时";
}

// Any title other than 1 or 2 falls through to the exp flag, so the caller has a picture to draw
// for every value.
const char* kind_flag(int title) {
  if (title == 1) return "gardenshop/flagmoney.png";
  if (title == 2) return "gardenshop/flagsoul.png";
  return "gardenshop/flagexp.png";
}

// The count typed into the purchase box: no number (a text with anything but digits, "9x"
// among them) or below 1 gives 1, above 99 gives 99. Spaces around the number are no part of
// it.
int typed_count(const std::string& text) {
  long long n = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  // from_chars skips no blanks and takes no plus sign, hence the trimming above; "+5" stops at its
  // first character and ends as 1. It reports errors by code and does not throw.
  const auto [end, ec] = std::from_chars(b, e, n);
  // The whole trimmed text must have been read. "9x" stops before the x, and an empty text stops
  // where it began; both give 1.
  if (end != e || end == b) return 1;
  // A number too long for long long leaves n untouched at 0, so the clamp below would turn a huge
  // count into 1. The sign decides instead: twenty nines give 99, the same with a minus give 1.
  if (ec == std::errc::result_out_of_range) return *b == '-' ? 1 : kMaxCount;
  if (ec != std::errc()) return 1;
  return static_cast<int>(std::clamp<long long>(n, 1, kMaxCount));
}

}  // namespace

// Amounts above 1000000 are shown in units of ten thousand, rounded down: 1234567 becomes 123万.
// Exactly 1000000 is still written out in full, and a negative amount is shown as 0.
std::string GardenShop::amount_text(std::int64_t amount) {
  if (amount > 1000000) return std::to_string(amount / 10000) + "万";
  return std::to_string(std::max<std::int64_t>(amount, 0));
}

// ---- The shop ---------------------------------------------------------------------------------

void GardenShop::QMCreateGardenShop() {
  // A second call while the window stands does nothing, so the goods keep the garden level read at
  // opening. The level is read afresh at the next opening.
  if (shop_.ifOpen) return;
  const std::int64_t level = L.host.garden.CQMGetGardenLevel();
  shop_ = {};
  shop_.goodslist = getStaticGardenDataShopList(*data_, level);
  shop_.ifOpen = true;
  uiGardenShowElement(false, 1);
}

// Shows one tab, kind running from 1 to 4. With rebuild false it draws the whole window first;
// with rebuild true the window must already stand, and only the goods view is replaced.
void GardenShop::uiGardenShowElement(bool rebuild, int kind) {
  if (kind < 1 || kind > 4) return;
  shop_.nowLabel = kind;
  const auto& goods = shop_.goodslist[static_cast<std::size_t>(kind - 1)];
  // The first good of a tab is selected at once, matching the select box that build_goods puts on
  // the first button. An empty tab has no selection, which blanks the labels and makes the buy
  // button do nothing.
  if (goods.empty()) {
    shop_.selectSeek.reset();
  } else {
    shop_.selectSeek = goods.front();
  }
  if (!rebuild) {
    build_window();
  } else {
    // The guide targets are deleted by button id, so this has to come before obj_.list is cleared.
    for (const auto& [btn, good] : obj_.list) L.guide.QMGuideDeleteTargetWithObjId(btn);
    if (obj_.goodsView) L.ui._uiRemoveFromParent(*obj_.goodsView);
    obj_.goodsView.reset();
    // The select box is a child of a good's button and goes with the view. Its id is dropped here
    // so that select_good does not try to remove it later.
    obj_.selectBox.reset();
    obj_.list.clear();
  }
  // The labels and tabs exist only once build_window has run, so both are updated after the branch
  // above. The chosen tab gets index 2 and the others 1.
  show_selected();
  for (int k = 1; k <= 4; ++k) {
    L.host.CQMSetNewButtonIndex(obj_.tabs[static_cast<std::size_t>(k - 1)], k == kind ? 2 : 1);
  }
  build_goods(kind);
}

// Draws everything that stays the same from tab to tab and records the ids in obj_. The labels
// start empty: show_selected fills those of the chosen good, draw_money those of the balances.
void GardenShop::build_window() {
  Ui& ui = L.ui;
  Host& h = L.host;
  const int root = h.CQMCreateSceneBgPic("QMEditGardenShopScene");
  h.CQMCreateSceneMask(root);
  // All earlier ids are dropped in one go before the new root is stored, so nothing from a former
  // window can match a button of this one.
  obj_ = {};
  obj_.root = root;
  const UiPair box = ui.ShowPublicSceneBigBox(root);
  ui._uiCreatePicture("gardenshop/box.png", box.first, 0.5, 0.5, 512, 384);
  obj_.closeBtn = ui._creatUi_Button(kCloseBtn, "", root, "uiClickGardenShopLabelBtv", 0.5, 0.5,
                                     985, 720, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(obj_.closeBtn, kGuideClose, guide_layer::guideInterfaceLayer);
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    obj_.tabs[static_cast<std::size_t>(k - 1)] = ui._creatUi_NewButton(
        "gardenshop/label_" + n + "_0.png", "gardenshop/label_" + n + "_1.png", "", root,
        "uiClickGardenShopLabelBtv", 0.5, 0.5, 120 + 150 * (k - 1), 660);
  }
  obj_.nameLabel = ui._uiCreateQMLabelTTF(root, "", "", 24, RGBColorWhite, 740, 600, 0, 0.5);
  obj_.descLabel = ui._uiCreateQMLabelTTFWithRect(root, "", "", 18, 240, 200, 0, 0, RGBColorWhite,
                                                  740, 570, 0, 1);
  obj_.growLabel = ui._uiCreateQMLabelTTF(root, "", "", 20, RGBColorYellow, 740, 330, 0, 0.5);
  ui._uiCreatePicture("public_moneyflag.png", root, 0.5, 0.5, 110, 70);
  obj_.moneyLabel = ui._uiCreateQMLabelTTF(root, "", "", 20, RGBColorWhite, 135, 70, 0, 0.5);
  ui._uiCreatePicture("public_diamond.png", root, 0.5, 0.5, 330, 70);
  obj_.diamondLabel = ui._uiCreateQMLabelTTF(root, "", "", 20, RGBColorYellow, 355, 70, 0, 0.5);
  draw_money();
  // The pay button has no action of its own.
  obj_.payBtn = ui._creatUi_Button("button/btv_pay_%d.png", "", root, "uiClickGardenShopLabelBtv",
                                   0.5, 0.5, 760, 70, {}, 2);
  obj_.buyBtn = ui._creatUi_Button("button/btv_buy_%d.png", "", root, "uiClickGardenShopLabelBtv",
                                   0.5, 0.5, 900, 70, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(obj_.buyBtn, kGuideBuy, guide_layer::guideInterfaceLayer);
}

// Writes the selected good into the three labels, or blanks them when nothing is selected. It
// reads shop_.selectSeek, so callers set the selection first.
void GardenShop::show_selected() {
  Ui& ui = L.ui;
  if (!shop_.selectSeek) {
    for (const auto& id : {obj_.nameLabel, obj_.descLabel, obj_.growLabel}) {
      ui._uiSetQMLabelTTFString(id, "");
    }
    return;
  }
  const GardenShopSeed& s = *shop_.selectSeek;
  ui._uiSetQMLabelTTFString(obj_.nameLabel, ui.getResourcesName(s.destid));
  ui._uiSetQMLabelTTFString(obj_.descLabel, getItemData_Desc(s.destid).value_or(""));
  ui._uiSetQMLabelTTFString(obj_.growLabel, "生长周期： " + hours(s.gain_time));
}

void GardenShop::draw_money() {
  const CharData& c = L.golbalCharData();
  L.ui._uiSetQMLabelTTFString(obj_.moneyLabel, amount_text(c.money));
  L.ui._uiSetQMLabelTTFString(obj_.diamondLabel, amount_text(c.diamond));
}

void GardenShop::build_goods(int kind) {
  if (!obj_.root) return;
  Ui& ui = L.ui;
  Host& h = L.host;
  const auto& goods = shop_.goodslist[static_cast<std::size_t>(kind - 1)];
  // Rounds up to whole pages: 9 goods give 1 page and 10 give (10 + 8) / 9 = 2. An empty tab still
  // gets one page.
  const int pages = std::max<int>(1, (static_cast<int>(goods.size()) + kPerPage - 1) / kPerPage);
  const int view =
      h.CQMCreateScrollPageView(*obj_.root, pages, kGoodsW, kGoodsW, kGoodsH, true, 70, 140);
  h.CQMSetPageIndex(view, true, std::nullopt);
  obj_.goodsView = view;
  for (std::size_t i = 0; i < goods.size(); ++i) {
    const GardenShopSeed& s = goods[i];
    // Slots count from 0 and pages from 1. The good at index 13 is slot 4 on page 2, so column 1
    // and row 1 of the three by three grid, which puts it at x = 300, y = 210.
    const int slot = static_cast<int>(i) % kPerPage;
    const int page = static_cast<int>(i) / kPerPage + 1;
    const bool can = s.canBuy == 1;
    // A good that cannot be bought yet is drawn differently but keeps its handler, so the player
    // can still select it and read about it. The refusal comes at the buy button.
    const int btn = ui._creatUi_NewButton(can ? "gardenshop/btv_0.png" : "gardenshop/btv_2.png",
                                          "gardenshop/btv_1.png", "gardenshop/btv_2.png", {},
                                          "_clickGardenGoodsBtv", 0.5, 0.5, 100 + 200 * (slot % 3),
                                          350 - 140 * (slot / 3));
    const int icon =
        ui._uiCreatePicture(ui.getResourcesIcon(s.destid), btn, 0.5, 0.5, 45, 60, 0, !can);
    ui.QMDrawItemQualityBox(s.destid, icon, !can);
    // A long name wraps onto a second line within the good, above the price.
    ui._uiCreateQMLabelTTFWithRect(btn, ui.getResourcesName(s.destid), "", 18, 95, 0, 0, 1,
                                   RGBColorWhite, 90, 80, 0, 0.5);
    // The price beside its flag, clear of the icon's frame.
    ui._uiCreatePicture("public_moneyflag.png", btn, 0.5, 0.5, 112, 40);
    ui._uiCreateQMLabelTTF(btn, std::to_string(s.price), "", 18, RGBColorWhite, 132, 40, 0, 0.5);
    L.guide.QMGuideRegTargetWithItem(btn, s.destid, guide_layer::guideInterfaceLayer,
                                     guide_module::guideModuleGardenShop);
    h.CQMAddChildToScrollPage(view, btn, page);
    // Keeps a copy of the good under its button id. select_good finds the touched good here, and
    // both cleanup paths take the guide targets from these keys.
    obj_.list[btn] = s;
    if (i == 0) put_select_box(btn);
  }
}

// The select box frames the good: it stands on the good's middle.
void GardenShop::put_select_box(int good) {
  const Point size = L.host.CQMSpriteGetSize(good);
  obj_.selectBox =
      L.ui._uiCreatePicture("gardenshop/selectbox.png", good, 0.5, 0.5, size.x / 2, size.y / 2, 5);
}

// Moves the selection to the touched good. A button that is not in the current list is ignored,
// which covers a touch on a tab's goods that have since been replaced.
void GardenShop::select_good(int button) {
  auto it = obj_.list.find(button);
  if (it == obj_.list.end()) return;
  shop_.selectSeek = it->second;
  if (obj_.selectBox) L.ui._uiRemoveFromParent(*obj_.selectBox);
  put_select_box(button);
  show_selected();
}

// Close, tabs, pay and buy share one handler name, so the button is told apart by comparing ids.
// Pay matches none of the branches and falls out at the end.
void GardenShop::on_label_button(int button) {
  if (obj_.closeBtn && button == *obj_.closeBtn) {
    if (obj_.root) L.ui._uiRemoveFromParent(*obj_.root);
    // A host without destructors still forgets the window.
    if (shop_.ifOpen) QMEditGardenShopScene();
    return;
  }
  if (obj_.buyBtn && button == *obj_.buyBtn) {
    if (!shop_.selectSeek) return;
    if (shop_.selectSeek->canBuy == 0) {
      L.ui.QMMsgTextCreateWithString("你的药园等级不足", 1);
      return;
    }
    open_pop_box();
    return;
  }
  for (int k = 1; k <= 4; ++k) {
    if (button == obj_.tabs[static_cast<std::size_t>(k - 1)]) {
      // Touching the tab already shown does nothing, which keeps the current selection and page.
      if (k != shop_.nowLabel) uiGardenShowElement(true, k);
      return;
    }
  }
}

// Ends the window's state. The guide targets go first because their ids are lost once obj_ is
// emptied; a second run finds no ids left and changes nothing more. The goods stay in shop_ until
// the next opening replaces them.
void GardenShop::QMEditGardenShopScene() {
  for (const std::optional<int>& guided : {obj_.closeBtn, obj_.buyBtn, obj_.okBtn}) {
    if (guided) L.guide.QMGuideDeleteTargetWithObjId(*guided);
  }
  for (const auto& [btn, good] : obj_.list) L.guide.QMGuideDeleteTargetWithObjId(btn);
  obj_ = {};
  shop_.ifOpen = false;
}

// ---- The purchase box -------------------------------------------------------------------------

void GardenShop::open_pop_box() {
  // One purchase box at a time. The selected good is dereferenced below without a check, so the
  // caller must have made sure that there is one, as on_label_button does.
  if (obj_.popBox) return;
  Ui& ui = L.ui;
  Host& h = L.host;
  const GardenShopSeed& s = *shop_.selectSeek;
  const int node = h.CQMSpriteNew(false);
  // The box stands on the message box layer and not under the shop's root, so close_pop_box
  // removes it by its own node.
  h.CQMAddSpriteToMsgBoxLayer(node);
  obj_.popBox = node;
  const double cx = L.g.win.globalWinCenterX, cy = L.g.win.globalWinCenterY;
  ui._uiCreatePicture("public/scenebg.png", node, 0.5, 0.5, cx, cy);
  const int box = ui._uiCreatePicture("gardenshop/popbox.png", node, 0.5, 0.5, cx, cy);
  const int icon = ui._uiCreatePicture(ui.getResourcesIcon(s.destid), box, 0.5, 0.5, 80, 200);
  ui.QMDrawItemQualityBox(s.destid, icon);
  ui._uiCreateQMLabelTTF(box, ui.getResourcesName(s.destid), "", 22, RGBColorWhite, 130, 200, 0,
                         0.5);
  ui._uiCreatePicture("public_moneyflag.png", box, 0.5, 0.5, 130, 150);
  obj_.totalLabel = ui._uiCreateQMLabelTTF(box, "", "", 22, RGBColorYellow, 155, 150, 0, 0.5);
  obj_.lessBtn = ui._creatUi_Button("button/arrow_l_%d.png", "", box, "GardenShopcliclPopBoxButton",
                                    0.5, 0.5, 90, 100, {}, 2);
  obj_.moreBtn = ui._creatUi_Button("button/arrow_r_%d.png", "", box, "GardenShopcliclPopBoxButton",
                                    0.5, 0.5, 290, 100, {}, 2);
  const int edit = h.CQMCreateEditBox(120, 40, 2, "public_scheduleBox.png");
  h.CQMSetEditboxinputMode(edit, 2);
  h.CQMsetEditBoxEndCallBack(edit, "gardenShopPopBoxSendcountCallback");
  h.CQMSetEditboxPosition(edit, 190, 100);
  h.CQMAddSpriteToSprite(box, edit, std::nullopt, std::nullopt);
  obj_.countBox = edit;
  obj_.okBtn =
      ui._creatUi_NewButton("sceneLoadTexture/btn_OK_0000.png", "sceneLoadTexture/btn_OK_0001.png",
                            "", box, "GardenShopcliclPopBoxButton", 0.5, 0.5, 110, 40);
  L.guide.QMGuideRegTargetWithObjId(obj_.okBtn, kGuideOk, guide_layer::guideMsgBoxLayer);
  obj_.cancelBtn = ui._creatUi_NewButton("sceneLoadTexture/btn_cancel_0000.png",
                                         "sceneLoadTexture/btn_cancel_0001.png", "", box,
                                         "GardenShopcliclPopBoxButton", 0.5, 0.5, 270, 40);
  // Comes last because set_count writes into the total label, the count box and both arrow
  // buttons, which must exist by then.
  set_count(1);
}

// Takes the purchase box down and clears its ids, which lets open_pop_box open a new one. The
// selected good is kept.
void GardenShop::close_pop_box() {
  if (obj_.okBtn) L.guide.QMGuideDeleteTargetWithObjId(*obj_.okBtn);
  if (obj_.popBox) L.ui._uiRemoveFromParent(*obj_.popBox);
  obj_.popBox.reset();
  obj_.totalLabel.reset();
  obj_.moreBtn.reset();
  obj_.lessBtn.reset();
  obj_.okBtn.reset();
  obj_.cancelBtn.reset();
  obj_.countBox.reset();
}

// The one place where the count changes. It is clamped to 1 to 99 and then pushed to the total,
// the edit box and the arrows, so they agree: at a price of 30, a count of 5 shows 150.
void GardenShop::set_count(int count) {
  shop_.sendCount = std::clamp(count, 1, kMaxCount);
  if (!obj_.popBox || !shop_.selectSeek) return;
  L.ui._uiSetQMLabelTTFString(obj_.totalLabel,
                              std::to_string(shop_.selectSeek->price * shop_.sendCount));
  if (obj_.countBox) L.host.CQMSetEditboxContent(*obj_.countBox, std::to_string(shop_.sendCount));
  if (obj_.moreBtn) L.host.CQMButtonEnable(*obj_.moreBtn, shop_.sendCount >= kMaxCount ? 1 : 0);
  if (obj_.lessBtn) L.host.CQMButtonEnable(*obj_.lessBtn, shop_.sendCount <= 1 ? 1 : 0);
}

// The ids are optionals, and an empty one equals no button, so these comparisons need no separate
// check.
void GardenShop::on_pop_box_button(int button) {
  if (!obj_.popBox || !shop_.selectSeek) return;
  if (button == obj_.okBtn) {
    // The busy indicator goes up only if send_once returns a positive value. The box stays open
    // meanwhile, and receiveBuyGardenSeed closes it on success.
    if (L.net.send_once(prot_garden::BuyDrug_C2S, {prot_garden::BuyDrug_S2C},
                        {{"drugId", Value(shop_.selectSeek->destid)},
                         {"count", Value(std::int64_t{shop_.sendCount})}}) > 0) {
      L.host.CQMStartRequestRunning();
    }
  } else if (button == obj_.cancelBtn) {
    close_pop_box();
  } else if (button == obj_.moreBtn) {
    set_count(shop_.sendCount + 1);
  } else if (button == obj_.lessBtn) {
    set_count(shop_.sendCount - 1);
  }
}

void GardenShop::on_count_edited(int box) {
  if (!obj_.countBox || box != *obj_.countBox) return;
  // The corrected count goes back into the edit box through set_count: typing 150 leaves 99 there,
  // and typing letters leaves 1.
  set_count(typed_count(L.host.CQMGetEditboxContent(box)));
}

void GardenShop::receiveBuyGardenSeed(Message& m) {
  // The indicator comes down before the window is checked, so a reply that arrives after the shop
  // was closed does not leave it running.
  L.host.CQMStopRequestRunning();
  if (!shop_.ifOpen) return;
  // Only result 0 closes the purchase box. The failures show their text and leave it open, so the
  // player can change the count or cancel; a result not listed shows nothing.
  switch (m.i("result")) {
    case 0:
      L.ui.QMMsgTextCreateWithString("购买成功！", 0);
      draw_money();
      close_pop_box();
      break;
    case -1:
      L.ui.QMMsgTextCreateWithString("购买失败！", 1);
      break;
    case -2:
      L.ui.QMMsgTextCreateWithString("背包已满，购买失败！", 1);
      break;
    case -3:
      L.ui.QMMsgTextCreateWithString("农场等级不足，购买失败！", 1);
      break;
    case -4:
      L.ui.QMMsgTextCreateWithString("你的灵石不足，购买失败！", 1);
      break;
    case -99:
      L.ui.QMMsgTextCreateWithString("出错了！", 1);
      break;
    default:
      break;
  }
}

// ---- The storage box --------------------------------------------------------------------------

void GardenShop::QMShowMyGardenStorageScene() {
  // An open box is left alone, so a repeated call sends no second request.
  if (storage_.ifOpen) return;
  storage_.ifOpen = true;
  sobj_ = {};
  L.host.CQMStartRequestRunning();
  // The bag is asked for at each opening, and the frame is drawn without waiting. The rows appear
  // when the reply reaches receiveGetMyGardenStorageInfo.
  L.net.send(prot_garden::GetBag_C2S);
  Ui& ui = L.ui;
  const int box = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteLoadFrame(box, "gardenshop/storagebox.png", std::nullopt);
  L.host.CQMSpriteSetContentSize(box, 480, 500);
  L.host.CQMSetSpriteAnchorPoint(box, 0.5, 0.5);
  L.host.CQMSetSpritePosition(box, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  // Names the cleanup method as the box's destructor handler, under the same name that init
  // registers.
  L.host.CQMsetScriptDestructor(box, "QMEditGardenStorageScene");
  L.host.CQMAddSpriteToInterFaceLayer(box);
  sobj_.box = box;
  ui._creatUi_Button(kCloseBtn, "", box, "clickGetMyGardenStorageClosed", 0.5, 0.5, 460, 480, {},
                     2);
}

void GardenShop::QMEditGardenStorageScene() {
  for (const auto& [btn, seed] : sobj_.list) L.guide.QMGuideDeleteTargetWithObjId(btn);
  storage_.ifOpen = false;
  sobj_ = {};
}

// Turns the reply into sorted rows. The text has the form "id|count;id|count", so "12|3;15|1" is
// read as 3 of seed 12 and 1 of seed 15. The old list is replaced, not added to, and a faulty
// piece is skipped without losing the others.
void GardenShop::receiveGetMyGardenStorageInfo(Message& m) {
  L.host.CQMStopRequestRunning();
  storage_.bagList.clear();
  const std::string info = m.s("bagInfo");
  if (info != "empty") {
    for (const std::string& piece : QMUtilStringSplit2(info, ";")) {
      const std::vector<std::string> f = QMUtilStringSplit2(piece, "|");
      // A piece with fewer than two parts is dropped without a log entry; parts after the second
      // are ignored.
      if (f.size() < 2) continue;
      const std::optional<std::int64_t> id = whole_number(f[0]);
      const std::optional<std::int64_t> count = whole_number(f[1]);
      if (!id || !count || !ranges::count(*count)) {
        L._LogInfo("【Warning】", "药园仓库数据无效");
        continue;
      }
      StoredSeed s{*id, *count};
      bool known = false;
      // The reply carries only id and count, so the remaining figures are copied from the shop's
      // static data. The first row with a matching destid is used.
      for (const GardenSeedRow& r : data_->shop) {
        if (r.destid != *id) continue;
        s.title = r.title;
        s.limit = r.limit;
        s.sequence = r.sequence;
        s.gain_time = r.gain_time;
        s.gain_count = r.gain_count;
        known = true;
        break;
      }
      // A seed the shop does not know cannot be planted from here: the client has no figures
      // for it.
      if (!known) {
        L._LogInfo("【Warning】", "药园仓库有未知种子" + f[0]);
        continue;
      }
      storage_.bagList.push_back(s);
    }
  }
  // Orders by title and then by sequence. Being stable, the sort keeps seeds that tie on both in
  // the order of the reply.
  std::stable_sort(storage_.bagList.begin(), storage_.bagList.end(),
                   [](const StoredSeed& a, const StoredSeed& b) {
                     if (a.title != b.title) return a.title < b.title;
                     return a.sequence < b.sequence;
                   });
  // The list is stored even if the box was closed before the reply came, but it is drawn only
  // while the box is open.
  if (storage_.ifOpen) draw_storage();
}

void GardenShop::draw_storage() {
  if (!sobj_.box) return;
  Ui& ui = L.ui;
  // A later reply may redraw an open box, so the former rows' guide targets and view go before new
  // rows are made.
  for (const auto& [btn, seed] : sobj_.list) L.guide.QMGuideDeleteTargetWithObjId(btn);
  if (sobj_.view) ui._uiRemoveFromParent(*sobj_.view);
  sobj_.list.clear();
  constexpr double kRowH = 110, kViewW = 440, kViewH = 400;
  const double total = kRowH * static_cast<double>(storage_.bagList.size());
  const int view =
      ui._uiCreateUiSlide(*sobj_.box, 20, 40, 0, 0, kViewW, kViewH, false, total > kViewH, 1);
  sobj_.view = view;
  // Rows are placed downwards from the top of the content, which is at least as high as the view.
  // Three rows need 330, so top is 400 and the first row's middle is at 345; five rows need 550,
  // and it is at 495.
  const double top = std::max(total, kViewH);
  for (std::size_t i = 0; i < storage_.bagList.size(); ++i) {
    const StoredSeed& s = storage_.bagList[i];
    const int btn =
        ui._creatUi_Button("gardenshop/storagebtv.png", "", {}, "clickSeekToPlanting", 0.5, 0.5,
                           kViewW / 2, top - kRowH * (static_cast<double>(i) + 0.5));
    const int icon = ui._uiCreatePicture(ui.getResourcesIcon(s.id), btn, 0.5, 0.5, 55, 55);
    ui.QMDrawItemQualityBox(s.id, icon);
    ui._uiCreateQMLabelTTF(btn, ui.getResourcesName(s.id), "", 20, RGBColorWhite, 110, 80, 0, 0.5);
    ui._uiCreateQMLabelTTF(btn, "成熟时间" + hours(s.gain_time), "", 18, RGBColorWhite, 110, 50, 0,
                           0.5);
    const int gain = ui._uiCreateQMLabelTTF(btn, "收益" + std::to_string(s.gain_count), "", 18,
                                            RGBColorWhite, 110, 22, 0, 0.5);
    // The flag is placed after the measured width of the gain text, so a longer number pushes it
    // to the right.
    ui._uiCreatePicture(kind_flag(s.title), btn, 0, 0.5, 120 + ui._uiGetQMLabelTTFWidth(gain), 22);
    L.guide.QMGuideRegTargetWithItem(btn, s.id, guide_layer::guideInterfaceLayer,
                                     guide_module::guideModuleGardenWarehouse);
    ui._uiSlideAddChild(view, btn);
    sobj_.list[btn] = s;
  }
  // Only a list higher than the view needs an offset: five rows give 550 - 400 = 150.
  if (total > kViewH) ui._uiSlideSetRect(view, 0, 0, 0, total - kViewH);
}

void GardenShop::clickSeekToPlanting(int button) {
  auto it = sobj_.list.find(button);
  if (it == sobj_.list.end()) return;
  // The id is copied before the box goes, because the cleanup empties sobj_.list and the iterator
  // is then no longer valid.
  const std::int64_t seed = it->second.id;
  if (sobj_.box) L.ui._uiRemoveFromParent(*sobj_.box);
  // Removing the box may already have run the cleanup through its destructor handler; ifOpen tells
  // whether it still has to be done. The host gets the seed only after that.
  if (storage_.ifOpen) QMEditGardenStorageScene();
  L.host.garden.CQMSelectSeed(seed);
}

// ---- Registration -----------------------------------------------------------------------------

void GardenShop::init() {
  using namespace prot_garden;
  // The handlers capture this, so the object has to outlive their registrations. The names below
  // must match, letter for letter, the strings given when the buttons and windows are created.
  L.net.QMProtRegHandler(BuyDrug_S2C, [this](int, Message& m) { receiveBuyGardenSeed(m); });
  L.net.QMProtRegHandler(GetBag_S2C, [this](int, Message& m) { receiveGetMyGardenStorageInfo(m); });
  HandlerRegistry& h = L.handlers;
  h.add("QMCreateGardenShop", [this] { QMCreateGardenShop(); });
  h.add("QMEditGardenShopScene", [this](int) { QMEditGardenShopScene(); });
  h.add("uiClickGardenShopLabelBtv", [this](int b) { on_label_button(b); });
  h.add("_clickGardenGoodsBtv", [this](int b) { select_good(b); });
  h.add("GardenShopcliclPopBoxButton", [this](int b) { on_pop_box_button(b); });
  h.add("gardenShopPopBoxSendcountCallback", [this](int box) { on_count_edited(box); });
  h.add("QMShowMyGardenStorageScene", [this] { QMShowMyGardenStorageScene(); });
  h.add("QMEditGardenStorageScene", [this](int) { QMEditGardenStorageScene(); });
  h.add("clickSeekToPlanting", [this](int b) { clickSeekToPlanting(b); });
  h.add("clickGetMyGardenStorageClosed", [this](int) {
    if (sobj_.box) L.ui._uiRemoveFromParent(*sobj_.box);
    if (storage_.ifOpen) QMEditGardenStorageScene();
  });
}

}  // namespace qm
