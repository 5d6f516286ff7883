#include "platform/widgets/ToolBarBackground.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window with a bar of a few buttons, the bar made by `make`.
std::unique_ptr<QMainWindow> windowWith(QToolBar* bar, QStyle* style, int width)
{
    auto window = std::make_unique<QMainWindow>();
    window->setStyle(style);
    bar->setStyle(style);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* caption : {"Home", "Banks", "Expense"})
        bar->addAction(style->standardIcon(QStyle::SP_DirHomeIcon), QString::fromLatin1(caption));
    window->addToolBar(bar);
    window->resize(width, 200);
    return window;
}

// The kept background looks exactly like the bar's own, at every size it is shown at and
// after a change of its colours.
TEST(ToolBarBackgroundTest, LooksLikeTheStylesBar)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    for (const int width : {1280, 640, 1280}) {
        SCOPED_TRACE(width);
        auto* plainBar = new QToolBar(QStringLiteral("plain"));
        auto* keptBar = new ToolBarBackground(QStringLiteral("kept"));
        auto plain = windowWith(plainBar, fusion.get(), width);
        auto kept = windowWith(keptBar, fusion.get(), width);
        for (const bool recoloured : {false, true}) {
            if (recoloured) {
                QPalette p = keptBar->palette();
                p.setColor(QPalette::Window, QColor(200, 220, 240));
                keptBar->setPalette(p);
                plainBar->setPalette(p);
            }
            const QImage expected = plainBar->grab().toImage();
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(keptBar->grab().toImage(), expected) << "recoloured " << recoloured;
            EXPECT_EQ(keptBar->grab().toImage(), expected) << "from the kept picture, recoloured " << recoloured;
        }
    }
}

} // namespace
