#pragma once
// The tab sheets: every screen of the daily work lives as a borderless form inside
// a page of the main window. The host creates the sheet when its page is chosen,
// calls FormClose() when the page is left (or the bookkeeping closes) and then
// destroys it, so a sheet never outlives its page. Before a command closes the sheet
// the host asks it to store what the user is typing (InvoerVastleggen): a journal line
// half typed when the user picks another page is stored, or its refusal told and the
// page stays.

#include <QStyle>
#include <QWidget>

class QLabel;
class QToolButton;

class TTabSheetForm : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheetForm(QWidget *parent = nullptr);
    // The sheet's close handler; runs before the host destroys it.
    virtual void FormClose() {}
    // Stores the row or record the user is typing, before the host closes the sheet;
    // false when the store was refused (told), and the sheet stays.
    virtual bool InvoerVastleggen() { return true; }
};

// A speed button of a sheet's top panel: an icon, its hint as tool and status tip.
QToolButton *MaakSnelknop(QWidget *ouder, QStyle::StandardPixmap icoon, const QString &hint);

// A page of the company-settings tab.
class TTabSheetFormStam : public TTabSheetForm {
    Q_OBJECT
public:
    using TTabSheetForm::TTabSheetForm;
};

// Shown instead of a sheet the user has no right to open.
class TTbsGeblokkeerd : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsGeblokkeerd(QWidget *parent = nullptr);
    QLabel *LabelMelding = nullptr;
};

// Shown for a page that has no sheet (yet).
class TTbsGereserveerd : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsGereserveerd(QWidget *parent = nullptr);
    QLabel *LabelMelding = nullptr;
    QLabel *LabelNummer = nullptr;
};
