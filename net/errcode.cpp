// The error texts of result codes: filled once at start-up, looked up by every reply handler.
#include <cmath>

#include "net/errcode_table.h"
#include "net/net_state.h"
#include "runtime/core.h"

namespace qm {

namespace {
constexpr const char* kErrcodeContext = "Errcode";
}

void Net::register_errcodes() {
  for (const ErrcodeRow& row : errcode_rows()) {
    QMRegErrcode(row.name, row.code, L.NSLocalizedString(row.text, kErrcodeContext));
  }
}

void Net::QMRegErrcode(const std::string& name, std::int64_t code, const std::string& text) {
  impl_->errcodeNames[name] = code;
  impl_->errcodeTexts[code] = text;
}

std::optional<std::int64_t> Net::QMErrcodeByName(const std::string& name) const {
  auto it = impl_->errcodeNames.find(name);
  if (it == impl_->errcodeNames.end()) return std::nullopt;
  return it->second;
}

std::size_t Net::errcode_codes() const {
  return impl_->errcodeTexts.size();
}
std::size_t Net::errcode_names() const {
  return impl_->errcodeNames.size();
}

std::string Net::QMGetErrstr(std::int64_t code) const {
  auto it = impl_->errcodeTexts.find(code);
  if (it != impl_->errcodeTexts.end()) return it->second;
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
