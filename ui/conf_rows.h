// Lookup in the UI's tables of rows keyed by int ids, for ids that arrive as 64-bit values.
#pragma once

#include <cstdint>
#include <map>

namespace qm {

// The row of id, or nullptr. An id outside int would wrap onto some other row's key, so the
// key found must equal the id itself.
template <class Row>
const Row* find_conf_row(const std::map<int, Row>& rows, std::int64_t id) {
  auto it = rows.find(static_cast<int>(id));
  return it == rows.end() || it->first != id ? nullptr : &it->second;
}

}  // namespace qm
