// The error texts of the server's result codes, one row per registration, in the order they
// are registered. A code registered twice keeps its later text.
#pragma once

#include <cstdint>
#include <span>

namespace qm {

struct ErrcodeRow {
  const char* name;  // the feature's prefix and a reason
  std::int64_t code;
  const char* text;  // before localisation (context "Errcode")
};

std::span<const ErrcodeRow> errcode_rows();

}  // namespace qm
