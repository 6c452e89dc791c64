// cpu-vectors: runs files of single-instruction cases, one a line, on one of the CPU cores.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/cpu_vectors/case.h"

namespace {

struct Cpu {
    std::string_view name;
    // Includes the name. The runners index their fields unchecked and rely on run_file to compare
    // this count first.
    size_t field_count;
    CaseRunner run;
};

const std::initializer_list<Cpu> kCpus = {
    {"m68k", 7, run_m68k_case},
    {"z80", 8, run_z80_case},
};

struct Tally {
    int passed = 0;
    int failed = 0;  // unreadable lines and files among them
};

void run_file(const Cpu& cpu, const char* path, Tally& tally) {
    std::ifstream file(path);
    std::string line;
    std::vector<std::string_view> fields;
    for (int number = 1; std::getline(file, line); ++number) {
        split(line, '|', fields);
        // An empty line is neither a pass nor a failure, but still advances the line number.
        if (fields.empty()) continue;

        Differences differences;
        if (fields.size() != cpu.field_count || !cpu.run(fields, differences)) {
            differences.add("unreadable line");
        }
        if (differences.text().empty()) {
            ++tally.passed;
            continue;
        }
        ++tally.failed;
        // A view has no terminating zero, which %s needs, hence the copy.
        const std::string name(fields[0]);
        std::printf("%s:%d: %s: %s\n", path, number, name.c_str(), differences.text().c_str());
    }
    // Reading to the end sets eof. A file that could not be opened never gets there and counts as
    // one failure.
    if (!file.eof()) {
        ++tally.failed;
        std::printf("%s: cannot be read\n", path);
    }
}

const Cpu* find_cpu(std::string_view name) {
    for (const Cpu& cpu : kCpus) {
        if (cpu.name == name) return &cpu;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Needs a CPU name and at least one file; too few arguments and an unknown name both end in
    // the usage text.
    const Cpu* cpu = argc > 2 ? find_cpu(argv[1]) : nullptr;
    if (!cpu) {
        std::fputs("usage: cpu-vectors m68k|z80 FILE...\n", stderr);
        return 2;
    }
    Tally tally;
    for (int i = 2; i < argc; ++i) run_file(*cpu, argv[i], tally);
    std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
    return tally.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
