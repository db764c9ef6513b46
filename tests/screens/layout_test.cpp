// The main menu, the defeat screen and the results screen against their layout tables, and what
// no table states: captions that fit, the windows, pictures, the memo and the save dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "layout_checks.h"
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
                              << QApplication::palette().color(QPalette::Button);
        // The borderless defeat screen's caption is never drawn, but a taskbar shows it.
        QTest::newRow("defeat") << "defeat" << "Брусвель" << QSize(862, 606) << true << QColor(0, 0, 0);
        QTest::newRow("results") << "results" << "КОНЕЦ ИГРЫ" << QSize(862, 596) << false
                                 << QApplication::palette().color(QPalette::Highlight);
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
        QCOMPARE(window->font(), platform::sans_serif_font(11));  // the screens' own, not the dialogs'
    }

    // Every control is built as its screen's layout table has it: of its kind, in its parent at its
    // place, with its caption, font, colour, state, picture, what a screen reader says, tooltip and key.
    void controls_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("row");
        auto add = [](const char* screen, auto layout) {
            for (std::size_t i = 0; i < layout.size(); ++i)
                QTest::addRow("%s %s", screen, layout[i].name) << QString(screen) << static_cast<int>(i);
        };
        add("menu", TMainMenuFORM::layout());
        add("defeat", Tlose_form::layout());
        add("results", TWin_Form::layout());
    }

    void controls()
    {
        QFETCH(QString, screen);
        QFETCH(int, row);
        const auto index = static_cast<std::size_t>(row);
        if (screen == QLatin1String("menu"))
            layout_checks::check(*MainMenuFORM, TMainMenuFORM::layout()[index]);
        else if (screen == QLatin1String("defeat"))
            layout_checks::check(*lose_form, Tlose_form::layout()[index]);
        else
            layout_checks::check(*Win_Form, TWin_Form::layout()[index]);
    }

    // The menu's site line shows the address of the maker's web page, a setting of the build.
    void site_line()
    {
        QCOMPARE(MainMenuFORM->Label6->text(), QStringLiteral("Сайт: ") + QString::fromUtf8(site_address));
    }

    // Every caption is drawn whole inside its control in the fonts we have.
    void captions_fit_data() { controls_data(); }

    void captions_fit()
    {
        QFETCH(QString, screen);
        const QString control = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 1);
        QWidget* widget = screen_named(screen)->findChild<QWidget*>(control);
        QVERIFY(widget);

        auto* label = qobject_cast<QLabel*>(widget);
        if ((label && !label->text().isEmpty()) || dynamic_cast<platform::LinkLabel*>(widget)) {
            QVERIFY(widget->parentWidget()->rect().contains(widget->geometry()));
            if (label && label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(QStringLiteral("needs %1 px").arg(label->heightForWidth(label->width()))));
            else
                QVERIFY(widget->sizeHint().width() <= widget->width() && widget->sizeHint().height() <= widget->height());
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

    // The screens' texts keep the screens' font also where Qt draws them in windows of its own (a
    // tooltip, a text box's menu); Qt's dialogs and boxes take fallback faces, for file names in any script.
    void popups_keep_the_screens_font()
    {
        const std::unique_ptr<QMenu> menu(MainMenuFORM->Edit1->createStandardContextMenu());
        menu->ensurePolished();  // as showing it does
        QCOMPARE(menu->font(), platform::sans_serif_font(11));
        QToolTip::showText(QPoint(0, 0), QStringLiteral("Шаг вверх (стрелка вверх)"), MainMenuFORM);
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        const auto tip = std::find_if(windows.begin(), windows.end(), [](QWidget* window) {
            return window->inherits("QTipLabel") && window->isVisible();
        });
        QVERIFY(tip != windows.end());
        QCOMPARE((*tip)->font(), platform::sans_serif_font(11));
        QToolTip::hideText();
        QMessageBox box;
        QVERIFY(!(box.font().styleStrategy() & QFont::NoFontMerging));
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
