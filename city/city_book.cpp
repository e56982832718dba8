// The tech tower window with its three-page list of techs, the tech box, their rises and the
// paid clearing of the tower's cool-down and of the one tech cool-down all techs share.
#include <algorithm>
#include <cmath>
#include <string>

#include "city/city.h"
#include "host/ops_city.h"
#include "host/ops_tasks.h"
#include "hud/guide.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "ui/res_conf.h"
#include "ui/ui.h"

namespace qm {

namespace {

constexpr const char* kCaveSheet = "uitexture/cave/caveResources.plist";
constexpr const char* kClearText = "是否花费10灵钻消除冷却时间？";
// Guide target id for the tech box's rise button. show_sub_rise registers it while the button
// shows and removes it while the button is hidden.
constexpr int kGuideTechRise = 117;

std::string number(double v) {
  // The tolerance lets a product such as a tech's bonus times its level print as whole when
  // floating-point rounding leaves it a hair off.
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(std::llround(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Techs 46007-46012 show the icons of rows 46100-46105.
std::string tech_icon(int techId) {
  const int row = techId >= 46007 ? techId + 93 : techId;
  const ResNamedRow* r = resourceConf_tech(row);
  // A missing row falls back to icon kj001, so the path is never empty. QMCreateSubRoom relies on
  // that, taking an empty str to mean the icon has not been looked up yet.
  return "res/icon/" + (r ? r->icon : std::string("kj001")) + ".png";
}

}  // namespace

// Draws nothing itself: it notes building 1 in buildingShow and asks for the server time. A click
// while the tower window is open is ignored.
void City::OnMsgClickBookRoom() {
  if (caveBookId_) return;
  s.buildingShow = 1;
  HandlerRequstSeverTime();
}

// Builds the tower window around the screen made by the host. The clear button is created here,
// but the rise button's id comes in through the QMGetBookRoomRiseButObj handler. The labels are
// made empty first and filled once they all exist.
void City::QMShowBookRoom() {
  L.host.CQMaddSpriteFramesWithFile(kCaveSheet);
  sendBuildingStatus(MyCityBuildingType::BookRoom);
  const int screen = L.host.city.CQMCaveBookRoom();
  // Must be set before fill_book_figures below, which leaves the labels untouched while this id is
  // empty.
  caveBookId_ = screen;
  L.host.CQMsetScriptDestructor(screen, "QMCaveBookDestuctor");
  L.host.CQMAddSpriteToInterFaceLayer(screen);
  L.host.CQMCreateSceneMask(screen);
  Ui& ui = L.ui;
  auto caption = [&](const std::string& text, double x, double y, double size = 20) {
    return ui._uiCreateQMLabelTTF(screen, text, "Helvetica", size, RGBColorWhite, x, y, 0, 0.5);
  };
  caption(loc("玄术楼"), 420, 610, 28);
  caption(loc("等级"), 60, 570);
  caption(loc("可以在玄术楼里学习并升级各种玄术，点击玄术图标即可产看详情"), 60, 535, 16);
  caption(loc("洞天福地等级影响玄术楼最高等级，玄术楼等级影响玄术最高等级"), 60, 510, 16);
  if (!free_cool()) {
    std::string hint = loc("成为VIP%d后即可免除建筑升级冷却时间哦");
    // The level is put in by hand, so a translated text without %d is shown unchanged.
    if (auto at = hint.find("%d"); at != std::string::npos) {
      hint.replace(at, 2, std::to_string(QMGetCoolTimeMinVipLv()));
    }
    caption(hint, 60, 485, 16);
  }
  caption(loc("升级需要"), 300, 570);
  bookStoneFontId_ = place_label(screen, "", 400, 570, 20);
  bookLevelFontId_ = place_label(screen, "", 120, 570, 20);
  L.host.tasks.CQMModifyLabelColor(*bookLevelFontId_, 0);
  BuildingRecord& r = s.bookRoomTable;
  // Both fields are cleared because they are tested separately: the choice of button compares
  // endTime with the server clock, while QMBookRoomRise and OnCancelBook look at intervalTime.
  if (free_cool()) {
    r.endTime = QMGetServerTime();
    r.intervalTime = 0;
  }
  caption(loc("升级冷却"), 560, 570);
  r.fontId = place_label(screen, QMGetTimeText(r.intervalTime), 660, 570, 20);
  r.caveId = screen;
  bookCancelBut_ = ui._creatUi_NewButton("cave_cancelTime_0.png", "cave_cancelTime_1.png", "",
                                         screen, "OnCancelBook", 0.5, 0.5, 860, 570);
  ui._uiCreatePicture("public_moneyflag.png", screen, 0.5, 0.5, 60, 40);
  caveMoneyId_ = place_label(screen, "", 90, 40, 20);
  ui._uiCreatePicture("public_yueli.png", screen, 0.5, 0.5, 260, 40);
  caveKnowledge_ = place_label(screen, "", 290, 40, 20);
  fill_book_figures();
  draw_tech_list(screen);
  // The cool-down shared by all techs has its clock in the tower window, although the button that
  // clears it sits in the tech box.
  TechCoolRecord& t = s.subRoomInfo;
  if (free_cool()) {
    t.endTime = QMGetServerTime();
    t.intervalTime = 0;
  }
  caption(loc("玄术升级冷却"), 560, 40);
  t.fontId = place_label(screen, QMGetTimeText(t.intervalTime), 700, 40, 20);
  t.caveId = screen;
  QMSetBookRoomRiseOrCancel();
}

// The cost is worked out even with the window closed, because QMBookRoomRise checks the money
// against needStone. The labels are touched only while the window is open.
void City::fill_book_figures() {
  BuildingRecord& r = s.bookRoomTable;
  r.needStone = QMGetBuildingRiseStone(MyCityBuildingType::BookRoom, r.level);
  if (!caveBookId_) return;
  const CharData& c = L.golbalCharData();
  L.ui._uiSetQMLabelTTFString(bookStoneFontId_, number(std::floor(r.needStone)));
  // The colour uses the unrounded cost, the same test as in QMBookRoomRise. With a cost of 100.5
  // the label reads 100, and 100 money still shows red.
  L.ui._uiSetQMLabelTTFColor(
      bookStoneFontId_, static_cast<double>(c.money) < r.needStone ? RGBColorRed : RGBColorWhite);
  L.ui._uiSetQMLabelTTFString(bookLevelFontId_, std::to_string(r.level));
  L.ui._uiSetQMLabelTTFString(caveMoneyId_, std::to_string(std::max<std::int64_t>(0, c.money)));
  L.ui._uiSetQMLabelTTFString(caveKnowledge_,
                              std::to_string(std::max<std::int64_t>(0, c.knowledge)));
}

// Makes one cell per tech, with icon, name and level, and puts it on the page its table row names.
// The record keeps the ids of the icon and the level label until the window is destroyed.
void City::draw_tech_list(int screen) {
  const int list = L.host.CQMCreateScrollPageView(screen, 3, 865, 865, 318, true, 60, 110);
  L.host.CQMSetPageIndex(list, true, 3);
  for (int id = kFirstTech; id <= kLastTech; ++id) {
    // Indexing creates a level 1 record for a tech that has none yet, so each tech in the range
    // gets a cell.
    TechRecord& t = s.bookSubRoomTable[id];
    if (const TechCoefficientRow* row = TechCoefficient(id)) {
      // pos holds page, row and column, counted from 1. For example {1, 2, 3} gives page 1, x =
      // 150 + 2 * 280 = 710 and y = 240 - 1 * 130 = 110. Without a table row the record keeps the
      // place it had.
      t.page = row->pos[0];
      t.x = 150 + (row->pos[2] - 1) * 280.0;
      t.y = 240 - (row->pos[1] - 1) * 130.0;
    }
    t.str = tech_icon(id);
    const TechCoefficientRow* row = TechCoefficient(id);
    const int cell = L.host.CQMSpriteNew(false);
    L.host.CQMSetSpritePosition(cell, t.x, t.y);
    L.ui._uiCreatePicture("cave_partner_icon_box.png", cell, 0.5, 0.5, 0, 0);
    const int icon = L.ui._creatUi_Button(t.str, "", cell, "MsgOnClickSubBookRoom", 0.5, 0.5, 0, 0);
    // MsgOnClickSubBookRoom finds the clicked tech by comparing this id with the button it is
    // given.
    t.spriteId = icon;
    L.guide.QMGuideRegTargetWithObjId(icon, id, guide_layer::guideInterfaceLayer);
    L.ui._uiCreateQMLabelTTF(cell, loc(row ? row->name.c_str() : ""), "Helvetica", 20,
                             RGBColorWhite, 55, 15, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(cell, loc("等级:"), "Helvetica", 18, RGBColorWhite, 55, -15, 0, 0.5);
    t.levelId = L.ui._uiCreateQMLabelTTF(cell, std::to_string(t.level), "Helvetica", 18,
                                         RGBColorYellow, 110, -15, 0, 0.5);
    L.host.CQMAddChildToScrollPage(list, cell, t.page);
  }
}

// An end second equal to the current server second already counts as over.
void City::QMSetBookRoomRiseOrCancel() {
  show_book_rise(s.bookRoomTable.endTime <= QMGetServerTime());
}

// Shows one button of the pair and hides the other. Either id may still be empty and is then
// skipped.
void City::show_book_rise(bool rise) {
  bookRiseVis_ = rise;
  if (bookRiseBut_) L.host.CQMSpriteVisible(*bookRiseBut_, bookRiseVis_ ? 1 : 0);
  if (bookCancelBut_) L.host.CQMSpriteVisible(*bookCancelBut_, bookRiseVis_ ? 0 : 1);
}

void City::QMSetBookSubRoomRiseOrCancel() {
  show_sub_rise(s.subRoomInfo.endTime <= QMGetServerTime());
}

// Works like show_book_rise for the tech box, and also keeps the guide target in step, so the
// guide has no target on a hidden button.
void City::show_sub_rise(bool rise) {
  subRiseVis_ = rise;
  if (subRiseBut_) {
    L.host.CQMSpriteVisible(*subRiseBut_, subRiseVis_ ? 1 : 0);
    if (subRiseVis_) {
      L.guide.QMGuideRegTargetWithObjId(*subRiseBut_, kGuideTechRise,
                                        guide_layer::guideInterfaceLayer);
    } else {
      L.guide.QMGuideDeleteTargetWithObjId(*subRiseBut_);
    }
  }
  if (subCancelBut_) L.host.CQMSpriteVisible(*subCancelBut_, subRiseVis_ ? 0 : 1);
}

// Opens the box for one tech. Ids outside the tech range are ignored, and so is a call while a box
// is already open.
void City::QMCreateSubRoom(int techId) {
  if (techId < kFirstTech || techId > kLastTech || subRoomId_) return;
  subRoomIndex_ = techId;
  TechRecord& t = s.bookSubRoomTable[techId];
  // draw_tech_list normally sets the path. The box does not require the tower window to have been
  // drawn, so it is looked up here when still empty.
  if (t.str.empty()) t.str = tech_icon(techId);
  const int box = L.host.city.CQMSubRoom(techId, t.str);
  subRoomId_ = box;
  L.host.CQMAddSpriteToInterFaceLayer(box);
  L.host.CQMsetScriptDestructor(box, "QMSubRoomDestructor");
  L.host.CQMCreateSceneMask(box);
  const Point c = L.host.CQMWinCenter();
  L.host.CQMSetSpritePosition(box, c.x, c.y);
  Ui& ui = L.ui;
  const TechCoefficientRow* row = TechCoefficient(techId);
  const std::string name = loc(row ? row->name.c_str() : "");
  auto text = [&](const std::string& s, double x, double y, int colour = RGBColorWhite) {
    return ui._uiCreateQMLabelTTF(box, s, "Helvetica", 20, colour, x, y, 0, 0.5);
  };
  text(name, 40, 330);
  text(loc("等级"), 200, 330);
  subLevelFont_ = place_label(box, "", 260, 330, 20);
  L.host.tasks.CQMModifyLabelColor(*subLevelFont_, 0);
  text(loc("当前等级"), 40, 270, RGBColorYellow);
  subNowFont_ = place_label(box, "", 40, 240, 20);
  ui._uiCreatePicture("public_arrow.png", box, 0.5, 0.5, 250, 225);
  text(loc("下一等级"), 300, 270, RGBColorYellow);
  subNextFont_ = place_label(box, "", 300, 240, 20);
  text(loc("升级所需:"), 40, 150);
  subCostFont_ = place_label(box, "", 160, 150, 20);
  ui._uiCreatePicture("public_yueli.png", box, 0.5, 0.5, 250, 150);
  subCancelBut_ = ui._creatUi_NewButton("cave_cancelTime_0.png", "cave_cancelTime_1.png", "", box,
                                        "OnCancelTech", 0.5, 0.5, 250, 60);
  fill_sub_room();
  QMSetBookSubRoomRiseOrCancel();
}

// Shows the bonus at this level and at the next, each being att2 times the level. With att2 2.5 at
// level 3 the labels end in "+7.5" and "+10". The cost is that of rising from the current level.
void City::fill_sub_room() {
  if (!subRoomId_) return;
  const TechRecord& t = s.bookSubRoomTable[subRoomIndex_];
  const TechCoefficientRow* row = TechCoefficient(subRoomIndex_);
  const std::string name = loc(row ? row->name.c_str() : "");
  const double att2 = row ? row->att2 : 0;
  const std::int64_t cost = tech_rise_cost(subRoomIndex_, t.level);
  L.ui._uiSetQMLabelTTFString(subLevelFont_, std::to_string(t.level));
  L.ui._uiSetQMLabelTTFString(subNowFont_,
                              name + "+" + number(att2 * static_cast<double>(t.level)));
  L.ui._uiSetQMLabelTTFString(subNextFont_,
                              name + "+" + number(att2 * static_cast<double>(t.level + 1)));
  L.ui._uiSetQMLabelTTFString(subCostFont_, std::to_string(cost));
  L.ui._uiSetQMLabelTTFColor(subCostFont_,
                             L.golbalCharData().knowledge < cost ? RGBColorRed : RGBColorWhite);
}

// The first failing check decides the message: cool-down, then main building level, then money.
// The tower must be below the main building, so with both at level 5 the rise is refused. The
// level is not changed here; only the request is sent.
void City::QMBookRoomRise() {
  const BuildingRecord& r = s.bookRoomTable;
  if (r.intervalTime > 0) {
    L.ui.QMMsgTextCreateWithString(loc("冷却时间还没过"));
  } else if (s.mainBuildingTable.level <= r.level) {
    L.ui.QMMsgTextCreateWithString(loc("不能超过洞天福地等级"), 1);
  } else if (static_cast<double>(L.golbalCharData().money) < r.needStone) {
    L.ui.QMJumptoHelperSceneWithoutResource(1, caveBookId_);
  } else {
    // Index -1 means the tower itself. QMSubRoomRise sends the same building type with the tech's
    // id as index.
    L.net.send_once(Prot_MyCity_Id::CS_UpGrade, {Prot_MyCity_Id::SC_OnUpGrade},
                    {{"charId", Value(L.g.globalCharId)},
                     {"buildingType", MyCityBuildingType::BookRoom},
                     {"index", -1}});
    L.host.CQMStartRequestRunning();
  }
}

// Acts on the tech shown in the box. Its level must be below both the tower's and the main
// building's, and the cost is paid in knowledge. Since the cool-down is shared, a rise of one tech
// holds back all the others.
void City::QMSubRoomRise() {
  if (!subRoomId_ || subRoomIndex_ == 0) return;
  const std::int64_t level = tech_level(subRoomIndex_);
  if (s.subRoomInfo.intervalTime > 0) {
    L.ui.QMMsgTextCreateWithString(loc("冷却时间还没过"));
  } else if (s.bookRoomTable.level <= level) {
    L.ui.QMMsgTextCreateWithString(loc("不能超过玄术楼等级"), 1);
  } else if (L.golbalCharData().knowledge < tech_rise_cost(subRoomIndex_, level)) {
    L.ui.QMJumptoHelperSceneWithoutResource(4, subRoomId_, caveBookId_);
  } else if (s.mainBuildingTable.level <= level) {
    L.ui.QMMsgTextCreateWithString(loc("不能超过洞天福地等级"), 1);
  } else {
    L.net.send_once(Prot_MyCity_Id::CS_UpGrade, {Prot_MyCity_Id::SC_OnUpGrade},
                    {{"charId", Value(L.g.globalCharId)},
                     {"buildingType", MyCityBuildingType::BookRoom},
                     {"index", subRoomIndex_}});
    L.host.CQMStartRequestRunning();
  }
}

// First step of the paid clearing: it checks that there is still something to clear, then asks for
// confirmation.
void City::OnCancelBook() {
  // intervalTime holds the seconds left as last computed, so with the window closed it is brought
  // up to date before the test.
  if (!caveBookId_) QMSetTableTime(s.bookRoomTable);
  if (s.bookRoomTable.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("玄术冷却时间已过"));
    return;
  }
  // When the call returns false, the clearing goes ahead at once as if it had been confirmed.
  if (!L.ui._uiCreateCheckMsgBox(loc(kClearText), 1, "QMCancelBook", "QMBookClear", 1)) {
    QMCancelBook(1);
  }
}

// Result 1 means confirmed; any other value drops the request. The time left is tested again
// because the cool-down may have run out while the question was open, and then nothing is sent.
void City::QMCancelBook(int result) {
  if (result != 1) return;
  if (!caveBookId_) QMSetTableTime(s.bookRoomTable);
  if (s.bookRoomTable.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("玄术冷却时间已过"));
    return;
  }
  L.host.CQMStartRequestRunning();
  L.net.send_once(Prot_MyCity_Id::CS_CancelCoolTime, {Prot_MyCity_Id::SC_CancelCoolTime},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingId", MyCityBuildingType::BookRoom},
                   {"index", -1}});
}

void City::OnCancelTech() {
  if (s.subRoomInfo.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("玄术冷却时间已过"));
    return;
  }
  if (!L.ui._uiCreateCheckMsgBox(loc(kClearText), 1, "QMCancelTech", "QMTechClear", 1)) {
    QMCancelTech(1);
  }
}

void City::QMCancelTech(int result) {
  if (result != 1) return;
  if (s.subRoomInfo.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("玄术冷却时间已过"));
    return;
  }
  // The index is the tech whose rise started the shared cool-down, not the one in the box. If
  // 46003 started it and the box shows 46005, 46003 is sent.
  L.net.send_once(Prot_MyCity_Id::CS_CancelCoolTime, {Prot_MyCity_Id::SC_CancelCoolTime},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingId", MyCityBuildingType::BookRoom},
                   {"index", Value(s.subRoomInfo.index)}});
}

// Stops the tick before the sprite goes. The stored ids are not reset here but in the
// QMCaveBookDestuctor handler, which is set as the screen's destructor.
void City::QMHideBookRoom() {
  if (!caveBookId_) return;
  end_tick();
  L.host.CQMDelSprite(*caveBookId_);
}

// Binds the names the host calls. They must match, letter for letter, the strings given to the
// buttons, message boxes and destructors above.
void City::register_book_handlers() {
  HandlerRegistry& h = L.handlers;
  h.add("OnMsgClickBookRoom", [this] { OnMsgClickBookRoom(); });
  h.add("QMGetBookRoomRiseButObj", [this](int button) { bookRiseBut_ = button; });
  h.add("QMBookRoomRise", [this] { QMBookRoomRise(); });
  h.add("QMHideBookRoom", [this] { QMHideBookRoom(); });
  h.add("QMGetSubRoomRiseButObj", [this](int button) { subRiseBut_ = button; });
  h.add("QMSubRoomRise", [this] { QMSubRoomRise(); });
  h.add("QMHideSubRoom", [this] {
    if (subRoomId_) L.host.CQMDelSprite(*subRoomId_);
  });
  h.add("MsgOnClickSubBookRoom", [this](int button) {
    for (const auto& [id, t] : s.bookSubRoomTable) {
      // Techs without a drawn icon have an empty spriteId, which never equals a button id.
      if (t.spriteId != button) continue;
      subRoomIndex_ = id;
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openSubRoom, {Value(id)});
      return;
    }
  });
  h.add("OnCancelBook", [this] { OnCancelBook(); });
  h.add("OnCancelTech", [this] { OnCancelTech(); });
  h.add("QMCancelBook", [this](int, int result) { QMCancelBook(result); });
  h.add("QMCancelTech", [this](int, int result) { QMCancelTech(result); });
  h.add("QMCaveBookDestuctor", [this] {
    caveBookId_.reset();
    tickId_.reset();
    bookRiseBut_.reset();
    bookCancelBut_.reset();
    // Detaches both clocks from the destroyed window. The end times and seconds left stay, so the
    // cool-downs themselves go on.
    for (BuildingRecord* r : {static_cast<BuildingRecord*>(&s.bookRoomTable),
                              static_cast<BuildingRecord*>(&s.subRoomInfo)}) {
      r->caveId.reset();
      r->fontId.reset();
    }
    // The guide targets are removed while the icon ids are still known; the next loop forgets
    // them.
    for (auto& [id, t] : s.bookSubRoomTable) {
      if (t.spriteId) L.guide.QMGuideDeleteTargetWithObjId(*t.spriteId);
    }
    for (auto& [id, t] : s.bookSubRoomTable) t.spriteId.reset(), t.levelId.reset();
  });
  // Resetting subRoomId_ lets QMCreateSubRoom open a box again and makes fill_sub_room return
  // early. The guide target has to go first, as it is found by the button id.
  h.add("QMSubRoomDestructor", [this] {
    if (subRiseBut_) L.guide.QMGuideDeleteTargetWithObjId(*subRiseBut_);
    subRoomId_.reset();
    subRiseBut_.reset();
    subCancelBut_.reset();
  });
  register_gather_handlers();
}

}  // namespace qm
