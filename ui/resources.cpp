// Animation lookups, resource paths, the shared working lists, the owner records of loaded
// sheets, and the host's loading and cache calls.
#include <algorithm>

#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {

// A null row passes through as none, so a lookup's result can be handed in unchecked. A missing
// scale becomes 1 here, while a missing animation stays empty because the fallback depends on
// whether the id is a mount, which only the caller knows.
std::optional<TargetInfo> figure(const ResFigureRow* row) {
  if (!row) return std::nullopt;
  return TargetInfo{row->id,      row->name,      row->icon,
                    row->pictrue, row->animation, row->scale.value_or(1)};
}

// Replaces the first "%d" or "%0Nd" field of a pattern with n; any other text stays as it is.
std::string format_number_field(const std::string& pattern, int n) {
  // The bound leaves room for at least one character after the percent sign. A percent that starts
  // no valid field is passed over and the search goes on behind it.
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    std::size_t j = i + 1;
    int width = 0;
    bool zero = j < pattern.size() && pattern[j] == '0';
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
      width = width * 10 + (pattern[j] - '0');
      ++j;
      // Ends the digit run once the width exceeds 32, so a long run of digits in a pattern cannot
      // overflow the int.
      if (width > 32) break;
    }
    if (j >= pattern.size() || pattern[j] != 'd') continue;
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Width counts only with a leading zero and covers the digits without the sign: "%03d" gives
    // "007" for 7 and "-007" for -7, while "%3d" gives plain "7".
    if (zero && static_cast<int>(digits.size()) < width)
      digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    if (n < 0) digits.insert(0, "-");
    return pattern.substr(0, i) + digits + pattern.substr(j + 1);
  }
  return pattern;
}

// The row of an id in the table that owns its range: a figure's, or a character template's.
struct IdRow {
  const ResFigureRow* figure = nullptr;
  const CharTemplateRow* character = nullptr;
  bool mount = false;  // a mount without its own animation set uses the mounts' one
};

// At most one pointer is set. Both stay null for an id outside these ranges as well as for one
// inside a range that has no row, so callers cannot tell the two apart.
IdRow row_of(std::int64_t id) {
  if (id >= 20000 && id <= 21999) return {resourceConf_npc(id)};
  if (id >= 22000 && id <= 23999) return {resourceConf_monster_group(id)};
  if (id >= 24000 && id <= 25999) return {resourceConf_monster(id)};
  // The mount flag is set even when the row is missing, so test the figure pointer before acting
  // on the flag.
  if (id >= 40000 && id <= 40999) return {resourceConf_fabao(id), nullptr, true};
  if (id >= 41000 && id <= 41999) return {resourceConf_huoban(id)};
  if (id >= 100000 && id <= 101999) return {nullptr, resourceConf_char(id)};
  return {};
}

constexpr int kMountAnimation = 5001;

}  // namespace

std::optional<TargetInfo> Ui::QMResOperateGetTargetInfo(std::int64_t id) const {
  const IdRow r = row_of(id);
  if (r.character) {
    const CharTemplateRow& row = *r.character;
    return TargetInfo{row.id, row.name, row.icon, row.pictrue, row.animation, 1};
  }
  auto info = figure(r.figure);
  // The fallback goes into the returned TargetInfo; the table row keeps its empty animation.
  if (info && r.mount && !info->animation) info->animation = kMountAnimation;
  return info;
}

// None has two causes: the id has no row, or its figure is not a mount and names no action set. A
// mount with a row always yields a value, 5001 at the least.
std::optional<int> Ui::animation_of(std::int64_t id) {
  const IdRow r = row_of(id);
  if (!r.figure && !r.character) return std::nullopt;
  std::optional<int> animation =
      r.character ? std::optional<int>(r.character->animation) : r.figure->animation;
  if (r.mount && !animation) animation = kMountAnimation;
  return animation;
}

const ActionSet* Ui::QMResAnimGetCharAnimOnResConf(std::int64_t id) {
  // Read where the row stands: a figure's movie is looked up each time it changes.
  const IdRow r = row_of(id);
  // Only a missing row is logged. A row without an animation returns null silently further down.
  if (!r.figure && !r.character) {
    L.debug("【Warning】QMResAnimGetCharAnimOnResConf查找目标为空, id=" + std::to_string(id));
    return nullptr;
  }
  const std::optional<int> animation = animation_of(id);
  if (!animation) return nullptr;
  return charAnimConf(*animation);
}

const BasicAnim* Ui::QMResAnimGetBasicAnimOnChar(std::int64_t id, const std::string& key) {
  const ActionSet* set = QMResAnimGetCharAnimOnResConf(id);
  if (!set) {
    L.debug("【Warning】QMResAnimGetBasicAnimOnChar超找动画为空, id=" + std::to_string(id) +
            "key=" + key);
    return nullptr;
  }
  auto it = set->find(key);
  // A negative id under a key counts as no animation, the same as an absent key.
  if (it == set->end() || it->second < 0) {
    L.debug("查找角色动画的基础动画失败,id,key:" + std::to_string(id) + "," + key);
    return nullptr;
  }
  return basicAnimConf(it->second);
}

std::string Ui::QMResBuildupIconPath(const std::string& name, const std::string& postfix) {
  // An empty name yields an empty path instead of a folder with a bare postfix. The two builders
  // below make no such exception.
  if (name.empty()) return "";
  return "res/icon/" + name + postfix;
}

std::string Ui::QMResBuildupPicPath(const std::string& name, const std::string& postfix) {
  return "res/pic/" + name + postfix;
}

std::string Ui::QMResBuilupPath(const std::string& typeName, const std::string& name,
                                const std::string& postfix) {
  return "res/" + typeName + "/" + name + postfix;
}

void Ui::QMResAddOnePathToTab(const std::string& path, PathList& list) {
  list.push_back(path);
}

void Ui::QMResAddSrcTabToDesTab(const PathList* src, PathList& dst) {
  if (src) dst.insert(dst.end(), src->begin(), src->end());
}

void Ui::QMResAddAnimToAnimTab(int animId, AnimSet& set) {
  if (set.count(animId)) return;
  const BasicAnim* row = basicAnimConf(animId);
  if (!row) {
    L.debug("【Warning】QMResAddAnimToAnimTab中的anim查找为空, animId=" + std::to_string(animId));
    return;
  }
  set.emplace(animId, row);
}

void Ui::QMResAddCharAnimToAnimTab(const ActionSet* charAnim, AnimSet& tab) {
  if (!charAnim) return;
  for (const auto& [key, animId] : *charAnim) {
    if (animId < 0 || tab.count(animId)) continue;
    // The row is stored without a null test, unlike in QMResAddAnimToAnimTab. Preloading takes
    // only the ids from the set and looks each row up again, so a null stored here is logged and
    // skipped there.
    tab.emplace(animId, basicAnimConf(animId));
  }
}

void Ui::QMResAddMultiplePathToTab(const std::string& pattern, int count, PathList& tab) {
  // Counts down to 0 inclusive, giving count + 1 paths: "a%02d" with 2 adds "a02", "a01", "a00". A
  // negative count adds nothing.
  for (int i = count; i >= 0; --i) tab.push_back(format_number_field(pattern, i));
}

void Ui::QMResAddAnimIdTabToPreLoadTab(const std::vector<int>& animIdTab, int module) {
  for (int id : animIdTab) {
    const BasicAnim* row = basicAnimConf(id);
    if (!row) {
      L.debug("【Warning】QMResAddOneAnimToPreLoadTab所解析的anim为nil,animId=" +
              std::to_string(id));
      continue;
    }
    // The first owner that asks loads the sheet; the others share it.
    if (res.sharedResFinishedAnims.count(id)) continue;
    res.sharedResPreLoadFiles.push_back(row->plist);
    // The record makes later requests for this id skip the queue, and its module is the only one
    // whose delete request will release the sheet.
    res.sharedResFinishedAnims[id] = SharedRes::Loaded{row, module};
  }
}

void Ui::QMResAddAnimTabToPreLoadTab(const AnimSet& animTab, int module) {
  std::vector<int> ids;
  for (const auto& [id, row] : animTab) ids.push_back(id);
  QMResAddAnimIdTabToPreLoadTab(ids, module);
}

// Sharers are not counted. If module 1 loaded id 7 and module 2 asked for it later, a delete from
// module 2 is skipped, while one from module 1 queues the sheet for removal and forgets the
// record, so the next request loads it again.
void Ui::QMResAddAnimIdTabToPreDeleteTab(const std::vector<int>& animIdTab, int module) {
  for (int id : animIdTab) {
    auto it = res.sharedResFinishedAnims.find(id);
    if (it == res.sharedResFinishedAnims.end()) {
      L.debug("【提示】要删除的动画未被加载,animId=" + std::to_string(id));
      continue;
    }
    if (it->second.srcModule != module) continue;  // another owner holds it
    // The path is read from the record, so this has to come before the erase, which invalidates
    // the iterator.
    res.sharedResPreDeleteFiles.push_back(it->second.anim->plist);
    res.sharedResFinishedAnims.erase(it);
  }
}

void Ui::QMResAddAnimTabToPreDeleteTab(AnimSet* animTab, int module) {
  if (!animTab) return;
  std::vector<int> ids;
  for (const auto& [id, row] : *animTab) ids.push_back(id);
  QMResAddAnimIdTabToPreDeleteTab(ids, module);
  // The set is emptied even of ids that were skipped because another module holds them.
  animTab->clear();
}

// The list is handed out on the first call only; later calls leave the target unchanged, whichever
// list they pass.
void Ui::QMResPlistEnterSceneLoadingToPreTab(PathList& list) {
  auto& once = res.sharedResEnterSceneLoadingRetainPlist;
  if (once.bLoaded) return;
  list.insert(list.end(), once.deque.begin(), once.deque.end());
  once.bLoaded = true;
}

void Ui::QMResAddBasicElesToPreLoadTab(const SharedRes::BasicEles& eles) {
  if (res.sharedResFinishedBasicEles.count(eles.moduleId)) return;
  res.sharedResPreLoadFiles.insert(res.sharedResPreLoadFiles.end(), eles.deque.begin(),
                                   eles.deque.end());
  // Keeps the paths under the module id, so the release needs only that id and queues what was
  // loaded. While the record stands, another list under the same id is ignored.
  res.sharedResFinishedBasicEles[eles.moduleId] = eles.deque;
}

void Ui::QMResAddBasicElesToPreDeleteTab(int moduleId) {
  auto it = res.sharedResFinishedBasicEles.find(moduleId);
  if (it == res.sharedResFinishedBasicEles.end()) {
    L.debug("【提示】要删除的eles表未被加载,moduleId=" + std::to_string(moduleId));
    return;
  }
  res.sharedResPreDeleteFiles.insert(res.sharedResPreDeleteFiles.end(), it->second.begin(),
                                     it->second.end());
  // Erased last, because the insert above reads its range from this record.
  res.sharedResFinishedBasicEles.erase(it);
}

void Ui::QMLoadInitLoadTabs() {
  L.host.CQMinitLoadingData();
}

void Ui::QMLoadAddImageTabToLoading(const PathList& list) {
  for (const auto& p : list) L.host.CQMNeedLoadingAddImage(p);
}

void Ui::QMLoadAddImageTabToRetain(const PathList& list) {
  for (const auto& p : list) L.host.CQMaddRetainImage(p);
}

void Ui::QMReleaseCacheImage(const PathList& list) {
  for (const auto& p : list) L.host.CQMdeleteReatainImage(p);
}

void Ui::QMLoadAddPlistTabToLoading(const PathList& list) {
  for (const auto& p : list) {
    L.debug(p);
    L.host.CQMNeedLoadingAddSpriteFramesWithFile(p);
  }
}

void Ui::QMLoadAddPlistTabToRetain(const PathList& list) {
  for (const auto& p : list) L.host.CQMaddRetainPlist(p);
}

// Ending the retention and removing the sprite frames are separate host calls; this one does not
// invoke QMReleaseCachePlist.
void Ui::QMLoadDeletePlistRetain(const PathList& list) {
  for (const auto& p : list) L.host.CQMdeleteRetainPlist(p);
}

void Ui::QMReleaseCachePlist(const PathList& list) {
  for (const auto& p : list) L.host.CQMremoveSpriteFramesFromFile(p);
}

// The overloads for PathRefs dereference each pointer unchecked, so every entry must be non-null
// and its string must still exist during the call.
void Ui::QMLoadAddPlistTabToLoading(const PathRefs& list) {
  for (const std::string* p : list) {
    L.debug(*p);
    L.host.CQMNeedLoadingAddSpriteFramesWithFile(*p);
  }
}

void Ui::QMLoadAddPlistTabToRetain(const PathRefs& list) {
  for (const std::string* p : list) L.host.CQMaddRetainPlist(*p);
}

void Ui::QMLoadDeletePlistRetain(const PathRefs& list) {
  for (const std::string* p : list) L.host.CQMdeleteRetainPlist(*p);
}

void Ui::QMReleaseCachePlist(const PathRefs& list) {
  for (const std::string* p : list) L.host.CQMremoveSpriteFramesFromFile(*p);
}

void Ui::QMLoadStart(const std::string& funcName, int ctype) {
  L.host.CQMstartLoading(funcName, ctype);
}

}  // namespace qm
