#pragma once
// Base of the viewing dialogs: three panels, top to bottom.

#include <QDialog>

class QFrame;

class TFrmBekijken : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBekijken(QWidget *parent = nullptr);

    QFrame *PanelBoven = nullptr;
    QFrame *PanelMidden = nullptr;
    QFrame *PanelOnder = nullptr;
};
