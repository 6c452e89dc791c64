/*
 * Turns the bytes of an input into a scene of settings and steps, and a scene into a ROM image for
 * each 68000 and a block of code for the Z80. Assembler collects 68000 words; assemble() fills one
 * with exception handlers, an opening, pointer loads and the steps of one CPU, closes it with a
 * jump back, and then copies it into the image at Cartridge::kEntry. Header and vector steps are
 * patched in last, so they win over what was put there before. In raw mode the steps' own bytes
 * take the place of assembled instructions.
 */
#include "tests/fuzz/program.h"

#include "core/cd/gate_registers.h"
#include "core/video/registers.h"
#include "tests/fuzz/addresses.h"

namespace {

constexpr uint32_t kSmallestRom = 0x4000;
constexpr uint32_t kLargestRom = 0x44000;
constexpr uint32_t kHeaderSize = 0x200;
constexpr uint32_t kSubStackTop = 0x8000;
constexpr int kAddressErrorVector = 3;
constexpr int kFirstInterruptVector = 24;

constexpr uint16_t kLongestRepeat = 0x3f;
constexpr uint16_t kLongestWait = 0x3fff;
constexpr uint16_t kWaitBetweenRounds = 0x2000;  // most of a frame

// Each has an EEPROM that is wired in another way.
constexpr const char* kTitles[] = {"TEST",    "COLLEGE SLAM",   "NFL QUARTERBACK CLUB",
                                   "NBA JAM", "RINGS OF POWER", "MICRO MACHINES II"};

// What A0-A6 start with, so that random instructions meet something.
using Pointers = uint32_t[7];
constexpr Pointers kMainPointers = {main_cpu::kVdpData, main_cpu::kVdpControl,    main_cpu::kFm,
                                    main_cpu::kGate,    main_cpu::kZ80BusRequest, main_cpu::kWordRam,
                                    main_cpu::kWorkRam};
constexpr Pointers kSubPointers = {sub_cpu::kGate,        sub_cpu::kGate + kGateDriveCommand,
                                   sub_cpu::kPcm,         sub_cpu::kGate + kGateGraphics,
                                   sub_cpu::kWordRamBank, sub_cpu::kWordRam,
                                   sub_cpu::kBackupRam};

constexpr uint16_t kReadByte = 0x1039;          // move.b address,d0
constexpr uint16_t kReadWord = 0x3039;          // move.w address,d0
constexpr uint16_t kReadLong = 0x2039;          // move.l address,d0
constexpr uint16_t kWriteCounter = 0x33c7;      // move.w d7,address
constexpr uint16_t kSetCounter = 0x3e3c;        // move.w #value,d7
constexpr uint16_t kCountDown = 0x51cf;         // dbf d7,distance
constexpr uint16_t kCallAddress = 0x4eb9;       // jsr address
constexpr uint16_t kLoadPointer = 0x41f9;       // lea address,a0
// An address error pushes eight bytes of details on top of the usual status word and program
// counter. Without them the stack looks as it does after the other exceptions, so the same resume
// code serves both.
constexpr uint16_t kDropFaultDetails = 0x508f;  // addq.l #8,sp

// addq.l #2,2(sp); bclr #0,5(sp); rte
const Words kResumeAtNextWord = {0x54af, 0x0002, 0x08af, 0x0000, 0x0005, 0x4e73};

class Assembler {
public:
    void add(const Words& words) { code_.insert(code_.end(), words.begin(), words.end()); }
    void add(uint16_t opcode, uint32_t address) { add({opcode, op::high(address), op::low(address)}); }
    void add(const Step& step);

    // dbf stops when D7 passes below zero, so the body runs count + 1 times and must leave D7
    // alone. The distance counts from the word after the dbf opcode: a body of three words gives
    // -8, back to its first word, and an empty one gives -2, a dbf that jumps to itself.
    void repeat(uint16_t count, const Words& body) {
        add(Words{kSetCounter, count});
        add(body);
        add(Words{kCountDown, static_cast<uint16_t>(-2 * (body.size() + 1))});
    }

    uint32_t here() const { return Cartridge::kEntry + 2 * code_.size(); }
    const Words& code() const { return code_; }

private:
    void vdp_dma(uint32_t source, uint16_t length, uint16_t command);
    void eeprom_byte(uint32_t port, uint32_t value);
    void drive_command(uint32_t nibbles);

    Words code_;
};

// The command write starts a transfer, so length and source must be in their registers before it.
// The source counts in words, hence shifts by 1, 9 and 17. For 0x800001 the lowest bit sets the
// fill mode, and bit 23 lands on 0x40 of the high register, which turns the fill into a copy.
void Assembler::vdp_dma(uint32_t source, uint16_t length, uint16_t command) {
    add(op::set_vdp_register(kRegDmaLengthLow, length));
    add(op::set_vdp_register(kRegDmaLengthHigh, length >> 8));
    add(op::set_vdp_register(kRegDmaSourceLow, source >> 1));
    add(op::set_vdp_register(kRegDmaSourceMiddle, source >> 9));
    // An odd source stands for a fill or a copy.
    add(op::set_vdp_register(kRegDmaSourceHigh, source >> 17 | (source & 1 ? kDmaModeFill : 0)));
    // Its lowest bits also give the top of the address, and choose VSRAM.
    add(op::write32(main_cpu::kVdpControl, command << 16 | kCommandDma | (command >> 1 & 0x13)));
}

void Assembler::eeprom_byte(uint32_t port, uint32_t value) {
    // The boards have their lines in the lowest two bits or in the highest.
    constexpr uint8_t kClock = 0x42;
    constexpr uint8_t kData = 0x81;
    const auto set_lines = [&](bool clock, bool data) {
        add(value & kEepromSplitLines ? op::write8(port & ~1, clock) : Words{});
        add(op::write8(port, (clock ? kClock : 0) | (data ? kData : 0)));
    };
    // One clock pulse: the data is set while the clock is low, and the port is read while it is
    // high. Data that falls during the high phase is the serial bus's start signal, and data that
    // rises is its stop; ordinary bits must therefore pass the same value twice.
    const auto clock_out = [&](bool before, bool after) {
        set_lines(false, before);
        set_lines(true, before);
        add(kReadByte, port);
        set_lines(true, after);
        set_lines(false, after);
    };
    if (value & kEepromStartFirst) clock_out(true, false);
    // After the shift, bits 8 to 1 are the byte, highest first, so 0xa0 goes out as 1 0 1 0 0 0 0
    // 0 and then a low acknowledge. The kEeprom flags move above bit 8 and are not sent.
    const uint32_t bits = value << 1;  // the last is the acknowledge
    for (int bit = 8; bit >= 0; --bit) clock_out(bits >> bit & 1, bits >> bit & 1);
    if (value & kEepromStopAfter) clock_out(false, true);
}

void Assembler::drive_command(uint32_t nibbles) {
    // The highest nibble goes first, one to a byte: 0x40000201 is written as 4 0 0 0 0 2 0 1.
    for (int i = 0; i < 8; ++i) {
        add(op::write8(sub_cpu::kGate + kGateDriveCommand + i, nibbles >> (28 - 4 * i) & 0xf));
    }
    add(op::write8(sub_cpu::kGate + kGateDriveCommandSum, 0));
}

void Assembler::add(const Step& step) {
    const uint32_t address = step.address;
    const uint32_t value = step.value;
    // Bit 8 of the register number becomes an offset of 2: 0x1b2 uses the ports at kFm + 2 and +
    // 3, 0xb2 those at kFm and + 1.
    const uint32_t fm_part = main_cpu::kFm + (address >> 7 & 2);
    switch (step.kind) {
        case Step::kWrite8: add(op::write8(address, value)); break;
        case Step::kWrite16: add(op::write16(address, value)); break;
        case Step::kWrite32: add(op::write32(address, value)); break;
        case Step::kRead8: add(kReadByte, address); break;
        case Step::kRead16: add(kReadWord, address); break;
        case Step::kRead32: add(kReadLong, address); break;
        case Step::kPoll:
        case Step::kStream:
            // A stream stores D7, the loop's own counter, so a value of 40 writes 40, 39 and so on
            // down to 0.
            repeat(value & kLongestRepeat, {step.kind == Step::kPoll ? kReadWord : kWriteCounter,
                                            op::high(address), op::low(address)});
            break;
        case Step::kWait: repeat(value & kLongestWait, {}); break;
        case Step::kCall: add(kCallAddress, address); break;
        case Step::kCode: add(op::low(address), value); break;
        case Step::kVdpRegister: add(op::set_vdp_register(address % sizeof Vexa.video.reg, value)); break;
        case Step::kVdpDma: vdp_dma(address, op::low(value), op::high(value)); break;
        case Step::kFmRegister:
            add(op::write8(fm_part, address));
            add(op::write8(fm_part + 1, value));
            break;
        case Step::kEepromByte: eeprom_byte(address, value); break;
        case Step::kControllerRegister:
            add(op::write8(sub_cpu::kGate + kGateCdcIndex, address));
            add(op::write8(sub_cpu::kGate + kGateCdcData, value));
            break;
        case Step::kDriveCommand: drive_command(value); break;
        // kHeaderLong, kRepeatFromHere, kZ80Code and the kinds that damage a savestate add no
        // instructions here.
        default: break;
    }
}

Words words_of(const Step& step) {
    Words words(sizeof step / 2);
    std::memcpy(words.data(), &step, sizeof step);
    return words;
}

// The address error handler falls through into the one for vectors 4 to 23. That one moves the
// saved program counter on by a word, as an illegal instruction would otherwise run again at once,
// and clears its lowest bit, as returning to an odd address would fault: 0x301 becomes 0x302.
// Vector 1, the reset entry, points past both handlers.
void add_exception_handlers(Cartridge& image, Assembler& program) {
    image.vector(kAddressErrorVector, program.here());
    program.add(Words{kDropFaultDetails});
    for (int vector = kAddressErrorVector + 1; vector < kFirstInterruptVector; ++vector) {
        image.vector(vector, program.here());
    }
    program.add(kResumeAtNextWord);
    image.vector(1, program.here());
}

// Steps that do not fit are left out.
void assemble(Cartridge& image, const Scene& scene, bool sub, const Words& opening) {
    constexpr uint32_t kRoomForLastStep = 0x400;
    const bool raw = scene.settings.flags & kWithRawCode;
    Assembler program;
    add_exception_handlers(image, program);
    program.add(opening);
    program.add(op::enable_interrupts());

    uint32_t round = program.here();
    for (int i = 0; i < 7; ++i) program.add(kLoadPointer | i << 9, (sub ? kSubPointers : kMainPointers)[i]);
    for (const Step& step : scene.steps) {
        // A step may start no later than 0x3c00, which leaves 0x400 bytes for it, the pause and
        // the jump. An EEPROM byte is the longest: up to eleven clock pulses, each of up to eight
        // writes and a read.
        if (program.here() > kSmallestRom - kRoomForLastStep) break;
        if (raw) {
            program.add(words_of(step));
        } else if (step.on_sub_cpu == sub) {
            program.add(step);
            // Pointer loads and steps before this one then run just once; the last such step wins.
            // Raw mode ignores it.
            if (step.kind == Step::kRepeatFromHere) round = program.here();
        }
    }
    if (!(scene.settings.flags & kWithoutPause)) program.repeat(kWaitBetweenRounds, {});
    program.add(op::jump(round));
    image.words(Cartridge::kEntry, program.code());

    for (const Step& step : scene.steps) {
        // This also applies in raw mode, and to steps that had no room in the program.
        if (step.kind != Step::kHeaderLong || step.on_sub_cpu != sub) continue;
        image.words(step.address % kHeaderSize & ~3, {op::high(step.value), op::low(step.value)});
    }
}

}  // namespace

Scene read_scene(Input input) {
    Scene scene = {take<Settings>(input), {}};
    while (!input.empty()) scene.steps.push_back(take<Step>(input));
    return scene;
}

Bytes scene_file(const Scene& scene) {
    Bytes file = copy_of(bytes_in(scene.settings));
    for (const Step& step : scene.steps) append(file, bytes_in(step));
    return file;
}

Cartridge main_cpu_program(const Scene& scene, Machine machine) {
    // Sizes run from 0x4000 to 0x43fff bytes, odd ones included; the program itself stays within
    // the first 0x4000, so it fits them all.
    Cartridge image(kSmallestRom + scene.settings.rom_size % (kLargestRom - kSmallestRom));
    image.title(pick(kTitles, scene.settings.title));
    const Words release_sub_cpu = op::write8(main_cpu::kGate + 1, kSubReleased);
    assemble(image, scene, false, machine == Machine::kCd ? release_sub_cpu : Words{});
    return image;
}

Cartridge sub_cpu_program(const Scene& scene) {
    Cartridge image(kSmallestRom);
    image.vector(0, kSubStackTop);
    assemble(image, scene, true, {});
    return image;
}

Bytes z80_program(const Scene& scene) {
    Bytes program;
    for (const Step& step : scene.steps) {
        if (step.kind == Step::kZ80Code || (scene.settings.flags & kWithRawCode)) {
            // The first byte of a step holds its kind and CPU bit, so the seven after it are code.
            // Such steps join up without gaps, whichever CPU they name.
            append(program, bytes_in(step).subspan(1));
        }
    }
    program.resize(std::min(program.size(), sizeof Vexa.zram));
    return program;
}
