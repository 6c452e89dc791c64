// A QEMU plugin that writes, for every translated block that runs, its address and its length in
// instructions: two little-endian 32-bit words, to the file that its argument out=FILE names.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../model/qemu_plugin.h"

int qemu_plugin_version = 1;

enum { LENGTH_BITS = 16 };
static FILE* out;

static void on_block(unsigned int vcpu, void* data) {
    const uintptr_t block = (uintptr_t)data;
    const uint32_t words[2] = {(uint32_t)(block >> LENGTH_BITS),
                               (uint32_t)(block & ((1u << LENGTH_BITS) - 1))};
    fwrite(words, sizeof words, 1, out);
}

static void on_translate(plugin_id id, struct qemu_plugin_tb* tb) {
    const uintptr_t block = (uintptr_t)qemu_plugin_tb_vaddr(tb) << LENGTH_BITS | qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, on_block, CALLBACK_NO_REGISTERS, (void*)block);
}

static void on_finish(plugin_id id, void* data) { fclose(out); }

int qemu_plugin_install(plugin_id id, const void* info, int argc, char** argv) {
    if (sizeof(uintptr_t) < 8 || argc != 1 || strncmp(argv[0], "out=", 4) != 0) return 1;
    out = fopen(argv[0] + 4, "wb");
    if (!out) return 1;
    setvbuf(out, NULL, _IOFBF, 1 << 20);
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, on_finish, NULL);
    return 0;
}
