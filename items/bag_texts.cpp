/*
 * Keeps the bag's texts in one fixed table and hands them out by number, counted from 1. A text's
 * place in the table is its number, so inserting or moving an entry changes what callers with
 * fixed numbers show. Fields such as %d stay in the text for the caller to fill.
 */
#include "items/bag_texts.h"

#include <array>

namespace qm {
namespace {

// Contexts shared by several entries. They tell equal texts apart: entries 24 and 40 read the same
// but belong to different tooltips.
constexpr const char* kEquipOp = "装备操作返回";
constexpr const char* kItemOp = "道具操作返回";
constexpr const char* kItemTips = "背包道具tips显示";
constexpr const char* kEquipTips = "装备tips显示";

const std::array<BagText, kBagTextCount>& table() {
  // An entry beyond kBagTextCount does not compile, but one too few would leave a null text at the
  // end.
  static const std::array<BagText, kBagTextCount> t = {{
      {"装备出售成功", kEquipOp},
      {"请检查你是否拥有此装备", kEquipOp},
      {"穿戴中的装备不能出售", kEquipOp},
      {"请先卸下宝石再来出售把", kEquipOp},
      {"装备出售失败了", kEquipOp},
      {"装备卸下成功", kEquipOp},
      {"背包空间不足，无法卸下装备", kEquipOp},
      {"装备卸下失败", kEquipOp},
      {"装备穿戴成功", kEquipOp},
      {"你的职业不适合穿戴此装备", kEquipOp},
      {"你的等级不足穿戴此装备", kEquipOp},
      {"装备穿戴失败", kEquipOp},
      {"装备穿戴位置错误", kEquipOp},
      {"使用成功", kItemOp},
      {"道具不可直接使用", kItemOp},
      {"请检查你是否拥有此道具", kItemOp},
      {"道具数量不足", kItemOp},
      {"你的等级不足", kItemOp},
      {"%d级才可开启", kItemOp},
      {"背包空间不足，请先整理一下背包吧", kItemOp},
      {"道具使用失败", kItemOp},
      {"使用失败，体力已达上限", kItemOp},
      {"使用等级：", kItemTips},
      {"%d级", kItemTips},
      {"出售价格：%d 灵石", kItemTips},
      {"你所出售的物品品质较高，你确认要出售吗？", "背包道具操作提示"},
      {"成功卖出物品，获得%s灵石", kItemOp},
      {"道具不允许出售", kItemOp},
      {"未找到该道具", kItemOp},
      {"道具出售失败", kItemOp},
      {"您需要立即使用吗？", "获得新礼包弹出框"},
      {"您需要穿戴新装备吗？", "获得新装备弹出框"},
      {"<%d条随机属性>", kEquipTips},
      {"职业：", kEquipTips},
      {"不限", kEquipTips},
      {"等级：", kEquipTips},
      {"部件：", kEquipTips},
      {"未镶嵌", kEquipTips},
      {"(%d星)", kEquipTips},
      {"%d级", kEquipTips},
      {"出售价格", kEquipTips},
      {"当前装备", kEquipTips},
      {"你的背包已满，请清理", "背包满格推送提示"},
  }};
  return t;
}

}  // namespace

const BagText& bag_text(int n) {
  static const BagText none{"", ""};
  // 43 reads index 42, the last; 0 and 44 get the static empty entry, so the returned reference
  // stays valid.
  if (n < 1 || n > kBagTextCount) return none;
  return table()[n - 1];
}

}  // namespace qm
