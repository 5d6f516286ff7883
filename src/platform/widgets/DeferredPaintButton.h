#pragma once
#include <QPushButton>

// A push button whose pressed and released looks are painted with the window's next paint,
// as other changes are, instead of at once. What its click shows (a new month, a search's
// rows) then reaches the screen in one frame with the released button, without a paint and
// a wait for the windowing system ahead of the work the click does.
class DeferredPaintButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Runs the button's own handling with its immediate repaints held back, then asks for
    // one repaint. The handling may close the window and delete the button.
    template <class Handle> void withoutImmediatePaint(Handle&& handle);
};
