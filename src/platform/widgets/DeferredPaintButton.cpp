#include "DeferredPaintButton.h"

#include <QPointer>

template <class Handle> void DeferredPaintButton::withoutImmediatePaint(Handle&& handle)
{
    // A widget without updates drops repaint() but keeps its state; turning updates on again
    // asks for the repaint.
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    const QPointer<DeferredPaintButton> guard(this);
    handle();
    if (guard && wasEnabled)
        setUpdatesEnabled(true);
}

void DeferredPaintButton::mousePressEvent(QMouseEvent* event)
{
    withoutImmediatePaint([&] { QPushButton::mousePressEvent(event); });
}

void DeferredPaintButton::mouseReleaseEvent(QMouseEvent* event)
{
    withoutImmediatePaint([&] { QPushButton::mouseReleaseEvent(event); });
}
