// The wide message's declaration, shared by qmbench and the instruction count.
#include "bench/bench.h"
#include "runtime/logic.h"

namespace qm::bench {

// Declares message kWideId with eight integer fields that default to -1 and two texts that default
// to empty. The names must match the Field handles BM_SendWide builds, which set all ten on the
// record fetched by that id.
void declare_wide(Logic& L) {
  L.net.QMProtInclude("benchWide", {{kWideId,
                                     {{"result", -1},
                                      {"charId", -1},
                                      {"level", -1},
                                      {"exp", -1},
                                      {"money", -1},
                                      {"gold", -1},
                                      {"hp", -1},
                                      {"mp", -1},
                                      {"name", ""},
                                      {"note", ""}}}});
}

}  // namespace qm::bench
