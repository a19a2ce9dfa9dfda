#pragma once
// The choice fields of the master-data tabs and settings pages. A choice shows a
// text and stores a value: "Balans" stores B in RekeningSoort, "5: Afdracht
// 21,00%" stores 5 in BTWKode, "Accept-giro" stores 1 in Betaalkode. A lookup
// takes its choices from the rows of a table or query (number and name) and reads
// them again when its list opens, so a row added meanwhile is offered at once.
//
// Bound through QDataWidgetMapper it works on its value (user property `waarde`):
// the mapper hands it the column's edit text ("5", "B", "   ") and takes the value
// back. A stored "05" or " 5" is the choice 5. Until the user chooses, the value
// given is what it gives back, so a choice that is only looked at changes
// nothing. A stored value that is not among the choices is kept: a lookup shows
// the bare number (account 4711 that no longer exists shows "4711"), a fixed
// choice shows nothing.

#include "masterdata/VasteGegevensKeuzes.h"

#include <QComboBox>
#include <QVariant>

class Dataset;

class KeuzeCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant waarde READ waarde WRITE setWaarde USER true)
public:
    explicit KeuzeCombo(QWidget *parent = nullptr);
    // The choices of a list of codes and their texts; the open list shows long
    // texts whole.
    explicit KeuzeCombo(const QList<Keuze> &keuzes, QWidget *parent = nullptr);

    void voegKeuzeToe(const QString &tekst, const QVariant &waarde);
    QVariant waarde() const;
    void setWaarde(const QVariant &waarde);
    // The index of the first choice with the value; -1 when there is none.
    int indexVan(const QVariant &waarde) const;

protected:
    // Whether an empty value means 0 (a lookup on a number: no choice made).
    bool m_leegIsNul = false;
    // How a value that is not among the choices is shown.
    virtual QString vrijeTekst(const QVariant &waarde) const;
    // A value was given that is not among the choices (yet).
    virtual void nietGevonden(const QVariant &) {}

private:
    QString vergelijkTekst(const QVariant &waarde) const;

    QVariant m_gegeven;     // the value last given, kept while its choice stands
    int m_gegevenIndex = -1; // the choice it gave
};

class LookupCombo : public KeuzeCombo {
    Q_OBJECT
public:
    enum class Tonen { NummerEnNaam, Naam };

    // Choices: an empty one (value 0) and one per row of the source, in its order.
    LookupCombo(Dataset &bron, Tonen tonen, QWidget *parent = nullptr, const QString &nummerVeld = QStringLiteral("Nummer"),
                const QString &naamVeld = QStringLiteral("Naam"));

    // Reads the source's rows again, keeping the value.
    void vullen();
    // The text of the empty choice (none by default, "<Leeg>" where a screen shows it).
    void setLeegTekst(const QString &tekst);
    Dataset &bron() const { return m_bron; }

protected:
    void showPopup() override;
    QString vrijeTekst(const QVariant &waarde) const override;
    // A number just added elsewhere (a picker's "Nieuw"): the rows are read again once.
    void nietGevonden(const QVariant &waarde) override;

private:
    void bronVerversen();

    Dataset &m_bron;
    bool m_bezig = false;
    Tonen m_tonen;
    QString m_leegTekst;
    QString m_nummerVeld;
    QString m_naamVeld;
};
