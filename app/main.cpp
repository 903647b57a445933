#include "ui/AboutForm.h"
#include "ui/EditForm.h"
#include "ui/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbo's Morwick"));
    QApplication::setDesktopFileName(QStringLiteral("zelbos-morwick"));
    // The windows of the program, made in this order and kept until it ends.
    TMainForm mainForm;
    TEditForm editForm(&mainForm);
    TAboutForm aboutForm(&mainForm);
    mainForm.SetEditForm(&editForm);
    mainForm.SetAboutForm(&aboutForm);
    // Run from the build tree, Help finds the manual in the sources.
    QStringList manuals = mainForm.ManualPaths();
    manuals.append(QStringLiteral(MORWICK_SOURCE_MANUAL));
    mainForm.SetManualPaths(manuals);
    mainForm.show();
    return QApplication::exec();
}
