/*
 * Presses a button whose clicked handler deletes that same button, then checks that the handler
 * ran once and that the window has no push button left after the click returns.
 */
#include "platform/widgets/DeferredPaintButton.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(DeferredPaintButton, AClickThatDeletesTheButtonEndsThere)
{
    QWidget window;
    auto* button = new DeferredPaintButton(QStringLiteral(">>"), &window);
    button->resize(40, 20);
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        delete button;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
}

} // namespace
