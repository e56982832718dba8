// The table-driven window builder: sprites and labels from a description table.
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {

// Turns rows of a description table into host sprites and labels, looking each row up by table
// name and element id. Each object made is recorded in ud_objects_ under that pair, and labels
// find their parent there, so a sprite must exist before its labels. Layer and manager entry
// points start the walk, and QMUICreateElementAddToSprite recurses down the childrenId lists. A
// missing row or unregistered host function yields none instead of an exception.
bool check(const Core& L, const HostOpBase& op) {
  if (op.bound()) return true;
  L.debug(std::string("error:ui_data运行了未注册的C函数") + op.name());
  return false;
}

}  // namespace

std::optional<int> Ui::QMUICreateSprite(const std::string& tableName, int spriteId) {
  const UdTable* t = ud_createConf(tableName);
  if (!t) return std::nullopt;
  auto it = t->sprites.find(spriteId);
  if (it == t->sprites.end()) return std::nullopt;
  if (!check(L, L.host.CQMCreateSpriteOnUIData)) return std::nullopt;
  const UdSprite& s = it->second;
  // An id outside the picture list gives nullptr, which becomes an empty path below; the sprite is
  // still requested.
  const std::string* path = ud_resource(s.resourceId);
  int id = L.host.CQMCreateSpriteOnUIData(s.posX, s.posY, s.anchorX, s.anchorY,
                                          path ? *path : std::string(), s.enableTouch, s.enableDrag,
                                          s.visible);
  // Recorded before the caller walks the children, since a child label looks this entry up.
  // Building the same element again replaces the id, so later lookups see the newest object.
  ud_objects_[{tableName, spriteId}] = id;
  return id;
}

std::optional<int> Ui::QMUICreateLabelInSprite(const std::string& tableName, int labelId) {
  const UdTable* t = ud_createConf(tableName);
  if (!t) return std::nullopt;
  auto it = t->labels.find(labelId);
  if (it == t->labels.end()) return std::nullopt;
  const UdLabel& l = it->second;
  // The parent comes from the label's own parentId, not from the sprite whose child list led here;
  // label 1001 needs 503 recorded first.
  auto parent = ud_objects_.find({tableName, l.parentId});
  if (parent == ud_objects_.end()) {
    L.debug("【erro】" + tableName + "表中的label父节点未创建, id=" + std::to_string(labelId));
    return std::nullopt;
  }
  if (!check(L, L.host.CQMCreateLabelInSprite)) return std::nullopt;
  int id = L.host.CQMCreateLabelInSprite(parent->second, l.contentStr, "Helvetica", l.fontSize,
                                         l.color, l.posX, l.posY, l.tag, l.anchorX, l.anchorY);
  ud_objects_[{tableName, labelId}] = id;
  return id;
}

void Ui::QMUICreateElementAddToSprite(int parentObjectId, const std::string& tableName,
                                      int elementId) {
  const UdTable* t = ud_createConf(tableName);
  if (!t) return;
  // The id range alone selects the kind of element; ids outside both ranges are ignored silently.
  if (elementId >= 501 && elementId <= 1000) {
    auto obj = QMUICreateSprite(tableName, elementId);
    if (!obj) return;
    if (check(L, L.host.CQMAddSpriteToSprite))
      L.host.CQMAddSpriteToSprite(parentObjectId, *obj, std::nullopt, std::nullopt);
    // at() cannot throw here, because QMUICreateSprite has just found the same row.
    for (int child : t->sprites.at(elementId).childrenId)
      QMUICreateElementAddToSprite(*obj, tableName, child);
  } else if (elementId >= 1001 && elementId <= 1500) {
    QMUICreateLabelInSprite(tableName, elementId);
  }
}

void Ui::QMUICreateCustomMagerChildern(const std::string& tableName, int managerId, int objectId) {
  const UdTable* t = ud_createConf(tableName);
  // With no table, the iterator is only a placeholder; the !t test below short-circuits before it
  // is compared.
  auto it = t ? t->customMagers.find(managerId) : decltype(t->customMagers.end()){};
  if (!t || it == t->customMagers.end()) {
    L.debug("【erro】CustomMagers表中查找失败");
    return;
  }
  // The manager has no host object of its own, so its id is mapped to the caller's object, which
  // becomes the parent of its top-level sprites.
  ud_objects_[{tableName, managerId}] = objectId;
  for (int child : it->second.childrenId) QMUICreateElementAddToSprite(objectId, tableName, child);
}

std::optional<int> Ui::QMUICreateLayerElement(const std::string& tableName, int spriteId,
                                              int layerId) {
  const UdTable* t = ud_createConf(tableName);
  // Tested ahead of QMUICreateSprite, which returns none for a missing row without logging.
  if (!t || !t->sprites.count(spriteId)) {
    L.debug("【erro】" + tableName + "表中查找精灵失败, id=" + std::to_string(spriteId));
    return std::nullopt;
  }
  auto obj = QMUICreateSprite(tableName, spriteId);
  if (!obj) return std::nullopt;
  Host& h = L.host;
  switch (layerId) {
    case 1:
      h.CQMAddSpriteToSceneLayer(*obj);
      break;
    case 2:
      h.CQMAddSpriteToCharLayer(*obj);
      break;
    case 3:
      h.CQMAddSpriteToEffectLayer(*obj);
      break;
    case 4:
      h.CQMAddSpriteToUILayer(*obj);
      break;
    case 5:
      h.CQMAddSpriteToMenuLayer(*obj);
      break;
    case 6:
      h.CQMAddSpriteToInterFaceLayer(*obj);
      break;
    default:
      h.CQMAddSpriteToMsgBoxLayer(*obj);
      break;
  }
  // Children hang from the new sprite rather than the layer, so only the root is added to a layer.
  for (int child : t->sprites.at(spriteId).childrenId)
    QMUICreateElementAddToSprite(*obj, tableName, child);
  return obj;
}

// Answers from the record alone and builds nothing; none means the element was never recorded.
std::optional<int> Ui::QMUIGetObjectIdByNameAndUDtableId(const std::string& tableName,
                                                         int spriteId) const {
  auto it = ud_objects_.find({tableName, spriteId});
  if (it == ud_objects_.end()) return std::nullopt;
  return it->second;
}

}  // namespace qm
