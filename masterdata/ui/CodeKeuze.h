#pragma once
// A choice list whose entries stand for stored codes: "Betaalkode" shows
// "Accept-giro" and stores 1. Bound through QDataWidgetMapper it works on the code
// (its user property): the model's EditRole text "1" selects "Accept-giro", and the
// chosen entry's code goes back. A stored code that has no entry shows no entry and
// is written back unchanged, so a value the list does not know is never lost.

#include "masterdata/VasteGegevensKeuzes.h"

#include <QComboBox>

class CodeKeuze : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode USER true)
public:
    explicit CodeKeuze(QWidget *parent = nullptr);
    explicit CodeKeuze(const QList<Keuze> &keuzes, QWidget *parent = nullptr);

    void setKeuzes(const QList<Keuze> &keuzes);
    QString code() const;
    void setCode(const QString &code);

private:
    QString m_code;
};
