// The 68000 multiplies and divides by 16 bits only. Where the compiler would call its library for more,
// the link fails, and one of these belongs there.
#pragma once

#include <stdint.h>

static inline int32_t multiply(int16_t a, int16_t b) {
    int32_t product = a;
    __asm__("muls.w %1, %0" : "+d"(product) : "dmi"(b) : "cc");
    return product;
}

typedef struct {
    uint16_t quotient, remainder;
} Division;

// The quotient must fit into 16 bits.
static inline Division divide(uint32_t dividend, uint16_t divisor) {
    __asm__("divu.w %1, %0" : "+d"(dividend) : "dmi"(divisor) : "cc");
    return (Division){dividend, dividend >> 16};
}
