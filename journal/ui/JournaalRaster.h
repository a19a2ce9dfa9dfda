#pragma once
// The list of journal batches on the processing and print tabs: five columns
// "Dagboek", "Naam", "Periode", "Boekingsdatum", "Aantal regels", one row per
// batch, hidden until a list is shown. A row is read back from its cells, so a row
// whose cells do not convert (none chosen, an empty list) gives nothing.

#include "journal/Journaalbestanden.h"

#include <QTableWidget>
#include <optional>

class JournaalRaster : public QTableWidget {
    Q_OBJECT
public:
    explicit JournaalRaster(QWidget *parent = nullptr);

    // Fills the rows and shows the grid; an empty list hides it.
    void vul(const std::vector<Journaalbestand> &bestanden);
    void leegmaken();
    // The batch of the current row.
    std::optional<Journaalbestand> huidigBestand() const;

Q_SIGNALS:
    // F3 or a double click on a row.
    void kiezen();
    // Shift+F10 (Shift alone, without Ctrl or Alt).
    void verwijderen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
