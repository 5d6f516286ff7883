#include "WindowRegistry.h"

#include "Form.h"
#include "WindowSurface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

// Turns a close (and, for dialogs, a hide) of the window into an unload.
class CloseWatcher final : public QObject {
public:
    CloseWatcher(QWidget* window, bool hideUnloads, QObject* parent) : QObject(parent), m_window(window), m_hideUnloads(hideUnloads) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close || (m_hideUnloads && event->type() == QEvent::Hide && m_window && !m_window->isVisible()))
            WindowRegistry::instance().windowClosed(m_window);
        return false;
    }
private:
    QPointer<QWidget> m_window;
    bool m_hideUnloads;
};

// Turns a close of a list window's frame into the unload of the list window inside it at the
// time (a frame passes from one list window to the next).
class FrameCloseWatcher final : public QObject {
public:
    explicit FrameCloseWatcher(QMdiSubWindow* frame) : QObject(frame), m_frame(frame) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_frame && m_frame->widget())
            WindowRegistry::instance().windowClosed(m_frame->widget());
        return false;
    }
private:
    QPointer<QMdiSubWindow> m_frame;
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
    discard(e.prepared); // made by the factory that is replaced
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
    QWidget* w = it->prepared ? it->prepared.data() : it->factory();
    it->prepared = nullptr;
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
        it->sub = frameFor(w);
    } else {
        w->installEventFilter(new CloseWatcher(w, it->kind == WindowKind::Dialog, w));
    }
    if (auto* form = dynamic_cast<Form*>(w))
        form->Form_Load();
    return find(name);
}

void WindowRegistry::prepare(const QString& name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->factory || it->prepared || (it->widget && !it->unloading))
        return;
    QWidget* w = it->factory();
    if (!w)
        return;
    it = m_entries.find(name);
    it->prepared = w;
    if (it->kind != WindowKind::List)
        prepareSurface(w);
}

void WindowRegistry::discard(QPointer<QWidget>& prepared)
{
    if (prepared)
        prepared->deleteLater();
    prepared = nullptr;
}

// The frame a new list window goes into: the one a switch left behind, or a new one.
QMdiSubWindow* WindowRegistry::frameFor(QWidget* w)
{
    if (QMdiSubWindow* frame = takeSpareFrame()) {
        // Explicitly hidden, so that joining a frame on show does not show it before its Load.
        w->hide();
        frame->setWidget(w);
        return frame;
    }
    QMdiSubWindow* frame = m_mdi->addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->installEventFilter(new FrameCloseWatcher(frame));
    return frame;
}

QMdiSubWindow* WindowRegistry::takeSpareFrame()
{
    QMdiSubWindow* frame = m_spareFrame;
    m_spareFrame = nullptr;
    if (frame && frame->mdiArea() == m_mdi && frame->isVisible() && frame->isMaximized() && !frame->widget())
        return frame;
    if (frame) {
        frame->hide();
        frame->deleteLater();
    }
    return nullptr;
}

void WindowRegistry::endSwitch()
{
    if (--m_switchDepth > 0)
        return;
    m_switchDepth = 0;
    if (QMdiSubWindow* frame = m_spareFrame) {
        m_spareFrame = nullptr;
        frame->hide();
        frame->deleteLater();
    }
}

QWidget* WindowRegistry::show(const QString& name)
{
    QWidget* w = load(name);
    if (!w)
        return nullptr;
    Entry& e = m_entries[name];
    if (e.sub) {
        if (e.sub->isVisible() && e.sub->isMaximized()) {
            // A frame taken over from the previous list window: only its content is new. Laid
            // out before it shows, so that it is painted once, at its place.
            if (!w->isVisible()) {
                if (QLayout* layout = e.sub->layout())
                    layout->activate();
                w->show();
            }
        } else {
            e.sub->showMaximized();
        }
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
    // Every widget that shows posts itself a request to be drawn, which would come after the
    // paint already asked for and draw the window a second time: taken now, they join that paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    return w;
}

void WindowRegistry::destroy(Entry& entry, bool keepFrame)
{
    if (!entry.widget || entry.unloading)
        return;
    entry.unloading = true;
    QPointer<QWidget> w = entry.widget;
    if (auto* form = dynamic_cast<Form*>(w.data()))
        form->Form_Unload();
    if (!w)
        return;
    QMdiSubWindow* frame = entry.sub;
    if (frame && keepFrame && m_switchDepth > 0 && !m_spareFrame && frame->isVisible() && frame->isMaximized()) {
        // The frame stays on show for the list window that the switch shows next.
        frame->setWidget(nullptr);
        m_spareFrame = frame;
        frame = nullptr;
    }
    QWidget* victim = frame ? static_cast<QWidget*>(frame) : w.data();
    victim->hide();
    victim->deleteLater();
    entry.widget = nullptr;
    entry.sub = nullptr;
    entry.unloading = false;
}

void WindowRegistry::unload(const QString& name)
{
    unload(name, true);
}

void WindowRegistry::unload(const QString& name, bool mayKeepFrame)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return;
    destroy(*it, mayKeepFrame);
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
    for (Entry& e : m_entries)
        discard(e.prepared);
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
    // A closing frame goes with its window.
    unload(name, false);
}
