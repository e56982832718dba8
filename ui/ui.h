// UI services: the shared builders, standard windows, floating texts and boxes with the
// confirmation gate, the pop-up queue, message effects and the text box, the table-driven
// builder, static-data access, names and icons of the id space, sprite sheets and sound.
//
// Every builder makes one host object, anchors and places it, adds it to the parent when one is
// given and returns its UI object id. Texts handed to these functions are already localised by
// the caller; the texts these services make themselves are localised here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/value.h"
#include "runtime/due.h"
#include "runtime/slot.h"
#include "ui/anim_conf.h"
#include "ui/res_conf.h"
#include "ui/static_data.h"
#include "ui/ud_conf.h"
#include "ui/ui_types.h"

namespace qm {

class Core;

// What these services ask of features built elsewhere. Each owner fills its slot in its init();
// until then the defaults below answer.
struct UiNeighbours {
  // Item quality 1..6 of an id of the item model; default: none (drawn as quality 1).
  Slot<std::optional<int>(std::int64_t id)> getStaticDataQuality{"getStaticDataQuality"};
  // The main screen's feature-open state; default: closed.
  Slot<bool(int functionOpenId)> QMGetFunctonOpenState{"QMGetFunctonOpenState"};
  // Presets the assistant screen's category; default: nothing.
  Slot<void(int category)> QMSetCurrentSelectType{"QMSetCurrentSelectType"};
  // Bag pages of a VIP level from the VIP table; default: the rows of default_vip_itembag_rows.
  Slot<std::optional<int>(int vipLevel)> vip_itembag{
      "vip_itembag", [](int vipLevel) -> std::optional<int> {
        for (const VipBagRow& r : default_vip_itembag_rows()) {
          if (r.vip_lv == vipLevel) return r.itembag;
        }
        return std::nullopt;
      }};
  // The payment endpoint of a channel (the shop's CONF_PAYMENTADDR); default: none.
  Slot<std::optional<std::string>(int cid)> CONF_PAYMENTADDR{"CONF_PAYMENTADDR"};
  // Opens the screen of a router type (the main screen's QMgameOpenOneFunction); default:
  // nothing.
  Slot<void(int functionType)> QMgameOpenOneFunction{"QMgameOpenOneFunction"};
};

// The open function of a pop-up queue entry: called with the entry's key and its ten parameter
// slots. It must call closeYouLayerForDeque(key) once its window is gone (or at once when it
// shows nothing); otherwise the time-out closes the entry.
using DequeOpenFn = std::function<void(int key, std::span<const Value> params)>;

struct DequeEntry {
  int key = -1;
  int kind = 0;
  DequeOpenFn open;
  std::array<Value, 10> params;
};

struct DequeState {
  std::vector<DequeEntry> UIdequeDataTable;  // by kind, lowest first; arrival order within a kind
  bool open = false;
  int open_key = -1;
  int open_kind = -1;
  std::optional<std::int64_t> deadline;  // host tick, ms
  int next_key = 0;                      // keys are never handed out twice
};

// The shared working lists and the owner records of sprite sheets.
struct SharedRes {
  PathList sharedResPreLoadFiles;
  PathList sharedResPreDeleteFiles;
  AnimSet sharedResSceneCharAnims;  // owner 2
  PathList sharedResSceneProspects;
  PathList sharedResSceneVistas;
  PathList sharedResSceneSundryPlist{"texturePvr/animation/leadway/QMLeadWayResoures.plist"};
  struct RetainOnce {
    bool bLoaded = false;
    PathList deque;
  } sharedResEnterSceneLoadingRetainPlist{
      false,
      {"texturePvr/animation/SceneEffects/tx001/tx001_light.plist",
       "texturePvr/animation/SceneEffects/tx001/tx001_word.plist",
       "texturePvr/animation/SceneEffects/sceneAutoGuideButton.plist",
       "texturePvr/animation/SceneEffects/tx005/tx005.plist",
       "texturePvr/animation/SceneEffects/iconSelect/iconSelect.plist"}};
  AnimList sharedResBatSkillEffecs;                                  // owner 5
  std::vector<int> sharedResBatOtherEffectIds{50101, 50111, 50231};  // owner 6
  AnimList sharedResBatCharAnims;                                    // owner 7
  PathList sharedResBattleSundryPlist{"uitexture/battle/battle_fightNum.plist",
                                      "texturePvr/animation/SceneEffects/skillCdOverPrompt.plist",
                                      "texturePvr/animation/SceneEffects/batMonsterWaveMark.plist"};

  struct Loaded {
    const BasicAnim* anim = nullptr;
    int srcModule = 0;
  };
  std::map<int, Loaded> sharedResFinishedAnims;  // animation id -> who holds its sheet
  // Plain path lists by owner; owner 1 is the battle's plain elements.
  struct BasicEles {
    int moduleId = 0;
    PathList deque;
  };
  BasicEles sharedResBatBasicEles{1, {}};
  std::map<int, PathList> sharedResFinishedBasicEles;
};

// A figure's display row as the animation lookups see it.
struct TargetInfo {
  int id = 0;
  std::string name, icon, pictrue;
  std::optional<int> animation;
  double scale = 1;
};

class Ui {
 public:
  explicit Ui(Core& core);
  // Registers the handlers of fixed name and the handler names these services give the host.
  void init();

  UiNeighbours neighbours;

  // ---- Pictures and frames ---------------------------------------------------------------
  int _uiCreatePicture(const std::string& src, UiId parent, double anchorX, double anchorY,
                       double x, double y, int zorder = 0, bool gray = false,
                       std::optional<int> tag = {}, bool flipX = false, bool flipY = false);
  int _uiCreateScale9Sprite(double x, double y, double anchorX, double anchorY, double w, double h,
                            const std::string& frameName, UiId parent = {}, int zorder = 0);
  // {pop-up node, frame}: the frame is centred on (512, 384); the node goes in at z 99999.
  UiPair _uiCreatePopBox(double w, double h, UiId parent = {},
                         const std::string& frameName = "public_public_9scale_Background_1.png");

  // ---- Buttons and draggable cells -------------------------------------------------------
  // overlay "" for none; z-order only when given.
  int _creatUi_Button(const std::string& src, const std::string& overlay, UiId parent,
                      const std::string& handlerName, double anchorX, double anchorY, double x,
                      double y, std::optional<int> zorder = {}, int stateCount = 1);
  // pressed and disabled "" take the normal picture.
  int _creatUi_NewButton(const std::string& normal, const std::string& pressed,
                         const std::string& disabled, UiId parent, const std::string& handlerName,
                         double anchorX, double anchorY, double x, double y, int clickModel = 0,
                         std::optional<double> clickScale = {});
  // Handler names "" for none.
  int _uiCreateDraggingButton(const std::string& picture, UiId parent,
                              const std::string& handlerName, const std::string& dropHandler,
                              const std::string& moveOutHandler, double x, double y, double anchorX,
                              double anchorY, std::optional<int> zorder = {},
                              bool allowMove = false, bool longTouch = false,
                              const std::string& pickUpHandler = "");
  void _uiSetDraggingTarget(UiId cellId, UiId targetId);

  // ---- Labels ------------------------------------------------------------------------------
  // font "" is "Arial".
  int _uiCreateQMLabelTTF(UiId parent, const std::string& text, const std::string& font,
                          double size, int colour, double x, double y, double anchorX,
                          double anchorY, bool shadow = false, std::optional<int> zorder = {});
  int _uiCreateQMLabelTTFWithRect(UiId parent, const std::string& text, const std::string& font,
                                  double size, double w, double h, int hAlign, int vAlign,
                                  int colour, double x, double y, double anchorX, double anchorY,
                                  bool shadow = false);
  void _uiSetQMLabelTTFString(UiId id, const std::string& text);
  void _uiSetQMLabelTTFColor(UiId id, int colour);
  void _uiSetQMLabelTFFShadow(UiId id, double size = 2, int colour = 0);
  double _uiGetQMLabelTTFWidth(UiId id);
  double _uiGetQMLabelTTFHeight(UiId id);
  // The callback is passed only when both callbackAt and handlerName are given.
  int _uiCreateTimerLabelTTF(int seconds, const std::string& font, double size, int colour,
                             int formatCode, bool countFlag, double x, double y, double anchorX,
                             double anchorY, UiId parent, std::optional<int> callbackAt = {},
                             const std::string& handlerName = "", std::optional<int> tag = {});

  // ---- Scroll views ------------------------------------------------------------------------
  int _uiCreateUiSlide(UiId parent, double x, double y, double anchorX, double anchorY, double w,
                       double h, bool scrollX, bool scrollY, int interfaceFlag,
                       bool childMove = false);
  void _uiSlideAddChild(UiId viewId, UiId childId);
  void _uiSlideSetRect(UiId viewId, double left, double right, double top, double bottom);

  // ---- Removal and re-parenting ------------------------------------------------------------
  void _uiRemoveFromParent(UiId id);
  void _uiRemoveAllChildren(UiId id);
  void _uiRemoveChildByTag(UiId id, std::optional<int> tag);
  void _uiSetSpriteParent(UiId id, UiId parentId);

  // ---- Item quality ------------------------------------------------------------------------
  // Draws the quality frame (and the item's overlay) centred on node; returns the frame's id.
  int QMDrawItemQualityBox(std::int64_t itemId, int node, bool gray = false);
  int QMGetItemQualityColor(std::int64_t itemId);
  // Colour and frame picture of a quality value (any value outside 1..6: white, frame 1).
  static int quality_colour(std::optional<int> quality);
  static std::string quality_frame(std::optional<int> quality);

  // ---- Standard windows and the resource-shortage jump -------------------------------------
  UiPair ShowPublicSceneBigBox(UiId parent = {});  // {root, frame}
  int ShowProgressBarWith3Part(const std::string& picture, double x, double y, double anchorX,
                               double anchorY, double w, double leftCap, double middle,
                               double rightCap, UiId parent, double fraction, int zorder = 0,
                               std::optional<int> tag = {});
  // type 1 spirit stones, 2 war soul, 3 prestige, 4 insight, 5 diamonds.
  void QMJumptoHelperSceneWithoutResource(int type, UiId nodeId = {}, UiId nodeId2 = {});
  void _____JumptoHelperSceneWithoutResource(int boxId, int result);

  // ---- Floating texts and boxes ------------------------------------------------------------
  void QMMsgTextCreateWithString(const std::string& text, std::optional<int> kind = {},
                                 bool queued = false);
  void QMMsgTextCreateWithStringest(int key);
  int QMMsgBoxCreateWithString(const std::string& text, int boxType,
                               const std::string& handlerName = "");

  // ---- Check-box gate ----------------------------------------------------------------------
  // True when the box was shown; false when its tick still holds: then act as if OK.
  bool _uiCreateCheckMsgBox(const std::string& text, int boxType, const std::string& handlerName,
                            const std::string& flag, int checkType = 0);
  void QMSetCheckBoxFlag(const std::string& key, bool ticked);
  // refreshTime "hh:mm:ss" (hours may exceed 23); stores the next-show time when ticked.
  void QMSetNextTime(const std::string& flag, const std::string& refreshTime);
  void QMSetMsgBoxTimeCheckBlock(const std::string& flag);
  void QMResetMsgBoxTimeCheck(const std::string& flag);
  void QMResetMsgBoxTimeOnLogin();
  // "msgbox" + globalCharId + flag.
  std::string msgbox_key(const std::string& flag) const;
  // The device's offset from UTC in seconds for the times of day; none uses the local zone.
  std::optional<int> local_utc_offset;
  // The device's offset from UTC at time t (seconds), and t's second of the device's day.
  int device_utc_offset(std::int64_t t) const;
  std::int64_t device_seconds_of_day(std::int64_t t) const;

  // ---- Layout helpers ----------------------------------------------------------------------
  int QMRenderCreatePicture(const std::string& src, int layer = layer_ui);
  // parent: a node id; "layer_ui" or nil the UI layer; any other text the menu layer.
  int QMRenderCreateAddPictureNew(const std::string& src, double anchorX = 0, double anchorY = 0,
                                  const Value& parent = {});
  int QMRenderCreateSimpleButton(UiId parentId, const std::string& src,
                                 const std::string& handlerName, double x, double y);
  // flag 0 usable, 1 not usable.
  void QMRenderButtonEnable(int buttonId, int flag);
  void QMRenderAlignLeftTopNew(int id, double dx, double dy);
  void QMRenderAlignRightTopNew(int id, double dx, double dy);
  void QMRenderAlignRightBottomNew(int id, double dx, double dy);
  void QMRenderAlignTopMiddleNew(int id, double dx, double dy);
  void QMRenderAlignCenterNew(int id, double dx, double dy);
  void QMRenderAlignTopMiddle(int id, double dx, double dy);
  // Empties every layer, so that what follows (a reconnect, a change of server) starts on a bare
  // screen.
  void QMResetAllLayers();

  // ---- Pop-up queue ------------------------------------------------------------------------
  // Queues a window of kind (a UIdequetypeTable value); at most ten parameters are kept.
  // Nothing opens during the call. Returns the entry's key, or none when not queued.
  std::optional<int> openYouLayerForDeque(std::optional<int> kind, DequeOpenFn openFn,
                                          std::vector<Value> params = {});
  // Removes the entry of that key; only the open entry's key frees the queue. A key no entry
  // holds (gone by time-out, closed before, absent, -1) changes nothing.
  void closeYouLayerForDeque(std::optional<int> key);
  // The frame step.
  void uiDequeManagerUpdate(std::int64_t tick);
  void deque_due(FrameDue& due) const;  // when the update above next has work
  const DequeState& deque() const { return deque_; }
  // The payment endpoint of the build's channel (a handler of fixed name for the host), else
  // the default endpoint, a build setting.
  std::string QMgetPayUrlByCid();
  std::string default_payment_endpoint = "http://127.0.0.1:12100/pay";

  // ---- Message effects ---------------------------------------------------------------------
  void QMMsgEffcetCreate(int kind);
  void QMMsgEffectPlayLevelUpEffect();
  void QMMsgEffectPlayLevelUpEffecttest(int key);
  void QMMsgEffectPlayQuestEffect() {}
  int QMCharGetLevelUpEffEnable() const;
  int QMCharGetQuestEffEnable() const;
  int QMCharGetMsgTextEnable() const;
  bool globalQuestEffectEnable = false;

  // ---- Text interface and small actions ----------------------------------------------------
  // No text: the substitute's rules. Shown on the message-box layer over a scene mask.
  int QMDrawTextTS(std::optional<std::string> text = {});
  int QMDrawText(const std::string& text, double width = 500, int colour = 0xFFFFFF,
                 double size = 22);
  std::string QMTSStrHandle() const;
  void QMDTCloseBtn(int buttonId);
  void QMDrawTextSetHandler(std::function<void()> fn);
  UiId text_box() const { return text_box_; }
  void QMBackToUIButton(UiId nodeId, double targetX, double targetY,
                        const std::string& handlerName);

  // ---- Table-driven builder ----------------------------------------------------------------
  // layerId 1..6 a layer, anything else the message-box layer.
  std::optional<int> QMUICreateLayerElement(const std::string& tableName, int spriteId,
                                            int layerId);
  void QMUICreateCustomMagerChildern(const std::string& tableName, int managerId, int objectId);
  void QMUICreateElementAddToSprite(int parentObjectId, const std::string& tableName,
                                    int elementId);
  std::optional<int> QMUICreateSprite(const std::string& tableName, int spriteId);
  std::optional<int> QMUICreateLabelInSprite(const std::string& tableName, int labelId);
  std::optional<int> QMUIGetObjectIdByNameAndUDtableId(const std::string& tableName,
                                                       int spriteId) const;

  // ---- Static data access ------------------------------------------------------------------
  int getStaticDataCharBagCount(int vipLevel);
  std::string getStaticDataPlayerBagPic(std::int64_t templateId) const;
  std::string getStaticDataPlayerPicbg(std::int64_t templateId) const;
  std::string getOccData_OccName(int occupation) const;
  std::string QMGetRandomHelpText();

  // ---- Names and icons of the id space ----------------------------------------------------
  std::string getResourcesIcon(std::optional<std::int64_t> id);
  // The same path written into out, whose room is kept: for screens that draw many icons.
  void getResourcesIconInto(std::optional<std::int64_t> id, std::string& out);
  std::string getResourcesName(std::optional<std::int64_t> id);
  std::string getCharHeadIcon(std::int64_t templateId) const;
  std::string getCharRoundIcon(std::int64_t templateId) const;

  // ---- Animations, sprite sheets and preloading -------------------------------------------
  std::optional<TargetInfo> QMResOperateGetTargetInfo(std::int64_t id) const;
  // The animation set the thing of that id is drawn with, read where its row stands (its
  // texts are not copied); none when it has none.
  static std::optional<int> animation_of(std::int64_t id);
  const ActionSet* QMResAnimGetCharAnimOnResConf(std::int64_t id);
  const BasicAnim* QMResAnimGetBasicAnimOnChar(std::int64_t id, const std::string& key);
  static std::string QMResBuildupIconPath(const std::string& name, const std::string& postfix);
  static std::string QMResBuildupPicPath(const std::string& name, const std::string& postfix);
  static std::string QMResBuilupPath(const std::string& typeName, const std::string& name,
                                     const std::string& postfix);
  static void QMResAddOnePathToTab(const std::string& path, PathList& list);
  static void QMResAddSrcTabToDesTab(const PathList* src, PathList& dst);
  void QMResAddAnimToAnimTab(int animId, AnimSet& set);
  static void QMResAddCharAnimToAnimTab(const ActionSet* charAnim, AnimSet& tab);
  static void QMResAddMultiplePathToTab(const std::string& pattern, int count, PathList& tab);
  void QMResAddAnimTabToPreLoadTab(const AnimSet& animTab, int module);
  void QMResAddAnimIdTabToPreLoadTab(const std::vector<int>& animIdTab, int module);
  void QMResAddAnimTabToPreDeleteTab(AnimSet* animTab, int module);
  void QMResAddAnimIdTabToPreDeleteTab(const std::vector<int>& animIdTab, int module);
  void QMResPlistEnterSceneLoadingToPreTab(PathList& list);
  void QMResAddBasicElesToPreLoadTab(const SharedRes::BasicEles& eles);
  void QMResAddBasicElesToPreDeleteTab(int moduleId);
  SharedRes res;

  // ---- Host loading and cache calls --------------------------------------------------------
  void QMLoadInitLoadTabs();
  void QMLoadAddImageTabToLoading(const PathList& list);
  void QMLoadAddImageTabToRetain(const PathList& list);
  void QMReleaseCacheImage(const PathList& list);
  void QMLoadAddPlistTabToLoading(const PathList& list);
  void QMLoadAddPlistTabToRetain(const PathList& list);
  void QMLoadDeletePlistRetain(const PathList& list);
  void QMReleaseCachePlist(const PathList& list);
  void QMLoadAddPlistTabToLoading(const PathRefs& list);
  void QMLoadAddPlistTabToRetain(const PathRefs& list);
  void QMLoadDeletePlistRetain(const PathRefs& list);
  void QMReleaseCachePlist(const PathRefs& list);
  void QMLoadStart(const std::string& funcName, int ctype = 0);

  // ---- Sound -------------------------------------------------------------------------------
  static const std::vector<std::string>& shared_audio_music_deque();  // index 1 is [0]
  static const std::vector<std::string>& shared_audio_always_sound_deque();
  void QMAudioMusicPlaying(int index);
  int QMAudioSoundPlaying(int index);
  // "audio/sound/" + name + ".mp3" for a non-empty text; none for anything else.
  static std::optional<std::string> QMAudioSoundNameTransformToPath(const Value& name);
  // Music of a scene type: 2 dungeons, 3 the tower, any other the public city.
  static int music_of_scene_type(int sceneType);

 private:
  void add_to_parent(int id, UiId parent, std::optional<int> zorder, std::optional<int> tag);
  void remove_open(int key);
  std::string loc(const std::string& text, const std::string& context) const;

  Core& L;
  DequeState deque_;
  std::map<std::string, bool, std::less<>> check_ticks_;  // key -> ticked since last shown
  struct Jump {
    UiId node, node2;
    int type = 1;
  } jump_;
  UiId text_box_;
  std::function<void()> text_box_close_;
  std::map<std::pair<std::string, int>, int> ud_objects_;  // (table, element) -> object id
  std::string log_line_;  // a log line being made, its room kept between lines
};

}  // namespace qm
