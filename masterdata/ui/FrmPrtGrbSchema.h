#pragma once
// "Printen grootboekrekeningschema": the chart of accounts of a number range, with
// or without the subtotal lines (GrootboekSchema.h), through the report scratch
// table. An account number is typed, or chosen by number (F4) or by name (F5, or
// by simply typing a letter, which opens the name list searching for it).

#include <QDialog>
#include <functional>
#include <optional>

class KnopEdit;
class QCheckBox;
class QPushButton;
class QToolButton;
struct PaginaModel;
struct RapportInstellingen;

class TFrmPrtGrbSchema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtGrbSchema(QWidget *parent = nullptr);
    ~TFrmPrtGrbSchema() override;

    KnopEdit *RzButtonEditGrbVan = nullptr;
    KnopEdit *RzButtonEditGrbTm = nullptr;
    QToolButton *SpdBGrbVanNaam = nullptr;
    QToolButton *SpdBGrbTmNaam = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void ButtonStartClick();

    // How the laid-out report is shown (the preview, unless replaced).
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;
    // The account picker: by name or by number, with a search text to start from;
    // the chosen number, or nothing when cancelled. Replaceable for tests.
    std::function<std::optional<qint64>(bool opNaam, const QString &zoektekst)> kiesRekening;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void kies(KnopEdit *edit, bool opNaam, const QString &zoektekst = QString());

    bool m_grbGeopend = false;
    bool m_ctrGeopend = false;
};
