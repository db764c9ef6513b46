/*
 * Sets a widget's parent, name and geometry; setParent hides the widget, so showing it is the
 * caller's part.
 */
#include "place.h"

#include <QString>
#include <QWidget>

namespace platform {

void place(QWidget* control, QWidget* parent, const char* name, int left, int top, int width, int height)
{
    control->setParent(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
}

} // namespace platform
