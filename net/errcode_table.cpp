/*
 * Finds the constant row of name, code and text that belongs to a result code or to a name, for
 * the lookups in Net, which come here when their own run-time registrations have no match. The
 * rows stand in one array grouped by feature. Two lists of row numbers, one in order of code and
 * one in order of name, are worked out from it at compile time. A lookup is a binary search in one
 * of these lists and ends in a pointer into the array, or null. Nothing here changes at run time,
 * so no set-up call has to come first and concurrent readers need no lock.
 */
#include "net/errcode_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace qm {

namespace {

// A new row may stand anywhere, since both indexes are sorted from this array. Place matters just
// between rows that share a code or a name, where the later one wins: Maze_SceneLoadFailed and
// Maze_PublicCitySceneFailed both have 1400012, and a lookup by that code gives the second. The
// text is not what the player sees as it stands: QMGetErrstr passes it to NSLocalizedString, so a
// changed text here is a changed argument there.
constexpr ErrcodeRow kRows[] = {
    // General, any reply.
    {"QUILL_SYS_ERROR", 1, "系统错误"},
    {"QUILL_ITEM_NOT_ENOUGH", 2, "物品数量不足"},
    {"QUILL_SHOP_RANGE_ERROR", 3, "购买数量太多"},
    {"QUILL_SYS_PARAM_ERROR", 4, "参数错误"},
    {"QUILL_DIAMOND_NOT_ENOUGH", 5, "灵钻数量不足"},
    {"QUILL_VIPLEVEL_NOT_ENOUGH", 6, "VIP等级不够"},
    {"QUILL_VERSION", 7, "版本过低，请更新客户端"},

    // Character selection.
    {"Login_Failed", 40001, "登录失败"},
    {"Login_Forbidden", 40002, "禁止登录"},
    {"Login_ServerFull", 40003, "服务器人数爆满，请稍后再试"},

    // Battle replays.
    {"BattleReplay_NotExist", 100001, "战斗录像不存在"},
    {"BattleReplay_Expired", 100002, "战斗录像已过期"},
    {"BattleReplay_SysError", 100003, "系统错误"},

    // Stamina purchase.
    {"CharVP_Buy_NotEnoughDiamond", 200000, "灵钻不足"},
    {"CharVP_Buy_NoTimes", 200001, "今日购买次数使用完了"},
    {"CharVP_Buy_MAX", 200002, "体力已到上限"},

    // Skills and talents.
    {"Skill_DiamondLess", 800000, "灵钻不足"},
    {"Skill_MoneyLess", 800001, "灵石不足"},
    {"Skill_ExpLess", 800002, "经验不足"},
    {"Skill_NoSkillPointUsed", 800003, "没使用任何技能点,洗点失败"},
    {"Skill_NoTalentPointUsed", 800004, "没使用任何天赋点,洗点失败"},
    {"Skill_TalentLevelLimit", 800005, "超过天赋最高等级限制"},

    // Destiny orbs and divination.
    {"Divine_DataError", 1101001, "占卜数据错误"},
    {"Divine_StaticDataError", 1101002, "静态数据错误"},
    {"Divine_GoldNotEnough", 1102003, "您的灵石不多了，留着下次再来吧"},
    {"Divine_OperateInvalid", 1102004, "您当前的操作无效"},
    {"Divine_SpaceIsFull", 1102005, "占卜格子已满，请拾取或卖出后继续占卜"},
    {"Divine_NotExist", 1103006, "命数不存在"},
    {"Divine_VIPLevelNotEnough", 1104007, "您当前VIP等级不够，开通VIP4后才能使用"},
    {"Divine_BagIsFull", 1105008, "命数背包已满"},
    {"Divine_PlayerNotOnline", 1107009, "玩家不在线"},
    {"Divine_UpgradeFail", 1107010, "命数升级失败"},
    {"Divine_EnergyNotEnough", 1107011, "您的能量不足"},
    {"Divine_LevelLimit", 1107012, "等级已经达到上限"},
    {"Divine_EnergyBallNotUpg", 1107013, "能量球不能升级"},
    {"Divine_EnergyBallNotEquip", 1108014, "能量球不能装备"},
    {"Divine_NotEquipSameType", 1108015, "不能装备同类型的命数"},
    {"Divine_UpdateDataError", 1108016, "命数移动失败"},
    {"Divine_BagIsFullNotUnload", 1108017, "命数背包已满，不能卸下"},
    {"Divine_NotEquipMore", 1108018, "不能装备更多的运数"},
    {"Divine_OnKeyPickError", 1109019, "拾取失败"},
    {"Divine_NoneCanPickUp", 1109020, "没有可以拾取的命数"},
    {"Divine_PointsNotEnough", 1111021, "积分不足"},
    {"Divine_SpaceIsLocked", 1114022, "不能移动到未解锁的格子中"},

    // Personal city.
    {"MyCity_MsgFormatError", 1200000, "客户端消息格式错误"},
    {"MyCity_WareHouseFull", 1200001, "仓库已满"},
    {"MyCity_TypeNoExist", 1200002, "建筑类型不存在"},
    {"MyCity_NotCool", 1200003, "冷却时间未到"},
    {"MyCity_NotEnoughGold", 1200004, "灵石不够"},
    {"MyCity_ExceedPlayerLevel", 1200005, "建筑不能超过玩家等级"},
    {"MyCity_NotEnoughPlayerLevel", 1200007, "您的等级不够"},
    {"MyCity_ExceedBookRoomLevel", 1200008, "科技不能超过书屋等级"},
    {"MyCity_PlayerNotExist", 1200009, "玩家不存在"},
    {"MyCity_ExceedMaxCollect", 1200010, "已到每天最大征集次数"},
    {"MyCity_GetMyCityStatusFail", 1200011, "获取玩家主城信息失败"},
    {"MyCity_SetMyCityStatusFail", 1200012, "设置玩家主城信息失败"},
    {"MyCity_OnUpgradeFail", 1200013, "响应玩家升级请求失败"},
    {"MyCity_ExceedBuildLevel", 1200014, "不能超过洞天福地等级"},
    {"MyCity_LevelError", 1200015, "等级不在有效范围"},
    {"MyCity_ExceedUpgradeTimes", 1200016, "还有两座建筑未冷却"},
    {"MyCity_DeductDiamondFailed", 1200017, "灵钻不足"},
    {"MyCity_DeductKnowledgeFailed", 1200018, "阅历不足"},

    // Ladder arena.
    {"Arena_QueryPlayerNotExist", 1300000, "查询玩家不存在"},
    {"Arena_QueryArenaDataNotExist", 1300001, "查询竞技场数据不存在"},
    {"Arena_QueryDataNotExist", 1300002, "查询数据不存在"},
    {"Arena_RankNoPlayer", 1300003, "该排名不存在玩家"},
    {"Arena_DiamondLess", 1300004, "灵钻不足"},
    {"Arena_PlayerNotExist", 1300005, "玩家不存在"},
    {"Arena_TargetNotExist", 1300006, "对方玩家不存在"},
    {"Arena_ChallengeCooling", 1300007, "挑战队列冷却中"},
    {"Arena_ChallengeCountMax", 1300008, "你今日的挑战次数已达到上限"},
    {"Arena_RewardSettling", 1300009, "固定周期奖励正在结算中，10分钟再进行挑战"},
    {"Arena_TargetRankChanged", 1300010, "对手的排名已发生改变，请重新选择对手挑战"},
    {"Arena_RewardTaken", 1300011, "已经领取奖励"},
    {"Arena_BattleCallbackError", 1300012, "战斗结束回调错误"},
    {"Arena_AddCountMax", 1300013, "超过增加挑战次数上限最大值"},

    // Tower.
    {"Maze_ParamError", 1400000, "参数不对"},
    {"Maze_ParamWrong", 1400001, "参数不对"},
    {"Maze_NoMazeInfo", 1400002, "没有该玩家的迷宫信息"},
    {"Maze_FloorNotReached", 1400003, "未打到该关卡"},
    {"Maze_NotReset", 1400004, "未重置"},
    {"Maze_Sweeping", 1400005, "正在扫荡..."},
    {"Maze_SysError", 1400006, "系统错误"},
    {"Maze_MoneyLess", 1400007, "金钱不足"},
    {"Maze_CannotSweep", 1400008, "无法扫荡"},
    {"Maze_SweepOver", 1400009, "扫荡已结束"},
    {"Maze_NoPlayer", 1400010, "没有该玩家"},
    {"Maze_ResetCountUsedUp", 1400011, "今天重置次数已用完"},
    {"Maze_SceneLoadFailed", 1400012, "切换/加载场景失败"},
    {"Maze_PublicCitySceneFailed", 1400012, "获取公共主城场景失败"},
    {"Maze_BuyCountOutOfRange", 1400013, "购买数量超过200或少于等于0"},
    {"Maze_CountLess", 1400014, "数量不够"},
    {"Maze_AmountLess", 1400015, "数量不够"},
    {"Maze_NoItem", 1400016, "检查没有物品"},
    {"Maze_MonstersLeft", 1400017, "没有打完怪"},
    {"Maze_PropLess", 1400018, "道具不够"},
    {"Maze_NoChallengeCount", 1400019, "没有挑战次数"},
    {"Maze_NotInDungeon", 1400020, "不在当前副本"},
    {"Maze_LastFloorNotPassed", 1400021, "上个关卡未通过"},
    {"Maze_NoChallengeTimes", 1400022, "没有挑战次数"},
    {"Maze_TopFloorReached", 1400023, "已达最高层,请退出从主界面进入"},
    {"Maze_ChestNotPicked", 1400024, "宝箱没有拾取"},
    {"MazeLastRoundNoAuto", 1400025, "最后一层不能扫荡"},

    // Dungeons.
    {"SingleFb_GetFbFailed", 1500000, "获取副本失败"},
    {"SingleFb_PlayerNotExist", 1500001, "玩家不存在"},
    {"SingleFb_PrevNotPassed", 1500002, "前一个副本没有通过"},
    {"SingleFb_StaminaLess", 1500003, "体力不足"},
    {"SingleFb_LevelLess", 1500004, "等级不足，请少侠努力修炼后再来"},
    {"SingleFb_DeductStaminaFailed", 1500005, "扣除体力失败"},
    {"SingleFb_JumpSceneError", 1500006, "跳转场景错误"},
    {"SingleFb_SweepCountError", 1500007, "扫荡次数输入错误"},
    {"SingleFb_GetSweepFbFailed", 1500008, "获取扫荡副本失败"},
    {"SingleFb_Sweeping", 1500009, "正在扫荡"},
    {"SingleFb_MoneyLess", 1500010, "游戏币不足"},
    {"SingleFb_SweepOver", 1500011, "扫荡已经结束"},
    {"SingleFb_DiamondLess", 1500012, "灵钻不足"},
    {"SingleFb_DeductDiamondFailed", 1500013, "扣除灵钻失败"},
    {"SingleFb_StarError", 1500014, "单人副本星级错误"},
    {"SingleFb_EnterTwice", 1500015, "重复进入副本"},
    {"SingleFb_NoAreaReward", 1500016, "没有区域奖励"},
    {"SingleFb_AreaNotPassed", 1500017, "该区域没有完全通过"},
    {"SingleFb_RewardTaken", 1500018, "奖励已领取"},

    // Mail.
    {"Mail_MsgFormatError", 1700000, "客户端消息格式错"},
    {"Mail_MailNotExist", 1700001, "读取信件失败"},
    {"Mail_SendFail", 1700002, "发送邮件失败"},
    {"Mail_MailFormatError", 1700003, "邮件格式错误"},
    {"Mail_ExceedMailMax", 1700004, "发送信件数超额"},
    {"Mail_MailLengthError", 1700005, "标题或内容长度不合法"},
    {"Mail_ReceiverIlligal", 1700006, "收信人不合法(不存在或是自己)"},
    {"Mail_InsertMailFail", 1700007, "插入邮件失败"},
    {"Mail_GetMailListFail", 1700008, "获取邮件列表失败"},
    {"Mail_SetMailReadFail", 1700009, "设置邮件为已读失败"},
    {"Mail_GetMailFail", 1700010, "获取邮件失败"},
    {"Mail_DelMailFail", 1700011, "删除邮件失败"},
    {"Mail_GetMailAttachFail", 1700012, "获取邮件附件失败"},
    {"Mail_SendSysMailFail", 1700013, "发送系统邮件失败"},
    {"Mail_ExceedAttachMax", 1700014, "邮件附件超额,最大附件数为10"},
    {"Mail_SendMailCostFail", 1700015, "发送邮件扣取金币失败"},
    {"Mail_ClearAllMailFail", 1700016, "删除所有邮件申请失败"},
    {"Mail_checkAttach", 1700017, "查看邮件是否有附件失败"},
    {"Mail_getAllMailAttachFail", 1700018, "一键获取所有附件失败"},
    {"Mail_FrddGridLess", 1700019, "背包空格数不足"},
    {"Mail_MailHasAttach", 1700020, "此邮件有附件，请先提取"},
    {"Mail_TitleOrContentIsNull", 1700021, "标题或内容为空"},

    // Friends and invitation codes.
    {"Friend_LevelNotEnough", 1800003, "对方尚未达到相应的等级"},
    {"Friend_PacksSucceed", 1800004, "邀请码正确！礼包已经通过邮件形式发送！"},
    {"Friend_PacksOver", 1800005, "你已经领取过礼包了！"},
    {"Friend_MarkError", 1800006, "邀请码错误，请重新输入！"},
    {"Friend_MarkInvalid", 1800007, "您输入的邀请码已经失效！"},

    // Player market.
    {"Exchange_NoTradeInfo", 2300000, "交易所没有物品交易信息"},
    {"Exchange_NilId", 2300001, "系统错误,CharId或TemplateId为nil值"},
    {"Exchange_ItemTypeNotTradable", 2300002, "不能交易的物品类型"},
    {"Exchange_CountOrPriceInvalid", 2300003, "物品数量或价钱少于等于0"},
    {"Exchange_ShelfFull", 2300004, "您的上架空位不足，请下架某件物品后重试"},
    {"Exchange_LessCount", 2300005, "物品数量不足"},
    {"Exchange_GetPlayerFailed", 2300006, "获取玩家信息失败"},
    {"Exchange_ShelfTimeInvalid", 2300007, "上架时间有误"},
    {"Exchange_MoneyLess", 2300008, "灵石不足"},
    {"Exchange_DbFailed", 2300009, "系统错误,操作数据库信息失败"},
    {"Exchange_ItemNotInBag", 2300010, "背包中找不到对应的物品"},
    {"Exchange_DeductMoneyFailed", 2300011, "扣除灵石失败"},
    {"Exchange_DeleteItemFailed", 2300012, "删除物品失败"},
    {"Exchange_ItemGone", 2300013, "物品不存在或已下架"},
    {"Exchange_ItemOffShelf", 2300014, "物品已下架"},
    {"Exchange_LessCount", 2300015, "物品数量不足"},
    {"Exchange_DiamondLess", 2300016, "灵钻不足"},
    {"Exchange_AddDiamondFailed", 2300017, "添加玩家灵钻失败"},
    {"Exchange_SendMailFailed", 2300018, "发送邮件失败"},
    {"Exchange_DeductDiamondFailed", 2300019, "扣取灵钻失败"},
    {"Exchange_PartlyBought", 2300020, "物品已被购买部分"},
    {"Exchange_FdCharIdMismatch", 2300021, "语法协议校验错误,fd与charid不匹配"},
    {"Exchange_LevelLess", 2300022, "等级级不足"},

    // Gifts and activation codes.
    {"GiftBag_GetPlayerError", 2400000, "系统错误-没有该玩家信息"},
    {"GiftBag_hadGeted", 2400001, "已领取过礼包"},
    {"GiftBag_VerificationCodeError", 2400002, "验证码错误或已用"},
    {"GiftBag_GetDBError", 2400003, "系统错误-获取DB信息错误"},
    {"GiftBag_SendMailError", 2400004, "系统错误-发送礼包邮件失败"},
    {"GiftBag_ActivationCodeWrong", 2400005, "激活码错误"},
    {"GiftBag_ActivationCodeUsed", 2400006, "激活码已经被使用过"},
    {"GiftBag_BagIsFull", 2400007, "背包空间不足，请先整理一下背包吧"},
    {"GiftBag_GiftCannotRepeat", 2400008, "此激活码礼包不能重复领取"},
    {"GiftBag_Abnormal", 2400009, "异常"},

    // Chest lottery.
    {"Card_DiamondLess", 3000000, "灵钻不够"},
    {"Card_ShowOnlyAtStart", 3000001, "明牌只能在所有卡牌都处于初始状态才能使用"},
    {"Card_LuckyCardLess", 3000002, "幸运卡片不足，不能进行抽奖"},
    {"Card_ShowOnlyInitial", 3000003, "明牌只能在所有卡牌都处于初始状态才能使用"},
    {"Card_FiveDrawn", 3000004, "单次已抽满五张牌，大侠洗牌后可重新开始"},
    {"Card_OrderDrawn", 3000005, "这次orderid已经抽过"},
    {"Card_AllDrawn", 3000006, "12张都抽完了"},
    {"Card_LuckyCardNotEnough", 3000007, "幸运卡片不足，不能进行抽奖"},
    {"Card_DiamondNotEnough", 3000008, "灵钻不够"},
    {"Card_BagSpaceLess", 3000009, "至少保留一格背包空位才能开始抽奖"},
    {"Card_LevelLess", 3000010, "玩家等级不够"},

    // Daily activity points.
    {"ActinvePoint_GiftBagNotExist", 3700000, "找不到对应礼包"},
    {"ActinvePoint_APNotEnough", 3700001, "活跃值不足"},
    {"ActinvePoint_GiftBagHadGot", 3700002, "礼包已领取"},
    {"ActinvePoint_BagIsNotEnough", 3700003, "背包空格不足,请清理"},
    {"ActinvePoint_InsertBagFailed", 3700004, "插入背包失败"},
    {"ActinvePoint_GetAPFailed", 3700005, "获取活跃值失败"},

    // World boss.
    {"WorldBoss_Dead", 3800000, "死亡状态"},
    {"WorldBoss_NotStarted", 3800001, "世界boss战未开始"},
    {"WorldBoss_NotInitialised", 3800002, "未初始化数据"},
    {"WorldBoss_ReviveNotYet", 3800003, "复活时间未到"},
    {"WorldBoss_BattleCountUsedUp", 3800004, "战斗次数用完"},
    {"WorldBoss_BossDead", 3800005, "boss已死!!!"},
    {"WorldBoss_LevelLess", 3800006, "你太嫩了,20级后再挑战世界boss吧!"},
    {"WorldBoss_Over", 3800007, "WorldBoss战已结束"},
    {"WorldBoss_SceneNotCreated", 3800008, "系统错误(场景未创建)"},
    {"WorldBoss_VipOnlyBuy", 3800009, "vip才能额外购买战斗次数"},
    {"WorldBoss_BuyCountMax", 3800010, "购买战斗次数超出上限"},
    {"WorldBoss_DiamondLess", 3800011, "灵钻不足!"},
    {"WorldBoss_BuffMax", 3800012, "属性增益已经达到上限!"},

    // Public boss.
    {"PublicBoss_LevelLess", 3900000, "你太嫩了,20级后再挑战上古魔神吧!"},
    {"PublicBoss_NotAppeared", 3900001, "上古魔神战未出现"},
    {"PublicBoss_Dead", 3900002, "上古魔神已死"},
    {"PublicBoss_NotOpen", 3900003, "未到达开放时间"},
    {"PublicBoss_Revived", 3900004, "已复活"},
    {"PublicBoss_NotRevived", 3900005, "未复活"},
    {"PublicBoss_NoStandInWhileOut", 3900006, "魔神出现时间内不能使用替身"},
    {"PublicBoss_StandInUsed", 3900007, "已经使用替身"},
    {"PublicBoss_StandInTypeError", 3900008, "替身类型错误"},
    {"PublicBoss_StandInNoEnter", 3900009, "使用替身后不能进入场景"},

    // Reward-back activities.
    {"Feedback_ConditionNotMet", 4202001, "未达到条件"},
    {"Feedback_Taken", 4202002, "已领取"},
    {"Feedback_BagSpaceLess", 4202003, "背包空格不足,请清理"},

    // Bag.
    {"Bag_StaminaFull", 5000002, "已使用%s%d个,体力已达上限！"},

    // Gather exchange.
    {"Gather_NotEnoughDiamond", 5770000, "灵钻不足"},
    {"Gather_NoTimes", 5770001, "今日次数使用完了"},
    {"Gather_GoldEnough", 5770002, "灵石满"},

    // Garden.
    {"Garden_NotCool", 5800000, "冷却时间未到"},
    {"Garden_TreeCanGain", 5800001, "玩家仙树可收获,无需再充能"},
    {"Garden_TreeCanChargeOnlyThree", 5800002, "每天只能给自己仙树充能三次"},
    {"Garden_ChargeLargeThanTwoHand", 5800003, "每天只能帮200个好友充能"},
    {"Garden_ChargeOneFriendOneTime", 5800004, "每天只能给同一好友充能一次"},
    {"Garden_GainIsLess", 5800005, "仙药未成熟"},
    {"Garden_GainIsNotMore", 5800006, "仙药所剩无几"},
    {"Garden_HadSteal", 5800007, "大侠!你已经偷过了!"},
    {"Garden_MaxLevel", 5800008, "药田已达最高等级"},
    {"Garden_LessTimes", 5800009, "充能次数不足"},
    {"Garden_HasGain", 5800010, "今天已收获"},
    {"Garden_TreeHasGrow", 5800010, "充能次数已达上限"},

    // Mounts.
    {"Ride_UnlockError", 5800301, "解锁失败"},
    {"Ride_UnlockItemNotEnough", 5800302, "解锁碎片不够"},
    {"Ride_UpgradeError", 5800503, "培养失败"},
    {"Ride_UpgradeItemNotEnough", 5800504, "培养碎片不够"},
    {"Ride_UpgradeDiamondNotEnough", 5800508, "灵钻不足"},
    {"Ride_ReplaceError", 5800705, "骑乘失败"},
    {"Ride_UpStageError", 5801006, "升阶失败"},
    {"Ride_UpStageItemNotEnough", 5801007, "升阶碎片不够"},

    // Monthly sign-in.
    {"LoginReward_SignedToday", 6000001, "今日已签到"},
    {"LoginReward_Taken", 6000002, "奖励已领取"},
    {"LoginReward_NoRewardForCount", 6000003, "该次数没有签到奖励"},

    // Partners.
    {"Partner_NotEnoughLevel", 7000000, "没有达到等级要求"},
    {"Partner_NotEnoughHonor", 7000001, "没有足够的声望"},
    {"Partner_NotEnoughDiamond", 7000002, "没有足够的灵钻"},
    {"Partner_NotEnoughGold", 7000003, "没有足够的灵石"},
    {"Partner_NotEnoughSoul", 7000004, "没有足够的战魂"},
    {"Partner_OverCharLevel", 7000005, "伙伴等级不能超过人物等级"},
    {"Partner_OverBuildingLevel", 7000006, "伙伴等级不能超过妖仙阁等级"},

    // Daily elimination tournament.
    {"Fight_DiamondLess", 8068001, "灵钻不足"},
    {"Fight_MoneyLess", 8068002, "灵石不足"},
    {"Fight_BoughtToday", 8068003, "今日已购买"},
    {"Fight_ElixirError", 8068004, "仙丹错误"},
    {"Fight_NotSignedUp", 8068005, "未报名"},
    {"Fight_UnknownError", 8068006, "未知错误"},
    {"Fight_TodayOver", 8068007, "今日战斗已经结束"},
    {"Fight_SignedUp", 8069001, "您已报名"},
    {"Fight_SignUpClosed", 8069002, "报名时间已过"},
    {"Fight_RewardTaken", 8079001, "已经领取过"},
    {"Fight_NoReward", 8079002, "没有可领取的奖励"},
    {"Fight_BagFull", 8079003, "背包已满"},
    {"Fight_RewardUnknownError", 8079004, "未知错误"},
    {"Fight_StoreItemNotExist", 8081001, "购买的道具不存在"},
    {"Fight_ScoreLess", 8081002, "积分不足"},
    {"Fight_ClassMismatch", 8081003, "职业不符合"},

    // Reward task board.
    {"TaskEx_NoBuyRewardTimes", 10000000, "今日购买次数已用完"},
    {"TaskEx_NoThisTask", 10000001, "没有该任务"},
    {"TaskEx_NotEnoughBuyTimes", 10000002, "没有足够购买次数"},

    // Prize warehouse of the chest lottery.
    {"BigBag_BagSpaceLess", 50000000, "背包空间不足，请先整理一下背包吧"},
    {"BigBag_ItemNotExist", 50000001, "异常，道具不存在"},
    {"BigBag_TakeMoreThanHeld", 50000002, "异常，道具提取数量比仓库内还多"},
    {"BigBag_PageInvalid", 50000003, "异常，请求某页所有道具提取 page不合法"},
};

// Counts the rows as written, repeats included, so it is the upper bound for either index and can
// size their arrays. Row numbers are held as std::uint16_t, which limits the table to 65536 rows;
// beyond that the cast in index_by would wrap and row 65536 would be taken for row 0.
constexpr std::size_t kCount = std::size(kRows);

// Row numbers in the order of a key, the later of two rows with one key kept, so that a
// lookup finds what registering the rows in order would have left. Built by the compiler:
// every logic of a process reads the one copy in the program's data.
struct Index {
  // The braces are needed: a constexpr object must have a value in each element, and index_by
  // writes only the first size of them. The others stay 0, which is also the number of the first
  // row, so a spare slot cannot be told from an entry by its content.
  std::array<std::uint16_t, kCount> rows{};
  // The number of distinct keys and the end of the sorted part. It is below kCount by one for each
  // row whose key comes again further down the table.
  std::size_t size = 0;
};

// Sorts the numbers of all rows by key, then copies out the last of each run of equal keys. The
// rows themselves are not moved. Key has to work in a constant expression and return something
// with < and ==, because the results initialise constexpr objects.
template <typename Key>
constexpr Index index_by(Key key) {
  Index out;
  // Has room for each row, as repeats can be told only after the sort has brought them together. A
  // fixed array also keeps the work free of allocation.
  std::array<std::uint16_t, kCount> all{};
  for (std::size_t i = 0; i < kCount; ++i) all[i] = static_cast<std::uint16_t>(i);
  // std::sort may put equal elements in any order, so the row number breaks the tie. Rows with one
  // key then stand in table order, and the pass below can rely on the last of them being the
  // latest. Without a < b, which row wins would be left to the library.
  std::sort(all.begin(), all.end(), [&](std::uint16_t a, std::uint16_t b) {
    return key(kRows[a]) < key(kRows[b]) || (key(kRows[a]) == key(kRows[b]) && a < b);
  });
  for (std::size_t i = 0; i < kCount; ++i) {
    // The bound is tested first, so the last position does not read past the array and is always
    // kept. For code 1400012 the sorted list has Maze_SceneLoadFailed and then
    // Maze_PublicCitySceneFailed: the first sees its own code in the next place and is passed
    // over, the second sees 1400013 and is kept.
    const bool later_same = i + 1 < kCount && key(kRows[all[i]]) == key(kRows[all[i + 1]]);
    // Entries are written without gaps and in sorted order, which is what the binary search needs.
    // Of three rows with one key, the first two would be skipped and the third written.
    if (!later_same) out.rows[out.size++] = all[i];
  }
  return out;
}

// The same key function has to build an index and search it: find_in trusts the order and does not
// check it, so a mismatch would miss rows that exist.
constexpr auto code_of = [](const ErrcodeRow& r) { return r.code; };
// The string_view makes < and == compare characters, not addresses. The order is by character
// code, so MazeLastRoundNoAuto comes before the names starting with Maze_, and capitals come
// before small letters.
constexpr auto name_of = [](const ErrcodeRow& r) { return std::string_view(r.name); };
// Both rows of a repeated name stay reachable here if their codes differ: 2300005 and 2300015 each
// find their own Exchange_LessCount.
constexpr Index kByCode = index_by(code_of);
// Here it is the other way round: two names with one code, such as Garden_HasGain and
// Garden_TreeHasGrow with 5800010, both keep an entry, while Exchange_LessCount has one entry, for
// the later row.
constexpr Index kByName = index_by(name_of);

// Binary search for an exact match. The index must have been built with the same key, and K must
// compare with what key returns. The result points into the constant table, so it stays valid for
// the whole run and is not to be freed.
template <typename Key, typename K>
const ErrcodeRow* find_in(const Index& index, Key key, const K& wanted) {
  // The end is taken from size, not from the array's own length: the zeros behind the entries
  // would break the ascending order that lower_bound depends on.
  const std::uint16_t* end = index.rows.data() + index.size;
  // Gives the first entry whose key is not below the wanted one, which need not be equal to it.
  // For code 8 it stops at 40001, the next code after 7.
  const std::uint16_t* it =
      std::lower_bound(index.rows.data(), end, wanted,
                       [&](std::uint16_t row, const K& k) { return key(kRows[row]) < k; });
  // The end has to be ruled out before the entry is read: a code above 50000003, the highest in
  // the table, leaves nothing to look at. The equality test then turns a near miss, such as 40001
  // for 8, into null.
  return it != end && key(kRows[*it]) == wanted ? &kRows[*it] : nullptr;
}

}  // namespace

// Gives the rows as written, in table order and with repeats, so its size can be larger than the
// two counts below. It views the constant array and copies nothing.
std::span<const ErrcodeRow> errcode_rows() {
  return kRows;
}

// Null means that the table lacks the code, and is an ordinary result: QMGetErrstr then falls back
// to its general text. Zero and negative codes need no check of their own, as the search stops at
// code 1 and finds it unequal.
const ErrcodeRow* errcode_row(std::int64_t code) {
  return find_in(kByCode, code_of, code);
}

// The name must match exactly, capitals included. A name that stands in two rows gives the later
// one, so Exchange_LessCount leads to 2300015. The view is read during the call and not kept.
const ErrcodeRow* errcode_row_named(std::string_view name) {
  return find_in(kByName, name_of, name);
}

// Counts distinct codes, not rows. Net::errcode_codes starts from this and adds one for each
// registered code that errcode_row does not find. A row count would be too high, since 1400012
// alone stands in two rows.
std::size_t errcode_row_codes() {
  return kByCode.size;
}

// The same count for names, to which Net::errcode_names adds the registered names that the table
// lacks. It need not equal the count of codes, because a repeated code and a repeated name each
// shorten only their own index.
std::size_t errcode_row_names() {
  return kByName.size;
}

}  // namespace qm
