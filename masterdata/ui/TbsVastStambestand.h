#pragma once
// The tab "&Stambestand" of the master data: the company settings on eight pages.
// Like the main window's pages, a page's form exists only while the page is shown;
// switching between the pages of the control record posts or cancels nothing, though a
// field that refuses what was typed keeps the page. Above the pages stands the navigator of
// the shown page's record (edit, save, cancel, refresh): the depreciation control
// record on "Afschrijvingen", the invoicing control record on "Betalingstermijnen",
// the control record everywhere else. Only an unsaved change of the control record
// keeps the user on the tab ("Wijziging is nog niet opgeslagen").

#include "common/ui/TabSheetForm.h"

class QTabWidget;
class TDBNavigator;
class TTbsVastStamPagina;

class TTbsVastStambestand : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVastStambestand(QWidget *parent = nullptr);
    ~TTbsVastStambestand() override;

    QTabWidget *PCStambestand = nullptr;
    TDBNavigator *DBNavigatorCtr = nullptr;
    TDBNavigator *DBNavigatorAfsC = nullptr;
    TDBNavigator *DBNavigatorFCtr = nullptr;

    // The form of the shown page.
    TTbsVastStamPagina *pagina() const { return m_pagina; }
    // Another page: the shown page's fields go into its record first, or their refusal
    // is told and the page stays.
    void PCStambestandChange(int index);
    bool InvoerVastleggen() override;
    void FormClose() override;

private:
    // What the shown page's fields hold goes into its record; false when refused (told).
    bool paginaVastleggen();
    void sluitPagina();

    TTbsVastStamPagina *m_pagina = nullptr;
    int m_paginaIndex = -1;
    QList<QWidget *> m_houders;
};
