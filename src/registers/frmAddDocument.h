#pragma once
#include "core/AddDialog.h"

class DateBox;
class QLineEdit;
class QPushButton;

// Adds one document with its file, which is copied into the user's document folder.
class frmAddDocument final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddDocument(QWidget* parent = nullptr);

    void Command1_Click(); // "Ok"
    void Command2_Click(); // ".." beside the upload box
    void Command3_Click(); // ".." beside the date

    QLineEdit* Text1 = nullptr; // Doc Name (required)
    QLineEdit* Text2 = nullptr; // Description
    DateBox* Text3 = nullptr;   // Date (required)
    QLineEdit* Text4 = nullptr; // Upload Doc (required): the file to copy
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};
