// The compiler calls these to copy and to clear records.
#include <stddef.h>

void* memcpy(void* to, const void* from, size_t size) {
    char* next = to;
    for (const char* source = from; size; --size) *next++ = *source++;
    return to;
}

void* memset(void* to, int value, size_t size) {
    for (char* next = to; size; --size) *next++ = value;
    return to;
}
