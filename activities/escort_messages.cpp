/*
 * Gives the network layer the layout of messages 5900 to 5931, in one table under the name
 * "protEscort". Each entry pairs an id with its field names and their defaults; the table has to
 * be declared before these messages can be sent or read by field name.
 */
#include "activities/escort_messages.h"

#include <string>
#include <vector>

#include "net/net.h"

namespace qm {

namespace {
// Numbers default to -1, texts to "empty".
SchemaDecl decl(int id, std::vector<const char*> numbers, std::vector<const char*> texts = {}) {
  // Numbers come first in the schema and texts after them, in the order given: 5905 becomes
  // emissary, flushDiamond, flushTodayCount and result, each at -1, then recentInviteFriends at
  // "empty".
  SchemaDecl d{id, {}};
  for (const char* n : numbers) d.fields.push_back({n, -1});
  for (const char* t : texts) d.fields.push_back({t, "empty"});
  return d;
}
}  // namespace

// An empty field list marks a request that carries nothing but its id. The replies and pushes each
// have a result, while no request has one. Lists such as charList travel as a single text. The ids
// are written as plain numbers here, so a change to a constant in escort_messages.h has to be
// repeated in this table.
void declare_escort_messages(Net& net) {
  net.QMProtInclude(
      "protEscort",
      {
          decl(5900, {}),
          decl(5901,
               {"interceptTodayRemainCount", "escortTodayRemainCount", "helpFriendTodayCount",
                "state", "endTime", "needTime", "emissary", "isAdditionalToday", "result"},
               {"charList"}),
          decl(5902, {"clickedCharId"}),
          decl(5903,
               {"charLevel", "beInterceptedCount", "endTime", "helpFriendCharId",
                "isBeIntercepting", "result"},
               {"charName", "helpFriendCharName", "beinterceptedGain"}),
          decl(5904, {}),
          decl(5905, {"emissary", "flushDiamond", "flushTodayCount", "result"},
               {"recentInviteFriends"}),
          decl(5906, {}),
          decl(5907, {"result"}, {"friends"}),
          decl(5908, {"inviteFriendCharId"}),
          decl(5909, {"state", "endTime", "emissary", "needTime", "result"}),
          decl(5910, {}),
          decl(5911, {"state", "endTime", "emissary", "result"}),
          decl(5912, {"state", "endTime", "needTime", "emissary", "isAdditionalToday", "result"},
               {"charList"}),
          decl(5913, {"oldCharId", "newCharId", "newEmissaryId", "newEndTime", "newNeedTime", "idx",
                      "result"}),
          decl(5914, {"beInterceptCharId"}),
          decl(5915, {"battleCharId", "result"}),
          decl(5916, {}),
          decl(5917, {"isAdditionalToday", "isBuddha", "endTimeBuddha", "incenseValue", "result"}),
          decl(5918, {"incenseId"}),
          decl(5919, {"result"}),
          decl(5920, {}),
          decl(5921, {"result"}),
          decl(5922,
               {"incenseCharId", "incenseType", "incenseValue", "isBuddha", "endTimeBuddha",
                "result"},
               {"incenseCharName"}),
          decl(5923, {}),
          decl(5924, {"result"}),
          decl(5925, {"result"}),
          decl(5926, {}),
          decl(5927, {"emissary", "flushDiamond", "flushTodayCount", "result"}),
          decl(5928, {}),
          decl(5929, {"emissary", "result"}),
          decl(5930, {}),
          decl(5931, {"state", "endTime", "result"}),
      });
}

}  // namespace qm
