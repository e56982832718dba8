/*
 * Registers the field names and default values of the character's messages with the net catalogue,
 * grouped under one schema name for each related set of ids. A default stands for a field that
 * carried nothing, so the reading code in account/char_record.cpp depends on the values chosen
 * here. Character::init runs this before CharRecord::init registers its handler for the detail
 * reply.
 */
#include "account/char_messages.h"

#include "net/net.h"

namespace qm {

void declare_char_messages(Net& net) {
  // The numeric default -1 lies outside every range that apply_char_detail accepts, since those
  // start at 0 or 1. A reply without charGold therefore leaves the record's money alone, and
  // carried_nothing keeps it out of the warnings. The name default "empty" is compared literally
  // there, so changing it here alone would store the new default as the player's name. The title
  // default is an empty text, which is accepted as a value and clears the title. charTotalExp and
  // charPrizeGold are declared but not copied into the record.
  net.QMProtInclude(
      "protCharDetailInfo",
      {
          {protCharDetailInfo_C2S_Id, {{"charId", -1}}},
          {protCharDetailInfo_S2C_Id,
           {{"charId", -1},
            {"charName", "empty"},
            {"charJobs", -1},
            {"charSex", -1},
            {"charLevel", -1},
            {"charTitle", ""},
            {"charHonor", -1},
            {"charImage", -1},
            {"BattleEff", -1},
            {"charExp", -1},
            {"charTotalExp", -1},
            {"charGold", -1},
            {"charDiamond", -1},
            {"charHP", -1},
            {"charMaxHP", -1},
            {"charPrizeGold", -1},
            {"charVP", -1},
            {"Str", -1},
            {"Int", -1},
            {"Dex", -1},
            {"Vit", -1},
            {"ReikiLv", -1},
            {"Atk", -1},
            {"Def", -1},
            {"Matk", -1},
            {"Mdef", -1},
            {"Spd", -1},
            {"Blk", -1},
            {"Crit", -1},
            {"charSoul", -1},
            {"charVIPLevel", -1},
            {"charTodayBuyVPCount", -1},
            {"charKnowledge", -1},
            {"charStatus", -1},
            {"charVPUpdateLeftTime", -1}}},
          {protCharInfoLast_C2S_Id, {{"charId", -1}}},
          {protCharInfoLast_S2C_Id, {{"vp", -1}, {"maze", -1}, {"arena", -1}, {"reward", -1}}},
      });
  // Shares Atk to Crit with the detail reply, but the maximum health is spelled MaxHP here and
  // charMaxHP there, so the field table of the detail cannot be reused for it unchanged.
  net.QMProtInclude("protCharInfo", {
                                        {protCharInfo_C2S_Id, {{"charId", -1}}},
                                        {protCharInfo_S2C_Id,
                                         {{"Atk", -1},
                                          {"Def", -1},
                                          {"Matk", -1},
                                          {"Mdef", -1},
                                          {"Spd", -1},
                                          {"Blk", -1},
                                          {"Crit", -1},
                                          {"MaxHP", -1}}},
                                    });
  // The spelling differs from the detail's: the request says charid, the reply CharId, and
  // CharLevel stands where the detail has charLevel. CharTitle defaults to a number here and to a
  // text there. The money and experience updates have no request id of their own in this schema;
  // they carry just the few fields that changed hands.
  net.QMProtInclude(
      "protChar", {
                      {Prot_CharMSG_ID::C2S_QueryCharInfo, {{"charid", -1}}},
                      {Prot_CharMSG_ID::S2C_QueryCharInfo,
                       {{"CharId", -1},          {"AccountId", -1},       {"CharName", ""},
                        {"CharJobs", -1},        {"CharSex", -1},         {"CharLevel", -1},
                        {"CharExp", -1},         {"CharTotalExp", -1},    {"CharTitle", -1},
                        {"CharGuild", -1},       {"CharCharm", -1},       {"CharHonor", -1},
                        {"CharTotalHonor", -1},  {"CharHonorLevel", -1},  {"CharMap", -1},
                        {"CharQuest", -1},       {"CharVP", -1},          {"CharVIPLevel", -1},
                        {"CharDiamond", -1},     {"CharPrizeGold", -1},   {"CharGold", -1},
                        {"CharCreateDate", -1},  {"CharPositionX", -1},   {"CharPositionY", -1},
                        {"CharHP", -1},          {"CharStoreHP", -1},     {"CharMapIndex", -1},
                        {"CharOldMap", -1},      {"CharOldMapIndex", -1}, {"CharOldPositionX", -1},
                        {"CharOldPositionY", -1}}},
                      {Prot_CharMSG_ID::S2C_UpdateMoney,
                       {{"CharDiamond", -1}, {"CharPrizeGold", -1}, {"CharGold", -1}}},
                      {Prot_CharMSG_ID::S2C_UpdateExp,
                       {{"CharLevel", -1}, {"CharExp", -1}, {"CharTotalExp", -1}}},
                  });
  // The request has no fields. With -1 as default, a reply whose result or limit is 0 can be told
  // from one that left it out.
  net.QMProtInclude("protCharVPBuy", {
                                         {protCharVPBuy_C2S_Id, {}},
                                         {protCharVPBuy_S2C_Id, {{"limit", -1}, {"result", -1}}},
                                     });
  // The set request repeats the fields of the get reply except NickName, so this message cannot
  // change the nickname. Its reply holds a result and no profile fields, so the new values are not
  // echoed.
  net.QMProtInclude("protCharProfile", {
                                           {protCharProfileGet_C2S_Id, {{"charId", -1}}},
                                           {protCharProfileGet_S2C_Id,
                                            {{"charId", -1},
                                             {"NickName", "empty"},
                                             {"Photo", -1},
                                             {"Sign", "empty"},
                                             {"Age", -1},
                                             {"Birth", "empty"},
                                             {"Constellation", -1},
                                             {"Province", -1},
                                             {"City", -1}}},
                                           {protCharProfileSet_C2S_Id,
                                            {{"charId", -1},
                                             {"Photo", -1},
                                             {"Sign", "empty"},
                                             {"Age", -1},
                                             {"Birth", "empty"},
                                             {"Constellation", -1},
                                             {"Province", -1},
                                             {"City", -1}}},
                                           {protCharProfileSet_S2C_Id, {{"result", -1}}},
                                       });
}

}  // namespace qm
