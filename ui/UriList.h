#pragma once

// The local paths of a text/uri-list (RFC 2483), as file managers drag them: one URI a line,
// CR LF between lines, "#" lines are comments. Only file: URIs of this machine count; their
// percent escapes are decoded to the file system's bytes, so that no name is changed on the way.

#include <QByteArray>
#include <QList>

class QMimeData;

namespace morwick::ui {

inline constexpr char UriListType[] = "text/uri-list";

QList<QByteArray> localPathsOfUriList(const QByteArray& uriList);
// The local paths of the data's text/uri-list, if it has one.
QList<QByteArray> localPathsOf(const QMimeData& data);

} // namespace morwick::ui
