/*
 * Shows the server lists and turns a touched button into a connection or a change of server.
 * QMCreateServerL opens the scene and requests the lists, and QMInitServerL1 and QMInitServerL2
 * fill it with buttons. Each entry is kept with the id of its button, which is how QMConnectServer
 * finds the touched server. The older list is a panel of its own with separate records, built by
 * QMCreateSelectServer and closed by QMSelectServerBackbtn. The account logic reaches these
 * methods through the screen slots that init() fills.
 */
#include "account/server_screen.h"

#include "account/account.h"
#include "account/login_screen.h"
#include "account/login_texts.h"
#include "hud/router.h"
#include "runtime/logic.h"
#include "ui/res_conf.h"

namespace qm {

namespace {

constexpr std::int64_t kFirstTemplate = 100000;
constexpr std::int64_t kFallbackHeadTemplate = 100001;
constexpr double kRowY = 570, kFirstX = 190, kStepX = 320;
constexpr double kGridTopY = 245, kGridStepY = 80;
constexpr int kOldPerPage = 5;
constexpr double kOldRowStep = 112;

// A text that is no number gives port 0.
int port_of(const std::string& text) {
  auto n = read_int(text);
  return n ? static_cast<int>(*n) : 0;
}

}  // namespace

void ServerScreen::init() {
  // Buttons name their handler by these strings, so a name must match the one given to
  // _creatUi_Button. The lambdas hold this, so the screen must live as long as they can be called.
  L.handlers.add("QMConnectServer", [this](int button) { QMConnectServer(button); });
  L.handlers.add("QMSwitchAccountBtn", [this] { QMSwitchAccountBtn(); });
  L.handlers.add("QMServerLSceneDestructor", [this] { QMServerLSceneDestructor(); });
  L.handlers.add("QMSelectServerOkbtn", [this](int button) { QMSelectServerOkbtn(button); });
  L.handlers.add("QMSelectServerBackbtn", [this] { QMSelectServerBackbtn(); });
  L.router.register_opener(QMgameFunctionType::openSelectServer, [this](std::span<const Value>) {
    QMCreateServerL();
    return Value();
  });
  auto& s = L.account.screens;
  s.QMInitServerL1 = [this](const std::string& t) { QMInitServerL1(t); };
  s.QMInitServerL2 = [this](const std::string& t) { QMInitServerL2(t); };
  s.QMCleanSwitchScene = [this] { QMCleanSwitchScene(); };
  s.QMCreateSelectServer = [this](const std::string& t) { QMCreateSelectServer(t); };
  s.QMSelectClean = [this] { QMSelectClean(); };
}

void ServerScreen::QMCreateServerL() {
  // The background's id is the sign that the scene is open: a second call builds nothing and sends
  // no second request.
  if (SceneServerLBG) return;
  L.host.CQMaddSpriteFramesWithFile(kLoginSheet);
  int root = open_login_scene(L, kLoginBackground, SceneServerLBG, SceneServerLId,
                              "QMServerLSceneDestructor");
  L.ui._uiCreatePicture("text_serverlist_title_01.png", root, 0.5, 1, 512, 740);
  L.ui._uiCreatePicture("text_serverlist_title_02.png", root, 0.5, 0, 512, 370);
  L.account.web.send_getserverplist();
  L.host.CQMStartRequestRunning();
  L.ui._creatUi_Button("back_login_00%d.png", "", root, "QMSwitchAccountBtn", 1, 0, 1004, 20,
                       std::nullopt, 2);
}

// Tries the template ids upward from 100000 and stops at the first id without a row, so the rows
// must follow each other without a gap. A job or sex that is no number matches no row and ends at
// the fallback picture.
std::string ServerScreen::head_icon(const std::string& job, const std::string& sex) const {
  auto occ = read_int(job);
  auto sx = read_int(sex);
  for (std::int64_t id = kFirstTemplate;; ++id) {
    const CharTemplateRow* row = resourceConf_char(id);
    if (!row) break;
    if (occ == row->occupation && sx == row->sex) return "res/icon/" + row->icon2 + ".png";
  }
  return "res/icon/" + char_template_or_default(kFallbackHeadTemplate).icon2 + ".png";
}

void ServerScreen::QMInitServerL1(const std::string& recent) {
  // A list handed over while no scene is open is dropped, as there is no root to put its buttons
  // on.
  if (!SceneServerLId) return;
  for (auto& r : serverL1) {
    // A repeated list replaces the old one, so the buttons must go before clear() forgets their
    // ids.
    if (r.btnid) L.ui._uiRemoveFromParent(r.btnid);
  }
  serverL1.clear();
  int root = *SceneServerLId;
  int i = 0;
  for (auto& s : parse_recent_servers(recent)) {
    // The entries stand at x = 190, 510 and 830.
    double x = kFirstX + kStepX * i++;
    const char* pic =
        s.isbusy == "1" ? "button_btn_account_busy.png" : "button_btn_account_free.png";
    int btn = L.ui._creatUi_Button(pic, "", root, "QMConnectServer", 0.5, 0.5, x, kRowY);
    Point size = L.host.CQMGetSpriteConSize(btn);
    int frame = L.ui._uiCreatePicture("public_InitiativeSkillIconBox_0.png", btn, 0.5, 0.5, 50,
                                      size.y / 2, 1);
    L.host.CQMSpriteSetScale(frame, 0.86);
    int head = L.ui._uiCreatePicture(head_icon(s.cjob, s.csex), btn, 0.5, 0.5, 50, size.y / 2);
    L.host.CQMSpriteSetScale(head, 0.84);
    L.ui._uiCreateQMLabelTTF(btn, s.sdesc, "", 22, RGBColorWhite, 100, size.y * 0.7, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(btn, s.cname, "", 20, RGBColorWhite, 100, size.y * 0.3, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(btn, s.clevel, "", 22, RGBColorYellow, size.x - 12, size.y * 0.3, 1,
                             0.5);
    if (s.closed()) {
      L.host.CQMSetSpriteGray(btn, true);
      L.host.CQMSetSpriteGray(head, true);
      L.host.CQMSetSpriteGray(frame, true);
    }
    // s is moved from here, so everything that reads it has to come before.
    serverL1.push_back(Recent{std::move(s), btn});
  }
}

void ServerScreen::QMInitServerL2(const std::string& all) {
  if (!SceneServerLId) return;
  // These buttons sit in the page view and go with it, so they are not removed one by one like the
  // recent ones.
  if (page_view) L.ui._uiRemoveFromParent(page_view);
  serverL2.clear();
  int root = *SceneServerLId;
  auto entries = parse_all_servers(all);
  page_count = server_page_count(static_cast<int>(entries.size()));
  int view = L.host.CQMCreateScrollPageView(root, page_count, 1024, 1024, 275, true, 0, 80);
  L.host.CQMSetPageIndex(view, true, std::nullopt);
  page_view = view;
  int i = 0;
  for (auto& s : entries) {
    GridPlace at = server_grid_place(++i);
    const char* pic = s.isbusy == "1" ? "button_btn_server_busy.png" : "button_btn_server_free.png";
    // Created without a parent, since it is added to its page below. Rows go down from y = 245 in
    // steps of 80: entry 4 gets x = 190, y = 165.
    int btn = L.ui._creatUi_Button(pic, "", {}, "QMConnectServer", 0.5, 0.5,
                                   kFirstX + kStepX * at.column, kGridTopY - kGridStepY * at.row);
    Point size = L.host.CQMGetSpriteConSize(btn);
    L.ui._uiCreateQMLabelTTF(btn, s.sdesc, "", 22, RGBColorWhite, size.x / 2, size.y / 2, 0.5, 0.5);
    if (s.closed()) L.host.CQMSetSpriteGray(btn, true);
    if (s.hot()) L.ui._uiCreatePicture("public_flag_hot_en.png", btn, 1, 1, size.x, size.y, 2);
    L.host.CQMAddChildToScrollPage(view, btn, at.page);
    serverL2.push_back(Any{std::move(s), btn});
  }
}

// Looks for the button among the recent servers first, then among all. The gateway address is set
// even for a closed server, but login_register changes for an open one only.
void ServerScreen::QMConnectServer(int button) {
  std::string sname, sip, sport;
  bool closed = false;
  std::optional<std::string> opentime;
  bool found = false;
  for (const auto& r : serverL1) {
    if (r.btnid != button) continue;
    found = true;
    sname = r.s.sname, sip = r.s.sip, sport = r.s.sport;
    closed = r.s.closed();
    // A recent entry carries no opening time, so it is taken from the server of the same name in
    // the list of all. Without a match, a closed server shows no text.
    for (const auto& a : serverL2) {
      if (a.s.sname == sname) {
        opentime = a.s.opentime;
        break;
      }
    }
    break;
  }
  if (!found) {
    for (const auto& a : serverL2) {
      if (a.btnid != button) continue;
      found = true;
      sname = a.s.sname, sip = a.s.sip, sport = a.s.sport;
      closed = a.s.closed();
      opentime = a.s.opentime;
      break;
    }
  }
  if (!found) return;
  L.g.CONF_GATEWAY_IP = sip;
  L.g.CONF_GATEWAY_PORT = port_of(sport);
  if (closed) {
    if (opentime && !opentime->empty()) show_failure_text(L, *opentime);
    return;
  }
  auto& lr = L.account.login_register;
  lr.servername = sname;
  lr.ip = sip;
  lr.port = port_of(sport);
  // While globalFd is above 0 no new connection is started; the choice is just recorded.
  if (L.g.globalFd <= 0) {
    L.host.CQMStartRequestRunning();
    L.net.QMNetStart(L.g.CONF_GATEWAY_IP, L.g.CONF_GATEWAY_PORT);
  }
}

void ServerScreen::QMSwitchAccountBtn() {
  if (SceneServerLId) L.ui._uiRemoveFromParent(SceneServerLId);
  if (SceneServerLBG) L.ui._uiRemoveFromParent(SceneServerLBG);
  // Comes after the removals because it forgets the ids they need.
  QMSwitchDataClean();
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openLogin);
}

// Takes the scene down without opening the login screen, and stops the running-request state that
// opening the scene or connecting may have started.
void ServerScreen::QMCleanSwitchScene() {
  if (SceneServerLId) L.ui._uiRemoveFromParent(SceneServerLId);
  if (SceneServerLBG) L.ui._uiRemoveFromParent(SceneServerLBG);
  L.host.CQMStopRequestRunning();
  QMSwitchDataClean();
}

// Forgets ids and entries but removes no node, so callers take the nodes down first. With the
// background's id empty, QMCreateServerL can build the scene again.
void ServerScreen::QMSwitchDataClean() {
  SceneServerLBG.reset();
  SceneServerLId.reset();
  serverL1.clear();
  serverL2.clear();
  page_view.reset();
  page_count = 0;
}

void ServerScreen::QMServerLSceneDestructor() {
  SceneServerLBG.reset();
}

void ServerScreen::QMCreateSelectServer(const std::string& reply) {
  if (select_panel) QMSelectServerBackbtn();  // one older list at a time
  const auto& w = L.g.win;
  int panel = L.ui._uiCreatePicture("logIn/bg/bg_000_002.png", {}, 0.5, 0.5, w.globalWinCenterX,
                                    w.globalWinCenterY);
  L.host.CQMAddSpriteToInterFaceLayer(panel);
  select_panel = panel;
  Point size = L.host.CQMGetSpriteConSize(panel);
  const std::string& current = L.account.login_register.servername;
  select_current.clear();
  auto entries = parse_old_server_list(reply);
  // Rounds up to pages of five: 6 entries give (6 - 1) / 5 + 1 = 2. No entries are handled apart,
  // as the formula would give 1 page for them.
  int pages = entries.empty() ? 0 : (static_cast<int>(entries.size()) - 1) / kOldPerPage + 1;
  double list_h = kOldRowStep * kOldPerPage;
  int view = L.host.CQMCreateScrollPageView(panel, pages, size.x, size.x, list_h, true, 0,
                                            size.y - 60 - list_h);
  select_page_view = view;
  int i = 0;
  for (auto& e : entries) {
    int page = i / kOldPerPage + 1;
    int row = i % kOldPerPage;
    ++i;
    // list_h is 112 * 5 = 560, so row 0 is placed at y = 560, row 1 at 448 and row 4 at 112.
    int btn =
        L.ui._creatUi_Button("logIn/icon/selectServer_000_001.png", "", {}, "QMSelectServerOkbtn",
                             0.5, 1, size.x / 2, list_h - kOldRowStep * row);
    Point b = L.host.CQMGetSpriteConSize(btn);
    L.ui._uiCreateQMLabelTTF(btn, e.sdesc, "", 22, RGBColorWhite, 20, b.y / 2, 0, 0.5);
    if (e.has_char()) {
      L.ui._uiCreatePicture(head_icon(e.cjob, e.csex), btn, 0.5, 0.5, b.x - 50, b.y / 2);
      L.ui._uiCreateQMLabelTTF(btn, e.cname, "", 20, RGBColorWhite, b.x - 100, b.y / 2, 1, 0.5);
    }
    L.host.CQMAddChildToScrollPage(view, btn, page);
    // The entry is stored before it is marked, because put_mark goes through select_list and keeps
    // the mark's id in the stored record. e has been moved from and must not be read below.
    select_list.push_back(Old{std::move(e), btn, {}});
    if (select_list.back().s.sname == current) {
      put_mark(select_list.back());
      L.ui._uiCreateQMLabelTTF(panel, select_list.back().s.sdesc, "", 24, RGBColorYellow,
                               size.x / 2, size.y - 30, 0.5, 0.5);
    }
  }
  L.ui._creatUi_Button("button/btn_close_000.png", "", panel, "QMSelectServerBackbtn", 1, 1, size.x,
                       size.y);
}

// Keeps at most one mark in the list by removing the others before setting the new one. entry has
// to be an element of select_list, so that the mark is found again at the next call.
void ServerScreen::put_mark(Old& entry) {
  for (auto& o : select_list) {
    if (o.mark) L.ui._uiRemoveFromParent(o.mark);
    o.mark.reset();
  }
  if (!entry.btnid) return;
  Point b = L.host.CQMGetSpriteConSize(*entry.btnid);
  entry.mark = L.ui._uiCreatePicture("logIn/icon/selectServer_000_002.png", entry.btnid, 0, 0.5, 0,
                                     b.y / 2, 1);
  select_current = entry.s.sname;
}

void ServerScreen::QMSelectServerOkbtn(int button) {
  for (auto& o : select_list) {
    if (o.btnid != button) continue;
    // Touching the server already marked closes the panel and sends no request.
    if (o.mark) {
      QMSelectServerBackbtn();
      // Returning at once matters: closing has cleared select_list, which this loop was walking.
      return;
    }
    put_mark(o);
    L.account.web.send_changeserver(o.s.sname);
    return;
  }
}

void ServerScreen::QMSelectServerBackbtn() {
  QMSelectClean();
  if (select_panel) L.ui._uiRemoveFromParent(select_panel);
  // An empty select_panel tells QMCreateSelectServer that no older list is open.
  select_panel.reset();
}

// Drops the records and leaves the panel standing; removing it is up to QMSelectServerBackbtn.
void ServerScreen::QMSelectClean() {
  select_list.clear();
  select_current.clear();
  select_page_view.reset();
}

}  // namespace qm
