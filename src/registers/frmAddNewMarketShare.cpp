#include "frmAddNewMarketShare.h"

#include "calendar/DateBox.h"
#include "platform/services/DateText.h"
#include "platform/services/Money.h"
#include "platform/widgets/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A number typed into a box: whole numbers stay whole, so "10" is stored as 10.
QVariant numberOf(const Money& m)
{
    if (m.units() % Money::Scale == 0)
        return qint64(m.units() / Money::Scale);
    return m.toDouble();
}

} // namespace

frmAddNewMarketShare::frmAddNewMarketShare(QWidget* parent)
    : AddDialog(QStringLiteral("Market Share"), QStringLiteral("Share Details"), parent)
{
    Text1 = addTextRow(QStringLiteral("Market Symbol"), QStringLiteral("Text1"));
    Text2 = addTextRow(QStringLiteral("Description"), QStringLiteral("Text2"));
    Text3 = addTextRow(QStringLiteral("Share Price"), QStringLiteral("Text3"));
    Text4 = addTextRow(QStringLiteral("No of Shares"), QStringLiteral("Text4"));
    Text5 = addTextRow(QStringLiteral("Total amount"), QStringLiteral("Text5"));
    Text6 = new DateBox;
    Command2 = addBoxWithButton(QStringLiteral("Date"), Text6, QStringLiteral("Text6"), QStringLiteral("Command2"));
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddNewMarketShare::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddNewMarketShare::Command2_Click);
}

void frmAddNewMarketShare::Command2_Click()
{
    Text6->pick();
}

void frmAddNewMarketShare::Command1_Click()
{
    const auto failed = [] {
        MsgBox(QStringLiteral("Error in Uploading the Bill.. Check the Fields"), Msg::Exclamation, {});
    };
    if (!RequireFilled({!Text1->text().isEmpty(), !Text2->text().isEmpty(), !Text3->text().isEmpty(), !Text4->text().isEmpty()}))
        return;
    // The price is stored as typed, but only when it is a number; the count and the total
    // go in as numbers. Anything else stores nothing.
    const auto price = Money::parse(Text3->text());
    const auto shares = Money::parse(Text4->text());
    const auto total = Money::parse(Text5->text());
    if (!price || !shares || (!Text5->text().trimmed().isEmpty() && !total))
        return failed();
    RowInsert row(QStringLiteral("MarketShare"));
    row.set(QStringLiteral("MarketSymbol"), Text1->text())
        .set(QStringLiteral("Description"), Text2->text())
        .set(QStringLiteral("UnitPrice"), Text3->text())
        .set(QStringLiteral("NoShares"), numberOf(*shares))
        .set(QStringLiteral("TotalAmt"), total ? QVariant(total->toDouble()) : QVariant())
        .set(QStringLiteral("DateofShare"), Text6->hasDate() ? DateText::toShort(Text6->date()) : QStringLiteral(""));
    if (row.execute() != 0)
        return failed();
    finishSave({}, std::nullopt, QStringLiteral("frmMarketShare"));
}
