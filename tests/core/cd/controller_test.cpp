/*
 * Checks the CD controller through its index and data registers: sectors arriving in its ring
 * buffer, and transfers from there to a CPU or to memory. place_head() prepares for
 * VexaCdcSectorStep(), which stores a sector, and start_transfer() for step_transfer(), which
 * moves a block, or for reads of the data port. Reading the controller changes its index and
 * flags, so the order of the expectations is part of the tests.
 */
#include "core/cd/controller.h"

#include <algorithm>
#include <climits>

#include "core/cd/drive.h"
#include "tests/core/cd/cd_console.h"

namespace {

struct Controller : CdConsole {
    static constexpr uint8_t kOutputAndBothIrqs = 0x62;

    // Bit 5 enables the level 5 interrupt, which the tests look for in irql.
    Controller() { set_gate8(0x33, 0x20); }

    // With the head on the data track, as a play command leaves it.
    void place_head(int lba, uint8_t control0 = 0x84, uint8_t control1 = 0) {
        set_controller(1, {kOutputAndBothIrqs});
        set_controller(10, {control0, control1});
        // The sub CPU's bus ignores writes to this byte, so the track type is set in the record.
        cd.s68k_regs[0x36] = 1;
        cd.scd.lba = lba;
    }

    Bytes stored_data() const {
        // The block begins with a four-byte header, which is skipped.
        const uint8_t* data = cd.cdc.buffer + cd.cdc.block_ptr + 4;
        return Bytes(data, data + 2048);
    }

    // The buffer counts up from 1 at its start.
    void start_transfer(int destination, uint16_t count, uint16_t address = 0, uint16_t from = 0) {
        for (size_t i = 0; i < sizeof cd.cdc.buffer; ++i) cd.cdc.buffer[i] = i % 255 + 1;
        set_gate8(0x04, destination);
        set_gate16(0x0a, address);
        // The count is one less than the number of bytes. The write to register 6 starts the
        // transfer, so everything else has to be set before it.
        set_controller(1, {kOutputAndBothIrqs, uint8_t(count), uint8_t(count >> 8), uint8_t(from),
                           uint8_t(from >> 8), 0});
    }

    bool transferring() const { return cd.scd.flags & 8; }
};

TEST_F(Controller, RegistersAdvanceTheIndexUpToAStop) {
    const Bytes after_reset = {0, 0xff, 0, 0, 0, 0, 0, 1, 0, 0, 0x60, 0x12, 0x80, 0, 0, 0, 0};
    EXPECT_EQ(controller(0, 17), after_reset);
    EXPECT_EQ(gate8(0x05), 15);

    // The index stops at 6, so the last two values both go there. Output is off, so they start
    // nothing.
    set_controller(2, {0x34, 0x12, 0x78, 0x56, 0, 0});
    EXPECT_EQ(gate8(0x05), 6);
    EXPECT_FALSE(transferring());
    EXPECT_EQ(cd.cdc.read_addr, 0x5678);
    set_controller(8, {0x11, 0x22, 0, 0, 0x33, 0x44, 0, 0});
    EXPECT_EQ(gate8(0x05), 14);
    EXPECT_EQ(controller(2, 2), (Bytes{0x34, 0x12}));
    // Registers 8 and 9 read back what was written to 12 and 13, and 10 and 11 what was written to
    // 8 and 9.
    EXPECT_EQ(controller(8, 4), (Bytes{0x33, 0x44, 0x11, 0x22}));

    set_controller(15, {0});
    EXPECT_EQ(gate8(0x05), 15);
    EXPECT_EQ(controller(0, 17), after_reset);
}

TEST_F(Controller, AReadStoresTheNextIndexWithoutTheUpperBits) {
    const struct { int written, after_read; } cases[] = {{0xf3, 4}, {0xff, 15}, {0x3f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        set_gate8(0x05, c.written);
        gate8(0x07);
        EXPECT_EQ(gate8(0x05), c.after_read);
    }
}

TEST_F(Controller, StoresSectorsInARingWithTheirHeaders) {
    insert_disc(900);
    place_head(823);
    // The write address starts two blocks ahead, at 0x1260. Twelve blocks take it to 0x80a0, which
    // wraps at 0x8000 to the 0x00a0 in registers 10 and 11.
    for (int i = 0; i < 12; ++i) VexaCdcSectorStep();

    // Sector 834 is at 00:13:09; twelve blocks of 2,352 bytes end at 0x6e40.
    EXPECT_EQ(controller(4, 8), (Bytes{0x00, 0x13, 0x09, 1, 0x40, 0x6e, 0xa0, 0x00}));
    EXPECT_EQ(Bytes(&cd.cdc.buffer[0x6e40], &cd.cdc.buffer[0x6e44]), (Bytes{0x00, 0x13, 0x09, 1}));
    EXPECT_EQ(stored_data(), sector_data(834));
    EXPECT_EQ(cd.scd.lba, 835);
    EXPECT_EQ(VexaSubCpu.irql, 5);
}

TEST_F(Controller, SectorStepDependsOnTheTrackAndTheControlBytes) {
    insert_disc(4);
    const struct {
        bool data;
        uint8_t control0, control1;
        bool advances, announces;
        Bytes header_second, statuses;
    } cases[] = {
        {true, 0x04, 0x0c, false, false, {2}, {0x80, 0, 0x00, 0x00}},
        {true, 0x80, 0x0c, false, true, {2}, {0x80, 0, 0x0c, 0x00}},
        {true, 0x96, 0x0d, true, true, {0}, {0x80, 0, 0x08, 0x20}},
        {false, 0x00, 0x0c, true, false, {2}, {0x80, 0, 0x00, 0x00}},
        {false, 0x84, 0x04, true, true, {2}, {0x80, 0, 0x04, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Resets the controller, so that the block pointer counts from 0 again.
        set_controller(15, {0});
        place_head(1, c.control0, c.control1);
        cd.s68k_regs[0x36] = c.data;
        VexaCdcSectorStep();
        EXPECT_EQ(cd.scd.lba, c.advances ? 2 : 1);
        EXPECT_EQ(cd.cdc.block_ptr, c.advances ? 2352 : 0);
        EXPECT_EQ(stored_data(), c.data && c.advances ? sector_data(1) : Bytes(2048));
        EXPECT_EQ(controller(1, 1)[0], c.announces ? 0xdf : 0xff);
        // Sector 1 is at 00:02:01, hence the 2; with the lowest bit of control1 set, the register
        // reads 0 instead.
        EXPECT_EQ(controller(5, 1), c.header_second);
        EXPECT_EQ(controller(12, 4), c.statuses);
    }
}

TEST_F(Controller, StatusGoesStaleOnceAllOfItWasRead) {
    insert_disc(4);
    place_head(0, 0x86);
    VexaCdcSectorStep();
    controller(2, 13);
    // Register 15 still gives 0x20 while register 1 is unread. Once 1 to 15 have all been read,
    // the next read of 15 gives 0x20 a last time and the one after it 0x80, until another sector
    // arrives.
    EXPECT_EQ(controller(15, 2), (Bytes{0x20, 0x20}));
    EXPECT_EQ(controller(1, 1)[0], 0xff);
    EXPECT_EQ(controller(15, 2), (Bytes{0x20, 0x80}));

    VexaCdcSectorStep();
    EXPECT_EQ(controller(15, 2), (Bytes{0x20, 0x20}));
}

TEST_F(Controller, ReadsTheNearestSectorThatTheDiscHas) {
    place_head(0);
    VexaCdcSectorStep();
    EXPECT_EQ(cd.scd.lba, 0);
    EXPECT_EQ(VexaSubCpu.irql, 0);

    insert_disc(4);
    for (const int lba : {-5, 4, INT_MAX}) {
        place_head(lba);
        VexaCdcSectorStep();
        EXPECT_EQ(stored_data(), sector_data(lba < 0 ? 0 : 3));
    }

    insert_disc(0);
    // Without this fill, the zeros expected below could be left over rather than written.
    std::fill_n(cd.cdc.buffer, 0x9000, 0xee);
    VexaCdcSectorStep();
    EXPECT_EQ(stored_data(), Bytes(2048));
}

TEST_F(Controller, DataPortServesOnlyTheNamedCpu) {
    const auto main_port = [] { return VexaCdMainRead16(0xa12008); };
    const auto sub_port = [] { return gate16(0x08); };
    for (const int destination : {2, 3}) {
        // The plus signs turn the lambdas into function pointers, which gives both branches one
        // type.
        const auto named = destination == 2 ? +main_port : +sub_port;
        const auto other = destination == 2 ? +sub_port : +main_port;
        start_transfer(destination, 3, 0, 4);
        run_frames(1);
        EXPECT_EQ(gate8(0x04), 0x40 | destination);
        EXPECT_EQ(controller(1, 1)[0], 0xf7);
        EXPECT_EQ(other(), 0);
        // Count 3 from address 4 means the bytes 5 to 8; the other CPU's read has used up none of
        // them.
        EXPECT_EQ(named(), 0x0506);
        EXPECT_EQ(named(), 0x0708);
        EXPECT_EQ(named(), 0);
        EXPECT_EQ(gate8(0x04), 0x80 | destination);
        EXPECT_EQ(controller(1, 3), (Bytes{0xbf, 0, 0}));
        EXPECT_EQ(VexaSubCpu.irql, 5);
        set_controller(7, {0});
    }
}

TEST_F(Controller, DmaMovesABlockALineUntilDoneOrStopped) {
    start_transfer(5, 1023, 0x200);
    step_transfer();
    // The address counts units of 8 bytes and a step moves 512 bytes, so 0x200 becomes 0x240 and
    // the count falls from 1023 to 511.
    EXPECT_EQ(gate16(0x0a), 0x240);
    EXPECT_EQ(controller(2, 2), (Bytes{0xff, 0x01}));
    EXPECT_EQ(VexaSubCpu.irql, 0);
    run_frames(1);
    EXPECT_EQ(gate16(0x0a), 0x280);
    // The 1,024 bytes end at 0x1400, and the two zeros show that nothing was written past there.
    EXPECT_EQ(VexaCdSubRead32(0x13fe), 0x03040000);
    EXPECT_EQ(gate8(0x04), 0x85);
    EXPECT_EQ(VexaSubCpu.irql, 5);

    start_transfer(5, 1023);
    set_controller(1, {0});
    EXPECT_FALSE(transferring());
    EXPECT_EQ(controller(2, 2), (Bytes{0, 0}));
    EXPECT_EQ(gate8(0x04), 0x05);
}

// Each transfer starts 8 bytes before the end of its memory.
TEST_F(Controller, DmaWrapsInsideItsDestination) {
    const struct {
        int destination;
        uint8_t mode;
        uint32_t first, end;
    } cases[] = {
        {5, 0, 0, 0x80000}, {7, 0, 0x80000, 0xc0000}, {7, 4, 0xc0000, 0xe0000}, {7, 5, 0xc0000, 0xe0000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        VexaCoreReset(1);
        set_gate8(0x03, c.mode);
        start_transfer(c.destination, 12, 0xffff);
        step_transfer();
        // Of the 13 bytes, 1 to 8 fill the end of the memory and 9 to 13 continue at its start.
        EXPECT_EQ(VexaCdSubRead32(c.end - 4), 0x05060708);
        EXPECT_EQ(VexaCdSubRead32(c.first), 0x090a0b0c);
        EXPECT_EQ(gate16(0x0a), 0);
    }

    VexaCdSubWrite8(0xff000f, 0x0f);
    start_transfer(4, 12, 0x7fe);
    step_transfer();
    // PCM addresses count units of 4 bytes inside a 4 KB bank, so bank 15 and 0x7fe give 0xfff8.
    // The wrap is at the end of the whole 64 KB, and 13 bytes raise the address by 3.
    EXPECT_EQ(cd.pcm_ram[0xffff], 8);
    EXPECT_EQ(cd.pcm_ram[0], 9);
    EXPECT_EQ(cd.s68k_regs[0], 0);
    EXPECT_EQ(gate16(0x0a), 0x801);
}

TEST_F(Controller, BoundsPointersAndCountsFromASavestate) {
    start_transfer(5, 0);
    cd.cdc.byte_count = INT_MIN;
    step_transfer();
    EXPECT_FALSE(transferring());
    EXPECT_EQ(VexaCdSubRead32(0), 0);

    start_transfer(4, 2);
    cd.cdc.read_addr = 0x7fff0002;
    cd.pcm.bank = 0xf1;
    step_transfer();
    // The read address is cut down to 2, where the buffer holds 3, and the bank to 1.
    EXPECT_EQ(cd.pcm_ram[0x1000], 3);

    insert_disc(1);
    place_head(0);
    cd.cdc.block_ptr = 0xffff8000;
    VexaCdcSectorStep();
    EXPECT_EQ(cd.cdc.block_ptr, 2352);
}

}  // namespace
