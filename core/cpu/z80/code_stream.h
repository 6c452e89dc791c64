// The program counter, and the bytes of code it leads to.
//
// Neighbouring fetch pages may lie anywhere in the host's memory. So that jumps and operands need not
// look at the page table, the counter is a host address, checked against a window once an instruction.
#pragma once

#include <cstdint>

#include "core/cpu/z80/z80.h"

namespace z80 {

// Hides where a value came from, so that the compiler keeps it in one register as it is, instead of
// deriving or range-checking it again for each instruction.
template <typename T>
T opaque(T value) {
    asm("" : "+r"(value));
    return value;
}

class CodeStream {
public:
    explicit CodeStream(z80_core_state& context) : context_(context), pc_ptr_(context.pc) {}

    uint16_t pc() const { return static_cast<uint16_t>(pc_ptr_ - pc_base_); }
    void jump(uint16_t target) { pc_ptr_ = pc_base_ + target; }
    void jump_relative(int distance) { pc_ptr_ += distance; }

    // Looks at the start of an instruction, which may then be fetched whole.
    uint8_t peek_opcode() {
        if (pc_ptr_ - window_ >= window_size_) [[unlikely]]
            move_window();
        return host_byte(pc_ptr_);
    }

    void skip_opcode() { ++pc_ptr_; }

    uint8_t fetch8() { return host_byte(pc_ptr_++); }

    uint16_t fetch16() {
        const uint8_t low_byte = fetch8();
        return fetch8() << 8 | low_byte;
    }

    int fetch_displacement() { return static_cast<int8_t>(fetch8()); }

private:
    // The number of places in a page where any instruction fits whole.
    static constexpr unsigned kWholeStarts = kZ80PageSize - kZ80LongestInstruction + 1;

    static uint8_t host_byte(uintptr_t at) { return *reinterpret_cast<const uint8_t*>(at); }

    uintptr_t locate(uint16_t address) const {
        return context_.fetch_pages[address / kZ80PageSize] + address;
    }

    void move_window() {
        const uint16_t address = pc();
        if (address % kZ80PageSize < kWholeStarts) [[likely]] {
            pc_ptr_ = locate(address);
            window_ = pc_ptr_ - address % kZ80PageSize;
            window_size_ = kWholeStarts;
        } else {
            // The instruction may run on into the next page: it comes from a copy, good for it alone.
            for (unsigned i = 0; i < kZ80LongestInstruction; ++i) {
                context_.page_edge[i] = host_byte(locate(address + i));
            }
            pc_ptr_ = reinterpret_cast<uintptr_t>(context_.page_edge);
            window_size_ = 0;
        }
        pc_ptr_ = opaque(pc_ptr_);
        pc_base_ = pc_ptr_ - address;
    }

    z80_core_state& context_;
    uintptr_t pc_ptr_;
    uintptr_t pc_base_ = 0;  // where Z80 address 0 would be, seen from the window
    uintptr_t window_ = 0;
    uintptr_t window_size_ = 0;
};

}  // namespace z80
