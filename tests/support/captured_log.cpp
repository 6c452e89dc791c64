/*
 * Sends what the core logs to the one CapturedLog that is alive, through a shared pointer; with
 * none alive, gp2x_log drops the text.
 */
#include "tests/support/captured_log.h"

#include <cstdarg>
#include <cstdio>

#include "core/log.h"

namespace {
CapturedLog* listener = nullptr;
}

CapturedLog::CapturedLog() { listener = this; }
CapturedLog::~CapturedLog() { listener = nullptr; }

void gp2x_log(const char* format, ...) {
    if (!listener) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    listener->text += line;
}
