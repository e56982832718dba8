// The orb bag: 20 bag cells on the left, 8 worn slots around the character's figure on the
// right, the lock hints, drag moves between and within the two sides, upgrading and wearing.
#include <cmath>

#include "growth/destiny.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr int kGuideInterfaceLayer = 6;
// The worn slots sit on a circle around this centre, and the character's figure is drawn at the
// same point, so moving the centre moves both together.
constexpr double kRingX = 745, kRingY = 400, kRingR = 205;

// Replaces the first "%d" alone; a text without one comes back unchanged, so a translation may
// leave the number out.
std::string fill_d(std::string pattern, std::int64_t n) {
  std::size_t at = pattern.find("%d");
  if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
  return pattern;
}
}  // namespace

// Side 1 is the worn slots and side 2 the bag; another side or an empty seat gives null. The
// pointer goes into a vector, so adding or deleting a cell can invalidate it: copy the cell first
// if it is needed afterwards.
QualityCell* Destiny::cell_at(int side, int seat) {
  auto& list = side == 1 ? qualityRightList : qualityLeftList;
  if (side != 1 && side != 2) return nullptr;
  for (QualityCell& c : list) {
    if (c.positionId == seat) return &c;
  }
  return nullptr;
}

// Finds the cell from its button id. `side` is written on a match alone, so callers start it at 0
// and must check the result for null. The pointer has the same short life as the one from
// `cell_at`.
QualityCell* Destiny::cell_of(int cellId, int* side) {
  for (QualityCell& c : qualityLeftList) {
    if (c.btnid == cellId) {
      *side = 2;
      return &c;
    }
  }
  for (QualityCell& c : qualityRightList) {
    if (c.btnid == cellId) {
      *side = 1;
      return &c;
    }
  }
  return nullptr;
}

void Destiny::QMQualityButton(int root) {
  auto& ui = L.ui;
  bagButtons = {};
  // Over the corner of the inner frame, which is built after it.
  bagButtons.close = ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMQualityCloseBtn",
                                        0.5, 0.5, 975, 725, 2, 2);
  L.guide.QMGuideRegTargetWithObjId(bagButtons.close, 375, kGuideInterfaceLayer);
  bagButtons.redeem = ui._creatUi_Button("newUI_redeem_btn_00%d.png", "", root,
                                         "QMDestinyClickRedeem", 0.5, 0.5, 660, 80, {}, 2);
  bagButtons.back = ui._creatUi_Button("newUI_bt_destiny_00%d.png", "", root,
                                       "MsgClientClickBackDestiny", 0.5, 0.5, 830, 80, {}, 2);
}

void Destiny::QMCreateQualityInterfaceElement(int root) {
  auto& ui = L.ui;
  ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 935, 670, "public_public_9scale_Background.png",
                           root);
  int divider = ui._uiCreatePicture("public_decorate_line.png", root, 0.5, 0.5, 500, 384);
  L.host.CQMSetSpriteScaleY(divider, 2.5);
  int figure = ui._uiCreatePicture(ui.getStaticDataPlayerBagPic(L.golbalCharData().avatarId), root,
                                   0.5, 0.5, kRingX, kRingY);
  L.host.CQMSetSpriteScale(figure, 0.6);
}

// Keeps the ids of the three changing labels in `qualityData`: energy, points, then money.
// `QMRefreshQualityData` rewrites them by these positions. An energy or points value not yet known
// shows as 0.
void Destiny::QMShowQualityData(int root) {
  auto& ui = L.ui;
  ui._uiCreatePicture("public_itemcountbox_mid.png", root, 0.5, 0.5, 220, 80);
  ui._uiCreatePicture("public_moneyflag.png", root, 1, 0.5, 150, 80);
  ui._uiCreateQMLabelTTF(root, qualityText(15), "Helvetica", 20, RGBColorWhite, 560, 680, 0, 0.5);
  qualityData[0] = ui._uiCreateQMLabelTTF(root, std::to_string(destinyDivine.divEnergy.value_or(0)),
                                          "Helvetica", 20, RGBColorYellow, 620, 680, 0, 0.5);
  ui._uiCreateQMLabelTTF(root, qualityText(16), "Helvetica", 20, RGBColorWhite, 760, 680, 0, 0.5);
  qualityData[1] = ui._uiCreateQMLabelTTF(root, std::to_string(destinyDivine.divPoints.value_or(0)),
                                          "Helvetica", 20, RGBColorYellow, 820, 680, 0, 0.5);
  qualityData[2] = ui._uiCreateQMLabelTTF(root, std::to_string(char_money()), "Helvetica", 20,
                                          RGBColorWhite, 220, 80, 0.5, 0.5);
}

// Builds the frame, the cell boxes and the locks, but draws no orbs. It fills `qualityLeft` and
// `qualityRight`, from which `QMCreateQualityLB` takes positions and drop targets, so it has to
// run before any orb is placed.
int Destiny::QMCreateQualityInterface() {
  // The sheet is taken before the first picture is made, because frames can be named only once
  // their sheet is loaded. `QMQualityDataClena` lets it go under the same owner name, "bag".
  hold_sheet(kDestinySheet, "bag");
  Host& h = L.host;
  auto& ui = L.ui;
  int root = h.CQMSpriteNew(false);
  qualityInterface = root;
  UiPair big = ui.ShowPublicSceneBigBox(root);
  (void)big;
  h.CQMAddSpriteToInterFaceLayer(root);
  h.CQMCreateSceneMask(root);
  QMQualityButton(root);
  QMCreateQualityInterfaceElement(root);
  // The bag cells, then the worn slots; a missing or empty record counts as open.
  auto locked = [](const std::vector<OrbRecord>& list, int k) {
    // Seats count from 1 and list entries from 0. The size test comes first and stops the lookup
    // when the list is shorter than the seat number: with 8 records, seat 9 is open and `list[8]`
    // is never read.
    return k <= static_cast<int>(list.size()) && list[k - 1].id_n() == -1 &&
           !list[k - 1].id.empty();
  };
  for (int k = 1; k <= 20; ++k) {
    QualityCellPlace& p = qualityLeft[k - 1];
    // Resetting the place drops the lock state and button id of an earlier opening of the screen.
    p = {};
    // Four columns and five rows, 110 apart, filled left to right and then downwards. Cell 6 has
    // column 1 and row 1, giving x 220 and y 500; cell 20 lands at 440, 170.
    p.x = 110 + 110 * ((k - 1) % 4);
    p.y = 610 - 110 * ((k - 1) / 4);
    p.bg = ui._uiCreatePicture("newUI_luckball_box.png", root, 0.5, 0.5, p.x, p.y);
    if (locked(destinyDivine.divUnWearlb, k)) {
      p.lock = -1;
      Point s = h.CQMSpriteGetSize(p.bg);
      p.lockBtn = ui._creatUi_Button("public_iconlock.png", "", p.bg, "QMDestinyClickUnopenLeft",
                                     0.5, 0.5, s.x / 2, s.y / 2);
    }
  }
  for (int k = 1; k <= 8; ++k) {
    QualityCellPlace& p = qualityRight[k - 1];
    p = {};
    // Slot 1 starts at 90 degrees and the angle falls by 45 per slot. Slot 1 is at 745, 605; slot
    // 2, at 45 degrees, rounds to 890, 545; slot 3 is at 950, 400.
    double a = (90.0 - 45.0 * (k - 1)) * 3.14159265358979 / 180.0;
    p.x = std::round(kRingX + kRingR * std::cos(a));
    p.y = std::round(kRingY + kRingR * std::sin(a));
    p.bg = ui._uiCreatePicture("newUI_luckball_box.png", root, 0.5, 0.5, p.x, p.y);
    // The guide points at the first worn slot's box; `QMQualityScriptDestructor` takes this target
    // back.
    if (k == 1) L.guide.QMGuideRegTargetWithObjId(p.bg, 374, kGuideInterfaceLayer);
    if (locked(destinyDivine.divWearlb, k)) {
      p.lock = -1;
      Point s = h.CQMSpriteGetSize(p.bg);
      p.lockBtn = ui._creatUi_Button("public_iconlock.png", "", p.bg, "QMDestinyClickUnopenRight",
                                     0.5, 0.5, s.x / 2, s.y / 2);
    }
  }
  QMShowQualityData(root);
  h.CQMsetScriptDestructor(root, "QMQualityScriptDestructor");
  return root;
}

// Draws one orb as a draggable button, records it in the list of its side and returns the button
// id. It returns nothing when no orb was drawn. It does not check whether the seat is already
// taken, so the caller clears the seat first.
std::optional<int> Destiny::QMCreateQualityLB(int seat, std::int64_t orbId, int level,
                                              const std::string& exp, int side,
                                              const std::string& name, const std::string& icon) {
  // Orb ids up to `kOrbBadLuck` get no button. The second test covers records arriving while the
  // bag screen is closed, when there is no root to draw on.
  if (orbId <= kOrbBadLuck || qualityInterface == 0) return std::nullopt;
  // This range check must stay ahead of the place lookup below, which indexes fixed arrays of 20
  // and 8 with `seat - 1`.
  if ((side == 2 && (seat < 1 || seat > 20)) || (side == 1 && (seat < 1 || seat > 8)) ||
      (side != 1 && side != 2)) {
    L.debug("【占卜】命数格子超出范围: " + std::to_string(seat));
    return std::nullopt;
  }
  QualityCell c{orbId, name, seat, icon, level, exp, side, 0};
  const QualityCellPlace& p = side == 2 ? qualityLeft[seat - 1] : qualityRight[seat - 1];
  int root = qualityInterface;
  // The click handler is shared, but the drop handler depends on where the drag starts:
  // `QMQualityMove1` from the bag, `QMQualityMove2` from the worn slots.
  c.btnid = L.ui._uiCreateDraggingButton(icon, root, "QMQualityClick",
                                         side == 2 ? "QMQualityMove1" : "QMQualityMove2", "", p.x,
                                         p.y, 0.5, 0.5, 3, true, false);
  L.host.CQMSetCellMoveScene(c.btnid, root);
  // The boxes of both sides become drop targets, except the orb's own. Locked boxes are included
  // on purpose of the drop handlers, which answer such a drop with a message instead of a request.
  if (side == 2) {
    for (const auto& w : qualityRight) L.ui._uiSetDraggingTarget(c.btnid, w.bg);
    for (int k = 1; k <= 20; ++k) {
      if (k != seat) L.ui._uiSetDraggingTarget(c.btnid, qualityLeft[k - 1].bg);
    }
  } else {
    for (const auto& b : qualityLeft) L.ui._uiSetDraggingTarget(c.btnid, b.bg);
    for (int k = 1; k <= 8; ++k) {
      if (k != seat) L.ui._uiSetDraggingTarget(c.btnid, qualityRight[k - 1].bg);
    }
  }
  (side == 2 ? qualityLeftList : qualityRightList).push_back(c);
  attach_effects(c.btnid, orbId);
  L.guide.QMGuideRegTargetWithItem(c.btnid, orbId, kGuideInterfaceLayer, guideModuleDivineBag);
  return c.btnid;
}

// Clears the screen side alone: buttons, guide targets and the cell list. The records in
// `destinyDivine` stay, so the side can be drawn again from them.
void Destiny::QMCleanQualityLB(int side) {
  auto& list = side == 1 ? qualityRightList : qualityLeftList;
  if (side != 1 && side != 2) return;
  for (const QualityCell& c : list) {
    L.guide.QMGuideDeleteTargetWithObjId(c.btnid);
    L.ui._uiRemoveFromParent(c.btnid);
  }
  list.clear();
}

// A label id of 0 means the screen is not built, so a reply that arrives after closing changes the
// stored values without touching a label.
void Destiny::QMRefreshQualityData() {
  if (qualityData[0] != 0) {
    L.ui._uiSetQMLabelTTFString(qualityData[0],
                                std::to_string(destinyDivine.divEnergy.value_or(0)));
  }
  if (qualityData[1] != 0) {
    L.ui._uiSetQMLabelTTFString(qualityData[1],
                                std::to_string(destinyDivine.divPoints.value_or(0)));
  }
  if (qualityData[2] != 0)
    L.ui._uiSetQMLabelTTFString(qualityData[2], std::to_string(char_money()));
}

void Destiny::QMQualityClick(int cellId) {
  int side = 0;
  const QualityCell* c = cell_of(cellId, &side);
  if (!c) return;
  // The side numbers double as box types here: 1 worn, 2 bag.
  QMDestinyPopbox(side, c->id, c->lblv, c->positionId);
}

// ---- Lock hints -----------------------------------------------------------------------------

void Destiny::QMDestinyClickUnopenLeft(int lockId) {
  for (int i = 1; i <= 20; ++i) {
    // Open cells keep a lock button id of 0, so an id of 0 must match nothing.
    if (qualityLeft[i - 1].lockBtn != lockId || lockId == 0) continue;
    // Cells open by whole rows of four, so the cell number is turned into the row it needs. Cell
    // 13 is in row 4; with the default `destinybag` table the first level with 4 rows is VIP 2,
    // and the hint names 2.
    int n = (i - 1) / 4 + 1;
    // Levels are tried upwards, so the first hit is the lowest that opens the row. If none does,
    // no hint appears.
    for (int vip = 0; vip <= 9; ++vip) {
      std::optional<int> rows = neighbours.destinybag(vip);
      if (rows && *rows >= n) {
        L.ui.QMMsgTextCreateWithString(fill_d(qualityText(17), vip), kToastFailure);
        return;
      }
    }
    return;
  }
}

void Destiny::QMDestinyClickUnopenRight(int lockId) {
  for (int i = 1; i <= 8; ++i) {
    if (qualityRight[i - 1].lockBtn != lockId || lockId == 0) continue;
    int level = destiny_slot_level(i, tables());
    // A level of 0 or less gives no hint.
    if (level > 0) L.ui.QMMsgTextCreateWithString(fill_d(qualityText(20), level), kToastFailure);
    return;
  }
}

// ---- Moves ----------------------------------------------------------------------------------

void Destiny::QMMove_C2S(int bodySeat, int bagSeat) {
  // Moves an orb between the two sides. The cells on screen stay as they are until `QMMove_S2C`
  // reports success.
  request(protDivineEquipMoveId, {{"bodySeatId", bodySeat}, {"bagSeatId", bagSeat}});
}

void Destiny::QMMove2_C2S(int typeId, int first, int second) {
  // Moves an orb within one side; `typeId` 1 makes both seats worn slots, 2 makes both bag cells.
  request(C2S_protDivineMoveToId,
          {{"typeId", typeId}, {"firstSeatId", first}, {"secondSeatId", second}});
}

// Drop handler for an orb dragged out of the bag. It looks for the target among the bag boxes,
// then among the worn ones, notes the move in `_moveInfo` and sends the request. A locked or
// unknown target ends at the message below.
void Destiny::QMQualityMove1(int cellId, int targetId) {
  int side = 0;
  const QualityCell* c = cell_of(cellId, &side);
  if (!c || side != 2) return;
  int s = c->positionId;
  bool bagTarget = false;
  // A locked bag cell still sets `bagTarget`, which skips the search of the worn slots and leads
  // straight to the failure message.
  for (int t = 1; t <= 20; ++t) {
    if (qualityLeft[t - 1].bg != targetId || t == s) continue;
    bagTarget = true;
    if (qualityLeft[t - 1].lock == 0) {
      // The fields run body, bag, second bag, second body, type. Dragging bag cell 3 to cell 7
      // stores -1, 3, 7, -1, 2.
      _moveInfo = MoveInfo{-1, s, t, -1, 2};
      QMMove2_C2S(2, s, t);
      return;
    }
  }
  if (!bagTarget) {
    for (int w = 1; w <= 8; ++w) {
      if (qualityRight[w - 1].bg != targetId) continue;
      if (qualityRight[w - 1].lock == 0) {
        // No type is set for a move between the sides; its reply is handled by `QMMoveHandle`,
        // which needs just the two seats.
        _moveInfo = MoveInfo{w, s, -1, -1, std::nullopt};
        QMMove_C2S(w, s);
        return;
      }
    }
  }
  L.ui.QMMsgTextCreateWithString(qualityText(9), kToastFailure);
}

// The mirror of `QMQualityMove1` for an orb dragged off a worn slot: worn boxes are searched
// first, then the bag.
void Destiny::QMQualityMove2(int cellId, int targetId) {
  int side = 0;
  const QualityCell* c = cell_of(cellId, &side);
  if (!c || side != 1) return;
  int w = c->positionId;
  bool wornTarget = false;
  for (int t = 1; t <= 8; ++t) {
    if (qualityRight[t - 1].bg != targetId || t == w) continue;
    wornTarget = true;
    if (qualityRight[t - 1].lock == 0) {
      // Within the worn slots the second seat goes in the fourth field: slot 2 to slot 5 stores 2,
      // -1, -1, 5, 1.
      _moveInfo = MoveInfo{w, -1, -1, t, 1};
      QMMove2_C2S(1, w, t);
      return;
    }
  }
  if (!wornTarget) {
    for (int b = 1; b <= 20; ++b) {
      if (qualityLeft[b - 1].bg != targetId) continue;
      if (qualityLeft[b - 1].lock == 0) {
        _moveInfo = MoveInfo{w, b, -1, -1, std::nullopt};
        QMMove_C2S(w, b);
        return;
      }
    }
  }
  L.ui.QMMsgTextCreateWithString(qualityText(9), kToastFailure);
}

void Destiny::delete_cell(int side, int seat) {
  auto& list = side == 1 ? qualityRightList : qualityLeftList;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->positionId != seat) continue;
    L.guide.QMGuideDeleteTargetWithObjId(it->btnid);
    L.ui._uiRemoveFromParent(it->btnid);
    list.erase(it);
    return;
  }
}

// Swaps the contents of a bag cell and a worn slot after the server agreed. If one of them is
// empty, the same steps amount to a plain move.
void Destiny::QMMoveHandle() {
  if (!_moveInfo) return;
  int body = _moveInfo->bodyid, bag = _moveInfo->bagid;
  // Full copies are taken because deleting and creating cells changes the vectors the pointers
  // refer to.
  std::optional<QualityCell> fromBag, fromBody;
  if (QualityCell* c = cell_at(2, bag)) fromBag = *c;
  if (QualityCell* c = cell_at(1, body)) fromBody = *c;
  // Both old buttons go before a new one is made. Otherwise a seat would briefly hold two cells,
  // and `delete_cell`, which stops at the first match, could remove the wrong one.
  if (fromBag) delete_cell(2, bag);
  if (fromBody) delete_cell(1, body);
  if (fromBag) {
    QMCreateQualityLB(body, fromBag->id, fromBag->lblv, fromBag->lbexp, 1, fromBag->name,
                      fromBag->lbpic);
  }
  if (fromBody) {
    QMCreateQualityLB(bag, fromBody->id, fromBody->lblv, fromBody->lbexp, 2, fromBody->name,
                      fromBody->lbpic);
  }
}

// The same swap inside one side. With bag cells 3 and 7, the orb of 3 is redrawn at 7 and the orb
// of 7, if there is one, at 3.
void Destiny::QMMoveHandle2() {
  if (!_moveInfo || !_moveInfo->typeId) return;
  int side = *_moveInfo->typeId;
  int first = side == 2 ? _moveInfo->bagid : _moveInfo->bodyid;
  int second = side == 2 ? _moveInfo->bagid2 : _moveInfo->bodyid2;
  std::optional<QualityCell> a, b;
  if (QualityCell* c = cell_at(side, first)) a = *c;
  if (QualityCell* c = cell_at(side, second)) b = *c;
  if (a) delete_cell(side, first);
  if (b) delete_cell(side, second);
  if (a) QMCreateQualityLB(second, a->id, a->lblv, a->lbexp, side, a->name, a->lbpic);
  if (b) QMCreateQualityLB(first, b->id, b->lblv, b->lbexp, side, b->name, b->lbpic);
}

void Destiny::QMMove_S2C(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    QMMoveHandle();
  } else if (result == -2) {
    L.ui.QMMsgTextCreateWithString(qualityText(8), kToastFailure);
  } else {
    fail(result);
  }
  // Cleared after the handler has read it, and on failure too, so a refused move cannot be applied
  // by a later reply.
  _moveInfo.reset();
  stop_busy();
}

void Destiny::QMMove2_S2C(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    QMMoveHandle2();
  } else {
    fail(result);
  }
  _moveInfo.reset();
  stop_busy();
}

// ---- Upgrade and wear -----------------------------------------------------------------------

void Destiny::MsgClientClickUpgrade(int seat, int side) {
  const QualityCell* c = cell_at(side, seat);
  if (!c) return;
  // The seat and side are kept because `MsgOnUpgrade` takes just the result, energy and level from
  // the reply and needs them to find the record.
  upgradeSeatId = seat;
  upgradeType = side;
  request(protDivineUpgradeId, {{"charId", Value(L.g.globalCharId)},
                                {"divSeatId", seat},
                                {"divType", side},
                                {"divId", Value(c->id)}});
}

void Destiny::MsgOnUpgrade(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    std::int64_t energy = m.i("divEnergy");
    // A negative energy is ignored and the previous value stays.
    if (energy >= 0) destinyDivine.divEnergy = energy;
    QMRefreshQualityData();
    std::int64_t lv = m.i("divLv");
    // A level outside 1 to 1000 is logged and neither stored nor shown in the box.
    if (lv >= 1 && lv <= 1000) {
      auto& list = upgradeType == 1 ? destinyDivine.divWearlb : destinyDivine.divUnWearlb;
      for (OrbRecord& r : list) {
        if (r.seat_n() == upgradeSeatId) r.lv = std::to_string(lv);
      }
      QMDestinyPopboxRefresh(static_cast<int>(lv));
    } else {
      L.debug("【占卜】命数等级超出范围: " + std::to_string(lv));
    }
    L.ui.QMMsgTextCreateWithString(qualityText(1), kToastNotice);
  } else {
    fail(result);
  }
  stop_busy();
}

// Sends the orb with the seat and side it is in now; an empty seat sends nothing.
void Destiny::MsgClientClickUselb(int seat, int side) {
  const QualityCell* c = cell_at(side, seat);
  if (!c) return;
  request(protDivineEquipId, {{"charId", Value(L.g.globalCharId)},
                              {"seatId", seat},
                              {"divType", side},
                              {"divId", Value(c->id)}});
}

void Destiny::MsgOnUselb(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    // The reply carries both sides in full, so the records are replaced and all orbs redrawn
    // instead of moving a single cell.
    destinyDivine.divUnWearlb = records(m.s("unusedIds"));
    destinyDivine.divWearlb = records(m.s("useIds"));
    close_popbox();
    ppId.reset();
    // Both sides are emptied before drawing, since `QMCreateQualityLB` appends and would leave the
    // old buttons beneath the new ones.
    QMCleanQualityLB(1);
    QMCleanQualityLB(2);
    QMShowlbQuality(destinyDivine.divWearlb, 1);
    QMShowlbQuality(destinyDivine.divUnWearlb, 2);
  } else {
    fail(result);
  }
  stop_busy();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void Destiny::QMQualityCloseBtn() {
  int root = qualityInterface;
  if (root == 0) return;
  L.ui._uiRemoveFromParent(root);
  // Removing the root may already have run the script destructor, which sets `qualityInterface` to
  // 0. The test runs the cleanup by hand only if that did not happen.
  if (qualityInterface != 0) QMQualityScriptDestructor();
}

void Destiny::QMDestinyClickRedeem() {
  QMQualityCloseBtn();
  L.router.QMgameOpenOneFunction(kRouterOpenDestinyRedeem);
}

void Destiny::MsgClientClickBackDestiny() {
  MsgClientClickUIDivineButton();
  // The id held by the opener is preferred, with the root stored at creation as the fallback.
  int root = qualityInterfaceObjectId != 0 ? qualityInterfaceObjectId : qualityInterface;
  if (root != 0) L.ui._uiRemoveFromParent(root);
  qualityInterfaceObjectId = 0;
  qualityInterface = 0;
  QMQualityDataClena();
}

void Destiny::QMQualityScriptDestructor() {
  for (int guided : {bagButtons.close, qualityRight[0].bg}) {
    if (guided != 0) L.guide.QMGuideDeleteTargetWithObjId(guided);
  }
  // The guide targets are found through the cell lists, so this loop has to come before
  // `QMQualityDataClena` empties them.
  for (const auto* list : {&qualityLeftList, &qualityRightList}) {
    for (const QualityCell& c : *list) L.guide.QMGuideDeleteTargetWithObjId(c.btnid);
  }
  qualityInterface = 0;
  qualityInterfaceObjectId = 0;
  QMQualityDataClena();
}

// Forgets the screen's cells, label ids and pending move, and gives up the sheet. The player's
// data in `destinyDivine` is kept.
void Destiny::QMQualityDataClena() {
  qualityLeftList.clear();
  qualityRightList.clear();
  qualityData = {};
  _moveInfo.reset();
  release_sheet(kDestinySheet, "bag");
}

// Closes the bag if it is open, then goes on to close the divination screen as well.
void Destiny::MsgClientClickClosequality() {
  int bag = qualityInterfaceObjectId != 0 ? qualityInterfaceObjectId : qualityInterface;
  if (bag != 0) L.ui._uiRemoveFromParent(bag);
  if (qualityInterface != 0) QMQualityScriptDestructor();
  MsgClientClickClosedestiny();
}

}  // namespace qm
