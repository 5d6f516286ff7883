#include "WindowSurface.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>

void prepareSurface(QWidget* window)
{
    if (!window || !window->isWindow() || window->isVisible())
        return;
    window->winId();
    QBackingStore* store = window->backingStore();
    if (!store || window->size().isEmpty())
        return;
    // The size the first paint asks for: the memory made now is the memory it draws into.
    const QRect whole(QPoint(0, 0), window->size());
    store->resize(whole.size());
    store->beginPaint(whole);
    if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image)
        static_cast<QImage*>(device)->fill(window->palette().window().color());
    store->endPaint();
}
