/*
 * Adds a button to a register that switches its secret columns between hidden and shown. The
 * button's caption is the only record of the state, so the two captions must differ.
 */
#include "SecretColumnsRegister.h"

#include <QPushButton>

SecretColumnsRegister::SecretColumnsRegister(RegisterLook look, QStringList secretColumns, QString showCaption,
                                             QString hideCaption, QWidget* parent)
    : RegisterWindow(std::move(look), parent), m_secretColumns(std::move(secretColumns)),
      m_showCaption(std::move(showCaption)), m_hideCaption(std::move(hideCaption))
{
    m_toggle = new QPushButton(m_showCaption, this);
    m_toggle->setAutoDefault(false);
    connect(m_toggle, &QPushButton::clicked, this, &SecretColumnsRegister::toggleSecrets);
}

bool SecretColumnsRegister::secretsShown() const
{
    return m_toggle->text() == m_hideCaption;
}

QList<int> SecretColumnsRegister::hideColumns() const
{
    // A secret column that the current rows lack has a negative index and is skipped.
    QList<int> hidden;
    if (!secretsShown())
        for (const QString& c : m_secretColumns)
            if (int i = gridMain->rows()->columnIndex(c); i >= 0)
                hidden << i;
    return hidden;
}

void SecretColumnsRegister::toggleSecrets()
{
    // The caption changes before the grid is bound, because hideColumns reads the state from it.
    m_toggle->setText(secretsShown() ? m_showCaption : m_hideCaption);
    bindGrid();
}
