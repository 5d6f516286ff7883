#pragma once
// One list of the home page's schedule view: a heading and one entry per line in a fixed
// place. Text that does not fit scrolls; a long entry wraps.
#include <QColor>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class QLabel;

class ScheduleLabel : public QScrollArea {
    Q_OBJECT
public:
    ScheduleLabel(const QString& heading, const QColor& colour, QWidget* parent);

    const QString& heading() const { return m_heading; }
    // Heading and entries joined by carriage return and line feed, as the font rule counts them.
    const QString& caption() const { return m_caption; }
    bool hasEntries() const { return m_caption != m_heading; }
    // Appends a line break and the line.
    void appendLine(const QString& line) { appendLines({line}); }
    // The same for several lines, with one update of the text on show.
    void appendLines(const QStringList& lines);

    // The text on show (one line per entry).
    QString text() const;
    double fontSize() const;
    void setFontSize(double points);
    bool isBold() const;
    void setBold(bool bold);

private:
    QString m_heading;
    QString m_caption;
    QLabel* m_label = nullptr;
};
