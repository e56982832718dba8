/*
 * Supplies the contact rows of each channel and turns a row into its display line; the channel id
 * picks the table and also decides whether the e-mail rule applies.
 */
#include "account/contacts.h"

namespace qm {

namespace {
constexpr int kChannelKx = 102;
constexpr int kChannelTw = 107;
}  // namespace

ContactTables default_contacts() {
  ContactTables t;
  t.kx = {
      {"官方群", {"100000001"}},
      {"邮箱", {"service", "example.com"}},
      {"客服电话", {"400-000-0000"}},
      {"微信", {"搜索公众号并关注"}},
  };
  t.tor82 = {
      {"客服电话", {"400-000-0001"}}, {"客服QQ", {"100000002"}},  {"客服微信", {"service_account"}},
      {"服务时间", {"9:00-18:00"}},   {"官网Q群", {"100000003"}},
  };
  t.tor82tw = {
      {"facebook", {"https://www.facebook.com/"}},
  };
  return t;
}

// Any other channel id gets tor82. The result refers into t, which must outlive it.
const std::vector<ContactRow>& contact_rows(const ContactTables& t, int cid) {
  if (cid == kChannelKx) return t.kx;
  if (cid == kChannelTw) return t.tor82tw;
  return t.tor82;
}

std::string contact_line(const ContactRow& row, int i, int cid, const std::string& separator) {
  std::string value;
  // The rule goes by position, not by label, so the e-mail row must stay second in kx.
  if (cid == kChannelKx && i == 2) {
    value = row.details.size() == 2 ? row.details[0] + "@" + row.details[1] : "表错了哦亲";
  } else {
    for (const auto& part : row.details) value += part;
  }
  return row.item + separator + value;
}

}  // namespace qm
