-- The tables that ship with the program. The program itself never creates a table:
-- the build turns this file into the encrypted DB/CVMaster.db of the application folder.
-- Dates are ISO texts (YYYY-MM-DD); amounts that are summed are numbers; the rest is text.

CREATE TABLE UserMaster (
  Uid          INTEGER PRIMARY KEY AUTOINCREMENT,
  Uname        TEXT NOT NULL COLLATE NOCASE UNIQUE,
  Upass        TEXT,
  Admin        INTEGER CHECK (Admin IS NULL OR typeof(Admin) = 'integer'),
  Display_Name TEXT,
  Security_Qn  TEXT,
  Answer       TEXT
);

CREATE TABLE Preference (
  Uid      INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Currency TEXT COLLATE NOCASE,
  Base     TEXT
);
CREATE INDEX Preference_Uid ON Preference (Uid);

CREATE TABLE ExchangeRate (
  Uid       INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Date      TEXT CHECK (Date IS NULL OR Date GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Currency1 TEXT COLLATE NOCASE,
  Currency2 TEXT COLLATE NOCASE,
  Rate      TEXT
);
CREATE INDEX ExchangeRate_Uid_Date ON ExchangeRate (Uid, Date);

CREATE TABLE Reminder (
  Uid         INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Description TEXT,
  Date        TEXT CHECK (Date IS NULL OR Date GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Alert       TEXT,
  Amount      TEXT,
  Curr        TEXT COLLATE NOCASE,
  Disable     TEXT
);
CREATE INDEX Reminder_Uid_Date ON Reminder (Uid, Date);

CREATE TABLE Notes (
  Uid  INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Date TEXT CHECK (Date IS NULL OR Date GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Note TEXT,
  Type TEXT
);
CREATE INDEX Notes_Uid_Date ON Notes (Uid, Date);

CREATE TABLE ExpCalculator (
  Uid         INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Date        TEXT CHECK (Date IS NULL OR Date GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  SpendOnItem TEXT,
  Amount      REAL CHECK (Amount IS NULL OR typeof(Amount) IN ('integer', 'real')),
  Curr        TEXT COLLATE NOCASE
);
CREATE INDEX ExpCalculator_Uid_Date ON ExpCalculator (Uid, Date);
-- Sums of one currency over a period (the home page's figures) read this index alone.
CREATE INDEX ExpCalculator_Uid_Curr_Date ON ExpCalculator (Uid, Curr, Date, Amount);

CREATE TABLE Salary (
  Uid     INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Month   TEXT CHECK (Month IS NULL OR Month GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Company TEXT,
  Bank    TEXT,
  AccNo   TEXT,
  Amount  REAL CHECK (Amount IS NULL OR typeof(Amount) IN ('integer', 'real')),
  Curr    TEXT COLLATE NOCASE,
  SlipId  TEXT
);
CREATE INDEX Salary_Uid_Month ON Salary (Uid, Month);

CREATE TABLE Bank (
  Uid         INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Bank_Name   TEXT,
  Branch_Name TEXT,
  TypeAcc     TEXT,
  AccNo       TEXT,
  Amount      TEXT,
  Curr        TEXT COLLATE NOCASE,
  Maturity    TEXT CHECK (Maturity IS NULL OR Maturity GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Website     TEXT,
  PhNo        TEXT,
  ATM_Pin     TEXT,
  IPIN_Id     TEXT,
  IPIN_Pass   TEXT,
  TPIN_Id     TEXT
);
CREATE INDEX Bank_Uid_Maturity ON Bank (Uid, Maturity);

CREATE TABLE Bill (
  Uid    INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Agent  TEXT,
  BillNo TEXT,
  Amount TEXT,
  Curr   TEXT COLLATE NOCASE,
  DueOn  TEXT CHECK (DueOn IS NULL OR DueOn GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  Paid   TEXT,
  BillId TEXT
);
CREATE INDEX Bill_Uid_DueOn ON Bill (Uid, DueOn);

CREATE TABLE Password (
  Uid      INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Identity TEXT,
  Uname    TEXT,
  Upass    TEXT
);
CREATE INDEX Password_Uid ON Password (Uid);

CREATE TABLE Address (
  Uid     INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Name    TEXT,
  Address TEXT,
  City    TEXT,
  PhNo    TEXT
);
CREATE INDEX Address_Uid ON Address (Uid);

CREATE TABLE DocHeader (
  Uid         INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  Doc_Name    TEXT,
  Description TEXT,
  Date        TEXT CHECK (Date IS NULL OR Date GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  DocId       TEXT
);
CREATE INDEX DocHeader_Uid_Date ON DocHeader (Uid, Date);

CREATE TABLE MarketShare (
  Uid          INTEGER NOT NULL CHECK (typeof(Uid) = 'integer'),
  MarketSymbol TEXT,
  Description  TEXT,
  UnitPrice    TEXT,
  NoShares     INTEGER CHECK (NoShares IS NULL OR typeof(NoShares) IN ('integer', 'real')),
  TotalAmt     REAL CHECK (TotalAmt IS NULL OR typeof(TotalAmt) IN ('integer', 'real')),
  DateofShare  TEXT
);
CREATE INDEX MarketShare_Uid ON MarketShare (Uid);
