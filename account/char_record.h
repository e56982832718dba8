// The character detail: the handler of message 13, the fan-out to the listening features and
// the copy into the record, and the request for another character's detail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/message.h"
#include "model/char_data.h"

namespace qm {

class Logic;

// Reads a character detail message onto d: each field that carries a sound value replaces
// d's; a missing field, a text where a number belongs or a value outside the field's range
// (a class 1-3, a sex 0-1, a VIP level 0-9, counts and amounts of runtime/ranges.h) keeps d's. The
// names of the refused fields (those that carried something) go to refused when given.
void apply_char_detail(const Message& m, CharData& d, std::vector<std::string>* refused = nullptr);
inline CharData read_char_detail(const Message& m, const CharData& base) {
  CharData d = base;
  apply_char_detail(m, d);
  return d;
}

class CharRecord {
 public:
  explicit CharRecord(Logic& logic) : L(logic) {}
  void init();

  void MsgOnCharDetailInfo(int fd, Message& m);
  // The fan-out and the copy; the handler calls it for the own character only.
  void msgOnCharDataSave(const Message& m);
  // Asks the detail of a character (message 12); no busy indicator.
  void getCharDetaiInfo(std::int64_t charId);

  // Another character selected in the same run: its record starts unknown, so nothing of the
  // last one (its level, its VIP, its first-detail work) carries over.
  void forget_other_character();

 private:
  Logic& L;
  bool first_own_seen_ = false;
  std::int64_t owner_ = -1;  // the character the record holds, -1 none yet
  // The record before and after a detail; kept so that their texts keep their room.
  CharData old_, next_;
  std::vector<std::string> refused_;
};

}  // namespace qm
