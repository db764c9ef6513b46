// random(n): scripted draws for tests, the range of its values, and seeding.
#include <QTest>
#include <vector>

#include "random.h"
#include "test_main.h"

class RandomTest : public QObject {
    Q_OBJECT

private slots:
    // Scripted raw values are taken in order, modulo n; a non-positive n gives 0 and still uses a value up.
    void scripted_draws_data()
    {
        QTest::addColumn<std::vector<std::int32_t>>("raw");
        QTest::addColumn<std::vector<int>>("n");
        QTest::addColumn<std::vector<int>>("drawn");

        QTest::newRow("modulo") << std::vector<std::int32_t>{0, 7, 13, 2147483647}
                                << std::vector<int>{5, 5, 100, 10} << std::vector<int>{0, 2, 13, 7};
        QTest::newRow("n of 1 and 0") << std::vector<std::int32_t>{99, 99, 4} << std::vector<int>{1, 0, 3}
                                      << std::vector<int>{0, 0, 1};
    }

    void scripted_draws()
    {
        QFETCH(std::vector<std::int32_t>, raw);
        QFETCH(std::vector<int>, n);
        QFETCH(std::vector<int>, drawn);

        platform::script_random(raw);
        const std::int64_t before = platform::random_draws();
        std::vector<int> got;
        for (int each : n)
            got.push_back(platform::random(each));
        QCOMPARE(got, drawn);
        QCOMPARE(platform::random_draws() - before, static_cast<std::int64_t>(n.size()));
    }

    // After the script the generator goes on; the same seed gives the same values, all within 0..n-1.
    void seeded_generator()
    {
        auto draw = [](std::uint32_t seed) {
            platform::seed_random(seed);
            std::vector<int> values;
            for (int i = 0; i < 1000; ++i)
                values.push_back(platform::random(7));
            return values;
        };
        const std::vector<int> first = draw(20070219);
        QCOMPARE(draw(20070219), first);
        QVERIFY(draw(1) != first);
        for (int value : first)
            QVERIFY(value >= 0 && value < 7);
        QVERIFY(std::count(first.begin(), first.end(), 0) > 0 && std::count(first.begin(), first.end(), 6) > 0);
    }
};

BRUSVEL_TEST_MAIN(RandomTest)
#include "random_test.moc"
