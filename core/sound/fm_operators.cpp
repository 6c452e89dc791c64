/*
 * Computes one channel's samples for a block and adds them to the mix. The algorithm and the
 * number of sides are picked once per block from a table of specialised loops. Each loop loads the
 * channel's state into a Voice, computes operator 1 with its feedback, lets connect combine the
 * operators for every sample, and stores the state back so that the next block carries on without
 * a break. The gains must already be filled in for these samples.
 */
#include "core/sound/fm_operators.h"

namespace {

// What a channel carries from sample to sample, held in registers through a block.
struct Voice {
    uint32_t phase[kFmOperators];
    int32_t op1_newer;
    int32_t op1_older;
    int32_t memory;
};

// The chip computes the operators in the order 1, 3, 2, 4, so what operator 2 gives operator 3 waits a
// sample in the memory. Operator 1 is always heard a sample late.
template <int Algorithm>
int32_t connect(Voice& voice, const fm_block_gains& gains, int at) {
    const auto op = [&](int index, int32_t modulation = 0) {
        return fm_output(gains[index][at], voice.phase[index], modulation);
    };
    // The caller has already shifted the history, so op1_older is the output of the sample before
    // this one.
    const int32_t op1 = voice.op1_older;
    // Read before the branches below overwrite it with the value for the next sample.
    const int32_t memory = voice.memory;

    if constexpr (Algorithm == 0) {
        voice.memory = op(kFmOp2, op1);
        return op(kFmOp4, op(kFmOp3, memory));
    } else if constexpr (Algorithm == 1) {
        voice.memory = op1 + op(kFmOp2);
        return op(kFmOp4, op(kFmOp3, memory));
    } else if constexpr (Algorithm == 2) {
        voice.memory = op(kFmOp2);
        return op(kFmOp4, op1 + op(kFmOp3, memory));
    } else if constexpr (Algorithm == 3) {
        voice.memory = op(kFmOp2, op1);
        return op(kFmOp4, memory + op(kFmOp3));
    } else if constexpr (Algorithm == 4) {
        return op(kFmOp2, op1) + op(kFmOp4, op(kFmOp3));
    } else if constexpr (Algorithm == 5) {
        // op1 is already a sample late, so it reaches operator 3 two samples late.
        voice.memory = op1;
        return op(kFmOp3, memory) + op(kFmOp2, op1) + op(kFmOp4, op1);
    } else if constexpr (Algorithm == 6) {
        return op(kFmOp2, op1) + op(kFmOp3) + op(kFmOp4);
    } else {
        return op1 + op(kFmOp2) + op(kFmOp3) + op(kFmOp4);
    }
}

template <int Algorithm, bool BothSides>
[[gnu::flatten]] bool run(fm_channel& channel, const fm_phase_steps& steps, const fm_block_gains& gains,
                          int samples, int32_t* out, int stride) {
    auto& op = channel.op;
    Voice voice{{op[0].phase, op[1].phase, op[2].phase, op[3].phase},
                channel.op1_history[0],
                channel.op1_history[1],
                channel.memory};
    // A local copy, because writes through `out` could otherwise alias the steps and force a
    // reload for each sample.
    const fm_phase_steps step = {steps[0], steps[1], steps[2], steps[3]};
    const int32_t feedback_gain = channel.feedback_gain;

    int32_t heard = 0;
    for (int at = 0; at < samples; ++at, out += stride) {
        // Feedback takes the sum of the last two outputs, so it must be worked out before the
        // history shifts.
        const int32_t feedback = (voice.op1_newer + voice.op1_older) * feedback_gain;
        voice.op1_older = voice.op1_newer;
        voice.op1_newer = fm_output(gains[kFmOp1][at], voice.phase[kFmOp1] + feedback);

        const int32_t sample = connect<Algorithm>(voice, gains, at);
        // Gathers the bits of all samples; unlike in a sum, positive and negative ones cannot
        // cancel to 0.
        heard |= sample;
        out[0] += sample;
        if constexpr (BothSides) out[1] += sample;

#pragma GCC unroll kFmOperators
        for (int i = 0; i < kFmOperators; ++i) voice.phase[i] += step[i];
    }

#pragma GCC unroll kFmOperators
    for (int i = 0; i < kFmOperators; ++i) op[i].phase = voice.phase[i];
    channel.op1_history[0] = voice.op1_newer;
    channel.op1_history[1] = voice.op1_older;
    channel.memory = voice.memory;
    return heard != 0;
}

// Indexed by channel.algorithm, a three-bit field, so the order must match connect's numbering.
template <bool BothSides>
constexpr decltype(&run<0, BothSides>) kAlgorithms[] = {
    run<0, BothSides>, run<1, BothSides>, run<2, BothSides>, run<3, BothSides>,
    run<4, BothSides>, run<5, BothSides>, run<6, BothSides>, run<7, BothSides>,
};

}  // namespace

bool fm_run_operators(fm_channel& channel, const fm_phase_steps& steps, const fm_block_gains& gains,
                      int samples, fm_destination destination) {
    const auto algorithm =
        (destination.both_sides ? kAlgorithms<true> : kAlgorithms<false>)[channel.algorithm];
    return algorithm(channel, steps, gains, samples, destination.first, destination.stride);
}
