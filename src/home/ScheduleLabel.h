#pragma once
// One list of the home page's schedule view: a heading and one entry per line in a fixed
// place. Text that does not fit scrolls; a long entry wraps.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QScrollBar;
class QTextLayout;

// Draws its own lines rather than being a word-wrapped label in a scroll area: the lines are
// laid out once, at the list's width, when it is first painted, and a scroll bar is made only
// for a list that does not fit. Showing a page of long lists then costs what it shows.
class ScheduleLabel : public QWidget {
    Q_OBJECT
public:
    ScheduleLabel(const QString& heading, const QColor& colour, QWidget* parent);
    ~ScheduleLabel() override;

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

    // The scroll bar of a list that does not fit (nullptr while everything fits).
    QScrollBar* scrollBar() const { return m_scrollBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void invalidateLayout();
    void ensureLayout();
    int textWidth(bool withScrollBar) const;
    int layOut(int width);
    void placeScrollBar();

    QString m_heading;
    QString m_caption;
    QStringList m_lines;
    std::unique_ptr<QTextLayout> m_layout; // the whole text, shaped once

    int m_contentHeight = 0;
    bool m_laidOut = false;
    QScrollBar* m_scrollBar = nullptr;
};
