// The desktop program: the application object, the start-up sequence and the message loop.
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList parameters = QCoreApplication::arguments();
    parameters.removeFirst();
    quarn::Program program(parameters);
    return program.Exec();
}
