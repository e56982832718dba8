#include "host/op.h"

#include <cstdio>

namespace qm {

void HostOpBase::report_missing() const {
  std::fprintf(stderr, "error:运行了未注册的C函数%s\n", name_);
}

}  // namespace qm
