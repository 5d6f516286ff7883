/*
 * Grabs a plain QGroupBox and a GroupFrame, set up alike, as pictures and compares them over a
 * table of titles, sizes and states. The comparison comes down to one number, the largest channel
 * difference, so a single stray pixel can fail a case.
 */
#include "platform/widgets/GroupFrame.h"

#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both loops run to the size of a, so b must not be smaller; the test asserts equal sizes
    // first. Empty pictures give 0.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// The quick frame looks like the style's own: at most the painter's rounding (one level of a
// channel) apart, wherever the box is.
TEST(GroupFrameTest, LooksLikeTheStylesGroupBox)
{
    // setStyle does not take ownership, so the style is held here and outlives the boxes of each
    // pass.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    struct Case { const char* title; QSize size; bool checkable; bool enabled; };
    const Case cases[] = {
        {"Reminder Details", {690, 420}, false, true},
        {"Instructions", {192, 330}, false, true},
        {"", {300, 200}, false, true},
        {"Search Criteria", {400, 60}, true, true},
        {"Color coding", {180, 90}, false, false},
        {"Tiny", {14, 14}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QGroupBox plain(QString::fromLatin1(c.title));
        GroupFrame quick(QString::fromLatin1(c.title));
        // The cast gives both pointers one type, which the braced list needs.
        for (QGroupBox* box : {&plain, static_cast<QGroupBox*>(&quick)}) {
            box->setStyle(fusion.get());
            box->setCheckable(c.checkable);
            box->setEnabled(c.enabled);
            box->resize(c.size);
            // The box is the label's parent and deletes it.
            new QLabel(QStringLiteral("inside"), box);
        }
        const QImage expected = plain.grab().toImage();
        const QImage got = quick.grab().toImage();
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_LE(largestDifference(got, expected), 1) << "the quick frame differs from the style's";

    }
}

} // namespace
