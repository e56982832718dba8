/*
 * Joins a tag and its line and writes them to the host log as one string.
 */
#include "runtime/core.h"

namespace qm {

void Core::_LogInfo(std::string_view tag, const std::string& line) const {
  std::string out;
  out.reserve(tag.size() + line.size());
  out.append(tag).append(line);
  debug(out);
}

}  // namespace qm
