/*
 * Asks the user through Qt's modal dialogs and turns the outcome into Msg codes, text or a success
 * flag. Requests go through one shared service pointer, which starts as the Qt version on first
 * use and can be swapped later. Message and input boxes live on the stack for one question: exec()
 * blocks until the answer, which is then translated for the caller.
 */
#include "Dialogs.h"

#include "TextLimit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace {

class QtDialogService final : public DialogService {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? Dialogs::applicationTitle() : title);
        box.setText(prompt);
        // The icon codes are values, not separate bits: Exclamation (48) is Critical and Question
        // together, so the masked field is compared whole. YesNo + Question + DefaultButton2 is 4
        // + 32 + 256 = 292; & 0x70 gives 32 and & 0x7 gives 4.
        switch (style & 0x70) {
        case Msg::Critical: box.setIcon(QMessageBox::Critical); break;
        case Msg::Question: box.setIcon(QMessageBox::Question); break;
        case Msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Msg::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        const int buttons = style & 0x7;
        if (buttons == Msg::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton((style & Msg::DefaultButton2) ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else if (buttons == Msg::OKCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton((style & Msg::DefaultButton2) ? QMessageBox::Cancel : QMessageBox::Ok);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return Msg::Yes;
        case QMessageBox::No: return Msg::No;
        case QMessageBox::Cancel: return Msg::Cancel;
        // Any other result takes the negative answer where the box offered one, so it does not
        // count as consent.
        default: return buttons == Msg::YesNo ? Msg::No : (buttons == Msg::OKCancel ? Msg::Cancel : Msg::OK);
        case QMessageBox::Ok: return Msg::OK;
        }
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) override
    {
        return limitedInputBox(prompt, title, defaultText, TextMax::Note, cancelled);
    }

    QString limitedInputBox(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                            bool* cancelled) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? Dialogs::applicationTitle() : title);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        if (auto* text = box.findChild<QLineEdit*>())
            LimitText(text, maxLength);
        // Set after the limit, so that the limit applies to the default text too.
        box.setTextValue(defaultText);
        const bool ok = box.exec() == QDialog::Accepted;
        // An accepted empty box and a cancelled one both return empty text; this flag tells them
        // apart.
        if (cancelled)
            *cancelled = !ok;
        return ok ? box.textValue() : QString();
    }

    QString pickOpenFile(const QString& title, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
    }

    bool openWithDesktop(const QString& fileOrUrl) override
    {
        // An existing path becomes a file URL, so a # or % in its name is not parsed as URL
        // syntax.
        const QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(fileOrUrl) : QUrl(fileOrUrl);
        return QDesktopServices::openUrl(url);
    }
};

std::unique_ptr<DialogService>& current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<QtDialogService>();
    return service;
}

} // namespace

DialogService& Dialogs::service()
{
    return *current();
}

// The old service is destroyed here, so a reference obtained earlier from service() must not be
// used afterwards.
void Dialogs::install(std::unique_ptr<DialogService> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<QtDialogService>();
}

QString Dialogs::applicationTitle()
{
    return QStringLiteral("Carvelle");
}
