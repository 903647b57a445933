#pragma once

// Two rules of the main window that reach across its controls:
// - the window's command shortcuts win inside its text fields, which would otherwise keep keys
//   such as Ctrl+A, Ctrl+Z or Del for themselves (an enabled command's key runs the command;
//   the key of a disabled one is left to the field);
// - the mouse wheel moves the list by one row per notch while the focus is in the name
//   editor line or the status line, wherever the pointer is inside the window.

#include <QObject>
#include <functional>

class QAbstractScrollArea;
class QAction;
class QKeyEvent;
class QWidget;

namespace morwick::ui {

class WindowInput : public QObject {
    Q_OBJECT
public:
    // Watches every event of window's controls (an application event filter).
    WindowInput(QWidget* window, QAbstractScrollArea* list, QList<QWidget*> wheelAreas);

    // The command of window whose shortcut is this key, enabled or not; null when none.
    static QAction* commandFor(const QWidget* window, const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;
    bool focusInWheelArea() const;

    QWidget* m_window;
    QAbstractScrollArea* m_list;
    QList<QWidget*> m_wheelAreas;
    int m_wheelRemainder = 0;
};

} // namespace morwick::ui
