// Sound drivers run a small part of the instruction set. A call to this function marks a path that
// they seldom take as cold, and the compiler lays that path out after the instructions that they run,
// which then share fewer cache lines with it.
#pragma once

namespace z80 {

[[gnu::cold]] void seldom_taken();

}  // namespace z80
