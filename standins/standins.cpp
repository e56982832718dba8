#include "standins/standins.h"

namespace qm {

void Standins::init() {}

}  // namespace qm
