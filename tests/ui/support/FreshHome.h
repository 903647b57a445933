#pragma once

// A program folder of the test's own, removed when the test program ends, so that no option
// or history file of the user is read or written.

#include <QTemporaryDir>
#include <QtGlobal>

class FreshHome {
public:
    FreshHome() { qputenv("MORWICK_HOME", m_folder.path().toUtf8()); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
