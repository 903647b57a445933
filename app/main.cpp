#include "ui/AboutWindow.h"
#include "ui/FieldEditorWindow.h"
#include "ui/InstanceChannel.h"
#include "ui/MainWindow.h"
#include "ui/PathAdder.h"
#include "ui/StartOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace morwick;
using namespace morwick::ui;

namespace {

QList<QByteArray> argumentsOf(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QByteArray(argv[i]));
    }
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // The help and the version need no display.
    if (asksForTextOnly(argumentsOf(argc, argv))) {
        const StartOptions options = parseStartOptions(argumentsOf(argc, argv), {});
        print(stdout, options.help ? startHelpText() : startVersionText());
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbo's Morwick"));
    QApplication::setDesktopFileName(QStringLiteral("zelbos-morwick"));
    // Qt has taken its own options out of argv.
    const StartOptions options =
        parseStartOptions(argumentsOf(argc, argv), QFile::encodeName(QDir::currentPath()));
    if (!options.error.isEmpty()) {
        print(stderr, QStringLiteral("morwick: %1\nTry 'morwick --help'.\n").arg(options.error));
        return 2;
    }
    InstanceServer instances;
    if (!options.newWindow &&
        instances.start(instanceSocketName(), options.paths) == InstanceServer::Start::HandedOff) {
        return 0;
    }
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
    QObject::connect(&instances, &InstanceServer::pathsReceived, &mainForm,
                     [&mainForm](const QList<QByteArray>& paths) {
                         mainForm.pathAdder().addPaths(paths);
                         mainForm.raise();
                         mainForm.activateWindow();
                     });
    mainForm.show();
    // Before a later start's paths, which wait for the event loop.
    mainForm.pathAdder().addPaths(options.paths);
    return QApplication::exec();
}
