// The screen's media operations: effects and animations, sprite sheets, the loading lists,
// sound, random numbers and the confirmation times.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "headless/headless_host.h"
#include "headless/screen_bind.h"

namespace qm::headless {

// Records effects, timed actions, loading lists, sounds and times in the Screen instead of playing
// anything. Operations that take time store an absolute due time, the host's tick_ms plus a length
// in milliseconds, for a later step to act on. Retained sheets and images are counted by path in
// KeepCounts, a hash table over one shared text buffer. The path lists recycle their strings
// through spare_paths, which add_path takes from and drop_paths gives to.
void ScreenBinder::bind_effects() {
  Host& h = h_;
  on(h.CQMUIMsgEffectNew, [this](int kind) { s_.msg_effects.push_back(kind); });
  on(h.CQMPlayLevelUpEffectQueue, [this](int key) { s_.level_up_effects.push_back(key); });
  on(h.CQMPlayQuestEffectQueue, [this](int key) { s_.quest_effects.push_back(key); });
  on(h.CQMBackToUIButton, [this](int id, double x, double y, const std::string& handler) {
    Node* p = n(id);
    if (!p) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g,%g", x, y);
    p->extra["flyTo"] = buf;
    // Repeats and the jump-number stop call use the same "end" key, so whichever was set last on
    // the node wins.
    p->handlers["end"] = handler;
    // The flight lands by itself on the host's clock, as a device's does: a window that flies
    // back to its icon on closing is gone by then, whether or not a step ends it sooner.
    std::erase_if(s_.timed_actions,
                  [&](const Screen::TimedAction& a) { return a.node == id && a.what == "flyTo"; });
    s_.add_timed_action(Screen::TimedAction{id, o_.tick_ms + Screen::kFlyBackMs, "flyTo"});
  });
  on(h.CQMDelayLoad,
     [this](int parent, const std::string& picture, double x, double y, double ax, double ay) {
       int id = make(Kind::Effect);
       Node& e = *n(id);
       set_picture(e, picture);
       place(e, x, y, ax, ay);
       // When the parent is missing the effect still exists and its id is still returned; it is
       // just attached to nothing.
       add(parent, id, {}, {});
       return id;
     });
  on(h.CQMDelayCall, [this](int node, double seconds, const std::string& handler) {
    // The node id is stored without a lookup. The delay is cut to whole milliseconds: 1.5 seconds
    // asked at tick 2000 falls due at 3500.
    s_.delays.push_back(
        DelayedCall{node, o_.tick_ms + static_cast<std::int64_t>(seconds * 1000), handler});
  });
  // Makes the operation for one sort of repeat; what serves both as the key in extra and as the
  // name of the timed action, so an animation and a rotation on one node do not replace each
  // other's entries.
  auto repeat = [this](const char* what) {
    return [this, what](int id, double seconds, int times, const std::string& handler) {
      Node* p = n(id);
      if (!p) return;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%gx%d", seconds, times);
      s_.set_extra(*p, what, buf);
      p->handlers["end"] = handler;
      // A number of times is over after that many rounds (a round of an animation is its
      // frames); none or fewer than one goes on until stopped.
      if (times >= 1 && std::isfinite(seconds) && seconds >= 0) {
        double round = seconds;
        if (std::string_view(what) == "animate") {
          auto f = p->extra.find("frames");
          // For an animation seconds is the time of one frame, so a round is that times the
          // "frames" count set by CQMSpriteLoadFrames. With 0.5 seconds, 8 frames and 3 times the
          // end comes after 12000 ms. Text that atoi reads as 0 counts as one frame.
          round *= f == p->extra.end() ? 1 : std::max(1, std::atoi(f->second.c_str()));
        }
        // Capped at a day while still a double, so that a huge product cannot overflow the cast to
        // an integer below.
        const double ms = std::min(round * times * 1000, 86400000.0);
        // Started again, it runs its rounds from now.
        std::erase_if(s_.timed_actions,
                      [&](const Screen::TimedAction& a) { return a.node == id && a.what == what; });
        s_.add_timed_action(
            Screen::TimedAction{id, o_.tick_ms + static_cast<std::int64_t>(ms), what});
      }
    };
  };
  on(h.CQMAnimateRepeat, repeat("animate"));
  on(h.CQMRotateRepeat, repeat("rotate"));
  on(h.CQMSpriteMoveTo, [this](int id, double x, double y, double) {
    // No animation here: the node stands where the move ends.
    move_to(id, x, y);
  });
  on(h.CQMSpriteStopAllAction, [](int) {});
  on(h.CQMPlayOnceAndRemove, [this](int id, int first, int count, double spf) {
    Node* p = n(id);
    if (!p) return;
    p->play_once = Node::Frames{first, count};
    // The length is seconds per frame times frames: 0.25 with 4 frames gives 1000 ms. A count
    // below 1 is taken as 1, and a time that is zero, negative or not finite makes the action due
    // at the current tick.
    const double ms =
        std::isfinite(spf) && spf > 0 ? std::min(spf * std::max(count, 1) * 1000, 86400000.0) : 0;
    s_.add_timed_action(Screen::TimedAction{id, o_.tick_ms + static_cast<std::int64_t>(ms), ""});
  });
  on(h.CQMCreateCharPowerShowEff, [this](const std::string& builder) {
    int id = make(Kind::Effect);
    Node& e = *n(id);
    e.handlers["builder"] = builder;
    add(s_.layer(Layer::MsgBox), id, {}, {});
    return id;
  });
  on(h.CQMCreateCharPowerShowEffCallBack, [this](int id) {
    if (n(id)) s_.remove(id);
  });
  on(h.CQMSetJumpNumBmpValue, [this](int id, std::int64_t v) {
    if (Node* p = n(id)) p->extra["target"] = std::to_string(v);
  });
  on(h.CQMSetJumpNumStopCall, [this](int id, const std::string& handler) {
    if (Node* p = n(id)) p->handlers["end"] = handler;
  });
}

// Each slot holds an entry's number plus one, with 0 for a free slot; an entry gives the offset
// and length of its path in text_, so the text can move as it grows without breaking entries.
KeepCounts::KeepCounts(std::size_t paths, std::size_t text) {
  // A power of two, half of it used at most: the table is made again only past twice `paths`,
  // while the list and the text grow as a vector does.
  std::size_t slots = 16;
  while (slots < paths * 4) slots *= 2;
  text_.reserve(text);
  entries_.reserve(paths);
  // For 10 paths the size doubles from 16 to 64, which takes 32 entries before growing. It must
  // stay a power of two because slot_of masks the hash with size minus one.
  slots_.assign(slots, 0);
}

// Probes forward from the hash, wrapping round, and returns the slot holding the path or the free
// slot where it belongs. The loop ends only because add keeps at least half the slots free. The
// hash must be the std::hash of this same path.
std::size_t KeepCounts::slot_of(std::string_view path, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint32_t e = slots_[i];
    if (e == 0) return i;
    const Entry& entry = entries_[e - 1];
    if (std::string_view(text_).substr(entry.at, entry.length) == path) return i;
  }
}

// A path never added and one whose count has fallen to 0 both give 0.
int KeepCounts::at_or_zero(std::string_view path) const {
  const std::uint32_t e = slots_[slot_of(path, std::hash<std::string_view>{}(path))];
  return e == 0 ? 0 : entries_[e - 1].count;
}

// For callers that require the path to be held: a count of 0 throws instead of being returned.
int KeepCounts::at(std::string_view path) const {
  const int c = at_or_zero(path);
  if (c <= 0) throw std::out_of_range("not held: " + std::string(path));
  return c;
}

void KeepCounts::grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
  // Swapped in before refilling because slot_of probes slots_. Entries and text stay as they are,
  // so entry numbers remain valid and only their places are worked out again.
  slots_.swap(slots);
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const Entry& entry = entries_[e];
    const std::string_view path = std::string_view(text_).substr(entry.at, entry.length);
    slots_[slot_of(path, std::hash<std::string_view>{}(path))] = static_cast<std::uint32_t>(e + 1);
  }
}

void KeepCounts::add(std::string_view path, int d) {
  const std::size_t hash = std::hash<std::string_view>{}(path);
  std::size_t slot = slot_of(path, hash);
  if (slots_[slot] == 0) {
    if (d <= 0) return;  // a release of what nothing holds
    // With 16 slots the eighth path still fits; the ninth makes 18, over 16, and doubles the table
    // first.
    if ((entries_.size() + 1) * 2 > slots_.size()) {
      grow();
      // Growing moves the places, so the slot found before is stale.
      slot = slot_of(path, hash);
    }
    // The offset is the text size before the append, so this must come first. The count starts at
    // 0 so that the code below counts new and known paths alike.
    entries_.push_back(Entry{static_cast<std::uint32_t>(text_.size()),
                             static_cast<std::uint32_t>(path.size()), 0});
    text_.append(path);
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  }
  int& count = entries_[slots_[slot] - 1].count;
  const bool was = count > 0;
  // Releasing more than is held stops at 0, and the entry stays in the table, which keeps the
  // probe chains unbroken. held_ changes only when a count crosses between 0 and above.
  count = std::max(0, count + d);
  const bool is = count > 0;
  if (is && !was) ++held_;
  if (was && !is) --held_;
}

// Takes a string from spare_paths when there is one, so that assigning the path can reuse its
// storage.
void Screen::add_path(std::vector<std::string>& list, const std::string& path) {
  if (spare_paths.empty()) {
    list.push_back(path);
    return;
  }
  list.push_back(std::move(spare_paths.back()));
  spare_paths.pop_back();
  list.back().assign(path);
}

// Moves the strings from that position to the end into spare_paths, then cuts the list there; from
// must point into list.
void Screen::drop_paths(std::vector<std::string>& list, std::vector<std::string>::iterator from) {
  for (auto it = from; it != list.end(); ++it) spare_paths.push_back(std::move(*it));
  list.erase(from, list.end());
}

void ScreenBinder::bind_media() {
  Host& h = h_;
  on(h.CQMaddSpriteFramesWithFile, [this](const std::string& plist) { note_loaded_plist(plist); });
  on(h.CQMremoveSpriteFramesFromFile, [this](const std::string& plist) {
    auto& v = s_.loaded_plists;
    // std::remove leaves unspecified text in the tail, which does no harm because add_path
    // overwrites a spare string before it is used.
    s_.drop_paths(v, std::remove(v.begin(), v.end(), plist));
  });
  on(h.CQMaddRetainPlist, [this](const std::string& p) { s_.retained_plists.add(p, 1); });
  on(h.CQMdeleteRetainPlist, [this](const std::string& p) { s_.retained_plists.add(p, -1); });
  on(h.CQMaddRetainImage, [this](const std::string& p) { s_.retained_images.add(p, 1); });
  on(h.CQMdeleteReatainImage, [this](const std::string& p) { s_.retained_images.add(p, -1); });
  on(h.CQMinitLoadingData, [this] {
    s_.drop_paths(s_.loading_images, s_.loading_images.begin());
    s_.drop_paths(s_.loading_plists, s_.loading_plists.begin());
  });
  on(h.CQMNeedLoadingAddImage, [this](const std::string& p) { s_.add_path(s_.loading_images, p); });
  on(h.CQMNeedLoadingAddSpriteFramesWithFile, [this](const std::string& p) {
    s_.add_path(s_.loading_plists, p);
    // The sheet counts as loaded as soon as it is asked for. loading_plists may hold it twice,
    // loaded_plists does not.
    note_loaded_plist(p);
  });
  on(h.CQMstartLoading, [this](const std::string& handler, int kind) {
    s_.loading = true;
    s_.loading_handler = handler;
    s_.loading_kind = kind;
    o_.loading_view_open = true;
  });
  on(h.CQMplayBgSound, [this](const std::string& path) { s_.music.push_back(path); });
  on(h.CQMplayEffect, [this](const std::string& path) {
    s_.effects.push_back(path);
    // The result is the list's length after the push, so the first effect gives 1.
    return static_cast<int>(s_.effects.size());
  });
  on(h.CQMSetBGSoundIsPlay, [this](int on) { s_.music_on = on != 0; });
  on(h.CQMSetEffectIsPlay, [this](int on) { s_.effects_on = on != 0; });
  on(h.CQMgetRandNum, [this](int low, int high) {
    // The bounds may come in either order, but both std::clamp and the distribution need the low
    // one first.
    if (low > high) std::swap(low, high);
    if (!s_.forced_random.empty()) {
      int v = s_.forced_random.front();
      s_.forced_random.pop_front();
      // Forced values are used up in order and leave the generator untouched; a forced 9 for the
      // range 1 to 6 gives 6.
      return std::clamp(v, low, high);
    }
    return std::uniform_int_distribution<int>(low, high)(s_.rng);
  });
  // The confirmation times; the persistent store may bind these again after us.
  on(h.CQMGetNextTime, [this](const std::string& key) -> std::int64_t {
    auto it = s_.next_times.find(key);
    return it == s_.next_times.end() ? 0 : it->second;
  });
  on(h.CQMSetInterDataForKey,
     [this](const std::string& key, std::int64_t v) { s_.next_times[key] = v; });
}

}  // namespace qm::headless
