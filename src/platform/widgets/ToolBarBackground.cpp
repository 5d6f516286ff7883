#include "ToolBarBackground.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>

QString ToolBarBackground::pictureKey() const
{
    // Everything the style draws the bar from: its size and state, the style and the colours.
    QString key = QStringLiteral("carvelle-toolbar:%1x%2:%3:%4:%5:%6:%7")
                      .arg(width())
                      .arg(height())
                      .arg(devicePixelRatio())
                      .arg(style()->name())
                      .arg(int(orientation()))
                      .arg(isEnabled())
                      .arg(isActiveWindow());
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Light, QPalette::Midlight, QPalette::Mid,
                                           QPalette::Dark, QPalette::Shadow, QPalette::Button})
        key += QLatin1Char(':') + QString::number(palette().color(role).rgba(), 16);
    return key;
}

bool ToolBarBackground::keepsPicture() const
{
    // A floating bar, one that can be moved (its handle) or one whose buttons overflow into an
    // extension that opens over the window is drawn by the bar itself, as it changes.
    if (isWindow() || isMovable())
        return false;
    const auto* extension = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    return !extension || !extension->isVisible();
}

QPixmap ToolBarBackground::picture() const
{
    const QString key = pictureKey();
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const qreal ratio = devicePixelRatio();
    picture = QPixmap(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(QPalette::Window));
    {
        // What the bar draws behind its buttons when it is neither floating nor expanded.
        QPainter painter(&picture);
        QStyleOptionToolBar option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

void ToolBarBackground::paintEvent(QPaintEvent* event)
{
    if (!keepsPicture()) {
        QToolBar::paintEvent(event);
        return;
    }
    const QPixmap kept = picture();
    const QRect area = event->rect();
    const qreal ratio = kept.devicePixelRatio();
    QPainter painter(this);
    painter.drawPixmap(area, kept, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}
