#include "ScheduleLabel.h"

#include <QLabel>

ScheduleLabel::ScheduleLabel(const QString& heading, const QColor& colour, QWidget* parent)
    : QScrollArea(parent), m_heading(heading), m_caption(heading)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    m_label = new QLabel(heading);
    m_label->setTextFormat(Qt::PlainText); // descriptions are shown as typed, never as markup
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont font(QStringList{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(9.75);
    font.setBold(true);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_label->setPalette(palette);
    setWidget(m_label);
    viewport()->setAutoFillBackground(false);
    m_label->setAutoFillBackground(false);
}

void ScheduleLabel::appendLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    for (const QString& line : lines)
        m_caption += QStringLiteral("\r\n") + line;
    m_label->setText(text());
}

QString ScheduleLabel::text() const
{
    QString shown = m_caption;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

double ScheduleLabel::fontSize() const
{
    return m_label->font().pointSizeF();
}

void ScheduleLabel::setFontSize(double points)
{
    QFont font = m_label->font();
    font.setPointSizeF(points);
    m_label->setFont(font);
}

bool ScheduleLabel::isBold() const
{
    return m_label->font().bold();
}

void ScheduleLabel::setBold(bool bold)
{
    QFont font = m_label->font();
    font.setBold(bold);
    m_label->setFont(font);
}
