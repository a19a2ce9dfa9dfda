#pragma once
// The screen preview of a report: the pages of a laid-out report, one at a time, with
// page navigation, zoom, printing, saving as a file (PDF, PNG, HTML, text) and as a
// report archive (".RAF"), and opening an archive back into the preview. Saving to a
// file or an archive is offered only where the report's settings allow it (the
// printer set-up forbids both in restricted mode). A page is drawn when the preview
// shows, at its size; a heavy one (a reminder layout of 2000 wrapping labels holds
// thousands of texts) beside the window's thread, so the window never stands still.
//
//   PaginaModel model = rapport.opmaak(bron);
//   ToonVoorbeeld(model, rapport.instellingen, this);   // modal, maximised

#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

class RapportVoorbeeld : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { HelePagina, Paginabreedte, Percentage };

    RapportVoorbeeld(PaginaModel model, RapportInstellingen instellingen, QWidget *ouder = nullptr);

    const PaginaModel &model() const { return m_model; }
    int huidigePagina() const { return m_pagina; }   // 1-based
    double zoomfactor() const;                        // 1.0 is the page at its real size

    // Write the report; a failure is shown (ToonFoutmelding) and gives false, as does
    // an output the settings do not allow.
    bool bewaarBestand(const QString &bestand);
    bool bewaarArchief(const QString &bestand);
    // Shows an archive in this preview; a file that is no archive is refused with a message.
    bool openArchief(const QString &bestand);
    // Whether the report this preview was opened with went to a printer, a file or an
    // archive. Callers that mark what was printed (print codes, reminder counters) act
    // only on this; output of an archive opened later does not count.
    bool uitgevoerd() const { return m_uitgevoerd; }

public Q_SLOTS:
    void gaNaarPagina(int pagina);
    void eerstePagina() { gaNaarPagina(1); }
    void vorigePagina() { gaNaarPagina(m_pagina - 1); }
    void volgendePagina() { gaNaarPagina(m_pagina + 1); }
    void laatstePagina() { gaNaarPagina(m_model.aantalPaginas()); }
    void zetZoom(Zoom zoom, int procent = 100);

private Q_SLOTS:
    void afdrukken();
    void kiesBestand();
    void kiesArchief();
    void kiesArchiefOmTeOpenen();
    void zoomGekozen(int index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A page of more elements than this is drawn beside the window's thread.
    static constexpr qsizetype ZwarePagina = 1000;

    void modelGewijzigd();
    void toonPagina();
    void tekenen();
    bool zwarePagina() const;

    PaginaModel m_model;
    RapportInstellingen m_instellingen;
    int m_pagina = 1;
    Zoom m_zoom = Zoom::Paginabreedte;
    int m_procent = 100;
    bool m_eigenModel = true;
    bool m_uitgevoerd = false;
    bool m_tekenen = false;   // a page is being drawn
    bool m_gepland = false;   // a heavy page waits for the preview's loop
    bool m_opnieuw = false;   // what is shown no longer matches page, zoom or size

    QToolButton *m_eerste = nullptr;
    QToolButton *m_vorige = nullptr;
    QToolButton *m_volgende = nullptr;
    QToolButton *m_laatste = nullptr;
    QSpinBox *m_paginaKeuze = nullptr;
    QLabel *m_paginaAantal = nullptr;
    QComboBox *m_zoomKeuze = nullptr;
    QToolButton *m_afdrukken = nullptr;
    QToolButton *m_bestand = nullptr;
    QToolButton *m_archief = nullptr;
    QToolButton *m_openen = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_beeld = nullptr;
};

// Shows the preview modally, maximised; true when the report was printed or saved.
bool ToonVoorbeeld(const PaginaModel &model, const RapportInstellingen &instellingen, QWidget *ouder = nullptr);
