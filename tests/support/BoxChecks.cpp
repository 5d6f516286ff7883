/*
 * Checks how text boxes and list boxes cope with overlong text, by pasting it, by adding a long
 * entry or by comparing painted pixels. The two checks that walk a window record failures through
 * googletest and return a count, which lets a test notice that no widget was found.
 */
#include "BoxChecks.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString nameOf(const QLineEdit* box)
{
    if (!box->objectName().isEmpty())
        return box->objectName();
    // An unnamed box may be the edit line inside an editable list box, so its owner's name is used
    // instead.
    const QObject* owner = box->parent();
    return owner ? owner->objectName() + QStringLiteral("'s box") : QStringLiteral("a box");
}

} // namespace

QString LongText(int length, QChar fill)
{
    return QString(length, fill);
}

int ExpectEveryTextBoxLimited(QWidget* window, ScriptedDialogs& ui)
{
    int checked = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || !box->isEnabled())
            continue;
        SCOPED_TRACE(nameOf(box).toStdString());
        const int max = box->maxLength();
        EXPECT_LT(max, 32767) << "a stated maximum, not Qt's own";
        const QString kept = box->text().left(max);
        // One character more than still fits: with a maximum of 50 and 10 characters kept, 41 are
        // pasted. The selection is removed before the paste, which would otherwise replace the
        // selected text and could then fit.
        QGuiApplication::clipboard()->setText(LongText(max - int(kept.size()) + 1));
        box->setCursorPosition(int(kept.size()));
        box->deselect();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), kept) << "the box keeps its text";
        const auto shown = ui.takeBox();
        EXPECT_EQ(shown.prompt, QStringLiteral("The pasted text does not fit: this box holds at most %1 characters. Nothing was pasted.").arg(max));
        EXPECT_EQ(shown.style, 48); // exclamation
        ++checked;
    }
    return checked;
}

int ExpectEveryListBounded(QWidget* window)
{
    const int screenWidth = window->screen()->availableGeometry().width();
    int checked = 0;
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QSignalBlocker quiet(list); // no handler of the window runs for the test's entry
        const int before = list->currentIndex();
        const QString typed = list->currentText();
        list->addItem(LongText(5000));
        list->setCurrentIndex(list->count() - 1);
        // The layout is activated at once so that the size checks see the long entry, not sizes
        // from before it.
        if (window->layout())
            window->layout()->activate();
        EXPECT_LE(window->sizeHint().width(), screenWidth);
        EXPECT_LE(window->width(), screenWidth);
        EXPECT_LE(std::max(list->width(), list->sizeHint().width()), screenWidth / 2);
        list->removeItem(list->count() - 1);
        // The order matters: changing the index overwrites the text of an editable list, so what
        // was typed is put back last.
        list->setCurrentIndex(before);
        if (list->isEditable())
            list->setEditText(typed);
        ++checked;
    }
    if (window->layout())
        window->layout()->activate();
    return checked;
}

QString ElidedEntryOf(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = false;
    option.frame = list.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    return list.fontMetrics().elidedText(list.currentText(), Qt::ElideRight, field.width() - 2);
}

bool PaintsAs(QComboBox& list, const QString& text)
{
    // A sibling in the same place, so that palette, font and the window's activation agree.
    QComboBox reference(list.parentWidget());
    reference.setFont(list.font());
    reference.addItem(text);
    reference.setGeometry(list.geometry());
    // A focus frame would make the pictures differ, so neither box may hold the focus.
    reference.setFocusPolicy(Qt::NoFocus);
    list.clearFocus();
    reference.show();
    QCoreApplication::processEvents();
    // Each widget is rendered by itself, so it does not matter that one covers the other, and a
    // common pixel format lets the images be compared directly.
    const auto picture = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    return picture(list) == picture(reference);
}
