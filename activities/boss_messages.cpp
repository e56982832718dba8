/*
 * Declares the fields and default values of both bosses' messages to the net layer, one
 * QMProtInclude call for each family. A message is written as a decl() row of its number and its
 * fields, and decl() turns the row into the SchemaDecl that Net takes. The numbers are written out
 * here and must agree with the constants in the header.
 */
#include "activities/boss_messages.h"

#include <string>
#include <vector>

#include "net/net.h"

namespace qm {

namespace {
// Numbers default to -1 unless named with their default; texts as given.
struct F {
  // Points at the literal in the table and owns nothing.
  const char* name;
  Value def;
};
// `fields` is a copy of the row, so moving the defaults out of it leaves the shared constants
// below intact for the next row.
SchemaDecl decl(int id, std::vector<F> fields) {
  SchemaDecl d{id, {}};
  for (F& f : fields) d.fields.push_back({f.name, std::move(f.def)});
  return d;
}
// -1 lets a reader tell an absent number from a real 0. Fields declared with 0, such as buyTimes,
// bufftimes and bosshp, give up that difference: absent and zero read the same.
const Value kNone = -1;
// This is the five-letter word "empty", not a text of length zero. Code that reads msg, pricestr
// or timestr has to compare with the word; a test for an empty string does not notice the default.
const Value kEmpty = std::string("empty");
// The default of the list and reward fields, which do read as a text of length zero when absent.
const Value kBlank = std::string();
}  // namespace

// Activities::init calls this before the bosses' own init(), so the schemas are known by the time
// those run.
void declare_boss_messages(Net& net) {
  // The numbers 3806 and 3807 are not declared. Field names here differ from the public boss's in
  // case: errCode and bossId against errcode and bossid, so a key copied from one family to the
  // other names no declared field.
  net.QMProtInclude(
      "Prot_World_Boss_Id",
      {
          decl(3800, {}),
          decl(3801, {{"bossId", kNone},
                      {"monsterGroupId", kNone},
                      {"bossSurplusHp", kNone},
                      {"openTime", kNone},
                      {"closeTime", kNone},
                      {"distanceclosetime", kNone},
                      {"isbegin", kNone},
                      {"distanceBattle", kNone},
                      {"leftTimes", kNone},
                      {"curBuffTimes", kNone},
                      {"isvip", kNone},
                      {"buyTimes", 0},
                      {"errCode", kNone}}),
          decl(3802, {}),
          decl(3803, {{"errCode", kNone}}),
          decl(3804, {}),
          decl(3805, {{"bufftimes", 0}, {"errCode", kNone}}),
          decl(3808, {{"errCode", kNone}}),
          decl(3809, {{"times", kNone}}),
          decl(3810, {{"totalTimes", kNone}, {"leftbuytimes", kNone}, {"errCode", kNone}}),
          decl(3811, {{"rewardList", kBlank}, {"extraReward", kBlank}, {"errCode", kNone}}),
          decl(3812, {}),
          decl(3813, {{"errCode", kNone}}),
          decl(3814, {{"hp", 0}}),
          decl(3815, {{"errCode", kNone}}),
          decl(3816, {{"errCode", kNone}}),
      });
  // The buff count also has its own name in each family: bufftimes in 3805, curbufftimes in 3905.
  // The rows run from 3900 to 3925 without a gap.
  net.QMProtInclude("Prot_Public_Boss_Id",
                    {
                        decl(3900, {}),
                        decl(3901, {{"openTime", kNone},
                                    {"closeTime", kNone},
                                    {"bossid", kNone},
                                    {"monsterGroupId", kNone},
                                    {"bossSurplusHp", kNone},
                                    {"distanceclosetime", kNone},
                                    {"isbegin", kNone},
                                    {"distanceBattle", kNone},
                                    {"curBuffTimes", kNone},
                                    {"ranklist", kBlank},
                                    {"myrank", kBlank},
                                    {"msg", kEmpty},
                                    {"errcode", kNone}}),
                        decl(3902, {}),
                        decl(3903, {{"errcode", kNone}}),
                        decl(3904, {}),
                        decl(3905, {{"curbufftimes", 0}, {"errcode", kNone}}),
                        decl(3906, {}),
                        decl(3907, {{"errcode", kNone}}),
                        decl(3908, {}),
                        decl(3909, {{"ranklist", kBlank}, {"myrank", kBlank}, {"errcode", kNone}}),
                        decl(3910, {}),
                        decl(3911, {{"errcode", kNone}}),
                        decl(3912, {{"hurtreward", kBlank},
                                    {"rankreward", kBlank},
                                    {"killreward", kBlank},
                                    {"errcode", kNone}}),
                        decl(3913, {{"finishtime", kNone}}),
                        decl(3914, {{"revivetime", kNone}, {"curtime", kNone}, {"errcode", kNone}}),
                        decl(3915, {{"errcode", kNone}}),
                        decl(3916, {{"errcode", kNone}}),
                        decl(3917, {{"errcode", kNone}}),
                        decl(3918, {{"bosshp", 0}, {"errcode", kNone}}),
                        decl(3919, {{"msg", kEmpty}, {"errcode", kNone}}),
                        decl(3920, {{"substype", kNone}}),
                        decl(3921, {{"lefttime", kNone}, {"errcode", kNone}}),
                        decl(3922, {}),
                        decl(3923, {{"pricestr", kEmpty}}),
                        decl(3924, {}),
                        decl(3925, {{"isapply", kNone}, {"timestr", kEmpty}}),
                    });
}

}  // namespace qm
