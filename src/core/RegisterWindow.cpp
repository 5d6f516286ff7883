/*
 * Builds a list window from the look it is given, fills its grid from the database and asks before
 * a row is changed or deleted. The constructor only lays out the widgets and connects the grid's
 * signals; no rows are read until Form_Load() runs. The grid's signals come back to virtual
 * handlers, which refuse a change by setting the cancel flag. ReloadRegister() works from outside,
 * by window name, to start a register afresh.
 */
#include "RegisterWindow.h"

#include "frmMain.h"
#include "modMain.h"
#include "platform/widgets/DeferredPaintButton.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GroupFrame.h"
#include "platform/widgets/WindowRegistry.h"
#include "platform/widgets/TextLimit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kEditQuestion = QStringLiteral("Are you sure you want to Edit the details?");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete?");
// The second button, No, is the default, so a stray Enter leaves the table unchanged.
constexpr int kQuestionStyle = int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2;

// Only Msg::No counts as a refusal; any other result lets the change go ahead.
bool answeredNo(const QString& question)
{
    return MsgBox(question, kQuestionStyle, QStringLiteral("Confirm")) == Msg::No;
}
}

RegisterWindow::RegisterWindow(RegisterLook look, QWidget* parent) : ListWindow(parent), m_look(std::move(look))
{
    // The constructor's look has been moved from by now, so everything below must read m_look.
    setWindowTitle(m_look.caption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // The strip keeps its height; the grid (or chart) below takes the room.
    Picture1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette strip = Picture1->palette();
    strip.setColor(QPalette::Window, QColor(0xdc, 0xe6, 0xf2));
    Picture1->setPalette(strip);
    auto* stripLayout = new QHBoxLayout(Picture1);
    stripLayout->setContentsMargins(12, 6, 12, 6);
    Label1 = new QLabel(m_look.title, Picture1);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    stripLayout->addWidget(Label1);
    stripLayout->addStretch();
    column->addWidget(Picture1);

    // Placed in the column while still empty, so controls that a register adds later appear
    // between the strip and the grid.
    m_toolRow = new QHBoxLayout;
    m_toolRow->setContentsMargins(8, 0, 8, 0);
    column->addLayout(m_toolRow);

    gridMain = new DataGrid(this);
    gridMain->setObjectName(QStringLiteral("gridMain"));
    QFont gridFont(QStringLiteral("Verdana"));
    gridFont.setPointSizeF(9.75);
    gridMain->setFont(gridFont);
    // Integer division makes the designed width 666 pixels; it holds until sizeGridToMainWindow()
    // sets another. The stretch added after the grid takes the rest of the row.
    gridMain->setFixedWidth(DesignedGridWidth);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(8, 0, 8, 0);
    gridRow->addWidget(gridMain);
    gridRow->addStretch();
    column->addLayout(gridRow, 1);

    // The old value and the cancel flag pass straight through. Calling the virtual handler from
    // the lambda means a derived register's override is the one that runs.
    connect(gridMain, &DataGrid::BeforeColUpdate, this,
            [this](int col, const QVariant& old, bool* cancel) { gridMain_BeforeColUpdate(col, old, cancel); });
    connect(gridMain, &DataGrid::BeforeDelete, this, [this](bool* cancel) { gridMain_BeforeDelete(cancel); });
}

void RegisterWindow::Form_Load()
{
    bindGrid();
    sizeGridToMainWindow();
    writeHelpText();
}

void RegisterWindow::bindGrid()
{
    // A database that cannot be opened leaves the grid empty; the Load goes on.
    EnsureConnection();
    gridMain->bind(gConnection, m_look.table, gUserId, m_look.dateColumns);
    // Column 0 is Uid, so the indexes from hideColumns() count it: a register's first column of
    // its own is 1. Hiding comes after bind() because the columns belong to the rows just bound.
    gridMain->setColumnVisible(0, false);
    for (int c : hideColumns())
        gridMain->setColumnVisible(c, false);
}

void RegisterWindow::sizeGridToMainWindow()
{
    frmMain* main = frmMain::loaded();
    if (!main)
        return;
    const int width = main->registerGridWidth();
    // A width of 0 is applied; only a negative one leaves the grid as it was.
    if (width >= 0)
        gridMain->setFixedWidth(width);
}

void RegisterWindow::writeHelpText()
{
    frmMain* main = frmMain::loaded();
    if (!main)
        return;
    if (main->Label2)
        main->Label2->setText(m_look.helpText);
    if (main->Frame2)
        main->Frame2->hide();
}

// Both out pointers are written without a check, so neither may be null. The caller connects the
// button's clicked signal to its own search; nothing here runs one.
QGroupBox* RegisterWindow::addSearchFrame(QLineEdit** text, QPushButton** button)
{
    auto* frame = new GroupFrame(QStringLiteral("Search Criteria"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    auto* box = new QLineEdit(frame);
    box->setObjectName(QStringLiteral("Text1"));
    LimitText(box, TextMax::Search);
    box->setMinimumWidth(240);
    // A search's rows reach the screen in one paint with the released button.
    auto* search = new DeferredPaintButton(QStringLiteral("Search"), frame);
    search->setObjectName(QStringLiteral("Command1"));
    row->addWidget(box, 1);
    row->addWidget(search);
    // A list window is no dialog: Enter in the box presses "Search" by hand.
    connect(box, &QLineEdit::returnPressed, search, &QPushButton::click);
    m_toolRow->addWidget(frame);
    // The stretch keeps the frame at the left; anything added to the row afterwards lands beyond
    // it, at the right.
    m_toolRow->addStretch();
    *text = box;
    *button = search;
    return frame;
}

// On Yes the flag is left untouched rather than set to false, so a refusal already recorded there
// stands.
void RegisterWindow::gridMain_BeforeColUpdate(int, const QVariant&, bool* cancel)
{
    if (answeredNo(kEditQuestion))
        *cancel = true;
}

void RegisterWindow::gridMain_BeforeDelete(bool* cancel)
{
    if (answeredNo(kDeleteQuestion))
        *cancel = true;
}

void ReloadRegister(const QString& registerName)
{
    auto& windows = WindowRegistry::instance();
    // Must stay a named local: it lives to the end of the function and so spans both the unload
    // and the show.
    const WindowRegistry::Switch inPlace;
    windows.unload(registerName);
    // When the main window is closed, the registry brings it back to host the register.
    windows.show(registerName);
}
