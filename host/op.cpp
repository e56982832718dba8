#include "host/op.h"

#include <cstdio>

namespace qm {

void HostOpBase::report_missing() const {
  if (family_) {
    family_->report_missing(name_);
  } else {
    std::fprintf(stderr, "error:运行了未注册的C函数%s\n", name_);
  }
}

void OpFamily::report_missing(const char* name) const {
  std::string line = std::string("error:运行了未注册的C函数") + name;
  // The log op itself may be the one missing: then only standard error is left.
  if (log_ && log_->bound()) {
    (*log_)(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace qm
