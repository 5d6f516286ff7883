#pragma once
#include <QDialog>
#include <QWidget>

// The life of a window: Form_Load runs once when the registry creates it,
// Form_Unload once before it is destroyed (whatever closes it).
class Form {
public:
    virtual ~Form() = default;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
};

// A list window, shown maximised inside the main window.
class ListWindow : public QWidget, public Form {
    Q_OBJECT
public:
    explicit ListWindow(QWidget* parent = nullptr) : QWidget(parent) {}
};

// A dialog: a separate, modeless top-level window. Closing or hiding it unloads it.
class FormDialog : public QDialog, public Form {
    Q_OBJECT
public:
    explicit FormDialog(QWidget* parent = nullptr) : QDialog(parent) {}
};
