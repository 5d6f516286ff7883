#include "frmMain.h"

#include "modMain.h"
#include "platform/widgets/WindowRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTwipsPerPixel = 15;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Carvelle"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* picture1 = new QWidget(central);
    picture1->setFixedHeight(615 / kTwipsPerPixel);
    auto* strip = new QHBoxLayout(picture1);
    Label1 = new QLabel(picture1);
    QFont welcome(QStringLiteral("Verdana"), 18, QFont::Bold);
    Label1->setFont(welcome);
    strip->addWidget(Label1);
    column->addWidget(picture1);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    mdiArea = new QMdiArea(central);
    row->addWidget(mdiArea, 1);

    Picture2 = new QWidget(central);
    Picture2->setFixedWidth(3000 / kTwipsPerPixel);
    auto* panel = new QVBoxLayout(Picture2);
    cmdAddNew = new QPushButton(QStringLiteral("Add New"), Picture2);
    Command1 = new QPushButton(QStringLiteral("Instructions"), Picture2);
    auto* frame1 = new QGroupBox(QStringLiteral("Instructions"), Picture2);
    auto* frameLayout = new QVBoxLayout(frame1);
    Label2 = new QLabel(frame1);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label2->setFont(QFont(QStringLiteral("Verdana"), 9));
    frameLayout->addWidget(Label2, 1);
    Frame2 = new QGroupBox(QStringLiteral("Color coding"), frame1);
    frameLayout->addWidget(Frame2);
    Frame2->hide();
    panel->addWidget(cmdAddNew);
    panel->addWidget(Command1);
    panel->addWidget(frame1, 1);
    row->addWidget(Picture2);
    column->addLayout(row, 1);
    setCentralWidget(central);
}

frmMain* frmMain::loaded()
{
    return WindowRegistry::instance().findAs<frmMain>(QStringLiteral("frmMain"));
}

void frmMain::MDIForm_Load()
{
    WindowRegistry::instance().setMdiArea(mdiArea);
    Label1->setText(QStringLiteral("Welcome : ") + gDisplayName);
}

int frmMain::registerGridWidth() const
{
    return width() - 2 * Picture2->width();
}

int frmMain::chartRightEdge() const
{
    return Picture2->x() - 20 / kTwipsPerPixel;
}
