/*
 * Draws item view cells in layers: the style's panel, then the text from a cache of laid-out
 * texts, then the focus frame. paint() first completes its own copy of the option through
 * initStyleOption(), which adds the row selection, and the later steps read that copy. Measuring a
 * text fills the same cache, so it also prepares the text for painting.
 */
#include "GridCellDelegate.h"

#include "RowSelection.h"

#include <QApplication>
#include <QPainter>

namespace {
// Texts kept: far more than a screen shows, few enough to cost little memory.
constexpr int kKeptTexts = 2000;
}

// Keeps a reference, not a copy: selectedRows must outlive the delegate, and changes to it show at
// the next paint.
GridCellDelegate::GridCellDelegate(const RowSelection& selectedRows, QObject* parent)
    : QStyledItemDelegate(parent), m_selectedRows(selectedRows)
{
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_selectedRows.contains(index.row()))
        option->state |= QStyle::State_Selected;
}

// The key is the text alone, so the hash serves one font at a time and a new font empties it. With
// 2000 texts held, the next call empties it too, even for a text it has. Use the returned
// reference before the next call, which may clear or rehash.
const QStaticText& GridCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    if (font != m_textsFont || m_texts.size() >= kKeptTexts) {
        m_texts.clear();
        m_textsFont = font;
    }
    auto it = m_texts.find(text);
    if (it == m_texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        it = m_texts.insert(text, laid);
    }
    return *it;
}

void GridCellDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect) const
{
    const QStaticText& laid = laidOut(option.text, option.font);
    const QSizeF size = laid.size();
    if (size.width() > rect.width()) {
        // Too long for its column: cut with an ellipsis, as the style would.
        painter->drawText(rect, int(option.displayAlignment),
                          option.fontMetrics.elidedText(option.text, option.textElideMode, rect.width()));
        return;
    }
    const QRect placed = QStyle::alignedRect(option.direction, option.displayAlignment, size.toSize(), rect);
    painter->drawStaticText(placed.topLeft(), laid);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Cells with more than a plain text (an icon, a check box) are the style's to lay out.
    if (opt.features & ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (!opt.text.isEmpty()) {
        // drawStaticText uses the painter's font, which must match the one the text was prepared
        // with, or it is laid out again.
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // With a style margin of 2 this is 3, so a cell 100 pixels wide leaves 94 for its text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        drawText(painter, opt, opt.rect.adjusted(margin, 0, -margin, 0));
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the base part (state, rect, palette), since opt is another option type.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
