#pragma once

// The focus marks of the window's text fields (edEnter, edExit): a field is drawn on the
// highlight while it has the focus and on the field colour otherwise, and the window hears of
// each change to refresh its commands. Serves the name editor and the panels' fields.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace morwick::ui {

class FocusMarks : public QObject {
    Q_OBJECT
public:
    // Told after a field was marked: entered true for edEnter, false for edExit.
    using Changed = std::function<void(QWidget* field, bool entered)>;

    explicit FocusMarks(Changed changed, QObject* parent = nullptr);

    // Marks field from now on (a line edit, a drop-down field or a number field).
    void watch(QWidget* field);

    // edEnter: a disabled field stays as it is; else the highlight, then the window is told.
    void enter(QWidget* field);
    // edExit: the field colour, then the window is told.
    void exit(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fieldOf(QObject* watched) const;
    // A field left while another window had the keys keeps its mark until the focus lands
    // elsewhere in its own window: then the mark goes, so that only one field shows it.
    void onFocusChanged(QWidget* now);

    Changed m_changed;
    QList<QPointer<QWidget>> m_fields;
};

} // namespace morwick::ui
