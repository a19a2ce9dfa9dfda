#pragma once
// The about box: program name, version and the maker's address.

#include <QDialog>

class QLabel;

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget *parent = nullptr);

    QLabel *Version = nullptr;
};
