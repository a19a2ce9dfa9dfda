#pragma once
// The splash form shown while the program starts: product name and version. It
// stays at least 4000 ms (Timer1); before that it refuses to close, so a fast start
// still shows it that long. NORVEK_SPLASH_MS sets another time (0 for tests).

#include <QTimer>
#include <QWidget>

class QLabel;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget *parent = nullptr);

    QLabel *LabelProgrammaVersie = nullptr;
    QTimer Timer1;

    // The close query: true once Timer1 has fired.
    bool MagSluiten() const { return !Timer1.isActive(); }
    // Handles events until the splash may close.
    void WachtTotSluiten();

    static int Wachttijd();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
