#pragma once

// Gives a window the outer size (frame included) stored from an earlier run. The frame is known
// only once a window manager has put it on, which may be well after the window is shown: the
// client area is sized again each time the frame's margins change, until it has been sized for a
// real frame. Without a window manager there is no frame, and the outer size is the client's.
// A resize by the user never changes the margins, so it is never undone.

#include <QObject>
#include <QSize>

class QWidget;

namespace morwick::ui {

class OuterSize : public QObject {
    Q_OBJECT
public:
    // Owned by window; sizes it now and as its frame becomes known.
    OuterSize(QWidget* window, QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_window;
    QSize m_outer;
    QSize m_margins; // of the frame the client area was last sized for
    bool m_applied = false;
};

} // namespace morwick::ui
