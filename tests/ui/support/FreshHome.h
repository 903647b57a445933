#pragma once

// A program folder of the test's own, removed when the test program ends, so that no option
// or history file of the user is read or written.

#include <QTemporaryDir>
#include <QtGlobal>

class TFreshHome {
public:
    TFreshHome() { qputenv("MORWICK_HOME", folder.path().toUtf8()); }
    QString Path() const { return folder.path(); }
    QString FilePath(const QString& name) const { return folder.filePath(name); }

private:
    QTemporaryDir folder;
};
