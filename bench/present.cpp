// Presents 8-bit frames on the scripted board and does nothing else, so that their cost can be counted.
// Each is a dear one: a new palette with shadows and highlights, the frame rate and a notice.
#include <cstdio>
#include <cstdlib>

#include "core/machine.h"
#include "core/video/registers.h"
#include "platform/common/config.h"
#include "platform/device/device.h"
#include "platform/device/frame_output.h"

int main(int argc, char** argv) {
    const int frames = argc == 2 ? std::atoi(argv[1]) : 0;
    if (frames <= 0) {
        std::fputs("usage: vexamond-bench-present FRAMES\n", stderr);
        return 2;
    }
    setenv("VEXA_SCRIPT", "/dev/null", 1);
    init();
    currentConfig.frontOptions = kFrontShowFps;
    Vexa.video.reg[kRegMode4] = kMode4ShadowHighlight;
    emu_SetupVideoMode();

    for (int frame = 0; frame < frames; ++frame) {
        Vexa.m.paletteDirty = kPaletteWritten;
        emu_PresentFrame("60/60", "SAVE SLOT 0 [FREE]");
    }
    gp2x_shutdown();
    return 0;
}
