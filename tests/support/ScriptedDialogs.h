#pragma once
#include "platform/widgets/Dialogs.h"

#include <QString>
#include <deque>
#include <vector>

// A DialogService that records every box and answers as the test says.
// Message boxes with only OK are answered OK; every other box must be scripted,
// and every box shown must be taken by the test (see Fixture::TearDown).
class ScriptedDialogs final : public DialogService {
public:
    struct Box {
        enum Kind { Message, Input, FilePicker, DesktopOpen } kind = Message;
        QString prompt;
        int style = 0;
        QString title;
        QString defaultText;
        int maxLength = 0; // an input box's stated maximum; 0 when none was given
    };

    // Installs a fresh instance as the program's dialog service and returns it.
    static ScriptedDialogs& install();
    static void uninstall();

    void answerMessage(int answer) { m_messageAnswers.push_back(answer); }
    void answerInput(const QString& text) { m_inputAnswers.push_back({text, false}); }
    void cancelInput() { m_inputAnswers.push_back({QString(), true}); }
    void answerFile(const QString& path) { m_fileAnswers.push_back(path); }
    void setDesktopOpenResult(bool ok) { m_desktopOk = ok; }

    // The oldest box not yet taken; fails the test when there is none.
    Box takeBox();
    QString takePrompt() { return takeBox().prompt; }
    std::size_t pending() const { return m_boxes.size(); }
    const std::deque<Box>& boxes() const { return m_boxes; }
    std::vector<QString> openedWithDesktop;

    int messageBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) override;
    QString limitedInputBox(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                            bool* cancelled) override;
    QString pickOpenFile(const QString& title, const QString& filter) override;
    bool openWithDesktop(const QString& fileOrUrl) override;

private:
    std::deque<Box> m_boxes;
    std::deque<int> m_messageAnswers;
    std::deque<std::pair<QString, bool>> m_inputAnswers;
    std::deque<QString> m_fileAnswers;
    bool m_desktopOk = true;
};
