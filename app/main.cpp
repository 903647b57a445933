#include "ui/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbo's Morwick"));
    TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
