/*
 * Hands out chance from one generator shared by the whole program and created on first use: queued
 * script values go first, then the Mersenne Twister's.
 */
#include "random.h"

#include <ctime>
#include <deque>
#include <random>

namespace rules {
namespace {

struct Generator {
    std::mt19937 engine{0};
    std::deque<std::int32_t> script;
    std::int64_t draws = 0;

    std::int32_t next()
    {
        ++draws;
        if (!script.empty()) {
            const std::int32_t value = script.front();
            script.pop_front();
            return value;
        }
        // Dropping one of the 32 bits keeps the value non-negative as an int32_t, so `value % n`
        // in random() is never negative.
        return static_cast<std::int32_t>(engine() >> 1);  // 0..2147483647
    }
};

Generator& generator()
{
    static Generator instance;
    return instance;
}

} // namespace

int random(int n)
{
    const std::int32_t value = generator().next();
    return n > 0 ? value % n : 0;
}

void randomize_from_clock()
{
    seed_random(static_cast<std::uint32_t>(std::time(nullptr)));
}

// Queued script values and the draw count survive a new seed.
void seed_random(std::uint32_t seed)
{
    generator().engine.seed(seed);
}

void script_random(std::vector<std::int32_t> raw_values)
{
    generator().script.assign(raw_values.begin(), raw_values.end());
}

std::int64_t random_draws()
{
    return generator().draws;
}

} // namespace rules
