// A QEMU plugin that plays a program on the handheld's processor and caches and writes, at its end, a line
// for each address that it charged: the address, the instructions of the blocks that start there, the
// instruction lines that missed there and the data lines that the loads and stores there filled or
// wrote back, and the cycles of all that. The file is the one that its argument out=FILE names.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "cache.h"
#include "qemu_plugin.h"

int qemu_plugin_version = 1;

static cache instruction_cache, data_cache;
static const char* out = "profile.txt";

// The counts of each address, in a table that never fills for a program of a few megabytes.
enum { SLOTS = 1 << 21 };
typedef struct {
    uint32_t address;
    uint64_t instructions, instruction_lines, data_lines;
} slot;
static slot* slots;

static slot* at(uint32_t address) {
    uint32_t i = (address * 2654435761u) >> 11;
    while (slots[i].address != address && slots[i].address != 0) i = (i + 1) & (SLOTS - 1);
    slots[i].address = address;
    return &slots[i];
}

typedef struct {
    block_span span;
    slot* counts;
} block;

// A line that misses is charged to the block's first instruction in it.
static void on_block(unsigned int vcpu, void* data) {
    block* const b = data;
    const block_span* const span = &b->span;
    b->counts->instructions += span->count;
    for (uint32_t line = span->first >> CACHE_LINE_SHIFT; line <= span->last >> CACHE_LINE_SHIFT; line++) {
        const uint32_t address = line << CACHE_LINE_SHIFT;
        if (cache_touch(&instruction_cache, address, false))
            at(address < span->first ? span->first : address)->instruction_lines++;
    }
}

static void on_memory(unsigned int vcpu, memory_info info, uint64_t address, void* data) {
    ((slot*)data)->data_lines += cache_touch(&data_cache, (uint32_t)address, qemu_plugin_mem_is_store(info));
}

static void on_translate(plugin_id id, struct qemu_plugin_tb* tb) {
    block* const b = malloc(sizeof *b);
    b->span = span_of(tb);
    b->counts = at(b->span.first);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, on_block, CALLBACK_NO_REGISTERS, b);
    for (size_t i = 0; i < b->span.count; i++) {
        struct qemu_plugin_insn* const insn = qemu_plugin_tb_get_insn(tb, i);
        qemu_plugin_register_vcpu_mem_cb(insn, on_memory, CALLBACK_NO_REGISTERS, MEMORY_READS_AND_WRITES,
                                         at(qemu_plugin_insn_vaddr(insn)));
    }
}

static void on_finish(plugin_id id, void* data) {
    FILE* const file = fopen(out, "w");
    if (!file) return;
    for (uint32_t i = 0; i < SLOTS; i++) {
        const slot* s = &slots[i];
        if (s->instructions || s->instruction_lines || s->data_lines)
            fprintf(file, "%u %llu %llu %llu %llu\n", s->address, (unsigned long long)s->instructions,
                    (unsigned long long)s->instruction_lines, (unsigned long long)s->data_lines,
                    (unsigned long long)cache_cycles(s->instructions, s->instruction_lines + s->data_lines));
    }
    fclose(file);
}

int qemu_plugin_install(plugin_id id, const void* info, int argc, char** argv) {
    for (int i = 0; i < argc; i++)
        if (!strncmp(argv[i], "out=", 4)) out = argv[i] + 4;
    slots = calloc(SLOTS, sizeof(slot));
    cache_empty(&instruction_cache);
    cache_empty(&data_cache);
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, on_finish, NULL);
    return 0;
}
