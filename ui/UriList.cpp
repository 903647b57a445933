#include "ui/UriList.h"

#include <QMimeData>

namespace morwick::ui {

namespace {

// The path of a file: URI, empty when it names another host or is no file URI at all.
QByteArray localPath(const QByteArray& uri) {
    constexpr QByteArrayView scheme("file:");
    if (uri.size() <= scheme.size() || !uri.first(scheme.size()).toLower().startsWith(scheme)) {
        return {};
    }
    QByteArray rest = uri.mid(scheme.size());
    if (rest.startsWith("//")) {
        // file://host/path: the path begins at the third slash.
        const qsizetype slash = rest.indexOf('/', 2);
        if (slash < 0) {
            return {};
        }
        const QByteArray host = rest.mid(2, slash - 2).toLower();
        if (!host.isEmpty() && host != "localhost") {
            return {};
        }
        rest = rest.mid(slash);
    }
    if (!rest.startsWith('/')) {
        return {};
    }
    // A query or fragment is no part of a file's name; a "#" or "?" in one is escaped.
    qsizetype end = rest.indexOf('?');
    if (const qsizetype fragment = rest.indexOf('#');
        fragment >= 0 && (end < 0 || fragment < end)) {
        end = fragment;
    }
    const QByteArray path = QByteArray::fromPercentEncoding(end < 0 ? rest : rest.first(end));
    // A NUL byte cannot be in a path.
    return path.contains('\0') ? QByteArray() : path;
}

} // namespace

QList<QByteArray> localPathsOfUriList(const QByteArray& uriList) {
    QList<QByteArray> paths;
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (QByteArray path = localPath(line); !path.isEmpty()) {
            paths.append(std::move(path));
        }
    }
    return paths;
}

QList<QByteArray> localPathsOf(const QMimeData& data) {
    const QString type = QString::fromLatin1(UriListType);
    return data.hasFormat(type) ? localPathsOfUriList(data.data(type)) : QList<QByteArray>{};
}

} // namespace morwick::ui
