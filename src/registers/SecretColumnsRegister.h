#pragma once
#include "core/RegisterWindow.h"

class QPushButton;

// A register whose secret columns (passwords, PINs) stay hidden until the user asks to see
// them. The toggle's caption is its state: showCaption while the columns are hidden,
// hideCaption while they are shown. Every Load starts hidden. A toggle reads the rows again,
// so the selection is gone afterwards.
class SecretColumnsRegister : public RegisterWindow {
    Q_OBJECT
public:
    SecretColumnsRegister(RegisterLook look, QStringList secretColumns, QString showCaption, QString hideCaption,
                          QWidget* parent = nullptr);

    bool secretsShown() const;
    void toggleSecrets();

protected:
    QList<int> hideColumns() const override;
    // The toggle button, for the register to place and name (it is not in a layout yet).
    QPushButton* toggleButton() const { return m_toggle; }

private:
    QStringList m_secretColumns;
    QString m_showCaption;
    QString m_hideCaption;
    QPushButton* m_toggle = nullptr;
};
