#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quellbeek Automatisering B.V."));
    QApplication::setApplicationName(QStringLiteral("Norvek"));
    QMainWindow venster;
    venster.setWindowTitle(QStringLiteral("Norvek"));
    venster.setCentralWidget(new QLabel(QStringLiteral("Norvek")));
    venster.resize(1024, 768);
    venster.show();
    return app.exec();
}
