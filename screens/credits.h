// The credits banner at the foot of every screen.
#pragma once

#include <QString>

inline QString credits_banner()
{
    return QStringLiteral("Данная игра была создана в целях представления возможностей движка Velmora RPG1 . "
                          "Игра подготовлена к конференции \"Технополье 2007\" в городе Кленоград");
}
