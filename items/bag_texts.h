// The texts the bag subsystem shows (QMBagPstr, numbered 1 to 43) and the filling of their
// number and name fields.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {

struct BagText {
  const char* text;
  const char* context;  // the localisation context
};
// Entry n (1..43), untranslated; an n outside the table gives an empty text.
const BagText& bag_text(int n);
inline constexpr int kBagTextCount = 43;

// Fills the fields of a text shown to the player: each "%s", "%d" or "%c" takes the next
// argument as it stands; "%%" is a "%"; any other "%" stays. The text is never handed to a
// formatter, so a text from the server or a table cannot make it read what it was not given.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace qm
