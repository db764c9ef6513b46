// The pseudo-random generator behind random(n), the one source of chance in the rules.
#pragma once

#include <cstdint>
#include <vector>

namespace rules {

// The next value of the generator (0..2147483647) taken modulo n, so 0 <= result < n.
// n <= 0 gives 0 and still uses up a value.
int random(int n);

// Seeds the generator with the current calendar time in seconds; the game screen does this once.
void randomize_from_clock();
void seed_random(std::uint32_t seed);

// For tests: the next draws take these raw generator values, in order, before the
// generator itself is used again. Each value must lie in 0..2147483647.
void script_random(std::vector<std::int32_t> raw_values);
// Values handed out by random() since the program started.
std::int64_t random_draws();

} // namespace rules
