// The texts the bag subsystem shows (QMBagPstr, numbered 1 to 43) and the filling of their
// number and name fields.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/util.h"  // fill_text

namespace qm {

struct BagText {
  const char* text;
  const char* context;  // the localisation context
};
// Entry n (1..43), untranslated; an n outside the table gives an empty text.
const BagText& bag_text(int n);
inline constexpr int kBagTextCount = 43;

}  // namespace qm
