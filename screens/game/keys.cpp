// Playing from the keyboard: the keys that press the game screen's buttons and open the notebook's
// pages, and the tooltips that name them. Keys that no keyboard layout changes (arrows and F-keys),
// so that they work with a Russian layout as with any other.
#include <QTabBar>

#include "main_unit.h"

void TMAIN_FORM::bind_keys()
{
    // The arrows walk; the fight keys sit in the second group of F-keys, apart from the pages' F1 to
    // F3, so that a slip between them never starts a fight.
    const struct {
        QAbstractButton* button;
        Qt::Key key;
        QString tip;
    } buttons[] = {
        {move_up, Qt::Key_Up, QStringLiteral("Шаг вверх (стрелка вверх)")},
        {move_down, Qt::Key_Down, QStringLiteral("Шаг вниз (стрелка вниз)")},
        {move_right, Qt::Key_Right, QStringLiteral("Шаг вправо (стрелка вправо)")},
        {move_left, Qt::Key_Left, QStringLiteral("Шаг влево (стрелка влево)")},
        {att_button, Qt::Key_F5, QStringLiteral("Один обмен ударами (F5)")},
        {auto_but, Qt::Key_F6, QStringLiteral("Бой до конца (F6)")},
    };
    for (const auto& [button, key, tip] : buttons) {
        platform::press_on_key(button, key);
        button->setToolTip(tip);
    }

    const struct {
        int page;
        Qt::Key key;
        QString tip;
    } pages[] = {
        {0, Qt::Key_F1, QStringLiteral("Улучшения и уровень (F1)")},
        {1, Qt::Key_F2, QStringLiteral("Покупка оружия (F2)")},
        {2, Qt::Key_F3, QStringLiteral("Лечение (F3)")},
    };
    for (const auto& [page, key, tip] : pages) {
        TabbedNotebook1->set_page_key(page, key);
        TabbedNotebook1->tabs()->setTabToolTip(page, tip);
    }
}
