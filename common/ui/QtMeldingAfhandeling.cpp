/*
 * Shows messages and questions as modal boxes. Each box's parent is the active modal widget, else
 * the active window. Every box runs through toonBox, which holds a ZelfdeOpdracht and a
 * BoxTegenVooruittypen for the whole of exec. Each question method turns the way the box was
 * closed into a bool or a JaNeeTerug.
 */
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
    // An open modal dialog comes first, so the box appears over it and not behind it.
    if (QWidget *modaal = QApplication::activeModalWidget())
        return modaal;
    return QApplication::activeWindow();
}

// A box belongs to the command that shows it, and takes no key of typing that ran into it.
int toonBox(QDialog &box)
{
    // Both guards live exactly as long as the modal loop.
    const ZelfdeOpdracht opdracht;
    const BoxTegenVooruittypen typen;
    return box.exec();
}

} // namespace

void QtMeldingAfhandeling::toon(const QString &tekst, Soort soort)
{
    const bool fout = soort == Soort::Fout;
    QMessageBox box(fout ? QMessageBox::Critical : QMessageBox::Information,
                    fout ? QStringLiteral("Fout") : QStringLiteral("Informatie"), tekst, QMessageBox::Ok, ouder());
    box.setTextFormat(Qt::PlainText);
    toonBox(box);
}

bool QtMeldingAfhandeling::vraagOkAnnuleren(const QString &tekst)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informatie"), tekst, QMessageBox::NoButton, ouder());
    box.setTextFormat(Qt::PlainText);
    // The box has its own "OK" and "Annuleren" buttons. Escape counts as "Annuleren", and only a
    // click on "OK" gives true.
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *annuleren = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(annuleren);
    toonBox(box);
    return box.clickedButton() == ok;
}

bool QtMeldingAfhandeling::vraagJaNee(const QString &tekst, bool standaardNee)
{
    TFrmDialoog vraag(ouder());
    vraag.LabelMelding->setText(tekst);
    if (standaardNee)
        vraag.StandaardNee();
    return toonBox(vraag) == QDialog::Accepted;
}

MeldingAfhandeling::JaNeeTerug QtMeldingAfhandeling::vraagJaNeeTerug(const QString &tekst)
{
    TFrmDialoog vraag(ouder());
    vraag.LabelMelding->setText(tekst);
    vraag.EscapeIsTerug();
    // Accepted is Ja and NeeGekozen is Nee. Any other result, such as Escape after EscapeIsTerug,
    // is Terug.
    switch (toonBox(vraag)) {
    case QDialog::Accepted:
        return JaNeeTerug::Ja;
    case TFrmDialoog::NeeGekozen:
        return JaNeeTerug::Nee;
    default:
        return JaNeeTerug::Terug;
    }
}
