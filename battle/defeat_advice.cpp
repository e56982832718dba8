// The defeat advice: after a lost battle a pop-up names one growth feature already open for
// the character, chosen at random, and its go button opens that feature's screen.
#include <random>

#include "battle/screen.h"
#include "runtime/logic.h"

namespace qm {

const std::vector<DefeatRow>& data_defeat() {
  static const std::vector<DefeatRow> rows = {
      {1, "强化装备", 5, "强化装备", "强化装备到顶级获得翻倍的战斗力，还犹豫什么！"},
      {2, "升级伙伴", 21, "伙伴齐上阵", "一个好汉三个帮，花点战魂让阁下的伙伴更强力吧！"},
      {3, "坐骑升级", 24, "不可缺少的坐骑",
       "外形酷炫，属性强力，坐骑简直是提升战力的最佳拍档，快去收集精魂培养坐骑吧！"},
      {4, "占卜强命", 7, "占卜强运", "气运未知，命数可求，占卜强运，逆天改命！"},
      {5, "镶嵌宝石", 26, "镶嵌更好的宝石",
       "镶嵌宝石会让战斗力大幅加强，通过合成可以获得高级宝石。"},
  };
  return rows;
}

void BattleScreen::QMCreateBattleFieldBox() {
  if (battle_field_info.empty()) {
    for (const DefeatRow& r : data_defeat()) {
      const ResIconRow* mix = resourceConf_mix(r.id);
      const std::string icon = mix && !mix->icon.empty() ? mix->icon : "zbts001";
      battle_field_info.push_back(AdviceRow{r.id, r.sys_name, r.guide_dec1, r.guide_dec2,
                                            Ui::QMResBuildupIconPath(icon, ".png"),
                                            r.relation_sys});
    }
  }
  L.ui.openYouLayerForDeque(UIdequetypeTable::battleField, [this](int key, std::span<const Value>) {
    __QMCreateBattleFieldBox(key);
  });
}

void BattleScreen::__QMCreateBattleFieldBox(int closeKey) {
  // The queue moves on past a box left open too long, so a later defeat can come while the
  // last advice still stands: the newer one replaces it, or the older box would be left
  // without a close (its button closes the advice that is current).
  if (defeat.box) L.ui._uiRemoveFromParent(*defeat.box);
  defeat = DefeatBox{};
  std::vector<const AdviceRow*> open;
  for (const AdviceRow& r : battle_field_info) {
    if (L.ui.neighbours.QMGetFunctonOpenState(r.openId)) open.push_back(&r);
  }
  if (open.empty()) {
    L.ui.closeYouLayerForDeque(closeKey);
    return;
  }
  int at = 0;
  if (pick) {
    at = std::clamp(pick(static_cast<int>(open.size())), 0, static_cast<int>(open.size()) - 1);
  } else {
    if (!random_state_) random_state_ = static_cast<int>(L.host.CQMUtilGetSysTick() & 0x7fffffff);
    std::minstd_rand gen(static_cast<unsigned>(*random_state_));
    at = static_cast<int>(gen() % open.size());
    random_state_ = static_cast<int>(gen() & 0x7fffffff);
  }
  const AdviceRow& a = *open[static_cast<std::size_t>(at)];
  defeat.adviceId = a.id;
  defeat.key = closeKey;

  const UiPair pop = L.ui._uiCreatePopBox(445, 285);
  const int root = pop.first, frame = pop.second;
  defeat.box = root;
  L.host.CQMsetScriptDestructor(root, "QMDelBattleFileldBox");
  L.host.CQMAddSpriteToMsgBoxLayer(root);
  L.host.CQMCreateSceneMask(root);
  // Positions are given from the frame's top-left corner, y upward.
  const double top = L.host.CQMGetSpriteConSizeH(frame);
  L.ui._uiCreatePicture("public_equipPopBoxdecorate.png", frame, 0, 1, 375, top + 15);
  L.ui._uiCreatePicture("itemBox_battletitle.png", frame, 0.5, 1, 222.5, top - 16);
  const int iconBox = L.ui._uiCreatePicture("public_iconbox.png", frame, 0, 1, 35, top - 80);
  L.ui._uiCreatePicture(a.icon, iconBox, 0.5, 0.5, L.host.CQMGetSpriteConSizeW(iconBox) / 2,
                        L.host.CQMGetSpriteConSizeH(iconBox) / 2);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", frame, "__closeBattleFileldButton", 0, 1,
                       415, top + 4, std::nullopt, 2);
  L.ui._creatUi_Button("button/goto_btv_%d.png", "", frame, "__closeBattleFileldButtontotarget",
                       0.5, 1, 222.5, top - 215, std::nullopt, 2);
  L.ui._uiCreateQMLabelTTF(frame, a.desc_1, "", 21, RGBColorYellow, 150, top - 80, 0, 1);
  L.ui._uiCreateQMLabelTTFWithRect(frame, a.desc_2, "", 21, 275, 0, 0, 0, RGBColorWhite, 150,
                                   top - 110, 0, 1);
}

}  // namespace qm
