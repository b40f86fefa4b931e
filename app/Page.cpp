/*
 * Turns clicks on a page's buttons and colour lamps into its one Requested signal, with the
 * request fixed when connecting.
 */
#include "app/Page.h"
#include "widgets/StaticText.h"

#include <QAbstractButton>

void Page::Ask(QAbstractButton* button, PageRequest request)
{
    connect(button, &QAbstractButton::clicked, this, [this, request] { Q_EMIT Requested(request); });
}

void Page::Ask(StaticText* lamp, PageRequest request)
{
    lamp->SetClickable(true);
    connect(lamp, &StaticText::clicked, this, [this, request] { Q_EMIT Requested(request); });
}
