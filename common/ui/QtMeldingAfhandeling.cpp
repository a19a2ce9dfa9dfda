#include "common/ui/QtMeldingAfhandeling.h"

#include "common/ui/FrmDialoog.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget *ouder()
{
    if (QWidget *modaal = QApplication::activeModalWidget())
        return modaal;
    return QApplication::activeWindow();
}

} // namespace

void QtMeldingAfhandeling::toon(const QString &tekst, Soort soort)
{
    const bool fout = soort == Soort::Fout;
    QMessageBox box(fout ? QMessageBox::Critical : QMessageBox::Information,
                    fout ? QStringLiteral("Fout") : QStringLiteral("Informatie"), tekst, QMessageBox::Ok, ouder());
    box.setTextFormat(Qt::PlainText);
    const ZelfdeOpdracht opdracht;
    box.exec();
}

bool QtMeldingAfhandeling::vraagOkAnnuleren(const QString &tekst)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informatie"), tekst, QMessageBox::NoButton, ouder());
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *annuleren = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(annuleren);
    const ZelfdeOpdracht opdracht;
    box.exec();
    return box.clickedButton() == ok;
}

bool QtMeldingAfhandeling::vraagJaNee(const QString &tekst, bool standaardNee)
{
    TFrmDialoog vraag(ouder());
    vraag.LabelMelding->setText(tekst);
    if (standaardNee)
        vraag.StandaardNee();
    const ZelfdeOpdracht opdracht;
    return vraag.exec() == QDialog::Accepted;
}
