#pragma once
// The log tab: the action log of the open bookkeeping, newest entries in view. It
// prints the log and, after printing, offers to empty it; the emptied log starts
// with "Logboek geprint en verwijderd !!".

#include "common/ui/TabSheetForm.h"
#include "platform/db/Query.h"

#include <functional>

class DBRaster;
class PaginaModel;
class QToolButton;
class Rapport;
struct RapportInstellingen;

class TTbsSysteemLogboek : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemLogboek(QWidget *parent = nullptr);

    void FormClose() override;
    void SpdPrtLogboekClick();

    Query QueryLog;
    DBRaster *DBGridLog = nullptr;
    QToolButton *SpdPrtLogboek = nullptr;

    // How the laid-out report is shown; the screen preview unless a test replaces it.
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;
};

// The log report: title, "Administratie:" with number and name, one line per log row,
// "Datum:" and "Blad:" at the foot of each page.
void LogboekRapportOpbouwen(Rapport &rapport, qint64 administratienummer, const QString &licentienaam);
