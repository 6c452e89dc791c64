/*
 * Moves a crowd of actors about and fills spare time with varied CPU work. After world_init,
 * world_move steps every actor by its speed, while each world_think serves one actor: its temper
 * adjusts it, then come a few sorting steps and one chore. The chores feed each other through
 * shared state: unpack starts from `score` and fills `unpacked`, and check_level folds those words
 * back into `score`.
 */
#include "demo/busy/world.h"

#include "demo/common/arithmetic.h"
#include "demo/common/random.h"
#include "demo/common/sine.h"
#include "demo/common/system.h"
#include "demo/common/vdp.h"

enum {
    kRightEdge = (kScreenWidth - kActorSize) << kSubpixelBits,
    kBottomEdge = (kScreenHeight - kActorSize) << kSubpixelBits,
    kReach = kActorSize << kSubpixelBits,
    kTopSpeed = 40,
    kFullHealth = 1000,
};

Actor actors[kActors];

static uint16_t seed = 1;
static uint16_t turn;  // the actor that thinks next
static uint32_t score;
// Holds every actor's index once; rank only swaps neighbours, so that stays true.
static uint16_t ranking[kActors];
static uint16_t unpacked[128];

void world_init(void) {
    for (uint16_t i = 0; i < kActors; ++i) {
        // The remainders lie below the edges, so every actor starts within bounds. The `| 1` keeps
        // both speeds from being 0, and `target` starts as 0.
        actors[i] = (Actor){
            .x = divide(random_next(&seed), kRightEdge).remainder,
            .y = divide(random_next(&seed), kBottomEdge).remainder,
            .speed_x = sine(i * 13) >> 2 | 1,
            .speed_y = cosine(i * 13) >> 2 | 1,
            .temper = i & 3,
            .health = kFullHealth,
        };
        ranking[i] = i;
    }
}

static inline void bounce(int16_t* position, int16_t* speed, uint16_t edge) {
    // Unsigned, so one comparison catches both edges. Position 5 with speed -9 gives 65532, beyond
    // any edge: the speed turns to 9 and the position stays 5 until the next move.
    const uint16_t next = *position + *speed;
    if (next > edge) {
        *speed = -*speed;
    } else {
        *position = next;
    }
}

void world_move(void) {
    for (Actor* actor = actors; actor != actors + kActors; ++actor) {
        bounce(&actor->x, &actor->speed_x, kRightEdge);
        bounce(&actor->y, &actor->speed_y, kBottomEdge);
    }
}

static inline int16_t magnitude(int16_t value) { return value < 0 ? -value : value; }

// Never 0, so that nobody comes to rest.
static int16_t limited(int16_t speed) {
    if (speed > kTopSpeed) return kTopSpeed;
    // The `| 1` raises an even speed by one: 0 gives 1 and -4 gives -3.
    return speed < -kTopSpeed ? -kTopSpeed : speed | 1;
}

static void chase(Actor* actor) {
    // The actor that collide last noted, or actor 0 before any collision.
    const Actor* prey = &actors[actor->target];
    actor->speed_x = limited(actor->speed_x + (prey->x > actor->x ? 2 : -2));
}

static void circle(Actor* actor) {
    // A sine of 64 gives 64 * 40 >> 7 = 20, which limited makes 21.
    actor->speed_x = limited(multiply(sine(actor->pose * 8), kTopSpeed) >> 7);
    actor->speed_y = limited(multiply(cosine(actor->pose * 8), kTopSpeed) >> 7);
}

static void wander(Actor* actor) { actor->speed_y = limited(actor->speed_y + (random_next(&seed) & 7) - 4); }

// Closes a third of the gap: 700 becomes 800. Health never exceeds kFullHealth, so the difference
// is not negative.
static void recover(Actor* actor) { actor->health += divide(kFullHealth - actor->health, 3).quotient; }

static void behave(Actor* actor) {
    static void (*const kTempers[])(Actor*) = {chase, circle, wander, recover};
    kTempers[actor->temper](actor);
    ++actor->pose;
}

static void collide(Actor* actor) {
    const int16_t x = actor->x, y = actor->y;
    const Actor* other = actors;
    for (uint16_t i = 0; i < kActors; ++i, ++other) {
        if (magnitude(other->x - x) >= kReach || magnitude(other->y - y) >= kReach || other == actor)
            continue;
        // A later overlap replaces an earlier one, so the highest index stays as the target.
        actor->target = i;
        actor->health = actor->health > 10 ? actor->health - 10 : kFullHealth;
        score += other->health;
    }
}

// A few steps of a bubble sort by height on the screen.
static void rank(Actor* actor) {
    // Starts at 63 at most, so eight steps look no further than ranking[71].
    uint16_t* place = &ranking[actor->pose & 63];
    for (uint16_t steps = 8; steps; --steps, ++place) {
        const uint16_t upper = place[0], lower = place[1];
        if (actors[upper].y <= actors[lower].y) continue;
        place[0] = lower;
        place[1] = upper;
    }
}

// Takes a table in the ROM for packed level data: each pair of bits says how the next word comes about.
static void unpack(Actor* actor) {
    const uint8_t* packed = (const uint8_t*)kSine + (actor->pose & 127);
    uint16_t word = score;
    // The end is tested after every four words, so the length of `unpacked` must be a multiple of
    // four.
    for (uint16_t* to = unpacked; to != unpacked + COUNT(unpacked);) {
        uint8_t codes = *packed++;
        for (uint16_t left = 4; left; --left, codes >>= 2) {
            // Bit 0 adds a byte from the table, then bit 1 chooses between a flip and a step. From
            // word 10, code 1 with byte 5 gives 16.
            if (codes & 1) word += *packed++;
            word = codes & 2 ? word ^ kFlipX : word + 1;
            *to++ = word;
        }
    }
}

static void check_level(Actor* actor) {
    uint16_t sum = actor->health, parity = 0;
    for (const uint16_t* word = unpacked; word != unpacked + COUNT(unpacked); ++word) {
        // Doubles the sum and adds the word's low 11 bits: 1000 and 0x0803 give 2003. That makes
        // `parity` odd, so the sum goes on as 2004.
        sum += sum + (*word & 0x7ff);
        parity ^= sum;
        if (parity & 1) ++sum;
    }
    score += parity;
}

void world_think(void) {
    static void (*const kChores[])(Actor*) = {collide, check_level, unpack, check_level};
    Actor* const actor = &actors[turn];
    behave(actor);
    rank(actor);
    // behave has just raised the pose, so an actor meets a different chore on its next turn.
    kChores[(turn + actor->pose) % COUNT(kChores)](actor);
    if (++turn == kActors) turn = 0;
}
