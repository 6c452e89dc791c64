/*
 * Walks the arguments from left to right and writes what it finds straight into the shared
 * settings: the game's path, the engine's state, the config file's path and the flag for leaving
 * with SELECT. Options read before an unknown one keep their effect.
 */
#include "platform/device/command_line.h"

#include <strings.h>

#include <cstdio>

#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"

namespace {

void print_usage(const char* program) {
    std::printf("\n\n\n%s\n", kProgramTitle);
    std::printf("usage: %s [options] [romfile]\n", program);
    std::puts(
        "-menu <menu_path> launch a custom program on exit instead of default gp2xmenu\n"
        "-state <param>    pass '-state param' to the menu program\n"
        "-config <file>    use specified config file instead of default 'vexaconfig.bin'\n"
        "                  see currentConfig_t in platform/common/config.h for the file format\n"
        "-selectexit       pressing SELECT will exit the emu and start 'menu_path'");
}

bool is_option(const char* argument, const char* name) { return strcasecmp(argument, name) == 0; }

}  // namespace

void main_parse_args(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-') {
            copy_text(romPath, argument);
            // The reload is requested whether or not the file exists; a missing one only adds the
            // usage text.
            engineState = VGS_ReloadRom;
            if (!emu_FileExists(romPath)) print_usage(argv[0]);
            return;
        }
        if (is_option(argument, "-menu") || is_option(argument, "-state")) {
            ++i;  // Launchers pass these, but no program is started at exit.
        } else if (is_option(argument, "-config")) {
            // As the last argument, with no file name after it, the option changes nothing.
            if (++i < argc) config_file_path = argv[i];
        } else if (is_option(argument, "-selectexit")) {
            selectExit = true;
        } else {
            // Nothing after an unknown option is read, not even the game.
            print_usage(argv[0]);
            return;
        }
    }
}
