/*
 * Tests the search of the Bill, Address, Password and Document registers, which selects the
 * matching rows and leaves the others in place. Rows are inserted with SQL, the search is started
 * by button, by Enter or by a direct call, and the selected row numbers or the texts in those rows
 * are compared. Two tests use thousands of rows to check matches in rows that the grid has not
 * read yet or that lie far apart in the table. The last ones compare MatchingRows with
 * ContainsText, which sets the rule for what counts as a match.
 */
#include "RegisterFixture.h"

#include "registers/RegisterSearch.h"
#include "registers/frmAddress.h"
#include "registers/frmBill.h"
#include "registers/frmDocument.h"
#include "registers/frmPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RegisterSearchTest : public RegisterFixture {
protected:
    // Gives the text of one column for each selected row, in the order selectedRowNumbers returns
    // them. The tests pass column 1, the first one after Uid, because its texts name the rows they
    // expect.
    static QStringList selected(DataGrid* grid, int column)
    {
        QStringList out;
        for (int r : grid->selectedRowNumbers())
            out << grid->rows()->text(r, column);
        return out;
    }
};

TEST_F(RegisterSearchTest, BillSearchSelectsByContainmentIgnoringCaseAndTakesWildcardsLiterally)
{
    const QString stored = BillFolder(alice) + QStringLiteral("/jan.pdf");
    // Each bill can be found through a different field: agent, bill number or the path of its
    // file. The last has empty texts and no file, so no search may select it, not even the empty
    // one.
    const struct {
        const char* agent;
        const char* billNo;
        QVariant billId;
    } bills[] = {
        {"Airtel Mobile", "A-17", QVariant()},
        {"BSES Power", "*77", QVariant()},
        {"Indane Gas", "G?1", stored},
        {"", "", QVariant()}, // nothing to compare
    };
    for (const auto& b : bills)
        exec(QStringLiteral("INSERT INTO Bill (Uid, Agent, BillNo, BillId) VALUES (?, ?, ?, ?)"),
             {alice, QString::fromLatin1(b.agent), QString::fromLatin1(b.billNo), b.billId});
    // Shares its agent with alice's first bill. If rows of other users took part, the searches for
    // that agent would select two rows and the row count would be 5.
    exec(QStringLiteral("INSERT INTO Bill (Uid, Agent) VALUES (?, 'Airtel Mobile')"), {bob});

    // The wildcard characters are chosen to tell plain text from patterns. "*" must find the bill
    // numbered "*77" and no other, and "%" must find nothing, although as a LIKE pattern it would
    // match every text.
    struct Case {
        const char* text;
        QStringList agents;
    } cases[] = {
        {"AIRTEL", {"Airtel Mobile"}},
        {"tel mob", {"Airtel Mobile"}},
        {"power", {"BSES Power"}},
        {"a-1", {"Airtel Mobile"}},
        {"*", {"BSES Power"}},         // a literal star, not "anything"
        {"?", {"Indane Gas"}},         // a literal question mark
        {"Bills", {"Indane Gas"}},     // a word of the stored file's path
        {"", {"Airtel Mobile", "BSES Power", "Indane Gas"}},
        {"no such bill", {}},
        {"%", {}},
    };
    auto* w = show<frmBill>(QStringLiteral("frmBill"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->gridMain->selectRows({0, 1, 2, 3}); // an earlier selection is cleared first
        w->Text1->setText(QString::fromLatin1(c.text));
        w->Command1->click();
        EXPECT_EQ(selected(w->gridMain, 1), c.agents);
        EXPECT_EQ(w->gridMain->rows()->rowCount(), 4); // nothing is hidden
    }
}

TEST_F(RegisterSearchTest, EnterInTheSearchBoxRunsTheSearch)
{
    exec(QStringLiteral("INSERT INTO Address (Uid, Name, Address, City, PhNo) VALUES (?, 'Ann', '12 Baker Street', 'London', '221')"), {alice});
    exec(QStringLiteral("INSERT INTO Address (Uid, Name, Address, City, PhNo) VALUES (?, 'Raj', 'MG Road', 'Pune', '555')"), {alice});
    auto* w = show<frmAddress>(QStringLiteral("frmAddress"));
    // The first two texts are found in Address and Name. "Pune" and "555" stand in City and PhNo
    // of a stored row and still select nothing, so those two columns take no part in the search.
    struct Case {
        const char* text;
        QStringList names;
    } cases[] = {{"baker", {"Ann"}}, {"RAJ", {"Raj"}}, {"Pune", {}}, {"555", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->Text1->setText(QString::fromLatin1(c.text));
        // The key goes to the text box and the button is not clicked, so the search can start in
        // no other way here.
        QTest::keyClick(w->Text1, Qt::Key_Return);
        EXPECT_EQ(selected(w->gridMain, 1), c.names);
    }
}

TEST_F(RegisterSearchTest, PasswordSearchComparesIdentityAndUserNameButNeverThePassword)
{
    exec(QStringLiteral("INSERT INTO Password (Uid, Identity, Uname, Upass) VALUES (?, 'Mail', 'anna', 'banana')"), {alice});
    // This password contains "mail" while the identity and user name of the row do not. A search
    // that looked at passwords would select this row too in the first case.
    exec(QStringLiteral("INSERT INTO Password (Uid, Identity, Uname, Upass) VALUES (?, 'Bank', 'ann.k', 'mailbox')"), {alice});
    auto* w = show<frmPassword>(QStringLiteral("frmPassword"));
    w->Command3_Click(); // passwords shown: the search still ignores them
    struct Case {
        const char* text;
        QStringList identities;
    } cases[] = {{"mail", {"Mail"}}, {"ANN", {"Mail", "Bank"}}, {"banana", {}}, {"", {"Mail", "Bank"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Called directly, without the search box. The selection is not reset between cases, so
        // "banana", coming after a search that selected both rows, also shows that a search
        // without matches clears the old selection.
        SearchPasswords(QString::fromLatin1(c.text), gAppPath, *w->gridMain);
        EXPECT_EQ(selected(w->gridMain, 1), c.identities);
    }
}

TEST_F(RegisterSearchTest, DocumentSearchAlsoFindsTheStoredFilesByNameAsPlainText)
{
    const QString folder = DocumentFolder(alice);
    makeFile(QStringLiteral("unused.txt"), "x"); // outside the folder: never listed
    for (const char* name : {"Scan of passport.pdf", "a*b.txt", "notes.txt"}) {
        // The files stay empty, since the search goes by their names. Opening one for writing
        // creates it, provided that the folder already exists.
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* docName;
        const char* description;
        const char* file;
    } docs[] = {
        {"Passport", "", "Scan of passport.pdf"},
        {"Star file", "", "a*b.txt"},
        {"Lease", "flat rental agreement", "gone-scan.pdf"}, // its file is not in the folder
        {"Diary", "", "NOTES.TXT"},                         // file names compare without case
    };
    // DocId gets the full path of the file, whether or not a file of that name was created above.
    for (const auto& d : docs)
        exec(QStringLiteral("INSERT INTO DocHeader (Uid, Doc_Name, Description, Date, DocId) VALUES (?, ?, ?, '2020-01-01', ?)"),
             {alice, QString::fromLatin1(d.docName), QString::fromLatin1(d.description), folder + QLatin1Char('/') + QLatin1String(d.file)});

    // Lease shows that the stored path itself is not searched: its DocId contains both "scan" and
    // "pdf", yet neither text selects it, because no such file is listed in the folder.
    struct Case {
        const char* text;
        QStringList names;
    } cases[] = {
        {"SCAN", {"Passport"}},     // through the listed file "Scan of passport.pdf"
        {"passport", {"Passport"}}, // name and file
        {"*", {"Star file"}},       // the literal star of "a*b.txt", not every file
        {"rental", {"Lease"}},      // description
        {"notes", {"Diary"}},
        {"pdf", {"Passport"}},      // "gone-scan.pdf" is not listed
        {"", {}},                   // an empty text selects nothing here
    };
    auto* w = show<frmDocument>(QStringLiteral("frmDocument"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row is selected beforehand, so the cases that expect few rows or none also prove
        // that the search drops an earlier selection.
        w->gridMain->selectRows({0, 1, 2, 3});
        w->Text1->setText(QString::fromLatin1(c.text));
        w->Command1->click();
        EXPECT_EQ(selected(w->gridMain, 1), c.names);
    }
}

TEST_F(RegisterSearchTest, ASearchFindsRowsNeverShownAndDeleteRemovesExactlyThem)
{
    // 2,000 bills each, in turns; alice's last hundred and every fiftieth of bob's are gas bills.
    ASSERT_EQ(gConnection.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
                                                 "INSERT INTO Bill (Uid, Agent, BillNo) SELECT CASE WHEN i % 2 THEN ? ELSE ? END, "
                                                 "CASE WHEN (i % 2 = 0 AND i >= 3800) OR (i % 2 = 1 AND i % 100 = 1) "
                                                 "THEN 'Indane GAS' ELSE 'Power' END, 'No ' || (i / 2) FROM n"),
                                  {bob, alice}),
              DbStatus::Ok);
    // Even numbers i went to alice, so her row r has i = 2r and the bill number "No r". Her gas
    // bills start at i = 3800, which is row 1900, and end at row 1999.
    auto* w = show<frmBill>(QStringLiteral("frmBill"));
    ASSERT_EQ(w->gridMain->rows()->rowCount(), 2000);
    // The grid holds part of the rows until more are needed. If it already held the last hundred,
    // the test would no longer show that the search reaches rows that were not read.
    ASSERT_LT(w->gridMain->rows()->rowsHeld(), 1900) << "the gas bills were read before the search";

    w->Text1->setText(QStringLiteral("gas"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    QList<int> expected;
    for (int r = 1900; r < 2000; ++r)
        expected << r;
    // The rows must come in ascending order and without gaps. This is an ASSERT because the delete
    // that follows acts on exactly this selection.
    ASSERT_EQ(w->gridMain->selectedRowNumbers(), expected);

    ui->answerMessage(Msg::Yes);
    w->gridMain->setFocus();
    QTest::keyClick(w->gridMain, Qt::Key_Delete);
    // A hundred selected rows bring up the same question as a single one.
    expectBox(QStringLiteral("Are you sure you want to delete?"), int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2,
              QStringLiteral("Confirm"));
    EXPECT_EQ(w->gridMain->rows()->rowCount(), 1900);
    EXPECT_EQ(count(QStringLiteral("Bill"), alice), 1900);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ? AND Agent LIKE '%gas%'"), {alice}).toInt(), 0);
    // Bill numbers are texts and compare character by character, so "No 999" sorts after "No 1899"
    // and is the largest one left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(BillNo) FROM Bill WHERE Uid = ?"), {alice}).toString(), QStringLiteral("No 999"));
    // Bob's gas bills are those with i = 1, 101, 201 and so on up to 3901, which makes 40. They
    // match the same text and must all survive alice's delete.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ? AND Agent LIKE '%gas%'"), {bob}).toInt(), 40);
}

TEST_F(RegisterSearchTest, ASearchAmongManyOtherUsersRowsFindsExactlyTheMatches)
{
    // alice has every seventh of 3,500 bills, so her rows lie far apart; every third of hers is a gas bill.
    ASSERT_EQ(gConnection.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3499) "
                                                 "INSERT INTO Bill (Uid, Agent, BillNo) SELECT CASE WHEN i % 7 THEN ? ELSE ? END, "
                                                 "CASE WHEN i % 21 = 0 THEN 'Indane GAS' ELSE 'Power' END, 'No ' || i FROM n"),
                                  {bob, alice}),
              DbStatus::Ok);
    auto* w = show<frmBill>(QStringLiteral("frmBill"));
    // Multiples of 7 below 3,500 make 500 rows. Alice's row r has i = 7r.
    ASSERT_EQ(w->gridMain->rows()->rowCount(), 500);
    w->Text1->setText(QStringLiteral("gas"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    // A bill is gas when i is a multiple of 21, so 7r has to be one, which means every r divisible
    // by 3: rows 0, 3, 6 up to 498.
    QList<int> expected;
    for (int r = 0; r < 500; r += 3)
        expected << r;
    EXPECT_EQ(w->gridMain->selectedRowNumbers(), expected);
}

TEST_F(RegisterSearchTest, EveryStoredValueIsComparedAsContainsTextComparesIt)
{
    // Texts stored as they come, numbers as the grid gives them, NULL and empty; letters whose
    // folding is not that of A to Z.
    const QVariant texts[] = {QStringLiteral("Straße"), QStringLiteral("STRASSE"), QStringLiteral("Ärger"),
                              QStringLiteral("\u212Aelvin"), QStringLiteral("İstanbul"), QStringLiteral("ǅemal"),
                              QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("日本語"), QStringLiteral("plain ascii"),
                              QString(), QVariant()};
    const QVariant wholes[] = {qint64(15), qint64(0), qint64(-7), qint64(25), QVariant()};
    // 1e20 is there for the needles "e+" and "1.0e". SQLite writes it as 1.0e+20 and Qt as 1e+20,
    // so a match made on the database's own text could differ from one made on the grid's.
    const QVariant reals[] = {0.5, 1e20, 2.25, -0.05, QVariant()};
    // The shifted indexes give each row a different mix of values. Row 0 gets "Straße",
    // "İstanbul", 15 and 1e20. The lists have 11 and 5 entries, so NULLs turn up beside filled
    // cells.
    for (int i = 0; i < 11; ++i)
        exec(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, Description, NoShares, TotalAmt) VALUES (?, ?, ?, ?, ?)"),
             {alice, texts[i], texts[(i + 4) % 11], wholes[i % 5], reals[(i + 1) % 5]});
    // A grid on its own is enough here, with no register window around it. Binding it to the table
    // and the user gives the rows to compare.
    DataGrid grid;
    ASSERT_TRUE(grid.bind(gConnection, QStringLiteral("MarketShare"), alice));
    const DataGridModel& rows = *grid.rows();
    const QStringList columns{QStringLiteral("MarketSymbol"), QStringLiteral("Description"), QStringLiteral("NoShares"),
                              QStringLiteral("TotalAmt")};
    for (const char* text : {"", "s", "ss", "ß", "är", "ÄR", "k", "KEL", "i", "istanbul", "ǆ", "σ", "ς", "本", "5",
                             "0.5", "e+", "1.0e", "PLAIN", "n a"}) {
        // The needles contain letters outside Latin-1, so they are read as UTF-8, unlike the texts
        // in the other tests.
        const QString needle = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        QList<int> expected;
        // Works out the expected rows the plain way, asking ContainsText about each value. The
        // break keeps a row that matches in several columns from being listed twice.
        for (int r = 0; r < rows.rowCount(); ++r)
            for (const QString& c : columns)
                if (ContainsText(rows.value(r, c), needle)) {
                    expected << r;
                    break;
                }
        // MatchingRows may find its rows in whatever way it likes, but it must return the same row
        // numbers in the same ascending order as the loop above.
        EXPECT_EQ(MatchingRows(rows, columns, needle), expected);
    }
}

// An empty search text is contained in any value that has text, but an empty or NULL value does
// not contain even that. This is why the empty bill search selects the three filled bills and
// leaves out the blank one.
TEST(ContainsText, EmptyAndNullValuesContainNothing)
{
    EXPECT_TRUE(ContainsText(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(ContainsText(QString(), QString()));
    EXPECT_FALSE(ContainsText(QVariant(), QString()));
    // Case is ignored beyond A to Z as well: "äRG" is found at the start of "Ärger".
    EXPECT_TRUE(ContainsText(QStringLiteral("Ärger"), QStringLiteral("äRG")));
}

} // namespace
