// The credits banner at the foot of every screen.
#pragma once

#include <QStringView>

inline constexpr QStringView credits_banner =
    u"Данная игра была создана в целях представления возможностей движка Velmora RPG1 . "
    u"Игра подготовлена к конференции \"Технополье 2007\" в городе Кленоград";
