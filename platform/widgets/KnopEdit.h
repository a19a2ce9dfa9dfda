#pragma once
// An edit with a small button at its right end that opens a picker: the account
// field of a form shows its number and the button (or F4) opens the list of
// accounts to choose from. The edit only signals; the form opens the picker and
// puts the choice back with setText().
//
// Bound through QDataWidgetMapper it works on its text like any line edit.

#include <QKeySequence>
#include <QLineEdit>
#include <QList>

class QAction;

class KnopEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KnopEdit(QWidget *parent = nullptr);

    // The keys that act as a press of the button; F4 unless set otherwise.
    void setKnopToetsen(const QList<QKeySequence> &toetsen) { m_toetsen = toetsen; }
    QList<QKeySequence> knopToetsen() const { return m_toetsen; }

    void setKnopZichtbaar(bool zichtbaar);
    void setKnopHint(const QString &hint);
    QAction *knopActie() const { return m_knop; }

Q_SIGNALS:
    // The button was pressed or one of its keys was typed.
    void knopGeklikt();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool isKnopToets(const QKeyEvent *event) const;

    QAction *m_knop = nullptr;
    QList<QKeySequence> m_toetsen{QKeySequence(Qt::Key_F4)};
};
