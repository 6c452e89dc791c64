// Draws a savestate's picture by lending its video memory to the machine for one frame.
#include <cstring>

#include "core/machine.h"
#include "core/owners.h"
#include "core/savestate.h"
#include "platform/common/save_files.h"
#include "platform/device/frame_output.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// All that the file or the renderer may write to.
struct BorrowedState {
    decltype(Vexa.vram) vram;
    decltype(Vexa.cram) cram;
    decltype(Vexa.vsram) vsram;
    machine_misc m;
    video_state video;
};

template <typename From, typename To>
void copy_borrowed(const From& from, To& to) {
    std::memcpy(to.vram, from.vram, sizeof(to.vram));
    std::memcpy(to.cram, from.cram, sizeof(to.cram));
    std::memcpy(to.vsram, from.vsram, sizeof(to.vsram));
    to.m = from.m;
    to.video = from.video;
}

// What a short file lacks stays as the running game has it. A file that the reader refuses, such as a
// state of the other machine's kind (a disc and a cartridge of one name share their files), shows none.
bool read_picture(const char* name) {
    void* file = emu_OpenState(name);
    if (!file) return true;
    const bool read = VexaLoadStatePicture(file) == 0;
    areaClose(file);
    return read;
}

}  // namespace

void menu_state_preview(int slot) {
    const char* name = emu_SaveFileName(1, 0, slot);
    const HeapArray<BorrowedState> running = allocate_zeroed<BorrowedState>(1);
    if (!name || !running) return;

    copy_borrowed(Vexa, running[0]);
    if (read_picture(name)) {
        emu_RenderStillFrame();
        menu_darken_picture();
    }
    copy_borrowed(running[0], Vexa);
}
