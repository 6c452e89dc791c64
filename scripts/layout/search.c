// Searches for an order of functions that makes the handheld's instruction cache miss less.
//   usage: search SYMBOLS MOVABLE ORDER ITERATIONS CANDIDATES KEEP TRACE...
// SYMBOLS is `nm -S` of the traced program, MOVABLE the names of the functions that were compiled into
// sections of their own, ORDER the list of function names to start from and to
// overwrite (it may be missing), each TRACE a file that trace.c wrote, of which the last KEEP part
// (0.1 for a tenth) is replayed: the rest is start-up. Functions that the traces run and
// ORDER lacks join it, hottest first. Then, ITERATIONS times, one of the first CANDIDATES functions is
// swapped with or moved to another place among them; the change stays when the model of the handheld's
// instruction cache, fed with every trace, misses less in all. The listed functions are laid out
// together, in order, as the linker will.
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../model/cache.h"

enum { FUNCTION_ALIGNMENT = 4, MAX_TRACES = 16 };
// Where the listed functions start when ORDER names none that the program holds.
static const uint32_t kLayoutBase = 0x10000000;
static uint32_t layout_base = kLayoutBase;

typedef struct {
    uint32_t start, size, placed;
    uint32_t alignment;
    uint64_t heat;
    int listed;
    int movable;
    char* name;
} function;

typedef struct {
    int32_t function;  // -1 for code outside the functions that are laid out
    uint32_t offset;   // into the function, or the address itself
    uint32_t length;   // instructions
} block;

typedef struct {
    block* blocks;
    long count;
    uint64_t misses;
} trace;

static function* functions;
static int function_count;
static int* order;
static int order_count;
static trace traces[MAX_TRACES];
static int trace_count;

// The misses of one trace, leaving out its first fifth while the cache warms.
static void* replay(void* argument) {
    trace* t = argument;
    cache c;
    cache_empty(&c);
    uint64_t warm = 0;
    for (long i = 0; i < t->count; i++) {
        if (i == t->count / 5) warm = c.misses;
        const block* b = &t->blocks[i];
        const uint32_t first = b->function < 0 ? b->offset : functions[b->function].placed + b->offset;
        cache_fetch(&c, first, first + b->length * 4 - 1);
    }
    t->misses = c.misses - warm;
    return NULL;
}

// The misses of every trace, each replayed on a thread of its own.
static uint64_t count_misses(void) {
    uint32_t address = layout_base;
    for (int i = 0; i < order_count; i++) {
        function* const f = &functions[order[i]];
        address = (address + f->alignment - 1) & -f->alignment;
        f->placed = address;
        address += f->size;
    }
    pthread_t threads[MAX_TRACES];
    for (int t = 0; t < trace_count; t++) pthread_create(&threads[t], NULL, replay, &traces[t]);
    uint64_t total = 0;
    for (int t = 0; t < trace_count; t++) {
        pthread_join(threads[t], NULL);
        total += traces[t].misses;
    }
    return total;
}

static int by_start(const void* a, const void* b) {
    const function *x = a, *y = b;
    return x->start < y->start ? -1 : x->start > y->start;
}

static int by_heat(const void* a, const void* b) {
    const uint64_t x = functions[*(const int*)a].heat, y = functions[*(const int*)b].heat;
    return x > y ? -1 : x < y;
}

static int function_at(uint32_t address) {
    int low = 0, high = function_count - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (functions[middle].start > address) {
            high = middle - 1;
        } else if (address - functions[middle].start < functions[middle].size) {
            return middle;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

static int function_named(const char* name) {
    for (int i = 0; i < function_count; i++)
        if (strcmp(functions[i].name, name) == 0) return i;
    return -1;
}

static int by_name(const void* a, const void* b) {
    return strcmp(functions[*(const int*)a].name, functions[*(const int*)b].name);
}

// Marks the functions that MOVABLE names, which the linker lays out by the list; the rest come from
// libraries whose code it cannot part. A name that two functions share is ambiguous, and stays put.
// A line holds a name, and may go on with the alignment and the size in hexadecimal of its section,
// which the layout takes when it is larger than the function.
static void read_movable(const char* path) {
    int* const sorted = malloc(function_count * sizeof *sorted);
    for (int i = 0; i < function_count; i++) sorted[i] = i;
    qsort(sorted, function_count, sizeof *sorted, by_name);
    FILE* file = fopen(path, "r");
    if (!file) perror(path), exit(1);
    char name[8000];
    while (fgets(name, sizeof name, file)) {
        name[strcspn(name, "\n")] = 0;
        char* const space = strchr(name, ' ');
        uint32_t alignment = FUNCTION_ALIGNMENT, section_size = 0;
        if (space) {
            *space = 0;
            char* end;
            alignment = strtoul(space + 1, &end, 10);
            section_size = strtoul(end, NULL, 16);
            if (alignment < FUNCTION_ALIGNMENT) alignment = FUNCTION_ALIGNMENT;
        }
        int low = 0, high = function_count - 1;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (strcmp(functions[sorted[middle]].name, name) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        const int f = sorted[low];
        const int shared = (low > 0 && strcmp(functions[sorted[low - 1]].name, name) == 0) ||
                           (low + 1 < function_count && strcmp(functions[sorted[low + 1]].name, name) == 0);
        if (strcmp(functions[f].name, name) != 0 || shared) continue;
        functions[f].movable = 1;
        functions[f].alignment = alignment;
        if (section_size > functions[f].size) functions[f].size = section_size;
    }
    fclose(file);
    free(sorted);
}

static void read_symbols(const char* path) {
    FILE* file = fopen(path, "r");
    if (!file) perror(path), exit(1);
    char line[8192], address[32], size[32], kind[8], name[8000];
    int capacity = 0;
    while (fgets(line, sizeof line, file)) {
        if (sscanf(line, "%31s %31s %7s %7999s", address, size, kind, name) != 4) continue;
        if (!strchr("tTwW", kind[0])) continue;
        if (function_count == capacity)
            functions = realloc(functions, (capacity += 4096) * sizeof *functions);
        functions[function_count++] = (function){
            strtoul(address, 0, 16), strtoul(size, 0, 16), 0, FUNCTION_ALIGNMENT, 0, 0, 0, strdup(name)};
    }
    fclose(file);
    qsort(functions, function_count, sizeof *functions, by_start);
}

static void read_trace(const char* path, double keep) {
    FILE* file = fopen(path, "rb");
    if (!file || trace_count == MAX_TRACES) perror(path), exit(1);
    fseek(file, 0, SEEK_END);
    const long all = ftell(file) / 8, kept = (long)(all * keep);
    fseek(file, (all - kept) * 8, SEEK_SET);
    uint32_t* words = malloc(kept * 8);
    if (fread(words, 8, kept, file) != (size_t)kept) perror(path), exit(1);
    fclose(file);
    trace* t = &traces[trace_count++];
    t->blocks = malloc(kept * sizeof *t->blocks);
    t->count = kept;
    int last = -1;
    for (long i = 0; i < kept; i++) {
        const uint32_t address = words[2 * i];
        if (last < 0 || address - functions[last].start >= functions[last].size) last = function_at(address);
        t->blocks[i] = (block){last, last < 0 ? address : address - functions[last].start, words[2 * i + 1]};
        if (last >= 0) functions[last].heat += words[2 * i + 1];
    }
    free(words);
}

// The order to start from: the functions of ORDER that still exist, then the rest that ran. The linker
// put the first of them where the program has the lowest, and the search lays them out from there.
static void read_order(const char* path) {
    order = malloc(function_count * sizeof *order);
    FILE* file = fopen(path, "r");
    char name[8000];
    while (file && fgets(name, sizeof name, file)) {
        name[strcspn(name, "\n")] = 0;
        const int f = function_named(name);
        if (f >= 0 && functions[f].movable && !functions[f].listed)
            functions[f].listed = 1, order[order_count++] = f;
    }
    if (file) fclose(file);
    const int listed = order_count;
    for (int i = 0; i < listed; i++)
        if (i == 0 || functions[order[i]].start < layout_base) layout_base = functions[order[i]].start;
    for (int f = 0; f < function_count; f++)
        if (functions[f].heat && functions[f].movable && !functions[f].listed)
            functions[f].listed = 1, order[order_count++] = f;
    qsort(order + listed, order_count - listed, sizeof *order, by_heat);
    for (int t = 0; t < trace_count; t++)
        for (long i = 0; i < traces[t].count; i++) {
            block* b = &traces[t].blocks[i];
            if (b->function >= 0 && !functions[b->function].listed) {
                b->offset += functions[b->function].start;
                b->function = -1;
            }
        }
}

static void write_order(const char* path) {
    FILE* file = fopen(path, "w");
    if (!file) perror(path), exit(1);
    for (int i = 0; i < order_count; i++) fprintf(file, "%s\n", functions[order[i]].name);
    if (fclose(file) != 0) perror(path), exit(1);
}

static void rearrange(int from, int to, int swap) {
    const int moved = order[from];
    if (swap) {
        order[from] = order[to];
    } else if (from < to) {
        memmove(order + from, order + from + 1, (to - from) * sizeof *order);
    } else {
        memmove(order + to + 1, order + to, (from - to) * sizeof *order);
    }
    order[to] = moved;
}

int main(int argc, char** argv) {
    if (argc < 8) {
        fprintf(stderr, "usage: search SYMBOLS MOVABLE ORDER ITERATIONS CANDIDATES KEEP TRACE...\n");
        return 2;
    }
    read_symbols(argv[1]);
    read_movable(argv[2]);
    for (int i = 7; i < argc; i++) read_trace(argv[i], atof(argv[6]));
    read_order(argv[3]);
    const long iterations = atol(argv[4]);
    int candidates = atoi(argv[5]);
    if (candidates > order_count) candidates = order_count;

    int* const saved = malloc(order_count * sizeof *order);
    uint64_t best = count_misses();
    int in_place = 0;
    for (int i = 0; i < order_count; i++) in_place += functions[order[i]].placed == functions[order[i]].start;
    // When the program was linked with ORDER, that is all of them but the ones that ORDER lacked.
    fprintf(stderr, "%d functions, %d where the program has them, %llu misses at the start\n", order_count,
            in_place, (unsigned long long)best);
    srand(1);
    for (long i = 0; i < iterations && candidates > 1; i++) {
        const int from = rand() % candidates, to = rand() % candidates;
        if (from == to) continue;
        memcpy(saved, order, order_count * sizeof *order);
        rearrange(from, to, rand() % 2);
        const uint64_t now = count_misses();
        if (now < best) {
            best = now;
            fprintf(stderr, "step %ld: %llu misses\n", i, (unsigned long long)best);
        } else {
            memcpy(order, saved, order_count * sizeof *order);
        }
    }
    write_order(argv[3]);
    return 0;
}
