// The main menu, the defeat screen and the results screen against their layout tables.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "credits.h"
#include "look.h"
#include "lose.h"
#include "main_menu.h"
#include "test_main.h"
#include "win.h"

namespace {

QWidget* screen_named(const QString& screen)
{
    if (screen == QLatin1String("menu"))
        return MainMenuFORM;
    if (screen == QLatin1String("defeat"))
        return lose_form;
    return Win_Form;
}

QString caption_of(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

QString style_of(const QFont& font)
{
    return QString(font.bold() ? "b" : "") + (font.italic() ? "i" : "") + (font.underline() ? "u" : "");
}

const QString sans = QStringLiteral("Liberation Sans");  // what "MS Sans Serif" becomes
const QString times = QStringLiteral("Times New Roman");

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MainMenuFORM = new TMainMenuFORM(nullptr);
        lose_form = new Tlose_form(nullptr);
        Win_Form = new TWin_Form(nullptr);
    }

    void cleanupTestCase()
    {
        delete Win_Form;
        delete lose_form;
        delete MainMenuFORM;
    }

    // Each window has its caption, client size, fixed border, background and form font.
    void windows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<QColor>("background");

        QTest::newRow("menu") << "menu" << "Брусвель - Главное меню" << QSize(1002, 409) << false
                              << platform::colours::button_face();
        // The borderless defeat screen's caption is never drawn, but a taskbar shows it.
        QTest::newRow("defeat") << "defeat" << "Брусвель" << QSize(862, 606) << true << QColor(0, 0, 0);
        QTest::newRow("results") << "results" << "КОНЕЦ ИГРЫ" << QSize(862, 596) << false
                                 << platform::colours::highlight();
    }

    void windows()
    {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(bool, borderless);
        QFETCH(QColor, background);

        QWidget* window = screen_named(screen);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), client);
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
        QCOMPARE(window->windowFlags().testFlag(Qt::FramelessWindowHint), borderless);
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->palette().color(QPalette::Window), background);
        QCOMPARE(window->font().family(), sans);
        QCOMPARE(window->font().pixelSize(), 11);
    }

    // Every control sits in its parent at its place, with its caption, font and colour, enabled and visible.
    void controls_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");  // empty: the window itself
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("fixed_size");  // false: sized to its text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("colour");  // invalid: the system's window-text colour

        const QColor system;
        const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 128, 0);
        const QString site = QStringLiteral("Сайт: ") + QString::fromUtf8(site_address);
        const bool fixed = true, automatic = false;
        auto row = [](const char* screen, const char* control) -> QTestData& {
            return QTest::addRow("%s %s", screen, control) << QString(screen) << QString(control);
        };

        row("menu", "Image1") << "" << QRect(0, 0, 496, 410) << fixed << "" << sans << 11 << "" << system;
        row("menu", "Label1") << "" << QRect(560, 8, 386, 36) << fixed << "БРУСВЕЛЬ" << times << 32 << "b" << system;
        row("menu", "GroupBox1") << "" << QRect(504, 56, 233, 97) << fixed << "Информация" << sans << 11 << "" << system;
        row("menu", "Label2") << "GroupBox1" << QRect(15, 16, 58, 13) << automatic << "Версия: 1.0" << sans << 11 << ""
                              << system;
        row("menu", "Label3") << "GroupBox1" << QRect(13, 32, 132, 13) << automatic << "Автор: Брыщев Тимрон" << sans
                              << 11 << "" << system;
        row("menu", "Label6") << "GroupBox1" << QRect(11, 50, 174, 15) << automatic << site << times << 13 << "iu"
                              << blue;
        row("menu", "Label4") << "GroupBox1" << QRect(9, 72, 120, 13) << automatic << "Дата выпуска: 19.02.07" << sans
                              << 11 << "" << system;
        row("menu", "GroupBox2") << "" << QRect(504, 160, 369, 81) << fixed << "Игра" << sans << 11 << "" << system;
        row("menu", "Label7") << "GroupBox2" << QRect(8, 24, 92, 13) << automatic << "Введите свое имя" << sans << 11
                              << "" << system;
        row("menu", "Label8") << "GroupBox2" << QRect(152, 24, 90, 13) << automatic << "Введите свой ник" << sans << 11
                              << "" << system;
        row("menu", "Edit1") << "GroupBox2" << QRect(8, 48, 121, 21) << fixed << "" << sans << 11 << "" << system;
        row("menu", "Edit2") << "GroupBox2" << QRect(152, 48, 121, 21) << fixed << "" << sans << 11 << "" << system;
        row("menu", "Button1") << "GroupBox2" << QRect(280, 48, 81, 25) << fixed << "НАЧАТЬ ИГРУ!" << sans << 11 << ""
                               << system;
        row("menu", "BitBtn2") << "" << QRect(744, 128, 105, 25) << fixed << "Выйти из игры" << sans << 11 << ""
                               << system;
        row("menu", "Label5") << "" << QRect(504, 368, 468, 26) << fixed << credits_banner() << sans << 11 << ""
                              << system;

        row("defeat", "Label1") << "" << QRect(248, 72, 267, 54) << automatic << "Вы погибли!" << times << 48 << "bi"
                                << red;
        row("defeat", "Label2") << "" << QRect(16, 216, 833, 108) << automatic << "ИГРА ОКОНЧЕНА" << times << 96 << "bi"
                                << red;
        row("defeat", "Label3") << "" << QRect(160, 408, 519, 43) << automatic << "Нажмите ESCAPE для выхода" << times
                                << 37 << "bi" << red;
        row("defeat", "Label5") << "" << QRect(0, 525, 862, 81) << fixed << credits_banner() << times << 24 << ""
                                << red;

        row("results", "Label1") << "" << QRect(296, 24, 260, 42) << automatic << "КОНЕЦ ИГРЫ" << times << 37 << "b"
                                 << green;
        row("results", "Label2") << "" << QRect(232, 64, 408, 19) << automatic
                                 << "Поздравляю! Вы закончили игру \"Брусвель\"!" << times << 16 << "bu" << green;
        row("results", "BitBtn1") << "" << QRect(8, 88, 113, 25) << fixed << "Сохранить отчет" << sans << 11 << ""
                                  << system;
        row("results", "BitBtn2") << "" << QRect(752, 88, 105, 25) << fixed << "Выйти из игры" << sans << 11 << ""
                                  << system;
        row("results", "Memo1") << "" << QRect(0, 112, 865, 457) << fixed << "" << sans << 11 << "" << system;
        row("results", "Label5") << "" << QRect(0, 570, 862, 26) << fixed << credits_banner() << sans << 11 << ""
                                 << system;
    }

    void controls()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(bool, fixed_size);
        QFETCH(QString, caption);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(QString, style);
        QFETCH(QColor, colour);

        QWidget* window = screen_named(screen);
        const QList<QWidget*> found = window->findChildren<QWidget*>(control);
        QCOMPARE(found.size(), 1);
        QWidget* widget = found.front();

        QWidget* expected_parent = parent.isEmpty() ? window : window->findChild<QWidget*>(parent);
        QCOMPARE(widget->parentWidget(), expected_parent);
        QCOMPARE(widget->pos(), place.topLeft());
        if (fixed_size)
            QCOMPARE(widget->size(), place.size());
        else
            QCOMPARE(widget->size(), widget->sizeHint());  // sized to its text in our fonts
        QCOMPARE(caption_of(widget), caption);
        QVERIFY(widget->isEnabled());
        QVERIFY(widget->isVisibleTo(window));

        QCOMPARE(widget->font().family(), face);
        QCOMPARE(widget->font().pixelSize(), pixels);
        QCOMPARE(style_of(widget->font()), style);
        const QColor text = colour.isValid() ? colour : platform::colours::window_text();
        QCOMPARE(widget->palette().color(QPalette::WindowText), text);
    }

    // Every caption is drawn whole inside its control in the fonts we have.
    void captions_fit_data() { controls_data(); }

    void captions_fit()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QWidget* widget = screen_named(screen)->findChild<QWidget*>(control);

        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(QStringLiteral("needs %1 px").arg(label->heightForWidth(label->width()))));
            else
                QVERIFY(label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + icon;
            QVERIFY2(needed <= inside.width(), qPrintable(QStringLiteral("needs %1 of %2 px").arg(needed).arg(inside.width())));
            QVERIFY(button->fontMetrics().height() <= inside.height());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            QVERIFY(box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width());
        }
    }

    // "Times New Roman" must come out as its metric twin, or the captions above would not fit as measured.
    void fonts_resolve_to_metric_twins()
    {
        QCOMPARE(QFontInfo(platform::make_font(times, 13)).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(QFontInfo(platform::make_font(QStringLiteral("MS Sans Serif"), 11)).family(), sans);
    }

    // Buttons carry their glyphs, and the title picture is the whole 496 × 410 picture.
    void pictures()
    {
        QVERIFY(!MainMenuFORM->BitBtn2->icon().isNull());
        QVERIFY(!Win_Form->BitBtn1->icon().isNull());
        QVERIFY(!Win_Form->BitBtn2->icon().isNull());
        QCOMPARE(MainMenuFORM->BitBtn2->iconSize(), QSize(16, 16));
        QCOMPARE(MainMenuFORM->Image1->picture().deviceIndependentSize().toSize(), QSize(496, 410));
    }

    // The report memo wraps long lines and scrolls only up and down; Tab leaves it rather than typing a tab.
    void memo_settings()
    {
        platform::Memo* memo = Win_Form->Memo1;
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!memo->isReadOnly());
        QVERIFY(memo->tabChangesFocus());
        QVERIFY(memo->toPlainText().isEmpty());
    }

    // The save dialog proposes "Брусвель.txt" under "*.txt" with its title.
    void save_dialog()
    {
        QCOMPARE(Win_Form->SaveDialog1.file_name, QStringLiteral("Брусвель.txt"));
        QCOMPARE(Win_Form->SaveDialog1.filter, QStringLiteral("*.txt"));
        QCOMPARE(Win_Form->SaveDialog1.title, QStringLiteral("Сохранить отчет игры"));
    }

    // Screen readers get a name for the controls whose caption does not say what they are.
    void accessible_names()
    {
        QVERIFY(!MainMenuFORM->Edit1->accessibleName().isEmpty());
        QVERIFY(!MainMenuFORM->Edit2->accessibleName().isEmpty());
        QVERIFY(!MainMenuFORM->Image1->accessibleName().isEmpty());
        QVERIFY(!MainMenuFORM->Label6->accessibleDescription().isEmpty());
        QVERIFY(!Win_Form->Memo1->accessibleName().isEmpty());
        QVERIFY(!lose_form->accessibleName().isEmpty());
        QCOMPARE(MainMenuFORM->Label6->cursor().shape(), Qt::PointingHandCursor);
    }
};

BRUSVEL_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
