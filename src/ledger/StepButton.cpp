#include "StepButton.h"

#include <QPointer>

template <class Handle> void StepButton::withoutImmediatePaint(Handle&& handle)
{
    // A widget without updates drops repaint() but keeps its state; turning updates on again
    // asks for the repaint.
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    const QPointer<StepButton> guard(this);
    handle();
    if (guard && wasEnabled)
        setUpdatesEnabled(true);
}

void StepButton::mousePressEvent(QMouseEvent* event)
{
    withoutImmediatePaint([&] { QPushButton::mousePressEvent(event); });
}

void StepButton::mouseReleaseEvent(QMouseEvent* event)
{
    withoutImmediatePaint([&] { QPushButton::mouseReleaseEvent(event); });
}
