/*
 * Checks how a running logic turns server result codes into texts and feature names into codes.
 * gtest builds a new fixture for each test, so entries registered in w by one test do not reach
 * the next. A miss by code still returns a text, so the tests read the host's log beside the
 * result to tell a miss from a hit, while a miss by name is an empty optional. Run-time
 * registrations go over the built-in rows, and the counts of distinct codes and names show whether
 * an entry was replaced or added.
 */
#include <gtest/gtest.h>

#include "testsupport/core_rig.h"

namespace qm {
namespace {

struct Errcodes : ::testing::Test {
  test::CoreWorld w;
  // Counts the log lines that equal the text exactly; a line with anything added to it would not
  // count. The tally runs over everything the host has logged so far, so a test that expects
  // misses compares it before and after each lookup.
  std::size_t unregistered_logs() const {
    std::size_t n = 0;
    for (const auto& l : w.hh.log_lines) n += l == "Unregistered Errcode" ? 1 : 0;
    return n;
  }
};

TEST_F(Errcodes, TextsByCodeWithLaterRegistrationsWinning) {
  struct Case {
    std::int64_t code;
    const char* text;
  };
  // 2300005 and 2300015 carry the same text under separate codes, and the row with %s%d is
  // expected back with its placeholders unfilled.
  const Case cases[] = {
      {1, "系统错误"},
      {7, "版本过低，请更新客户端"},
      {40003, "服务器人数爆满，请稍后再试"},
      {200001, "今日购买次数使用完了"},
      {1102003, "您的灵石不多了，留着下次再来吧"},
      {1400012, "获取公共主城场景失败"},
      {5800010, "充能次数已达上限"},
      {2300005, "物品数量不足"},
      {2300015, "物品数量不足"},
      {5000002, "已使用%s%d个,体力已达上限！"},
      {50000003, "异常，请求某页所有道具提取 page不合法"},
  };
  for (const Case& c : cases) EXPECT_EQ(w.L.net.QMGetErrstr(c.code), c.text) << c.code;
  // Needed beside the texts: code 1 is registered with the same words a miss returns, so only the
  // absence of the log line shows that its row was found.
  EXPECT_EQ(unregistered_logs(), 0u);
  // There is one more name than there are codes because names and codes are counted apart:
  // Garden_HasGain and Garden_TreeHasGrow, for instance, are two names for the single code
  // 5800010.
  EXPECT_EQ(w.L.net.errcode_codes(), 280u);
  EXPECT_EQ(w.L.net.errcode_names(), 281u);
  EXPECT_EQ(w.L.net.QMErrcodeByName("Exchange_LessCount"), 2300015);
  EXPECT_EQ(w.L.net.QMErrcodeByName("QUILL_VERSION"), 7);
}

TEST_F(Errcodes, CodesNotInTheTableYieldTheGeneralTextAndALogLine) {
  // Zero, an empty value, a string, an unknown number and a negative one all miss. "40001" misses
  // although the number 40001 is registered, so strings are not parsed into codes.
  const Value lookups[] = {Value(0), Value(), Value("40001"), Value(123456789), Value(-1)};
  for (const Value& v : lookups) {
    // Taken afresh in each round because the log keeps growing; each miss must add exactly one
    // line, not merely leave one somewhere.
    std::size_t before = unregistered_logs();
    EXPECT_EQ(w.L.net.QMGetErrstr(v), "系统错误") << v.as_text();
    EXPECT_EQ(unregistered_logs(), before + 1) << v.as_text();
  }
  EXPECT_EQ(w.L.net.QMGetErrstr(Value(40001)), "登录失败");
  EXPECT_EQ(w.L.net.QMGetErrstr(Value(40001.0)), "登录失败") << "a whole number however held";
}

TEST_F(Errcodes, TextsPassThroughLocalisationWithTheirContext) {
  // Left unstarted so that the localisation hook is in place before start() runs; texts localised
  // during the start then pass through it too.
  test::CoreWorld fresh({.start = false});
  std::vector<std::string> contexts;
  fresh.hh.host.CQMNSLocalizedString = [&](const std::string& text, const std::string& ctx) {
    contexts.push_back(ctx);
    // Only one text is translated and the others come back unchanged, so the result below can come
    // only from the hook.
    return text == "登录失败" ? std::string("Login failed") : text;
  };
  fresh.L.start();
  EXPECT_EQ(fresh.L.net.QMGetErrstr(40001), "Login failed");
  // Searches instead of comparing the whole list, since texts with other contexts may pass through
  // the same hook.
  EXPECT_NE(std::find(contexts.begin(), contexts.end(), "Errcode"), contexts.end());
}

TEST_F(Errcodes, RepeatedTextsAreSeparateEntries) {
  // Changes one code's text and then reads two other codes that share a wording. If entries were
  // merged by equal text, the change could show at 800000 or 1200017 as well.
  w.L.net.QMRegErrcode("CharVP_Buy_NotEnoughDiamond", 200000, "changed");
  EXPECT_EQ(w.L.net.QMGetErrstr(200000), "changed");
  EXPECT_EQ(w.L.net.QMGetErrstr(800000), "灵钻不足");
  EXPECT_EQ(w.L.net.QMGetErrstr(1200017), "灵钻不足");
}

TEST_F(Errcodes, RegistrationsAtRunTimeStandOverTheTableAndAreCountedOnce) {
  // The starting counts are kept so that the checks below state differences and stay valid when
  // rows are added to the table.
  const std::size_t codes = w.L.net.errcode_codes(), names = w.L.net.errcode_names();
  w.L.net.QMRegErrcode("Login_Failed", 40001, "again");  // a row of the table, replaced
  EXPECT_EQ(w.L.net.errcode_codes(), codes);
  EXPECT_EQ(w.L.net.errcode_names(), names);
  EXPECT_EQ(w.L.net.QMGetErrstr(40001), "again");
  // The name exists but the code does not, so only the codes grow: from 280 codes and 281 names to
  // 281 and 281. The new pair after it raises both, to 282 and 282.
  w.L.net.QMRegErrcode("Login_Failed", 40009, "moved");  // the name to a new code
  EXPECT_EQ(w.L.net.QMErrcodeByName("Login_Failed"), 40009);
  EXPECT_EQ(w.L.net.errcode_codes(), codes + 1);
  EXPECT_EQ(w.L.net.errcode_names(), names);
  w.L.net.QMRegErrcode("Test_New", 990001, "new");
  EXPECT_EQ(w.L.net.QMErrcodeByName("Test_New"), 990001);
  EXPECT_EQ(w.L.net.QMGetErrstr(990001), "new");
  EXPECT_EQ(w.L.net.errcode_codes(), codes + 2);
  EXPECT_EQ(w.L.net.errcode_names(), names + 1);
  EXPECT_EQ(w.L.net.QMErrcodeByName("Test_Absent"), std::nullopt);
  // The absent name has just been looked up, so zero also shows that a miss by name writes no such
  // line, unlike a miss by code.
  EXPECT_EQ(unregistered_logs(), 0u);

  // Built while w still holds its changes, so it would reveal a registration that wrote into rows
  // shared between logics.
  test::CoreWorld other;
  EXPECT_EQ(other.L.net.QMGetErrstr(40001), "登录失败") << "another logic keeps the table's";
  EXPECT_EQ(other.L.net.QMErrcodeByName("Login_Failed"), 40001);
}

// The names the features give their codes find those codes; the names of a code that two
// registrations share both find it.
TEST_F(Errcodes, EveryFeaturesNameFindsItsCode) {
  struct Case {
    const char* name;
    std::int64_t code;
  };
  const Case cases[] = {
      {"CharVP_Buy_NotEnoughDiamond", 200000},
      {"CharVP_Buy_NoTimes", 200001},
      {"CharVP_Buy_MAX", 200002},
      {"Divine_DataError", 1101001},
      {"Divine_StaticDataError", 1101002},
      {"Divine_GoldNotEnough", 1102003},
      {"Divine_OperateInvalid", 1102004},
      {"Divine_SpaceIsFull", 1102005},
      {"Divine_NotExist", 1103006},
      {"Divine_VIPLevelNotEnough", 1104007},
      {"Divine_BagIsFull", 1105008},
      {"Divine_PlayerNotOnline", 1107009},
      {"Divine_UpgradeFail", 1107010},
      {"Divine_EnergyNotEnough", 1107011},
      {"Divine_LevelLimit", 1107012},
      {"Divine_EnergyBallNotUpg", 1107013},
      {"Divine_EnergyBallNotEquip", 1108014},
      {"Divine_NotEquipSameType", 1108015},
      {"Divine_UpdateDataError", 1108016},
      {"Divine_BagIsFullNotUnload", 1108017},
      {"Divine_NotEquipMore", 1108018},
      {"Divine_OnKeyPickError", 1109019},
      {"Divine_NoneCanPickUp", 1109020},
      {"Divine_PointsNotEnough", 1111021},
      {"Divine_SpaceIsLocked", 1114022},
      {"MyCity_MsgFormatError", 1200000},
      {"MyCity_WareHouseFull", 1200001},
      {"MyCity_TypeNoExist", 1200002},
      {"MyCity_NotCool", 1200003},
      {"MyCity_NotEnoughGold", 1200004},
      {"MyCity_ExceedPlayerLevel", 1200005},
      {"MyCity_NotEnoughPlayerLevel", 1200007},
      {"MyCity_ExceedBookRoomLevel", 1200008},
      {"MyCity_PlayerNotExist", 1200009},
      {"MyCity_ExceedMaxCollect", 1200010},
      {"MyCity_GetMyCityStatusFail", 1200011},
      {"MyCity_SetMyCityStatusFail", 1200012},
      {"MyCity_OnUpgradeFail", 1200013},
      {"MyCity_ExceedBuildLevel", 1200014},
      {"MyCity_LevelError", 1200015},
      {"MyCity_ExceedUpgradeTimes", 1200016},
      {"MyCity_DeductDiamondFailed", 1200017},
      {"MyCity_DeductKnowledgeFailed", 1200018},
      {"Mail_MsgFormatError", 1700000},
      {"Mail_MailNotExist", 1700001},
      {"Mail_SendFail", 1700002},
      {"Mail_MailFormatError", 1700003},
      {"Mail_ExceedMailMax", 1700004},
      {"Mail_MailLengthError", 1700005},
      {"Mail_ReceiverIlligal", 1700006},
      {"Mail_InsertMailFail", 1700007},
      {"Mail_GetMailListFail", 1700008},
      {"Mail_SetMailReadFail", 1700009},
      {"Mail_GetMailFail", 1700010},
      {"Mail_DelMailFail", 1700011},
      {"Mail_GetMailAttachFail", 1700012},
      {"Mail_SendSysMailFail", 1700013},
      {"Mail_ExceedAttachMax", 1700014},
      {"Mail_SendMailCostFail", 1700015},
      {"Mail_ClearAllMailFail", 1700016},
      {"Mail_checkAttach", 1700017},
      {"Mail_getAllMailAttachFail", 1700018},
      {"Mail_FrddGridLess", 1700019},
      {"Mail_MailHasAttach", 1700020},
      {"Mail_TitleOrContentIsNull", 1700021},
      {"Friend_LevelNotEnough", 1800003},
      {"Friend_PacksSucceed", 1800004},
      {"Friend_PacksOver", 1800005},
      {"Friend_MarkError", 1800006},
      {"Friend_MarkInvalid", 1800007},
      {"GiftBag_GetPlayerError", 2400000},
      {"GiftBag_hadGeted", 2400001},
      {"GiftBag_VerificationCodeError", 2400002},
      {"GiftBag_GetDBError", 2400003},
      {"GiftBag_SendMailError", 2400004},
      {"GiftBag_ActivationCodeWrong", 2400005},
      {"GiftBag_ActivationCodeUsed", 2400006},
      {"GiftBag_BagIsFull", 2400007},
      {"GiftBag_GiftCannotRepeat", 2400008},
      {"GiftBag_Abnormal", 2400009},
      {"ActinvePoint_GiftBagNotExist", 3700000},
      {"ActinvePoint_APNotEnough", 3700001},
      {"ActinvePoint_GiftBagHadGot", 3700002},
      {"ActinvePoint_BagIsNotEnough", 3700003},
      {"ActinvePoint_InsertBagFailed", 3700004},
      {"ActinvePoint_GetAPFailed", 3700005},
      {"Gather_NotEnoughDiamond", 5770000},
      {"Gather_NoTimes", 5770001},
      {"Gather_GoldEnough", 5770002},
      {"Garden_NotCool", 5800000},
      {"Garden_TreeCanGain", 5800001},
      {"Garden_TreeCanChargeOnlyThree", 5800002},
      {"Garden_ChargeLargeThanTwoHand", 5800003},
      {"Garden_ChargeOneFriendOneTime", 5800004},
      {"Garden_GainIsLess", 5800005},
      {"Garden_GainIsNotMore", 5800006},
      {"Garden_HadSteal", 5800007},
      {"Garden_MaxLevel", 5800008},
      {"Garden_LessTimes", 5800009},
      {"Garden_HasGain", 5800010},
      {"Garden_TreeHasGrow", 5800010},
      {"Ride_UnlockError", 5800301},
      {"Ride_UnlockItemNotEnough", 5800302},
      {"Ride_UpgradeError", 5800503},
      {"Ride_UpgradeItemNotEnough", 5800504},
      {"Ride_UpgradeDiamondNotEnough", 5800508},
      {"Ride_ReplaceError", 5800705},
      {"Ride_UpStageError", 5801006},
      {"Ride_UpStageItemNotEnough", 5801007},
      {"Partner_NotEnoughLevel", 7000000},
      {"Partner_NotEnoughHonor", 7000001},
      {"Partner_NotEnoughDiamond", 7000002},
      {"Partner_NotEnoughGold", 7000003},
      {"Partner_NotEnoughSoul", 7000004},
      {"Partner_OverCharLevel", 7000005},
      {"Partner_OverBuildingLevel", 7000006},
      {"TaskEx_NoBuyRewardTimes", 10000000},
      {"TaskEx_NoThisTask", 10000001},
      {"TaskEx_NotEnoughBuyTimes", 10000002},
  };
  // The optional is compared with the code directly, so a name that is not found counts as a
  // mismatch and the loop goes on to the remaining names.
  for (const Case& c : cases) EXPECT_EQ(w.L.net.QMErrcodeByName(c.name), c.code) << c.name;
  // Each named code's text is the table's, whatever the name.
  EXPECT_EQ(w.L.net.QMGetErrstr(*w.L.net.QMErrcodeByName("Mail_MailNotExist")), "读取信件失败");
  // Texts are kept by code, so this name gets the one text of 5800010, the same that the first
  // test expects for the bare number.
  EXPECT_EQ(w.L.net.QMGetErrstr(*w.L.net.QMErrcodeByName("Garden_HasGain")), "充能次数已达上限");
}

}  // namespace
}  // namespace qm
