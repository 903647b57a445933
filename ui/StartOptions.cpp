#include "ui/StartOptions.h"

#include "Version.h"

namespace morwick::ui {

namespace {

// The path made absolute and written plainly: "." and empty parts gone, ".." taking the part
// before it away, as the shell's cd does. The current folder holds no links (getcwd): only a
// path that goes into a link and back out with ".." reads otherwise than the kernel reads it.
QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder) {
    const QByteArray whole = path.startsWith('/') ? path : currentFolder + '/' + path;
    QList<QByteArray> parts;
    for (const QByteArray& part : whole.split('/')) {
        if (part.isEmpty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

} // namespace

StartOptions parseStartOptions(const QList<QByteArray>& arguments,
                               const QByteArray& currentFolder) {
    StartOptions options;
    bool pathsOnly = false;
    for (const QByteArray& argument : arguments) {
        if (pathsOnly || !argument.startsWith('-') || argument == "-") {
            if (!argument.isEmpty()) {
                options.paths.append(absolutePath(argument, currentFolder));
            }
        } else if (argument == "--") {
            pathsOnly = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--new-window") {
            options.newWindow = true;
        } else if (options.error.isEmpty()) {
            options.error = QStringLiteral("unknown option: ") + QString::fromLocal8Bit(argument);
        }
    }
    return options;
}

bool asksForTextOnly(const QList<QByteArray>& arguments) {
    for (const QByteArray& argument : arguments) {
        if (argument == "--") {
            return false;
        }
        if (argument == "-h" || argument == "--help" || argument == "--version") {
            return true;
        }
    }
    return false;
}

QString startHelpText() {
    return QStringLiteral(
        R"(Usage: morwick [OPTIONS] [PATH...]

Opens the window of Zelbo's Morwick, a batch file renamer, and adds each PATH to its list in
the order given, as soon as the window is there: a file as "Add file(s)..." adds it, a folder as
"Add folder tree..." does (the files below it too). A path that is not there is passed over.

When a window of the program is open already, the paths go to that window's list instead and
no second window opens; without paths, that window comes to the front. Files and folders
dropped on the list from a file manager are added the same way.

  --new-window          open a window of its own, even when one is open
  -h, --help            this help
  --version             the version
  --                    what follows are paths, even when they begin with "-"

Qt's own options (such as -style or -platform) are understood too.

Files:
  ~/.config/zelbos-morwick/Options.ini
                        the window's options (in $MORWICK_HOME when that is set)
  ~/.local/state/zelbos-morwick/journal/
                        the journal of applied batches, for Undo Last Apply
)");
}

QString startVersionText() {
    return QStringLiteral("morwick (Zelbo's Morwick) " MORWICK_VERSION "\n");
}

} // namespace morwick::ui
