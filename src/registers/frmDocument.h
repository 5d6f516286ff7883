#pragma once
#include "core/RegisterWindow.h"

class QLineEdit;
class QPushButton;

// The document register; a double click opens the row's stored document (DocId, column 4).
class frmDocument final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    void Command1_Click(); // "Search", over the names, descriptions and the stored files
    void gridMain_DblClick();

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
