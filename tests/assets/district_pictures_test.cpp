// The district maps against the engine's grids, cell by cell.
#include <gtest/gtest.h>

#include <map>

#include "picture_checks.h"
#include "world_data.h"

namespace {

using picture_checks::Look;

struct DistrictPicture {
    const char* file;
    const world::DistrictPicture* grid;
    int scale;
    const world::Cell* link_end;  // where the link road leaves the picture
};

void PrintTo(const DistrictPicture& d, std::ostream* os)
{
    *os << d.file;
}

const DistrictPicture district_pictures[] = {
    {"district1.jpg", &world::district1, 1, &world::link_in_district1},
    {"district1@2x.jpg", &world::district1, 2, &world::link_in_district1},
    {"district2.jpg", &world::district2, 1, &world::link_in_district2},
    {"district2@2x.jpg", &world::district2, 2, &world::link_in_district2},
};

constexpr int cell_w = world::cell_width, cell_h = world::cell_height;

Look expected_look(char cell)
{
    switch (world::place_type(cell)) {
    case road: return Look::asphalt;
    case alley: return Look::green;
    default: return Look::red_brick;
    }
}

class DistrictPictureTest : public testing::TestWithParam<DistrictPicture> {
protected:
    void SetUp() override
    {
        image = picture_checks::resource_image(QString::fromLatin1(GetParam().file));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(860, 440) * GetParam().scale);
    }

    QRgb pixel(qreal x, qreal y) const
    {
        const int s = GetParam().scale;
        return image.pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    }

    QImage image;
};

// Every cell shows what its grid cell holds: roads asphalt, alleys green, no-way cells red brick;
// judged on a 7 x 5 lattice of pixels inside the cell, of which most must have that look.
TEST_P(DistrictPictureTest, EveryCellLooksLikeItsPlaceType)
{
    const world::DistrictPicture& grid = *GetParam().grid;
    for (int y = 1; y <= PlaceMap::rows; ++y) {
        for (int x = 1; x <= PlaceMap::columns; ++x) {
            const char cell = grid[y - 1][x - 1];
            const Look want = expected_look(cell);
            std::map<Look, int> seen;
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 5; ++j)
                    ++seen[picture_checks::look_of(
                        pixel(cell_w * (x - 1) + 10 + i * 11, cell_h * (y - 1) + 9 + j * 9.25))];
            const int samples = 35;
            EXPECT_GE(seen[want] * 10, samples * 6)
                << "cell (" << x << ", " << y << ") '" << cell << "' should look like " << picture_checks::look_name(want)
                << ": asphalt " << seen[Look::asphalt] << ", green " << seen[Look::green] << ", red brick "
                << seen[Look::red_brick] << ", other " << seen[Look::other] << " of " << samples;
        }
    }
}

// Only the road of the link row runs off the picture, at the link's edge; every other road
// cell on the picture's border ends at a pavement before the edge.
TEST_P(DistrictPictureTest, OnlyTheLinkRoadRunsOffTheEdge)
{
    const world::DistrictPicture& grid = *GetParam().grid;
    const int right = cell_w * PlaceMap::columns;
    const int bottom = cell_h * PlaceMap::rows;
    int border_roads = 0;
    for (int y = 1; y <= PlaceMap::rows; ++y) {
        for (int x = 1; x <= PlaceMap::columns; ++x) {
            if (world::place_type(grid[y - 1][x - 1]) != road)
                continue;
            // Samples just inside the edge, off the centre line.
            const qreal mid_x = cell_w * (x - 0.5) + 12, mid_y = cell_h * (y - 0.5) + 10;
            const bool link_end = x == GetParam().link_end->x && y == GetParam().link_end->y;
            const struct {
                bool on_edge;
                qreal px, py;
                bool runs_off;
            } edges[] = {
                {x == 1, 0.5, mid_y, link_end},
                {x == PlaceMap::columns, right - 0.5, mid_y, link_end},
                {y == 1, mid_x, 0.5, false},
                {y == PlaceMap::rows, mid_x, bottom - 0.5, false},
            };
            for (const auto& e : edges) {
                if (!e.on_edge)
                    continue;
                ++border_roads;
                EXPECT_EQ(picture_checks::look_of(pixel(e.px, e.py)) == Look::asphalt, e.runs_off)
                    << "road cell (" << x << ", " << y << ") at the edge pixel (" << e.px << ", " << e.py << ")";
            }
        }
    }
    EXPECT_GT(border_roads, 1);
}

INSTANTIATE_TEST_SUITE_P(Districts, DistrictPictureTest, testing::ValuesIn(district_pictures),
                         [](const testing::TestParamInfo<DistrictPicture>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             if (auto at = name.find('@'); at != std::string::npos)
                                 name.replace(at, 1, "_");
                             return name;
                         });

} // namespace
