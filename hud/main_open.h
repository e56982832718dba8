// New features on the main screen: the bars' entry lists filled from the server's list of
// open features, the fly-in of a feature that opens during play (one at a time through the
// pop-up queue), the buttons the server shows and hides on the right bar, and the rebuild of
// a main screen built before the list arrived.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace qm {

class Logic;

class MainOpen {
 public:
  explicit MainOpen(Logic& logic) : L(logic) {}
  void init();
  // A new entry into the game: the list counts as not arrived again.
  void reset();

  void QMloginMainUIopen(const std::vector<int>& ids);
  void QMLoginGetFunctionOpenStateSceond();
  void QMCreateMainUISceond();
  void QMMainLogicFunctionOpenPush(int id);
  void QMMainLogicFunctionOpenPushMycity(int id);
  void QMMainLogicFunctionOpenPublicCity(int id);
  void QMMainLogicFuncOpenVip_(int id);
  bool ___getMyCityPushState() const { return mycityPush; }
  void qmMainUIOpenEffectBottom();
  void qmMainUIOpenEffectRight();
  void QMMainUITopFunctionOpenShow(int id, int flag = 1);
  void QMDelMainUiTopButton(int id);
  void QMMainUIFeedBackShow();
  void QMMainUIFeedBackHide();
  void QMSetLoginGiftFlag(bool on) { loginGift = on; }
  void qmMainUIOpenEffectTest(int key, int id);
  void qmMainUIOpenEffectBottomTestCallBack(int effectId);
  void qmMainUIOpenEffectRightTestCallBack(int effectId);

  bool ifReceiveLogin = false;
  bool sceondFlag = false;
  std::map<int, bool> ifReceivesTopShowInfo;
  std::optional<int> mainCloseKey, showIngOpenId;

 private:
  Logic& L;
  bool mycityPush = false;
  bool loginGift = false;
};

}  // namespace qm
