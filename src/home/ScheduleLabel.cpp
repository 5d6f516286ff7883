#include "ScheduleLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QWheelEvent>

ScheduleLabel::ScheduleLabel(const QString& heading, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_heading(heading), m_caption(heading), m_lines{heading}
{
    QFont font(QStringList{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    // What a label would tell a screen reader: the heading, and the list under it.
    setAccessibleName(heading);
    setAccessibleDescription(heading);
}

ScheduleLabel::~ScheduleLabel() = default;

void ScheduleLabel::appendLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    for (const QString& line : lines)
        m_caption += QStringLiteral("\r\n") + line;
    m_lines += lines;
    setAccessibleDescription(text());
    invalidateLayout();
}

QString ScheduleLabel::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

double ScheduleLabel::fontSize() const
{
    return font().pointSizeF();
}

void ScheduleLabel::setFontSize(double points)
{
    QFont shown = font();
    shown.setPointSizeF(points);
    setFont(shown);
}

bool ScheduleLabel::isBold() const
{
    return font().bold();
}

void ScheduleLabel::setBold(bool bold)
{
    QFont shown = font();
    shown.setBold(bold);
    setFont(shown);
}

void ScheduleLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        invalidateLayout();
    QWidget::changeEvent(event);
}

void ScheduleLabel::resizeEvent(QResizeEvent* event)
{
    m_laidOut = false; // the same text, broken again at the new width
    if (isVisible())
        ensureLayout();
    QWidget::resizeEvent(event);
}

void ScheduleLabel::showEvent(QShowEvent* event)
{
    ensureLayout();
    QWidget::showEvent(event);
}

// A hidden list waits until it is shown; one on show is laid out at once, so that its
// scroll bar is in place before the next paint.
void ScheduleLabel::invalidateLayout()
{
    m_laidOut = false;
    m_layout.reset();
    if (isVisible())
        ensureLayout();
    update();
}

int ScheduleLabel::textWidth(bool withScrollBar) const
{
    const int bar = withScrollBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    return qMax(1, width() - bar);
}

// Breaks the text into lines at `width`, each entry wrapping at word boundaries (or anywhere
// in a word longer than the width); returns the height of the whole text. The text is shaped
// once, as one layout whose entries are parted by line separators; a new width only breaks
// it again.
int ScheduleLabel::layOut(int width)
{
    if (!m_layout) {
        m_layout = std::make_unique<QTextLayout>(m_lines.join(QChar::LineSeparator), font());
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
    }
    const qreal lineSpacing = QFontMetricsF(font()).lineSpacing();
    qreal y = 0;
    m_layout->beginLayout();
    for (QTextLine row = m_layout->createLine(); row.isValid(); row = m_layout->createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, y));
        y += lineSpacing;
    }
    m_layout->endLayout();
    return qCeil(y);
}

void ScheduleLabel::ensureLayout()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    m_contentHeight = layOut(textWidth(false));
    const bool overflows = m_contentHeight > height();
    if (overflows)
        m_contentHeight = layOut(textWidth(true));
    if (overflows && !m_scrollBar) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    if (m_scrollBar) {
        m_scrollBar->setVisible(overflows);
        m_scrollBar->setRange(0, qMax(0, m_contentHeight - height()));
        m_scrollBar->setPageStep(height());
        m_scrollBar->setSingleStep(QFontMetrics(font()).lineSpacing());
        placeScrollBar();
    }
}

void ScheduleLabel::placeScrollBar()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_scrollBar->setGeometry(width() - bar, 0, bar, height());
}

void ScheduleLabel::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(event->rect());
    const int offset = m_scrollBar && m_scrollBar->isVisible() ? m_scrollBar->value() : 0;
    const QRectF visible = QRectF(event->rect()).translated(0, offset);
    m_layout->draw(&painter, QPointF(0, -offset), {}, visible);
}

void ScheduleLabel::wheelEvent(QWheelEvent* event)
{
    if (m_scrollBar && m_scrollBar->isVisible())
        QCoreApplication::sendEvent(m_scrollBar, event);
    else
        QWidget::wheelEvent(event);
}
