/*
 * Checks that a window can be made ahead of time without being loaded, and that showing it later
 * uses that same window. The fixture registers a factory that counts windows made and loads run,
 * and a QPointer shows when a window is really gone. The registry is shared by the whole process,
 * so each test has to leave it empty.
 */
#include "platform/widgets/Form.h"
#include "platform/widgets/WindowRegistry.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// A window that counts how often it was made and loaded.
class CountedDialog final : public FormDialog {
public:
    // The counter is borrowed and has to outlive the dialog.
    explicit CountedDialog(int* loads) : m_loads(loads) {}
    void Form_Load() override { ++*m_loads; }
private:
    int* m_loads;
};

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry().registerWindow(kName, WindowKind::Dialog, [this] {
            ++made;
            last = new CountedDialog(&loads);
            return last.data();
        });
    }
    void TearDown() override
    {
        // The order matters: windows are unloaded first, then the factory that captured this
        // fixture is replaced, and last the pending deletions run while the counters still exist.
        registry().unloadAll();
        registry().registerPlaceholder(kName, WindowKind::Dialog, QStringLiteral("gone"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static WindowRegistry& registry() { return WindowRegistry::instance(); }
    const QString kName = QStringLiteral("testPreparedDialog");
    int made = 0;
    int loads = 0;
    QPointer<CountedDialog> last;
};

TEST_F(WindowRegistryTest, APreparedWindowIsMadeAheadAndLoadedOnlyWhenAskedFor)
{
    registry().prepare(kName);
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(registry().isPrepared(kName));
    EXPECT_FALSE(registry().isLoaded(kName)) << "made is not loaded";
    EXPECT_EQ(loads, 0) << "its Load waits for its load";
    EXPECT_FALSE(last->isVisible());
    EXPECT_NE(last->backingStore(), nullptr) << "its place on the screen is ready";

    registry().prepare(kName);
    EXPECT_EQ(made, 1) << "made once";

    QPointer<CountedDialog> prepared = last;
    EXPECT_EQ(registry().show(kName), prepared.data());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(prepared->isVisible());
    EXPECT_FALSE(registry().isPrepared(kName));

    registry().prepare(kName);
    EXPECT_EQ(made, 1) << "nothing is made for a window that is loaded";

    registry().unload(kName);
    // No event loop runs here, so deferred deletions have to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prepared.isNull());
    registry().show(kName);
    EXPECT_EQ(made, 2) << "the next load makes its own";
    EXPECT_EQ(loads, 2);
}

TEST_F(WindowRegistryTest, APreparedWindowGoesWhenItsFactoryIsReplacedOrEverythingIsUnloaded)
{
    registry().prepare(kName);
    QPointer<CountedDialog> prepared = last;
    int otherLoads = 0;
    registry().registerWindow(kName, WindowKind::Dialog, [&] { return new CountedDialog(&otherLoads); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prepared.isNull()) << "made by the factory that was replaced";
    EXPECT_FALSE(registry().isPrepared(kName));
    registry().show(kName);
    EXPECT_EQ(otherLoads, 1);
    // The prepared window was dropped without its Load ever running.
    EXPECT_EQ(loads, 0);
    registry().unloadAll();

    registry().prepare(kName);
    EXPECT_TRUE(registry().isPrepared(kName));
    // Here the window is only prepared, never shown, and has to go as well.
    registry().unloadAll();
    EXPECT_FALSE(registry().isPrepared(kName));
}

} // namespace
