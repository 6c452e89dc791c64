// A QEMU plugin that plays a program on the handheld's processor and caches, and at its end writes what it
// counted, a name and a number a line, to the file that its argument out=FILE names.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "cache.h"
#include "qemu_plugin.h"

int qemu_plugin_version = 1;

static cache instruction_cache, data_cache;
static uint64_t instructions, loads, stores;
static const char* out;

// Every run of a block fetches each of its lines.
static void on_block(unsigned int vcpu, void* data) {
    const block_span* b = data;
    instructions += b->count;
    cache_fetch(&instruction_cache, b->first, b->last);
}

static void on_memory(unsigned int vcpu, memory_info info, uint64_t address, void* data) {
    const bool store = qemu_plugin_mem_is_store(info);
    if (store) {
        stores++;
    } else {
        loads++;
    }
    cache_touch(&data_cache, (uint32_t)address, store);
}

static void on_translate(plugin_id id, struct qemu_plugin_tb* tb) {
    block_span* const b = malloc(sizeof *b);
    *b = span_of(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, on_block, CALLBACK_NO_REGISTERS, b);
    for (size_t i = 0; i < b->count; i++)
        qemu_plugin_register_vcpu_mem_cb(qemu_plugin_tb_get_insn(tb, i), on_memory, CALLBACK_NO_REGISTERS,
                                         MEMORY_READS_AND_WRITES, NULL);
}

static void on_finish(plugin_id id, void* data) {
    FILE* const file = fopen(out, "w");
    if (!file) return;
    const uint64_t lines = instruction_cache.misses + data_cache.misses + data_cache.writebacks;
    fprintf(file, "instructions %llu\nloads %llu\nstores %llu\n", (unsigned long long)instructions,
            (unsigned long long)loads, (unsigned long long)stores);
    fprintf(file, "icache_misses %llu\ndcache_misses %llu\nwritebacks %llu\ncycles %llu\n",
            (unsigned long long)instruction_cache.misses, (unsigned long long)data_cache.misses,
            (unsigned long long)data_cache.writebacks, (unsigned long long)cache_cycles(instructions, lines));
    fclose(file);
}

int qemu_plugin_install(plugin_id id, const void* info, int argc, char** argv) {
    if (argc != 1 || strncmp(argv[0], "out=", 4) != 0) return 1;
    out = argv[0] + 4;
    cache_empty(&instruction_cache);
    cache_empty(&data_cache);
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, on_finish, NULL);
    return 0;
}
