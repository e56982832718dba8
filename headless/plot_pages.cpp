#include "headless/plot_pages.h"

#include <algorithm>

#include "headless/headless_host.h"
#include "host/host.h"
#include "host/ops_scene.h"

namespace qm::headless {

namespace {

constexpr double kDialogW = 1024, kDialogH = 260;  // an NPC dialog's box along the screen's foot

std::string flag_key(const std::string& charId, const std::string& kind, std::int64_t taskId,
                     const std::string& group, const std::string& story) {
  return "storyFlag|" + charId + "|" + kind + "|" + std::to_string(taskId) + "|" + group + "|" +
         story;
}

}  // namespace

void PlotPages::bind(Host& h, HeadlessHost& owner) {
  host_ = &h;
  owner_ = &owner;
  h.scene.CQMCreatPlotSession = [this](const std::string& picture) {
    int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(id, picture.empty() ? "plot_narration" : picture, std::nullopt);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    // A narration panel covers the window; a dialogue panel stands along its bottom.
    host_->CQMSpriteSetContentSize(id, 1024, picture.empty() ? 768 : 300);
    panels_.push_back(id);
    return id;
  };
  h.scene.CQMCreatePage3d = [this](const std::string& image, const std::string& handler, int z) {
    // A touch on the page turns it: the page is a button of the plot's turn.
    int id = host_->CQMButtonNew(image, 1, "QMClickPlot");
    host_->CQMSpriteSetContentSize(id, 800, 600);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    host_->CQMAddSpriteToSprite(owner_->screen.layer(Layer::Interface), id, z, std::nullopt);
    pages_.push_back(id);
    page_handlers_.emplace_back(id, handler);
    return id;
  };
  h.scene.CQMPlayManhua = [this](int page, int, double seconds) {
    for (const Turn& t : turns_) {
      if (t.page == page) return;
    }
    std::string handler;
    for (const auto& [id, name] : page_handlers_) {
      if (id == page) handler = name;
    }
    turns_.push_back({page, owner_->tick_ms + static_cast<std::int64_t>(seconds * 1000), handler});
  };
  h.scene.CQMturnOnClickedView = [this](int node, int) { host_->CQMSetSpriteGray(node, true); };
  h.scene.CQMSpriteMoveToRepeat = [](int, double, double, double) {};
  h.scene.CQMSetMenuLayerVisible = [this](bool visible) {
    menu_layer_visible = visible;
    host_->CQMSpriteVisible(owner_->screen.layer(Layer::Menu), visible ? 1 : 0);
  };
  h.scene.CQMCreateDialogBoxInsetMsgLayer = [this](const std::string& name, const std::string& line,
                                                   int) {
    ++dialogs;
    // A touch outside its buttons closes it, as a tip layer does; the object is the box as
    // high as its frame, whose height the logic reads to place the NPC's name on it.
    int id = host_->CQMNewTouchCloseSprite();
    host_->CQMSpriteSetContentSize(id, kDialogW, kDialogH);
    host_->CQMAddSpriteToMsgBoxLayer(id);
    int frame = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(frame, "npcDialog_bg.png", std::nullopt);
    host_->CQMSetSpriteAnchorPoint(frame, 0, 0);
    host_->CQMSpriteSetContentSize(frame, kDialogW, kDialogH);
    host_->CQMAddSpriteToSprite(id, frame, -1, std::nullopt);
    // The line hangs under the NPC's name, above the feature buttons the logic adds below it.
    host_->CQMCreateLabelRectInSprite(id, line, "Arial", 24, 0xFFFFFF, 460, 200, 520, 90, 0, 0, 0,
                                      1, 0);
    (void)name;  // the logic writes the name itself
    return id;
  };

  h.scene.CQMGetWordsFlag = [this](const std::string& c, const std::string& k, std::int64_t t,
                                   const std::string& s) {
    return owner_->store.get_setting(flag_key(c, k, t, "", s)).as_int() == 1;
  };
  h.scene.CQMSetWordsFlag = [this](const std::string& c, const std::string& k, std::int64_t t,
                                   const std::string& s) {
    owner_->store.set_setting(flag_key(c, k, t, "", s), Value(1));
  };
  h.scene.CQMGetMoreWordsFlag = [this](const std::string& c, const std::string& k, std::int64_t t,
                                       const std::string& g, const std::string& s) {
    return owner_->store.get_setting(flag_key(c, k, t, g, s)).as_int() == 1;
  };
  h.scene.CQMSetMoreWordsFlag = [this](const std::string& c, const std::string& k, std::int64_t t,
                                       const std::string& g, const std::string& s) {
    owner_->store.set_setting(flag_key(c, k, t, g, s), Value(1));
  };
}

std::vector<int> PlotPages::panels() {
  const Screen& s = owner_->screen;
  std::erase_if(panels_, [&](int id) { return !s.exists(id); });
  return panels_;
}

std::vector<int> PlotPages::comic_pages() {
  const Screen& s = owner_->screen;
  std::erase_if(pages_, [&](int id) { return !s.exists(id); });
  std::erase_if(page_handlers_, [&](const auto& p) { return !s.exists(p.first); });
  return pages_;
}

std::int64_t PlotPages::next_due() const {
  if (!panels_.empty()) return kStepNow;
  std::int64_t due = kStepNever;
  for (const Turn& t : turns_) due = std::min(due, t.due_ms);
  return due;
}

void PlotPages::step(std::int64_t tick_ms) {
  double dt = last_tick_ ? static_cast<double>(tick_ms - *last_tick_) / 1000.0 : 0;
  last_tick_ = tick_ms;
  // Turns over: the page's handler, with the page.
  std::vector<Turn> due;
  for (auto it = turns_.begin(); it != turns_.end();) {
    if (it->due_ms <= tick_ms) {
      due.push_back(*it);
      it = turns_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Turn& t : due) {
    if (!t.handler.empty() && owner_->screen.exists(t.page))
      owner_->call(t.handler, {Value(t.page)});
  }
  if (dt <= 0 || panels_.empty()) return;
  const Screen& s = owner_->screen;
  std::erase_if(panels_, [&](int id) { return !s.exists(id); });
  if (!panels_.empty()) owner_->call("QMClickPageTurn", {Value(dt)});
}

}  // namespace qm::headless
