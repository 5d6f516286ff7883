#pragma once
// The attachment store: salary slips, bills and documents copied into the signed-in user's
// folder for that kind (Salary/SalaryN, Bills/BillN, Document/DocumentN under the
// application folder), and opened from there with the desktop's application.
//
// A save copies first and inserts after; a copy is never written over another file (a name
// that is taken gets " (2)", " (3)", ... before its extension), and a copy whose insert
// failed is removed again:
//
//   StoredCopy copy;
//   if (!StoreAttachment(AttachmentKind::Bill, gUserId, Text6->text(), &copy)) { fail; }
//   row.set("BillId", copy.path());
//   if (row.execute() != 0) { copy.discard(); fail; }
#include <QString>
#include <cstdint>

class QLineEdit;

enum class AttachmentKind { SalarySlip, Bill, Document };

// The user's store folder of that kind, without a trailing separator.
QString AttachmentFolder(AttachmentKind kind, std::int64_t uid);

// The ".." beside an upload box: the open-file dialog (no filter, no title of ours). The
// chosen path goes into the box; a cancelled dialog changes nothing.
void ChooseAttachment(QLineEdit* uploadBox);

// The copy that one save made.
class StoredCopy {
public:
    const QString& path() const { return m_path; }
    // Removes the copy (after an insert that failed).
    void discard();
    void setPath(const QString& path) { m_path = path; }

private:
    QString m_path;
};

// Copies `source` (an existing regular file) into the user's folder of `kind` under its own
// name, or under a free one when that name is taken. False when the file is missing or
// cannot be copied, or the folder is missing: nothing is left behind then. A file kept in
// another user's folder is refused too, and `refusal` (when given) says why.
bool StoreAttachment(AttachmentKind kind, std::int64_t uid, const QString& source, StoredCopy* copy, QString* refusal = nullptr);

// Whether `path`, its links followed, lies in one of the other users' store folders.
bool IsInAnotherUsersStore(std::int64_t uid, const QString& path);

// Whether `path` is an existing regular file inside the user's folder of `kind`.
bool IsStoredAttachment(AttachmentKind kind, std::int64_t uid, const QString& path);

// The double click on a register row: opens the row's stored file with the desktop's
// application. An empty path opens nothing; a path whose file is gone, or that points
// outside the user's folder, is not opened and the user is told why.
void OpenAttachment(AttachmentKind kind, std::int64_t uid, const QString& path);
