#include "Version.h"
#include "ui/AboutWindow.h"
#include "ui/FieldEditorWindow.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <cstdio>
#include <string_view>

using namespace morwick;
using namespace morwick::ui;

namespace {

constexpr std::string_view HelpText = R"(Usage: morwick [OPTION]

Opens the window of Zelbo's Morwick, a batch file renamer: fill its list with files, run
operations on their names, look at the result and apply it.

  -h, --help            this text
  --version             the version
)";

// --help and --version answer before any window is made, so they need no display.
int answerInfo(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-h" || word == "--help")
            return std::fwrite(HelpText.data(), 1, HelpText.size(), stdout) == HelpText.size() ? 0
                                                                                               : 1;
        if (word == "--version")
            return std::printf("morwick (Zelbo's Morwick) %s\n", MORWICK_VERSION) > 0 ? 0 : 1;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const int status = answerInfo(argc, argv); status >= 0)
        return status;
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
