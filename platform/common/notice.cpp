/*
 * Formats a message into one shared buffer, cut to 63 characters, then stamps it; with no clock
 * the time stays unchanged.
 */
#include "platform/common/notice.h"

#include <cstdarg>
#include <cstdio>

char noticeText[64];
timeval noticeTime;
timeval (*noticeClock)();

void emu_NoticeStamp() {
    if (noticeClock) noticeTime = noticeClock();
}

void show_notice(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(noticeText, sizeof noticeText, format, arguments);
    va_end(arguments);
    emu_NoticeStamp();
}
