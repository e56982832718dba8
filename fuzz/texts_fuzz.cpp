// Every payload text parser: the account web service's server lists and reply fields, the
// bag's item, piece, worn and detail lists, the shared list splits and number readings, and the
// text filler. The first byte picks the parser; the rest is the text. Lists the client writes
// back must read back the same. A subsystem that reads a new text format adds its case here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "account/server_lists.h"
#include "account/web_requests.h"
#include "items/bag_text.h"
#include "items/bag_texts.h"
#include "runtime/util.h"

namespace {

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "text fault: %s\n", what);
  std::abort();
}

template <class Parse, class Format>
void round_trip(std::string_view text, Parse parse, Format format, const char* what) {
  qm::TextIssues issues;
  auto first = parse(text, &issues);
  std::string written = format(first);
  qm::TextIssues again_issues;
  auto again = parse(written, &again_issues);
  if (!(again == first)) fault(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 14) {
    case 0:
      qm::parse_recent_servers(text);
      break;
    case 1:
      qm::parse_all_servers(text);
      break;
    case 2:
      qm::parse_old_server_list(text);
      break;
    case 3: {
      for (char sep : {';', '|'}) {
        auto f = qm::ReplyFields::split(std::string(text), sep);
        for (std::size_t i = 0; i <= f.size(); ++i) f.value(i);
        f.result();
      }
      break;
    }
    case 4:
      round_trip(text, qm::parse_item_stacks, qm::format_item_stacks, "item stacks");
      break;
    case 5:
      round_trip(text, qm::parse_equip_list, qm::format_equip_list, "equipment list");
      break;
    case 6:
      round_trip(text, qm::parse_worn_list, qm::format_worn_list, "worn list");
      break;
    case 7: {
      qm::TextIssues issues;
      qm::EquipDetail d = qm::explainEquipInfo(text, &issues);
      if (d.dId != -1) qm::explainEquipInfo(qm::format_equip_detail(d), &issues);
      break;
    }
    case 8: {
      qm::TextIssues issues;
      qm::parse_id_list(text, &issues);
      qm::parse_better_equip(text);
      break;
    }
    case 9: {
      // The separator is the text's first byte, or "%" and a byte.
      std::size_t n = !text.empty() && text[0] == '%' ? 2 : 1;
      n = std::min(n, text.size());
      qm::QMUtilStringSplit(text.substr(n), text.substr(0, n));
      qm::QMUtilStringSplit2(text.substr(n), text.substr(0, n));
      break;
    }
    case 10:
      qm::number_or(text, -1);
      qm::read_int(text);
      qm::bag_int(text);
      qm::bag_real(text);
      qm::item_value(text);
      break;
    case 11: {
      for (char sep : {'|', ';', ','}) qm::bag_split(text, sep);
      qm::bag_text_none(text);
      break;
    }
    case 12: {
      // A text with fields, its arguments cut from the rest at the first newline.
      std::size_t cut = text.find('\n');
      std::string_view format = text.substr(0, cut);
      std::string_view args = cut == std::string_view::npos ? "" : text.substr(cut + 1);
      qm::fill_text(format, {args, args, args});
      break;
    }
    default:
      qm::percent_encode(text);
      break;
  }
  return 0;
}
