#pragma once
#include <QPixmap>
#include <QToolBar>

// A tool bar whose own background (what the style draws behind its buttons) is drawn once for
// each size and look and kept, instead of at every paint: the Fusion style's bar of a
// screen-wide main window costs more to draw than all of its buttons. The picture is shared
// by every such bar, so a main window made anew after a log-off finds it ready.
class ToolBarBackground : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBarBackground(const QString& title, QWidget* parent = nullptr) : QToolBar(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool keepsPicture() const;
    QString pictureKey() const;
    QPixmap picture() const;
};
