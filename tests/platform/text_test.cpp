// Windows-1251 text: what converts both ways, and what becomes '?'.
#include <QTest>

#include "test_main.h"
#include "text.h"

class TextTest : public QObject {
    Q_OBJECT

private slots:
    // Every character Windows-1251 holds converts to its one byte and back; others become one '?' each,
    // a character outside the basic plane (two UTF-16 units) included.
    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("round_trip");

        QTest::newRow("empty") << "" << QByteArray() << true;
        QTest::newRow("ASCII") << "Vasya 123 'x' \"y\"" << QByteArray("Vasya 123 'x' \"y\"") << true;
        QTest::newRow("Russian") << "Аа Яя Ёё" << QByteArray("\xC0\xE0 \xDF\xFF \xA8\xB8") << true;
        QTest::newRow("signs") << "№ € « » —" << QByteArray("\xB9 \x88 \xAB \xBB \x97") << true;
        QTest::newRow("Ukrainian and Serbian letters") << "Іїєґ Ђђ" << QByteArray("\xB2\xBF\xBA\xB4 \x80\x90") << true;
        QTest::newRow("Chinese") << "日本" << QByteArray("??") << false;
        QTest::newRow("emoji is one character") << "a\U0001F600b" << QByteArray("a?b") << false;
        QTest::newRow("Latin with accents") << "é ñ" << QByteArray("? ?") << false;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << false;
    }

    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, round_trip);

        const std::string encoded = platform::to_win1251(text);
        QCOMPARE(QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())), bytes);
        QCOMPARE(platform::fits_win1251(text), round_trip);
        if (round_trip) {
            QCOMPARE(platform::from_win1251(encoded), text);
            QCOMPARE(platform::win1251_safe(text), text);
        } else {
            QCOMPARE(platform::win1251_safe(text), QString::fromLatin1(bytes));
        }
    }

    // Every byte read back from the game's texts turns into one character that converts back to the
    // same byte; 0x98, the one byte without a character, reads as the replacement character.
    void every_byte_round_trips()
    {
        constexpr int byte_without_character = 0x98;
        for (int value = 0; value < 256; ++value) {
            const std::string byte(1, static_cast<char>(value));
            const QString character = platform::from_win1251(byte);
            QCOMPARE(character.size(), 1);
            if (value == byte_without_character)
                QCOMPARE(character, QString(QChar::ReplacementCharacter));
            else
                QCOMPARE(platform::to_win1251(character), byte);
        }
    }
};

BRUSVEL_TEST_MAIN(TextTest)
#include "text_test.moc"
