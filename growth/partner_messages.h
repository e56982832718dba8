// The partner messages 7000-7013 and the magic-weapon messages 51-59, with the parsers of the
// partner list and formation texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class Net;

inline constexpr int protPartnerListId_S2C = 7000;
inline constexpr int protPartnerUpdateListId_S2C = 7001;
inline constexpr int protPartnerUpdateId_C2S = 7002;
inline constexpr int protPartnerUpdateId_S2C = 7003;
inline constexpr int protPartnerFightId_C2S = 7004;
inline constexpr int protPartnerFightId_S2C = 7005;
inline constexpr int protPartnerUnlockId_C2S = 7006;
inline constexpr int protPartnerUnlockId_S2C = 7007;
inline constexpr int protPartnerFormationInfoId_C2S = 7008;
inline constexpr int protPartnerFormationInfoId_S2C = 7009;
inline constexpr int protPartnerFormationSaveId_C2S = 7010;
inline constexpr int protPartnerFormationSaveId_S2C = 7011;
// 7012 and 7013 (the other player's partners) keep their names in account/char_messages.h.

inline constexpr int protMagicWeaponOpenId = 51;
inline constexpr int protMagicWeaponGetListId = 52;
inline constexpr int protMagicWeaponUnlockId = 53;
inline constexpr int protMagicWeaponUsedId = 54;
inline constexpr int protMagicWeaponAttrAddId = 55;
inline constexpr int protMagicWeaponAdvUpgradeId = 56;
inline constexpr int protMagicWeaponUnlockItemId = 57;
inline constexpr int protMagicWeaponFollowSendId = 58;
inline constexpr int protMagicWeaponFollowItemId = 59;

// Result codes of 7003 and 7007.
namespace partner_codes {
inline constexpr std::int64_t NotEnoughLevel = 7000000;
inline constexpr std::int64_t NotEnoughHonor = 7000001;
inline constexpr std::int64_t NotEnoughDiamond = 7000002;
inline constexpr std::int64_t NotEnoughGold = 7000003;
inline constexpr std::int64_t NotEnoughSoul = 7000004;
inline constexpr std::int64_t OverCharLevel = 7000005;
inline constexpr std::int64_t OverBuildingLevel = 7000006;
}  // namespace partner_codes

void declare_partner_messages(Net& net);
// Declared after the walking scene's messages, so that 53 and 57 end as these.
void declare_magic_weapon_messages(Net& net);

// One record of a partner list text: id, level, fight flag, active and passive skill (0 when
// missing or empty).
struct PartnerRecord {
  std::int64_t id = 0, level = 0;
  int fight = 0;
  std::int64_t active = 0, passive = 0;
};
// Records joined by ";", fields by ","; "empty" or "" holds none; empty records are skipped,
// and a record whose id or level is not a sound number is dropped (ok set to false).
std::vector<PartnerRecord> parse_partner_list(std::string_view text, bool* ok = nullptr);
// Formation: records of partner id and position joined by ","; the same rules.
std::vector<std::pair<std::int64_t, std::int64_t>> parse_formation(std::string_view text,
                                                                   bool* ok = nullptr);

}  // namespace qm
