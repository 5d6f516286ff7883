/*
 * Exercises BoundList on a real QComboBox that holds one short entry and one of more than 5000
 * characters. The first test measures size hints before showing the box, then compares the text it
 * paints with the elided entry. The second sends tooltip events to the closed box and to the
 * opened list, and checks that the list stays within the box's maximum width and the screen.
 */
#include "platform/widgets/BoundedList.h"
#include "support/BoxChecks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("State Bank of India, ") + QString(5000, QLatin1Char('w')) + QStringLiteral(" branch");

TEST(BoundedListTest, ALongEntryNeitherWidensTheBoxNorIsCutOff)
{
    QComboBox list;
    list.addItems({QStringLiteral("HDFC"), kLong});
    BoundList(&list);
    // Measured while the short first entry is current, so the comparison after switching to index
    // 1 shows whether the current entry affects the hint.
    const int bounded = list.sizeHint().width();
    list.setCurrentIndex(1);
    EXPECT_EQ(list.sizeHint().width(), bounded) << "the entry's length does not count";
    EXPECT_LT(list.maximumWidth(), list.fontMetrics().averageCharWidth() * 60);
    // Asks for 500 pixels too many on purpose: Qt clamps a resize to maximumWidth, so the limit
    // has to hold against a larger request.
    list.resize(list.maximumWidth() + 500, list.sizeHint().height());
    EXPECT_LE(list.width(), list.maximumWidth());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // The box paints the elided entry, exactly as a box holding that text would.
    const QString shown = ShownListText(&list);
    EXPECT_EQ(shown, ElidedEntryOf(list));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(PaintsAs(list, shown));

    // A short entry shows whole.
    list.setCurrentIndex(0);
    EXPECT_EQ(ShownListText(&list), QStringLiteral("HDFC"));
}

TEST(BoundedListTest, TheFullTextIsATooltipAndTheOpenListStaysNarrow)
{
    QComboBox list;
    list.addItems({QStringLiteral("HDFC"), kLong});
    BoundList(&list);
    list.setCurrentIndex(1);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), list.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&list, &ask);
    EXPECT_EQ(QToolTip::text(), kLong);
    QToolTip::hideText();

    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_LE(view->window()->width(), list.maximumWidth());
    EXPECT_LE(view->window()->width(), list.screen()->availableGeometry().width());
    EXPECT_EQ(view->textElideMode(), Qt::ElideRight);
    // visualRect answers in viewport coordinates, which is why the event below goes to the
    // viewport and not to the view itself.
    const QRect entry = view->visualRect(view->model()->index(1, 0));
    QHelpEvent askEntry(QEvent::ToolTip, entry.center(), view->viewport()->mapToGlobal(entry.center()));
    QApplication::sendEvent(view->viewport(), &askEntry);
    EXPECT_EQ(QToolTip::text(), kLong);
    QToolTip::hideText();
    list.hidePopup();
}

} // namespace
