// The state of a run, the instruction stream, and the step from one handler to the next.
//
// On the handheld the hottest of this state lives in the registers that a called function must
// preserve, so it survives the memory callbacks at no cost. The hosts' code uses the same registers for
// its own ends: nothing that a callback may call can include this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/cpu/m68k/m68k.h"
#include "core/words.h"

#if defined(__mips__) && !defined(__clang__)
#define M68K_PINNED_STATE true
#define M68K_RUN_STATE(type, name, mips_register) register type name asm(mips_register)
#else
#define M68K_PINNED_STATE false
#define M68K_RUN_STATE(type, name, mips_register) inline type name
#endif

namespace m68k {

constexpr bool kPinnedState = M68K_PINNED_STATE;

M68K_RUN_STATE(m68k_core_state*, cpu, "s0");
M68K_RUN_STATE(const M68kHandler*, handlers, "s1");
M68K_RUN_STATE(int32_t, cycles, "s2");       // cpu->cycles_left, which is exact only during a callback
M68K_RUN_STATE(uint32_t, opcode_x4, "s3");   // scaled, its register fields are offsets as they stand
M68K_RUN_STATE(uintptr_t, fetch_ptr, "s4");  // host address of the next word of the instruction stream

// An instruction that starts below fetch_limit lies wholly inside the bank that fetch_ptr was derived
// for; at or above it, the execute loop derives fetch_ptr afresh. cpu->run.fetch_floor is that bank's start.
M68K_RUN_STATE(uintptr_t, fetch_limit, "s5");

// See flags.h.
M68K_RUN_STATE(uint32_t, flag_n, "s6");
M68K_RUN_STATE(uint32_t, flag_z, "s7");
M68K_RUN_STATE(uint32_t, flag_c, "fp");

inline uint32_t opcode() { return opcode_x4 / 4; }

// Calls back into the host, which may read the budget as its clock and may change it.
template <typename... Arguments>
inline void call_host(void (*callback)(Arguments...), Arguments... arguments) {
    cpu->cycles_left = cycles;
    callback(arguments...);
    cycles = cpu->cycles_left;
}

template <typename Result, typename Argument>
inline Result ask_host(Result (*callback)(Argument), Argument argument) {
    cpu->cycles_left = cycles;
    const Result result = callback(argument);
    cycles = cpu->cycles_left;
    return result;
}

inline uint32_t program_counter() { return static_cast<uint32_t>(fetch_ptr - cpu->run.fetch_base); }

inline uint32_t fetch_word() {
    const uint32_t word = *reinterpret_cast<const alias16*>(fetch_ptr);
    fetch_ptr += 2;
    return word;
}

inline int32_t fetch_signed_word() { return static_cast<int16_t>(fetch_word()); }

inline uint32_t fetch_long() {
    const uint32_t high = fetch_word();
    return high << 16 | fetch_word();
}

// The signed low byte of the word fetched last; loading it again is quicker than extracting it.
inline int32_t last_fetched_byte() { return *reinterpret_cast<const int8_t*>(fetch_ptr - 2); }

// Every transfer of control ends here. One that leaves the bank upwards meets fetch_limit by itself.
inline void move_fetch_ptr(uintptr_t target) {
    fetch_ptr = target;
    if (target < cpu->run.fetch_floor) fetch_limit = 0;
}

inline void set_program_counter(uint32_t address) { move_fetch_ptr(cpu->run.fetch_base + address); }

inline void dispatch() {
    const uint32_t word = fetch_word();
    opcode_x4 = word * 4;
    handlers[word]();
}

// The last step of a handler. The handheld's compiler makes the call a jump; elsewhere that is not
// certain, so each handler returns to the execute loop.
inline void finish(int cost) {
    cycles -= cost;
    if constexpr (kPinnedState) {
        if (cycles > 0 && fetch_ptr < fetch_limit) [[likely]]
            dispatch();
    }
}

// D0-D7 and A0-A7 as one file of sixteen.
constexpr unsigned kFirstAddressRegister = 8;
constexpr unsigned kLastRegister = 15;
static_assert(offsetof(m68k_core_state, areg) == offsetof(m68k_core_state, dreg) + sizeof cpu->dreg);

inline uint32_t& register_at(uint32_t byte_offset) {
    char* const file = reinterpret_cast<char*>(cpu) + offsetof(m68k_core_state, dreg);
    return *reinterpret_cast<uint32_t*>(file + byte_offset);
}

inline uint32_t& any_register(unsigned number) { return register_at(number * 4); }

// The opcode's two register fields, by the position of their lowest bit.
enum Field { kLowField = 0, kHighField = 9 };

template <Field F>
inline uint32_t field_x4() {
    return opcode_x4 >> F & 7 * 4;
}

template <Field F>
inline uint32_t& data_register() {
    return register_at(field_x4<F>());
}

template <Field F>
inline uint32_t& address_register() {
    return (&register_at(field_x4<F>()))[kFirstAddressRegister];
}

inline uint32_t& stack_pointer() { return cpu->areg[7]; }

// The constant 1-8 of ADDQ, SUBQ and the shifts; 8 is written as 0.
inline uint32_t quick_constant() { return ((field_x4<kHighField>() / 4 - 1) & 7) + 1; }

}  // namespace m68k
