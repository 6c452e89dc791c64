#include "core/cpu/z80/seldom.h"

namespace z80 {

// Out of the execute loop's sight, so that no call to it is optimised away.
void seldom_taken() {}

}  // namespace z80
