/*
 * Accepts log messages and drops them, so logging gives no output here.
 */
#include "core/log.h"

void gp2x_log(const char* /*format*/, ...) {}
