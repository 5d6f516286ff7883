#pragma once
#include <QGroupBox>

// A group box that looks like the style's own but is cheaper to paint in the Fusion style.
// Fusion stretches a small picture over the whole box, and its middle, one translucent colour,
// stretched over a large box costs more than the rest of a window's paint: here only the
// picture's edges are drawn, as the style maps them, and the middle is filled with that
// colour. Other styles, or a Fusion without that picture, paint the box themselves.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintFusionFrame(QPainter& painter, const QStyleOptionGroupBox& option);
};
