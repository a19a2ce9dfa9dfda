/*
 * Builds the batch details box as a form. The day book's number and name share one row, followed
 * by rows for period, booking date and line count. toon fills all five labels from a
 * Journaalbestand: numbers as plain decimals and the date through DatumNaarTekst. voegRijToe lets
 * a dialog add rows of its own to the same form, each with a plain-text value label.
 */
#include "journal/ui/JournaalGegevens.h"

#include "journal/Journaalbestanden.h"
#include "platform/db/NlFormaat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

JournaalGegevens::JournaalGegevens(QWidget *parent) : QGroupBox(QStringLiteral("Gegevens journaal"), parent)
{
    m_form = new QFormLayout(this);
    LabelDagboek = waarde("LabelDagboek");
    LabelDagboeknaam = waarde("LabelDagboeknaam");
    auto *dagboek = new QHBoxLayout;
    dagboek->addWidget(LabelDagboek);
    // Stretch factor 1 gives the name the row's spare width, while the number keeps its own width.
    dagboek->addWidget(LabelDagboeknaam, 1);
    m_form->addRow(QStringLiteral("Dagboek:"), dagboek);
    LabelPeriode = voegRijToe(QStringLiteral("Periode:"), "LabelPeriode");
    LabelBoekingsdatum = voegRijToe(QStringLiteral("Boekingsdatum:"), "LabelBoekingsdatum");
    LabelAantal = voegRijToe(QStringLiteral("Aantal regels:"), "LabelAantal");
}

QLabel *JournaalGegevens::waarde(const char *naam)
{
    // Plain text: a day book named "<b>Bank</b>" shows as it was typed.
    auto *l = new QLabel(this);
    l->setObjectName(QLatin1String(naam));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *JournaalGegevens::voegRijToe(const QString &tekst, const char *naam)
{
    QLabel *l = waarde(naam);
    m_form->addRow(tekst, l);
    return l;
}

void JournaalGegevens::toon(const Journaalbestand &bestand)
{
    LabelDagboek->setText(QString::number(bestand.Dagboek));
    LabelDagboeknaam->setText(bestand.Dagboeknaam);
    LabelPeriode->setText(QString::number(bestand.Periode));
    LabelBoekingsdatum->setText(DatumNaarTekst(bestand.Boekingsdatum));
    LabelAantal->setText(QString::number(bestand.AantalRegels));
}
