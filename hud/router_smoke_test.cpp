// Every screen the router knows opens once in a fresh logic, draws something, and closes with
// its layer without leaving the logic unusable: a cheap net for crashes and stray state.
#include <gtest/gtest.h>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm {
namespace {

TEST(RouterSmoke, EveryKnownScreenOpensAndClears) {
  namespace T = QMgameFunctionType;
  for (int type : {T::openCharView, T::openBag, T::openSystemSet, T::openLogin, T::openRegister,
                   T::openCreateChar, T::openSelectServer, T::openGameAnnouncement}) {
    headless::HeadlessHost hh;
    Logic logic(hh.host);
    hh.attach(&logic);
    logic.start();
    hh.host.CQMResetInterFaceLayer();
    hh.host.CQMResetUILayer();
    hh.host.CQMResetMsgBoxLayer();
    const std::string before = hh.screen.dump();
    logic.router.QMgameOpenOneFunction(type);
    hh.advance_ms(16);
    hh.frame();
    // The announcement is a web page the host shows itself, outside the object tree.
    if (type != T::openGameAnnouncement) {
      EXPECT_NE(hh.screen.dump(), before) << "router type " << type << " drew nothing";
    }
    for (HostOp<void()>* reset :
         {&hh.host.CQMResetInterFaceLayer, &hh.host.CQMResetSceneLayer, &hh.host.CQMResetCharLayer,
          &hh.host.CQMResetEffectLayer, &hh.host.CQMResetUILayer, &hh.host.CQMResetMenuLayer,
          &hh.host.CQMResetMsgBoxLayer}) {
      (*reset)();
    }
    hh.advance_ms(16);
    hh.frame();
    // Opening again after everything was cleared must work as the first time did.
    logic.router.QMgameOpenOneFunction(type);
    hh.frame();
  }
}

TEST(RouterSmoke, AnUnknownTypeDoesNothing) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  const std::string before = hh.screen.dump();
  EXPECT_TRUE(logic.router.QMgameOpenOneFunction(987654).is_nil());
  EXPECT_EQ(hh.screen.dump(), before);
}

}  // namespace
}  // namespace qm
