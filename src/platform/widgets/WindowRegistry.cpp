#include "WindowRegistry.h"

#include "Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

// Turns a close (and, for dialogs, a hide) of the window into an unload.
class CloseWatcher final : public QObject {
public:
    CloseWatcher(QWidget* window, bool hideUnloads, QObject* parent) : QObject(parent), m_window(window), m_hideUnloads(hideUnloads) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close || (m_hideUnloads && event->type() == QEvent::Hide && m_window && !m_window->isVisible())) {
            if (event->type() == QEvent::Close && watched != m_window.data()) {
                // the MDI frame: let it close, the entry goes with it
            }
            WindowRegistry::instance().windowClosed(m_window);
        }
        return false;
    }
private:
    QPointer<QWidget> m_window;
    bool m_hideUnloads;
};

class PlaceholderList final : public ListWindow {
public:
    explicit PlaceholderList(const QString& caption)
    {
        setWindowTitle(caption);
    }
};

class PlaceholderDialog final : public FormDialog {
public:
    explicit PlaceholderDialog(const QString& caption)
    {
        setWindowTitle(caption);
    }
};

} // namespace

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& name, WindowKind kind, Factory factory)
{
    Entry& e = m_entries[name];
    e.kind = kind;
    e.factory = std::move(factory);
    e.placeholder = false;
}

void WindowRegistry::registerPlaceholder(const QString& name, WindowKind kind, const QString& caption)
{
    if (kind == WindowKind::List)
        registerWindow(name, kind, [caption] { return new PlaceholderList(caption); });
    else
        registerWindow(name, kind, [caption] { return new PlaceholderDialog(caption); });
    m_entries[name].placeholder = true;
}

QWidget* WindowRegistry::find(const QString& name) const
{
    auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd() || it->unloading)
        return nullptr;
    return it->widget.data();
}

QWidget* WindowRegistry::load(const QString& name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->factory)
        return nullptr;
    if (it->widget && !it->unloading)
        return it->widget;
    if (it->kind == WindowKind::List && !m_mdi && m_listHostLoader && !m_loadingListHost) {
        m_loadingListHost = true;
        m_listHostLoader();
        m_loadingListHost = false;
        it = m_entries.find(name);
        if (it->widget && !it->unloading)
            return it->widget;
    }
    QWidget* w = it->factory();
    if (!w)
        return nullptr;
    w->setObjectName(name);
    it = m_entries.find(name);
    it->widget = w;
    it->unloading = false;
    it->sub = nullptr;
    m_order.removeAll(name);
    m_order << name;
    if (it->kind == WindowKind::List && m_mdi) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->installEventFilter(new CloseWatcher(w, false, sub));
        it->sub = sub;
    } else {
        w->installEventFilter(new CloseWatcher(w, it->kind == WindowKind::Dialog, w));
    }
    if (auto* form = dynamic_cast<Form*>(w))
        form->Form_Load();
    return find(name);
}

QWidget* WindowRegistry::show(const QString& name)
{
    QWidget* w = load(name);
    if (!w)
        return nullptr;
    Entry& e = m_entries[name];
    if (e.sub) {
        e.sub->showMaximized();
        e.sub->raise();
        if (m_mdi)
            m_mdi->setActiveSubWindow(e.sub);
        if (QWidget* top = m_mdi ? m_mdi->window() : nullptr; top && !top->isVisible())
            top->show();
    } else {
        if (!w->isVisible())
            w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

void WindowRegistry::destroy(Entry& entry)
{
    if (!entry.widget || entry.unloading)
        return;
    entry.unloading = true;
    QPointer<QWidget> w = entry.widget;
    if (auto* form = dynamic_cast<Form*>(w.data()))
        form->Form_Unload();
    if (!w)
        return;
    QWidget* victim = entry.sub ? static_cast<QWidget*>(entry.sub.data()) : w.data();
    victim->hide();
    victim->deleteLater();
    entry.widget = nullptr;
    entry.sub = nullptr;
    entry.unloading = false;
}

void WindowRegistry::unload(const QString& name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return;
    destroy(*it);
    m_order.removeAll(name);
    if (m_quitWhenEmpty && loadedNames().isEmpty())
        QCoreApplication::quit();
}

QStringList WindowRegistry::loadedNames() const
{
    QStringList names;
    for (const QString& n : m_order)
        if (find(n))
            names << n;
    return names;
}

void WindowRegistry::unloadAll()
{
    // Newest first; a window's unload may unload others, so re-read the list each time.
    for (QStringList names = loadedNames(); !names.isEmpty(); names = loadedNames())
        unload(names.last());
}

void WindowRegistry::unloadKind(WindowKind kind)
{
    for (const QString& n : loadedNames())
        if (m_entries.value(n).kind == kind)
            unload(n);
}

QString WindowRegistry::nameOf(QWidget* widget) const
{
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        if (it->widget == widget)
            return it.key();
    return {};
}

void WindowRegistry::windowClosed(QWidget* widget)
{
    const QString name = nameOf(widget);
    if (name.isEmpty() || m_entries.value(name).unloading)
        return;
    unload(name);
}
