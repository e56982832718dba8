// The customer contacts of each channel: the rows the settings screen's contact box shows.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct ContactRow {
  std::string item;                  // the label shown
  std::vector<std::string> details;  // the value; an e-mail row holds mailbox and domain
};

// The contact tables by channel key. The values are deployment settings of each channel.
struct ContactTables {
  std::vector<ContactRow> kx, tor82, tor82tw;
};

// The tables a build carries when the studio gives none.
ContactTables default_contacts();

const std::vector<ContactRow>& contact_rows(const ContactTables& t, int cid);

// The text of row i (from 1) of a channel's table with the separator between label and value;
// the e-mail row of channel 102 joins its two parts with "@", or says the table is broken.
std::string contact_line(const ContactRow& row, int i, int cid, const std::string& separator);

}  // namespace qm
