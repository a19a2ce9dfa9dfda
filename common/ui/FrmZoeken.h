#pragma once
// Base of the searches on any field: the user picks a field by its shown name
// (ComboBoxVeld; the column names stand in the hidden ComboBoxVeldNaam in the same
// order), types a value and presses "&Zoeken"; a descendant runs the search on its
// query and shows the result grid.

#include <QDialog>

#include <functional>
#include <vector>

class DBRaster;
class Query;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TFrmZoeken : public QDialog {
    Q_OBJECT
public:
    explicit TFrmZoeken(QWidget *parent = nullptr);
    ~TFrmZoeken() override;

    // Adds a searchable field: the name shown and the column it searches.
    void voegVeldToe(const QString &getoond, const QString &kolom);
    QString gekozenKolom() const;

    QComboBox *ComboBoxVeld = nullptr;
    QComboBox *ComboBoxVeldNaam = nullptr;
    QLineEdit *EditWaarde = nullptr;
    QPushButton *ButtonZoeken = nullptr;
    DBRaster *DBGrid = nullptr;
    QVBoxLayout *InhoudLayout = nullptr;
    Query *QueryZoeken = nullptr; // the result shown; closed when the form closes

protected:
    virtual void ButtonZoekenClick() {}
    // Searches anew: `zoeken` reads the result into a new query, which then takes the
    // place of the one shown (true). The result shown stays while the search waits
    // for another workstation, and when it fails (`zoeken` has told why and answers
    // false); without a value to look for nothing is shown.
    bool zoekOpnieuw(const std::function<bool(Query &nieuw)> &zoeken);
    // Shows the search's result in the grid: its first columns, one per width (0: as
    // wide as the contents); the query's other fields stay hidden.
    void resultaatTonen(Query *resultaat, const std::vector<int> &breedtes);
    template <typename Kolommen>
    void resultaatTonen(Query *resultaat, const Kolommen &kolommen)
    {
        std::vector<int> breedtes;
        for (const auto &kolom : kolommen)
            breedtes.push_back(kolom.breedte);
        resultaatTonen(resultaat, breedtes);
    }
    void done(int resultaat) override;
};
