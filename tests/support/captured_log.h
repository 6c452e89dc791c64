#pragma once

#include <string>

// Collects what the core logs for as long as it lives.
class CapturedLog {
public:
    CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    ~CapturedLog();

    bool contains(const std::string& part) const { return text.find(part) != std::string::npos; }

    std::string text;
};
