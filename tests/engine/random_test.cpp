// random(n): scripted draws for tests, the range of its values, and seeding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "random.h"

namespace {

struct ScriptedDraws {
    const char* name;
    std::vector<std::int32_t> raw;
    std::vector<int> n;
    std::vector<int> drawn;
};

const ScriptedDraws scripted_draws[] = {
    {"modulo", {0, 7, 13, 2147483647}, {5, 5, 100, 10}, {0, 2, 13, 7}},
    {"n_of_1_and_0", {99, 99, 4}, {1, 0, 3}, {0, 0, 1}},
};

class RandomScript : public testing::TestWithParam<ScriptedDraws> {};

TEST_P(RandomScript, TakesTheScriptedValuesInOrder)
{
    // Scripted raw values are taken in order, modulo n; a non-positive n gives 0 and still uses a value up.
    const ScriptedDraws& draws = GetParam();
    rules::script_random(draws.raw);
    const std::int64_t before = rules::random_draws();
    std::vector<int> got;
    for (int each : draws.n)
        got.push_back(rules::random(each));
    EXPECT_EQ(got, draws.drawn);
    EXPECT_EQ(rules::random_draws() - before, static_cast<std::int64_t>(draws.n.size()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, RandomScript, testing::ValuesIn(scripted_draws),
                         [](const testing::TestParamInfo<ScriptedDraws>& info) { return info.param.name; });

TEST(Random, SeededGeneratorRepeatsItselfWithinRange)
{
    // After the script the generator goes on; the same seed gives the same values, all within 0..n-1.
    auto draw = [](std::uint32_t seed) {
        rules::seed_random(seed);
        std::vector<int> values;
        for (int i = 0; i < 1000; ++i)
            values.push_back(rules::random(7));
        return values;
    };
    const std::vector<int> first = draw(20070219);
    EXPECT_EQ(draw(20070219), first);
    EXPECT_NE(draw(1), first);
    for (int value : first)
        EXPECT_TRUE(value >= 0 && value < 7) << value;
    EXPECT_GT(std::count(first.begin(), first.end(), 0), 0);
    EXPECT_GT(std::count(first.begin(), first.end(), 6), 0);
}

} // namespace
