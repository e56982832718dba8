// Server selection: the recent servers with the account's character on each above a paged
// grid of every server; confirming an open one connects to its gateway. Also the older list of
// a single gateway that serves every server, where the player changes server by name.
#pragma once

#include <string>
#include <vector>

#include "account/server_lists.h"
#include "ui/ui_types.h"

namespace qm {

class Logic;

class ServerScreen {
 public:
  explicit ServerScreen(Logic& logic) : L(logic) {}
  // Registers the handlers and the router entry, and fills the login road's slots.
  void init();

  void QMCreateServerL();
  void QMInitServerL1(const std::string& recent);
  void QMInitServerL2(const std::string& all);
  void QMConnectServer(int button);
  void QMSwitchAccountBtn();
  void QMCleanSwitchScene();
  void QMSwitchDataClean();
  void QMServerLSceneDestructor();

  // The older list.
  void QMCreateSelectServer(const std::string& reply);
  void QMSelectServerOkbtn(int button);
  void QMSelectServerBackbtn();
  void QMSelectClean();

  UiId SceneServerLBG, SceneServerLId;
  struct Recent {
    RecentServer s;
    UiId btnid;
  };
  struct Any {
    ServerEntry s;
    UiId btnid;
  };
  std::vector<Recent> serverL1;
  std::vector<Any> serverL2;
  UiId page_view;
  int page_count = 0;

  // The older list's state.
  struct Old {
    OldServerEntry s;
    UiId btnid, mark;
  };
  UiId select_panel;
  std::vector<Old> select_list;
  UiId select_page_view;
  std::string select_current;  // sname of the marked entry

 private:
  std::string head_icon(const std::string& job, const std::string& sex) const;
  void put_mark(Old& entry);
  Logic& L;
};

}  // namespace qm
