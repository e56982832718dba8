// Message effects, the text box with its close button, and the fly-back action.
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

void Ui::QMMsgEffcetCreate(int kind) {
  if (kind == 1 || kind == 2) return;  // task accepted and finished play nothing
  L.host.CQMUIMsgEffectNew(kind);
}

void Ui::QMMsgEffectPlayLevelUpEffect() {
  openYouLayerForDeque(UIdequetypeTable::upgradePrompt, [this](int key, std::span<const Value>) {
    QMMsgEffectPlayLevelUpEffecttest(key);
  });
}

void Ui::QMMsgEffectPlayLevelUpEffecttest(int key) {
  L.host.CQMPlayLevelUpEffectQueue(key);
  globalQuestEffectEnable = true;
}

int Ui::QMCharGetLevelUpEffEnable() const {
  return L.g.globalFinishCreatedLeadChar ? 1 : 0;
}
int Ui::QMCharGetQuestEffEnable() const {
  return globalQuestEffectEnable ? 1 : 0;
}
int Ui::QMCharGetMsgTextEnable() const {
  return L.g.globalFinishCreatedLeadChar ? 1 : 0;
}

std::string Ui::QMTSStrHandle() const {
  static constexpr const char* kPoints[] = {
      "1.使用替身后可以返回主界面处理其他事情",
      "2.替身可以获取最后一击奖励，也可以获取伤害排名奖励",
      "3.替身可以获取全场战斗BUFF，也可以提供全场战斗BUFF",
      // One point, too long for a line.
      ("4.普通版替身没有任何属性增益，需要等待复活；强化版替身自带10层属性增益，需要等待复活；"
       "超强版替身自带10层属性增益，没有复活等待时间"),
      "5.使用替身后无法进入场景，可以离线进行替身战斗",
  };
  // Each point stands on its own line with a blank line after it; the last ends the text.
  std::string text;
  for (std::size_t k = 0; k < std::size(kPoints); ++k) {
    text += L.NSLocalizedString(kPoints[k], "替身描述");
    text += k + 1 < std::size(kPoints) ? "\n \n" : "\n ";
  }
  return text;
}

int Ui::QMDrawText(const std::string& text, double width, int colour, double size) {
  Host& h = L.host;
  int root = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(root, 0.5, 0.5);
  h.CQMSetSpritePosition(root, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  int label =
      _uiCreateQMLabelTTFWithRect({}, text, "", size, width, 0, 1, 1, colour, 0, 0, 0.5, 0.5);
  Point s = h.CQMSpriteGetSize(label);
  double bw = s.x + 80, bh = s.y + 100;
  int box =
      _uiCreateScale9Sprite(0, 0, 0.5, 0.5, bw, bh, "public_public_9scale_Background_2.png", root);
  // A child stands in its parent's space from the bottom-left corner: the text goes in the
  // middle of the box.
  h.CQMAddSpriteToSprite(box, label, std::nullopt, std::nullopt);
  h.CQMSetSpritePosition(label, bw / 2, bh / 2);
  _creatUi_Button("button/btnclose_00%d.png", "", root, "QMDTCloseBtn", 0, 0, s.x / 2 - 26,
                  s.y / 2 - 38, 0, 2);
  text_box_ = root;
  return root;
}

int Ui::QMDrawTextTS(std::optional<std::string> text) {
  int root = QMDrawText(text ? *text : QMTSStrHandle());
  L.host.CQMAddSpriteToMsgBoxLayer(root);
  L.host.CQMCreateSceneMask(root);
  return root;
}

void Ui::QMDTCloseBtn(int /*buttonId*/) {
  UiId box = text_box_;
  text_box_.reset();
  _uiRemoveFromParent(box);
  std::function<void()> fn = std::move(text_box_close_);
  text_box_close_ = nullptr;
  if (fn) fn();
}

void Ui::QMDrawTextSetHandler(std::function<void()> fn) {
  text_box_close_ = std::move(fn);
}

void Ui::QMBackToUIButton(UiId nodeId, double targetX, double targetY,
                          const std::string& handlerName) {
  if (!nodeId) return;
  L.host.CQMBackToUIButton(*nodeId, targetX, targetY, handlerName);
}

}  // namespace qm
