// The published 68000 timing tables, with this core's few departures from them, and the published
// instruction map, written out from the opcode's fields. Nothing here comes from the core's handlers.
#include "tests/core/cpu/m68k/cycle_table.h"

#include <bit>

namespace cycle_table {
namespace {

// The values equal the usual size field of an opcode (0, 1, 2) and index kSizes in family(). A
// field of 3 is no size: it marks another instruction, so callers must deal with it before using
// the field as a Size.
enum Size { kByte, kWord, kLong };

// The exceptions. The core's TRAP and TRAPV take 4 more than the chip's, its unimplemented lines 30 less.
constexpr int kIllegalCycles = 34;
constexpr int kUnimplementedLineCycles = 4;
constexpr int kAddressErrorCycles = 50;
constexpr int kTrapCycles = 34 + 4;
constexpr int kChkTrapCycles = 40;     // on top of CHK's own
constexpr int kZeroDivideCycles = 38;  // on top of the whole division
constexpr uint16_t kSupervisor = 0x2000;

using KindSet = uint32_t;

// A Kind serves as a bit number here, so the kinds must stay below 32.
constexpr KindSet set_of(Kind kind) { return 1U << kind; }

// Holds the twelve real addressing modes, bits 0 to 11. kUndefined and kNone lie above them, so
// in() answers false for these two with each set below, and a check against a set also refuses an
// undefined mode.
constexpr KindSet kAll = (1U << kUndefined) - 1;
constexpr KindSet kData = kAll & ~set_of(kAn);
// The operands an instruction may write, address registers apart: PC-relative and immediate
// operands can be read but not stored to.
constexpr KindSet kDataAlterable = kData & ~set_of(kPcDisplaced) & ~set_of(kPcIndexed) & ~set_of(kImmediate);
constexpr KindSet kMemoryAlterable = kDataAlterable & ~set_of(kDn);
// The modes that name an address without stepping a register or holding the operand itself, as
// jumps, LEA and PEA need.
constexpr KindSet kControl = set_of(kIndirect) | set_of(kDisplaced) | set_of(kIndexed) |
                             set_of(kAbsoluteWord) | set_of(kAbsoluteLong) | set_of(kPcDisplaced) |
                             set_of(kPcIndexed);

constexpr bool in(Kind kind, KindSet set) { return (set >> kind & 1) != 0; }

// Modes 0 to 6 are the first seven kinds in order. Mode 7 uses the register field as a further
// mode number: 0 to 4 give abs.W, abs.L, d16(PC), d8(PC,Xn) and #imm, and 5 to 7 are undefined.
// Both casts depend on the order of Kind, so a kind inserted in the middle would shift the
// results.
Kind kind_of(uint32_t mode, uint32_t reg) {
    if (mode < 7) return Kind(mode);
    return reg <= 4 ? Kind(kAbsoluteWord + reg) : kUndefined;
}

Kind effective_address(uint16_t opcode) { return kind_of(opcode >> 3 & 7, opcode & 7); }
unsigned low_register(uint16_t opcode) { return opcode & 7; }
unsigned high_register(uint16_t opcode) { return opcode >> 9 & 7; }
unsigned size_field(uint16_t opcode) { return opcode >> 6 & 3; }

// Cuts to the low 16 bits before extending the sign, so upper register bits do not matter:
// 0x12348000 becomes -0x8000.
int32_t signed_word(uint32_t value) { return static_cast<int16_t>(value); }
int32_t signed_byte(uint32_t value) { return static_cast<int8_t>(value); }

// The time to form an operand's address and reach it.
int ea_time(Kind kind, bool is_long) {
    // Counts the address and a byte or word read; a long operand needs one more word, 4 cycles.
    // For example, d8(An,Xn) is 10, or 14 for a long. An undefined kind would fall into the abs.L
    // case, so callers must refuse it first.
    int cycles = 0;
    switch (kind) {
        case kDn:
        case kAn: return 0;
        case kIndirect:
        case kPostIncrement:
        case kImmediate: cycles = 4; break;
        case kPreDecrement: cycles = 6; break;
        case kDisplaced:
        case kAbsoluteWord:
        case kPcDisplaced: cycles = 8; break;
        case kIndexed:
        case kPcIndexed: cycles = 10; break;
        default: cycles = 12; break;  // abs.L
    }
    return cycles + (is_long ? 4 : 0);
}

// Without this overload an unsigned size would convert to bool, and a word (1) would be charged as
// a long.
int ea_time(Kind kind, unsigned size) { return ea_time(kind, size == kLong); }

// MOVE's destinations: a decrement costs no more than (An).
int store_time(Kind kind, bool is_long) { return ea_time(kind == kPreDecrement ? kIndirect : kind, is_long); }

// The name is compared with "illegal" by the cycle test to tell these words from others that also
// cost 34, so it must stay as it is.
Cost illegal() { return {kIllegalCycles, "illegal"}; }

bool supervisor(const Machine& machine) { return (machine.sr & kSupervisor) != 0; }

// The privilege violation of a privileged instruction in user mode.
Cost refused(const char* name, int extra_cycles = 4) {
    // Makes 38 by default. ORI and EORI to SR pass 0 and cost 34.
    return {34 + extra_cycles, name, -1, kNone, kNone, "user mode"};
}

// Evaluates the four-bit condition field shared by Bcc, DBcc and Scc. An odd code is the opposite
// of the even code before it. With N and V both set and Z clear, codes 12 (GE) and 14 (GT) hold
// while 13 and 15 do not.
bool condition(unsigned code, uint16_t sr) {
    // As bools the flags can be compared with each other: n == v tests 1 against 1, where the raw
    // bits would be 8 and 2.
    const bool c = sr & 1, v = sr & 2, z = sr & 4, n = sr & 8;
    switch (code) {
        case 0: return true;
        case 1: return false;
        case 2: return !c && !z;
        case 3: return c || z;
        case 4: return !c;
        case 5: return c;
        case 6: return !z;
        case 7: return z;
        case 8: return !v;
        case 9: return v;
        case 10: return !n;
        case 11: return n;
        case 12: return n == v;
        case 13: return n != v;
        case 14: return !z && n == v;
        default: return z || n != v;
    }
}

// The conditions' names, in the order of their codes, in each instruction that tests them.
const char* const kBranchNames[2][16] = {
    {"BRA.S", "BSR.S", "BHI.S", "BLS.S", "BCC.S", "BCS.S", "BNE.S", "BEQ.S", "BVC.S", "BVS.S", "BPL.S",
     "BMI.S", "BGE.S", "BLT.S", "BGT.S", "BLE.S"},
    {"BRA.W", "BSR.W", "BHI.W", "BLS.W", "BCC.W", "BCS.W", "BNE.W", "BEQ.W", "BVC.W", "BVS.W", "BPL.W",
     "BMI.W", "BGE.W", "BLT.W", "BGT.W", "BLE.W"},
};
const char* const kDecrementNames[16] = {"DBT",  "DBF",  "DBHI", "DBLS", "DBCC", "DBCS", "DBNE", "DBEQ",
                                         "DBVC", "DBVS", "DBPL", "DBMI", "DBGE", "DBLT", "DBGT", "DBLE"};
const char* const kSetNames[16] = {"ST",  "SF",  "SHI", "SLS", "SCC", "SCS", "SNE", "SEQ",
                                   "SVC", "SVS", "SPL", "SMI", "SGE", "SLT", "SGT", "SLE"};

// Bits 15 to 12 number the index register, 0 to 7 for data and 8 to 15 for address registers. Bit
// 11 takes all 32 bits of it; otherwise the low word is used with its sign. Extension 0x1234
// therefore means the low word of d1, and 0xffff there counts as -1.
uint32_t index_value(uint16_t extension, const Machine& machine) {
    const unsigned number = extension >> 12;
    const uint32_t reg = number < 8 ? machine.d[number] : machine.a[number - 8];
    return (extension & 0x0800) ? reg : static_cast<uint32_t>(signed_word(reg));
}

// Where a jump leads; its extension words are the first after the opcode.
uint32_t control_address(Kind kind, unsigned reg, const Machine& machine) {
    const uint16_t first = machine.extension[0];
    // PC-relative addresses count from the extension word, not from the opcode: with pc at 0x1000
    // and a displacement of 0x3000 the target is 0x4002.
    const uint32_t extension_address = machine.pc + 2;
    switch (kind) {
        case kIndirect: return machine.a[reg];
        case kDisplaced: return machine.a[reg] + signed_word(first);
        // With a[reg] = 0x4000, extension 0x1234 and d1 = 0xffff this gives 0x4000 + 0x34 - 1 =
        // 0x4033, an odd address, which transfer() turns into an address error.
        case kIndexed: return machine.a[reg] + signed_byte(first) + index_value(first, machine);
        // The sign extends through all 32 bits, so 0x8001 leads to 0xffff8001.
        case kAbsoluteWord: return signed_word(first);
        case kAbsoluteLong: return uint32_t{first} << 16 | machine.extension[1];
        case kPcDisplaced: return extension_address + signed_word(first);
        // Reached for d8(PC,Xn), since jump() has already refused kinds outside kControl.
        default: return extension_address + signed_byte(first) + index_value(first, machine);
    }
}

// The 16-bit operand of CHK, DIVU and DIVS.
uint32_t word_source(uint16_t opcode, Kind kind, const Machine& machine) {
    // A register gives its low word, so 0xffff0000 counts as a zero divisor. Memory modes all give
    // the machine's one word value, whatever the address.
    if (kind == kDn) return machine.d[low_register(opcode)] & 0xffff;
    if (kind == kImmediate) return machine.extension[0];
    return machine.word_read;
}

// An odd target replaces the whole cost with that of the address error instead of adding to it, so
// RTS costs 16 or 50. The path text keeps the two apart in family().
Cost transfer(const char* name, int cycles, uint32_t target, Kind kind = kNone) {
    if (target & 1) return {kAddressErrorCycles, name, -1, kind, kNone, "odd target"};
    return {cycles, name, -1, kind};
}

// NEGX, CLR, NEG and NOT.
Cost unary(const char* name, unsigned size, Kind kind) {
    // Callers have already taken size field 3 for other instructions. A memory operand is charged
    // for its address and then 8, or 12 for a long: NEG.L d16(An) is 12 + 8 + 4 = 24.
    if (!in(kind, kDataAlterable)) return illegal();
    if (kind == kDn) return {size == kLong ? 6 : 4, name, int(size), kNone, kind};
    return {(size == kLong ? 12 : 8) + ea_time(kind, size), name, int(size), kNone, kind};
}

// ORI, ANDI and EORI, with their forms on CCR and SR.
Cost logical_immediate(const char* name, uint16_t opcode, const Machine& machine) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    // Low byte 0x3c is the byte size with an immediate destination, and 0x7c the same for a word.
    // These encodings mean CCR and SR, so they must be caught before the check for alterable
    // operands, which would call them illegal.
    if ((opcode & 0xff) == 0x3c) return {20, name, -1, kImmediate, kNone, "to CCR"};
    if ((opcode & 0xff) == 0x7c) {
        const bool is_andi = (opcode & 0x0e00) == 0x0200;
        // Only the SR form is privileged here; the CCR form above costs 20 in both modes.
        if (!supervisor(machine)) return refused(name, is_andi ? 4 : 0);
        return {20, name, -1, kImmediate, kNone, "to SR"};
    }
    if (size == 3 || !in(kind, kDataAlterable)) return illegal();
    if (kind == kDn) {
        const bool is_andi = (opcode & 0x0e00) == 0x0200;
        // ANDI.L to a data register is 2 cycles cheaper than ORI.L and EORI.L; the smaller sizes
        // cost 8 in all three.
        return {size == kLong ? (is_andi ? 14 : 16) : 8, name, int(size), kImmediate, kind};
    }
    return {(size == kLong ? 20 : 12) + ea_time(kind, size), name, int(size), kImmediate, kind};
}

// ADDI, SUBI and CMPI.
Cost arithmetic_immediate(const char* name, uint16_t opcode, bool is_compare) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    if (size == 3 || !in(kind, kDataAlterable)) return illegal();
    int cycles = 0;
    if (kind == kDn) {
        // A comparison writes nothing back, which makes its long form cheaper: on (An), CMPI.L
        // costs 12 + 8 = 20 and ADDI.L 20 + 8 = 28.
        cycles = size == kLong ? (is_compare ? 14 : 16) : 8;
    } else {
        cycles = (is_compare ? (size == kLong ? 12 : 8) : (size == kLong ? 20 : 12)) + ea_time(kind, size);
    }
    return {cycles, name, int(size), kImmediate, kind};
}

Cost bit_operation(uint16_t opcode, bool number_in_register) {
    static const char* const kNames[] = {"BTST", "BCHG", "BCLR", "BSET"};
    // The size field selects the operation here, since the operand's width follows from its place:
    // a byte in memory, the whole register in Dn.
    const unsigned operation = size_field(opcode);
    const Kind kind = effective_address(opcode);
    const bool is_test = operation == 0;
    // BTST does not write, so it also accepts PC-relative operands and, when the bit number is in
    // a register, an immediate one. The next line takes the immediate away from BTST #n.
    KindSet targets = is_test ? kData : kDataAlterable;
    if (!number_in_register) targets &= ~set_of(kImmediate);
    if (!in(kind, targets)) return illegal();

    const Kind number = number_in_register ? kDn : kImmediate;
    // Indexed first by where the bit number is, 0 for an immediate and 1 for a register, then by
    // operation. BCLR #n,Dn is 14 and BCLR Dn,Dn is 10; the extra 4 fetch the number.
    static const int kOnRegister[2][4] = {{10, 12, 14, 12}, {6, 8, 10, 8}};
    if (kind == kDn) return {kOnRegister[number_in_register][operation], kNames[operation], -1, number, kind};
    // The three operations that write back take 8, the test 4, and an immediate number 4 more:
    // BSET #n,(An) is 8 + 4 + 4 = 16.
    const int base = (is_test ? 4 : 8) + (number_in_register ? 0 : 4);
    return {base + ea_time(kind, false), kNames[operation], kByte, number, kind};
}

Cost line_0(uint16_t opcode, const Machine& machine) {
    if (opcode & 0x0100) {
        // An address register cannot be the target of a bit operation, so mode 1 is free for
        // MOVEP. Bit 6 chooses the long form; bit 7, the direction, does not change the cost.
        if ((opcode >> 3 & 7) == 1) {
            const bool is_long = opcode & 0x0040;
            return {is_long ? 24 : 16, "MOVEP", is_long ? kLong : kWord, kNone, kDisplaced};
        }
        return bit_operation(opcode, true);
    }
    switch (opcode >> 9 & 7) {
        case 0: return logical_immediate("ORI", opcode, machine);
        case 1: return logical_immediate("ANDI", opcode, machine);
        case 2: return arithmetic_immediate("SUBI", opcode, false);
        case 3: return arithmetic_immediate("ADDI", opcode, false);
        case 4: return bit_operation(opcode, false);
        case 5: return logical_immediate("EORI", opcode, machine);
        case 6: return arithmetic_immediate("CMPI", opcode, true);
        default: return illegal();
    }
}

Cost move(uint16_t opcode) {
    static const unsigned kSizes[4] = {0, kByte, kLong, kWord};
    const unsigned size = kSizes[opcode >> 12];
    const bool is_long = size == kLong;
    const Kind source = effective_address(opcode);
    // The destination's fields are swapped: its mode is in bits 8 to 6 and its register in bits 11
    // to 9. In 0x20c0 the mode is 3 and the register 0, so this is MOVE.L D0,(A0)+, costing 4 + 0
    // + 8 = 12.
    const Kind target = kind_of(opcode >> 6 & 7, high_register(opcode));
    if (source == kUndefined || (size == kByte && source == kAn)) return illegal();
    // MOVEA must be told apart before the alterable check, since kDataAlterable leaves out address
    // registers.
    if (target == kAn) {
        if (size == kByte) return illegal();
        return {4 + ea_time(source, is_long), "MOVEA", int(size), source, target};
    }
    if (!in(target, kDataAlterable)) return illegal();
    return {4 + ea_time(source, is_long) + store_time(target, is_long), "MOVE", int(size), source, target};
}

Cost check_bound(uint16_t opcode, const Machine& machine) {
    const Kind kind = effective_address(opcode);
    if (!in(kind, kData)) return illegal();
    const int cycles = 10 + ea_time(kind, false);
    const uint32_t value = machine.d[high_register(opcode)] & 0xffff;
    if (value > word_source(opcode, kind, machine))
        return {cycles + kChkTrapCycles, "CHK", kWord, kind, kDn, "trap"};
    return {cycles, "CHK", kWord, kind, kDn, "within bound"};
}

// The address alone is needed, so the time is that of a word operand, except that the indexed
// modes cost 12 where ea_time gives 10.
int load_address_cycles(Kind kind) {
    return kind == kIndexed || kind == kPcIndexed ? 12 : ea_time(kind, false);
}

// The 0x48 row: NBCD, SWAP, PEA, EXT and MOVEM to memory.
Cost line_4_row_8(uint16_t opcode, const Machine& machine) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    if (size == 0) {
        if (!in(kind, kDataAlterable)) return illegal();
        return {kind == kDn ? 6 : 8 + ea_time(kind, false), "NBCD", kByte, kNone, kind};
    }
    // SWAP takes the Dn encodings, which PEA could not use because a register has no address. EXT
    // shares the MOVEM encodings below in the same way, with size field 2 for a word result and 3
    // for a long one.
    if (size == 1) {
        if (kind == kDn) return {4, "SWAP", kLong, kNone, kDn};
        if (!in(kind, kControl)) return illegal();
        const int cycles = kind == kIndirect                                                 ? 12
                           : kind == kIndexed || kind == kPcIndexed || kind == kAbsoluteLong ? 20
                                                                                             : 16;
        return {cycles, "PEA", kLong, kind};
    }
    if (kind == kDn) return {4, "EXT", size == 3 ? kLong : kWord, kNone, kDn};
    // Storing registers needs a writable address, so the PC-relative modes drop out, and -(An) is
    // the one stepping mode allowed.
    if (!in(kind, (kControl & kDataAlterable) | set_of(kPreDecrement))) return illegal();
    const int base = kind == kIndirect || kind == kPreDecrement ? 8
                     : kind == kIndexed                         ? 14
                     : kind == kAbsoluteLong                    ? 16
                                                                : 12;
    const int per_register = size == 3 ? 8 : 4;
    // The first extension word is the register mask. Its bits run backwards for -(An), but the
    // count is the same: MOVEM.L with mask 0x0101 to (An) costs 8 + 2 * 8 = 24.
    const int registers = std::popcount(machine.extension[0]);
    return {base + per_register * registers, "MOVEM", size == 3 ? kLong : kWord, kDn, kind,
            registers ? "" : "no registers"};
}

Cost load_multiple(uint16_t opcode, const Machine& machine) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    // Loading also accepts PC-relative sources and steps with (An)+ where storing uses -(An). The
    // bases are 4 above those of the store for the corresponding modes.
    if (size < 2 || !in(kind, kControl | set_of(kPostIncrement))) return illegal();
    const int base = kind == kIndirect || kind == kPostIncrement ? 12
                     : kind == kIndexed || kind == kPcIndexed    ? 18
                     : kind == kAbsoluteLong                     ? 20
                                                                 : 16;
    const int per_register = size == 3 ? 8 : 4;
    const int registers = std::popcount(machine.extension[0]);
    return {base + per_register * registers, "MOVEM", size == 3 ? kLong : kWord, kind, kDn,
            registers ? "" : "no registers"};
}

// 0x4E40-0x4E7F.
Cost line_4_control(uint16_t opcode, const Machine& machine) {
    // The low six bits settle the instruction: sixteen TRAP numbers, eight registers each for LINK
    // and UNLK, and sixteen MOVE USP words, eight per direction. The single words follow in the
    // switch, and its gaps are illegal.
    const unsigned low = opcode & 0x3f;
    if (low < 0x10) return {kTrapCycles, "TRAP"};
    if (low < 0x18) return {16, "LINK"};
    if (low < 0x20) return {12, "UNLK"};
    if (low < 0x30) return supervisor(machine) ? Cost{4, "MOVE USP"} : refused("MOVE USP");
    switch (low) {
        case 0x30: return supervisor(machine) ? Cost{132, "RESET"} : refused("RESET");
        case 0x31: return {4, "NOP"};
        case 0x32:
            // STOP uses up what is left of the budget besides its own 4 cycles, so a run with a
            // budget of 1 reports 5.
            return supervisor(machine) ? Cost{machine.budget + 4, "STOP", -1, kImmediate} : refused("STOP");
        // The long read stands for the return address popped from the stack, so its lowest bit
        // decides between 20 cycles and an address error. Privilege is tested first: in user mode
        // the address does not matter.
        case 0x33: return supervisor(machine) ? transfer("RTE", 20, machine.long_read) : refused("RTE");
        case 0x35: return transfer("RTS", 16, machine.long_read);
        case 0x36:
            // Condition 9 is V set.
            return condition(9, machine.sr) ? Cost{kTrapCycles, "TRAPV", -1, kNone, kNone, "trap"}
                                            : Cost{4, "TRAPV"};
        case 0x37: return transfer("RTR", 20, machine.long_read);
        default: return illegal();
    }
}

Cost jump(uint16_t opcode, const Machine& machine) {
    const Kind kind = effective_address(opcode);
    if (!in(kind, kControl)) return illegal();
    // Bit 6 clear means JSR, which pays 8 more to push the return address: JSR (An) is 16, JMP
    // (An) 8.
    const bool is_call = !(opcode & 0x0040);
    const int cycles = kind == kIndirect                        ? 8
                       : kind == kIndexed || kind == kPcIndexed ? 14
                       : kind == kAbsoluteLong                  ? 12
                                                                : 10;
    const uint32_t target = control_address(kind, low_register(opcode), machine);
    return transfer(is_call ? "JSR" : "JMP", cycles + (is_call ? 8 : 0), target, kind);
}

Cost line_4(uint16_t opcode, const Machine& machine) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    if (opcode & 0x0100) {
        if (size == 3)
            return in(kind, kControl) ? Cost{load_address_cycles(kind), "LEA", kLong, kind, kAn} : illegal();
        return size == 2 ? check_bound(opcode, machine) : illegal();
    }
    switch (opcode >> 9 & 7) {
        case 0:
            if (size != 3) return unary("NEGX", size, kind);
            if (!in(kind, kDataAlterable)) return illegal();
            // There is no supervisor check, unlike for MOVE to SR below: reading SR is allowed in
            // user mode on this chip.
            return {kind == kDn ? 6 : 8 + ea_time(kind, false), "MOVE from SR", kWord, kNone, kind};
        case 1: return size == 3 ? illegal() : unary("CLR", size, kind);
        case 2:
            if (size != 3) return unary("NEG", size, kind);
            if (!in(kind, kData)) return illegal();
            return {12 + ea_time(kind, false), "MOVE to CCR", kWord, kind};
        case 3:
            if (size != 3) return unary("NOT", size, kind);
            // An illegal addressing mode is found before the privilege is tested, so such a word
            // costs 34 in user mode as well, not 38.
            if (!in(kind, kData)) return illegal();
            if (!supervisor(machine)) return refused("MOVE to SR");
            return {12 + ea_time(kind, false), "MOVE to SR", kWord, kind};
        case 4: return line_4_row_8(opcode, machine);
        case 5:
            // This check also makes 0x4afc illegal, as TAS with an immediate operand. The cycle
            // test uses that word's handler to recognize the core's other illegal words.
            if (!in(kind, kDataAlterable)) return illegal();
            if (size != 3) return {4 + ea_time(kind, size), "TST", int(size), kind};
            return {kind == kDn ? 4 : 14 + ea_time(kind, false), "TAS", kByte, kNone, kind};
        case 6: return load_multiple(opcode, machine);
        default:
            if (size >= 2) return jump(opcode, machine);
            return size == 1 ? line_4_control(opcode, machine) : illegal();
    }
}

Cost decrement_and_branch(uint16_t opcode, const Machine& machine) {
    const unsigned code = opcode >> 8 & 15;
    const char* const name = kDecrementNames[code];
    // The order matters: a true condition ends the loop without looking at the counter, so it
    // costs 12 even when the counter is zero.
    if (condition(code, machine.sr)) return {12, name, -1, kNone, kNone, "condition true"};
    // The counter is the low word, so 0x10000 has expired just as 0 has. The test is made on the
    // value before the decrement.
    if ((machine.d[low_register(opcode)] & 0xffff) == 0) return {14, name, -1, kNone, kNone, "expired"};
    const Cost cost = transfer(name, 10, machine.pc + 2 + signed_word(machine.extension[0]));
    // transfer() returns either 10 or the 50 of an address error, so the cost is enough to name
    // the path.
    return {cost.cycles, name, -1, kNone, kNone, cost.cycles == 10 ? "branch" : "odd target"};
}

Cost line_5(uint16_t opcode, const Machine& machine) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    if (size == 3) {
        // Scc cannot write to an address register, and DBcc uses that mode instead, with the low
        // three bits naming the counter.
        if (kind == kAn) return decrement_and_branch(opcode, machine);
        if (!in(kind, kDataAlterable)) return illegal();
        const unsigned code = opcode >> 8 & 15;
        const bool set = condition(code, machine.sr);
        // In a register a true condition costs 2 more than a false one; in memory both cost the
        // same, so no path is named there.
        if (kind == kDn) return {set ? 6 : 4, kSetNames[code], -1, kNone, kind, set ? "true" : "false"};
        return {8 + ea_time(kind, false), kSetNames[code], -1, kNone, kind};
    }
    const char* const name = opcode & 0x0100 ? "SUBQ" : "ADDQ";
    // An address register changes as a whole whatever the size, so the word and long forms both
    // cost 8. A byte size is illegal for it.
    if (kind == kAn) {
        if (size == kByte) return illegal();
        return {8, name, int(size), kImmediate, kind};
    }
    if (!in(kind, kDataAlterable)) return illegal();
    if (kind == kDn) return {size == kLong ? 8 : 4, name, int(size), kImmediate, kind};
    return {(size == kLong ? 12 : 8) + ea_time(kind, size), name, int(size), kImmediate, kind};
}

Cost branch(uint16_t opcode, const Machine& machine) {
    const unsigned code = opcode >> 8 & 15;
    // A zero displacement byte means that the displacement is in the next word.
    const bool is_word = (opcode & 0xff) == 0;
    const char* const name = kBranchNames[is_word][code];
    const int32_t displacement = is_word ? signed_word(machine.extension[0]) : signed_byte(opcode);
    const uint32_t target = machine.pc + 2 + displacement;
    if (code == 0) return transfer(name, 10, target);
    // Code 1 would be the condition that is always false; in this line it is BSR, 10 for the
    // branch and 8 for the push.
    if (code == 1) return transfer(name, 18, target);
    // The longer form costs 4 more when not taken, as there is an extension word to pass: 12
    // against 8.
    if (!condition(code, machine.sr)) return {is_word ? 12 : 8, name, -1, kNone, kNone, "not taken"};
    // A short branch cannot fault: its target is made even.
    if (!is_word) return {10, name, -1, kNone, kNone, "taken"};
    const Cost cost = transfer(name, 10, target);
    return {cost.cycles, name, -1, kNone, kNone, cost.cycles == 10 ? "taken" : "odd target"};
}

// The chip's longest division, whatever the operands; two modes of DIVU take 10 more still.
Cost divide(uint16_t opcode, Kind kind, const Machine& machine, bool is_signed) {
    if (!in(kind, kData)) return illegal();
    const char* const name = is_signed ? "DIVS" : "DIVU";
    int cycles = (is_signed ? 158 : 140) + ea_time(kind, false);
    // The ordinary sums would be 140 + 12 = 152 here and 140 + 10 = 150 on the next line.
    if (!is_signed && kind == kAbsoluteLong) cycles = 162;
    if (!is_signed && kind == kPcIndexed) cycles = 160;
    // The trap is added to the full division, so DIVU Dn,Dn with a zero low word costs 38 + 140 =
    // 178.
    if (word_source(opcode, kind, machine) == 0)
        return {kZeroDivideCycles + cycles, name, kWord, kind, kDn, "zero divide"};
    return {cycles, name, kWord, kind, kDn};
}

// OR and AND with a data register at one end; the decimal, divide, multiply and exchange words among them
// are sorted out by the callers.
Cost logical(const char* name, uint16_t opcode) {
    const unsigned size = size_field(opcode);
    const Kind kind = effective_address(opcode);
    // Bit 8 is the direction. When it is set the data register is the source, and the result goes
    // to memory alone, because the register encodings there belong to other instructions.
    if (opcode & 0x0100) {
        if (!in(kind, kMemoryAlterable)) return illegal();
        return {(size == kLong ? 12 : 8) + ea_time(kind, size), name, int(size), kDn, kind};
    }
    if (!in(kind, kData)) return illegal();
    if (size != kLong) return {4 + ea_time(kind, size), name, int(size), kind, kDn};
    // A long from a register or an immediate takes 2 cycles more than one from memory, apart from
    // the address time: OR.L #imm,Dn is 8 + 8 = 16 and OR.L (An),Dn is 6 + 8 = 14.
    const int base = kind == kDn || kind == kImmediate ? 8 : 6;
    return {base + ea_time(kind, true), name, int(size), kind, kDn};
}

// ABCD and SBCD: the register and memory forms.
Cost decimal(const char* name, uint16_t opcode) {
    // Bit 3 is the lowest bit of the mode field: mode 0 means two data registers and mode 1 two
    // predecremented addresses, not address registers.
    const bool in_memory = opcode & 0x0008;
    return {in_memory ? 18 : 6, name, kByte, in_memory ? kPreDecrement : kDn,
            in_memory ? kPreDecrement : kDn};
}

Cost line_8(uint16_t opcode, const Machine& machine) {
    const unsigned operation = opcode >> 6 & 7;
    const Kind kind = effective_address(opcode);
    if (operation == 3 || operation == 7) return divide(opcode, kind, machine, operation == 7);
    // With a register mode, operations 4 to 6 cannot be OR to memory. The first is SBCD and the
    // other two are illegal.
    if (operation >= 4 && (kind == kDn || kind == kAn))
        return operation == 4 ? decimal("SBCD", opcode) : illegal();
    return logical("OR", opcode);
}

Cost line_c(uint16_t opcode) {
    const unsigned operation = opcode >> 6 & 7;
    const Kind kind = effective_address(opcode);
    if (operation == 3 || operation == 7) {
        // One cost for any operands, where the chip's grows with the bits of the source.
        if (!in(kind, kData)) return illegal();
        return {54 + ea_time(kind, false), operation == 7 ? "MULS" : "MULU", kWord, kind, kDn};
    }
    if (operation >= 4 && (kind == kDn || kind == kAn)) {
        if (operation == 4) return decimal("ABCD", opcode);
        // Operation 5 exchanges two registers of the same sort, data in mode 0 and address in mode
        // 1. Operation 6 exists with mode 1 alone, where it pairs a data register with an address
        // register; hence the choice of source below.
        if (operation == 6 && kind == kDn) return illegal();
        return {6, "EXG", kLong, operation == 6 ? kDn : kind, kind};
    }
    return logical("AND", opcode);
}

// ADD and SUB in all their forms, with ADDA, SUBA, ADDX and SUBX.
Cost add_or_subtract(uint16_t opcode, bool is_add) {
    const unsigned operation = opcode >> 6 & 7;
    const unsigned size = operation & 3;
    const Kind kind = effective_address(opcode);
    // Tested at the top because the ADDA and SUBA forms accept every real mode and so have no set
    // check of their own.
    if (kind == kUndefined) return illegal();
    if (size == 3) {
        const char* const name = is_add ? "ADDA" : "SUBA";
        // Operation 3 is the word form and 7 the long one. The word form has one base of 8, while
        // the long form depends on the source: ADDA.L (An),An is 6 + 8 = 14 and ADDA.L Dn,An is 8.
        if (operation == 3) return {8 + ea_time(kind, false), name, kWord, kind, kAn};
        const int base = kind == kDn || kind == kAn || kind == kImmediate ? 8 : 6;
        return {base + ea_time(kind, true), name, kLong, kind, kAn};
    }
    if (operation >= 4) {
        // As with the decimal instructions, mode 1 stands for -(An),-(An) here, which is why both
        // kinds are reported as predecrement.
        if (kind == kDn || kind == kAn) {
            const char* const name = is_add ? "ADDX" : "SUBX";
            if (kind == kDn) return {size == kLong ? 8 : 4, name, int(size), kDn, kDn};
            return {size == kLong ? 30 : 18, name, int(size), kPreDecrement, kPreDecrement};
        }
        if (!in(kind, kMemoryAlterable)) return illegal();
        return {(size == kLong ? 12 : 8) + ea_time(kind, size), is_add ? "ADD" : "SUB", int(size), kDn, kind};
    }
    if (size == kByte && kind == kAn) return illegal();
    if (size != kLong) return {4 + ea_time(kind, size), is_add ? "ADD" : "SUB", int(size), kind, kDn};
    const int base = kind == kDn || kind == kAn || kind == kImmediate ? 8 : 6;
    return {base + ea_time(kind, true), is_add ? "ADD" : "SUB", int(size), kind, kDn};
}

// CMP, CMPA, CMPM and EOR.
Cost line_b(uint16_t opcode) {
    const unsigned operation = opcode >> 6 & 7;
    const unsigned size = operation & 3;
    const Kind kind = effective_address(opcode);
    if (kind == kUndefined) return illegal();
    // CMPA has the two size-3 codes, operation 3 for a word and 7 for a long. Its base is 6 for
    // both sizes, and only the operand's time differs.
    if (size == 3)
        return {6 + ea_time(kind, operation == 7), "CMPA", operation == 7 ? kLong : kWord, kind, kAn};
    if (operation < 4) {
        if (size == kByte && kind == kAn) return illegal();
        return {(size == kLong ? 6 : 4) + ea_time(kind, size), "CMP", int(size), kind, kDn};
    }
    // Mode 1 stands for (An)+,(An)+ in this half of the line. 0xb10f is such a word: CMPM.B
    // (A7)+,(A0)+, 12 cycles.
    if (kind == kAn) return {size == kLong ? 20 : 12, "CMPM", int(size), kPostIncrement, kPostIncrement};
    if (!in(kind, kDataAlterable)) return illegal();
    if (kind == kDn) return {size == kLong ? 8 : 4, "EOR", int(size), kDn, kDn};
    return {(size == kLong ? 12 : 8) + ea_time(kind, size), "EOR", int(size), kDn, kind};
}

Cost shift(uint16_t opcode, const Machine& machine) {
    static const char* const kNames[2][4] = {{"ASR", "LSR", "ROXR", "ROR"}, {"ASL", "LSL", "ROXL", "ROL"}};
    const unsigned size = size_field(opcode);
    const bool left = opcode & 0x0100;
    // Shifts in memory move a word by one place, so there is no count. The operation sits in the
    // high register field, where 4 to 7 would set bit 11 and are illegal.
    if (size == 3) {
        const unsigned operation = high_register(opcode);
        const Kind kind = effective_address(opcode);
        if (operation >= 4 || !in(kind, kMemoryAlterable)) return illegal();
        return {8 + ea_time(kind, false), kNames[left][operation], kWord, kNone, kind};
    }
    const char* const name = kNames[left][opcode >> 3 & 3];
    if (opcode & 0x0020) {
        // The register's count is taken modulo 64 and costs 2 cycles a place: a long shifted by 33
        // takes 8 + 66 = 74. A count of zero costs the base alone and gets a path of its own.
        const int count = static_cast<int>(machine.d[high_register(opcode)] & 63);
        return {(size == kLong ? 8 : 6) + 2 * count, name, int(size), kDn, kDn, count == 0 ? "count 0" : ""};
    }
    // Three bits hold the counts 1 to 8, with 0 standing for 8, so a byte shifted by 8 costs 6 +
    // 16 = 22.
    const int count = high_register(opcode) == 0 ? 8 : static_cast<int>(high_register(opcode));
    return {(size == kLong ? 8 : 6) + 2 * count, name, int(size), kImmediate, kDn};
}

}  // namespace

// Picks the decoder by the top four bits of the opcode. The machine's registers, flags and memory
// values matter where a cost depends on data; the decoders change nothing, so calls may come in
// any order.
Cost instruction_cost(uint16_t opcode, const Machine& machine) {
    switch (opcode >> 12) {
        case 0x0: return line_0(opcode, machine);
        case 0x1:
        case 0x2:
        case 0x3: return move(opcode);
        case 0x4: return line_4(opcode, machine);
        case 0x5: return line_5(opcode, machine);
        case 0x6: return branch(opcode, machine);
        // MOVEQ needs bit 8 clear; the other half of the line is illegal.
        case 0x7: return opcode & 0x0100 ? illegal() : Cost{4, "MOVEQ", kLong, kImmediate, kDn};
        case 0x8: return line_8(opcode, machine);
        case 0x9: return add_or_subtract(opcode, false);
        case 0xa: return {kUnimplementedLineCycles, "line A"};
        case 0xb: return line_b(opcode);
        case 0xc: return line_c(opcode);
        case 0xd: return add_or_subtract(opcode, true);
        case 0xe: return shift(opcode, machine);
        default: return {kUnimplementedLineCycles, "line F"};
    }
}

// Builds the key under which the cycle test groups its differences and looks up the paths it
// expects, so a change in spelling here must be made there as well. CHK on two data registers that
// traps becomes "CHK.W Dn,Dn (trap)".
std::string family(const Cost& cost) {
    // Indexed by Kind, so the order must match that enumeration, with "?" for kUndefined and an
    // empty text for kNone.
    static const char* const kKinds[] = {"Dn",        "An",        "(An)",  "(An)+", "-(An)",
                                         "d16(An)",   "d8(An,Xn)", "abs.W", "abs.L", "d16(PC)",
                                         "d8(PC,Xn)", "#imm",      "?",     ""};
    static const char* const kSizes[] = {".B", ".W", ".L"};
    std::string text = cost.name;
    // A size of -1 means that the name is printed without a suffix.
    if (cost.size >= 0) text += kSizes[cost.size];
    if (cost.source != kNone || cost.target != kNone) text += " ";
    text += kKinds[cost.source];
    if (cost.source != kNone && cost.target != kNone) text += ",";
    text += kKinds[cost.target];
    if (*cost.path) text = text + " (" + cost.path + ")";
    return text;
}

}  // namespace cycle_table
