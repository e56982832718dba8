/*
 * Carries out the battle's drawing operations without a real display: bind() installs them on a
 * Host, where they create plain sprites and labels and note each call with its tick in a journal.
 * Maps of figures, effects, buttons and bars keep the details that a sprite cannot hold. Nothing
 * is animated; time is the owner's tick_ms, next_due() tells when something has to happen and
 * step() does it, so both must use the same conditions. bind() has to run first, because the other
 * steps reach the screen and the clock through the pointers it stores. The journal is read back
 * through entries(), first_tick() and timeline().
 */
#include "headless/battle_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "host/ops_battle.h"

namespace qm::headless {

namespace {

// Short form for journal texts: 0.50 becomes "0.5" and 3.0 becomes "3". %g keeps six significant
// digits, so 1234567 reads "1.23457e+06".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The first frame's name of a "%04d" pattern.
std::string first_frame(const std::string& pattern) {
  // "hit_%04d.png" becomes "hit_0001.png"; a name without the placeholder is returned as it is.
  auto at = pattern.find("%04d");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + "0001" + pattern.substr(at + 4);
}

}  // namespace

// Entries are appended as the calls come, so within one tick their order in the journal is still
// the order of events.
void BattleScene::note(const char* op, std::string text) {
  journal.push_back(JournalEntry{owner_->tick_ms, op, std::move(text)});
}

// A known figure reads like "Name#12". Effects and ids no longer in the map read "#12", so the
// name is only available while the figure is still recorded.
std::string BattleScene::who(int id) const {
  auto it = figures.find(id);
  if (it == figures.end()) return "#" + std::to_string(id);
  return it->second.name + "#" + std::to_string(id);
}

// op must match exactly, while part may stand anywhere in the text and matches everything when
// empty. The result holds copies, so it stays valid as the journal grows.
std::vector<JournalEntry> BattleScene::entries(std::string_view op, std::string_view part) const {
  std::vector<JournalEntry> out;
  for (const auto& e : journal) {
    if (e.op == op && (part.empty() || e.text.find(part) != std::string::npos)) out.push_back(e);
  }
  return out;
}

// An empty result means that no such entry exists, which keeps it apart from an event at tick 0.
std::optional<std::int64_t> BattleScene::first_tick(std::string_view op,
                                                    std::string_view part) const {
  for (const auto& e : journal) {
    if (e.op == op && (part.empty() || e.text.find(part) != std::string::npos)) return e.tick;
  }
  return std::nullopt;
}

// One line per entry, starting with those at the tick from itself.
std::string BattleScene::timeline(std::int64_t from) const {
  std::string out;
  for (const auto& e : journal) {
    if (e.tick < from) continue;
    char head[40];
    std::snprintf(head, sizeof head, "%8lld ms  ", static_cast<long long>(e.tick));
    out += head + e.op + "  " + e.text + "\n";
  }
  return out;
}

// Forgets the battle's records but deletes no sprites. The journal and the blink and shock
// counters are kept, so a finished battle can still be examined.
void BattleScene::clear() {
  figures.clear();
  effects.clear();
  skill_buttons.clear();
  blood_bars.clear();
  scene.reset();
  dark = false;
  loading_since_.reset();
}

// Gives the tick at which step() next has work, kStepNow if it already has, or kStepNever. Any new
// condition in step() needs its counterpart here, or its work could be left waiting.
std::int64_t BattleScene::next_due() const {
  const Screen& s = owner_->screen;
  // Two changes made elsewhere need a step at once: the scene's background is gone, or the loading
  // has ended without step() doing it.
  if ((scene && !s.exists(*scene)) || (loading_since_ && !s.loading)) return kStepNow;
  std::int64_t due = kStepNever;
  if (auto_loading && loading_since_) due = *loading_since_ + load_ms;
  for (const auto& [id, e] : effects) {
    // Running time in milliseconds: 12 frames of 0.125 s make 1500, so an effect started at 2000
    // is due at 3500. Fractions are cut off just as in step(); otherwise the tick given here could
    // come too early for the removal.
    const double ms = e.frames * e.secondsPerFrame * 1000;
    // A negative mode marks an effect without an end, which never becomes due.
    if (e.mode >= 0) due = std::min(due, e.startTick + static_cast<std::int64_t>(ms));
  }
  return due;
}

// A vanished scene is handled first, so that the later parts do not work on effects or a loading
// that belonged to it.
void BattleScene::step() {
  Screen& s = owner_->screen;
  // The battle has ended: what it showed is gone with its scene.
  if (scene && !s.exists(*scene)) clear();
  // The loading was ended by someone else, so the start time is dropped and finish_loading() is
  // not called a second time.
  if (loading_since_ && !s.loading) loading_since_.reset();
  if (auto_loading && loading_since_ && owner_->tick_ms >= *loading_since_ + load_ms) {
    // Reset before finish_loading(): if that leads to a new loading, a later reset would wipe out
    // the new start time. The journal entry is also written first, so it stands ahead of whatever
    // follows from the call.
    loading_since_.reset();
    note("loader", "loaded, calls " + s.loading_handler);
    s.finish_loading();
  }
  for (auto it = effects.begin(); it != effects.end();) {
    const BattleEffect& e = it->second;
    const double ms = e.frames * e.secondsPerFrame * 1000;
    if (e.mode >= 0 && owner_->tick_ms >= e.startTick + static_cast<std::int64_t>(ms)) {
      // The id is copied and the entry erased before the sprite is deleted. The erase ends the
      // life of e and the old iterator, and a deletion that reaches the CQMSpriteDelete hook then
      // finds no entry for this effect.
      const int id = it->first;
      it = effects.erase(it);
      // The sprite may have gone already, for example together with the figure it was attached to.
      if (s.exists(id)) host_->CQMDelSprite(id);
    } else {
      ++it;
    }
  }
}

// The installed functions hold this object and the owner's screen by address, so neither may move
// or be destroyed while the host can still call them. Bind once per host: a second call would wrap
// the shared operations again and journal them twice.
void BattleScene::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  Screen& s = o.screen;

  h.battle.CQMResetSceneLayerAndShowLoading = [this] {
    host_->CQMResetSceneLayer();
    owner_->loading_view_open = true;
    // Forgotten on purpose: if the old background goes with the layer, step() would otherwise take
    // the battle for ended and run clear(), which also drops the start time of a loading just
    // begun.
    scene.reset();
    note("CQMResetSceneLayerAndShowLoading", "");
  };
  h.battle.CQMBattleSceneNew = [this, &s](const std::string& path) {
    // A background of unknown size is taken as 1024 by 768, set before the sprite is created.
    // Placed at (512, 384) it then fills the screen; a size already known is left alone.
    if (!s.picture_sizes.count(path)) s.picture_sizes[path] = {1024, 768};
    const int id = host_->CQMSpritePictureCreate(path, 0.5, 0.5);
    host_->CQMSetSpritePosition(id, 512, 384);
    scene = id;
    // Not done through clear(), which would also drop the skill buttons, the blood bars and a
    // running loading.
    figures.clear();
    effects.clear();
    dark = false;
    note("CQMBattleSceneNew", path + " -> #" + std::to_string(id));
    return id;
  };
  // A figure is an empty sprite with its name and HP line as children, so both move with it. The
  // picture comes later through CQMCharMovieLoadMovieWithPath; kind is only journaled.
  h.battle.CQMCharMovieNew = [this](const std::string& name, int kind, std::int64_t maxhp,
                                    std::int64_t hp) {
    const int id = host_->CQMSpriteNew(false);
    BattleFigure f;
    f.id = id;
    f.name = name;
    f.maxhp = maxhp;
    f.hp = hp;
    f.headHeight = head_height;
    f.nameLabel = host_->CQMQMLabelTFFCreate(name, "Arial", 16, 0xFFFFFF, 32, 150, 1, 0.5, 0);
    host_->CQMAddSpriteToSprite(id, f.nameLabel, 2, std::nullopt);
    f.hpLabel = host_->CQMQMLabelTFFCreate(std::to_string(hp) + "/" + std::to_string(maxhp),
                                           "Arial", 14, 0x00FF00, 32, 134, 1, 0.5, 0);
    host_->CQMAddSpriteToSprite(id, f.hpLabel, 2, std::nullopt);
    // Stored before the note, because who() takes the name from this map.
    figures[id] = f;
    note("CQMCharMovieNew", who(id) + " kind " + std::to_string(kind) + " hp " +
                                std::to_string(hp) + "/" + std::to_string(maxhp));
    return id;
  };
  // Coordinates count from the middle of the parent, except under a layer or without a parent. On
  // a 1024 by 768 background, (-200, 50) becomes (312, 434). The figure's record keeps the offset
  // as given, not the resulting position.
  h.battle.CQMCharMovieSetPostion = [this, &s](int id, double x, double y) {
    double px = 0, py = 0;
    if (const Node* n = s.node(id); n && n->parent) {
      if (const Node* p = s.node(n->parent); p && p->kind != Kind::Layer) {
        px = p->w / 2;
        py = p->h / 2;
      }
    }
    host_->CQMSetSpritePosition(id, px + x, py + y);
    if (auto it = figures.find(id); it != figures.end()) {
      it->second.x = x;
      it->second.y = y;
    }
    note("CQMCharMovieSetPostion", who(id) + " (" + num(x) + ", " + num(y) + ")");
  };
  // Loads only the first picture of the movie and records the frame count and timing. The anchor
  // is always the middle of the lower edge; ax and ay appear only in the journal.
  h.battle.CQMCharMovieLoadMovieWithPath = [this, &s](int id, const std::string& pattern,
                                                      int frames, double spf, int state, double ax,
                                                      double ay, int side, double scale) {
    host_->CQMSpriteLoadFrame(id, first_frame(pattern), std::nullopt);
    host_->CQMSetSpriteAnchorPoint(id, 0.5, 0);
    host_->CQMSpriteFlipX(id, side == 1);
    host_->CQMSpriteSetScale(id, scale);
    if (figures.count(id)) s.set_look(id, side == 1 ? "monster" : "player");
    if (auto it = figures.find(id); it != figures.end()) {
      BattleFigure& f = it->second;
      f.movie = pattern;
      f.frames = frames;
      f.secondsPerFrame = spf;
      f.state = state;
      f.side = side;
      f.scale = scale;
      // The name and the HP line stand just above the figure as it is drawn.
      if (const Node* n = s.node(id)) {
        // For a figure 100 high the name is placed at 118 and the HP line at 102. This has to be
        // repeated with each movie, since the pictures can differ in size.
        host_->CQMSetSpritePosition(f.nameLabel, n->w / 2, n->h + 18);
        host_->CQMSetSpritePosition(f.hpLabel, n->w / 2, n->h + 2);
      }
    }
    note("CQMCharMovieLoadMovieWithPath",
         who(id) + " state " + std::to_string(state) + " " + pattern + " " +
             std::to_string(frames) + "x" + num(spf) + "s anchor (" + num(ax) + ", " + num(ay) +
             ") side " + std::to_string(side) + " scale " + num(scale));
  };
  // The figure stands at its destination at once and the duration is only noted. Because the move
  // goes through CQMCharMovieSetPostion, the journal holds two entries, with the position first.
  h.battle.CQMCharMovieRunToDestion = [this](int id, double seconds, double x, double y) {
    host_->battle.CQMCharMovieSetPostion(id, x, y);
    note("CQMCharMovieRunToDestion",
         who(id) + " " + num(seconds) + "s to (" + num(x) + ", " + num(y) + ")");
  };
  h.battle.CQMCharMovieLoadFadeIn = [this](int id, double seconds) {
    if (auto it = figures.find(id); it != figures.end()) it->second.fadeIn = seconds;
    note("CQMCharMovieLoadFadeIn", who(id) + " " + num(seconds) + "s");
  };
  // Only sets a flag. The figure and its sprite stay until they are deleted or the records are
  // cleared, so the dead figure can still be looked up.
  h.battle.CQMCharMovieLoadDeadMovieOnFadeOut = [this](int id, double seconds) {
    if (auto it = figures.find(id); it != figures.end()) it->second.fadedOut = true;
    note("CQMCharMovieLoadDeadMovieOnFadeOut", who(id) + " " + num(seconds) + "s");
  };
  // Each figure keeps the height that was set when it was created, so changing head_height later
  // affects new figures and ids that are not recorded.
  h.battle.CQMCharMovieGetRoleHeadHeight = [this](int id) {
    auto it = figures.find(id);
    return it == figures.end() ? head_height : it->second.headHeight;
  };
  h.battle.CQMShowBubblingText = [this](int id, const std::string& text) {
    if (auto it = figures.find(id); it != figures.end()) {
      BattleFigure& f = it->second;
      // Every text is kept in the list, while a single label is reused and shows just the latest
      // one.
      f.bubbles.push_back(text);
      if (f.bubbleLabel) host_->CQMQMLabelTFFSetString(f.bubbleLabel, text);
      if (!f.bubbleLabel) {
        f.bubbleLabel = host_->CQMQMLabelTFFCreate(text, "Arial", 16, 0xFFFF00, 32, 180, 1, 0.5, 0);
        host_->CQMAddSpriteToSprite(id, f.bubbleLabel, 3, std::nullopt);
      }
    }
    note("CQMShowBubblingText", who(id) + " \"" + text + "\"");
  };
  // The new HP is taken from the caller and not worked out from amount. An id without a figure
  // leaves nothing but the journal entry.
  h.battle.CQMTempBattle = [this](int id, std::int64_t amount, int kind, int crit, int parry,
                                  std::int64_t newHp) {
    if (auto it = figures.find(id); it != figures.end()) {
      BattleFigure& f = it->second;
      f.numbers.push_back(FloatingNumber{owner_->tick_ms, amount, kind, crit, parry, newHp});
      f.hp = newHp;
      host_->CQMQMLabelTFFSetString(f.hpLabel,
                                    std::to_string(newHp) + "/" + std::to_string(f.maxhp));
      // Kind 0 counts as a loss and any other kind as a gain: 35 reads "-35" or "+35".
      const std::string shown = (kind == 0 ? "-" : "+") + std::to_string(amount);
      if (!f.numberLabel) {
        f.numberLabel = host_->CQMQMLabelTFFCreate(
            shown, "Arial", 22, kind == 0 ? 0xFF0000 : 0x00FF00, 32, 110, 1, 0.5, 0);
        host_->CQMAddSpriteToSprite(id, f.numberLabel, 4, std::nullopt);
      } else {
        host_->CQMQMLabelTFFSetString(f.numberLabel, shown);
      }
    }
    note("CQMTempBattle", who(id) + " " + std::to_string(amount) + " kind " + std::to_string(kind) +
                              " crit " + std::to_string(crit) + " parry " + std::to_string(parry) +
                              " hp " + std::to_string(newHp));
  };
  h.battle.CQMBattleSkillCreateAndLoadMoive = [this, &s](int side, const std::string& pattern,
                                                         int frames, double spf, int mode,
                                                         double ax, double ay, double x, double y,
                                                         double dx, double dy,
                                                         std::optional<int> parent) {
    const int id = host_->CQMSpritePictureCreate(first_frame(pattern), 0.5, 0.5);
    // A parent that no longer exists is treated like none, and the effect goes to the effect
    // layer. On a parent the coordinates count from its middle.
    if (parent && s.exists(*parent)) {
      host_->CQMAddSpriteToSprite(*parent, id, 10, std::nullopt);
      const Node* p = s.node(*parent);
      host_->CQMSetSpritePosition(id, p->w / 2 + (mode == 1 ? dx : x),
                                  p->h / 2 + (mode == 1 ? dy : y));
    } else {
      host_->CQMAddSpriteToEffectLayer(id);
      host_->CQMSetSpritePosition(id, x, y);
    }
    host_->CQMSpriteFlipX(id, side == 1);
    // The start tick stored here, with the frame count and timing, is what next_due() and step()
    // use to end the effect. Without this entry the sprite would not be removed by step().
    effects[id] = BattleEffect{id, side, pattern, frames, spf, mode, x, y, dx, dy, owner_->tick_ms};
    std::string text = pattern + " " + std::to_string(frames) + "x" + num(spf) + "s " +
                       (mode == 1 ? "flying" : "in place") + " at (" + num(x) + ", " + num(y) + ")";
    if (mode == 1) text += " to (" + num(dx) + ", " + num(dy) + ")";
    (void)ax;
    (void)ay;
    note("CQMBattleSkillCreateAndLoadMoive", text + " side " + std::to_string(side));
    return id;
  };
  h.battle.CQMBattleOpenSceneDark = [this] {
    dark = true;
    note("CQMBattleOpenSceneDark", "");
  };
  h.battle.CQMBattleCancelSceneDark = [this] {
    dark = false;
    note("CQMBattleCancelSceneDark", "");
  };
  h.battle.CQMBattleSceneBlink = [this] {
    // Only counted, since a blink leaves no lasting state on the screen; dark, in contrast, stays
    // set until it is cancelled.
    ++blinks;
    note("CQMBattleSceneBlink", "");
  };
  h.battle.CQMBattleSceneRunShocking = [this] {
    ++shocks;
    note("CQMBattleSceneRunShocking", "");
  };
  h.battle.CQMBattleSkillWordAction = [this](int label, double in, double hold, double out) {
    note("CQMBattleSkillWordAction", "#" + std::to_string(label) + " in " + num(in) + " hold " +
                                         num(hold) + " out " + num(out) + " ms");
  };
  h.battle.CQMEffectMovieCreate = [this] {
    const int id = host_->CQMSpriteNew(false);
    note("CQMEffectMovieCreate", "#" + std::to_string(id));
    return id;
  };
  h.battle.CQMEffectMovieLoadMovieWithPath = [this](int id, const std::string& pattern, int frames,
                                                    double spf, double, double, double scale,
                                                    const std::string& sheet) {
    host_->CQMSpriteLoadFrame(id, first_frame(pattern), std::nullopt);
    // Mode -1 keeps step() from ending this effect. It stays recorded until CQMSpriteDelete,
    // clear() or a new battle scene removes it. The two unnamed numbers are ignored.
    effects[id] = BattleEffect{id, 0, pattern, frames, spf, -1, 0, 0, 0, 0, owner_->tick_ms};
    note("CQMEffectMovieLoadMovieWithPath",
         "#" + std::to_string(id) + " " + pattern + " scale " + num(scale) + " " + sheet);
  };
  h.battle.CQMGetClientMovieScale = [] { return 1.0; };
  // Makes no entry in skill_buttons; the first of the setters below to be called for the button
  // creates it with default values.
  h.battle.CQMUISkillBTCreate = [this](int skillId, const std::string& icon) {
    // Placed by its corner: at (10, 11) in its box it stands on the box's middle, under the
    // overlay centred there.
    const int id = host_->CQMButtonNew(icon, 1, "MsgUISkillBtOnClick");
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    owner_->screen.touch_arg[id] = skillId;
    note("CQMUISkillBTCreate", std::to_string(skillId) + " " + icon + " -> #" + std::to_string(id));
    return id;
  };
  // A skill button takes presses while it is usable and not blocked.
  auto press_state = [this](int button) {
    const SkillButton& b = skill_buttons[button];
    // As elsewhere, 0 enables the button and 1 disables it. Both flags are stored separately, so
    // the setters may come in any order: a usable button that gets blocked works again once the
    // block is lifted.
    host_->CQMButtonEnable(button, b.usable && !b.blocked ? 0 : 1);
  };
  // press_state is captured by value, because this function runs long after bind() and its local
  // variables are gone.
  h.battle.CQMUISkillBTSetStatus = [this, press_state](int button, int status) {
    skill_buttons[button].usable = status == 1;
    press_state(button);
    note("CQMUISkillBTSetStatus", "#" + std::to_string(button) + " " + std::to_string(status));
  };
  h.battle.CQMUISkllBTSetClosedActively = [this, press_state](int button, int blocked) {
    skill_buttons[button].blocked = blocked == 1;
    press_state(button);
    note("CQMUISkllBTSetClosedActively",
         "#" + std::to_string(button) + " " + std::to_string(blocked));
  };
  // Only the number shown changes; whether the button takes presses is left to the two setters
  // above. A value of 0 or less empties the label.
  h.battle.CQMUISkillBTSetCDNum = [this, &s](int button, int rounds) {
    SkillButton& b = skill_buttons[button];
    b.cooldown = rounds;
    const std::string text = rounds > 0 ? std::to_string(rounds) : "";
    // The label is made again when its node is gone, as the stored id would then point to nothing.
    if (!b.cdLabel || !s.exists(b.cdLabel)) {
      b.cdLabel = host_->CQMQMLabelTFFCreate(text, "Arial", 28, 0xFFFFFF, 36, 36, 1, 0.5, 0.5);
      host_->CQMAddSpriteToSprite(button, b.cdLabel, 5, std::nullopt);
    } else {
      host_->CQMQMLabelTFFSetString(b.cdLabel, text);
    }
    note("CQMUISkillBTSetCDNum", "#" + std::to_string(button) + " " + std::to_string(rounds));
  };
  h.battle.CQMLabelTimerBMFontCreate = [this](const std::string& font, double seconds, int format,
                                              bool countDown) {
    // The timer takes whole seconds. Values are limited before the cast, since converting a double
    // outside the range of int is undefined: 90.7 gives 90, 1e12 gives 2147483647, and infinity or
    // NaN gives 0.
    const int whole = std::isfinite(seconds)
                          ? static_cast<int>(std::clamp(seconds, -2147483648.0, 2147483647.0))
                          : 0;
    const int id =
        host_->CQMLabelTimerTTF(whole, font, 30, 0xFFC83C, format, countDown, std::nullopt, "");
    note("CQMLabelTimerBMFontCreate", font + " " + num(seconds) + "s -> #" + std::to_string(id));
    return id;
  };
  h.battle.CQMCreateUIBlood = [this](std::int64_t max, std::int64_t cur, int align, int bars,
                                     int showType, const std::string& picture, const std::string&,
                                     const std::string&) {
    const int id = host_->CQMCreateProgressBar(picture, 220, 0, 0, 0);
    // The maximum is remembered because CQMUIBloodChangeToValue is given only the new value.
    blood_bars[id] = max;
    // The share is a fraction, so 30 of 120 passes 0.25. A maximum of 0 or less gives 0 and avoids
    // the division.
    host_->CQMProgressBarSetPercent(id, max > 0 ? static_cast<double>(cur) / max : 0);
    note("CQMCreateUIBlood", std::to_string(cur) + "/" + std::to_string(max) + " align " +
                                 std::to_string(align) + " bars " + std::to_string(bars) +
                                 " show " + std::to_string(showType) + " -> #" +
                                 std::to_string(id));
    return id;
  };
  h.battle.CQMUIBloodChangeToValue = [this](int bar, std::int64_t value) {
    auto it = blood_bars.find(bar);
    // A bar that is not recorded counts as having maximum 0 and is set to empty.
    const std::int64_t max = it == blood_bars.end() ? 0 : it->second;
    host_->CQMProgressBarSetPercent(bar, max > 0 ? static_cast<double>(value) / max : 0);
    note("CQMUIBloodChangeToValue", "#" + std::to_string(bar) + " " + std::to_string(value));
  };
  h.battle.CQMBattlePlayAddMPEffect = [this](int figure, int bar, std::int64_t mp) {
    note("CQMBattlePlayAddMPEffect",
         who(figure) + " to #" + std::to_string(bar) + " mp " + std::to_string(mp));
  };
  // Sets the HP without a floating number, unlike CQMTempBattle; the maximum in the label stays
  // the one from creation.
  h.battle.CQMCharMovieSetCurrentHp = [this](int id, std::int64_t hp) {
    if (auto it = figures.find(id); it != figures.end()) {
      it->second.hp = hp;
      host_->CQMQMLabelTFFSetString(it->second.hpLabel,
                                    std::to_string(hp) + "/" + std::to_string(it->second.maxhp));
    }
    note("CQMCharMovieSetCurrentHp", who(id) + " " + std::to_string(hp));
  };
  // Only the size reaches the button; x and y are noted in the journal.
  h.battle.CQMSetNewButtionTouchRect = [this](int button, double x, double y, double w,
                                              double hgt) {
    host_->CQMSpriteSetContentSize(button, w, hgt);
    note("CQMSetNewButtionTouchRect", "#" + std::to_string(button) + " (" + num(x) + ", " + num(y) +
                                          ") " + num(w) + "x" + num(hgt));
  };

  // What the battle does through the shared operations goes into the journal as well.
  auto effect = h.CQMplayEffect.fn();
  // The earlier function was copied before this assignment, so the wrapper calls that one and not
  // itself. If none was set, the call is still journaled and 0 is returned.
  h.CQMplayEffect = [this, effect](const std::string& path) {
    note("CQMplayEffect", path);
    return effect ? effect(path) : 0;
  };
  auto music = h.CQMplayBgSound.fn();
  h.CQMplayBgSound = [this, music](const std::string& path) {
    note("CQMplayBgSound", path);
    if (music) music(path);
  };
  auto start = h.CQMstartLoading.fn();
  h.CQMstartLoading = [this, start](const std::string& handler, int kind) {
    note("CQMstartLoading", handler);
    if (start) start(handler, kind);
    // Start of the waiting time: with auto_loading on and load_ms at 300, a loading begun at 5000
    // is finished by step() from 5300 on. step() keeps this time only while the screen says it is
    // loading.
    loading_since_ = owner_->tick_ms;
  };
  auto close = h.CQMcloseLoadingView.fn();
  h.CQMcloseLoadingView = [this, close] {
    note("CQMcloseLoadingView", "");
    if (close) close();
  };
  auto del = h.CQMSpriteDelete.fn();
  h.CQMSpriteDelete = [this, del](int id) {
    // Noted before the entries are erased, so who() can still give the figure's name. Deleting
    // other sprites is passed on without a journal entry.
    if (figures.count(id) || effects.count(id)) note("CQMSpriteDelete", who(id));
    figures.erase(id);
    effects.erase(id);
    if (del) del(id);
  };
}

}  // namespace qm::headless
