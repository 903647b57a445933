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

class TWindowInput : public QObject {
    Q_OBJECT
public:
    // Watches every event of window's controls (an application event filter).
    TWindowInput(QWidget* window, QAbstractScrollArea* list, QList<QWidget*> wheelAreas);

    // The command of window whose shortcut is this key, enabled or not; null when none.
    static QAction* CommandFor(const QWidget* window, const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(QObject* watched) const;
    bool FocusInWheelArea() const;

    QWidget* window_;
    QAbstractScrollArea* list_;
    QList<QWidget*> wheelAreas_;
    int wheelRemainder_ = 0;
};
