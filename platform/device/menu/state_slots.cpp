// The list of a game's savestate slots, over the picture of the one under the cursor.
#include <bitset>

#include "platform/common/engine.h"
#include "platform/common/save_files.h"
#include "platform/device/device.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// Sits below the slots. The loop that fills slotsUsed stops before this index, so its bit stays
// false and draw asks for no preview there.
constexpr int kBackLine = kStateSlots;
constexpr int kLines = kStateSlots + 1;
constexpr int kListX = 25;
constexpr int kListY = 60;

std::bitset<kLines> slotsUsed;
// Kept from one visit to the next.
int slotCursor = kBackLine;

void draw(bool is_load) {
    menu_page_begin();
    if (slotsUsed[slotCursor]) menu_state_preview(slotCursor);
    menu_printf(kListX, 30, is_load ? "Carregar state" : "Salvar state");
    menu_draw_cursor(kListX, kListY, slotCursor, 108);
    for (int slot = 0; slot < kStateSlots; ++slot) {
        menu_printf(kListX, menu_line_y(kListY, slot), "SLOT %i (%s)", slot,
                    slotsUsed[slot] ? "USADO" : "Livre");
    }
    menu_printf(kListX, menu_line_y(kListY, kBackLine), "Voltar");
    menu_page_show();
}

// There is nothing to load from a free slot, so the cursor passes over those.
void move_cursor(uint32_t direction, bool is_load) {
    // A step that lands on a free slot is repeated in the same direction: with only slot 3 used,
    // slots 1 and 2 are passed over. The back line is accepted as well, so the loop can end when
    // every slot is free.
    do {
        slotCursor = menu_step_cursor(slotCursor, kLines, direction);
    } while (is_load && slotCursor != kBackLine && !slotsUsed[slotCursor]);
}

// saveLoad is given no slot number, so stateSlot has to be set before the call. Returns 0 on
// success, else 1 with menuMessage set.
int use_slot(bool is_load) {
    stateSlot = slotCursor;
    if (saveLoad(is_load, 0) == 0) return 0;
    copy_text(menuMessage, is_load ? "Carregar falhou" : "Salvar Falhou");
    return 1;
}

}  // namespace

int menu_state_slots(int is_load) {
    // Read once, since a successful save leaves the screen at once.
    for (int slot = 0; slot < kStateSlots; ++slot) slotsUsed[slot] = emu_SlotUsed(slot);
    while (!gp2x_quit_requested()) {
        draw(is_load);
        const uint32_t keys = menu_wait_keys(kKeysUpDown | kButtonA | kButtonB);
        // Moves come before the buttons, so A pressed together with a direction acts on the new
        // line, and B wins over A.
        if (keys & kButtonUp) move_cursor(kButtonUp, is_load);
        if (keys & kButtonDown) move_cursor(kButtonDown, is_load);
        if (keys & kButtonB) break;
        if (keys & kButtonA) return slotCursor == kBackLine ? 1 : use_slot(is_load);
    }
    return 1;
}
