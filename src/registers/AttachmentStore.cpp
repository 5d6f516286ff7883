/*
 * Copies a chosen file into the user's folder for its kind, and later opens it only if it still
 * resolves to a file directly in that folder. StoreAttachment checks the source, tries numbered
 * names until a copy succeeds, and records the path in the caller's StoredCopy, whose discard()
 * undoes the save. The ownership checks compare canonical paths, so links and ".." are resolved
 * before a path is judged.
 */
#include "AttachmentStore.h"

#include "core/modMain.h"
#include "platform/widgets/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// "name.ext", "name (2).ext", "name (3).ext", ...
QString candidateName(const QFileInfo& source, int n)
{
    if (n == 1)
        return source.fileName();
    // Only the last extension is split off: "a.tar.gz" with n = 2 gives "a.tar (2).gz", and
    // ".profile" gives ".profile (2)".
    QString base = source.completeBaseName();
    QString suffix = source.suffix();
    if (base.isEmpty()) { // ".profile": the whole name is the base
        base = source.fileName();
        suffix.clear();
    }
    const QString numbered = base + QStringLiteral(" (%1)").arg(n);
    return suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix;
}

QString folderLabel(AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::SalarySlip: return QStringLiteral("salary");
    case AttachmentKind::Bill: return QStringLiteral("bill");
    case AttachmentKind::Document: return QStringLiteral("document");
    }
    return {};
}

} // namespace

QString AttachmentFolder(AttachmentKind kind, std::int64_t uid)
{
    switch (kind) {
    case AttachmentKind::SalarySlip: return SalaryFolder(uid);
    case AttachmentKind::Bill: return BillFolder(uid);
    case AttachmentKind::Document: return DocumentFolder(uid);
    }
    return {};
}

void ChooseAttachment(QLineEdit* uploadBox)
{
    const QString path = Dialogs::service().pickOpenFile({}, {});
    // The box shows native separators, so the functions that take a path convert it back with
    // fromNativeSeparators first.
    if (!path.isEmpty())
        uploadBox->setText(QDir::toNativeSeparators(path));
}

void StoredCopy::discard()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    // Forgetting the path makes a second discard() do nothing.
    m_path.clear();
}

bool IsInAnotherUsersStore(std::int64_t uid, const QString& path)
{
    // canonicalFilePath() is empty for a file that does not exist, which therefore counts as
    // nobody's.
    const QString file = QFileInfo(QDir::fromNativeSeparators(path)).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const AttachmentKind kind : {AttachmentKind::SalarySlip, AttachmentKind::Bill, AttachmentKind::Document}) {
        const QString own = AttachmentFolder(kind, uid);
        // The parent of the user's own folder holds the folders of all users for this kind.
        const QString root = QFileInfo(QFileInfo(own).absolutePath()).canonicalFilePath();
        if (root.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
            continue;
        const QString ownFolder = QFileInfo(own).canonicalFilePath();
        // The added slash keeps a folder ending in "Bill1" from matching one ending in "Bill12".
        // If the user's own folder is missing, nothing is exempted here.
        if (!ownFolder.isEmpty() && file.startsWith(ownFolder + QLatin1Char('/')))
            continue;
        // Below the kind's folder, inside a folder that is not the user's: someone else's store.
        if (file.mid(root.size() + 1).contains(QLatin1Char('/')))
            return true;
    }
    return false;
}

bool StoreAttachment(AttachmentKind kind, std::int64_t uid, const QString& source, StoredCopy* copy, QString* refusal)
{
    const QFileInfo from(QDir::fromNativeSeparators(source));
    const QString folder = AttachmentFolder(kind, uid);
    // The folder is not created here; a missing one fails the save before anything is copied.
    if (source.isEmpty() || !from.isFile() || !QFileInfo(folder).isDir())
        return false;
    if (IsInAnotherUsersStore(uid, source)) {
        if (refusal)
            *refusal = QStringLiteral("The chosen file is kept in another user's folder; only your own files can be stored.");
        return false;
    }
    // QFile::copy never writes over an existing file: a refused name is tried with the next number.
    for (int n = 1; n < 10000; ++n) {
        const QString target = folder + QLatin1Char('/') + candidateName(from, n);
        if (QFileInfo::exists(target))
            continue;
        if (QFile::copy(from.absoluteFilePath(), target)) {
            // QFile::copy carries over the source's permissions; these replace them with read and
            // write for the owner.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            copy->setPath(target);
            return true;
        }
        // If the target exists now, the name was taken after the check above, and the next number
        // is tried.
        if (!QFileInfo::exists(target))
            return false; // not a taken name: the copy itself failed
    }
    return false;
}

bool IsStoredAttachment(AttachmentKind kind, std::int64_t uid, const QString& path)
{
    const QFileInfo file(QDir::fromNativeSeparators(path));
    // The file's immediate parent must equal this folder, so a file in a subfolder does not count
    // as stored.
    const QString folder = QFileInfo(AttachmentFolder(kind, uid)).canonicalFilePath();
    if (!file.isFile() || folder.isEmpty())
        return false;
    // Links are followed first: a link in the folder to a file elsewhere is not inside it.
    return QFileInfo(file.canonicalFilePath()).absolutePath() == folder;
}

void OpenAttachment(AttachmentKind kind, std::int64_t uid, const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    const QFileInfo file(QDir::fromNativeSeparators(path));
    // Tested first because IsStoredAttachment is also false for a missing file, and the user would
    // get the wrong message.
    if (!file.exists()) {
        MsgBox(QStringLiteral("The attached file is not there any more:\n") + path, Msg::Exclamation, {});
        return;
    }
    if (!IsStoredAttachment(kind, uid, path)) {
        MsgBox(QStringLiteral("Only a file stored in your %1 folder is opened. This one is not:\n").arg(folderLabel(kind)) + path,
               Msg::Exclamation, {});
        return;
    }
    // The resolved path is opened, the same one whose parent folder was just compared.
    Dialogs::service().openWithDesktop(file.canonicalFilePath());
}
