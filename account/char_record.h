// The character detail: the handler of message 13, the fan-out to the listening features and
// the copy into the record, and the request for another character's detail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/char_data.h"
#include "host/message.h"

namespace qm {

class Logic;

// Reads a character detail message onto base: each field that carries a sound value replaces
// base's; a missing field, a text where a number belongs or a negative value keeps base's.
// The names of the refused fields (those that carried something) go to refused when given.
CharData read_char_detail(const Message& m, const CharData& base,
                          std::vector<std::string>* refused = nullptr);

class CharRecord {
 public:
  explicit CharRecord(Logic& logic) : L(logic) {}
  void init();

  void MsgOnCharDetailInfo(int fd, Message& m);
  // The fan-out and the copy; the handler calls it for the own character only.
  void msgOnCharDataSave(const Message& m);
  // Asks the detail of a character (message 12); no busy indicator.
  void getCharDetaiInfo(std::int64_t charId);

  std::int64_t QMCharGetVipLv() const;

 private:
  Logic& L;
  bool first_own_seen_ = false;
};

}  // namespace qm
