#pragma once
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class RowSelection;

// Paints a grid's cells: the cells of the grid's selected rows as selected, and each text
// laid out once and kept (QStaticText), so that a repaint, a scroll back or a selection does
// not shape the same texts again. Backgrounds, selection and focus come from the style as
// for any item view cell; editing is the styled delegate's.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(const RowSelection& selectedRows, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The width of a text in the font, from the same laid-out texts that painting uses.
    qreal textWidth(const QString& text, const QFont& font) const { return laidOut(text, font).size().width(); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;
    void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect) const;

    const RowSelection& m_selectedRows;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_textsFont;
};
