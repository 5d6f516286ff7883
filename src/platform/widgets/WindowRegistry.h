#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include <QMdiArea>
#include <QMdiSubWindow>

// What kind of window a name stands for, and so how it is shown and when it is unloaded.
enum class WindowKind {
    List,      // child of the main window, maximised
    Dialog,    // separate modeless window; closing or hiding it unloads it
    TopLevel,  // separate window that may be hidden and stay loaded (sign-in, main, tray)
};

// One instance per window name, created on first use. Replaces the forms' global instances.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void registerWindow(const QString& name, WindowKind kind, Factory factory);
    // A window whose own code is not part of the program: an empty window with the caption.
    void registerPlaceholder(const QString& name, WindowKind kind, const QString& caption);
    bool isRegistered(const QString& name) const { return m_entries.contains(name); }
    // True while the name stands for a placeholder (registerWindow replaces it with the real window).
    bool isPlaceholder(const QString& name) const { return m_entries.value(name).placeholder; }

    // Creates the window if needed (its Form_Load runs then) and returns it.
    QWidget* load(const QString& name);
    template <class T> T* get(const QString& name) { return qobject_cast<T*>(load(name)); }
    // The loaded window, or nullptr; never creates one.
    QWidget* find(const QString& name) const;
    template <class T> T* findAs(const QString& name) const { return qobject_cast<T*>(find(name)); }
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }

    // Makes the window ahead of its load while the program waits for the user, so that the load
    // that follows does not wait for the making; its Form_Load still runs when it is loaded. A
    // separate window also gets its place on the screen ready. Nothing when the window is loaded
    // or made already.
    void prepare(const QString& name);
    bool isPrepared(const QString& name) const { return m_entries.value(name).prepared != nullptr; }

    // Loads and shows; an open window is only brought to the front.
    QWidget* show(const QString& name);
    // Runs Form_Unload and destroys the window; nothing when it is not loaded.
    void unload(const QString& name);
    void unloadAll();
    void unloadKind(WindowKind kind);
    QStringList loadedNames() const;

    void setMdiArea(QMdiArea* area) { m_mdi = area; }
    QMdiArea* mdiArea() const { return m_mdi; }
    // Brings back the window that hosts the list windows when it is not open
    // (a list window is never shown on its own).
    void setListHostLoader(std::function<void()> loader) { m_listHostLoader = std::move(loader); }
    // Ends the event loop once no window is loaded any more.
    void setQuitWhenEmpty(bool quit) { m_quitWhenEmpty = quit; }

    // Called by the close watcher.
    void windowClosed(QWidget* widget);

    // While a switch is open, a list window's unload leaves its frame, shown and maximised, for
    // the next list window to take: the main window changes what it shows without taking down
    // one frame and putting up another. A frame that no window took closes when the switch ends.
    // Switches nest; the outermost one ends it.
    class Switch {
    public:
        Switch() { instance().beginSwitch(); }
        ~Switch() { instance().endSwitch(); }
        Switch(const Switch&) = delete;
        Switch& operator=(const Switch&) = delete;
    };

private:
    struct Entry {
        WindowKind kind = WindowKind::Dialog;
        Factory factory;
        QPointer<QWidget> widget;
        QPointer<QMdiSubWindow> sub;
        QPointer<QWidget> prepared; // made ahead of its load
        bool unloading = false;
        bool placeholder = false;
    };
    void unload(const QString& name, bool mayKeepFrame);
    void destroy(Entry& entry, bool keepFrame);
    static void discard(QPointer<QWidget>& prepared);
    void beginSwitch() { ++m_switchDepth; }
    void endSwitch();
    QMdiSubWindow* frameFor(QWidget* w);
    QMdiSubWindow* takeSpareFrame();
    QString nameOf(QWidget* widget) const;
    QHash<QString, Entry> m_entries;
    QStringList m_order; // load order, so that unloading all goes newest first
    QPointer<QMdiArea> m_mdi;
    bool m_quitWhenEmpty = false;
    std::function<void()> m_listHostLoader;
    bool m_loadingListHost = false;
    int m_switchDepth = 0;
    QPointer<QMdiSubWindow> m_spareFrame;
};
