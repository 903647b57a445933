#pragma once

// The file list's header beyond its captions: the last column ("Report") takes whatever width
// the others leave, never less than its first-start width, so that no grey band shows beside it
// and its reports show whole where there is room; and the column the list was last sorted by
// shows the arrow of its direction.

#include <QObject>

class QTableView;
class QWidget;
namespace morwick::session {
class Session;
} // namespace morwick::session

namespace morwick::ui {

class ListHeader : public QObject {
    Q_OBJECT
public:
    static constexpr int LastColumnMinimum = 80;

    // Connect after the header click that sorts, so that the arrow follows the sort it made.
    ListHeader(QTableView* view, const session::Session& session, QObject* parent = nullptr);

    // The last column's width from the list's width now.
    void fitLastColumn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSortOf(int column);

    QTableView* m_view;
    QWidget* m_viewport; // only compared: its events come in while the view is taken down too
    const session::Session& m_session;
    bool m_fitting = false;
};

} // namespace morwick::ui
