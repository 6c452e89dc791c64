// The part of QEMU's plugin interface that the models use, declared as QEMU exports it: a plugin is a
// shared object that qemu loads with -plugin FILE,ARGUMENT,... and calls through these.
#ifndef VEXA_SCRIPTS_MODEL_QEMU_PLUGIN_H
#define VEXA_SCRIPTS_MODEL_QEMU_PLUGIN_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

typedef uint64_t plugin_id;
typedef uint32_t memory_info;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum { CALLBACK_NO_REGISTERS = 0, MEMORY_READS_AND_WRITES = 3 };

size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t index);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn* insn);
bool qemu_plugin_mem_is_store(memory_info info);
void qemu_plugin_register_vcpu_tb_trans_cb(plugin_id id, void (*cb)(plugin_id, struct qemu_plugin_tb*));
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, void (*cb)(unsigned int, void*),
                                          int flags, void* userdata);
void qemu_plugin_register_vcpu_mem_cb(struct qemu_plugin_insn* insn,
                                      void (*cb)(unsigned int, memory_info, uint64_t, void*), int flags,
                                      int rw, void* userdata);
void qemu_plugin_register_atexit_cb(plugin_id id, void (*cb)(plugin_id, void*), void* userdata);

// A translated block's instructions, 4 bytes each, and the addresses of their first and last byte.
typedef struct {
    uint32_t count, first, last;
} block_span;

static inline block_span span_of(const struct qemu_plugin_tb* tb) {
    const size_t n = qemu_plugin_tb_n_insns(tb);
    return (block_span){(uint32_t)n, (uint32_t)qemu_plugin_insn_vaddr(qemu_plugin_tb_get_insn(tb, 0)),
                        (uint32_t)qemu_plugin_insn_vaddr(qemu_plugin_tb_get_insn(tb, n - 1)) + 3};
}

#endif
