// The error texts of the server's result codes, one row per registration, in the order they
// are registered. A code registered twice keeps its later text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

struct ErrcodeRow {
  const char* name;  // the feature's prefix and a reason
  std::int64_t code;
  const char* text;  // before localisation (context "Errcode")
};

std::span<const ErrcodeRow> errcode_rows();
// The row that gives a code its text, or a name its code: the later of two rows with one key.
// nullptr for a key no row has.
const ErrcodeRow* errcode_row(std::int64_t code);
const ErrcodeRow* errcode_row_named(std::string_view name);
// Distinct codes and names of the rows.
std::size_t errcode_row_codes();
std::size_t errcode_row_names();

}  // namespace qm
