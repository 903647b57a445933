#pragma once

// The command line of the window program: `morwick [OPTIONS] [PATH...]`. Paths stay the file
// system's bytes, so that a name that is no valid UTF-8 reaches the list unchanged, and are made
// absolute against the folder the program was started in.

#include <QByteArray>
#include <QList>
#include <QString>

namespace morwick::ui {

struct StartOptions {
    bool help = false;
    bool version = false;
    bool newWindow = false;  // a window of its own, even when one is open
    QList<QByteArray> paths; // absolute, in the order given
    QString error;           // a usage error: the option not understood
};

// arguments without the program's name, after Qt took its own options out.
StartOptions parseStartOptions(const QList<QByteArray>& arguments, const QByteArray& currentFolder);
// Whether the arguments ask for the help or the version only; read before the application
// object is made, which needs a display.
bool asksForTextOnly(const QList<QByteArray>& arguments);

QString startHelpText();
QString startVersionText();

} // namespace morwick::ui
