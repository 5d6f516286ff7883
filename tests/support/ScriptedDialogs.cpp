/*
 * Stands in for the program's dialogs: a call records the box it would have shown and takes its
 * reply from the front of a queue the test filled beforehand. Message, input and file answers have
 * separate queues, so their order matters only within one kind. An unscripted question fails the
 * test but still returns a cancelling or negative reply, so the code under test can run on.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {
ScriptedDialogs* g_current = nullptr;
}

ScriptedDialogs& ScriptedDialogs::install()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The pointer is taken before the move, which leaves the local one empty.
    g_current = scripted.get();
    Dialogs::install(std::move(scripted));
    return *g_current;
}

void ScriptedDialogs::uninstall()
{
    g_current = nullptr;
    Dialogs::install(nullptr);
}

ScriptedDialogs::Box ScriptedDialogs::takeBox()
{
    if (m_boxes.empty()) {
        // This records a failure without stopping the test, so the caller receives a default box.
        ADD_FAILURE() << "expected a box, none was shown";
        return {};
    }
    Box b = m_boxes.front();
    m_boxes.pop_front();
    return b;
}

int ScriptedDialogs::messageBox(const QString& prompt, int style, const QString& title)
{
    m_boxes.push_back({Box::Message, prompt, style, title, {}});
    // The low three bits of the style choose the buttons and higher bits carry other options: 0x24
    // & 0x7 gives 4.
    const int buttons = style & 0x7;
    // A queued answer is used even for a box with only OK, so a leftover one would reach the next
    // message box.
    if (!m_messageAnswers.empty()) {
        const int a = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return a;
    }
    if (buttons != Msg::OKOnly) {
        ADD_FAILURE() << "unscripted question: " << prompt.toStdString();
        return buttons == Msg::YesNo ? Msg::No : Msg::Cancel;
    }
    return Msg::OK;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled)
{
    m_boxes.push_back({Box::Input, prompt, 0, title, defaultText});
    if (m_inputAnswers.empty()) {
        ADD_FAILURE() << "unscripted input box: " << prompt.toStdString();
        if (cancelled)
            *cancelled = true;
        return {};
    }
    auto [text, cancel] = m_inputAnswers.front();
    m_inputAnswers.pop_front();
    if (cancelled)
        *cancelled = cancel;
    return text;
}

QString ScriptedDialogs::limitedInputBox(const QString& prompt, const QString& title, const QString& defaultText, int maxLength,
                                         bool* cancelled)
{
    const QString answer = inputBox(prompt, title, defaultText, cancelled);
    // inputBox() records its box whether or not an answer was scripted, so the last box is the one
    // just shown.
    m_boxes.back().maxLength = maxLength;
    return answer;
}

QString ScriptedDialogs::pickOpenFile(const QString& title, const QString& filter)
{
    // A file picker has no default text; that field holds its filter.
    m_boxes.push_back({Box::FilePicker, title, 0, title, filter});
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unscripted file picker: " << title.toStdString();
        return {};
    }
    QString path = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return path;
}

bool ScriptedDialogs::openWithDesktop(const QString& fileOrUrl)
{
    // Opening something on the desktop goes into its own list, not among the boxes, so pending()
    // does not count it.
    openedWithDesktop.push_back(fileOrUrl);
    return m_desktopOk;
}
