/*
 * Drives a line edit, an editable combo box and an input box through pasting, typing and
 * program-set text to pin what a length limit does. A paste that does not fit is refused whole
 * with a message, typing stops silently at the limit, and stored text goes in uncut. Scripted
 * dialogs stand in for real message boxes: a refusal waits in their queue until expectRefusal
 * takes it, and TearDown fails a test that leaves one behind.
 */
#include "platform/widgets/TextLimit.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

namespace {

// Compared letter for letter in expectRefusal, so a change to the wording a person sees has to be
// made here as well.
QString refusal(int max)
{
    return QStringLiteral("The pasted text does not fit: this box holds at most %1 characters. Nothing was pasted.").arg(max);
}

class TextLimitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui = &ScriptedDialogs::install();
        // With "abc" in a box limited to 10, exactly seven more characters fit; the numbers in the
        // tests count on this.
        LimitText(&box, 10);
        box.setText(QStringLiteral("abc"));
    }
    void TearDown() override
    {
        // Runs events still queued, so that a box raised late is counted by the check below.
        QCoreApplication::processEvents();
        EXPECT_EQ(ui->pending(), 0u) << "a box nobody expected";
        ScriptedDialogs::uninstall();
    }
    // Takes one box off the queue, so it is called once for each refused paste. The 10 is the
    // fixture's limit; a box limited differently needs its own check.
    void expectRefusal()
    {
        const auto shown = ui->takeBox();
        EXPECT_EQ(shown.prompt, refusal(10));
        EXPECT_EQ(shown.style, int(Msg::Exclamation));
        EXPECT_EQ(shown.title, QString());
    }

    // The ways a person pastes, each given the text to paste.
    static void pasteKeys(QLineEdit* b, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    }
    static void pasteShiftInsert(QLineEdit* b, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run.
    static void pasteFromMenu(QLineEdit* b, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(b, &ask);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the box's menu opens";
        QAction* paste = nullptr;
        // Matched by its beginning because Qt puts the shortcut after the caption in the same
        // text. The match needs Qt's untranslated English caption.
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Triggering the action does not close the popup, and an open one would still be the
        // active popup for whatever runs next.
        menu->close();
    }
    static void pasteByDrop(QLineEdit* b, const QString& text)
    {
        QMimeData mime;
        mime.setText(text);
        // Both events carry the address of mime, which therefore has to live until the drop has
        // been delivered.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &drop);
        QCoreApplication::processEvents();
    }
    static void pasteMiddleClick(QLineEdit* b, const QString& text)
    {
        // The X selection is a separate store from the clipboard that Ctrl+V reads.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(b, Qt::MiddleButton, Qt::NoModifier, QPoint(b->width() - 2, 5));
    }

    ScriptedDialogs* ui = nullptr;
    QLineEdit box;
};

TEST_F(TextLimitTest, APasteBeyondTheMaximumIsRefusedWholeByEveryRoute)
{
    struct Route { const char* name; std::function<void(QLineEdit*, const QString&)> paste; bool needsSelection; };
    const Route routes[] = {
        {"Ctrl+V", pasteKeys, false},
        {"Shift+Insert", pasteShiftInsert, false},
        {"context menu", pasteFromMenu, false},
        {"drag and drop", pasteByDrop, false},
        {"middle click", pasteMiddleClick, true},
    };
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // Skips just this route, so the others are still tested on platforms without a selection.
        if (r.needsSelection && !QGuiApplication::clipboard()->supportsSelection()) {
            std::cout << "[ skipped ] " << r.name << ": the platform has no X selection\n";
            continue;
        }
        // The fitting paste at the end of each pass leaves ten characters, so every route starts
        // again from three.
        box.setText(QStringLiteral("abc"));
        box.setCursorPosition(3);
        r.paste(&box, QStringLiteral("12345678")); // 3 + 8 > 10
        EXPECT_EQ(box.text(), QStringLiteral("abc")) << "the box keeps what it had";
        expectRefusal();

        r.paste(&box, QStringLiteral("1234567")); // 3 + 7 fits exactly
        // Size and fragment are checked instead of the whole text, because a drop lands where the
        // pointer is and not necessarily after "abc".
        EXPECT_EQ(box.text().size(), 10);
        EXPECT_TRUE(box.text().contains(QStringLiteral("1234567")));
        EXPECT_EQ(ui->pending(), 0u);
    }
}

TEST_F(TextLimitTest, TypingStopsAtTheMaximumAndAPasteOverASelectionCountsWhatItReplaces)
{
    // Thirteen keys arrive one by one: "defghij" fills the seven free places and "klmnop" is
    // dropped.
    QTest::keyClicks(&box, QStringLiteral("defghijklmnop"));
    EXPECT_EQ(box.text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(ui->pending(), 0u) << "typing says nothing";

    box.selectAll();
    pasteKeys(&box, QStringLiteral("0123456789"));
    EXPECT_EQ(box.text(), QStringLiteral("0123456789"));
    // Two of the ten characters are replaced by three: 10 - 2 + 3 = 11, one too many. The full
    // replacement above came to 10 - 10 + 10 and fitted.
    box.setSelection(0, 2);
    pasteKeys(&box, QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), QStringLiteral("0123456789"));
    expectRefusal();

    // A read-only box takes no paste and says nothing.
    box.setReadOnly(true);
    // The silence is checked by TearDown, which expects no box left waiting.
    pasteKeys(&box, QString(50, QLatin1Char('x')));
    EXPECT_EQ(box.text(), QStringLiteral("0123456789"));
}

TEST_F(TextLimitTest, StoredTextsAreNeverCut)
{
    const QString stored(25, QLatin1Char('s'));
    // Comes before setText, since a QLineEdit cuts the text it is given to its maximum length.
    // Here 25 characters meet a limit of 10.
    AdmitStoredText(&box, stored);
    box.setText(stored);
    EXPECT_EQ(box.text(), stored);

    // The entries of an editable list, listed before or after the limit, go in whole when picked.
    QComboBox list;
    // A combo box has no line edit until it is editable, and lineEdit() is null before that.
    list.setEditable(true);
    list.addItem(QString(12, QLatin1Char('a')));
    LimitText(&list, 5);
    list.addItem(QString(30, QLatin1Char('b')));
    for (int i : {0, 1}) {
        list.setCurrentIndex(i);
        EXPECT_EQ(list.lineEdit()->text(), list.itemText(i));
    }
    // The 30-character entry is still picked and already beyond the limit of 5, so typing adds
    // nothing, yet nothing is cut either.
    QTest::keyClicks(list.lineEdit(), QStringLiteral("more"));
    EXPECT_EQ(list.lineEdit()->text().size(), 30);
}

TEST_F(TextLimitTest, AnInputBoxHoldsItsTextToTheMaximumItIsGiven)
{
    // Qt's own input box, not the scripted one.
    ScriptedDialogs::uninstall();
    int seenMaximum = 0;
    // InputBox blocks until it is answered, so the answer is queued beforehand and runs inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* text = dialog->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        seenMaximum = text->maxLength();
        // Removes the default "0", which would otherwise take one of the eight places. Of the
        // typed text, "a longer" is exactly eight characters.
        text->clear();
        QTest::keyClicks(text, QStringLiteral("a longer answer"));
        dialog->accept();
    });
    // Starts as true so that a false afterwards proves InputBox wrote it.
    bool cancelled = true;
    const QString answer = InputBox(QStringLiteral("Question?"), QStringLiteral("Title"), QStringLiteral("0"), 8, &cancelled);
    // TearDown reads ui, so the scripted dialogs have to be back before the test ends.
    ui = &ScriptedDialogs::install();
    EXPECT_EQ(seenMaximum, 8);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(answer, QStringLiteral("a longer"));
}

} // namespace
