#include "GroupFrame.h"

#include <QPainter>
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
    QStyleOptionFrame frameOption;
    frameOption.QStyleOption::operator=(option);
    frameOption.features = option.features;
    frameOption.lineWidth = option.lineWidth;
    frameOption.midLineWidth = option.midLineWidth;
    frameOption.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);

    // Where the style puts the picture: below the title's line.
    const bool plain = !isCheckable() && title().isEmpty();
    const int top = plain ? kFusionTopMargin
                          : qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) + kFusionTopMargin;
    const QRect box = frameOption.rect.adjusted(0, top, 0, 0);
    const QRect middle = box.marginsRemoved(QMargins(kFusionEdge, kFusionEdge, kFusionEdge, kFusionEdge));
    if (middle.isEmpty())
        return false;
    // The style draws its frame once for each band around the middle, clipped to the band: a
    // rectangle keeps the painter on its plain path, and the middle is not stretched at all.
    const QRect bands[] = {
        QRect(box.left(), box.top(), box.width(), kFusionEdge),
        QRect(box.left(), middle.bottom() + 1, box.width(), box.bottom() - middle.bottom()),
        QRect(box.left(), middle.top(), kFusionEdge, middle.height()),
        QRect(middle.right() + 1, middle.top(), box.right() - middle.right(), middle.height()),
    };
    for (const QRect& band : bands) {
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frameOption, &painter, this);
        painter.restore();
    }
    painter.fillRect(middle, frame.middle);
    return true;
}
