#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvak"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvak 2"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
