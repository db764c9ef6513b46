// A new game puts the hero on the start cell with the difficulty's values.
#include <gtest/gtest.h>

#include "tgame.h"
#include "win1251_literal.h"

TEST(NewGame, HeroStartsOnTheStartCell)
{
    static Tgame game;
    game.new_game(1);
    game.update_titles();
    EXPECT_EQ(game.hero.health, 100);
    EXPECT_EQ(game.hero.title, "Барыга"_w);
    EXPECT_EQ(game.place_map[2][3][1], 1);
    EXPECT_EQ(game.place_map[-5][300][7], 0);
}
