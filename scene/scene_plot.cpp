// The plot player: a plot's sessions played one after the other, narration pages that turn by
// themselves after 3 s, dialogue with the half-body portraits of both speakers, and comic pages
// that turn over like a book's; the story NPCs a session brings into the scene; the end that
// restores the menu layer, frees the plot's turn in the pop-up queue and runs the continuation.
#include "account/char_tables.h"
#include "host/ops_scene.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "scene/scene_npc_tables.h"

namespace qm {

namespace {

// Plays a plot as a chain: the text gives sessions, a session gives lines, and a line gives pages,
// which QMPlayPlotloop shows one by one. QMClickPlot moves on, whether called for a click or by
// the narration timer. All of it shares the one plot state, so a plot that comes while another
// plays waits in plot.waiting. The different ways to end meet in QMSessionAllDestructor, which
// clears that state before it runs the continuation.
constexpr const char* kPlotSheet = "uitexture/plotSession/plotsession.plist";
constexpr int kNarration = 1, kDialogue = 2, kComic = 3;
constexpr double kNarrationTurnSeconds = 3;
constexpr int kGuideInterfaceLayer = 6;

}  // namespace

// ---- Portraits and names ------------------------------------------------------------------

std::string Scene::QMGetpng(std::optional<std::int64_t> id) const {
  // No id, an id without a row and a row without a picture all end in the picture of character
  // 100002, so the path is built from a fallback rather than an empty name.
  const ResFigureRow* row = nullptr;
  std::string pic;
  if (id) {
    std::int64_t v = *id;
    if (v >= 100000 && v <= 100005) {
      if (const CharTemplateRow* c = resourceConf_char(v)) pic = c->pictrue;
    } else if (v >= 20000 && v <= 22000) {
      row = resourceConf_npc(v);
    } else if (v > 24000 && v < 25999) {
      row = resourceConf_monster(v);
    } else if (v >= 41000 && v <= 41999) {
      row = resourceConf_huoban(v);
    }
  }
  if (row) pic = row->pictrue;
  if (pic.empty()) {
    if (const CharTemplateRow* c = resourceConf_char(100002)) pic = c->pictrue;
  }
  return "res/pic/" + pic + ".pvr.ccz";
}

std::string Scene::QMGetname(const std::string& who) const {
  // Tested before the number is read, because this speaker is a word and not an id.
  if (who == "user") return L.g.globalCharName;
  auto id = whole_number(who);
  const ResFigureRow* row = nullptr;
  if (id) {
    if (*id > 20000 && *id < 22000) {
      row = resourceConf_npc(*id);
      // An NPC without a figure row can still be named from the scene's NPC table.
      if (!row) {
        if (const scene::NpcRow* n = scene::drNPC(*id)) return std::string(n->name);
      }
    } else if (*id > 24000 && *id < 25999) {
      row = resourceConf_monster(*id);
    } else if (*id >= 41000 && *id <= 41999) {
      row = resourceConf_huoban(*id);
    }
  }
  return row ? row->name : "表里没有么";
}

// ---- Opening and starting -----------------------------------------------------------------

void Scene::QMPlayPlotsession(const std::string& text, std::function<void()> next,
                              std::optional<int> plotType) {
  // Type 0 starts without the pop-up queue and carries key -1. Other types, 1 by default, ask for
  // a turn in the queue, which hands its key to the callback.
  int type = plotType.value_or(1);
  if (type == 0) {
    QMPlayPlotsessionManagered(-1, text, std::move(next));
    return;
  }
  auto key = L.ui.openYouLayerForDeque(UIdequetypeTable::plotDialogue,
                                       [this, text, next](int k, std::span<const Value>) {
                                         QMPlayPlotsessionManagered(k, text, next);
                                       });
  // Without a key the plot got no turn, so the continuation runs at once and whatever waits on it
  // goes on.
  if (!key && next) next();
}

void Scene::QMPlayPlotsessionManagered(int key, const std::string& text,
                                       std::function<void()> next) {
  auto& p = plot;
  if (p.playing) {
    // One plot at a time: this one keeps its turn and starts when the one shown has ended.
    p.waiting.push_back({key, text, std::move(next)});
    return;
  }
  if (L.g.globalCharObjectId) L.host.scene.CQMStopMove(*L.g.globalCharObjectId);
  p.plotList.clear();
  // "1001|1002" gives two entries with status 0, which means not yet played. A piece that is no
  // number is skipped.
  for (const std::string& piece : QMUtilStringSplit2(text, "|")) {
    if (auto id = whole_number(piece)) {
      p.plotList.push_back({*id, 0});
    } else {
      warn("a plot names a session that is no number: " + piece);
    }
  }
  p.plotNumber = static_cast<int>(p.plotList.size());
  // Set before anything can end the plot, because QMSessionAllDestructor returns at once while
  // playing is false.
  p.playing = true;
  // The number tells this plot from one that starts while it is being ended; plot_end_with_root
  // compares it.
  ++p.serial;
  int root = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToInterFaceLayer(root);
  // Deleting the root ends the plot through this name, so a torn-down screen is cleaned up like a
  // plot played to its end.
  L.host.CQMsetScriptDestructor(root, "QMSessionDestructorInterface");
  p.sessionInterFaceObject = root;
  p.nextOperation = std::move(next);
  p.plotsessionKey = key;
  L.host.scene.CQMSetMenuLayerVisible(false);
  // The plot covers the scene: the auto-walk waits and the pop-up queue keeps the plot's turn
  // until its end, however long it plays.
  if (!L.g.globalScenePopWinBeExist) {
    // Remembers that this plot raised the flag. If it was already up, the end must leave it up for
    // its owner.
    p.setPopWin = true;
    QMSceneSetPopWinBeExist(true);
  }
  if (p.plotNumber == 0) {
    // Nothing to show: the plot ends at once.
    warn("a plot without sessions: " + text);
    plot_end_with_root();
    return;
  }
  // Set after the check for an empty plot, so that one ends with no content and no task's start
  // words are compared.
  p.content = text;
  L.host.CQMaddSpriteFramesWithFile(kPlotSheet);
  plot_next_session_or_end();
}

// Lines and pages count from 1. countRow starts at 0 because QMPlayPlotloop adds 1 before it shows
// a page. The panel's id is merely forgotten here, so a panel still standing must be deleted
// first.
void Scene::plot_reset_counters() {
  plot.count = 0;
  plot.countNow = 1;
  plot.countRow = 0;
  plot.plotbgId.reset();
  plot.plotsession.clear();
}

void Scene::plot_load_session(std::int64_t sessionId) {
  auto& p = plot;
  plot_reset_counters();
  const scene::PlotSessionRow* row = scene::TaskStoryWords(sessionId);
  if (!row) {
    // The count stays 0, so QMPlayPlotloop passes straight on to the next session.
    warn("a plot names a session without a row: " + std::to_string(sessionId));
    return;
  }
  p.sessionType = row->type;
  // Reading stops at the row's count, at the end of its lines or at the first empty line,
  // whichever comes first.
  for (int i = 0; i < row->count && i < static_cast<int>(row->lines.size()); ++i) {
    std::string_view text = row->lines[static_cast<std::size_t>(i)];
    if (text.empty()) break;
    scene::PlotLine line;
    line.id = i + 1;
    line.type = row->type;
    std::string content(text);
    if (row->type == kDialogue) {
      // "[20005_1]Hello" gives who "20005_1" and content "Hello". Without a proper pair of
      // brackets the whole text is content and the line has no speaker.
      auto open = text.find('['), close = text.find(']');
      if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        line.who = std::string(text.substr(open + 1, close - open - 1));
        content = std::string(text.substr(close + 1));
      }
    }
    line.content = content;
    line.session = QMUtilStringSplit2(content, "|");
    // A line without pages is left out, so each stored line has at least one and the page index in
    // plot_show_page stays valid.
    if (line.session.empty()) continue;
    line.row = static_cast<int>(line.session.size());
    p.plotsession.push_back(std::move(line));
  }
  p.count = static_cast<int>(p.plotsession.size());
  // The new session's NPCs replace the last one's, and those named in both keep their figures.
  QMSceneStoryNpcReset(row->npc_id, row->appear_pos);
}

void Scene::plot_next_session_or_end() {
  auto& p = plot;
  for (scene::PlotEntry& e : p.plotList) {
    if (e.status != 0) continue;
    // Marked before it plays: a session without pages comes back here through QMPlayPlotloop, and
    // the mark makes the search move on instead of looping.
    e.status = 1;
    plot_load_session(e.pId);
    QMPlayPlotloop();
    return;
  }
  // Every session played: the root goes, which ends the plot.
  plot_end_with_root();
}

void Scene::plot_end_with_root() {
  auto& p = plot;
  // Taken before the root is deleted, since its destructor can end this plot and start a waiting
  // one within that call.
  const int serial = p.serial;
  if (p.sessionInterFaceObject) L.host.CQMSpriteDelete(*p.sessionInterFaceObject);
  // The root's destructor has ended the plot already, and may have begun one that waited:
  // that one is not ended too.
  if (!p.playing || p.serial != serial) return;
  QMSceneStoryNpcClear();
  QMSessionAllDestructor();
}

// ---- Pages ----------------------------------------------------------------------------------

void Scene::QMPlayPlotloop() {
  // Steps to the next page. For a line of two pages countRow goes 1, 2, then 3, which is past the
  // end, so countNow moves to the next line and countRow returns to 1.
  auto& p = plot;
  p.pageTurnTime = 0;
  ++p.countRow;
  // The range check guards the index: with a count of 0 there is no line to read.
  if (p.countNow >= 1 && p.countNow <= p.count &&
      p.countRow > p.plotsession[static_cast<std::size_t>(p.countNow - 1)].row) {
    ++p.countNow;
    p.countRow = 1;
  }
  if (p.countNow <= p.count) {
    plot_show_page();
    return;
  }
  // The last line is done. The counters are cleared before the next session loads or the plot
  // ends.
  plot_reset_counters();
  plot_next_session_or_end();
}

void Scene::plot_show_page() {
  auto& p = plot;
  // Both counters start at 1, hence the - 1. QMPlayPlotloop has checked them, so call this from
  // there.
  scene::PlotLine& line = p.plotsession[static_cast<std::size_t>(p.countNow - 1)];
  const std::string& page = line.session[static_cast<std::size_t>(p.countRow - 1)];
  switch (p.sessionType) {
    case kNarration:
      plot_show_narration(page);
      break;
    case kDialogue:
      plot_show_dialogue(line, page);
      break;
    case kComic:
      plot_show_comic(line, page);
      break;
    default:
      warn("a plot session of an unknown type " + std::to_string(p.sessionType));
      // A session that can't be shown is skipped whole, so it does not hold up the plot.
      plot_reset_counters();
      plot_next_session_or_end();
      break;
  }
}

void Scene::plot_show_narration(const std::string& text) {
  Host& h = L.host;
  int panel = h.scene.CQMCreatPlotSession("");
  h.CQMCreateSceneMask(panel);
  h.CQMAddSpriteToInterFaceLayer(panel);
  h.CQMCreateLabelRectInSprite(panel, L.NSLocalizedString(text, ""), "Helvetica", 50, 0xFFFF00,
                               L.g.win.globalWinCenterX, L.g.win.globalWinCenterY, 500, 250, 2, 2,
                               0.5, 0.5, 0);
  h.CQMSpriteReSetZorder(panel, 1000);
  // QMClickPageTurn counts time while this id is set, and QMClickPlot deletes the panel by it.
  plot.plotbgId = panel;
}

void Scene::plot_show_dialogue(const scene::PlotLine& line, const std::string& text) {
  Host& h = L.host;
  int panel = h.scene.CQMCreatPlotSession("plotdialog_000_000.png");
  int button = L.ui._creatUi_Button("click.png", "", panel, "QMClickPlot", 0, 0, 650, 70, 1, 1);
  L.ui._uiCreatePicture("down.png", panel, 0, 0, 650, 45);
  Point size = h.CQMGetSpriteConSize(panel);
  h.CQMSetSpritePos(panel, L.g.win.globalWinBottomX - size.x / 2, 0);
  h.CQMAddSpriteToInterFaceLayer(panel);
  h.CQMCreateSceneMask(panel);
  h.scene.CQMSpriteMoveToRepeat(button, 650, 52, 30);

  std::string who = line.who.value_or("");
  // "20005_0" makes 20005 the partner and the player the speaker; with "20005_1" the words are
  // 20005's own.
  auto parts = QMUtilStringSplit(who, "_");
  std::string speaker = parts.empty() ? "" : parts[0];
  bool playerSpeaks = parts.size() > 1 && parts[1] == "0";
  // Portraits need a numeric id, so a speaker such as "user" gets a name but no pictures.
  if (auto id = whole_number(speaker)) {
    const auto& c = L.golbalCharData();
    int hero = QMGetHeroHeadId(c.classId, c.sexId);
    int other = L.ui._uiCreatePicture(QMGetpng(*id), panel, 1, 0, size.x, 30);
    // A head id of 0 becomes no id, which makes QMGetpng use its fallback picture.
    int me = L.ui._uiCreatePicture(
        QMGetpng(hero == 0 ? std::nullopt : std::optional<std::int64_t>(hero)), panel, 0, 0, 0, 30);
    h.CQMSpriteSetScale(other, 0.8);
    h.CQMSpriteSetScale(me, 0.8);
    // The call goes to the portrait of the one who is not speaking.
    h.scene.CQMturnOnClickedView(playerSpeaks ? other : me, 50);
  }
  L.ui._uiCreateQMLabelTTFWithRect(panel, L.NSLocalizedString(text, ""), "Helvetica", 26, 350, 150,
                                   1, 1, 0xFFFF00, 340, 200, 0, 1);
  if (line.who) {
    std::string name = playerSpeaks ? L.g.globalCharName : QMGetname(speaker);
    // The player's name stands at x 300, the partner's at 650.
    h.CQMCreateLabelRectInSprite(panel, name, "Helvetica", 30, 0xFFF000, playerSpeaks ? 300 : 650,
                                 170, 350, 100, 1, 2, 0, 0, 0);
  }
  h.CQMSpriteReSetZorder(panel, 1000);
  // Both targets must be removed again with their sprites; QMClickPlot and QMSessionAllDestructor
  // do so through the two ids stored below.
  L.guide.QMGuideRegTargetWithObjId(panel, 281, kGuideInterfaceLayer);
  L.guide.QMGuideRegTargetWithObjId(button, 284, kGuideInterfaceLayer);
  plot.plotbgId = panel;
  plot.plotButtonId = button;
}

void Scene::plot_show_comic(scene::PlotLine& line, const std::string& image) {
  Host& h = L.host;
  // The last argument falls with each line: 9 for the first, 8 for the second. The host reports
  // back to onClickManhua by name.
  int page = h.scene.CQMCreatePage3d(image, "onClickManhua", 10 - line.id);
  // QMClickPlot turns the page by this id. plotbgId stays unset for comics, as onClickManhua
  // deletes the page.
  line.animationId = page;
  h.CQMCreateSceneMask(page);
  Point size = h.CQMGetSpriteConSize(page);
  h.CQMSetSpritePos(page, L.g.win.globalWinCenterX - size.x / 2,
                    L.g.win.globalWinCenterY - size.y / 2);
}

// ---- Turning ------------------------------------------------------------------------------

void Scene::QMClickPlot() {
  auto& p = plot;
  // A click that comes after the end, or between sessions, is dropped; this also keeps the line
  // index below in range.
  if (!p.playing || p.countNow < 1 || p.countNow > p.count) return;
  p.pageTurnTime = 0;
  // While a comic page is turning, further clicks are ignored until onClickManhua raises the flag.
  if (!p.manhuaEnd) return;
  const scene::PlotLine& line = p.plotsession[static_cast<std::size_t>(p.countNow - 1)];
  if (p.sessionType == kComic) {
    if (line.animationId) {
      p.manhuaEnd = false;
      L.host.scene.CQMPlayManhua(*line.animationId, 0, 0.5);
    }
  } else {
    // The guide hears of the click while the panel is still registered; the targets go next and
    // the sprite last.
    if (p.sessionType == kDialogue && p.plotbgId) L.guide.QMGuideObjEventHandler(*p.plotbgId);
    for (const std::optional<int>& page : {p.plotbgId, p.plotButtonId}) {
      if (page) L.guide.QMGuideDeleteTargetWithObjId(*page);
    }
    p.plotButtonId.reset();
    if (p.plotbgId) L.host.CQMSpriteDelete(*p.plotbgId);
    p.plotbgId.reset();
  }
  // For a comic this brings up the next page while the old one is still turning.
  QMPlayPlotloop();
}

void Scene::onClickManhua(int page) {
  L.host.CQMSpriteDelete(page);
  // Raised even when the page belonged to the last line, so the next comic page can be turned.
  plot.manhuaEnd = true;
}

void Scene::QMClickPageTurn(double dt) {
  auto& p = plot;
  if (!p.playing || p.sessionType != kNarration || !p.plotbgId) return;
  // Written as a negation so that a NaN is rejected too.
  if (!(dt > 0) || dt > 3600) return;  // a clock that went back or jumped is no time passed
  p.pageTurnTime += dt;
  // Steps of 1.2 s add up to 1.2, 2.4 and 3.6, so the third one turns the page. QMClickPlot sets
  // the time back to 0.
  if (p.pageTurnTime >= kNarrationTurnSeconds) QMClickPlot();
}

// ---- Ending -------------------------------------------------------------------------------

void Scene::QMSessionDestructorInterface() {
  // Reached when the root is deleted. If the plot has ended already, the call does nothing.
  QMSessionAllDestructor();
}

// Ends the plot once, whoever asks first. The screen and the scene are restored first, then the
// task guide is told, and the queue and the continuation come after the plot's own state is
// cleared.
void Scene::QMSessionAllDestructor() {
  auto& p = plot;
  if (!p.playing) return;
  // Lowered first, so a destructor that calls back during the deletes below returns at once.
  p.playing = false;
  for (const std::optional<int>& page : {p.plotbgId, p.plotButtonId}) {
    if (page) L.guide.QMGuideDeleteTargetWithObjId(*page);
  }
  p.plotButtonId.reset();
  if (p.plotbgId) L.host.CQMSpriteDelete(*p.plotbgId);
  plot_reset_counters();
  p.sessionInterFaceObject.reset();
  // A page still turning when the plot went never reports back: the next plot turns anew.
  p.manhuaEnd = true;
  L.host.scene.CQMSetMenuLayerVisible(true);
  // Lowers the flag only if this plot raised it.
  if (p.setPopWin) {
    p.setPopWin = false;
    QMSceneSetPopWinBeExist(false);
  }
  // The story NPCs go with every end, also when the plot's screen was torn down.
  QMSceneStoryNpcClear();

  std::string text = p.content;
  // Finds the task that this plot opened by comparing the plot's text with the task's start words,
  // and sets its guide status. A task without start words never matches.
  auto begun = [&](std::int64_t taskId) {
    auto w = quests.task_words(taskId);
    if (!w || w->startWords.empty() || w->startWords != text) return false;
    L.guide.QMGuideSetStatusWithQuest(taskId, 0);
    return true;
  };
  if (!text.empty()) {
    auto main = neighbours.QMTaskGetMainTaskId();
    // The main task is tried first; the branch tasks are searched just when it does not match, up
    // to the first hit.
    if (!(main && begun(*main))) {
      for (std::int64_t b : quests.QMGetBranchTaskTable()) {
        if (begun(b)) break;
      }
    }
  }
  // The state is emptied and the key and continuation are moved to locals before any outside call,
  // because closing the turn or running next may start a new plot that fills the same fields.
  p.plotList.clear();
  p.plotNumber = 0;
  p.content.clear();
  int key = p.plotsessionKey;
  p.plotsessionKey = -1;
  std::function<void()> next = std::move(p.nextOperation);
  // A moved-from std::function has an unspecified value, so it is emptied by hand.
  p.nextOperation = nullptr;
  L.ui.closeYouLayerForDeque(key);
  if (next) next();
  L.host.CQMremoveSpriteFramesFromFile(kPlotSheet);
  // playing is checked again because the calls above may have started a plot; the waiting ones
  // then stay until that one ends.
  if (!p.playing && !p.waiting.empty()) {
    scene::PlotState::Waiting w = std::move(p.waiting.front());
    p.waiting.pop_front();
    // The plot keeps the key it was given when it came, so its turn in the queue is closed at its
    // own end.
    QMPlayPlotsessionManagered(w.key, w.plot, std::move(w.next));
  }
}

// ---- Story NPCs -----------------------------------------------------------------------------

void Scene::QMSceneStoryNpcReset(const std::vector<int>& npcIds,
                                 const std::vector<std::string_view>& positions) {
  auto& sn = storyNpcs;
  if (!state.globalFinishCreatedScene) return;
  // All present NPCs first move to the delete list, and those the new session names are taken back
  // below. With 20011 and 20012 present and 20012 and 20013 named, 20011 goes, 20012 stays and
  // 20013 is created.
  for (auto& [id, r] : sn.shared_sceneStory_npc_deque) sn.shared_sceneStory_npcDelete_deque[id] = r;
  sn.shared_sceneStory_npc_deque.clear();
  // Ids and positions pair up by index. If their counts differ, none is brought in and the present
  // ones leave.
  if (npcIds.size() == positions.size()) {
    for (std::size_t i = 0; i < npcIds.size(); ++i) {
      auto pos = QMUtilStringSplit2(positions[i], "_");
      const ResFigureRow* row = resourceConf_npc(npcIds[i]);
      // A position "12_30" means tile x 12, y 30. An entry with fewer parts, or an id without a
      // figure row, is skipped.
      if (pos.size() < 2 || !row) continue;
      auto x = whole_number(pos[0]), y = whole_number(pos[1]);
      if (!x || !y) continue;
      auto old = sn.shared_sceneStory_npcDelete_deque.find(npcIds[i]);
      if (old != sn.shared_sceneStory_npcDelete_deque.end()) {
        // The old record returns with its objectId and tile, so the figure stands where it was and
        // is not built again.
        sn.shared_sceneStory_npc_deque[npcIds[i]] = old->second;
        sn.shared_sceneStory_npcDelete_deque.erase(old);
        continue;
      }
      scene::StoryNpcRecord r;
      r.npcId = npcIds[i];
      r.npc_name = row->name;
      r.tx = static_cast<int>(*x);
      r.ty = static_cast<int>(*y);
      sn.shared_sceneStory_npc_deque[r.npcId] = r;
    }
  }
  // Deleting comes first, so the figures that leave are gone before new ones are made.
  QMSceneStoryNpcDelete();
  QMSceneStoryNpcCreate();
}

void Scene::QMSceneStoryNpcDelete() {
  for (auto& [id, r] : storyNpcs.shared_sceneStory_npcDelete_deque) {
    // A record that never got a figure has no objectId and needs no delete.
    if (r.objectId) L.host.CQMSpriteDelete(*r.objectId);
  }
  storyNpcs.shared_sceneStory_npcDelete_deque.clear();
}

void Scene::QMSceneStoryNpcCreate() {
  if (!state.globalCurSceneObjectId || !state.globalFinishCreatedScene) return;
  for (auto& [id, r] : storyNpcs.shared_sceneStory_npc_deque) {
    // Kept NPCs already have a figure; a second one would overwrite the id needed to delete the
    // first.
    if (r.objectId) continue;
    Point pos = L.host.scene.CQMMapPositionForTileCoord(r.tx, r.ty);
    r.objectId = L.host.scene.CQMCreateNpcPushBg(*state.globalCurSceneObjectId, r.npcId, r.npc_name,
                                                 0, 3, pos.x, pos.y);
  }
}

void Scene::QMSceneStoryNpcClear() {
  // Figures of a scene already torn down went with it; only those still standing are deleted.
  if (state.globalFinishCreatedScene) {
    for (auto& [id, r] : storyNpcs.shared_sceneStory_npc_deque) {
      if (r.objectId) L.host.CQMSpriteDelete(*r.objectId);
    }
  }
  // Both lists are emptied in either case, so no object id from a torn-down scene is used later.
  storyNpcs.shared_sceneStory_npc_deque.clear();
  storyNpcs.shared_sceneStory_npcDelete_deque.clear();
}

}  // namespace qm
