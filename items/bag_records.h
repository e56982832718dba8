// The records of the client copy of the bag: item stacks, bag pieces, worn pieces and the
// details of equipment pieces, as the server's texts give them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// One stack per pair of item id and bind flag. The bind flag is the server's; it is only
// carried and sent back.
struct BagItemEntry {
  std::int64_t id = -1;
  std::int64_t count = 0;
  std::int64_t bind = -1;
  bool operator==(const BagItemEntry&) const = default;
};

// A piece in the bag: template id, piece id, bind flag.
struct BagEquipEntry {
  std::int64_t id = -1;
  std::int64_t dId = -1;
  std::int64_t bind = -1;
  bool operator==(const BagEquipEntry&) const = default;
};

// A worn piece: template id (-1 when a slot change named a piece without held details),
// piece id and worn slot 1..8.
struct WornEquipEntry {
  std::int64_t id = -1;
  std::int64_t dId = -1;
  std::int64_t part = -1;
  bool operator==(const WornEquipEntry&) const = default;
};

struct RandomAttr {
  std::int64_t type = 0;  // attribute id
  double value = 0;
  std::int64_t star = 0;
  bool operator==(const RandomAttr&) const = default;
};

// The details of one equipment piece.
struct EquipDetail {
  std::int64_t id = -1;   // template id
  std::int64_t dId = -1;  // piece id; -1 for a record parsed from an empty text
  double basicScroe = 0;
  double appendScroe = 0;
  std::int64_t enhancedLevel = 0;
  std::int64_t price = 0;
  std::vector<std::int64_t> gem;  // by socket from 1 ([0]): gem id, -1 an open empty socket
  bool hasGem = false;
  std::int64_t suitId = -1;
  std::vector<std::int64_t> suit;       // template ids counted as the suit's pieces present
  std::vector<std::int64_t> suit_sent;  // the same as the server sent it
  std::vector<RandomAttr> arr;
  std::int64_t reikilv = 0;  // set by the equipment tooltip for its gem bonus
  bool operator==(const EquipDetail&) const = default;
};

}  // namespace qm
