// The gather exchange: diamonds into spirit stones, war soul or insight, each within the day's
// uses the server counts. The server decides every exchange; the window shows its values and
// follows the character record's amounts once a second.
#include <algorithm>
#include <string>

#include "city/city.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/ui.h"

namespace qm {

namespace {

constexpr const char* kSheet = "uitexture/QMLingHun.plist";
constexpr const char* kFire = "QMLingHun_effect_00%d.png";
// One exchange as the window shows it. A kind is an index into kKinds, and the same index is used
// in kRequests, kPriceFields and the local price, yield and count arrays, so all of them must keep
// one order: spirit stones 0, war soul 1, insight 2.
struct Kind {
  int tag;
  const char* button;
  const char* handler;
  const char* word;
  const char* icon;
};
constexpr Kind kKinds[] = {
    {4001, "LingHun_Linghun_btn_juling_000%d.png", "QMClickJuLingButton", "灵石",
     "public_moneyflag.png"},
    {4002, "LingHun_Linghun_btn_juhun_000%d.png", "QMClickJuHunButton", "战魂",
     "public_soulflag.png"},
    {4003, "LingHun_Linghun_btn_yueli_000%d.png", "QMClickYueliButton", "阅历", "public_yueli.png"},
};
constexpr int kRequests[] = {prot_gather::Gold_C2S, prot_gather::Soul_C2S, prot_gather::Know_C2S};
constexpr const char* kPriceFields[] = {"diamondForGold", "diamondForSoul", "diamondForKnow"};

// A number of the load reply, kept only within the ranges of counts and amounts.
std::int64_t checked(const Value& v) {
  // A number outside the range becomes 0 and is not clamped to the nearest bound.
  const std::int64_t n = v.as_int(0);
  return ranges::amount(n) ? n : 0;
}

}  // namespace

std::string City::QMChangToMillion(std::int64_t amount, const std::string& wan) {
  // The bound is strict and the division drops the remainder: 1000000 is still written in full,
  // while 1239999 becomes 123 followed by the unit.
  if (amount > 1000000) return std::to_string(amount / 10000) + wan;
  return std::to_string(amount);
}

void City::MsgGatherLoadFace() {
  L.net.send(prot_gather::LoadFace_C2S);
}

void City::MsgGatherLoadFaceToc(Message& m) {
  // The three yields stay here after the window is built, because gather_reply announces them as
  // the amount gained.
  GatherGold_ = checked(m.get("gold"));
  GatherSoul_ = checked(m.get("soul"));
  GatherYueli_ = checked(m.get("know"));
  const CharData& c = L.golbalCharData();
  GatherChardiamond_ = c.diamond;
  GatherCharGold_ = c.money;
  GatherCharYueli_ = c.knowledge;
  TablePtr reply = Table::make();
  // The table passed on is built afresh from these nine checked fields, so nothing else in the
  // message reaches the window.
  for (const char* f : {"diamondForGold", "diamondForSoul", "diamondForKnow", "gold", "soul",
                        "know", "goldnum", "soulnum", "knownum"}) {
    (*reply)[Key(std::string(f))] = Value(checked(m.get(f)));
  }
  L.router.QMgameOpenOneFunction(
      QMgameFunctionType::openJuLing,
      {Value(reply), Value(GatherChardiamond_), Value(GatherCharGold_), Value(GatherCharYueli_)});
}

void City::QMCreateLingHunServer(const Value& reply) {
  // Opened again (a second load reply), the window is built anew in place of the standing one.
  if (lingHunUi_) {
    // The id is copied first because QMLingHunClean empties lingHunUi_. Cleaning before the
    // removal also means that QMLingHunDestructor, if the removal runs it, finds no window and
    // does not clean a second time.
    const int old = *lingHunUi_;
    QMLingHunClean();
    L.ui._uiRemoveFromParent(old);
  }
  // A reply that is not a table, or lacks the field, reads as 0.
  auto get = [&](const char* f) {
    const Value* v = reply.is_table() ? reply.table()->find(Key(std::string(f))) : nullptr;
    return v ? checked(*v) : 0;
  };
  gather_.diamandForGold = get("diamondForGold");
  gather_.diamandForSoul = get("diamondForSoul");
  gather_.diamandForYueli = get("diamondForKnow");
  gather_.gold = get("gold");
  gather_.soul = get("soul");
  gather_.yueli = get("know");
  gather_.goldNum = get("goldnum");
  gather_.soulNum = get("soulnum");
  gather_.yueliNum = get("knownum");
  gather_.charDiamond = GatherChardiamond_;
  gather_.charGold = GatherCharGold_;
  gather_.charYueli = GatherCharYueli_;
  const int root = L.host.CQMSpriteNew(false);
  // This must be set before QMCreateGatherMainUI, which dereferences lingHunUi_ unchecked, as
  // gather_row does.
  lingHunUi_ = root;
  L.host.CQMsetScriptDestructor(root, "QMLingHunDestructor");
  L.host.CQMStopRequestRunning();
  // Paired with the removal in QMLingHunClean. When the window is reopened, the old one's clean
  // has already run by now, so it cannot take away the sheet loaded here.
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  L.host.CQMCreateSceneMask(root);
  QMCreateGatherMainUI();
  L.host.CQMAddSpriteToInterFaceLayer(root);
}

// Builds the text of one row under a node carrying the kind's tag, by which QMRefshLingHunUI later
// removes it to build it again. The panel and button are children of the root, so they survive
// that rebuild.
void City::gather_row(int kind) {
  const int root = *lingHunUi_;
  const Kind& k = kKinds[kind];
  const std::int64_t price[] = {gather_.diamandForGold, gather_.diamandForSoul,
                                gather_.diamandForYueli};
  const std::int64_t yield[] = {gather_.gold, gather_.soul, gather_.yueli};
  const std::int64_t left[] = {gather_.goldNum, gather_.soulNum, gather_.yueliNum};
  // Rows step down by 150: 560, 410 and 260. QMCreateGatherMainUI places the panels and buttons by
  // the same formula, so the two must change together.
  const double y = 560 - 150.0 * kind;
  const int row = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(root, row, std::nullopt, k.tag);
  L.host.CQMSetSpritePosition(row, 260, y);
  auto loc = [&](const char* t) { return L.NSLocalizedString(t, "兑换"); };
  Ui& ui = L.ui;
  // The running left edge of the next piece. Each label moves it on by its own measured width plus
  // 8, so translated words and long numbers push the rest along; the icon takes a fixed 36.
  double x = 0;
  auto word = [&](const std::string& t, int colour, double size = 20) {
    const int l = ui._uiCreateQMLabelTTF(row, t, "Helvetica", size, colour, x, 30, 0, 0.5);
    x += ui._uiGetQMLabelTTFWidth(l) + 8;
  };
  word(loc("消耗"), RGBColorWhite);
  word(std::to_string(price[kind]), RGBColorYellow);
  ui._uiCreatePicture("public_diamondflag.png", row, 0, 0.5, x, 30);
  x += 36;
  word(loc("获得"), RGBColorWhite);
  word(std::to_string(yield[kind]), RGBColorYellow);
  ui._uiCreatePicture(k.icon, row, 0, 0.5, x, 30);
  // Back to the left edge for the second line, which shows the uses left today.
  x = 0;
  auto line = [&](const std::string& t, int colour) {
    const int l = ui._uiCreateQMLabelTTF(row, t, "Helvetica", 25, colour, x, -15, 0, 0.5, true);
    x += ui._uiGetQMLabelTTFWidth(l) + 8;
  };
  line(loc("本日还可以使用"), RGBColorWhite);
  line(std::to_string(left[kind]), RGBColorYellow);
  line(loc("次"), RGBColorWhite);
}

void City::QMCreateGatherMainUI() {
  const int root = *lingHunUi_;
  const UiPair box = L.ui.ShowPublicSceneBigBox(root);
  (void)box;
  auto loc = [&](const char* t) { return L.NSLocalizedString(t, "兑换"); };
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMClickCloseButton", 0.5, 0.5, 980,
                       720, {}, 2);
  for (int kind = 0; kind < 3; ++kind) {
    L.ui._uiCreatePicture("LingHun_panel.png", root, 0.5, 0.5, 512, 560 - 150.0 * kind);
    gather_row(kind);
    gatherButtons_[kind] = L.ui._creatUi_Button(kKinds[kind].button, "", root, kKinds[kind].handler,
                                                0.5, 0.5, 820, 560 - 150.0 * kind, {}, 2);
  }
  const int fire = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteLoadFrames(fire, kFire, 5);
  L.host.CQMAddSpriteToSprite(root, fire, std::nullopt, std::nullopt);
  L.host.CQMSetSpritePosition(fire, 140, 420);
  fireEffect_ = fire;
  L.ui._uiCreatePicture("public_point.png", root, 0.5, 0.5, 120, 120);
  L.ui._uiCreateQMLabelTTF(root, loc("洞天福地的等级越高，兑换的灵石、战魂、阅历越多"), "Helvetica",
                           18, RGBColorWhite, 140, 120, 0, 0.5, true);
  const char* icons[] = {"public_moneyflag.png", "public_soulflag.png", "public_yueli.png",
                         "public_diamondflag.png"};
  // The order must match the icons above and the amounts in gather_footer. Soul is read from the
  // live record, since the load reply's handler keeps only the other three amounts.
  const std::int64_t start[] = {gather_.charGold, L.golbalCharData().soul, gather_.charYueli,
                                gather_.charDiamond};
  const std::string wan = loc("万");
  for (int i = 0; i < 4; ++i) {
    const double x = 160 + 200.0 * i;
    L.ui._uiCreatePicture(icons[i], root, 0.5, 0.5, x, 60);
    // The key is the position in that order, and gather_footer uses it to pick the amount for the
    // label.
    footer_[i] = L.ui._uiCreateQMLabelTTF(
        root, QMChangToMillion(std::max<std::int64_t>(0, start[i]), wan), "Helvetica", 25,
        i == 3 ? RGBColorYellow : RGBColorWhite, x + 25, 60, 0, 0.5);
  }
}

void City::gather_footer() {
  const CharData& c = L.golbalCharData();
  const std::int64_t now[] = {c.money, c.soul, c.knowledge, c.diamond};
  const std::string wan = L.NSLocalizedString("万", "兑换");
  for (const auto& [i, label] : footer_) {
    L.host.CQMQMLabelTFFSetString(label, QMChangToMillion(std::max<std::int64_t>(0, now[i]), wan));
  }
}

void City::QMGatherUpdate(std::int64_t tick) {
  if (!lingHunUi_) return;
  // The first call writes the footer at once, as no tick is stored yet. QMLingHunClean leaves the
  // stored tick alone, so a window reopened soon after keeps to the running interval.
  if (lastFooterTick_ && tick - *lastFooterTick_ <= 1000) return;
  lastFooterTick_ = tick;
  gather_footer();
}

// Tells the frame scheduler when QMGatherUpdate will next have work; with no window open it asks
// for nothing.
void City::gather_due(FrameDue& due) const {
  if (!lingHunUi_) return;
  if (!lastFooterTick_) {
    due.now();
  } else {
    // The update skips differences up to and including 1000, hence 1001: after a refresh at tick
    // 5000, tick 6000 does nothing and 6001 refreshes.
    due.at(*lastFooterTick_ + 1001);
  }
}

void City::gather_reply(int kind, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  // A refused exchange shows the server's reason and leaves the price and the uses left as they
  // were.
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), 1);
    return;
  }
  // The price the row shows from now on. The yield is not taken from this reply but from the last
  // load reply.
  const std::int64_t price = checked(m.get(kPriceFields[kind]));
  QMRefshLingHunUI(kind, price, kind == 0 ? GatherGold_ : 0, kind == 1 ? GatherSoul_ : 0,
                   kind == 2 ? GatherYueli_ : 0);
}

void City::QMRefshLingHunUI(int kind, std::int64_t price, std::int64_t gold, std::int64_t soul,
                            std::int64_t know) {
  // The window may have been closed while the request was under way; then there is no row to
  // change and no gain is announced.
  if (!lingHunUi_) return;
  // Pointers into gather_, so the new count and price are in place before gather_row reads them.
  // The count is lowered locally and stops at 0; the next load reply replaces it.
  std::int64_t* left[] = {&gather_.goldNum, &gather_.soulNum, &gather_.yueliNum};
  std::int64_t* prices[] = {&gather_.diamandForGold, &gather_.diamandForSoul,
                            &gather_.diamandForYueli};
  *left[kind] = std::max<std::int64_t>(0, *left[kind] - 1);
  *prices[kind] = price;
  const Kind& k = kKinds[kind];
  // The row is rebuilt in its place only when it is found by its tag.
  if (L.host.CQMGetChildByTag(*lingHunUi_, k.tag) > 0) {
    L.ui._uiRemoveChildByTag(*lingHunUi_, k.tag);
    gather_row(kind);
  }
  const std::int64_t got = kind == 0 ? gold : kind == 1 ? soul : know;
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("成功获得", "兑换") + std::to_string(got) +
                                     L.NSLocalizedString(k.word, "兑换"),
                                 0);
  // The flag set to 1 on the buttons below is put back to 0 by emptyFnc, the handler named to this
  // animation.
  if (fireEffect_) L.host.CQMAnimateRepeat(*fireEffect_, 0.15, 1, "emptyFnc");
  for (const auto& [i, b] : gatherButtons_) L.host.CQMButtonEnable(b, 1);
}

// Forgets the window but does not remove its node; that is left to the caller, who must copy the
// id beforehand if it is still needed.
void City::QMLingHunClean() {
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  gather_ = GatherInfo{};
  lingHunUi_.reset();
  fireEffect_.reset();
  footer_.clear();
  gatherButtons_.clear();
}

void City::register_gather_handlers() {
  HandlerRegistry& h = L.handlers;
  h.add("MsgGatherLoadFace", [this] { MsgGatherLoadFace(); });
  for (int kind = 0; kind < 3; ++kind) {
    // The kind is captured by value because the handler outlives the loop.
    h.add(kKinds[kind].handler, [this, kind] {
      // Each gathering request is answered by the id after it; a touch while it is pending
      // sends nothing and leaves the busy indicator as it is.
      if (L.net.send_once(kRequests[kind], {kRequests[kind] + 1}) > 0) {
        // Started only for a request that really went out; gather_reply stops it again, whatever
        // the result.
        L.host.CQMStartRequestRunning();
      }
    });
  }
  h.add("QMClickCloseButton", [this] {
    // Cleaned before the layer is reset, so the destructor handler finds nothing left to do.
    QMLingHunClean();
    L.host.CQMResetInterFaceLayer();
    L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  });
  h.add("emptyFnc", [this] {
    for (const auto& [i, b] : gatherButtons_) L.host.CQMButtonEnable(b, 0);
  });
  h.add("QMLingHunDestructor", [this] {
    // Covers a window whose node is destroyed without the close button or a reopening having
    // cleaned up first.
    if (lingHunUi_) QMLingHunClean();
  });
}

}  // namespace qm
