/*
 * Limits how wide a combo box and its open list can grow, and makes texts that no longer fit
 * readable through tooltips. BoundList sets the widths and, on its first call for a box, attaches
 * a style that paints the shortened label and an event filter that answers tooltip requests.
 * Painting and ShownListText both shorten through elidedLabel, so the filter can tell whether the
 * box's text was cut by comparing it with the full one.
 */
#include "BoundedList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int kMostCharacters = 40;

// The current entry's text as it fits the box's text field (the icon, if any, takes its room).
QString elidedLabel(const QStyleOptionComboBox& option, const QStyle* style, const QWidget* widget)
{
    QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget);
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    // In a very narrow box the subtractions can go below zero, so the room is held at zero.
    return option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, std::max(room, 0));
}

QStyleOptionComboBox optionOf(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = list->currentText();
    // With no current entry the index is -1 and the icon stays null, so no room is set aside for
    // one.
    if (list->currentIndex() >= 0)
        option.currentIcon = list->itemIcon(list->currentIndex());
    option.iconSize = list->iconSize();
    return option;
}

// The application's style, except that a box's label is elided rather than cut off.
class ElidingListStyle final : public QProxyStyle {
public:
    // QProxyStyle takes ownership of its base style, so it gets a new instance of the same name
    // rather than the application's own object.
    ElidingListStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // An editable box shows its text in a line edit, so its label is passed on unchanged like
        // every other element.
        if (element != CE_ComboBoxLabel || !box || box->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox elided(*box);
        elided.currentText = elidedLabel(*box, this, widget);
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

// Full texts as tooltips: of the box's entry, and of the entries of its open list.
class FullTextTips final : public QObject {
    Q_OBJECT
public:
    explicit FullTextTips(QComboBox* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
        // An item view receives its tooltip events on the viewport, so the position is already in
        // the coordinates indexAt expects.
        list->view()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        if (watched == m_list)
            return tipForBox(help);
        return tipForEntry(help);
    }

private:
    bool tipForBox(QHelpEvent* help)
    {
        const QString full = m_list->currentText();
        // Returning false lets the event go on, so a tooltip set on the box itself can still
        // appear.
        if (m_list->isEditable() || ShownListText(m_list) == full)
            return false;
        QToolTip::showText(help->globalPos(), full, m_list);
        return true;
    }
    bool tipForEntry(QHelpEvent* help)
    {
        QAbstractItemView* view = m_list->view();
        const QModelIndex index = view->indexAt(help->pos());
        const QString full = index.data(Qt::DisplayRole).toString();
        const QRect cell = view->visualRect(index);
        if (!index.isValid() || view->fontMetrics().horizontalAdvance(full) <= cell.width() - 8)
            return false;
        // Passing the cell's rectangle hides the tip once the mouse leaves that entry.
        QToolTip::showText(help->globalPos(), full, view->viewport(), cell);
        return true;
    }

    QComboBox* m_list;
};

} // namespace

void BoundList(QComboBox* list, int minimumCharacters)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(minimumCharacters);
    // The hint already holds minimumCharacters, so it must be read after the two settings above.
    // For 12, another 28 average widths are added to reach forty; for 40 or more nothing is added.
    const int most = list->sizeHint().width() + list->fontMetrics().averageCharWidth() * std::max(kMostCharacters - minimumCharacters, 0);
    list->setMaximumWidth(std::max(most, list->minimumWidth()));
    QAbstractItemView* view = list->view();
    view->setTextElideMode(Qt::ElideRight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (QWidget* popup = view->parentWidget())
        popup->setMaximumWidth(list->maximumWidth());
    // The filter doubles as the mark of a box already set up, so a repeated call only renews the
    // widths.
    if (!list->findChild<FullTextTips*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* style = new ElidingListStyle;
        // setStyle does not take ownership, so the box is made the parent and deletes the style
        // with itself.
        style->setParent(list);
        list->setStyle(style);
        new FullTextTips(list);
    }
}

QString ShownListText(const QComboBox* list)
{
    const QStyleOptionComboBox option = optionOf(list);
    return option.editable ? option.currentText : elidedLabel(option, list->style(), list);
}

#include "BoundedList.moc"
