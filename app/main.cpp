#include "ui/AboutForm.h"
#include "ui/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbo's Morwick"));
    QApplication::setDesktopFileName(QStringLiteral("zelbos-morwick"));
    // The windows of the program, made in this order and kept until it ends.
    TMainForm mainForm;
    TAboutForm aboutForm(&mainForm);
    mainForm.SetAboutForm(&aboutForm);
    mainForm.show();
    return QApplication::exec();
}
