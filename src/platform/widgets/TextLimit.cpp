#include "TextLimit.h"

#include "Dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

void sayPasteRefused(int maxLength)
{
    MsgBox(QStringLiteral("The pasted text does not fit: this box holds at most %1 characters. Nothing was pasted.").arg(maxLength),
           Msg::Exclamation);
}

// Watches every way text is pasted into one box. QLineEdit would cut a paste at the box's
// maximum without a word; the guard refuses it whole instead, before the box sees it.
class PasteGuard final : public QObject {
    Q_OBJECT
public:
    explicit PasteGuard(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || m_box->isReadOnly() || !m_box->isEnabled())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !admits(clipboard(QClipboard::Clipboard), true);
        case QEvent::MouseButtonRelease:
            // The X selection goes in at the cursor; the box drops its selection first.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
                && !admits(clipboard(QClipboard::Selection), false);
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::Drop:
            return refusesDrop(static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    static QString clipboard(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

    // Whether the pasted text fits beside what stays of the box's text; says so when not.
    bool admits(const QString& pasted, bool replacesSelection)
    {
        const qsizetype kept = m_box->text().size() - (replacesSelection ? m_box->selectionLength() : 0);
        if (kept + pasted.size() <= m_box->maxLength())
            return true;
        sayPasteRefused(m_box->maxLength());
        return false;
    }

    // The box's own menu, with its Paste held to the maximum like the keys.
    void showMenu(const QPoint& at)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        if (QAction* paste = pasteActionOf(menu)) {
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] {
                if (admits(clipboard(QClipboard::Clipboard), true))
                    m_box->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    // The menu's Paste: named "edit-paste" by later Qt versions, known by its text before.
    static QAction* pasteActionOf(const QMenu* menu)
    {
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            const QString text = action->text();
            if (action->objectName() == QLatin1String("edit-paste")
                || (text.startsWith(paste) && (text.size() == paste.size() || text.at(paste.size()) == QLatin1Char('\t'))))
                return action;
        }
        return nullptr;
    }

    bool refusesDrop(QDropEvent* drop)
    {
        // Even text moved within the box goes in at the drop before it leaves its old place.
        const QString text = drop->mimeData() ? drop->mimeData()->text() : QString();
        const qsizetype after = m_box->text().size() + text.size();
        if (after <= m_box->maxLength())
            return false;
        drop->ignore();
        // Not from inside the drop: the windowing system waits for its answer.
        QTimer::singleShot(0, m_box, [max = m_box->maxLength()] { sayPasteRefused(max); });
        return true;
    }

    QLineEdit* m_box;
};

} // namespace

void LimitText(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    if (!box->findChild<PasteGuard*>(QString(), Qt::FindDirectChildrenOnly))
        new PasteGuard(box);
}

void LimitText(QComboBox* editableList, int maxLength)
{
    QLineEdit* box = editableList->lineEdit();
    if (!box)
        return;
    LimitText(box, maxLength);
    // The entries are stored texts, listed now or later: picking one must never cut it.
    for (int i = 0; i < editableList->count(); ++i)
        AdmitStoredText(box, editableList->itemText(i));
    QObject::connect(editableList->model(), &QAbstractItemModel::rowsInserted, box,
                     [editableList, box](const QModelIndex&, int first, int last) {
                         for (int i = first; i <= last; ++i)
                             AdmitStoredText(box, editableList->itemText(i));
                     });
}

void AdmitStoredText(QLineEdit* box, const QString& stored)
{
    if (stored.size() > box->maxLength())
        box->setMaxLength(int(stored.size()));
}

#include "TextLimit.moc"
