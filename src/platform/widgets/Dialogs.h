#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Message box flags and answers, named as the windows' code uses them.
namespace Msg {
enum Buttons : int { OKOnly = 0, OKCancel = 1, YesNo = 4 };
enum Icon : int { Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Default : int { DefaultButton2 = 256 };
enum Answer : int { OK = 1, Cancel = 2, Yes = 6, No = 7 };
}

// Everything modal that a window asks of the user goes through this service, so that
// tests can answer it. The default implementation uses Qt's dialogs.
class DialogService {
public:
    virtual ~DialogService() = default;
    // style: buttons + icon + default flags as above. Empty title: the application's title.
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    // Cancel gives an empty text and sets *cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) = 0;
    // The same with a box that keeps at most maxLength characters and refuses a longer paste
    // with a message. A service that answers without a box of its own needs nothing more.
    virtual QString limitedInputBox(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                                    bool* cancelled)
    {
        (void)maxLength;
        return inputBox(prompt, title, defaultText, cancelled);
    }
    // An empty text when the user cancels.
    virtual QString pickOpenFile(const QString& title, const QString& filter) = 0;
    // Opens a file or address with the desktop's application; false when that failed.
    virtual bool openWithDesktop(const QString& fileOrUrl) = 0;
};

namespace Dialogs {
DialogService& service();
// Replaces the service (tests); nullptr restores Qt's dialogs.
void install(std::unique_ptr<DialogService> replacement);
QString applicationTitle();
}

// A failure message's reason, set off below it; nothing when no reason is known.
inline QString WithReason(const QString& reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason;
}

inline int MsgBox(const QString& prompt, int style = Msg::OKOnly, const QString& title = {})
{
    return Dialogs::service().messageBox(prompt, style, title);
}

inline QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                        bool* cancelled = nullptr)
{
    return Dialogs::service().inputBox(prompt, title, defaultText, cancelled);
}

// An input box whose text keeps at most maxLength characters (see TextLimit.h for the maxima).
inline QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                        bool* cancelled = nullptr)
{
    return Dialogs::service().limitedInputBox(prompt, title, defaultText, maxLength, cancelled);
}
