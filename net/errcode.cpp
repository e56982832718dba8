// The error texts of result codes, looked up by every reply handler. The table's rows are read
// where they stand in the program's data, localised when a text is asked for, so that a logic
// holds no copy of them; a code registered at run time (QMRegErrcode) is held by the logic
// and stands over the table's row.
#include <cmath>

#include "net/errcode_table.h"
#include "net/net_state.h"
#include "runtime/core.h"

namespace qm {

namespace {
constexpr const char* kErrcodeContext = "Errcode";
}

void Net::QMRegErrcode(const std::string& name, std::int64_t code, const std::string& text) {
  impl_->errcodeNames[name] = code;
  impl_->errcodeTexts[code] = text;
}

std::optional<std::int64_t> Net::QMErrcodeByName(const std::string& name) const {
  auto it = impl_->errcodeNames.find(name);
  if (it != impl_->errcodeNames.end()) return it->second;
  if (const ErrcodeRow* row = errcode_row_named(name)) return row->code;
  return std::nullopt;
}

std::size_t Net::errcode_codes() const {
  std::size_t n = errcode_row_codes();
  for (const auto& [code, text] : impl_->errcodeTexts) n += errcode_row(code) ? 0 : 1;
  return n;
}
std::size_t Net::errcode_names() const {
  std::size_t n = errcode_row_names();
  for (const auto& [name, code] : impl_->errcodeNames) n += errcode_row_named(name) ? 0 : 1;
  return n;
}

std::string Net::QMGetErrstr(std::int64_t code) const {
  auto it = impl_->errcodeTexts.find(code);
  if (it != impl_->errcodeTexts.end()) return it->second;
  if (const ErrcodeRow* row = errcode_row(code)) {
    return L.NSLocalizedString(row->text, kErrcodeContext);
  }
  L.debug("Unregistered Errcode");
  return L.NSLocalizedString("系统错误", kErrcodeContext);
}

std::string Net::QMGetErrstr(const Value& code) const {
  // The table is keyed by number: a code given as a text names nothing.
  bool whole = code.is_int() || (code.is_real() && std::isfinite(code.as_real()) &&
                                 code.as_real() == std::floor(code.as_real()));
  if (whole) return QMGetErrstr(code.as_int());
  L.debug("Unregistered Errcode");
  return L.NSLocalizedString("系统错误", kErrcodeContext);
}

}  // namespace qm
