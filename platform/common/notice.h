// The line of text shown under the picture for a moment during play.
#pragma once

#include <sys/time.h>

constexpr int kNoticeSeconds = 2;

extern char noticeText[64];
extern timeval noticeTime;  // 0 seconds: no notice

// Filled at start-up. Without it notices get no time, and so are never shown.
extern timeval (*noticeClock)();

void emu_NoticeStamp();

// Sets the text and stamps it.
[[gnu::format(printf, 1, 2)]] void show_notice(const char* format, ...);
