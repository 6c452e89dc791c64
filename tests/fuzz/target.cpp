// libFuzzer's way into a target.
#include "tests/fuzz/target.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

#include "tests/fuzz/handheld.h"

void require(bool condition, const char* promise) {
    if (condition) return;
    __sanitizer_report_error_summary(("Broken promise: " + std::string(promise)).c_str());
    std::abort();
}

// As on the handheld, a block of more than 32 MB is refused, and the program has to cope.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=32:quarantine_size_mb=32:allow_addr2line=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" int LLVMFuzzerInitialize(const int* argc, char*** argv) {
    constexpr std::string_view kSeedsOption = "--seeds=";
    const std::string argument = *argc == 2 ? (*argv)[1] : "";
    if (!argument.starts_with(kSeedsOption)) return 0;

    int number = 0;
    for (const Bytes& seed : make_seeds()) {
        write_file(argument.substr(kSeedsOption.size()) + "/seed-" + std::to_string(++number), seed);
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Handheld handheld;
    run_input({data, size});
    return 0;
}
