// What a fuzz target supplies, and what all of them use. See scripts/fuzz for how they are run.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "tests/support/files.h"

using Input = std::span<const uint8_t>;

// Valid inputs for the search to start from. `fuzz-NAME --seeds=FOLDER` writes them out.
std::vector<Bytes> make_seeds();

// Runs in an empty folder, on a handheld that was just switched on.
void run_input(Input input);

// Ends the run with a report unless the condition holds.
void require(bool condition, const char* promise);

// Takes a record off the front of the input. What a short input lacks is zero.
template <typename Record>
Record take(Input& input) {
    Record record{};
    const size_t size = std::min(sizeof record, input.size());
    std::copy_n(input.begin(), size, reinterpret_cast<uint8_t*>(&record));
    input = input.subspan(size);
    return record;
}

template <typename Record>
Input bytes_in(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

inline void append(Bytes& bytes, Input more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

inline Bytes copy_of(Input input) { return {input.begin(), input.end()}; }

// The counterpart of take.
template <typename Record>
Bytes input_of(const Record& record, Input rest) {
    Bytes bytes = copy_of(bytes_in(record));
    append(bytes, rest);
    return bytes;
}

// Any number chooses an entry.
template <typename Entry, size_t Size>
const Entry& pick(const Entry (&table)[Size], uint32_t number) {
    return table[number % Size];
}
