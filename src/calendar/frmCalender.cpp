#include "frmCalender.h"

#include "DateBox.h"
#include "PropertyBag.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "stCalendar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int kTwipsPerPixel = 15;

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// The month list: the short names, which differ from GetMonthName's in July.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QComboBox* editableCombo(QWidget* parent, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Typing changes nothing: a typed text never becomes an entry, and is not completed to one.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setGeometry(geometry);
    return box;
}

// Runs `handler` when an entry is chosen from the box's list (by the mouse or the arrow keys),
// and not when a text typed into it is taken as an entry on Enter or when the box is left:
// choosing an entry puts its text into the box, which a typed text is not.
template <class Handler> void onListPick(QComboBox* box, frmCalender* window, Handler handler)
{
    QObject::connect(box, &QComboBox::activated, window, [box, window, handler] {
        if (!box->lineEdit()->isModified())
            (window->*handler)();
    });
}

} // namespace

PropertyBag frmCalender::Calendar1Properties()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("cYear"), 1500);
    bag.WriteProperty(QStringLiteral("cDay"), 0);
    bag.WriteProperty(QStringLiteral("DayCount"), 28);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    bag.WriteProperty(QStringLiteral("Font"), font);
    return bag;
}

frmCalender::frmCalender(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendar"));
    resize(6540 / kTwipsPerPixel, 5835 / kTwipsPerPixel);

    Frame1 = new QGroupBox(QStringLiteral("Select Date"), this);
    Frame1->setGeometry(twipRect(120, 360, 6255, 5175));

    cmbMonth = editableCombo(Frame1, twipRect(4320, 240, 735, 315));
    for (const char* name : kMonths)
        cmbMonth->addItem(QString::fromLatin1(name));
    cmbMonth->setEditText(QStringLiteral("Jan"));

    cmbYear = editableCombo(Frame1, twipRect(5160, 240, 855, 315));
    cmbYear->setEditText(QStringLiteral("2009"));

    Calendar1 = new stCalendar(Frame1);
    Calendar1->setGeometry(twipRect(240, 720, 5775, 4215));
    Calendar1->ReadProperties(Calendar1Properties());

    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    setTabOrder(cmbMonth, cmbYear);
    setTabOrder(cmbYear, Calendar1);
    Calendar1->setFocusPolicy(Qt::StrongFocus);

    onListPick(cmbMonth, this, &frmCalender::cmbMonth_Click);
    onListPick(cmbYear, this, &frmCalender::cmbYear_Click);
    connect(Calendar1, &stCalendar::DayClicked, this, &frmCalender::Calendar1_DayClicked);
}

void frmCalender::Form_Load()
{
    const QDate today = Clock::today();
    cmbYear->clear();
    const int y = today.year();
    for (int year = y - 6; year <= y + 6; ++year)
        cmbYear->addItem(QString::number(year));
    cmbYear->setCurrentIndex(cmbYear->findText(QString::number(y)));
    Calendar1->setCYear(cmbYear->currentText().toInt());

    // GetMonthName gives "July", which is no entry of the list: the box shows it all the same.
    const QString month = GetMonthName(today.month());
    cmbMonth->setCurrentIndex(cmbMonth->findText(month));
    cmbMonth->setEditText(month);
    Calendar1->setCMonth(today.month());
}

void frmCalender::Form_Unload()
{
    DatePicker::setTarget(nullptr);
}

void frmCalender::cmbMonth_Click()
{
    const QString text = cmbMonth->currentText();
    for (int m = 0; m < 12; ++m) {
        if (text == QLatin1String(kMonths[m])) {
            Calendar1->setCMonth(m + 1);
            return;
        }
    }
}

void frmCalender::cmbYear_Click()
{
    bool ok = false;
    const int year = cmbYear->currentText().trimmed().toInt(&ok);
    if (ok)
        Calendar1->setCYear(year);
}

void frmCalender::Calendar1_DayClicked(int, int, int iDay, bool&)
{
    gPickedDate = QDate(Calendar1->cYear(), Calendar1->cMonth(), iDay);
    // Only the box whose button opened the picker takes the date.
    if (DateBox* box = DatePicker::target())
        box->setDate(gPickedDate);
    close();
}
