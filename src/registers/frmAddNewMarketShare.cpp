#include "frmAddNewMarketShare.h"

#include "calendar/DateBox.h"
#include "platform/services/DateText.h"
#include "platform/services/Money.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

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

// The dialog's failure message, with the reason when one is known.
void failed(const QString& reason)
{
    const QString message = QStringLiteral("Error in Uploading the Bill.. Check the Fields");
    MsgBox(message + WithReason(reason), Msg::Exclamation, {});
}

} // namespace

frmAddNewMarketShare::frmAddNewMarketShare(QWidget* parent)
    : AddDialog(QStringLiteral("Market Share"), QStringLiteral("Share Details"), parent)
{
    Text1 = addTextRow(QStringLiteral("Market Symbol"), QStringLiteral("Text1"), TextMax::MarketSymbol);
    Text2 = addTextRow(QStringLiteral("Description"), QStringLiteral("Text2"), TextMax::Description);
    Text3 = addTextRow(QStringLiteral("Share Price"), QStringLiteral("Text3"), TextMax::Amount);
    Text4 = addTextRow(QStringLiteral("No of Shares"), QStringLiteral("Text4"), TextMax::Amount);
    Text5 = addTextRow(QStringLiteral("Total amount"), QStringLiteral("Text5"), TextMax::Amount);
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
    if (!RequireFilled({!Text1->text().isEmpty(), !Text2->text().isEmpty(), !Text3->text().isEmpty(), !Text4->text().isEmpty()}))
        return;
    // The price is stored as typed, but only when it is a number. The number of shares and the
    // total go in as numbers, so they are never rounded and stay within the largest amount;
    // zero is a holding like any other.
    QString refusal;
    if (!Money::parse(Text3->text()))
        refusal = QStringLiteral("The share price is not a number.");
    const MoneyEntry shares = Money::parseEntry(Text4->text(), Money::ZeroEntry::Allowed);
    if (refusal.isEmpty() && !shares.ok())
        refusal = QStringLiteral("The number of shares ") + shares.reason() + QLatin1Char('.');
    const bool withTotal = !Text5->text().trimmed().isEmpty();
    const MoneyEntry total = Money::parseEntry(Text5->text(), Money::ZeroEntry::Allowed);
    if (refusal.isEmpty() && withTotal && !total.ok())
        refusal = QStringLiteral("The total amount ") + total.reason() + QLatin1Char('.');
    if (!refusal.isEmpty())
        return failed(refusal);
    RowInsert row(QStringLiteral("MarketShare"));
    row.set(QStringLiteral("MarketSymbol"), Text1->text())
        .set(QStringLiteral("Description"), Text2->text())
        .set(QStringLiteral("UnitPrice"), Text3->text())
        .set(QStringLiteral("NoShares"), numberOf(shares.amount))
        .set(QStringLiteral("TotalAmt"), withTotal ? QVariant(total.amount.toDouble()) : QVariant())
        .set(QStringLiteral("DateofShare"), Text6->hasDate() ? DateText::toShort(Text6->date()) : QStringLiteral(""));
    if (row.execute() != 0)
        return failed({});
    finishSave({}, std::nullopt, QStringLiteral("frmMarketShare"));
}
