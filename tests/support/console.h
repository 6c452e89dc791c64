// A freshly started console for a test: struct MyTest : testing::Test, Console {};
#pragma once

#include <cstdint>
#include <vector>

#include "core/machine.h"
#include "tests/support/cartridge.h"

// Starts with both sound chips and the Z80 on, the USA preferred, no sound buffer, and the line
// renderer drawing 8-bit lines into `line`. Only one may exist at a time.
class Console {
public:
    static constexpr uint32_t kDefaultOptions = kOptionFm | kOptionPsg | kOptionZ80 | kOptionStereo;

    Console();
    Console(const Console&) = delete;
    ~Console();

    void insert(const Cartridge& cartridge);
    static void run_frames(int count);

    alignas(4) uint8_t line[320 * 2] = {};

private:
    std::vector<uint16_t> rom_;
};
