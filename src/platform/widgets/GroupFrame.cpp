#include "GroupFrame.h"

#include <QPainter>
#include <qdrawutil.h>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

// What the Fusion style draws a group box's frame with.
const QString kFusionFrame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int kFusionEdge = 6;       // the picture's edge, kept unstretched at the corners
constexpr int kFusionTopMargin = 3;  // space above the frame line

// The picture and the colour of its middle; an invalid colour when its middle is not one colour.
struct FusionFrame {
    QPixmap picture;
    QColor middle;
};

FusionFrame fusionFrame()
{
    FusionFrame frame;
    if (!QPixmapCache::find(kFusionFrame, &frame.picture) && !frame.picture.load(kFusionFrame))
        return frame;
    QPixmapCache::insert(kFusionFrame, frame.picture);
    const QImage image = frame.picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect middle = image.rect().adjusted(kFusionEdge, kFusionEdge, -kFusionEdge, -kFusionEdge);
    if (middle.isEmpty())
        return frame;
    const QRgb first = image.pixel(middle.topLeft());
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            if (image.pixel(x, y) != first)
                return frame;
    frame.middle = QColor::fromRgba(qUnpremultiply(first));
    return frame;
}

bool isFusion(const QStyle* style)
{
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

void GroupFrame::paintEvent(QPaintEvent* event)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    if (!(option.subControls & QStyle::SC_GroupBoxFrame) || !paintFusionFrame(painter, option)) {
        painter.end();
        QGroupBox::paintEvent(event);
        return;
    }
    // The title (and check box) as the style draws them, over the frame drawn here.
    option.subControls &= QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

bool GroupFrame::paintFusionFrame(QPainter& painter, const QStyleOptionGroupBox& option)
{
    static const FusionFrame frame = fusionFrame();
    if (!isFusion(style()) || frame.picture.isNull() || !frame.middle.isValid() || (option.features & QStyleOptionFrame::Flat))
        return false;
    const QRect frameRect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);

    // Where the style puts the picture: below the title's line.
    const bool plain = !isCheckable() && title().isEmpty();
    const int top = plain ? kFusionTopMargin
                          : qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) + kFusionTopMargin;
    const QRect box = frameRect.adjusted(0, top, 0, 0);
    const QRect middle = box.marginsRemoved(QMargins(kFusionEdge, kFusionEdge, kFusionEdge, kFusionEdge));
    if (middle.isEmpty())
        return false;
    // The picture's edges are drawn band by band, as the style maps them onto the box; its
    // middle is never stretched over the box (even clipped away, that costs as much as drawing it).
    const QPixmap& picture = frame.picture;
    const int e = kFusionEdge;
    const int w = picture.width();
    const int h = picture.height();
    qDrawBorderPixmap(&painter, QRect(box.left(), box.top(), box.width(), e), QMargins(e, e, e, 0), picture, QRect(0, 0, w, e),
                      QMargins(e, e, e, 0));
    qDrawBorderPixmap(&painter, QRect(box.left(), middle.bottom() + 1, box.width(), box.bottom() - middle.bottom()), QMargins(e, 0, e, e),
                      picture, QRect(0, h - e, w, e), QMargins(e, 0, e, e));
    qDrawBorderPixmap(&painter, QRect(box.left(), middle.top(), e, middle.height()), QMargins(e, 0, 0, 0), picture,
                      QRect(0, e, e, h - 2 * e), QMargins(e, 0, 0, 0));
    qDrawBorderPixmap(&painter, QRect(middle.right() + 1, middle.top(), box.right() - middle.right(), middle.height()),
                      QMargins(0, 0, e, 0), picture, QRect(w - e, e, e, h - 2 * e), QMargins(0, 0, e, 0));
    painter.fillRect(middle, frame.middle);
    return true;
}
