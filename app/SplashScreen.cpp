/*
 * Builds a frameless, always-on-top window of labels over a painted gradient, centred on the
 * primary screen. Its minimum display time is kept by the single-shot Timer1: while the timer
 * runs, close events are refused, and WachtTotSluiten runs a local event loop until the timeout.
 */
#include "app/SplashScreen.h"

#include "common/ProgInit.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TSplashScreen::TSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    resize(420, 240);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    auto *naam = new QLabel(QStringLiteral("Norvek"), this);
    QFont f = naam->font();
    f.setPointSizeF(f.pointSizeF() * 3);
    f.setBold(true);
    naam->setFont(f);
    naam->setAlignment(Qt::AlignCenter);
    auto *omschrijving = new QLabel(QStringLiteral("Financiële administratie"), this);
    omschrijving->setAlignment(Qt::AlignCenter);
    LabelProgrammaVersie = new QLabel(QStringLiteral("Versie ") + ProgrammaVersie(), this);
    LabelProgrammaVersie->setAlignment(Qt::AlignCenter);
    auto *maker = new QLabel(QStringLiteral("Quellbeek Automatisering B.V."), this);
    maker->setAlignment(Qt::AlignCenter);
    l->addStretch();
    l->addWidget(naam);
    l->addWidget(omschrijving);
    l->addSpacing(12);
    l->addWidget(LabelProgrammaVersie);
    l->addStretch();
    l->addWidget(maker);
    // This runs once, after every label above exists; a label added later would not get the white
    // text.
    for (QLabel *label : findChildren<QLabel *>())
        label->setStyleSheet(QStringLiteral("color: white"));

    // Follows resize, because rect() supplies the 420 by 240 size used to put the window's centre
    // on the screen's centre. Without a primary screen the window keeps its default position.
    if (const QScreen *scherm = QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());

    Timer1.setSingleShot(true);
    Timer1.setInterval(Wachttijd());
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1.stop(); });
    // With an interval of 0 the timer never starts, so MagSluiten is true at once.
    if (Timer1.interval() > 0)
        Timer1.start();
}

int TSplashScreen::Wachttijd()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("NORVEK_SPLASH_MS", &ok);
    // An unset, non-numeric or negative value falls back to 4000 ms: "abc" and "-5" give 4000, and
    // "0" gives 0.
    return ok && ms >= 0 ? ms : 4000;
}

void TSplashScreen::WachtTotSluiten()
{
    if (MagSluiten())
        return;
    // The local loop keeps painting and other events going while it waits; the timeout connected
    // below ends it.
    QEventLoop lus;
    connect(&Timer1, &QTimer::timeout, &lus, &QEventLoop::quit);
    if (!MagSluiten())
        lus.exec();
}

void TSplashScreen::closeEvent(QCloseEvent *event)
{
    if (MagSluiten())
        event->accept();
    else
        event->ignore();
}

void TSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient verloop(0, 0, 0, height());
    verloop.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    verloop.setColorAt(1, QColor(0x0b, 0x2a, 0x45));
    p.fillRect(rect(), verloop);
    p.setPen(QColor(0x8f, 0xb3, 0xd9));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
