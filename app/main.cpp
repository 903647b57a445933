#include "ui/AboutWindow.h"
#include "ui/FieldEditorWindow.h"
#include "ui/MainWindow.h"

#include <QApplication>

using namespace morwick;
using namespace morwick::ui;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbo's Morwick"));
    QApplication::setDesktopFileName(QStringLiteral("zelbos-morwick"));
    // The windows of the program, made in this order and kept until it ends.
    MainWindow mainForm;
    FieldEditorWindow fieldEditorWindow(&mainForm);
    AboutWindow aboutWindow(&mainForm);
    mainForm.setFieldEditorWindow(&fieldEditorWindow);
    mainForm.setAboutWindow(&aboutWindow);
    // Run from the build tree, Help finds the manual in the sources.
    QStringList manuals = mainForm.manualPaths();
    manuals.append(QStringLiteral(MORWICK_SOURCE_MANUAL));
    mainForm.setManualPaths(manuals);
    mainForm.show();
    return QApplication::exec();
}
