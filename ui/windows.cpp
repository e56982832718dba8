// The standard full window, the three-part progress bar and the resource-shortage jump.
#include <array>
#include <string>

#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {

struct ShortageRow {
  const char* name;
  const char* toast;
  int category;  // assistant category; 0 leads to the recharge screen
};

// A row is found by type minus one: type 1 reads 灵石 and type 5 reads 灵钻. Callers pass these
// numbers, so reordering rows changes what they ask for; both range checks below follow the
// array's size.
constexpr std::array<ShortageRow, 5> kShortage{{
    {"灵石", "你的灵石不足", 3000},
    {"战魂", "你的战魂不足", 4000},
    {"声望", "你的声望不足", 9000},
    {"阅历", "你的阅历不足", 10000},
    {"灵钻", "你的灵钻不足", 0},
}};

constexpr const char* kJumpContext = "资源不足小助手提示";
constexpr int kAssistantFunctionId = 41;
// The router types the jump opens: the recharge screen and the assistant.
constexpr int kRouterConsume = 403;
constexpr int kRouterHelper = 411;

// The full window's pictures, named once for the process: a window opened again hands the
// host no new strings.
struct BigBoxNames {
  const std::string frame = "public_public_9scale_Background_2.png";
  const std::string ornament = "public_decorate_2.png";
  const std::string corner = "public_decorate_3.png";
};
const BigBoxNames& big_box_names() {
  static const BigBoxNames n;
  return n;
}

// Changes the first match and leaves later ones. A text without the field comes back as it was, so
// a translation that lacks %s gives a question without the resource's name.
std::string replace_first(std::string text, std::string_view field, const std::string& value) {
  auto at = text.find(field);
  if (at != std::string::npos) text.replace(at, field.size(), value);
  return text;
}

}  // namespace

UiPair Ui::ShowPublicSceneBigBox(UiId parent) {
  Host& h = L.host;
  int root = h.CQMSpriteNew(false);
  h.CQMSetSpritePosition(root, 0, 0);
  h.CQMSetSpriteAnchorPoint(root, 0, 0);
  const BigBoxNames& n = big_box_names();
  // Anchored at its top middle, the frame spans x 25 to 999 (512 less and plus 487) and y 21 to
  // 746. It goes in before the ornaments, and the tests read the children in that order.
  int frame = h.CQMCreateNineSliceSpriteWithFrameName(512, 746, 0.5, 1, 974, 725, n.frame);
  h.CQMAddSpriteToSprite(root, frame, std::nullopt, std::nullopt);
  // The two halves of the top ornament meet at x = 512.
  _uiCreatePicture(n.ornament, root, 1, 1, 512, 737);
  _uiCreatePicture(n.ornament, root, 0, 1, 512, 737, 0, false, {}, true);
  _uiCreatePicture(n.corner, root, 0, 1, 9, 761);
  _uiCreatePicture(n.corner, root, 1, 1, 1015, 761, 0, false, {}, true);
  add_to_parent(root, parent, std::nullopt, std::nullopt);
  return {root, frame};
}

int Ui::ShowProgressBarWith3Part(const std::string& picture, double x, double y, double anchorX,
                                 double anchorY, double w, double leftCap, double middle,
                                 double rightCap, UiId parent, double fraction, int zorder,
                                 std::optional<int> tag) {
  Host& h = L.host;
  int id = h.CQMCreateProgressBar(picture, w, leftCap, middle, rightCap);
  add_to_parent(id, parent, zorder, tag);
  h.CQMProgressBarSetPercent(id, fraction);
  h.CQMSetSpriteAnchorPoint(id, anchorX, anchorY);
  h.CQMSetSpritePosition(id, x, y);
  return id;
}

void Ui::QMJumptoHelperSceneWithoutResource(int type, UiId nodeId, UiId nodeId2) {
  if (type < 1 || type > static_cast<int>(kShortage.size())) {
    L._LogInfo("【Warning】", "资源不足的类型不存在,type=" + std::to_string(type));
    return;
  }
  const ShortageRow& row = kShortage[static_cast<std::size_t>(type - 1)];
  // The assistant's state is asked before the category is looked at, so a closed assistant ends
  // type 5 with the toast as well, though that row leads to the recharge screen.
  bool open = neighbours.QMGetFunctonOpenState(kAssistantFunctionId);
  if (!open) {
    QMMsgTextCreateWithString(loc(row.toast, kJumpContext), kToastFailure);
    return;
  }
  std::string question = row.category != 0 ? "您的%s不足，是否前往小助手查看从哪里获得？"
                                           : "您的%s不足，是否前往充值？";
  std::string text = replace_first(loc(question, kJumpContext), "%s", loc(row.name, kJumpContext));
  // The last argument spells the name of the method that takes the answer, so the two must be
  // renamed together.
  QMMsgBoxCreateWithString(text, kBoxQuestion, "_____JumptoHelperSceneWithoutResource");
  // One ask is remembered. A second ask overwrites it, and an OK on either box then uses the
  // second ask's nodes and type.
  jump_ = Jump{nodeId, nodeId2, type};
}

void Ui::_____JumptoHelperSceneWithoutResource(int /*boxId*/, int result) {
  if (result != kBoxOk) return;
  // Worked on as a copy, so the type used below stays the same even if removing the nodes leads to
  // another ask.
  Jump j = jump_;
  _uiRemoveFromParent(j.node);
  _uiRemoveFromParent(j.node2);
  if (j.type < 1 || j.type > static_cast<int>(kShortage.size())) return;
  const ShortageRow& row = kShortage[static_cast<std::size_t>(j.type - 1)];
  if (row.category == 0) {
    neighbours.QMgameOpenOneFunction(kRouterConsume);
    return;
  }
  // Set before the assistant opens, so that the category is already chosen when it does.
  neighbours.QMSetCurrentSelectType(row.category);
  neighbours.QMgameOpenOneFunction(kRouterHelper);
}

}  // namespace qm
