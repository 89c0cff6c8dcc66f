/*
 * Copies each Active brush over its Disabled counterpart, so later changes to Active colours need
 * another call.
 */
#include "widgets/disabledlook.h"

#include <QWidget>

void KeepLookWhenDisabled(QWidget *widget)
{
    QPalette pal = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        pal.setBrush(QPalette::Disabled, r, pal.brush(QPalette::Active, r));
    }
    widget->setPalette(pal);
}
